/*
 * Lets the user pick an algorithm from a shared function list and set the name, format, quantity,
 * domain and parameters of one computed value. The constructor builds the controls, then
 * FillFunctions and ShowFunction load them; ShowFunction runs again when another function is
 * picked. The rows of the choice and the elements of m_functions must keep the same order, since
 * the selection is used as an index. m_value is written only in OnOK, so Cancel leaves it as it
 * was.
 */
#include "realtime/frame/compdatadlg.h"

#include "realtime/frame/compflistdlg.h"
#include "realtime/frame/compfuncdlg.h"
#include "wxDbVibro/archive/wxvector.h"
#include "wxUtils/number_text.h"
#include "wxUtils/resource_bitmap.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
// Rows of the parameter grid: the parameters past them are not shown and take 0.
constexpr int kShownParams = 5;
// The order is that of the rows of m_avs, so that a row number gives its letter; the constructor's
// selection uses the same positions.
const char kLetters[] = {'A', 'V', 'S'};
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxCompDataDlg, wxDialog)
    EVT_CHOICE(5123, wxCompDataDlg::OnFunction)
    EVT_BUTTON(5110, wxCompDataDlg::OnFunctionList)
    EVT_BUTTON(5100, wxCompDataDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

wxCompDataDlg::wxCompDataDlg(wxWindow* parent, sCompValue* value, std::vector<sCompFunction>* functions)
    : wxDialog(parent, wxID_ANY, _("Computed data")), m_value(value), m_functions(functions)
{
    const int found = FindCompFunction(*m_functions, m_value->function);

    auto* function = new wxStaticBoxSizer(wxVERTICAL, this, _("Function"));
    wxWindow* box = function->GetStaticBox();
    auto* functionGrid = new wxFlexGridSizer(4, 3, 4, 4);
    functionGrid->AddGrowableCol(1);
    const auto label = [](wxWindow* parentBox, const wxString& text)
    { return new wxStaticText(parentBox, wxID_ANY, text); };
    functionGrid->Add(label(box, _("Algorithm:")), 0, wxALIGN_CENTRE_VERTICAL);
    m_function = new wxChoice(box, 5123, wxDefaultPosition, wxSize(300, -1));
    functionGrid->Add(m_function, 1, wxEXPAND);
    functionGrid->Add(new wxBitmapButton(box, 5110, GetResourceBitmap("IDC_BMP_PROP", wxART_LIST_VIEW)));
    const auto addShown = [&](const wxString& text)
    {
        functionGrid->Add(label(box, text), 0, wxALIGN_CENTRE_VERTICAL);
        auto* shown = new wxTextCtrl(box, wxID_ANY);
        shown->Disable();
        functionGrid->Add(shown, 1, wxEXPAND);
        // The third cell holds a button only in the first row; the spacer fills it here so that
        // the next label starts a new row.
        functionGrid->AddSpacer(0);
        return shown;
    };
    m_dll = addShown(_("Dll:"));
    m_func = addShown(_("Func:"));
    m_funcDomain = addShown(_("Domain:"));
    function->Add(functionGrid, 1, wxEXPAND | wxALL, 4);

    auto* custom = new wxStaticBoxSizer(wxVERTICAL, this, _("Custom data"));
    box = custom->GetStaticBox();
    auto* customGrid = new wxFlexGridSizer(4, 2, 4, 4);
    customGrid->AddGrowableCol(1);
    customGrid->Add(label(box, _("Name:")), 0, wxALIGN_CENTRE_VERTICAL);
    m_name = new wxTextCtrl(box, wxID_ANY, m_value->Name);
    customGrid->Add(m_name, 1, wxEXPAND);
    customGrid->Add(label(box, _("Format:")), 0, wxALIGN_CENTRE_VERTICAL);
    m_format = new wxTextCtrl(box, wxID_ANY, m_value->Format);
    customGrid->Add(m_format, 1, wxEXPAND);
    customGrid->Add(label(box, _("AVS:")), 0, wxALIGN_CENTRE_VERTICAL);
    m_avs = new wxChoice(box, wxID_ANY);
    for (char letter : kLetters)
        m_avs->Append(wxVectorData::GetQuantityName(letter, 0));
    // Any letter but 'V' and 'S' shows as the first row, 'A'.
    m_avs->SetSelection(m_value->AVS == 'V' ? 1 : m_value->AVS == 'S' ? 2 : 0);
    customGrid->Add(m_avs, 1, wxEXPAND);
    customGrid->Add(label(box, _("Domain:")), 0, wxALIGN_CENTRE_VERTICAL);
    m_domain = new wxChoice(box, wxID_ANY);
    customGrid->Add(m_domain, 1, wxEXPAND);
    custom->Add(customGrid, 1, wxEXPAND | wxALL, 4);

    auto* parameters = new wxStaticBoxSizer(wxVERTICAL, this, _("Parameters"));
    m_params = new wxGrid(parameters->GetStaticBox(), wxID_ANY);
    m_params->CreateGrid(kShownParams, 2);
    m_params->SetColLabelValue(0, _("Parameter"));
    m_params->SetColLabelValue(1, _("Value"));
    m_params->SetColSize(0, 160);
    m_params->SetColLabelSize(20);
    m_params->SetRowLabelSize(30);
    auto* names = new wxGridCellAttr;
    names->SetReadOnly();
    names->SetAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    m_params->SetColAttr(0, names);
    auto* values = new wxGridCellAttr;
    values->SetEditor(new wxGridCellFloatEditor);
    values->SetAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    m_params->SetColAttr(1, values);
    parameters->Add(m_params, 1, wxEXPAND | wxALL, 4);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(function, 0, wxEXPAND | wxALL, 5);
    top->Add(custom, 0, wxEXPAND | wxALL, 5);
    top->Add(parameters, 1, wxEXPAND | wxALL, 5);
    // OK answers 5100, as the page expects.
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, 5100, _("OK")));
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")));
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizerAndFit(top);

    FillFunctions();
    // A stored function that the list lacks leaves nothing chosen, and OK refuses until the user
    // picks one.
    if (found >= 0)
    {
        // Setting the selection in code sends no choice event, so ShowFunction has to be called as
        // well.
        m_function->SetSelection(found);
        ShowFunction();
    }
}

void wxCompDataDlg::FillFunctions()
{
    // Clear also drops the selection, so callers set it again afterwards.
    m_function->Clear();
    for (const sCompFunction& f : *m_functions)
        m_function->Append(f.Name);
}

void wxCompDataDlg::OnFunction(wxCommandEvent&)
{
    ShowFunction();
}

void wxCompDataDlg::ShowFunction()
{
    const int selected = m_function->GetSelection();
    if (selected < 0 || selected >= static_cast<int>(m_functions->size()))
        return;
    const sCompFunction& f = (*m_functions)[selected];
    m_dll->SetValue(f.DllName);
    m_func->SetValue(f.FunName);
    m_funcDomain->SetValue(DomainName(f.Domain));

    m_domain->Clear();
    if (f.Domain == kDomainSpectrum || f.Domain == kDomainTime)
    {
        // The domain code itself travels in the client data pointer; nothing is allocated, and
        // OnOK turns it back into a number with the reverse casts.
        m_domain->Append(DomainName(f.Domain), reinterpret_cast<void*>(static_cast<intptr_t>(f.Domain)));
        m_domain->SetSelection(0);
    }
    else
    {
        m_domain->Append(DomainName(kDomainSpectrum), reinterpret_cast<void*>(intptr_t{kDomainSpectrum}));
        m_domain->Append(DomainName(kDomainTime), reinterpret_cast<void*>(intptr_t{kDomainTime}));
        // A function for any domain offers both, starting from the domain of the value's stored
        // function, or from the value's own Domain when that function fits any.
        const int effective =
            m_value->function.Domain != kDomainAny ? m_value->function.Domain : m_value->Domain;
        m_domain->SetSelection(effective == kDomainSpectrum ? 0 : 1);
    }

    m_params->ClearGrid();
    // Every value cell is locked first, since the function shown before may have had more
    // parameters; only rows with a parameter are opened again.
    for (int row = 0; row < kShownParams; ++row)
        m_params->SetReadOnly(row, 1, true);
    for (int row = 0; row < kShownParams && row < static_cast<int>(f.Params.size()); ++row)
    {
        m_params->SetCellValue(row, 0, f.Params[row]);
        // Numbers come from m_value by position, not from the grid, so a newly picked function
        // shows the stored numbers in the same rows. With 2 stored parameters, a third one shows
        // 0.
        const double value = row < static_cast<int>(m_value->Params.size()) ? m_value->Params[row] : 0.0;
        m_params->SetCellValue(row, 1, wxString::Format("%#.4g", value));
        m_params->SetReadOnly(row, 1, false);
    }
}

void wxCompDataDlg::OnFunctionList(wxCommandEvent&)
{
    const int before = m_function->GetSelection();
    wxCompFListDlg list(this, m_functions, before);
    const bool ok = list.ShowModal() == 5100;
    int after = list.GetSelection();
    // The list dialog works on m_functions directly, so its changes count even when it was
    // cancelled, and the choice must be refilled.
    if (list.IsChanged())
    {
        FillFunctions();
        // After a cancel the earlier row stays if it still exists: row 2 is kept in a list of 3,
        // but in a list cut to 2 the list dialog's own selection is used.
        if (!ok && before >= 0 && before < static_cast<int>(m_function->GetCount()))
            after = before;
    }
    else if (!ok || after == before)
    {
        return;
    }
    m_function->SetSelection(after);
    ShowFunction();
}

void wxCompDataDlg::OnOK(wxCommandEvent&)
{
    const int selected = m_function->GetSelection();
    if (selected < 0 || selected >= static_cast<int>(m_functions->size()))
    {
        wxLogError(_("Function must be selected!"));
        return;
    }
    const sCompFunction& f = (*m_functions)[selected];
    // SetFunction goes first so that the entries made in this dialog overwrite what it sets, not
    // the other way round.
    m_value->SetFunction(f, kDomainSpectrum, 'A');
    m_value->Name = m_name->GetValue();
    m_value->Format = m_format->GetValue();
    m_value->AVS = kLetters[std::max(m_avs->GetSelection(), 0)];
    // Both domains were offered only for a function that fits any; for others Domain stays as it
    // is after SetFunction.
    if (f.Domain == kDomainAny && m_domain->GetSelection() >= 0)
        m_value->Domain =
            static_cast<int>(reinterpret_cast<intptr_t>(m_domain->GetClientData(m_domain->GetSelection())));
    // A text that is no number, and every parameter past the grid's rows, gives 0.
    for (int i = 0; i < static_cast<int>(m_value->Params.size()) && i < kShownParams; ++i)
    {
        double number = 0.0;
        if (TextToNumber(m_params->GetCellValue(i, 1), number))
            m_value->Params[i] = number;
    }
    // Callers must compare the answer of ShowModal with 5100, not with wxID_OK.
    EndModal(5100);
}
