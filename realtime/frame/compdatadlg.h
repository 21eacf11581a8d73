// The computed-value dialog of the results page: a value's name, format, quantity and domain, the choice of
// its user function and the values of its parameters.
#pragma once

#include "realtime/computed/comp_value.h"

#include <wx/dialog.h>

#include <vector>

class wxChoice;
class wxGrid;
class wxTextCtrl;

// "Computed data": on OK (5100) the value is rewritten, bound again to the chosen function; any other end
// leaves it as it was. Finding the value's function may append it to the list, which then stays.
class wxCompDataDlg : public wxDialog
{
public:
    wxCompDataDlg(wxWindow* parent, sCompValue* value, std::vector<sCompFunction>* functions);

    wxChoice* GetFunctionChoice() const { return m_function; }
    wxChoice* GetDomainChoice() const { return m_domain; }
    wxGrid* GetParamGrid() const { return m_params; }
    wxTextCtrl* GetNameText() const { return m_name; }
    wxTextCtrl* GetFormatText() const { return m_format; }

private:
    // The function's texts, domains and parameters for the function chosen.
    void OnFunction(wxCommandEvent& event);
    void OnFunctionList(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void ShowFunction();
    void FillFunctions();

    sCompValue* m_value;
    std::vector<sCompFunction>* m_functions;
    wxChoice* m_function = nullptr;
    wxTextCtrl* m_dll = nullptr;
    wxTextCtrl* m_func = nullptr;
    wxTextCtrl* m_funcDomain = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_format = nullptr;
    wxChoice* m_avs = nullptr;
    wxChoice* m_domain = nullptr;
    wxGrid* m_params = nullptr;

    wxDECLARE_EVENT_TABLE();
};
