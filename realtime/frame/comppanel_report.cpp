// The results page's protocol report: the results of the last block with pictures of the charts.

#include "realtime/frame/comppanel.h"
#include "realtime/frame/live_report.h"
#include "realtime/frame/trendchart.h"
#include "wxCurva/control/chartbase.h"
#include "wxCurva/windows/curvawindow.h"
#include "wxUtils/html_escape.h"
#include "wxUtils/reportview.h"

#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <memory>

namespace
{
// The chart drawn at its size into folder + the time formatted by format, as PNG; its file name alone, or
// empty when it could not be saved (logged).
wxString SavePicture(wxCurvaBase* chart, const LiveReport& report, const wxString& format,
                     wxArrayString& pictures)
{
    if (!chart)
        return wxString();
    const std::unique_ptr<wxBitmap> bitmap(chart->CreateBitmap(1, 1));
    const wxString path = report.FileFor("/" + format);
    if (!bitmap || !bitmap->SaveFile(path, wxBITMAP_TYPE_PNG))
    {
        wxLogError(_("Save file \"%s\" Error!"), path);
        return wxString();
    }
    pictures.push_back(path);
    return report.GetTime().Format(format);
}
} // namespace

wxString wxCompPanel::WriteReport(wxArrayString& pictures)
{
    LiveReport report("wxVector_Template_prot");
    if (!report.IsOk())
        return wxString();
    wxHTMLMaps& maps = report.Maps();
    maps.SetValue("LABEL", HtmlEscape(m_infoText));

    for (int col = 0; col < m_grid->GetNumberCols(); ++col)
        maps.AddListValue("CHAN1", "COLUMN", HtmlEscape(m_grid->GetColLabelValue(col)));
    for (int row = 0; row < m_grid->GetNumberRows(); ++row)
    {
        const wxString group = wxString::Format("CHAN%d", row);
        maps.AddListValue("1", "NAME", HtmlEscape(m_grid->GetRowLabelValue(row)));
        maps.AddListValue("1", "CHANi", group);
        for (int col = 0; col < m_grid->GetNumberCols(); ++col)
            maps.AddListValue(group, "VAL", HtmlEscape(m_grid->GetCellValue(row, col)));
    }

    maps.SetValue("SPECTR", SavePicture(m_spectrum, report, "%d%m%Y_%H%M%S_sp.png", pictures));
    maps.SetValue("TSERIES", SavePicture(m_waveform, report, "%d%m%Y_%H%M%S_ts.png", pictures));
    maps.SetValue("OSPECTR", SavePicture(m_octave, report, "%d%m%Y_%H%M%S_os.png", pictures));
    if (m_trend)
    {
        maps.SetValue(
            "TREND", SavePicture(&m_trend->GetPage(0)->Chart(), report, "%d%m%Y_%H%M%S_trend.png", pictures));
        maps.SetValue("HAS_TREND", "yes");
    }
    return report.Write();
}

void wxCompPanel::OnPrint(wxCommandEvent&)
{
    const wxBusyCursor busy;
    wxArrayString pictures;
    const wxString file = WriteReport(pictures);
    if (file.empty())
        return; // a report that was not made is not shown
    auto* viewer = new wxHTMLFrame(this, _("Report viewer"), file, pictures);
    viewer->Show();
}
