// Backup and restore of the plant database through the server's own client tools: the export writes the
// whole database into a SQL script with mariadb-dump, the import loads such a script into a new database
// with mariadb and registers a data source for it.
#pragma once

#include <wx/string.h>

#include <functional>
#include <memory>

class wxDbVibro;
class wxWindow;

// What the two commands ask of the user; DialogBackupPrompts shows the program's dialogs, tests answer
// themselves.
struct sBackupPrompts
{
    // The export's file, proposed in folder under name; empty: cancelled.
    std::function<wxString(const wxString& folder, const wxString& name)> chooseExportFile;
    // The script to import; empty: cancelled.
    std::function<wxString()> chooseImportFile;
    // The new database's name, initially value; false: cancelled.
    std::function<bool(const wxString& message, wxString& value)> askDatabaseName;
    // A Yes/No question titled "Confirm"; true for Yes.
    std::function<bool(const wxString& question)> confirm;
    // A message box titled with the caption.
    std::function<void(const wxString& text)> inform;
    // The busy notice shown while a tool runs; it goes when the returned object is released.
    std::function<std::shared_ptr<void>(const wxString& notice)> showBusy;
};

sBackupPrompts DialogBackupPrompts(wxWindow* parent, const wxString& caption);

// True when mariadb-dump ran, ended with status 0 and reported no error.
bool wxDbExport(wxDbVibro* connection, const wxString& caption, wxWindow* parent);
bool wxDbExport(wxDbVibro* connection, const wxString& caption, const sBackupPrompts& prompts);

// True when the script was loaded (status 0, no error but warnings) and the new data source written.
bool wxDbImport(wxDbVibro* connection, const wxString& caption, wxWindow* parent);
bool wxDbImport(wxDbVibro* connection, const wxString& caption, const sBackupPrompts& prompts);
