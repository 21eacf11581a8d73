/*
 * Edits one parameter, made of a tag and its group, in a dialog: name, quantity and unit, limits,
 * and optionally a formula computed from vibration data. The constructor builds the fields from
 * the tag and the group, and ShowFormula puts a stored formula back into the controls. OK runs
 * TakeEntries, which checks the fields and copies them back, with TakeUnit and TakeComputation
 * doing the unit and the formula. Only the units table is written here; the tag and the group are
 * changed as objects, without an Insert or Update. The two table objects m_units and m_calcTypes
 * are shared cursors, so their current row is the one last looked up.
 */
#include "RotorNode/views/tagdlg.h"

#include "RotorNode/machine/machine_report.h"
#include "RotorNode/views/computation_text.h"
#include "wxCurva/objects/curvaformat.h"
#include "wxDbVibro/archive/wxvector.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/plant/db_calctypes.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/plant/db_units.h"
#include "wxUtils/number_text.h"

#include <wx/choicdlg.h>
#include <wx/choice.h>
#include <wx/collpane.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>

namespace
{
// These values index m_limits, and the order must match both kLimitLabels and the values array in
// BuildLimits: index 0 is "Max:" with MaxV, index 5 is "Min:" with MinV.
enum LimitField
{
    kMax,
    kHiHi,
    kHi,
    kLo,
    kLoLo,
    kMin
};
const char* const kLimitLabels[] = {"Max:", "HiHi:", "Hi:", "Lo:", "LoLo:", "Min:"};
// The index is also the item number in m_avs: BuildPane fills the choice in this order,
// ShowFormula selects by it (V is 1, S is 2) and TakeComputation turns the item back into the
// letter.
const char kAvsLetters[] = {'A', 'V', 'S'};
constexpr int kGridRows = 5;

// A finite number of a field in the locale's notation or the C one.
bool FieldNumber(const wxTextCtrl* field, double& value)
{
    // The caller's value is written only on success. TakeEntries relies on this to keep its
    // defaults for the inner limits.
    double number = 0;
    if (!TextToNumber(field->GetValue(), number) || !std::isfinite(number))
        return false;
    value = number;
    return true;
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxDbTAGDlg, wxDialog)
    EVT_COMBOBOX(ID_TAGDLG_QUANTITY, wxDbTAGDlg::OnQuantity)
    EVT_CHOICE(ID_TAGDLG_ALGORITHM, wxDbTAGDlg::OnAlgorithm)
    EVT_CHOICE(ID_TAGDLG_POINT, wxDbTAGDlg::OnPoint)
    EVT_BUTTON(wxID_OK, wxDbTAGDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

wxDbTAGDlg::wxDbTAGDlg(wxWindow* parent, wxDbVibroGrEx* group, wxDbVibroTg* tag, wxDbMechanism* machine)
    : wxDialog(parent, wxID_ANY, wxString()), m_tag(tag), m_group(group), m_machine(machine),
      m_isNew(tag->ID == 0)
{
    SetTitle(m_isNew ? _("New parameter") : _("Edit parameter"));
    m_units = std::make_unique<wxDbVibroUnEx>(tag->GetDb(), true);
    m_calcTypes = std::make_unique<wxDbVibroCalcType>(tag->GetDb(), false);

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, _("General"));
    BuildGeneral(general->GetStaticBox(), general);
    boxes->Add(general, 1, wxEXPAND | wxALL, 4);
    auto* limits = new wxStaticBoxSizer(wxVERTICAL, this, _("Limits"));
    BuildLimits(limits->GetStaticBox(), limits);
    boxes->Add(limits, 0, wxEXPAND | wxALL, 4);
    top->Add(boxes, 0, wxEXPAND);
    m_pane = new wxCollapsiblePane(this, wxID_ANY, _("Calculate by vibration data"));
    top->Add(m_pane, 1, wxEXPAND | wxALL, 4);
    BuildPane();
    top->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 10);

    // BuildPane must have run before this, because ShowFormula fills its controls. For a new
    // parameter BuildPane has also set the Path to "0", so a formula already in the tag is shown
    // for it too.
    const bool computed = !m_tag->GetPath().empty() && ShowFormula();
    if (computed)
        m_pane->Expand();
    else if ((m_isNew || m_tag->GetPath().empty()) && m_machine->GetPointCount() > 0)
        FillParameters(); // a new parameter offers the first algorithm's values at once
    // A parameter stored as not computed (or whose function is gone) stays so.
    if (m_machine->GetPointCount() == 0 || (!m_isNew && m_pane->IsCollapsed()))
        m_pane->Disable();
    SetSizer(top);
    top->SetSizeHints(this);
    Fit();
}

// Defined here, where the included headers make the table classes behind the smart pointers
// complete, as their deletion needs.
wxDbTAGDlg::~wxDbTAGDlg() = default;

void wxDbTAGDlg::BuildGeneral(wxWindow* parent, wxSizer* sizer)
{
    auto* fields = new wxFlexGridSizer(2, 4, 4);
    fields->AddGrowableCol(1);
    auto label = [&](const wxString& text, int flags = wxALIGN_CENTRE_VERTICAL)
    { fields->Add(new wxStaticText(parent, wxID_ANY, text), 0, flags); };
    m_name = new wxTextCtrl(parent, wxID_ANY, m_tag->GetShortName());
    m_description = new wxTextCtrl(parent, wxID_ANY, m_tag->GetLongName(), wxDefaultPosition, wxSize(-1, 48),
                                   wxTE_MULTILINE);
    m_quantity = new wxComboBox(parent, ID_TAGDLG_QUANTITY);
    m_unit = new wxTextCtrl(parent, wxID_ANY);
    m_format = new wxTextCtrl(parent, wxID_ANY, m_group->GetFormat());

    const wxString groupQuantity = m_group->GetUnits()->GetQuantity();
    int selection = 0;
    wxString unitText;
    m_units->SetWhereClause("1");
    if (m_units->Query())
    {
        // The counter equals the item index, since each row read appends one item. If the third
        // row has the group's quantity, selection becomes 2 and its unit is shown; if no row
        // matches, item 0 and the first row's unit remain.
        for (int counter = 0; m_units->GetNext(); ++counter)
        {
            const wxString quantity = m_units->GetQuantity();
            m_quantity->Append(quantity, reinterpret_cast<void*>(static_cast<wxUIntPtr>(m_units->ID)));
            if (quantity == groupQuantity)
            {
                selection = counter;
                unitText = m_units->GetShortName();
            }
            else if (counter == 0 && unitText.empty())
                unitText = m_units->GetShortName();
        }
    }
    if (m_quantity->GetCount() > 0)
        m_quantity->SetSelection(selection);
    // ChangeValue sets the text without sending a text event.
    m_unit->ChangeValue(unitText);

    label(_("Name:"));
    fields->Add(m_name, 1, wxEXPAND);
    label(_("Description:"), wxALIGN_TOP);
    fields->Add(m_description, 1, wxEXPAND);
    label(_("Quantity:"));
    fields->Add(m_quantity, 1, wxEXPAND);
    label(_("Unit:"));
    fields->Add(m_unit, 1, wxEXPAND);
    label(_("Format:"));
    fields->Add(m_format, 1, wxEXPAND);
    sizer->Add(fields, 1, wxEXPAND | wxALL, 4);
}

void wxDbTAGDlg::BuildLimits(wxWindow* parent, wxSizer* sizer)
{
    auto* fields = new wxFlexGridSizer(2, 4, 4);
    fields->AddGrowableCol(1);
    const double values[] = {m_group->MaxV, m_group->HiHi, m_group->Hi,
                             m_group->Lo,   m_group->LoLo, m_group->MinV};
    const wxString format = m_group->GetFormat();
    for (int i = 0; i < 6; ++i)
    {
        fields->Add(new wxStaticText(parent, wxID_ANY, wxGetTranslation(kLimitLabels[i])), 0,
                    wxALIGN_CENTRE_VERTICAL);
        m_limits[i] = new wxTextCtrl(parent, wxID_ANY, FormatParameter(format, values[i]), wxDefaultPosition,
                                     wxDefaultSize, wxTE_RIGHT);
        fields->Add(m_limits[i], 1, wxEXPAND);
    }
    sizer->Add(fields, 1, wxEXPAND | wxALL, 4);
}

void wxDbTAGDlg::BuildPane()
{
    wxWindow* pane = m_pane->GetPane();
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* computing = new wxStaticBoxSizer(wxVERTICAL, pane, _("Computing"));
    wxWindow* box = computing->GetStaticBox();
    auto* fields = new wxFlexGridSizer(2, 4, 4);
    fields->AddGrowableCol(1);

    m_point = new wxChoice(box, ID_TAGDLG_POINT);
    for (size_t i = 0; i < m_machine->GetPointCount(); ++i)
        m_point->Append(m_machine->GetPoint(i).name);
    // These two items must stay last and in this order: OnPoint recognises them by their distance
    // from the end of the list. They exist only for a new parameter, so for a stored one each item
    // index is a point index.
    if (m_isNew)
    {
        m_point->Append(_("Create for all points"));
        m_point->Append(_("Custom..."));
    }
    if (m_point->GetCount() > 0)
    {
        int point = 0;
        if (m_isNew)
            m_tag->SetPath("0"); // the tag's Path column
        else
            point = PathPoint(m_tag->GetPath());
        // A stored point beyond the machine's points stays selected by none, and OK keeps its Path.
        if (point < static_cast<int>(m_machine->GetPointCount()))
            m_point->SetSelection(point);
    }

    m_algorithm = new wxChoice(box, ID_TAGDLG_ALGORITHM);
    m_calcTypes->SetWhereClause(wxString());
    if (m_calcTypes->Query())
    {
        // Each item carries the ID of its algorithm as client data. FindSelectedAlgorithm and
        // ShowFormula go by this ID and not by the item's place in the list.
        while (m_calcTypes->GetNext())
            m_algorithm->Append(m_calcTypes->GetLongName(),
                                reinterpret_cast<void*>(static_cast<wxUIntPtr>(m_calcTypes->ID)));
    }
    if (m_algorithm->GetCount() > 0)
        m_algorithm->SetSelection(0);
    m_avs = new wxChoice(box, wxID_ANY);
    for (const char letter : kAvsLetters)
        m_avs->Append(wxVectorData::GetQuantityName(letter, 'R'));
    m_avs->SetSelection(0);

    const struct
    {
        const char* label;
        wxWindow* control;
    } rows[] = {{"Point:", m_point}, {"Algorithm:", m_algorithm}, {"AVS:", m_avs}};
    for (const auto& row : rows)
    {
        fields->Add(new wxStaticText(box, wxID_ANY, wxGetTranslation(row.label)), 0,
                    wxALIGN_CENTRE_VERTICAL | wxALL, 2);
        fields->Add(row.control, 1, wxEXPAND);
    }
    computing->Add(fields, 0, wxEXPAND | wxALL, 4);
    column->Add(computing, 0, wxEXPAND | wxALL, 4);

    auto* parameters = new wxStaticBoxSizer(wxVERTICAL, pane, _("Parameters"));
    m_parameters = new wxGrid(parameters->GetStaticBox(), wxID_ANY);
    m_parameters->CreateGrid(kGridRows, 2, wxGrid::wxGridSelectRows);
    // Selected rows get the normal cell colours, so the row selection is not visible in this grid.
    m_parameters->SetSelectionBackground(m_parameters->GetDefaultCellBackgroundColour());
    m_parameters->SetSelectionForeground(m_parameters->GetDefaultCellTextColour());
    m_parameters->SetColLabelSize(20);
    m_parameters->SetRowLabelSize(30);
    m_parameters->SetColSize(0, 160);
    m_parameters->SetColLabelValue(0, _("Parameter"));
    m_parameters->SetColLabelValue(1, _("Value"));
    m_parameters->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_parameters->SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    m_parameters->SetDefaultEditor(new wxGridCellFloatEditor(-1, -1, wxGRID_FLOAT_FORMAT_FIXED));
    for (int row = 0; row < kGridRows; ++row)
    {
        m_parameters->SetReadOnly(row, 0);
        // Values start closed as well; FillParameters opens just the rows that the algorithm uses.
        m_parameters->SetReadOnly(row, 1);
        m_parameters->SetCellAlignment(row, 1, wxALIGN_RIGHT, wxALIGN_CENTRE);
    }
    parameters->Add(m_parameters, 1, wxEXPAND | wxALL, 4);
    column->Add(parameters, 1, wxEXPAND | wxALL, 4);
    pane->SetSizer(column);
}

// Moves m_calcTypes to the row of the selected algorithm. FillParameters and TakeComputation read
// the parameter count, the descriptions and the function from that row, so they call this first
// and stop using the row when it returns false.
bool wxDbTAGDlg::FindSelectedAlgorithm()
{
    const int selection = m_algorithm->GetSelection();
    if (selection == wxNOT_FOUND)
        return false;
    const auto id =
        static_cast<SQLUINTEGER>(reinterpret_cast<wxUIntPtr>(m_algorithm->GetClientData(selection)));
    m_calcTypes->ClearMemberVars();
    m_calcTypes->SetWhereClause("ID=?", wxDbParams().AddULong(id));
    return m_calcTypes->Query() && m_calcTypes->GetNext();
}

// Sets the grid up for the selected algorithm, with all values at 0, so anything typed before is
// lost. The grid grows but never shrinks: an algorithm of 7 parameters adds 2 rows to the first 5,
// and a later one of 3 leaves rows 3 to 6 empty and closed.
bool wxDbTAGDlg::FillParameters()
{
    if (!FindSelectedAlgorithm())
        return false;
    m_parameters->ClearGrid();
    // An algorithm may take more parameters than the grid starts with: every one gets its row.
    const int count = m_calcTypes->GetParamCount();
    if (count > m_parameters->GetNumberRows())
        m_parameters->AppendRows(count - m_parameters->GetNumberRows());
    // ClearGrid empties the texts but keeps cell attributes, so rows opened for the previous
    // algorithm have to be closed again. The loop also gives appended rows their alignment.
    for (int row = 0; row < m_parameters->GetNumberRows(); ++row)
    {
        m_parameters->SetReadOnly(row, 0);
        m_parameters->SetReadOnly(row, 1);
        m_parameters->SetCellAlignment(row, 1, wxALIGN_RIGHT, wxALIGN_CENTRE);
    }
    for (int i = 0; i < count; ++i)
    {
        m_parameters->SetCellValue(i, 0, m_calcTypes->GetParamDesc(i));
        m_parameters->SetCellValue(i, 1, wxString::FromDouble(0));
        m_parameters->SetReadOnly(i, 1, false);
    }
    return true;
}

// Goes from the stored formula to the controls: the quantity letter picks the AVS item, and the
// function name leads through the table to an ID that is then searched among the algorithm items.
// False means that the formula could not be parsed or its function is not in the table or the
// list; the constructor then leaves the pane collapsed.
bool wxDbTAGDlg::ShowFormula()
{
    sComputation computation;
    if (!ParseFormula(m_tag->GetFormula(), computation))
        return false;
    m_avs->SetSelection(computation.quantity == 'V' ? 1 : computation.quantity == 'S' ? 2 : 0);
    // A table object of its own does this lookup by function name; m_calcTypes is moved later, by
    // FillParameters.
    wxDbVibroCalcType byFunc(m_tag->GetDb(), false);
    byFunc.SetWhereClause("Func=?", wxDbParams().AddText(computation.func));
    if (!byFunc.Query() || !byFunc.GetNext())
        return false;
    int item = wxNOT_FOUND;
    for (unsigned i = 0; i < m_algorithm->GetCount(); ++i)
    {
        if (static_cast<SQLUINTEGER>(reinterpret_cast<wxUIntPtr>(m_algorithm->GetClientData(i))) == byFunc.ID)
            item = static_cast<int>(i);
    }
    if (item == wxNOT_FOUND)
        return false;
    m_algorithm->SetSelection(item);
    // This must precede the loop below, since it resets every value to 0. With three parameters
    // and two stored values, the third row keeps 0.
    FillParameters();
    // The values are stored in the C notation and shown in the locale's.
    for (size_t i = 0; i < computation.values.size(); ++i)
    {
        const int row = static_cast<int>(i);
        if (row >= m_parameters->GetNumberRows())
            break;
        m_parameters->SetCellValue(row, 1, wxString::FromDouble(computation.values[i]));
    }
    return true;
}

void wxDbTAGDlg::OnQuantity(wxCommandEvent&)
{
    const int selection = m_quantity->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    // Choosing an item from the list loads its units row and shows that unit's short name. Typing
    // a new quantity does not send this event, so the unit field then keeps its text.
    m_units->ClearMemberVars();
    m_units->ID = static_cast<SQLUINTEGER>(reinterpret_cast<wxUIntPtr>(m_quantity->GetClientData(selection)));
    if (m_units->QueryOnKeyFields() && m_units->GetNext())
        m_unit->ChangeValue(m_units->GetShortName());
}

void wxDbTAGDlg::OnAlgorithm(wxCommandEvent&)
{
    FillParameters();
}

void wxDbTAGDlg::OnPoint(wxCommandEvent&)
{
    // For a stored parameter the Path is written at OK, by TakeComputation.
    if (!m_isNew)
        return;
    const int k = m_point->GetSelection();
    const int n = static_cast<int>(m_point->GetCount());
    const int points = static_cast<int>(m_machine->GetPointCount());
    wxString path;
    // With 3 points the list has 5 items: 0 to 2 are the points, 3 stands for all of them and 4
    // opens the chooser. The Path of a new parameter becomes a list of point indexes, "0 1 2 " for
    // all three or "1" for the second alone.
    if (k == n - 1)
    {
        wxArrayString names;
        for (int i = 0; i < points; ++i)
            names.Add(m_machine->GetPoint(static_cast<size_t>(i)).name);
        wxArrayInt chosen;
        for (const int index : PathPoints(m_tag->GetPath()))
        {
            // Only indexes that have a name in the list may be preselected in the dialog.
            if (index >= 0 && index < points)
                chosen.Add(index);
        }
        wxMultiChoiceDialog dialog(this, _("Select points from the list"), _("Points list"), names);
        dialog.SetSize(200, 150);
        dialog.Centre();
        // An empty choice confirmed with OK opens the dialog again; Cancel leaves the Path as it
        // was.
        do
        {
            dialog.SetSelections(chosen);
            if (dialog.ShowModal() != wxID_OK)
                return;
            chosen = dialog.GetSelections();
        } while (chosen.empty());
        for (const int index : chosen)
            path << wxString::Format("%d ", index);
    }
    else if (k == n - 2)
    {
        for (int i = 0; i < points; ++i)
            path << wxString::Format("%d ", i);
    }
    else
        path = wxString::Format("%d", k);
    m_tag->SetPath(path); // the tag's Path column
}

// Returns false so that a check can refuse and leave in one statement, with a beep and the focus
// on the field to correct.
bool wxDbTAGDlg::Refuse(wxWindow* field)
{
    wxBell();
    field->SetFocus();
    return false;
}

// Checks come first and the group's fields are set last. TakeUnit can write to the units table, so
// it waits until the name, the quantity, the outer limits and the format have passed.
bool wxDbTAGDlg::TakeEntries()
{
    if (m_name->GetValue().empty())
        return Refuse(m_name);
    if (m_quantity->GetValue().empty())
        return Refuse(m_quantity);
    double minV = 0;
    double maxV = 0;
    if (!FieldNumber(m_limits[kMin], minV))
        return Refuse(m_limits[kMin]);
    // Equal limits are refused as well, and the focus then goes to the maximum.
    if (!FieldNumber(m_limits[kMax], maxV) || !(minV < maxV))
        return Refuse(m_limits[kMax]);
    // The format reaches printf with a double: only one conversion of a double passes.
    wxString plain;
    if (!CheckNumberFormat(m_format->GetValue(), false, plain))
        return Refuse(m_format);
    // The inner limits are optional: a field without a finite number falls back to the outer limit
    // on its side. With Min 0 and Max 100, an unreadable Hi becomes 100 and an unreadable Lo
    // becomes 0.
    double lolo = minV, lo = minV, hi = maxV, hihi = maxV;
    FieldNumber(m_limits[kLoLo], lolo);
    FieldNumber(m_limits[kLo], lo);
    FieldNumber(m_limits[kHi], hi);
    FieldNumber(m_limits[kHiHi], hihi);
    if (!TakeUnit())
        return Refuse(m_quantity);
    if (m_pane->IsExpanded() && !TakeComputation())
        return Refuse(m_parameters);
    // A collapsed pane means a parameter that is not computed, so both the Path and the formula
    // are emptied, including the Path that BuildPane or OnPoint gave a new tag.
    if (!m_pane->IsExpanded())
    {
        m_tag->SetPath(wxString()); // the tag's Path column
        m_tag->SetFormula(wxString());
    }
    m_group->MinV = minV;
    m_group->MaxV = maxV;
    m_group->LoLo = lolo;
    m_group->Lo = lo;
    m_group->Hi = hi;
    m_group->HiHi = hihi;
    // TakeUnit has left m_units on the chosen or newly inserted row, and the group takes its name
    // and unit ID from there.
    m_group->SetLongName(m_units->GetQuantity());
    m_group->UnitID = m_units->ID;
    StringToDbBuffer(*m_group, m_format->GetValue(), m_group->Format);
    m_tag->SetShortName(m_name->GetValue());
    m_tag->SetLongName(m_description->GetValue());
    return true;
}

// Leaves m_units on the row for the quantity in the field. The search is case-sensitive, so
// "speed" typed beside an existing "Speed" makes a new row.
bool wxDbTAGDlg::TakeUnit()
{
    const wxString typed = m_quantity->GetValue();
    const int item = m_quantity->FindString(typed, true);
    if (item == wxNOT_FOUND)
    {
        m_units->ClearMemberVars();
        m_units->SetQuantity(typed);
        m_units->SetShortName(m_unit->GetValue());
        // The server gives the new row its ID (the buffer is 0): one past the connection's last insert
        // into any table can be a units row that is there already.
        if (m_units->Insert() != wxDB_SUCCESS)
            return false;
        m_units->ID = GetLastInsertedId(m_units.get());
        return m_units->ID != 0;
    }
    m_units->ClearMemberVars();
    m_units->ID = static_cast<SQLUINTEGER>(reinterpret_cast<wxUIntPtr>(m_quantity->GetClientData(item)));
    if (!m_units->QueryOnKeyFields() || !m_units->GetNext())
        return false;
    // A changed unit text is stored in the existing units row itself, so it applies to each group
    // that refers to this row's ID.
    if (m_units->GetShortName() != m_unit->GetValue())
    {
        m_units->SetShortName(m_unit->GetValue());
        m_units->Update();
    }
    return true;
}

// Builds the formula from the algorithm's row and the grid, and sets it on the tag only after
// every value has been read. Without a selected algorithm the parameter is kept as not computed,
// which counts as success.
bool wxDbTAGDlg::TakeComputation()
{
    if (!FindSelectedAlgorithm())
    {
        m_tag->SetPath(wxString()); // the tag's Path column
        m_tag->SetFormula(wxString());
        return true;
    }
    // Numbers in the C notation, as the routes' unloading reads them: "1,5" would split the field.
    sComputation computation;
    computation.dll = m_calcTypes->GetDll();
    computation.func = m_calcTypes->GetFunc();
    computation.kind = m_calcTypes->isF != 0 ? 'S' : 'T';
    // No selection is -1, which is raised to 0 and gives the letter A.
    computation.quantity = kAvsLetters[std::max(m_avs->GetSelection(), 0)];
    for (int row = 0; row < m_calcTypes->GetParamCount(); ++row)
    {
        double value = 0;
        if (!TextToNumber(m_parameters->GetCellValue(row, 1), value) || !std::isfinite(value))
        {
            // The cursor marks the cell to correct; the caller then gives the grid the focus
            // through Refuse.
            m_parameters->SetGridCursor(row, 1);
            return false;
        }
        computation.values.push_back(value);
    }
    const wxString formula = FormatFormula(computation);
    // Machine 12 with the third point selected gives "12_V_2R", as the index counts from 0. A new
    // tag is left out because its Path already holds the point list from BuildPane or OnPoint.
    if (!m_isNew && m_point->GetSelection() != wxNOT_FOUND)
        m_tag->SetPath(
            wxString::Format("%u_V_%dR", m_machine->ID, m_point->GetSelection())); // the tag's Path column
    m_tag->SetFormula(formula);
    return true;
}

void wxDbTAGDlg::OnOK(wxCommandEvent&)
{
    // The dialog closes only when all entries were taken; otherwise it stays open with the focus
    // on the refused field.
    if (TakeEntries())
        EndModal(wxID_OK);
}
