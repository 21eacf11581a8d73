/*
 * Fills the value map of a report's HTML template and runs the template engine over it. The two
 * setters supply texts that different kinds of record have in common. RunTemplate comes after
 * them, since it lays the caller's extra pairs over the values already set and then parses.
 */
#include "RotorNode/records/offroutedatabase.h"

#include "wxDbVibro/archive/wxvector.h"
#include "wxUtils/html_escape.h"
#include "wxUtils/htmlparser.h"

#include <wx/intl.h>

bool OffrouteDataBase::RunTemplate(wxInputStream& reportTemplate, wxOutputStream& report, wxHTMLMaps& values,
                                   const ExtraValues* extra)
{
    if (extra)
        values.SetValues(*extra);
    wxHTMLParser parser;
    if (parser.SetInput(&reportTemplate))
        parser.Parse(report, values);
    return true;
}

void SetReportHeadValues(wxHTMLMaps& values, const wxString& device, int deviceId, const wxString& version,
                         const wxString& reportId, const wxString& comment, const wxDateTime& time)
{
    // An invalid wxDateTime must not be formatted, hence the check.
    values.SetValue("DATE", time.IsValid() ? time.Format("%x %X") : wxString());
    values.SetValue("TODAY", wxDateTime::Now().Format("%x %X"));
    // Free text may hold angle brackets or ampersands, which would otherwise be taken for markup
    // in the report.
    values.SetValue("DEVICE", HtmlEscape(device));
    values.SetValue("DEVICE_ID", wxString::Format("%d", deviceId));
    values.SetValue("DEVICE_VER", HtmlEscape(version));
    values.SetValue("REPORT_ID", HtmlEscape(reportId));
    values.SetValue("COMMENT", HtmlEscape(comment));
}

void SetMeasurementValues(wxHTMLMaps& values, char quantity, char detector, char units, char tacho)
{
    values.SetValue("QUANTITY", wxVectorData::GetQuantityName(quantity, 'R'));
    values.SetValue("DETECTOR", detector == 'A'   ? _("Amplitude")
                                : detector == 'P' ? _("Peak-Peak")
                                                  : _("RMS"));
    // Only 'M' looks at the quantity; 'G' and the dB fallback ignore it.
    values.SetValue("UNITS", units == 'M'   ? wxVectorData::GetUnitName(quantity, 'R')
                             : units == 'G' ? _("G")
                                            : _("dB"));
    values.SetValue("TACHO", tacho == 'S' ? _("Stroboscope") : tacho == 'H' ? _("By hand") : _("Tachometer"));
}
