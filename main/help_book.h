// The program's help book: the HTML book in the program folder's help/ that the main window's help
// controller shows, with a page for each topic that a window asks for.
#pragma once

#include <wx/string.h>

class wxHtmlHelpController;

// The project file of the book for the interface language languageName (a locale's canonical name): the
// book "KESTRON-Omnira_ru" for Russian when it exists, else "KESTRON-Omnira", both in programFolder/help.
wxString FindHelpBook(const wxString& programFolder, const wxString& languageName);

// Adds that book to help; false, with the controller left empty, when it is missing or does not read.
bool InstallHelpBook(wxHtmlHelpController& help, const wxString& programFolder, const wxString& languageName);

// The files of the book (HTML and its pictures) typed by their extensions from the file system's own table,
// for the whole program: asked the type of the project file, wxWidgets would read the desktop's whole MIME
// database, a sixth of the program's start.
void TypeHelpFilesByExtension();
