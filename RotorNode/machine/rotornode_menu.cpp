// The machine's context menu: its reports of the current state, of a chosen date and of its history, the
// chart viewer's chart sets, the trend of its largest value and the archive of its vectors.

#include "RotorNode/machine/rotornode.h"

#include "RotorNode/machine/chart_viewer.h"
#include "RotorNode/machine/machine_report.h"
#include "RotorNode/vectors/archiveframe.h"
#include "RotorNode/vectors/trendchartframe.h"
#include "RotorNode/views/pointvectors.h"
#include "RotorNode/views/selectmeasdatedlg.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/routes/db_resource.h"
#include "wxUtils/resource_bitmap.h"

#include <wx/menu.h>

namespace
{
// A menu item with a named picture of the program.
wxMenuItem* NewItem(wxMenu& menu, int id, const wxString& label, const wxString& picture = wxString())
{
    auto* item = new wxMenuItem(&menu, id, label);
    // The bitmap is set before Append because some wxWidgets ports ignore one given to an item
    // already in its menu.
    if (!picture.empty())
        item->SetBitmap(GetResourceBitmap(picture, wxART_MISSING_IMAGE, 16));
    // Append returns the item, which lets a caller disable it in the same expression.
    return menu.Append(item);
}
} // namespace

// Builds the menu from the record as last loaded, without a query. Commands that need a
// measurement are greyed when there is none, while those the machine has no use for are left out.
bool wxRotorNode::BuildContextMenu(wxMenu* menu)
{
    if (!menu || !m_machine)
        return false;
    // A measurement id of 0 means that no measurement is loaded.
    const bool measured = m_machine->GetLastMeasureId() != 0;
    auto reports = std::make_unique<wxMenu>();
    NewItem(*reports, ID_MACHINE_REPORT_CURRENT, _("Report on current state"), "IDC_BMP_PRINT");
    NewItem(*reports, ID_MACHINE_REPORT_DATE, _("Report on selected date"));
    reports->AppendSeparator();
    NewItem(*reports, ID_MACHINE_REPORT_HISTORY, _("Report on all list"));
    for (const int id : {ID_MACHINE_REPORT_CURRENT, ID_MACHINE_REPORT_DATE, ID_MACHINE_REPORT_HISTORY})
        reports->Enable(id, measured);
    // AppendSubMenu hands the submenu to the menu, so the unique_ptr has to release it or it would
    // be deleted twice.
    menu->AppendSubMenu(reports.release(), _("Custom reports"));
    menu->AppendSeparator();
    NewItem(*menu, ID_MACHINE_CHART_SETS, _("Chart sets"), "IDC_ICO_CHART");
    // A machine with one point or none gets no trend item; with two or more it appears, enabled
    // only when measured.
    if (m_machine->GetPointCount() > 1)
        NewItem(*menu, ID_MACHINE_TREND_MAX, _("Trend of the max"), "IDC_ICO_TREND")->Enable(measured);
    if (m_machine->GetVectorPointsCount() > 0)
        NewItem(*menu, ID_MACHINE_VECTORS_ARCHIVE, _("Vectors archive"), "IDC_ICO_ARCHIVEVECT");
    return true;
}

void wxRotorNode::OnContextMenuCommand(wxWindow* parent, int id)
{
    // Both are dereferenced in the cases below, so the check covers the whole switch.
    if (!m_machine || !m_db)
        return;
    wxWindow* top = parent ? wxGetTopLevelParent(parent) : nullptr;
    switch (id)
    {
        case ID_MACHINE_REPORT_CURRENT:
            CreateReport(parent, wxDefaultDateTime);
            break;
        case ID_MACHINE_REPORT_DATE:
        case ID_MACHINE_REPORT_HISTORY:
            // A cancelled choice arrives as an invalid date and has to stop here: CreateReport
            // takes an invalid date as a request for the latest measurement, and a report would
            // open although the user gave up.
            if (const wxDateTime chosen = SelectMeasDate(parent, GetShortName()); chosen.IsValid())
            {
                if (id == ID_MACHINE_REPORT_DATE)
                    CreateReport(parent, chosen);
                else
                    CreateHistoryReport(parent, chosen);
            }
            break;
        case ID_MACHINE_CHART_SETS:
            StartChartViewer(*m_db);
            break;
        case ID_MACHINE_TREND_MAX:
            // The trend may yield no frame, and then nothing is shown.
            if (wxTrendChartFrame* trend = ShowMaxTrend(top, this))
                trend->Show();
            break;
        case ID_MACHINE_VECTORS_ARCHIVE:
            // The same condition that puts the item in the menu, tested again because the command
            // arrives separately by its id.
            if (m_machine->GetVectorPointsCount() > 0)
            {
                // The frame is limited to this machine by the id in the last argument. It is not
                // deleted here, since a wxWidgets frame destroys itself when it is closed.
                auto* frame = new wxMainFrame(top, _("Vectors archive") + ". " + GetShortName(), m_db, 0,
                                              static_cast<int>(m_machine->ID));
                frame->Show();
            }
            break;
        default:
            break;
    }
}

wxDateTime wxRotorNode::SelectMeasDate(wxWindow* parent, const wxString& title)
{
    if (!m_machine || !m_db)
        return wxDefaultDateTime;
    wxDbMechMeas measures(m_db, false);
    measures.ClearMemberVars();
    // Oldest measurement first, which is the order the dialog receives.
    measures.SetOrderByClause("Time");
    measures.SetWhereClause("MechID = ?", wxDbParams().AddULong(m_machine->ID));
    if (!measures.Query())
        return wxDefaultDateTime;
    // The dialog works on this same table object. The row that is current when it closes is the
    // user's choice, so measures must outlive the dialog and must not be queried again before the
    // time is read.
    SelectMeasDateDlg dialog(parent, title, &measures);
    if (dialog.ShowModal() != wxID_OK)
        return wxDefaultDateTime;
    const wxDateTime time = measures.GetTime();
    // OK can be pressed with no row behind it; an id of 0 or an invalid time then counts as no
    // choice.
    return measures.ID != 0 && time.IsValid() ? time : wxDefaultDateTime;
}

void wxRotorNode::CreateReport(wxWindow* parent, const wxDateTime& when)
{
    wxMachineReport report(*this);
    // Show runs only after the report was written, so a failed write opens no viewer.
    if (report.WriteMeasurement(parent, when))
        report.Show(parent);
}

void wxRotorNode::CreateHistoryReport(wxWindow* parent, const wxDateTime& from)
{
    wxMachineReport report(*this);
    if (report.WriteHistory(parent, from))
        report.Show(parent);
}
