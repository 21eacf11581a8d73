/*
 * Fills an HTML template with named values and writes the result under a time-stamped name. The
 * constructor fixes the template, the folder and the time once, so the report and its pictures
 * share one stamp. A caller checks IsOk, fills Maps and then calls Write.
 */
#include "realtime/frame/live_report.h"

#include "wxUtils/documents_folder.h"
#include "wxUtils/htmlparser.h"
#include "wxUtils/report_header.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

LiveReport::LiveReport(const wxString& templateName)
{
    const wxString templateFolder = wxGetCwd() + "/Report/";
    m_template = templateFolder + templateName + ".html";
    m_ok = wxFileName::IsFileReadable(m_template);
    m_time = wxDateTime::Now();
    const wxString userFolder = GetDocumentsFolder() + "/" + kProductName;
    // The trailing slash is cut because the formats given to FileFor begin with one.
    m_folder = wxDirExists(userFolder) ? userFolder : templateFolder.BeforeLast('/');
    SetReportHeader(m_maps, m_time);
    m_maps.SetValue("PROG_NAME", "wxLiveMeter");
    m_maps.SetValue("VERSION", "2.5.2531");
    m_maps.SetValue("DATE", m_time.Format("%x %X"));
}

wxString LiveReport::FileFor(const wxString& format) const
{
    // At 09:05:07 the format "/%H%M%S_sp.png" gives "/090507_sp.png" after the folder.
    return m_folder + m_time.Format(format);
}

wxString LiveReport::Write()
{
    const wxString file = FileFor("/%d%m%Y_%H%M%S_vt.html");
    bool written = false;
    {
        const wxLogNull quiet; // the streams' own messages; the failure is logged once below
        wxFileInputStream input(m_template);
        wxFileOutputStream output(file);
        wxHTMLParser parser;
        // The chain stops at the first failure, and Close stands last so that an error on closing
        // also counts as not written.
        written = input.IsOk() && output.IsOk() && parser.SetInput(&input) && parser.Parse(output, m_maps) &&
                  output.Close();
    }
    if (!written)
    {
        wxLogError(_("Report file \"%s\" cannot be written!"), file);
        return wxString();
    }
    return file;
}
