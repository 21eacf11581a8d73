/*
 * Stores the balancing reports chosen in a load dialog as rows of the machine and prepares the
 * current one for its HTML report. Adding copies each chosen record into the table's record and
 * leaves the insert and commit to InsertReport of the base class. Reporting converts the
 * amplitudes of that same record in place, so it needs a record just read from its row.
 */
#include "RotorNode/records/mabalancetablepanel.h"

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/records/offroute_load_dlg.h"
#include "wxDbVibro/plant/db_decibels.h"
#include "wxDbVibro/plant/db_mechanism.h"

#include <algorithm>
#include <memory>
#include <vector>

void ConvertBalancingAmplitudes(sBalancingData& record, wxDb* db)
{
    if (record.units != 'D' && record.units != 'G')
        return;
    // The counts bound loops over fixed arrays, so a stored count outside the range is held to it;
    // a negative one becomes 0 and converts nothing.
    const int planes = std::clamp(static_cast<int>(record.planeCount), 0, kMaxBalancingPlanes);
    const int points = std::clamp(static_cast<int>(record.pointCount), 0, kMaxBalancingPoints);
    std::vector<std::pair<double*, int>> arrays;
    if (record.kind == BALANCING_GENERAL)
    {
        arrays.emplace_back(record.pointAmplitude, points);
        // Taken as one run of values: 2 planes and 3 points convert the first 6.
        arrays.emplace_back(record.trialAmplitude, planes * points);
        arrays.emplace_back(record.resultSet[0].amplitude, points);
    }
    for (int set = 1; set < 4; ++set)
        arrays.emplace_back(record.resultSet[set].amplitude, points);
    // Stays null for 'G', and the loop below picks the conversion by that.
    std::unique_ptr<wxDbVibroDb> levels;
    if (record.units == 'D')
        levels = std::make_unique<wxDbVibroDb>(db, false);
    for (const auto& [values, count] : arrays)
    {
        if (levels)
            levels->ToDecibels(values, static_cast<size_t>(count), record.quantity, values);
        else
            std::for_each(values, values + count, [](double& v) { v /= 9.81; });
    }
}

MaBalanceTablePanel::MaBalanceTablePanel(wxWindow* parent, wxRotorNode* node)
    : MaReportTablePanel(parent, node, std::make_unique<OffrouteDbBal>(node->GetMachine()->GetDb(), true),
                         {_("Balancing type"), 470, nullptr, true,
                          _("This will delete selected balancing reports!\n"), _("Can not add the balancing"),
                          "Balancing_"},
                         node->GetMachine()->GetMasterBalance())
{
}

void MaBalanceTablePanel::AddReports()
{
    std::vector<std::unique_ptr<sBalancingData>> chosen;
    {
        wxBalanceLoadDlg dialog(this, GetTable()->GetDb());
        if (dialog.ShowModal() != wxID_OK)
            return;
        dialog.GetChosen(chosen);
    }
    BeginInsert();
    for (const std::unique_ptr<sBalancingData>& record : chosen)
    {
        InsertReport(record->time, record->reportId, record->comment,
                     [&record](OffrouteDbBase& table) {
                         // Assigned through the base struct, so only the part that the dialog's
                         // record has is replaced.
                         static_cast<sBalancingData&>(static_cast<OffrouteDbBal&>(table).GetReport()) =
                             *record;
                     });
    }
}

wxString MaBalanceTablePanel::PrepareReport(const wxString&, const wxString&, ExtraValues&, wxArrayString&)
{
    ConvertBalancingAmplitudes(Table().GetReport(), GetTable()->GetDb());
    return "Balancing_Template_Report";
}
