// The list of user functions of the results page, with the commands that add, change and delete them.
#pragma once

#include "realtime/computed/comp_function.h"

#include <wx/dialog.h>

#include <vector>

class wxListCtrl;
class wxListEvent;

// "Algorithms": its commands change the list at once; leaving without OK undoes nothing.
class wxCompFListDlg : public wxDialog
{
public:
    wxCompFListDlg(wxWindow* parent, std::vector<sCompFunction>* functions, int select);

    bool IsChanged() const { return m_changed; }
    // The selected row, -1 for none.
    int GetSelection() const;
    wxListCtrl* GetList() const { return m_list; }

private:
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnChange(wxCommandEvent& event);
    void OnActivated(wxListEvent& event);
    void OnOK(wxCommandEvent& event);
    void SetRow(long row, const sCompFunction& f);
    void EnableEdits();

    std::vector<sCompFunction>* m_functions;
    wxListCtrl* m_list = nullptr;
    bool m_changed = false;

    wxDECLARE_EVENT_TABLE();
};
