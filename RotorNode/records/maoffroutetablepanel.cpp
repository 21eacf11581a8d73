/*
 * Stores the off-route reports chosen in a load dialog, opens a chart of a waveform or spectrum
 * report and prepares the current report for its HTML page. Waveforms and spectra are drawn by
 * ShowChart into a frame that is either shown to the user or rendered to a PNG and destroyed.
 * Other kinds have their first two values converted to the report's unit instead. Both paths work
 * on the table's current record, so a row has to be read first.
 */
#include "RotorNode/records/maoffroutetablepanel.h"

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/records/offroute_load_dlg.h"
#include "RotorNode/vectors/multivectpanel.h"
#include "RotorNode/vectors/vectframes.h"
#include "wxDbChart/dataviewchart.h"
#include "wxDbVibro/archive/wxvector.h"
#include "wxDbVibro/plant/db_decibels.h"
#include "wxDbVibro/plant/db_mechanism.h"

#include <wx/grid.h>
#include <wx/image.h>

#include <memory>
#include <vector>

namespace
{
// The base page's hidden column for the rowMark text; its cell is empty for a report without a
// chart.
constexpr int kMarkColumn = 6;
// The width the chart picture of a report is drawn at.
constexpr double kChartPictureWidth = 680;

// Tests a range, so the vector kinds have to stay consecutive in the enum, with no other kind
// between them.
bool IsVectorKind(int kind)
{
    return kind >= OFFROUTE_WAVEFORM && kind <= OFFROUTE_ENVELOPE_SPECTRUM;
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(MaOffrouteTablePanel, MaReportTablePanel)
    EVT_BUTTON(ID_REPORTS_CHART, MaOffrouteTablePanel::OnChart)
    EVT_UPDATE_UI(ID_REPORTS_CHART, MaOffrouteTablePanel::OnUpdateChart)
wxEND_EVENT_TABLE()
// clang-format on

MaOffrouteTablePanel::MaOffrouteTablePanel(wxWindow* parent, wxRotorNode* node)
    : MaReportTablePanel(
          parent, node, std::make_unique<OffrouteDbOff>(node->GetMachine()->GetDb(), true),
          {_("Report type"), 500,
           [](const OffrouteDataBase& report)
           { return IsVectorKind(static_cast<const cOffrouteData&>(report).kind) ? "Vector" : wxString(); },
           false, _("This will delete selected Off-route reports!\n"), _("Can not add the Off-route"),
           "Offroute_"},
          node->GetMachine()->GetMasterVibro())
{
}

void MaOffrouteTablePanel::AddReports()
{
    std::vector<std::unique_ptr<sOffrouteData>> chosen;
    {
        wxOffrouteLoadDlg dialog(this, GetTable()->GetDb());
        if (dialog.ShowModal() != wxID_OK)
            return;
        dialog.GetChosen(chosen);
    }
    BeginInsert();
    for (const std::unique_ptr<sOffrouteData>& record : chosen)
    {
        InsertReport(record->time, record->reportId, record->comment,
                     [&record](OffrouteDbBase& table) {
                         static_cast<sOffrouteData&>(static_cast<OffrouteDbOff&>(table).GetReport()) =
                             *record;
                     });
    }
}

void MaOffrouteTablePanel::OnChart(wxCommandEvent&)
{
    // The table's record may still be that of another row, so the cursor's row is read first.
    if (!ReadRow(GetGrid()->GetGridCursorRow()))
        return;
    if (wxMultiVectFrame* frame = ShowChart())
        frame->Show();
}

void MaOffrouteTablePanel::OnUpdateChart(wxUpdateUIEvent& event)
{
    wxGrid* grid = GetGrid();
    const int row = grid->GetGridCursorRow();
    // The row is -1 when the grid has no cursor, so it is checked before its cell is read.
    event.Enable(grid->GetNumberRows() > 0 && row >= 0 && !grid->GetCellValue(row, kMarkColumn).empty());
}

wxMultiVectFrame* MaOffrouteTablePanel::ShowChart()
{
    const cOffrouteData& report = Table().GetReport();
    wxVectorData first;
    int input = 0;
    if (!report.ToVectorData(0, first, input))
        return nullptr;
    wxRotorNode* node = GetNode();
    double f0 = first.GetBlock().F0;
    // A vector without its own rotation frequency takes the machine's speed, turned from per
    // minute to per second: 3000 gives 50.
    if (f0 == 0)
        f0 = node->GetMachine()->rot_speed / 60;
    const wxString title = wxString::Format("%s (%s) / %s", node->GetShortName(),
                                            wxString(node->GetValue("TextID")), _("Off-route"));
    // The caller has to show the returned frame or destroy it.
    auto* frame = new wxMultiVectFrame(wxGetTopLevelParent(this), title, GetTable()->GetDb());
    first.GetBlock().F0 = f0;
    if (report.GetChannelCount() < 2)
        frame->GetPanel()->AddVector(first);
    else
    {
        wxVectorData second;
        if (report.ToVectorData(1, second, input))
        {
            // The second vector takes the frequency settled for the first, so both are charted
            // against the same rotation.
            second.GetBlock().F0 = f0;
            frame->GetPanel()->AddVectors({first, second});
        }
    }
    return frame;
}

wxString MaOffrouteTablePanel::PrepareReport(const wxString& dir, const wxString&, ExtraValues& values,
                                             wxArrayString& files)
{
    cOffrouteData& report = Table().GetReport();
    values["FROT"] = wxString::Format("%.0f", GetNode()->GetMachine()->rot_speed);
    if (IsVectorKind(report.kind))
    {
        if (wxMultiVectFrame* frame = ShowChart())
        {
            // The frame is not shown on this path, so its tools and layout are made here before
            // the chart is drawn.
            frame->GetPanel()->BuildTools();
            frame->Layout();
            const int width = frame->GetSize().x;
            // A frame 1360 wide gives a scale of 0.5; a width of 0 falls back to 1 rather than
            // dividing by it.
            const double scale = width > 0 ? kChartPictureWidth / width : 1;
            const std::unique_ptr<wxBitmap> bitmap(frame->GetPanel()->Chart().CreateBitmap(scale, scale));
            frame->Destroy();
            const wxString name = wxDateTime::Now().Format("%d%m%Y_%H%M%S_offroute.png");
            // CHART and files are set only once the picture is on disk; without it the report is
            // still made.
            if (bitmap && bitmap->ConvertToImage().SaveFile(dir + "/" + name, wxBITMAP_TYPE_PNG))
            {
                values["CHART"] = name;
                files.Add(dir + "/" + name);
            }
        }
    }
    else if (report.data && report.GetValueCount() >= 2)
    {
        // The inputs' values in the unit shown; the stored row keeps them linear.
        for (int b = 0; b < 2; ++b)
        {
            // Bit b of the mask stands for value b: a mask of 2 converts only data[1].
            if (!(report.channelMask & (1 << b)))
                continue;
            if (report.units == 'D')
            {
                wxDbVibroDb levels(GetTable()->GetDb(), false);
                levels.ToDecibels(&report.data[b], 1, report.quantity, &report.data[b]);
            }
            else if (report.units == 'G')
                report.data[b] /= 9.81;
        }
    }
    return "Offroute_Template_Report";
}
