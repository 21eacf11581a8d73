/*
 * Lets the user pick tags from a database list narrowed by two linked filters. Control runs from
 * equipment to groups to tags: each fill reads the selections made before it, so a change of
 * equipment rebuilds both the group choice and the list. Rows carry the tag's ID as item data,
 * which the walk over the selection later hands out. One group query object serves both the group
 * choice and the unit lookup of each row, so every use sets its own where clause first.
 */
#include "RotorNode/vectors/selectdlg.h"

#include "wxDbVibro/connection/db_vibro.h"
#include "wxDbVibro/plant/db_equipments.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"

#include <wx/choice.h>
#include <wx/config.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/utils.h>

namespace
{
// Below this access level service groups and their tags are not offered.
constexpr int kSuperUser = 4;

// The values are positions, so they must follow the order of the AppendColumn calls in the
// constructor.
enum
{
    kColumnName,
    kColumnUnit,
    kColumnDescription,
    kColumnId,
    kColumnFormat
};

wxString ShownName(const wxString& longName, const wxString& shortName)
{
    return longName.empty() ? shortName : longName;
}
} // namespace

wxString DefaultPlotColourName(int k)
{
    static const char* const names[] = {"MEDIUM BLUE", "FOREST GREEN", "MAGENTA", "SIENNA",
                                        "BROWN",       "MAROON",       "BLUE",    "DARK GREEN"};
    const int count = static_cast<int>(sizeof(names) / sizeof(names[0]));
    // The second modulo brings negative k into range: -1 gives (-1 + 8) % 8 = 7, DARK GREEN, while
    // 9 wraps to 1, FOREST GREEN.
    return names[((k % count) + count) % count];
}

// clang-format off
wxBEGIN_EVENT_TABLE(SelectDlg, wxDialog)
    EVT_CHOICE(ID_SELECT_EQUIPMENT, SelectDlg::OnEquipmentChoice)
    EVT_CHOICE(ID_SELECT_GROUP, SelectDlg::OnGroupChoice)
    EVT_BUTTON(wxID_OK, SelectDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

SelectDlg::SelectDlg(wxDbVibro* connection, wxWindow* parent, bool vectors, int subType,
                     const wxString& title, const wxPoint& pos, bool single)
    : wxDialog(parent, wxID_ANY, title, pos, wxDefaultSize, wxDEFAULT_DIALOG_STYLE), m_connection(connection),
      m_tags(std::make_unique<wxDbVibroTg>(connection->GetDb(), false)),
      m_equipments(std::make_unique<wxDbVibroEq>(connection->GetDb(), false)),
      m_groups(std::make_unique<wxDbVibroGrEx>(connection->GetDb(), false, TAG_GROUP_ANALOG, 0)),
      m_vectors(vectors), m_subType(subType), m_result(wxString(), *wxBLACK_PEN)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* filters = new wxBoxSizer(wxHORIZONTAL);
    m_equipment = new wxChoice(this, ID_SELECT_EQUIPMENT);
    m_equipment->SetToolTip(_("Filter by equipment types"));
    m_group = new wxChoice(this, ID_SELECT_GROUP);
    m_group->SetToolTip(_("Filter by TAG types"));
    filters->Add(m_equipment, 1, wxEXPAND | wxALL, 5);
    filters->Add(m_group, 1, wxEXPAND | wxALL, 5);
    top->Add(filters, 0, wxEXPAND);

    wxConfigBase* config = wxConfigBase::Get();
    // Order matters: the equipment must be restored before FillGroups, whose query depends on it,
    // and the group only after FillGroups, which resets the choice to "All". Selecting from code
    // sends no choice event, so each fill is called explicitly.
    FillEquipment();
    SelectByText(m_equipment, config ? config->Read("Equipment", _("All")) : _("All"));
    FillGroups();
    SelectByText(m_group, config ? config->Read("Group", _("All")) : _("All"));

    m_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(500, 250),
                            wxLC_REPORT | (single ? wxLC_SINGLE_SEL : 0));
    m_list->AppendColumn(_("Name"), wxLIST_FORMAT_LEFT, 200);
    m_list->AppendColumn(_("Unit"), wxLIST_FORMAT_LEFT, 64);
    m_list->AppendColumn(_("Description"), wxLIST_FORMAT_LEFT, 236);
    m_list->AppendColumn(_("ID"), wxLIST_FORMAT_RIGHT, 40);
    // Zero width keeps the group's number format in the row without showing it.
    m_list->AppendColumn(wxString(), wxLIST_FORMAT_LEFT, 0);
    top->Add(m_list, 1, wxEXPAND | wxALL, 5);
    // Needs the list with its columns and both restored filters in place.
    FillTags();

    top->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);
}

SelectDlg::~SelectDlg()
{
    // The child controls still exist here, as the base class destroys them after this body. The
    // filters are saved however the dialog was closed, Cancel included.
    if (wxConfigBase* config = wxConfigBase::Get())
    {
        config->Write("Equipment", m_equipment->GetStringSelection());
        config->Write("Group", m_group->GetStringSelection());
    }
}

int SelectDlg::AccessLevel() const
{
    // Without a connection the level is 0, which hides service groups.
    return m_connection ? m_connection->GetAccessLevel() : 0;
}

long SelectDlg::ChosenId(const wxChoice* choice)
{
    const int selection = choice->GetSelection();
    // "All" is appended without client data, so a choice holding nothing else has none to ask for;
    // the check covers that case.
    if (selection == wxNOT_FOUND || !choice->HasClientUntypedData())
        return 0;
    return reinterpret_cast<long>(choice->GetClientData(static_cast<unsigned>(selection)));
}

void SelectDlg::SelectByText(wxChoice* choice, const wxString& text)
{
    // The first match wins. With no match, such as a stored name that has since gone, the
    // selection stays on the "All" entry set by the fill.
    for (unsigned i = 0; i < choice->GetCount(); ++i)
    {
        if (choice->GetString(i).IsSameAs(text, false))
        {
            choice->SetSelection(static_cast<int>(i));
            return;
        }
    }
}

void SelectDlg::FillEquipment()
{
    m_equipment->Clear();
    m_equipment->Append(_("All"));
    m_equipments->SetWhereClause(wxString());
    m_equipments->SetOrderByClause("ShortName");
    if (m_equipments->Query())
    {
        while (m_equipments->GetNext())
            m_equipment->Append(ShownName(m_equipments->GetLongName(), m_equipments->GetShortName()),
                                reinterpret_cast<void*>(static_cast<long>(m_equipments->ID)));
    }
    // Also reached when the query fails, leaving "All" as the one entry.
    m_equipment->SetSelection(0);
}

void SelectDlg::FillGroups()
{
    m_group->Clear();
    m_group->Append(_("All"));
    wxString where;
    wxDbParams params;
    // Four cases: a vector SubType goes through tagvectorgroups, all vectors match Type =
    // TAG_GROUP_VECTOR, a scalar subType matches Type directly, and all scalars are whatever is
    // not TAG_GROUP_VECTOR.
    if (m_vectors && m_subType >= 0)
        where = "ID in (select GroupID from tagvectorgroups where SubType = ?)";
    else
        where = m_vectors || m_subType >= 0 ? "Type = ?" : "Type != ?";
    // Parameters bind by position, so they must be added in the order of the question marks: the
    // kind first, then the equipment.
    params.AddLong(m_subType >= 0 ? m_subType : TAG_GROUP_VECTOR);
    if (AccessLevel() < kSuperUser)
        where += " and IsService = 0";
    if (const long equipment = ChosenId(m_equipment))
    {
        where += " and ID in (select GroupID from tags where EquipmentID = ?)";
        params.AddLong(equipment);
    }
    m_groups->SetWhereClause(where, params);
    m_groups->SetOrderByClause("ShortName");
    if (m_groups->Query())
    {
        while (m_groups->GetNext())
            m_group->Append(ShownName(m_groups->GetLongName(), m_groups->GetShortName()),
                            reinterpret_cast<void*>(static_cast<long>(m_groups->ID)));
    }
    m_group->SetSelection(0);
}

void SelectDlg::FillTags()
{
    const wxBusyCursor busy;
    m_list->DeleteAllItems();
    // Row numbers of the old list mean nothing in the new one, so the walk goes back to the start.
    m_cursor = -1;
    const long equipment = ChosenId(m_equipment);
    const long group = ChosenId(m_group);
    wxString where;
    wxDbParams params;
    // Mirrors the cases in FillGroups; the two must change together, or the list would show tags
    // whose groups are not offered.
    if (m_vectors && m_subType >= 0)
        where = "GroupID in (select GroupID from tagvectorgroups where SubType = ?)";
    else
        where = m_vectors || m_subType >= 0 ? "GroupID in (select ID from taggroups where Type = ?)"
                                            : "GroupID in (select ID from taggroups where Type != ?)";
    params.AddLong(m_subType >= 0 ? m_subType : TAG_GROUP_VECTOR);
    if (equipment)
    {
        where += " and EquipmentID = ?";
        params.AddLong(equipment);
    }
    // A chosen group needs no service check, since FillGroups has already left out service groups
    // at this access level.
    if (group)
    {
        where += " and GroupID = ?";
        params.AddLong(group);
    }
    else if (AccessLevel() < kSuperUser)
        where += " and GroupID in (select ID from taggroups where IsService = 0)";
    m_tags->SetWhereClause(where, params);
    m_tags->SetOrderByClause("ShortName");
    if (!m_tags->Query())
        return;
    for (long row = 0; m_tags->GetNext(); ++row)
    {
        const long item = m_list->InsertItem(row, m_tags->GetFullName());
        m_list->SetItemData(item, static_cast<long>(m_tags->ID));
        // Replaces the clause set by FillGroups, one query per row. The separate object leaves the
        // walk through m_tags undisturbed; if no group is found, unit and format stay blank.
        m_groups->SetWhereClause("ID = ?", wxDbParams().AddULong(m_tags->GroupID));
        if (m_groups->Query() && m_groups->GetNext())
        {
            m_list->SetItem(item, kColumnUnit, m_groups->GetUnitName());
            m_list->SetItem(item, kColumnFormat, m_groups->GetFormat());
        }
        m_list->SetItem(item, kColumnDescription, m_tags->GetLongName());
        m_list->SetItem(item, kColumnId, wxString::Format("%u", static_cast<unsigned>(m_tags->ID)));
    }
}

wxCurvaPlotAttr* SelectDlg::NextSelected()
{
    // The cursor is -1 before the first row, then the last row returned, then the item count once
    // finished. With rows 2 and 5 selected out of 8 it goes -1, 2, 5, 8, and this check keeps
    // further calls at null.
    if (m_cursor >= m_list->GetItemCount())
        return nullptr;
    const long next = m_list->GetNextItem(m_cursor, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (next == -1)
    {
        // The walk stays at its end until OK starts it again.
        m_cursor = m_list->GetItemCount();
        return nullptr;
    }
    m_cursor = next;
    // The same member is refilled on every call, so a caller must copy what it needs before asking
    // for the next row, and must not delete the result.
    m_result.SetID(static_cast<long>(m_list->GetItemData(m_cursor)));
    m_result.SetName(m_list->GetItemText(m_cursor, kColumnName));
    m_result.SetUnit(m_list->GetItemText(m_cursor, kColumnUnit));
    m_result.SetDesc(m_list->GetItemText(m_cursor, kColumnDescription));
    return &m_result;
}

void SelectDlg::OnEquipmentChoice(wxCommandEvent&)
{
    // Groups come first: this resets the group to "All", and FillTags must read that rather than a
    // group of the former equipment.
    FillGroups();
    FillTags();
}

void SelectDlg::OnGroupChoice(wxCommandEvent&)
{
    FillTags();
}

void SelectDlg::OnOK(wxCommandEvent&)
{
    // Done before the modal loop ends, so that the caller's first NextSelected begins at the top
    // even if an earlier walk had reached its end.
    m_cursor = -1;
    EndModal(wxID_OK);
}
