// The check certificate: the conditions, the device under test and its sensors, and the points' readings.

#include "realtime/calibration/checkdlg.h"
#include "realtime/frame/live_report.h"
#include "wxUtils/html_escape.h"
#include "wxUtils/reportview.h"

#include <wx/intl.h>
#include <wx/spinctrl.h>
#include <wx/utils.h>

namespace
{
// The caller has to have opened the device. The sensor text is escaped because it goes into an
// HTML page.
wxString Sensor(cDeviceBase& device, int input)
{
    wxString text;
    double sensitivity = 0.0;
    device.GetInputText(input, text);
    device.GetInputValue(input, &sensitivity);
    return HtmlEscape(wxString::Format("%s (%.1f mv/G)", text, sensitivity));
}

// Takes a fraction: 0.034 becomes "3.4".
wxString Percent(double error)
{
    return wxString::Format("%.1f", error * 100);
}
} // namespace

wxString wxCheckDlg::WriteReport()
{
    LiveReport report("wxVector_Template_Calibr");
    // The empty name tells OnReport to open no viewer.
    if (!report.IsOk())
        return wxString();
    wxHTMLMaps& maps = report.Maps();
    maps.SetValue("T_TEMPER", wxString::Format("%.1f", m_temperature->GetValue()));
    maps.SetValue("T_HUMID", wxString::Format("%.0f", m_humidity->GetValue()));
    cDeviceBase* device = GetDeviceUnderTest();
    if (device && (device->Open(), device->IsOpened()))
    {
        const wxString info = device->GetInfo();
        // The info is cut at its separators: "Model, No:123, x" gives "Model" here and "123" for
        // PROG_ID below. Without a colon PROG_ID is empty.
        maps.SetValue("Device", HtmlEscape(info.BeforeFirst(',')));
        maps.SetValue("CH1", Sensor(*device, 0));
        maps.SetValue("CH2", Sensor(*device, 1));
        maps.SetValue("PROG_ID", HtmlEscape(info.AfterFirst(':').BeforeFirst(',')));
    }
    if (device)
        device->Close();
    // Both calls of AddCertificateRows use this array, so the frequency errors have to be written
    // to the maps before the amplitude call replaces them.
    double errors[2];
    AddCertificateRows(maps, "FREQ", m_freqPoints, errors);
    maps.SetValue("F1_MAX_ERR", Percent(errors[0]));
    maps.SetValue("F2_MAX_ERR", Percent(errors[1]));
    maps.SetValue("REF_FREQ", wxString::Format("%.1f", m_baseFreq));
    AddCertificateRows(maps, "AMP", m_amplPoints, errors);
    maps.SetValue("A1_MAX_ERR", Percent(errors[0]));
    maps.SetValue("A2_MAX_ERR", Percent(errors[1]));
    return report.Write();
}

void wxCheckDlg::OnReport(wxCommandEvent&)
{
    const wxBusyCursor busy;
    const wxString file = WriteReport();
    if (file.empty())
        return;
    // The viewer is a child window of this dialog and is not modal, so the handler returns while
    // it stays open.
    auto* viewer = new wxHTMLFrame(this, _("Report viewer"), file, wxArrayString());
    viewer->GetReportWindow()->SetTemplate("./Report/QT5810_sert.ott");
    viewer->Show();
}
