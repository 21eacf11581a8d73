// The dialogs of backup and restore.

#include "wxDbVibro/backup/db_backup.h"

#include <wx/busyinfo.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>
#include <wx/valtext.h>

namespace
{
// The same characters that IsNewDatabaseName accepts; the two must stay in step, or the dialog
// takes names that AskNewDatabaseName then refuses.
const char kNameCharacters[] = "1234567890_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Equal to the limit in IsNewDatabaseName. ProposeDatabaseName keeps within it: 28 characters of
// the dump's name plus at most "_999" make 32.
constexpr unsigned long kNameLength = 32;
} // namespace

// The callbacks keep the bare parent pointer but their own copy of caption, so parent must outlive
// the returned prompts.
sBackupPrompts DialogBackupPrompts(wxWindow* parent, const wxString& caption)
{
    sBackupPrompts prompts;
    prompts.chooseExportFile = [parent](const wxString& folder, const wxString& name)
    {
        wxFileDialog dialog(parent, _("Save SQL file ..."), folder, name, "*.sql",
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
    };
    prompts.chooseImportFile = [parent]()
    {
        wxFileDialog dialog(parent, _("Load SQL file ..."), wxString(), wxString(), "*.sql",
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
    };
    prompts.askDatabaseName = [parent](const wxString& message, wxString& value)
    {
        wxTextEntryDialog dialog(parent, message, _("Create new DataBase"), value,
                                 wxOK | wxCANCEL | wxCENTRE);
        dialog.SetMaxLength(kNameLength);
        wxTextValidator validator(wxFILTER_INCLUDE_CHAR_LIST);
        validator.SetCharIncludes(kNameCharacters);
        dialog.SetTextValidator(validator);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        // AskNewDatabaseName passes the same string again after a refusal, so the user goes on
        // editing the refused name.
        value = dialog.GetValue();
        return true;
    };
    // Any answer but Yes counts as No, which leads AskNewDatabaseName back to the name prompt.
    prompts.confirm = [parent](const wxString& question)
    { return wxMessageBox(question, _("Confirm"), wxYES_NO, parent) == wxYES; };
    prompts.inform = [parent, caption](const wxString& text)
    { wxMessageBox(text, caption, wxOK | wxICON_INFORMATION, parent); };
    // The shared_ptr<void> still destroys a wxBusyInfo, so the notice closes when RunClientTool
    // resets its only reference, before the tool's errors are logged.
    prompts.showBusy = [parent](const wxString& notice)
    { return std::shared_ptr<void>(std::make_shared<wxBusyInfo>(notice, parent)); };
    return prompts;
}

bool wxDbExport(wxDbVibro* connection, const wxString& caption, wxWindow* parent)
{
    return wxDbExport(connection, caption, DialogBackupPrompts(parent, caption));
}

bool wxDbImport(wxDbVibro* connection, const wxString& caption, wxWindow* parent)
{
    return wxDbImport(connection, caption, DialogBackupPrompts(parent, caption));
}
