/*
 * Shows a point row in three boxes and writes the edits back into that same row, without saving it
 * to the database. The constructor fills the controls from the row and from the caller's bearing
 * text and list selections. While the dialog is open, the handlers keep dependent controls in
 * step, and OnBearing stores a chosen bearing at once. OnOK copies ids, factors and acquisition
 * sets into the row. The vector group selections are not part of that: the caller reads them
 * afterwards through GetKindSelection, so the dialog object must still exist then.
 */
#include "RotorNode/machine/mechpointdlg.h"

#include "RotorNode/machine/machine_settings.h"
#include "RotorNode/machine/treenodepanel_ma.h"
#include "wxCurva/windows/help_key.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/dialogs/db_bearing_dlg.h"
#include "wxDbVibro/plant/db_bearings.h"
#include "wxDbVibro/routes/db_acqset.h"
#include "wxDbVibro/routes/db_resource.h"
#include "wxUtils/number_text.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valnum.h>

// clang-format off
wxBEGIN_EVENT_TABLE(wxMechPointDlg, wxDialog)
    EVT_CHOICE(ID_POINT_BEARING, wxMechPointDlg::OnBearing)
    EVT_TEXT(ID_POINT_OPT_NAME, wxMechPointDlg::OnOptNameText)
    EVT_UPDATE_UI(ID_POINT_ENVELOPE_SET, wxMechPointDlg::OnUpdateEnvelopeSet)
    EVT_BUTTON(wxID_OK, wxMechPointDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
constexpr int labelFlags = wxALIGN_CENTER_VERTICAL | wxALL;

// The mechpoints tables that keep the points' own acquisition sets have more than 14 columns.
bool HasSetColumns(const wxDbMechPoints& point)
{
    return point.GetNumberOfColumns() > 14;
}

// Adds a label and a list of the acquisition sets that match `where`. Each item carries its set's
// ID as client data, which SelectedSet reads back, so no separate table of IDs is needed. `sets`
// is only a reader and can serve several lists in turn.
wxChoice* AddSetChoice(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label, wxWindowID id,
                       wxDbVibroAcqset& sets, const char* where, SQLUINTEGER selectedId)
{
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, labelFlags, 0);
    auto* choice = new wxChoice(parent, id);
    // Item 0 stands for ID 0, meaning no set of the point's own. It is there even when the query
    // fails, so the list is never empty.
    choice->Append(_("Default"), wxUIntToPtr(0));
    sets.SetWhereClause(where);
    if (sets.Query())
    {
        while (sets.GetNext())
            choice->Append(sets.GetShortName(), wxUIntToPtr(sets.ID));
    }
    // An ID that isn't in the list leaves "Default" selected. The search starts at 1 because item
    // 0 is already the fallback.
    int selected = 0;
    for (unsigned i = 1; i < choice->GetCount(); ++i)
    {
        if (wxPtrToUInt(choice->GetClientData(i)) == selectedId)
            selected = static_cast<int>(i);
    }
    choice->SetSelection(selected);
    grid->Add(choice, 1, wxEXPAND);
    return choice;
}

// No selection counts as 0, the same as "Default".
SQLUINTEGER SelectedSet(const wxChoice* choice)
{
    const int selected = choice->GetSelection();
    return selected < 0 ? 0
                        : static_cast<SQLUINTEGER>(
                              wxPtrToUInt(choice->GetClientData(static_cast<unsigned>(selected))));
}

// Column 1 holds the edit fields in these grids, so it takes the extra width while the labels keep
// theirs.
wxFlexGridSizer* Grid(int columns)
{
    auto* grid = new wxFlexGridSizer(columns, 4, 4);
    grid->AddGrowableCol(1);
    return grid;
}
} // namespace

wxMechPointDlg::wxMechPointDlg(wxTreeNodePanelMa* parent, wxDbMechPoints* point, const wxString& bearing,
                               const wxVector<int>& kinds)
    : wxDialog(parent, wxID_ANY, _("Point settings")), m_point(point)
{
    // Limits typing to three decimals and to the range from 0 to 1000000. It is bound to no
    // variable, so OnOK has to read the numbers from the text itself. Each field gets its own
    // copy.
    wxFloatingPointValidator<double> factorFilter(3);
    factorFilter.SetRange(0, 1000000);

    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, _("General"));
    wxWindow* box = general->GetStaticBox();
    auto* grid = Grid(2);
    grid->Add(new wxStaticText(box, wxID_ANY, _("ID:")), 0, labelFlags, 0);
    m_textId = new wxTextCtrl(box, wxID_ANY, point->GetTextID());
    m_textId->SetMaxLength(static_cast<unsigned long>(PointTextIdLimit()));
    grid->Add(m_textId, 1, wxEXPAND);
    grid->Add(new wxStaticText(box, wxID_ANY, _("Description:")), 0, labelFlags, 0);
    const wxString name = point->GetName();
    // A point without a description shows its ID there, and OK then stores that text as the name.
    m_name = new wxTextCtrl(box, wxID_ANY, name.empty() ? point->GetTextID() : name);
    m_name->SetMaxLength(120);
    grid->Add(m_name, 1, wxEXPAND);
    general->Add(grid, 1, wxEXPAND | wxALL, 2);
    top->Add(general, 0, wxEXPAND | wxALL, 4);

    auto* faults = new wxStaticBoxSizer(wxVERTICAL, this, _("Fault frequencies"));
    box = faults->GetStaticBox();
    grid = Grid(3);
    grid->Add(new wxStaticText(box, wxID_ANY, _("RPM factor:")), 0, labelFlags, 0);
    m_factor = new wxTextCtrl(box, wxID_ANY, NumberToText(point->rot_factor, 3), wxDefaultPosition,
                              wxDefaultSize, wxTE_RIGHT, factorFilter);
    grid->Add(m_factor, 1, wxEXPAND);
    // Fills the third column of this row; without it the bearing label would move up into the gap.
    grid->Add(new wxStaticText(box, wxID_ANY, wxEmptyString));
    grid->Add(new wxStaticText(box, wxID_ANY, _("Bearing:")), 0, labelFlags, 0);
    m_bearingName = new wxTextCtrl(box, wxID_ANY, bearing, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    grid->Add(m_bearingName, 1, wxEXPAND);
    const wxString bearingChoices[] = {_("Not use"), _("Select ...")};
    m_bearing = new wxChoice(box, ID_POINT_BEARING, wxDefaultPosition, wxDefaultSize, 2, bearingChoices);
    // The list only tells whether there is a bearing; its name stands in the read-only field
    // beside it.
    m_bearing->SetSelection(point->bear_id != 0 ? 1 : 0);
    grid->Add(m_bearing, 0, wxEXPAND);
    grid->Add(new wxStaticText(box, wxID_ANY, _("Optional RPM factor:")), 0, labelFlags, 0);
    m_optFactor = new wxTextCtrl(box, wxID_ANY, NumberToText(point->opt_factor, 3), wxDefaultPosition,
                                 wxDefaultSize, wxTE_RIGHT, factorFilter);
    m_optFactor->Enable(point->opt_factor > 0);
    grid->Add(m_optFactor, 1, wxEXPAND);
    const wxString presets[] = {_("Not use"), _("Gear mesh"), _("Vane pass")};
    m_optName =
        new wxComboBox(box, ID_POINT_OPT_NAME, wxEmptyString, wxDefaultPosition, wxDefaultSize, 3, presets);
    grid->Add(m_optName, 0, wxEXPAND);
    faults->Add(grid, 1, wxEXPAND | wxALL, 2);
    top->Add(faults, 0, wxEXPAND | wxALL, 4);

    auto* data = new wxStaticBoxSizer(wxVERTICAL, this, _("Data"));
    box = data->GetStaticBox();
    grid = Grid(2);
    wxDbVibroAcqset sets(point->GetDb(), false);
    // Without these columns both set lists stay null, and OnOK then leaves the set IDs alone.
    const bool withSets = HasSetColumns(*point);
    if (withSets)
        m_rawSet = AddSetChoice(box, grid, _("Raw signal:"), wxID_ANY, sets, "Type=3", point->raw_acq_set_id);
    const int lists[] = {KIND_WAVEFORM, KIND_SPECTRUM, KIND_ENVELOPE_WAVEFORM, KIND_ENVELOPE_SPECTRUM};
    const wxString labels[] = {_("Waveform:"), _("Spectrum:"), _("Envelope waveform:"),
                               _("Envelope spectrum:")};
    for (int k = 0; k < 4; ++k)
    {
        // Puts the envelope's set list between the second and third kind, so it stands directly
        // above the two envelope lists it applies to.
        if (k == 2 && withSets)
            m_envSet = AddSetChoice(box, grid, _("Envelope:"), ID_POINT_ENVELOPE_SET, sets, "Type=1",
                                    point->env_acq_set_id);
        grid->Add(new wxStaticText(box, wxID_ANY, labels[k]), 0, labelFlags, 0);
        m_kinds[k] =
            new wxChoice(box, wxID_ANY, wxDefaultPosition, wxDefaultSize, parent->GetKindNames(lists[k]));
        // A short `kinds` vector and an index outside the list both leave the list without a
        // selection.
        const int selection = k < static_cast<int>(kinds.size()) ? kinds[k] : -1;
        if (selection >= 0 && selection < static_cast<int>(m_kinds[k]->GetCount()))
            m_kinds[k]->SetSelection(selection);
        grid->Add(m_kinds[k], 1, wxEXPAND);
    }
    data->Add(grid, 1, wxEXPAND | wxALL, 2);
    top->Add(data, 0, wxALL, 4);

    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(top);
    BindHelpKey(*this, kPointHelpTopic);

    // Raises the text event, which sets the optional factor's state.
    m_optName->SetValue(point->opt_factor > 0 ? point->GetOptName() : _("Not use"));
}

wxMechPointDlg::~wxMechPointDlg() = default;

wxString wxMechPointDlg::GetBearingName() const
{
    return m_bearingName->GetValue();
}

// k must be 0 to 3 and isn't checked. The result is -1 when nothing is selected.
int wxMechPointDlg::GetKindSelection(int k) const
{
    return m_kinds[k]->GetSelection();
}

// Changes bear_id and the shown name together, or neither. Both are set here and not in OnOK, so
// the row has the new bearing as soon as it is chosen.
void wxMechPointDlg::OnBearing(wxCommandEvent&)
{
    if (m_bearing->GetSelection() == 0)
    {
        m_bearingName->ChangeValue(_("Not use"));
        m_point->bear_id = 0;
        return;
    }
    wxDb* db = m_point->GetDb();
    if (!db->TableExists("bearnmarks"))
    {
        wxMessageBox(
            _("Your Data Base is outdated, it doesn't have BEARING table.\nUpdate your Data Base and try "
              "again."),
            _("Warning"), wxOK | wxICON_ERROR, this);
        return;
    }
    wxDbVibroBearnM bearings(db, true);
    // The selection starts from the point's present bearing. If it has none, or its row is gone,
    // the members are cleared so that no leftover data is passed on.
    bearings.ClearMemberVars();
    if (m_point->bear_id != 0)
    {
        bearings.SetWhereClause("ID=?", wxDbParams().AddULong(m_point->bear_id));
        if (!bearings.Query() || !bearings.GetNext())
            bearings.ClearMemberVars();
    }
    const int chosen = SelectBearing(bearings, this);
    // 0 means that nothing was chosen; the point keeps its bearing.
    if (chosen == 0)
        return;
    // Reads the chosen bearing for its name. If the row can't be fetched, the method returns
    // before changing the field or the ID.
    bearings.SetWhereClause("ID=?", wxDbParams().AddLong(chosen));
    if (!bearings.Query() || !bearings.GetNext())
        return;
    m_bearingName->ChangeValue(bearings.GetName());
    m_point->bear_id = static_cast<SQLUINTEGER>(chosen);
}

// Runs on every change of the text, typed or picked, and also when the constructor sets it. An
// empty text or "Not use" sets the factor to 0 and locks it. Any other text only unlocks it, so
// after switching from "Not use" to "Gear mesh" the factor is still 0 until a number is typed.
void wxMechPointDlg::OnOptNameText(wxCommandEvent&)
{
    const wxString text = m_optName->GetValue();
    if (text.empty() || text == _("Not use"))
    {
        m_optFactor->ChangeValue(NumberToText(0, 3));
        m_optFactor->Disable();
    }
    else
        m_optFactor->Enable();
}

// The envelope's set can be chosen only while one of the two envelope lists stands beyond its
// first item. Both no selection (-1) and item 0 disable it. Disabling keeps the selection, which
// OnOK still stores.
void wxMechPointDlg::OnUpdateEnvelopeSet(wxUpdateUIEvent& event)
{
    event.Enable(m_kinds[2]->GetSelection() > 0 || m_kinds[3]->GetSelection() > 0);
}

void wxMechPointDlg::OnOK(wxCommandEvent&)
{
    StringToDbBuffer(*m_point, m_textId->GetValue(), m_point->TextID);
    StringToDbBuffer(*m_point, m_name->GetValue(), m_point->Name);
    // The factors are shown in the locale's notation, as their filters let them be typed.
    double value = 0;
    // Text that is no number leaves the old RPM factor in place. The optional factor below behaves
    // differently: there it counts as not used.
    if (TextToNumber(m_factor->GetValue(), value))
        m_point->rot_factor = value;
    // Cleared so that the first factor can't remain in it when the second text doesn't parse.
    value = 0;
    // Factor and name are stored as a pair. "Gear mesh" with 23.5 keeps both, while "Gear mesh"
    // with 0 stores 0 and an empty name, and the dialog then opens with "Not use".
    if (TextToNumber(m_optFactor->GetValue(), value) && value > 0)
    {
        m_point->opt_factor = value;
        StringToDbBuffer(*m_point, m_optName->GetValue(), m_point->opt_name);
    }
    else
    {
        m_point->opt_factor = 0;
        StringToDbBuffer(*m_point, wxString(), m_point->opt_name);
    }
    // The two lists are created together or not at all, depending on the table's columns.
    if (m_rawSet && m_envSet)
    {
        m_point->raw_acq_set_id = SelectedSet(m_rawSet);
        m_point->env_acq_set_id = SelectedSet(m_envSet);
    }
    EndModal(wxID_OK);
}
