// The archive frame's event table and commands: tree menus and tool tips, deletes, the drag of vectors, the
// chart of a list of vectors, expand and collapse, the ordered time range, closing and the About box.

#include "RotorNode/vectors/archiveframe.h"
#include "RotorNode/vectors/archiveitemdata.h"
#include "RotorNode/vectors/tagvectpanel.h"
#include "RotorNode/vectors/vectframes.h"
#include "platform/odbc/connection.h"
#include "signal/treeutils.h"
#include "wxCurva/control/chartbase.h"
#include "wxDbChart/dataviewchart.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/ui/db_scalarstates.h"
#include "wxDbVibro/ui/wxdbvector.h"
#include "wxUtils/datetimepicker.h"
#include "wxUtils/resource_bitmap.h"

#include <wx/aboutdlg.h>
#include <wx/choice.h>
#include <wx/dateevt.h>
#include <wx/dnd.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <memory>
#include <vector>

namespace
{
// Builds one menu entry with its picture. The bitmap is set before Append because some platforms
// take it over only when the item enters the menu. After Append the menu owns the item, so it must
// not be deleted here.
void AppendWithBitmap(wxMenu& menu, int id, const wxString& text, const wxBitmap& bitmap)
{
    auto* item = new wxMenuItem(&menu, id, text);
    item->SetBitmap(bitmap);
    menu.Append(item);
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxMainFrame, wxAdvFrame)
    EVT_RIBBONBAR_HELP_CLICK(wxID_ANY, wxMainFrame::OnRibbonHelp)
    EVT_TREE_SEL_CHANGED(ID_ARCHIVE_TREE, wxMainFrame::OnSelChanged)
    EVT_TREE_ITEM_GETTOOLTIP(ID_ARCHIVE_TREE, wxMainFrame::OnGetToolTip)
    EVT_TREE_ITEM_MENU(ID_ARCHIVE_TREE, wxMainFrame::OnItemMenu)
    EVT_TREE_BEGIN_DRAG(ID_ARCHIVE_TREE, wxMainFrame::OnBeginDrag)
    EVT_CHOICE(ID_ARCHIVE_EQUIPMENT, wxMainFrame::OnEquipmentChoice)
    EVT_CHOICE(ID_ARCHIVE_TAG, wxMainFrame::OnFilterChoice)
    EVT_CHOICE(ID_ARCHIVE_STATE, wxMainFrame::OnFilterChoice)
    EVT_CHOICE(ID_ARCHIVE_TYPE, wxMainFrame::OnFilterChoice)
    EVT_DATE_CHANGED(ID_ARCHIVE_START, wxMainFrame::OnStartChanged)
    EVT_TIME_CHANGED(ID_ARCHIVE_START, wxMainFrame::OnStartChanged)
    EVT_DATE_CHANGED(ID_ARCHIVE_END, wxMainFrame::OnEndChanged)
    EVT_TIME_CHANGED(ID_ARCHIVE_END, wxMainFrame::OnEndChanged)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_ARCHIVE_UPDATE, wxMainFrame::OnUpdate)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_ARCHIVE_DELETE_ALL, wxMainFrame::OnDeleteAll)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_ARCHIVE_DELETE_UNKNOWN, wxMainFrame::OnDeleteUnk)
    EVT_MENU(ID_ARCHIVE_DELETE, wxMainFrame::OnDelete)
    EVT_MENU(ID_ARCHIVE_SHOW_LIST, wxMainFrame::OnShowList)
    EVT_MENU(ID_ARCHIVE_COLLAPSE_ALL, wxMainFrame::OnCollapseAll)
    EVT_MENU(ID_ARCHIVE_EXPAND_ALL, wxMainFrame::OnExpandAll)
    EVT_CLOSE(wxMainFrame::OnCloseWindow)
wxEND_EVENT_TABLE()
// clang-format on

void wxMainFrame::OnSelChanged(wxTreeEvent& event)
{
    // Only a vector item replaces the chart. Selecting a tag, or the root, which carries no data,
    // leaves the present chart standing.
    const wxTAGItemData* data = ItemData(event.GetItem());
    if (data && !data->IsTag())
        ShowVector();
}

void wxMainFrame::OnGetToolTip(wxTreeEvent& event)
{
    // FillTree holds m_treeReady false while it empties and refills the tree, and a tool tip asked
    // for in that time is left unanswered. Afterwards an item without data gets an empty text.
    if (!m_treeReady)
        return;
    const wxTAGItemData* data = ItemData(event.GetItem());
    event.SetToolTip(data ? data->GetToolTip() : wxString());
}

void wxMainFrame::OnItemMenu(wxTreeEvent& event)
{
    int flags = 0;
    const wxTreeItemId item = m_tree->HitTest(event.GetPoint(), flags);
    wxMenu menu;
    if (const wxTAGItemData* data = ItemData(item))
    {
        // The clicked item is selected before the menu opens because OnDelete and OnShowList
        // receive no item: the first acts on the focused item, the second on the selection.
        m_tree->SelectItem(item, true);
        AppendWithBitmap(menu, ID_ARCHIVE_DELETE, _("Delete"),
                         GetResourceBitmap("IDC_BMP_DELETE", wxART_DELETE));
        menu.Enable(ID_ARCHIVE_DELETE, CanDelete());
        wxArrayTreeItemIds selected;
        // The list chart is offered on a vector item only, since OnShowList compares vectors of
        // one kind and a tag has none of its own to load.
        if (!data->IsTag() && m_tree->GetSelections(selected) > 0)
        {
            menu.AppendSeparator();
            AppendWithBitmap(menu, ID_ARCHIVE_SHOW_LIST, _("Show list on the chart"),
                             GetResourceBitmap("IDC_ICO_CHART", wxART_REPORT_VIEW));
        }
    }
    // The menu can live on the stack because PopupMenu returns only after it is closed. Its
    // commands go up from the tree through the parent windows to this frame's event table.
    m_tree->PopupMenu(&menu, event.GetPoint());
}

void wxMainFrame::OnContextMenu(wxContextMenuEvent&)
{
    // Counts direct children only, that is the tags under the hidden text of the root; with none
    // there is nothing to expand or collapse and no menu appears.
    if (m_tree->GetChildrenCount(m_tree->GetRootItem(), false) == 0)
        return;
    wxMenu menu;
    AppendWithBitmap(menu, ID_ARCHIVE_EXPAND_ALL, _("Expand all"),
                     GetResourceBitmap("IDC_BMP_EXPAND", wxART_PLUS));
    AppendWithBitmap(menu, ID_ARCHIVE_COLLAPSE_ALL, _("Collapse all"),
                     GetResourceBitmap("IDC_BMP_COLLAPSE", wxART_MINUS));
    // The mouse position comes in screen coordinates while PopupMenu expects those of the tree,
    // hence the conversion.
    m_tree->PopupMenu(&menu, m_tree->ScreenToClient(wxGetMousePosition()));
}

void wxMainFrame::OnExpandAll(wxCommandEvent&)
{
    ExpandTreeItems(m_tree, m_tree->GetRootItem(), true);
}

void wxMainFrame::OnCollapseAll(wxCommandEvent&)
{
    ExpandTreeItems(m_tree, m_tree->GetRootItem(), false);
}

wxString wxMainFrame::DragText() const
{
    wxArrayTreeItemIds selected;
    m_tree->GetSelections(selected);
    wxString text;
    for (const wxTreeItemId item : selected)
    {
        const wxTAGItemData* data = ItemData(item);
        // Items with children are passed over, so a selected tag does not stand for its vectors.
        // Vectors 17 and 23 selected together give "17,23,", with the comma after the last ID
        // kept.
        if (data && !m_tree->ItemHasChildren(item))
            text += wxString::Format("%d,", data->archiveId);
    }
    return text;
}

void wxMainFrame::OnBeginDrag(wxTreeEvent&)
{
    const wxString text = DragText();
    if (text.empty())
        return;
    // DoDragDrop runs until the drop or the cancel, so the data object and the source can be
    // locals. Copy is the sole effect offered: a target cannot ask for a move, and the archive
    // stays as it is whatever the result.
    wxTextDataObject data(text);
    wxDropSource source(data, this);
    source.DoDragDrop(wxDrag_CopyOnly);
}

void wxMainFrame::OnEquipmentChoice(wxCommandEvent& event)
{
    // The event gives a position in the list, not an ID. Position 0 is "All" and stays 0; a higher
    // one is exchanged for the equipment ID kept as the entry's client data.
    int equipment = event.GetSelection();
    if (equipment > 0)
        equipment = static_cast<int>(
            reinterpret_cast<uintptr_t>(m_equipmentChoice->GetClientData(static_cast<unsigned>(equipment))));
    // The tag list is rebuilt for the new equipment and set back to "All", as the former tag may
    // belong to other equipment. ChosenTagsClause reads this list, so the scope of the two ribbon
    // deletes changes here too, before the tree is refilled.
    m_tagChoice->Clear();
    m_tagChoice->Append(_("All"));
    AppendVectorTags(equipment > 0 ? equipment : 0, false);
    m_tagChoice->SetSelection(0);
}

// A changed tag, state or type has no effect at once. FillTree and AddTag read the choices
// themselves when the next update runs.
void wxMainFrame::OnFilterChoice(wxCommandEvent&)
{
}

void wxMainFrame::OnStartChanged(wxDateEvent& event)
{
    // The start has to stay before the end. With the end at 12:00, a start of 13:00 rings the bell
    // and is set to 12:00; a start of 11:59 is kept.
    if (event.GetDate() < m_end->GetValue())
        return;
    wxBell();
    m_start->SetValue(m_end->GetValue());
}

void wxMainFrame::OnEndChanged(wxDateEvent& event)
{
    // Mirror of OnStartChanged: an end at or before the start is moved to the start, so the range
    // can shrink to nothing but never turn round.
    if (event.GetDate() > m_start->GetValue())
        return;
    wxBell();
    m_end->SetValue(m_start->GetValue());
}

void wxMainFrame::OnUpdate(wxRibbonButtonBarEvent&)
{
    UpdateTree();
}

bool wxMainFrame::DeleteRows(const wxString& question, const wxString& where, const wxDbParams& params,
                             const wxString& error)
{
    // The access level is tested here as well as in the menu, so that every command going through
    // this method is covered, and before the question, so that nobody confirms a delete that is
    // then refused.
    if (!CanDelete())
        return false;
    if (wxMessageBox(question + _("Are You sure?"), _("Confirm deleting"), wxYES_NO | wxICON_QUESTION,
                     this) != wxYES)
        return false;
    wxDb* db = m_archive->GetDb();
    // Commit runs only after a successful delete. If either step fails, the transaction is rolled
    // back before the error is logged, and the callers leave the tree alone on false.
    if (m_archive->DeleteWhere(where, params) && db->CommitTrans())
        return true;
    db->RollbackTrans();
    wxLogError("%s", error);
    return false;
}

wxString wxMainFrame::ChosenTagsClause(wxDbParams& params) const
{
    const int tag = ChoiceId(m_tagChoice);
    // Without a selection ChoiceId gives -1, which is not 0: the clause then binds -1 and does not
    // widen to the whole list.
    if (tag != 0)
    {
        params.AddLong(tag);
        return "TAGID = ?";
    }
    // "All": the tags the choice lists, so a frame of one machine deletes only that machine's vectors.
    wxString marks;
    // Starts at 1 to pass over "All". Entries with the IDs 12 and 15 give "TAGID IN (?, ?)" with
    // 12 and 15 bound in that order.
    for (unsigned i = 1; i < m_tagChoice->GetCount(); ++i)
    {
        marks += marks.empty() ? "?" : ", ?";
        params.AddLong(static_cast<long>(reinterpret_cast<uintptr_t>(m_tagChoice->GetClientData(i))));
    }
    // An empty text means that no tag is listed. Callers have to stop on it, because a delete
    // without this condition would not be limited to the frame's tags.
    return marks.empty() ? wxString() : "TAGID IN (" + marks + ")";
}

void wxMainFrame::OnDelete(wxCommandEvent&)
{
    const wxTreeItemId item = m_tree->GetFocusedItem();
    const wxTAGItemData* data = ItemData(item);
    if (!data)
        return;
    wxDbParams params;
    // One ID is bound, and its column follows from the item: a tag item removes by TAGID, whatever
    // the state, type and time filters show, a vector item removes its single row by ID.
    params.AddLong(data->IsTag() ? data->tagId : data->archiveId);
    // Only this item leaves the tree, with its children if it is a tag; without a refill the other
    // items keep their expansion.
    if (DeleteRows(_("This will delete vector data!\n"), data->IsTag() ? "TAGID = ?" : "ID = ?", params,
                   _("Error delete items")))
        m_tree->Delete(item);
}

void wxMainFrame::OnDeleteAll(wxRibbonButtonBarEvent&)
{
    wxDbParams params;
    // The scope is the tag choice alone. State, type and time range limit what the tree shows, not
    // what is deleted here.
    const wxString where = ChosenTagsClause(params);
    if (!where.empty() &&
        DeleteRows(_("This will delete all vector archive!\n"), where, params, _("Error delete all")))
        UpdateTree();
}

void wxMainFrame::OnDeleteUnk(wxRibbonButtonBarEvent&)
{
    wxDbParams params;
    const wxString tags = ChosenTagsClause(params);
    if (!tags.empty() && DeleteRows(_("This will delete all vector data of unknown type!\n"),
                                    "Type = 0 AND " + tags, params, _("Error delete unknown")))
        UpdateTree();
}

void wxMainFrame::OnShowList(wxCommandEvent&)
{
    wxArrayTreeItemIds selected;
    if (m_tree->GetSelections(selected) == 0)
        return;
    // The first selected item sets the kind for the whole list. If it is a tag nothing is shown;
    // later tags and vectors of another kind are skipped.
    const wxTAGItemData* first = ItemData(selected[0]);
    if (!first || first->IsTag())
        return;
    wxDbVectorData record(m_tags.get(), m_groups.get(), m_states.get());
    std::vector<wxVectorData> list;
    for (const wxTreeItemId item : selected)
    {
        const wxTAGItemData* data = ItemData(item);
        if (!data || data->IsTag() || data->kind != first->kind)
            continue;
        // The ID tells Load which archive row to read. m_archive is shared with ShowVector, which
        // likewise sets the ID before each use, so neither may count on the row left by the other.
        m_archive->ID = static_cast<SQLUINTEGER>(data->archiveId);
        if (!record.Load(m_archive.get()))
            continue;
        const wxTAGItemData* tag = ItemData(m_tree->GetItemParent(item));
        // The point's text, where the parent tag has one, replaces the loaded name and tells the
        // curves of several points apart.
        if (tag && !tag->GetPointText().empty())
            record.m_name = tag->GetPointText();
        list.push_back(record);
    }
    // Rows that fail to load are dropped one by one; only when none is left does the frame stay
    // unopened.
    if (list.empty())
        return;
    const wxString title = m_chart ? m_chart->Chart().Title().GetText().BeforeFirst('\n') : wxString();
    auto* frame = new wxMultiVectFrame(this, title, m_archive->GetDb());
    for (const wxVectorData& vector : list)
        frame->GetPanel()->AddVector(vector);
    frame->Show();
}

void wxMainFrame::OnCloseWindow(wxCloseEvent&)
{
    // Settings are saved while the frame and its controls still exist. Handling the close event
    // does not end the frame by itself, so Destroy has to follow.
    SaveSettings();
    Destroy();
}

void wxMainFrame::OnRibbonHelp(wxRibbonBarEvent&)
{
    wxAboutDialogInfo info;
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this)))
        info.SetIcon(top->GetIcon());
    info.SetName("KESTRON-Omnira Archive");
    info.SetVersion("2.5.2536");
    info.SetWebSite(_("https://www.kestron.example/"), "KESTRON");
    info.SetDescription("\n" + _("Archive of historical vector data") + "\n\n" + _("Author") +
                        ": KESTRON, support@kestron.example\n\n" + "Based on " + wxVERSION_STRING + ", " +
                        wxString::Format("%d", static_cast<int>(8 * sizeof(void*))) + "-bit (wchar_t, GCC " +
                        __VERSION__ + ")\n" + wxGetOsDescription());
    wxAboutBox(info, this);
}
