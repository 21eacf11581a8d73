// One user function of the results page: its names, domain and parameter names, and the test that its
// library and entry resolve.
#pragma once

#include "realtime/computed/comp_function.h"

#include <wx/dialog.h>

class wxChoice;
class wxGrid;
class wxSpinCtrl;
class wxSpinEvent;
class wxTextCtrl;

// "Algorithm": works on a copy, which the caller takes on OK (5100).
class wxCompFuncDlg : public wxDialog
{
public:
    wxCompFuncDlg(wxWindow* parent, const sCompFunction& function);

    const sCompFunction& GetFunction() const { return m_function; }
    wxTextCtrl* GetDllText() const { return m_dll; }
    wxTextCtrl* GetFuncText() const { return m_func; }
    wxSpinCtrl* GetCount() const { return m_count; }
    wxGrid* GetNames() const { return m_names; }

private:
    void OnCount(wxSpinEvent& event);
    void OnTest(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    // DllName and FunName from the texts, resolved; OK enabled when there is an entry.
    bool Resolve();

    sCompFunction m_function;
    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_dll = nullptr;
    wxTextCtrl* m_func = nullptr;
    wxChoice* m_domain = nullptr;
    wxSpinCtrl* m_count = nullptr;
    wxGrid* m_names = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// "Spectrum", "Time" or "Any" for a function's domain, translated.
wxString DomainName(int domain);
