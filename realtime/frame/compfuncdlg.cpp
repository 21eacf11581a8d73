/*
 * Edits a private copy of one user function and hands it back through GetFunction once the dialog
 * ends with 5100. Both Test and OK go through Resolve, which moves the library and function names
 * into the copy and tries to load them. The name, domain and parameter names are taken over only
 * after that succeeds in OnOK. The spin control sets how many rows the grid of parameter names
 * has.
 */
#include "realtime/frame/compfuncdlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace
{
constexpr int kMaxParams = 10;
} // namespace

// A number that is neither spectrum nor time reads as "Any", so an unexpected domain still gets a
// text. The function list uses this for its Domain column too.
wxString DomainName(int domain)
{
    return domain == kDomainSpectrum ? _("Spectrum") : domain == kDomainTime ? _("Time") : _("Any");
}

// clang-format off
wxBEGIN_EVENT_TABLE(wxCompFuncDlg, wxDialog)
    EVT_SPINCTRL(wxID_ANY, wxCompFuncDlg::OnCount)
    EVT_BUTTON(5102, wxCompFuncDlg::OnTest)
    EVT_BUTTON(5100, wxCompFuncDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

wxCompFuncDlg::wxCompFuncDlg(wxWindow* parent, const sCompFunction& function)
    : wxDialog(parent, wxID_ANY, _("Algorithm")), m_function(function)
{
    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, _("General"));
    auto* fields = new wxFlexGridSizer(4, 2, 4, 4);
    fields->AddGrowableCol(1);
    wxWindow* box = general->GetStaticBox();
    // The lambda holds box by reference, so its controls go into whatever box points to at the
    // time of the call; all calls come before box is moved on to the parameters group.
    const auto addText = [&](const wxString& label, const wxString& value)
    {
        fields->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
        auto* text = new wxTextCtrl(box, wxID_ANY, value);
        fields->Add(text, 1, wxEXPAND);
        return text;
    };
    m_name = addText(_("Name:"), m_function.Name);
    m_dll = addText(_("Dll:"), m_function.DllName);
    m_func = addText(_("Func:"), m_function.FunName);
    fields->Add(new wxStaticText(box, wxID_ANY, _("Domain:")), 0, wxALIGN_CENTRE_VERTICAL);
    m_domain = new wxChoice(box, wxID_ANY);
    // The position in the choice is used as the domain number, here for the selection and in OnOK
    // for the result, so the items must stay in the order of the constants' values.
    for (int domain : {kDomainAny, kDomainSpectrum, kDomainTime})
        m_domain->Append(DomainName(domain));
    // A domain outside 0 to 2 selects the first entry.
    m_domain->SetSelection(m_function.Domain >= 0 && m_function.Domain <= 2 ? m_function.Domain : 0);
    fields->Add(m_domain, 1, wxEXPAND);
    general->Add(fields, 1, wxEXPAND | wxALL, 4);

    auto* parameters = new wxStaticBoxSizer(wxVERTICAL, this, _("Parameters"));
    box = parameters->GetStaticBox();
    const int count = std::min(static_cast<int>(m_function.Params.size()), kMaxParams);
    m_count = new wxSpinCtrl(box, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                             0, kMaxParams, count);
    m_names = new wxGrid(box, wxID_ANY, wxDefaultPosition, wxSize(-1, 88));
    m_names->CreateGrid(static_cast<int>(m_function.Params.size()), 1);
    m_names->SetColLabelValue(0, _("Parameter"));
    m_names->SetColSize(0, 200);
    m_names->SetColLabelSize(20);
    m_names->SetRowLabelSize(30);
    m_names->SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    for (size_t k = 0; k < m_function.Params.size(); ++k)
        m_names->SetCellValue(static_cast<int>(k), 0, m_function.Params[k]);
    parameters->Add(m_count, 0, wxALL, 4);
    parameters->Add(m_names, 1, wxEXPAND | wxALL, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, 5102, _("Test")));
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, 5100, _("OK"));
    // A function that comes with an entry can be confirmed at once; one without must first load
    // through Test.
    ok->Enable(m_function.entry != nullptr);
    buttons->Add(ok);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(general, 0, wxEXPAND | wxALL, 5);
    top->Add(parameters, 1, wxEXPAND | wxALL, 5);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizerAndFit(top);
}

// Rows are added or removed at the end, so the names in the remaining rows are kept. Going from 3
// to 5 appends two empty rows; going from 3 to 2 deletes one row from index 2.
void wxCompFuncDlg::OnCount(wxSpinEvent&)
{
    const int wanted = m_count->GetValue();
    const int rows = m_names->GetNumberRows();
    if (wanted > rows)
        m_names->AppendRows(wanted - rows);
    else if (wanted < rows)
        m_names->DeleteRows(wanted, rows - wanted);
}

// The names are written to the copy before loading, so they stay there even when the load fails.
bool wxCompFuncDlg::Resolve()
{
    m_function.DllName = m_dll->GetValue();
    m_function.FunName = m_func->GetValue();
    const bool resolved = m_function.Load();
    // A failure keeps an earlier success's entry, and OK with it.
    FindWindow(5100)->Enable(m_function.entry != nullptr);
    return resolved;
}

void wxCompFuncDlg::OnTest(wxCommandEvent&)
{
    Resolve();
}

void wxCompFuncDlg::OnOK(wxCommandEvent&)
{
    // The texts may have changed since the last Test, so they are resolved again. On failure the
    // dialog stays open with the name, domain and parameters of the copy untouched.
    if (!Resolve())
    {
        wxBell(); // the loader logged why
        return;
    }
    m_function.Name = m_name->GetValue();
    m_function.Domain = m_domain->GetSelection();
    // The parameter list is built anew from the grid, so names that were removed or renamed don't
    // linger. An empty cell still counts as a parameter with an empty name.
    m_function.Params.clear();
    for (int row = 0; row < m_count->GetValue() && row < m_names->GetNumberRows(); ++row)
        m_function.Params.push_back(m_names->GetCellValue(row, 0));
    // Callers compare the result of ShowModal with 5100, so this number has to match theirs.
    EndModal(5100);
}
