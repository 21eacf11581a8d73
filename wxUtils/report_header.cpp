/*
 * Fills the macro map of a report; LANG comes from the current wxLocale, so that must be set up
 * first.
 */
#include "wxUtils/report_header.h"

#include <wx/intl.h>

void SetReportHeader(wxHTMLMaps& maps, const wxDateTime& now)
{
    if (const wxLocale* locale = wxGetLocale())
    {
        // "ru_RU" gives "ru"; "en_GB" gives "en", and LANG in maps stays untouched.
        const wxString language = locale->GetCanonicalName().Left(2);
        if (!language.empty() && language != "en")
            maps.SetValue("LANG", language);
    }
    maps.SetValue("VENDOR", "KESTRON");
    maps.SetValue("VENDOR_WWW", _("https://www.kestron.example/"));
    maps.SetValue("PROG_NAME", kProductName);
    maps.SetValue("VERSION", kVersion);
    maps.SetValue("DATE", wxString());
    maps.SetValue("TODAY", now.Format("%x %X"));
}
