/*
 * Chooses the help project file by language and adds it to the help controller. FindHelpBook tests
 * just the Russian book for existence, so InstallHelpBook checks the path it gets before loading
 * it.
 */
#include "main/help_book.h"

#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/log.h>
#include <wx/sysopt.h>

wxString FindHelpBook(const wxString& programFolder, const wxString& languageName)
{
    const wxString folder = programFolder + "/help/";
    // "ru_RU" matches by its first letters; without the Russian file it gets the general book.
    if (languageName.StartsWith("ru") && wxFileName::FileExists(folder + "KESTRON-Omnira_ru.hhp"))
        return folder + "KESTRON-Omnira_ru.hhp";
    return folder + "KESTRON-Omnira.hhp";
}

bool InstallHelpBook(wxHtmlHelpController& help, const wxString& programFolder, const wxString& languageName)
{
    const wxString book = FindHelpBook(programFolder, languageName);
    if (!wxFileName::FileExists(book))
    {
        wxLogWarning(_("The help book \"%s\" is missing."), book);
        return false;
    }
    return help.AddBook(wxFileName(book));
}

void TypeHelpFilesByExtension()
{
    wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
}
