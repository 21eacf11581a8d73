/*
 * Shows the stored alarm sets in a list and lets the user add, change, delete and choose one. Each
 * list row carries its set's ID, and the handlers use it to load the row into m_set, the record
 * shared with the caller and with the editor dialog. After the editor is confirmed, the functions
 * of levels_store write the set and its vector group in one transaction, and the list is touched
 * only once that succeeded. m_group is a second record, positioned on the group that uses the
 * current set and supplying its description. When the dialog is closed with OK, m_set is brought
 * to the selected set.
 */
#include "main/alarms/levelsdlg.h"

#include "main/alarms/leveldlg.h"
#include "main/alarms/levels_store.h"
#include "platform/odbc/connection.h"
#include "wxCurva/windows/help_key.h"
#include "wxDbVibro/archive/db_vectlevels.h"
#include "wxDbVibro/archive/wxvector.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxUtils/resource_bitmap.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/utils.h>

// clang-format off
wxBEGIN_EVENT_TABLE(wxLevelsDlg, wxDialog)
    EVT_BUTTON(ID_LEVELS_ADD, wxLevelsDlg::OnAdd)
    EVT_BUTTON(ID_LEVELS_DELETE, wxLevelsDlg::OnDel)
    EVT_BUTTON(ID_LEVELS_CHANGE, wxLevelsDlg::OnEdit)
    EVT_BUTTON(ID_LEVELS_OK, wxLevelsDlg::OnOK)
    EVT_LIST_ITEM_ACTIVATED(ID_LEVELS_LIST, wxLevelsDlg::OnItemActivated)
wxEND_EVENT_TABLE()
// clang-format on

wxLevelsDlg::wxLevelsDlg(wxWindow* parent, wxDbVibroVL* set)
    : wxDialog(parent, wxID_ANY, _("Alarm sets")), m_set(set),
      m_group(std::make_unique<wxDbVibroGrEx>(set->GetDb(), true, TAG_GROUP_VECTOR, 1))
{
    wxIcon icon;
    icon.CopyFromBitmap(GetResourceBitmap("IDC_ICO_PROPALRT", wxART_WARNING));
    // Without a usable bitmap the dialog keeps its default icon.
    if (icon.IsOk())
        SetIcon(icon);
    // Single selection, because GetSelected and the handlers work on one row.
    m_list = new wxListCtrl(this, ID_LEVELS_LIST, wxDefaultPosition, wxSize(620, 240),
                            wxLC_REPORT | wxLC_SINGLE_SEL);
    m_list->AppendColumn(_("Name"), wxLIST_FORMAT_LEFT, 160);
    m_list->AppendColumn(_("AVS"), wxLIST_FORMAT_LEFT, 80);
    m_list->AppendColumn(_("Band nums"), wxLIST_FORMAT_RIGHT, 50);
    m_list->AppendColumn(_("F min"), wxLIST_FORMAT_RIGHT, 80);
    m_list->AppendColumn(_("F max"), wxLIST_FORMAT_RIGHT, 80);
    m_list->AppendColumn(_("Description"), wxLIST_FORMAT_LEFT, 200);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_LEVELS_ADD, _("Add")), 0, wxALL, 10);
    buttons->Add(new wxButton(this, ID_LEVELS_DELETE, _("Delete")), 0, wxALL, 10);
    buttons->Add(new wxButton(this, ID_LEVELS_CHANGE, _("Change")), 0, wxALL, 10);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, ID_LEVELS_OK, _("OK")), 0, wxALL, 10);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_list, 1, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxEXPAND);
    SetSizerAndFit(top);
    BindHelpKey(*this, kAlarmSetsHelpTopic);
    // Comes last because it fills m_list and looks up the Delete and Change buttons by ID, so all
    // of them must exist.
    FillList();
}

// Defined here, where wxDbVibroGrEx is a complete type, as the deletion through the unique_ptr
// requires.
wxLevelsDlg::~wxLevelsDlg() = default;

void wxLevelsDlg::FillList()
{
    const wxBusyCursor busy;
    // Kept aside because reading the sets overwrites m_set->ID. The set the caller came with is
    // selected again, or the first row if it is not found.
    const SQLUINTEGER remembered = m_set->ID;
    m_list->DeleteAllItems();
    // LoadSet leaves its condition on a single ID behind; without clearing it, only that set would
    // be listed.
    m_set->SetWhereClause(wxString());
    m_set->SetOrderByClause(wxString());
    long chosen = 0;
    if (m_set->Query())
    {
        while (m_set->GetNext())
        {
            const bool grouped = m_group->FindByLevel(static_cast<int>(m_set->ID));
            // The count before the insertion is the index the new row will get: with 2 rows
            // present, the next one is row 2.
            if (m_set->ID == remembered)
                chosen = m_list->GetItemCount();
            ShowSet(m_list->GetItemCount(), grouped ? m_group->GetLongName() : wxString());
        }
    }
    if (m_list->GetItemCount() > 0)
    {
        m_list->SetItemState(chosen, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        m_list->EnsureVisible(chosen);
    }
    EnableRowButtons();
}

// Writes the set currently in m_set, so the caller has to load or store it first. An item equal to
// the row count appends a row; a smaller one rewrites that row in place.
void wxLevelsDlg::ShowSet(long item, const wxString& description)
{
    if (item >= m_list->GetItemCount())
        item = m_list->InsertItem(item, wxString());
    const sLevelSet& levels = m_set->GetLevels();
    m_list->SetItem(item, 0, m_set->GetShortName());
    m_list->SetItem(item, 1, wxVectorData::GetQuantityName(m_set->AVS[0], 'R'));
    // A set stored without bands shows none, and no frequency range.
    const int bands = levels.edges.size() >= 2 ? static_cast<int>(levels.edges.size()) - 1 : 0;
    m_list->SetItem(item, 2, wxString::Format("%d", bands));
    m_list->SetItem(item, 3, bands ? wxString::Format("%.1lf", levels.edges.front()) : wxString());
    m_list->SetItem(item, 4, bands ? wxString::Format("%.1lf", levels.edges.back()) : wxString());
    m_list->SetItem(item, 5, description);
    // The link from the row back to its record; LoadSet and OnOK read it.
    m_list->SetItemData(item, static_cast<long>(m_set->ID));
}

// Gives -1 when no row is selected, which callers must check before using it as an index.
long wxLevelsDlg::GetSelected() const
{
    return m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

// Reads the record afresh from the database, so anything an abandoned edit left in m_set is
// replaced. item must be an existing row.
bool wxLevelsDlg::LoadSet(long item)
{
    m_set->SetWhereClause("ID = ?",
                          wxDbParams().AddULong(static_cast<SQLUINTEGER>(m_list->GetItemData(item))));
    return m_set->Query() && m_set->GetNext();
}

// Depends on there being rows, not on a selection, so OnDel and OnEdit still check the selection
// themselves.
void wxLevelsDlg::EnableRowButtons()
{
    const bool rows = m_list->GetItemCount() > 0;
    FindWindow(ID_LEVELS_DELETE)->Enable(rows);
    FindWindow(ID_LEVELS_CHANGE)->Enable(rows);
}

void wxLevelsDlg::OnAdd(wxCommandEvent&)
{
    wxString description;
    const long selected = GetSelected();
    // The selected set serves as the template: the editor opens with its values and description.
    // Without a selection it starts from whatever m_set holds.
    if (selected >= 0 && LoadSet(selected) && m_group->FindByLevel(static_cast<int>(m_set->ID)))
        description = m_group->GetLongName();
    wxLevelDlg editor(this, m_set, description);
    if (editor.ShowModal() != ID_LEVELDLG_OK)
        return;
    const wxString typed = editor.GetDescription();
    // Gives m_set the ID of the new row, which ShowSet then attaches to the list item. On failure
    // the error has already been logged and rolled back, so there is nothing to do but leave the
    // list alone.
    if (!AddLevelSet(*m_set, typed))
        return;
    ShowSet(m_list->GetItemCount(), typed);
    EnableRowButtons();
}

void wxLevelsDlg::OnDel(wxCommandEvent&)
{
    const long selected = GetSelected();
    if (selected < 0 || !LoadSet(selected))
        return;
    // The list row goes only after the deletion is committed, so a failed one stays visible.
    if (!DeleteLevelSet(*m_set, *m_group))
        return;
    m_list->DeleteItem(selected);
    EnableRowButtons();
}

void wxLevelsDlg::OnEdit(wxCommandEvent&)
{
    const long selected = GetSelected();
    if (m_list->GetItemCount() == 0 || selected < 0 || !LoadSet(selected))
        return;
    // Has to be taken before the editor opens: it positions m_group for the description and keeps
    // the old levels, against which the stored ones are compared after the edit.
    const sLevelSetBefore before = FindLevelSetGroup(*m_set, *m_group);
    wxLevelDlg editor(this, m_set, before.hasGroup ? m_group->GetLongName() : wxString());
    if (editor.ShowModal() != ID_LEVELDLG_OK)
        return;
    wxDb* db = m_set->GetDb();
    // levelsChanged is set when the stored levels differ from before. The callback then judges the
    // group's stored spectra before the commit, so a failure there undoes the edit as well.
    if (!StoreChangedLevelSet(*m_set, *m_group, before, editor.GetDescription(), levelsChanged,
                              [db, this](SQLUINTEGER groupId)
                              {
                                  bool failed = false;
                                  // The return value only tells whether a state changed, and no
                                  // change is no error; failure is therefore taken from the
                                  // separate flag.
                                  UpdateVectorsState(db, static_cast<int>(groupId), this, &failed);
                                  return !failed;
                              }))
        return;
    // StoreChangedLevelSet has looked the group up again, so this also shows the description of a
    // group made during the edit.
    ShowSet(selected, m_group->GetLongName());
}

void wxLevelsDlg::OnItemActivated(wxListEvent&)
{
    // Activating a row does the same as the Change button; OnEdit does not look at the event, it
    // only needs one to be called.
    wxCommandEvent change(wxEVT_BUTTON, ID_LEVELS_CHANGE);
    OnEdit(change);
}

void wxLevelsDlg::OnOK(wxCommandEvent&)
{
    const long selected = GetSelected();
    // m_set may still hold another set, for example the last one added or edited, so the selected
    // one is loaded unless its ID is already there. Without a selection m_set stays as it is.
    if (selected >= 0 && static_cast<SQLUINTEGER>(m_list->GetItemData(selected)) != m_set->ID)
        LoadSet(selected);
    EndModal(ID_LEVELS_OK);
}
