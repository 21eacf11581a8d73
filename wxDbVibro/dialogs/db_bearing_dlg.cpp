/*
 * Shows the bearing marks in a virtual list and returns the ID of the one picked. Every refill
 * goes through FillList, which turns the standard, the find text and the sort kind into one query
 * and copies the result into the list's own rows. The table object is shared by listing, loading
 * and the dialog of one mark, so its buffers and filter change with each of these; the ID kept in
 * a row is what identifies a mark. After rows are added or removed, the control must be told the
 * new count. Edits are written first, then shown, then committed.
 */
#include "wxDbVibro/dialogs/db_bearing_dlg.h"

#include "platform/odbc/connection.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/plant/db_bearings.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cmath>
#include <utility>
#include <vector>

wxBEGIN_EVENT_TABLE(wxDbBearnMsDlg, wxDialog)
    EVT_CLOSE(wxDbBearnMsDlg::OnClose)
    EVT_TEXT(ID_BEARING_FIND, wxDbBearnMsDlg::OnFindText)
    EVT_CHOICE(ID_BEARING_STANDARD, wxDbBearnMsDlg::OnStandard)
    EVT_LIST_COL_CLICK(ID_BEARING_LIST, wxDbBearnMsDlg::OnColClick)
    EVT_LIST_ITEM_ACTIVATED(ID_BEARING_LIST, wxDbBearnMsDlg::OnItemActivated)
    EVT_BUTTON(ID_BEARING_ISO_TO_GOST, wxDbBearnMsDlg::OnIsoToGost)
    EVT_BUTTON(ID_BEARING_ADD, wxDbBearnMsDlg::OnAdd)
    EVT_BUTTON(ID_BEARING_DELETE, wxDbBearnMsDlg::OnDelete)
    EVT_BUTTON(ID_BEARING_CHANGE, wxDbBearnMsDlg::OnChange)
    EVT_BUTTON(ID_BEARING_OK, wxDbBearnMsDlg::OnOK)
wxEND_EVENT_TABLE()

namespace
{
enum
{
    // The order is shared by three places: the texts built in SetRow, the columns appended in the
    // constructor, and the sort kinds of FillList, since a clicked column number is passed on as
    // the sort kind.
    COLUMN_TYPE,
    COLUMN_LABEL,
    COLUMN_DIN,
    COLUMN_DOUT,
    COLUMN_DROL,
    COLUMN_NROL,
    COLUMN_ANGLE
};

// text as a LIKE pattern that matches itself and nothing else: the server's escape character before
// itself and before the two wildcards.
wxString LikeLiteral(const wxString& text)
{
    // For example, NU_2% becomes NU\_2\%, so the underscore no longer stands for any character.
    wxString escaped;
    for (const wxUniChar c : text)
    {
        if (c == '\\' || c == '%' || c == '_')
            escaped << '\\';
        escaped << c;
    }
    return escaped;
}

// Must equal the number of column enumerators; it sizes the texts of a row and bounds the column
// in OnGetItemText.
constexpr int columnCount = 7;
} // namespace

// The list of marks: a virtual list over rows of texts, so that thousands of marks are listed again at
// every keystroke without building a control row for each.
class wxDbBearnMsList : public wxListCtrl
{
public:
    // What the control asks for while drawing: the database ID, the index into the image list, and
    // one text per column. The text of the type column stays empty because that column shows the
    // picture.
    struct sRow
    {
        long id;
        int picture;
        wxString texts[columnCount];
    };

    wxDbBearnMsList(wxWindow* parent, const wxSize& size)
        : wxListCtrl(parent, ID_BEARING_LIST, wxDefaultPosition, size,
                     wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_VIRTUAL)
    {
    }

    // The rows changed: the control shows their number again, nothing selected.
    void Reload()
    {
        // A virtual list keeps its selection by position, so after a refill it would fall on a
        // different mark. It is cleared before the count changes, while the old positions are
        // still valid.
        for (long item = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item >= 0;
             item = GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            SetItemState(item, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        SetItemCount(static_cast<long>(rows.size()));
        // Needed when the count stays the same but the texts differ.
        Refresh();
    }

    // Filled by the dialog directly. A change in size has to be followed by Reload or
    // SetItemCount.
    std::vector<sRow> rows;

protected:
    wxString OnGetItemText(long item, long column) const override
    {
        // The bounds check matters between a change of rows and the new item count: FillList
        // empties the rows while the control still has the old count.
        return item >= 0 && static_cast<size_t>(item) < rows.size() && column >= 0 && column < columnCount
                   ? rows[static_cast<size_t>(item)].texts[column]
                   : wxString();
    }
    int OnGetItemImage(long item) const override
    {
        return item >= 0 && static_cast<size_t>(item) < rows.size() ? rows[static_cast<size_t>(item)].picture
                                                                    : -1;
    }
};

namespace
{
// The highest ID of the marks; 0 for an empty table.
SQLUINTEGER HighestId(wxDb& db)
{
    // COALESCE turns the NULL that MAX gives for an empty table into 0, so the first mark added
    // gets ID 1.
    SQLUINTEGER id = 0;
    SQLLEN length = 0;
    if (db.ExecSql("SELECT COALESCE(MAX(ID), 0) FROM bearnmarks") && db.GetNext())
        db.GetData(1, SQL_C_ULONG, &id, sizeof(id), &length);
    return id;
}
} // namespace

int SelectBearing(wxDbVibroBearnM& table, wxWindow* parent)
{
    wxDbBearnMsDlg dialog(parent, &table);
    if (dialog.ShowModal() != wxID_OK)
        return 0;
    // Read from the list's rows, not from the table, whose buffers may hold another mark. The -1
    // of an empty selection becomes 0.
    const long id = dialog.GetSelectedId();
    return id > 0 ? static_cast<int>(id) : 0;
}

wxDbBearnMsDlg::wxDbBearnMsDlg(wxWindow* parent, wxDbVibroBearnM* table)
    : wxDialog(parent, wxID_ANY, _("Bearing`s marks")), m_table(table)
{
    // Saved before FillList, whose fetch loop overwrites the table's current row.
    const SQLUINTEGER current = table->ID;
    m_gostTypes = ReadGostTypes(table->GetDb());

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Find by name:")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 4);
    m_find = new wxTextCtrl(this, ID_BEARING_FIND);
    grid->Add(m_find, 1, wxALL | wxEXPAND, 4);
    grid->Add(new wxButton(this, ID_BEARING_ISO_TO_GOST, _("ISO->GOST")), 0, wxALL, 4);
    // Without the standard column, neither the choice nor the count field exists, and both
    // pointers stay null for FillList to test.
    if (table->gost_name >= 0)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, _("Standard:")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 4);
        // The position of an entry is the value compared with gost_name, so the first three must
        // keep the order of the BEARING_ constants. The fourth lies past them and sets no filter.
        const wxString standards[] = {_("ISO"), _("GOST"), _("Unspecified"), _("All")};
        m_standard = new wxChoice(this, ID_BEARING_STANDARD, wxDefaultPosition, wxDefaultSize, 4, standards);
        m_standard->SetSelection(3);
        grid->Add(m_standard, 1, wxALL | wxEXPAND, 4);
        m_count = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(20, -1),
                                 wxTE_READONLY | wxTE_RIGHT);
        grid->Add(m_count, 0, wxALL | wxEXPAND, 4);
    }
    top->Add(grid, 0, wxALL | wxEXPAND, 5);

    // Sizes in units of the menu bar's height, as the list's columns were laid out for.
    int menu = wxSystemSettings::GetMetric(wxSYS_MENU_Y, this);
    if (menu <= 0)
        menu = 20;
    // A menu height of 20 gives a unit of 8: the list is then 544 by 200 pixels and its columns
    // take 64 of the 68 units, or 512 pixels.
    const int u = static_cast<int>(std::ceil(menu / 2.5));
    m_list = new wxDbBearnMsList(this, wxSize(68 * u, 25 * u));
    const struct
    {
        wxString title;
        int width;
    } columns[] = {{_("Type"), 5},  {_("Label"), 13}, {_("Din"), 10},  {_("Dout"), 10},
                   {_("Drol"), 10}, {_("Nrol"), 6},   {_("Angle"), 10}};
    for (const auto& column : columns)
        m_list->AppendColumn(column.title, wxLIST_FORMAT_RIGHT, column.width * u);
    auto* pictures = new wxImageList(30, 20, true);
    wxDbVibroBearnT types(table->GetDb(), false);
    // A picture's index is its place in the order of adding, and the rows refer to it by that
    // index, so the order must be fixed.
    types.SetOrderByClause("ID");
    if (types.Query())
    {
        while (types.GetNextWithImage())
            pictures->Add(*types.GetBitmap(true));
    }
    // The list takes ownership of the images and deletes them.
    m_list->AssignImageList(pictures, wxIMAGE_LIST_SMALL);
    m_list->SetFocus();
    top->Add(m_list, 1, wxALL | wxEXPAND, 5);

    FillList(1);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_BEARING_ADD, _("Add")), 0, wxALL, 10);
    buttons->Add(new wxButton(this, ID_BEARING_DELETE, _("Delete")), 0, wxALL, 10);
    buttons->Add(new wxButton(this, ID_BEARING_CHANGE, _("Change")), 0, wxALL, 10);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, ID_BEARING_OK, _("OK")), 0, wxALL, 10);
    buttons->Add(new wxButton(this, ID_BEARING_CANCEL, _("Cancel")), 0, wxALL, 10);
    top->Add(buttons, 0, wxEXPAND);

    if (m_list->GetItemCount() > 0)
    {
        // Opens on the mark the table stood on, or on the first row if there was none or it is not
        // listed.
        const long item = current == 0 ? 0 : ItemOf(static_cast<long>(current));
        SelectItem(item < 0 ? 0 : item);
    }
    // Finds the buttons by ID, so it has to come after they are created.
    EnableEditing();
    SetSizerAndFit(top);
}

int wxDbBearnMsDlg::FillList(int sortKind)
{
    wxBusyCursor busy;
    m_list->Freeze();
    m_list->rows.clear();
    // Without the choice, GOST only decides the sort order; the filter below is skipped.
    const int standard = m_standard ? m_standard->GetSelection() : BEARING_GOST;
    wxString where;
    wxDbParams params;
    if (m_standard && standard >= BEARING_ISO && standard <= BEARING_UNSPECIFIED)
    {
        where = "gost_name=?";
        params.AddLong(standard);
    }
    const wxString find = m_find->GetValue();
    if (!find.empty())
    {
        where << (where.empty() ? "" : " AND ") << "NameP LIKE ?";
        // Matches the text anywhere in the name. Parameters are bound by position, so each is
        // added together with its placeholder: standard GOST and the text 205 give "gost_name=?
        // AND NameP LIKE ?" with the standard first.
        params.AddText("%" + LikeLiteral(find) + "%");
    }
    // ISO marks by their last five characters, GOST marks by their last four, each padded with '0'.
    const char* const orders[] = {"ID", "", "Din", "Dout", "Drol", "Nrol", "Angl"};
    // Padding makes text order follow the number: as GOST marks, 205 becomes 0205 and comes before
    // 1205, while unpadded it would come after. 180205 is also cut to 0205 and so lands beside
    // 205. The choice of all standards uses the GOST rule too, and a sort kind outside 1 to 6
    // sorts by ID.
    wxString order = sortKind >= 2 && sortKind <= 6 ? orders[sortKind] : "ID";
    if (sortKind == 1)
        order = standard == BEARING_ISO           ? "LPAD(RIGHT(NameP, 5),5,'0')"
                : standard == BEARING_UNSPECIFIED ? "NameP"
                                                  : "LPAD(RIGHT(NameP, 4),4,'0')";
    m_table->SetWhereClause(where, params);
    m_table->SetOrderByClause(order);
    if (m_table->Query())
    {
        while (m_table->GetNext())
            SetRow(static_cast<long>(m_list->rows.size()));
    }
    // The order is taken off the table again so that later reads, such as LoadMark, do not carry
    // it. The filter stays until the next one is set.
    m_table->SetOrderByClause(wxString());
    m_list->Reload();
    m_list->Thaw();
    // Remembered so that a new find text or standard refills the list in the same order.
    m_sortKind = sortKind;
    const int count = m_list->GetItemCount();
    if (m_count)
        m_count->SetValue(wxString::Format("%d", count));
    return count;
}

wxListCtrl* wxDbBearnMsDlg::GetList() const
{
    return m_list;
}

// Replaces the row if item exists, otherwise appends. Appending changes the rows only; the caller
// must then update the control's count, as FillList does with Reload and OnAdd with SetItemCount.
void wxDbBearnMsDlg::SetRow(long item)
{
    const wxDbVibroBearnM& mark = *m_table;
    wxDbBearnMsList::sRow row{static_cast<long>(mark.ID),
                              BearingPictureIndex(mark.GetGostType(m_gostTypes)),
                              {wxString(), mark.GetName(), wxString::Format("%.1f", mark.Din),
                               wxString::Format("%.1f", mark.Dout), wxString::Format("%.6f", mark.Drol),
                               wxString::Format("%d", mark.Nrol), wxString::Format("%.6f", mark.Angl)}};
    std::vector<wxDbBearnMsList::sRow>& rows = m_list->rows;
    if (item >= 0 && static_cast<size_t>(item) < rows.size())
    {
        rows[static_cast<size_t>(item)] = std::move(row);
        m_list->RefreshItem(item);
    }
    else
        rows.push_back(std::move(row));
}

long wxDbBearnMsDlg::ItemOf(long id) const
{
    const std::vector<wxDbBearnMsList::sRow>& rows = m_list->rows;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (rows[i].id == id)
            return static_cast<long>(i);
    }
    return -1;
}

// Ignores positions out of range, so callers can pass the -1 of ItemOf directly.
void wxDbBearnMsDlg::SelectItem(long item)
{
    if (item < 0 || item >= m_list->GetItemCount())
        return;
    m_list->SetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_list->EnsureVisible(item);
}

void wxDbBearnMsDlg::EnableEditing()
{
    const bool any = m_list->GetItemCount() > 0;
    for (const int id : {ID_BEARING_DELETE, ID_BEARING_CHANGE})
    {
        if (wxWindow* button = FindWindow(id))
            button->Enable(any);
    }
}

// The bounds check also gives callers a guarantee: a result other than -1 means that the selected
// position is a valid index into the rows.
long wxDbBearnMsDlg::GetSelectedId() const
{
    const long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return item < 0 || static_cast<size_t>(item) >= m_list->rows.size()
               ? -1
               : m_list->rows[static_cast<size_t>(item)].id;
}

long wxDbBearnMsDlg::FindMark(const wxString& text, bool exact) const
{
    const size_t n = text.length();
    const std::vector<wxDbBearnMsList::sRow>& rows = m_list->rows;
    for (long item = 0; item < static_cast<long>(rows.size()); ++item)
    {
        const wxString& label = rows[static_cast<size_t>(item)].texts[COLUMN_LABEL];
        if (exact)
        {
            if (label == text)
                return item;
            continue;
        }
        if (label.EndsWith(text))
            return item;
        // Also compares just the last digits, four or, if the fourth from the end is 0, three:
        // 180205 is tried as 205, and 76308 as 6308. Shorter texts are left out, as n - 4 would
        // wrap around.
        if (n > 3)
        {
            const size_t tail = text[n - 4] == '0' ? 3 : 4;
            if (label.length() >= tail && label.Right(tail) == text.Right(tail))
                return item;
        }
    }
    return 0;
}

bool wxDbBearnMsDlg::LoadMark(long id)
{
    // Cleared first, so that a failed read does not leave the values of another mark in the
    // buffers.
    m_table->ClearMemberVars();
    m_table->SetWhereClause("ID=?", wxDbParams().AddLong(id));
    return m_table->Query() && m_table->GetNext();
}

void wxDbBearnMsDlg::OnClose(wxCloseEvent&)
{
    EndModal(wxID_CANCEL);
}

void wxDbBearnMsDlg::OnFindText(wxCommandEvent&)
{
    // A text event can arrive before the constructor has made the list.
    if (!m_list)
        return;
    FillList(m_sortKind);
    const wxString text = m_find->GetValue();
    long item = FindMark(text, true);
    // 0 means either no match or a match in the first row. The second search does no harm in the
    // latter case, since a label equal to the text also ends with it and row 0 is found again.
    if (item == 0)
        item = FindMark(text, false);
    SelectItem(item);
}

void wxDbBearnMsDlg::OnStandard(wxCommandEvent&)
{
    FillList(m_sortKind);
}

void wxDbBearnMsDlg::OnColClick(wxListEvent& event)
{
    const int column = event.GetColumn();
    // The type column has no sort order, and a click beside the columns gives -1.
    if (column < COLUMN_LABEL || column > COLUMN_ANGLE)
        return;
    // Taken before the refill, which empties the rows; the same mark is then selected at its new
    // position, if it is still listed.
    const long id = GetSelectedId();
    FillList(column);
    SelectItem(ItemOf(id));
}

void wxDbBearnMsDlg::OnItemActivated(wxListEvent&)
{
    EndModal(wxID_OK);
}

void wxDbBearnMsDlg::OnIsoToGost(wxCommandEvent&)
{
    wxDbBearnTypes types(m_table->GetDb(), false);
    wxDbBearnSeries series(m_table->GetDb(), false);
    const wxString gost = IsoToGostMark(
        m_find->GetValue(), [&types](const wxString& code) { return types.FindGostType(code); },
        [&series](int type, int digit) { return LookupGostSeries(series, type, digit); });
    // An empty result means no conversion, and the find text, standard and list stay as they are.
    if (gost.empty())
        return;
    // Setting the selection from code sends no event, so the list is refilled explicitly.
    if (m_standard)
        m_standard->SetSelection(BEARING_GOST);
    FillList(m_sortKind);
    // Unlike the choice, SetValue sends a text event, so OnFindText filters by the new mark and
    // selects it.
    m_find->SetValue(gost);
}

void wxDbBearnMsDlg::OnAdd(wxCommandEvent&)
{
    const long selected = GetSelectedId();
    m_table->ClearMemberVars();
    // A selected mark serves as the template; its ID is dropped because the copy becomes a row of
    // its own. Otherwise the dialog starts with cleared fields.
    if (selected > 0 && LoadMark(selected))
        m_table->ID = 0;
    wxDbBearnMDlg mark(this, m_table);
    if (mark.ShowModal() != wxID_OK)
        return;
    wxDb& db = *m_table->GetDb();
    // One above the highest in use, for example 413 after 412.
    m_table->ID = HighestId(db) + 1;
    if (InsertRow(*m_table) != wxDB_SUCCESS)
        return;
    // The size is one past the last row, which makes SetRow append. The new mark stays at the end,
    // whatever the sort order and filter, until the next refill.
    const long item = static_cast<long>(m_list->rows.size());
    SetRow(item);
    m_list->SetItemCount(item + 1);
    SelectItem(item);
    EnableEditing();
    db.CommitTrans();
}

void wxDbBearnMsDlg::OnChange(wxCommandEvent&)
{
    const long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    const long id = GetSelectedId();
    // Reads the whole mark again by ID, since the buffers may hold another one and a list row
    // keeps only formatted texts.
    if (id == -1 || !LoadMark(id))
        return;
    wxDbBearnMDlg mark(this, m_table);
    if (mark.ShowModal() != wxID_OK || !m_table->Update())
        return;
    // Overwrites the row in place; a changed designation or size does not move it until the list
    // is filled again.
    SetRow(item);
    m_table->GetDb()->CommitTrans();
}

void wxDbBearnMsDlg::OnDelete(wxCommandEvent&)
{
    const long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    const long id = GetSelectedId();
    if (id == -1 || !m_table->DeleteWhere("ID=?", wxDbParams().AddLong(id)))
        return;
    // The position is valid here because GetSelectedId returned an ID. The row goes only after the
    // database delete succeeded, and Reload then gives the control the smaller count.
    m_list->rows.erase(m_list->rows.begin() + item);
    m_list->Reload();
    EnableEditing();
    m_table->GetDb()->CommitTrans();
}

void wxDbBearnMsDlg::OnOK(wxCommandEvent&)
{
    // Ends with wxID_OK even when nothing is selected; SelectBearing turns that case into 0.
    EndModal(wxID_OK);
}
