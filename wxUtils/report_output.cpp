/*
 * Takes one report from a reserved file name to an open viewer: Reserve comes first, then Write,
 * then Show, with Discard as the way out. The file and picture names held here say what this
 * object must still delete, so handing over or discarding clears both.
 */
#include "wxUtils/report_output.h"

#include "wxUtils/htmlparser.h"
#include "wxUtils/report_pictures.h"
#include "wxUtils/reportview.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/toplevel.h>
#include <wx/wfstream.h>

bool wxReportOutput::Reserve(const wxString& prefix, const wxDateTime& now)
{
    const wxString base = now.Format("%d%m%Y_%H%M%S");
    for (int n = 1; n <= 1000; ++n)
    {
        const wxString stamp = n == 1 ? base : base + wxString::Format("_%d", n);
        const wxString file = m_folder + "/" + prefix + stamp + ".html";
        if (wxFileExists(file))
            continue;
        const wxLogNull quiet;
        wxFile reserved;
        // Create without overwriting fails when another process took the name after the check
        // above; the loop then tries the next stamp.
        if (reserved.Create(file, false))
        {
            m_stamp = stamp;
            m_file = file;
            return true;
        }
    }
    return false;
}

bool wxReportOutput::Write(const wxString& templateFile, const wxHTMLMaps& maps)
{
    bool written = false;
    if (wxFileName::IsFileReadable(templateFile))
    {
        wxFileInputStream input(templateFile);
        wxHTMLParser parser;
        wxFileOutputStream output(m_file);
        // Close counts too, as the last data may fail to be written only then.
        written = input.IsOk() && output.IsOk() && parser.SetInput(&input) && parser.Parse(output, maps) &&
                  output.Close();
    }
    if (!written)
    {
        Discard();
        return false;
    }
    CopyLinkedPictures(templateFile, m_file);
    return true;
}

void wxReportOutput::Discard()
{
    for (const wxString& picture : m_pictures)
        wxRemoveFile(picture);
    m_pictures.clear();
    if (!m_file.empty())
        wxRemoveFile(m_file);
    m_file.clear();
}

void wxReportOutput::Show(wxWindow* parent)
{
    if (m_file.empty())
        return;
    wxWindow* top = parent ? wxGetTopLevelParent(parent) : nullptr;
    auto* viewer = new wxHTMLFrame(top, _("Report viewer"), m_file, m_pictures);
    viewer->Show();
    // Clearing without deleting leaves the files to the viewer, and a later Discard removes
    // nothing.
    m_file.clear();
    m_pictures.clear();
}
