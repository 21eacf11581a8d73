// A report being written into a folder: its file reserved under a stamp that no other report there holds,
// the pictures written for it, the template expanded into it, and the viewer that takes them all over.
#pragma once

#include "wxUtils/htmlmaps.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

class wxWindow;

class wxReportOutput
{
public:
    explicit wxReportOutput(const wxString& folder) : m_folder(folder) {}

    // The report file prefix + now as "%d%m%Y_%H%M%S" (followed by "_2", "_3", ... when taken) + ".html" in
    // the folder, created empty: two reports of one second must not share files, since the viewer of the
    // first deletes its files when it closes. False when none can be made.
    bool Reserve(const wxString& prefix, const wxDateTime& now);
    // templateFile expanded with maps into the report file, and the pictures the template itself shows
    // (the logo) copied beside it, shared by the reports there. False, with the report and its pictures
    // removed, when the template cannot be read (quietly) or the report cannot be written.
    bool Write(const wxString& templateFile, const wxHTMLMaps& maps);
    // Removes the report file and its pictures.
    void Discard();
    // The viewer of the written report, shown, with the top-level window of parent as its parent; from then
    // on it owns the report and its pictures, and they are no longer this object's.
    void Show(wxWindow* parent);

    // A picture written for the report (its full path): deleted with it.
    void AddPicture(const wxString& path) { m_pictures.Add(path); }

    const wxString& GetFolder() const { return m_folder; }
    // The stamp of the reserved file, which its pictures' names carry.
    const wxString& GetStamp() const { return m_stamp; }
    // The report file, empty before Reserve, after Discard and after Show.
    const wxString& GetFile() const { return m_file; }
    const wxArrayString& GetPictures() const { return m_pictures; }

private:
    wxString m_folder;
    wxString m_stamp;
    wxString m_file;
    wxArrayString m_pictures;
};
