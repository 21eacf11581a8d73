// The pictures a report template shows by names relative to its own folder, and their copies beside a
// report written into another folder, so that its links hold in the viewer, a browser and the office suite.
#pragma once

#include <wx/string.h>

#include <vector>

// The pictures that html shows by a name relative to its own folder (img src), each once, in their order;
// addresses, absolute names, names with a macro and names that climb out of the folder are left out.
std::vector<wxString> GetLinkedPictures(const wxString& html);

// The pictures the HTML file source shows (a template, or a report being saved elsewhere), copied from its
// folder beside target where they are missing there (a copy that fails is logged as a warning). They are
// shared by the reports of that folder: no report's viewer owns them.
void CopyLinkedPictures(const wxString& source, const wxString& target);

// The same with the pictures that the HTML file html shows copied from the folder from: a written report
// names the pictures its template chose by a macro (the alignment's scheme), which lie beside the template.
void CopyLinkedPictures(const wxString& html, const wxString& from, const wxString& target);
