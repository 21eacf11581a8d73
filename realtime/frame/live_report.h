// A report of the real-time program: a template of the "Report" folder of the working folder (the program
// folder) filled with values into a file named after the time of the report, in the user's report folder
// ("KESTRON-Omnira" in the documents folder) when it exists, else beside the template.
#pragma once

#include "wxUtils/htmlmaps.h"

#include <wx/datetime.h>
#include <wx/string.h>

class LiveReport
{
public:
    // The template "Report/<templateName>.html"; the maps start with the values every report of the
    // program opens with (LANG, VENDOR, VENDOR_WWW, PROG_NAME, VERSION, DATE, TODAY).
    explicit LiveReport(const wxString& templateName);

    // The template could be read.
    bool IsOk() const { return m_ok; }
    const wxDateTime& GetTime() const { return m_time; }
    const wxString& GetFolder() const { return m_folder; }
    // The time formatted by format (e.g. "/%d%m%Y_%H%M%S_sp.png") after the folder.
    wxString FileFor(const wxString& format) const;
    wxHTMLMaps& Maps() { return m_maps; }

    // The template filled into the report file "/%d%m%Y_%H%M%S_vt.html"; its path, or empty when it could
    // not be written (logged).
    wxString Write();

private:
    wxString m_template;
    bool m_ok = false;
    wxDateTime m_time;
    wxString m_folder;
    wxHTMLMaps m_maps;
};
