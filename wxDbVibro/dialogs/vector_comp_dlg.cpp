/*
 * Computes one number from a vector with an algorithm picked from the table of calculation types.
 * Build lists the types that suit the vector and keeps their IDs as client data; OnType reads the
 * chosen row and lays out its parameters in the grid. OnApply reads the row again, packs the grid
 * values into a parameter block and calls the function the row names. The vector stays the
 * caller's and must outlive the dialog.
 */
#include "wxDbVibro/dialogs/vector_comp_dlg.h"

#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/archive/wxvector.h"
#include "wxDbVibro/plant/db_calctypes.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/ui/wxdbvector.h"
#include "wxUtils/number_text.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdint>
#include <cstring>

// clang-format off
wxBEGIN_EVENT_TABLE(wxVectorCompDlg, wxDialog)
    EVT_CHOICE(ID_VECTORCOMP_TYPE, wxVectorCompDlg::OnType)
    EVT_BUTTON(ID_VECTORCOMP_APPLY, wxVectorCompDlg::OnApply)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
constexpr int kParameterRows = 5;
// The position in this array is the position in the quantity choice, so QuantityPosition must give
// V as 1 and S as 2. Other units fall back to A, at 0.
const char kQuantities[] = {'A', 'V', 'S'};

int QuantityPosition(char unit)
{
    return unit == 'V' ? 1 : unit == 'S' ? 2 : 0;
}

// Client data holds the ID itself cast to a pointer, so it must never be dereferenced or freed.
// item must be a valid position.
SQLUINTEGER ItemTypeId(const wxChoice* choice, int item)
{
    return static_cast<SQLUINTEGER>(reinterpret_cast<std::uintptr_t>(choice->GetClientData(item)));
}

// Finds a connection for the types: the one given comes first, then that of the vector's archive
// row, then that of its tags. A vector that isn't a database record, or has neither, gives null.
wxDb* ConnectionOf(wxVectorData* vector, wxDb* db)
{
    if (db)
        return db;
    const auto* record = dynamic_cast<const wxDbVectorData*>(vector);
    if (!record)
        return nullptr;
    if (record->GetArchiveRow())
        return record->GetArchiveRow()->GetDb();
    return record->GetTags() ? record->GetTags()->GetDb() : nullptr;
}

std::unique_ptr<wxDbVibroCalcType> TypesOn(wxDb* db)
{
    return db ? std::make_unique<wxDbVibroCalcType>(db, false) : nullptr;
}
} // namespace

// Uses the caller's table of types, which must outlive the dialog; its where clause and current
// row change as the dialog works.
wxVectorCompDlg::wxVectorCompDlg(wxWindow* parent, wxVectorData* vector, wxDbVibroCalcType* calcTypes)
    : wxDialog(parent, wxID_ANY, _("Computing scalar data")), m_vector(vector), m_calcTypes(calcTypes)
{
    Build();
}

// Makes and owns its table of types. m_calcTypes takes its pointer from m_ownTypes, so m_ownTypes
// must be declared first in the class, because members are initialised in order of declaration.
wxVectorCompDlg::wxVectorCompDlg(wxWindow* parent, wxVectorData* vector, wxDb* db)
    : wxDialog(parent, wxID_ANY, _("Computing scalar data")), m_vector(vector),
      m_ownTypes(TypesOn(ConnectionOf(vector, db))), m_calcTypes(m_ownTypes.get())
{
    Build();
}

// Defined here, where the type behind m_ownTypes is complete, as deleting it requires.
wxVectorCompDlg::~wxVectorCompDlg() = default;

void wxVectorCompDlg::Build()
{
    wxVectorData* vector = m_vector;
    m_algorithm = new wxChoice(this, ID_VECTORCOMP_TYPE);
    m_quantity = new wxChoice(this, wxID_ANY);
    for (const char letter : kQuantities)
        m_quantity->Append(wxVectorData::GetQuantityName(letter, 'R'));
    m_quantity->SetSelection(QuantityPosition(vector->GetUnit()));

    auto* computing = new wxStaticBoxSizer(wxVERTICAL, this, _("Computing"));
    auto* rows = new wxFlexGridSizer(2, 5, 5);
    rows->AddGrowableCol(1);
    rows->Add(new wxStaticText(this, wxID_ANY, _("Algorithm:")), 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(m_algorithm, 1, wxEXPAND);
    rows->Add(new wxStaticText(this, wxID_ANY, _("AVS:")), 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(m_quantity, 1, wxEXPAND);
    computing->Add(rows, 0, wxALL | wxEXPAND, 5);

    m_grid = new wxGrid(this, wxID_ANY);
    m_grid->CreateGrid(kParameterRows, 2);
    m_grid->SetColLabelValue(0, _("Parameter"));
    m_grid->SetColLabelValue(1, _("Value"));
    m_grid->SetColLabelSize(20);
    m_grid->SetRowLabelSize(30);
    m_grid->SetColSize(0, 160);
    m_grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_grid->SetRowLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    for (int row = 0; row < kParameterRows; ++row)
    {
        m_grid->SetReadOnly(row, 0);
        m_grid->SetCellEditor(row, 1, new wxGridCellFloatEditor());
    }
    auto* parameters = new wxStaticBoxSizer(wxVERTICAL, this, _("Parameters"));
    parameters->Add(m_grid, 1, wxALL | wxEXPAND, 5);

    m_result = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxTE_READONLY | wxTE_RIGHT);
    auto* result = new wxStaticBoxSizer(wxVERTICAL, this, _("Result"));
    result->Add(m_result, 0, wxALL | wxEXPAND, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, ID_VECTORCOMP_APPLY, _("Apply")), 0, wxRIGHT, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Close")));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(computing, 0, wxALL | wxEXPAND, 5);
    top->Add(parameters, 1, wxALL | wxEXPAND, 5);
    top->Add(result, 0, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALL | wxEXPAND, 5);
    SetSizerAndFit(top);

    // Without a table of types the dialog still opens, with an empty list of algorithms, and Apply
    // reports that a type must be selected.
    if (!m_calcTypes)
        return;
    // A block of kind 'S' gets the types with isF set, any other kind those with isT.
    m_calcTypes->SetWhereClause(vector->GetBlock().kind == 'S' ? "isF>0" : "isT>0");
    if (m_calcTypes->Query())
    {
        while (m_calcTypes->GetNext())
            m_algorithm->Append(m_calcTypes->GetLongName(),
                                reinterpret_cast<void*>(static_cast<std::uintptr_t>(m_calcTypes->ID)));
    }
    if (m_algorithm->GetCount() > 0)
    {
        m_algorithm->SetSelection(0);
        // SetSelection sends no event, so OnType is called by hand to show the parameters of the
        // first algorithm.
        wxCommandEvent first(wxEVT_CHOICE, ID_VECTORCOMP_TYPE);
        first.SetInt(0);
        OnType(first);
    }
}

// Loads the row behind an item into m_calcTypes. Filling the list left the table past its last
// row, so a row must be read again before its parameters or function are used.
bool wxVectorCompDlg::ReadType(int item)
{
    if (!m_calcTypes || item < 0 || item >= static_cast<int>(m_algorithm->GetCount()))
        return false;
    m_calcTypes->SetWhereClause("ID=?", wxDbParams().AddULong(ItemTypeId(m_algorithm, item)));
    return m_calcTypes->Query() && m_calcTypes->GetNext();
}

void wxVectorCompDlg::OnType(wxCommandEvent& event)
{
    if (!ReadType(event.GetInt()))
        return;
    m_grid->ClearGrid();
    // Locks all the values first, then opens those the type uses. With two parameters, rows 0 and
    // 1 can be edited and rows 2 to 4 stay locked and empty.
    for (int row = 0; row < kParameterRows; ++row)
        m_grid->SetReadOnly(row, 1);
    for (int i = 0; i < m_calcTypes->GetParamCount() && i < kParameterRows; ++i)
    {
        m_grid->SetCellValue(i, 0, m_calcTypes->GetParamDesc(i));
        m_grid->SetCellValue(i, 1, "0");
        m_grid->SetReadOnly(i, 1, false);
    }
    // The old result belongs to the algorithm chosen before.
    m_result->Clear();
}

void wxVectorCompDlg::OnApply(wxCommandEvent&)
{
    if (!ReadType(m_algorithm->GetSelection()))
    {
        wxLogError(_("Type MUST be selected!"));
        return;
    }
    // A cell still being edited holds its text in the editor; without this the value typed last
    // would be missed.
    m_grid->SaveEditControlValue();
    sCompBlock params{};
    // With no quantity selected the index is -1, so the first letter, A, is used.
    params.outUnit = kQuantities[m_quantity->GetSelection() < 0 ? 0 : m_quantity->GetSelection()];
    params.sourceKind = m_vector->GetBlock().kind;
    params.paramCount = m_calcTypes->GetParamCount();
    for (int i = 0; i < params.paramCount && i < kParameterRows; ++i)
    {
        double value = 0;
        TextToNumber(m_grid->GetCellValue(i, 1), value);
        params.params[i] = value;
    }
    unsigned char part[compParamSize];
    // CallCompute receives just the slice of compParamSize bytes at compParamOffset, so the fields
    // in it must be set before the copy. The block is copied as raw bytes and must stay a plain
    // structure.
    std::memcpy(part, reinterpret_cast<const unsigned char*>(&params) + compParamOffset, compParamSize);
    double result = 0;
    // The result is shown to five significant digits: 0.0123456 becomes 0.012346. A failed call
    // shows "Error" in its place.
    if (m_vector->CallCompute(m_calcTypes->GetDll(), m_calcTypes->GetFunc(), part, &result))
        m_result->SetValue(wxString::Format("%.5g", result));
    else
        m_result->SetValue(_("Error"));
}
