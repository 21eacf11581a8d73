// The scheme view's menus and their commands: the node and tag menus of navigate mode, whose commands go
// on to the main window for the label clicked, and the label properties and deletion of edit mode.
#include "main/pictwindow.h"

#include "RotorNode/nodebase/treenodebase.h"
#include "platform/odbc/connection.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxDbVibro/dialogs/indicator_text_dlg.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/ui/indicator_text.h"
#include "wxMsrConfig/dbtree.h"
#include "wxUtils/resource_bitmap.h"

#include <wx/intl.h>
#include <wx/menu.h>

#include <algorithm>

namespace
{
// Appends one entry with its picture. The bitmap is set before the append, because wxWidgets on
// Windows expects it before the item joins a menu; from then on the menu owns the item.
void AppendEntry(wxMenu& menu, int id, const wxString& label, const wxString& bitmap, const wxArtID& stock)
{
    auto* entry = new wxMenuItem(&menu, id, label);
    entry->SetBitmap(GetResourceBitmap(bitmap, stock));
    menu.Append(entry);
}

// The commands that change the tree or its bookmarks.
const int editingCommands[] = {ID_TREE_INSERT,    ID_TREE_DELETE, ID_TREE_EDIT,        ID_TREE_COPY,
                               ID_TREE_DEEP_COPY, ID_TREE_PASTE,  ID_TREE_DELETE_TREE, ID_TREE_RENAME};
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxPictWindow, wxScrolledWindow)
    EVT_PAINT(wxPictWindow::OnPaint)
    EVT_MOUSE_EVENTS(wxPictWindow::OnMouse)
    EVT_MENU(ID_SCHEME_EDIT_INDICATOR, wxPictWindow::OnEditIndicator)
    EVT_MENU(ID_SCHEME_DELETE_INDICATOR, wxPictWindow::OnDeleteIndicator)
    EVT_MENU_RANGE(ID_TREE_INSERT, ID_TREE_DOCUMENTS, wxPictWindow::OnForward)
    EVT_MENU_RANGE(ID_NODE_COMMAND_FIRST, ID_NODE_COMMAND_LAST, wxPictWindow::OnForward)
wxEND_EVENT_TABLE()
// clang-format on

std::unique_ptr<wxMenu> wxPictWindow::CreateNodeMenu(wxTreeNodeBase* node) const
{
    auto menu = std::make_unique<wxMenu>();
    AppendEntry(*menu, ID_TREE_INSERT, _("Add child node"), "IDC_BITMAP_ADDTREE", wxART_NEW);
    AppendEntry(*menu, ID_TREE_COPY, _("Copy"), "IDC_BITMAP_COPY", wxART_COPY);
    AppendEntry(*menu, ID_TREE_DEEP_COPY, _("Deep Copy"), "IDC_BITMAP_CLONE", wxART_COPY);
    AppendEntry(*menu, ID_TREE_PASTE, _("Paste"), "IDC_BITMAP_PASTE", wxART_PASTE);
    // Paste starts out disabled without a copy source. The rights check at the end can only
    // disable entries further, so it does not undo this.
    menu->Enable(ID_TREE_PASTE, wxDbTree::HasCopySource());
    AppendEntry(*menu, ID_TREE_DELETE, _("Delete"), "IDC_BITMAP_DELITEM", wxART_DELETE);
    menu->AppendSeparator();
    AppendEntry(*menu, ID_TREE_EDIT, _("Configure..."), "IDC_BMP_PROP", wxART_HELP_SETTINGS);
    menu->AppendSeparator();
    AppendEntry(*menu, ID_TREE_NODE_REPORT, _("Report"), "IDC_BMP_PRINT", wxART_PRINT);
    // The node adds its own entries before the rights check, so an editing command that it appends
    // is disabled there as well.
    if (node)
        node->BuildContextMenu(menu.get());
    if (m_connection->GetDb()->TableExists("docs"))
    {
        menu->AppendSeparator();
        AppendEntry(*menu, ID_TREE_DOCUMENTS, _("Documents"), "IDC_BMP_PREVIEW", wxART_FIND);
    }
    if (!CanEdit())
    {
        // The list also names commands that this method does not append itself, such as
        // ID_TREE_RENAME. Enable asserts on an ID the menu lacks, hence the lookup first.
        for (int id : editingCommands)
            if (menu->FindItem(id))
                menu->Enable(id, false);
    }
    return menu;
}

std::unique_ptr<wxMenu> wxPictWindow::CreateTagMenu(const wxPictMarker& marker) const
{
    auto menu = std::make_unique<wxMenu>();
    AppendEntry(*menu, ID_SCHEME_REAL_TIME, _("Real time graphics"), "IDC_ICO_STRIP", wxART_REPORT_VIEW);
    if (marker.kind != 2)
        AppendEntry(*menu, ID_SCHEME_ARCHIVE, _("Archive graphics"), "IDC_ICO_CHART", wxART_LIST_VIEW);
    return menu;
}

// Labels below m_nodeLabels stand for child nodes and can only have their look edited; tag labels
// can also be changed or deleted. With m_nodeLabels 3, index 2 gets one entry and index 3 gets all
// three.
std::unique_ptr<wxMenu> wxPictWindow::CreateEditMenu(int index) const
{
    auto menu = std::make_unique<wxMenu>();
    AppendEntry(*menu, ID_SCHEME_EDIT_INDICATOR, _("Edit Indicator"), "IDC_BITMAP_EDIT", wxART_EDIT);
    if (index >= m_nodeLabels)
    {
        menu->Append(ID_SCHEME_CHANGE_TAG, _("Change TAG"));
        menu->AppendSeparator();
        AppendEntry(*menu, ID_SCHEME_DELETE_INDICATOR, _("Delete Indicator"), "IDC_BITMAP_DELITEM",
                    wxART_DELETE);
    }
    return menu;
}

void wxPictWindow::ShowMenu(wxMenu& menu)
{
    // The caller owns the menu and destroys it after this returns, so a function set through
    // SetMenuFunction must not keep the reference.
    m_showMenu(this, menu);
}

void wxPictWindow::OnForward(wxCommandEvent& event)
{
    // OnNavigateMouse stored the label before it opened the menu; -1 stands for the node shown
    // itself. The command is queued, so the main window acts on it after this handler has
    // returned.
    QueueToParent(event.GetId(), m_contextLabel);
}

void wxPictWindow::OnEditIndicator(wxCommandEvent&)
{
    // The selected index outlives ClearScheme, so it may point past the present labels.
    if (!CanEdit() || m_selected < 0 || m_selected >= GetLabelCount())
        return;
    const auto index = static_cast<size_t>(m_selected);
    const bool isTag = m_selected >= m_nodeLabels;
    wxString title = _("Indicator properties");
    if (isTag)
    {
        // A tag that cannot be read leaves the plain title; the dialog opens all the same.
        m_tags->SetWhereClause("ID=?", wxDbParams().AddLong(m_markers[index].tagId));
        if (m_tags->Query() && m_tags->GetNext())
            title << " \"" << m_tags->GetFullName() << "\"";
    }
    wxIndicatorText& label = *m_labels[index];
    wxIndicatorTextDlg dialog(this, &label, title, isTag);
    if (dialog.ShowModal() != ID_INDICATOR_OK)
        return;
    label.AssignLook(dialog.GetIndicator());
    // SaveLabels writes the layout only when this is set, so leaving the dialog without OK causes
    // no write.
    m_modified = true;
    // A new look can change the size of the label's box, and with it the area to scroll over.
    FitVirtualSize();
    Refresh(false);
}

void wxPictWindow::OnDeleteIndicator(wxCommandEvent&)
{
    if (!CanEdit())
        return;
    DeleteIndicator(m_selected);
    // Deleting the last label would leave the index one past the end: with five labels and index
    // 4, four remain and the index becomes 3. In an empty scheme it stays, and the handlers' range
    // checks catch it.
    if (!m_labels.empty())
        m_selected = std::min(m_selected, GetLabelCount() - 1);
    m_modified = true;
}
