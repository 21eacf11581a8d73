// The summary of an unload ("Route load"): what the collector brought and skipped, the date the
// measurements are stored under and the user's comment.
#pragma once

#include <wx/datetime.h>
#include <wx/dialog.h>

class wxDateTimePickerCtrlUniv;
class wxTextCtrl;

class wxRouteGetDlg : public wxDialog
{
public:
    // OK is disabled when unmeasured is not below total. An invalid time shows the present moment.
    wxRouteGetDlg(wxWindow* parent, const wxString& routeNames, const wxDateTime& time, int total,
                  int unmeasured, int corrupted);

    wxString GetComment() const;
    // The picked date with the picked time of day.
    wxDateTime GetTime() const;

    wxTextCtrl* GetCommentField() const { return m_comment; }
    wxDateTimePickerCtrlUniv* GetPicker() const { return m_picker; }

private:
    wxDateTimePickerCtrlUniv* m_picker = nullptr;
    wxTextCtrl* m_comment = nullptr;
};
