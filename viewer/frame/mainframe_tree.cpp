// The commands of the main frame that change the tree of chart sets: add, edit and delete, rename in
// place and move by dragging.
#include "viewer/frame/mainframe.h"

#include "viewer/data/updater.h"
#include "viewer/wizard/wizarddlg.h"
#include "wxCurva/control/chartbase.h"
#include "wxCurva/control/curvachart.h"
#include "wxCurva/windows/chartbasewind.h"
#include "wxCurva/windows/curvaitemdata.h"
#include "wxUtils/treepath.h"

#include <wx/msgdlg.h>
#include <wx/splitter.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

namespace
{
// The chart zooms along X only, titled after its group, with snapping cross cursors.
void PrepareNewChart(wxCurvaBase& chart, const wxString& title)
{
    chart.AddAxisY(wxCurvaWizardDlg::NewAxisY());
    wxCurvaWizardDlg::ApplyAxisXPreset(chart.AxisX());
    chart.Title().SetText(title);
    chart.Title().SetAlignment(wxTOP | wxALIGN_CENTER_HORIZONTAL);
    chart.Title().Font().SetWeight(wxFONTWEIGHT_BOLD);
    chart.SetZoomXmode(true);
    if (auto* cursors = dynamic_cast<wxCurvaChart*>(&chart))
    {
        // Cursor() below needs a cursor to work on, so one is added when the chart has none.
        if (cursors->CursorNums() == 0)
            cursors->AddCursor();
        cursors->Cursor().SetSnap(true);
        cursors->Cursor().SetStyle(wxCURSOR_STYLE_CROSS);
    }
}

// Both charts bind the same TAGs to the same axes, so the loaded data still fits.
bool SameBindings(wxCurvaBase& a, wxCurvaBase& b)
{
    // Plots are compared by position, so the same TAGs in another order, 5 and 7 against 7 and 5,
    // count as different. Titles, colours and the like are not compared.
    if (a.AxisYNums() != b.AxisYNums() || a.PlotNums() != b.PlotNums())
        return false;
    for (unsigned i = 0; i < a.PlotNums(); ++i)
    {
        if (a.Plot(i).GetID() != b.Plot(i).GetID() || a.GetPlotAxisNumber(i) != b.GetPlotAxisNumber(i))
            return false;
    }
    return true;
}
} // namespace

bool wxMainFrame::IsValidName(const wxString& name)
{
    return !name.empty() && !name.Contains("/");
}

wxTreeItemId wxMainFrame::NewItemParent() const
{
    wxTreeItemId parent = m_tree->GetSelection();
    // The tree keeps its current item when the selection is cleared.
    if (!parent.IsOk() || !m_tree->IsSelected(parent))
        return m_tree->GetRootItem();
    if (ItemWindow(parent))
        parent = m_tree->GetItemParent(parent);
    return parent;
}

// The window becomes a child of the splitter but stays hidden until ReplaceShown puts it in the
// pane. An object of the wrong type is destroyed, so it does not linger as a child; the result is
// then null.
wxCurvaBaseWindow* wxMainFrame::NewWindow()
{
    wxWindow* made = m_factory.CreateInstance(m_className, m_splitter, wxString(), wxSTATIC_BORDER);
    auto* window = dynamic_cast<wxCurvaBaseWindow*>(made);
    if (!window && made)
        made->Destroy();
    if (window)
        window->Hide();
    return window;
}

void wxMainFrame::OnAddGroup(wxRibbonButtonBarEvent&)
{
    if (!CanChangeTree())
        return;
    const wxTreeItemId parent = NewItemParent();
    // Asks again until the name is usable. An empty answer, which is also what Cancel gives, ends
    // the command.
    for (;;)
    {
        const wxString name =
            wxGetTextFromUser(_("Group name must be unique inside parent group!"), _("Input Group name"),
                              wxString(), this, wxDefaultCoord, wxDefaultCoord, true);
        if (name.empty())
            return;
        // An invalid name is treated like a taken one. The comparison is case-sensitive and covers
        // the direct children of the parent, charts as well as groups.
        bool taken = !IsValidName(name);
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = m_tree->GetFirstChild(parent, cookie); child.IsOk() && !taken;
             child = m_tree->GetNextChild(parent, cookie))
            taken = m_tree->GetItemText(child) == name;
        if (taken)
            continue;
        // Without item data the new item counts as a group for ItemWindow.
        m_tree->AppendItem(parent, name, 0);
        if (parent != m_tree->GetRootItem())
            m_tree->Expand(parent);
        return;
    }
}

void wxMainFrame::OnAddChart(wxRibbonButtonBarEvent&)
{
    if (!CanChangeTree())
        return;
    const wxTreeItemId parent = NewItemParent();
    wxCurvaBaseWindow* window = NewWindow();
    if (!window)
        return;
    // The title lists the groups leading to the chart, separated by commas. At the root the path
    // is empty and the default title is used.
    const wxString path = GetTreeItemPath(m_tree, parent, ", ");
    PrepareNewChart(window->Chart(), path.empty() ? _("Untitled") : path);
    wxCurvaWizardDlg dialog(&window->Chart(), nullptr, m_updater->GetProvider(), this, _("Untitled"));
    if (dialog.ShowModal() != wxID_OK)
    {
        // No tree item refers to the window yet, so after Cancel it has to be destroyed here.
        window->Destroy();
        return;
    }
    window->Chart().Set(*dialog.GetChart());
    window->SetName(dialog.GetSetName());
    window->SynchronizeAll();
    const wxTreeItemId item =
        m_tree->AppendItem(parent, dialog.GetSetName(), 1, -1, new wxCurvaItemData(window));
    if (parent != m_tree->GetRootItem())
        m_tree->Expand(parent);
    // The selection event runs ShowChart, which attaches the window to the updater and sets its X
    // range.
    m_tree->SelectItem(item);
    window->SetGridHeight(window->GetOptimalGridHeight());
}

void wxMainFrame::OnEditChart(wxRibbonButtonBarEvent&)
{
    if (!CanChangeTree())
        return;
    const wxTreeItemId item = m_tree->GetSelection();
    wxCurvaBaseWindow* old = ItemWindow(item);
    if (!old)
        return;
    wxCurvaWizardDlg dialog(&old->Chart(), nullptr, m_updater->GetProvider(), this,
                            m_tree->GetItemText(item));
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Created only after OK. It holds the edited chart, so that it can be compared with the old
    // one, and replaces the old window only if the bindings changed.
    wxCurvaBaseWindow* made = NewWindow();
    if (!made)
        return;
    made->Chart().Set(*dialog.GetChart());
    old->SetName(dialog.GetSetName());
    if (m_tree->GetItemText(item) != dialog.GetSetName())
    {
        m_tree->SetItemText(item, dialog.GetSetName());
        // The set is stored under its item's name, so the group with the old name must go at the
        // next save.
        m_rewrite = true;
    }
    SetStatusText(dialog.GetSetName(), 1);
    if (SameBindings(old->Chart(), made->Chart()))
    {
        // The old window stays attached and keeps its place in the tree and the splitter; only its
        // chart takes over the new settings.
        old->Chart() = made->Chart();
        made->Destroy();
        old->Chart().Refresh();
        return;
    }
    const wxBusyCursor busy;
    made->SetName(dialog.GetSetName());
    // Read before the swap, after which the old window is no longer the shown one.
    const bool shown = GetShownWindow() == old;
    // The item refers to the new window before the old one is destroyed, so ItemWindow cannot
    // return a dead pointer.
    m_tree->SetItemData(item, new wxCurvaItemData(made));
    // The updater keeps plain pointers; a destroyed window left in its set would be used at the
    // next tick.
    m_updater->Detach(old);
    if (shown)
        ReplaceShown(made);
    old->Destroy();
    made->SynchronizeAll();
    // Attached here even when not shown. ShowChart will then find it attached and leave its range
    // alone, which is why the range is set on the next line.
    m_updater->Attach(made);
    SetChartRange(made);
    if (shown)
        made->Show();
    m_rewrite = true;
}

void wxMainFrame::OnItemActivated(wxTreeEvent& event)
{
    if (!CanChangeTree())
        return;
    if (!ItemWindow(event.GetItem()))
    {
        // Leaves a group to the tree's default handling of activation.
        event.Skip();
        return;
    }
    // OnEditChart ignores its event and works on the selected item, so an empty event is enough.
    wxRibbonButtonBarEvent edit;
    OnEditChart(edit);
}

void wxMainFrame::OnDeleteChart(wxRibbonButtonBarEvent&)
{
    if (!CanChangeTree())
        return;
    const wxTreeItemId item = m_tree->GetSelection();
    if (!item.IsOk())
        return;
    wxCurvaBaseWindow* window = ItemWindow(item);
    if (!window)
    {
        // A group is deleted only when empty, and then without a question; its charts have to be
        // deleted or moved out first.
        if (m_tree->ItemHasChildren(item))
            return;
        m_tree->Delete(item);
        m_rewrite = true;
        return;
    }
    const wxString question = wxString::Format(_("It will remove the set \"%s\" forever. Are you sure?"),
                                               m_tree->GetItemText(item));
    if (wxMessageBox(question, _("Confirm"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    if (GetShownWindow() == window)
    {
        // The splitter must let go of the window before it is destroyed.
        ReplaceShown(nullptr);
        SetStatusText(wxString(), 1);
        m_shownItem = wxTreeItemId();
    }
    m_updater->Detach(window);
    window->Destroy();
    m_tree->Delete(item);
    // Deleting may have moved the selection to another item. If that is a chart it is shown; for a
    // group or no selection the empty panel stays.
    ShowChart(m_tree->GetSelection());
    m_rewrite = true;
}

void wxMainFrame::OnBeginLabelEdit(wxTreeEvent& event)
{
    if (event.GetItem() == m_tree->GetRootItem())
        event.Veto();
}

void wxMainFrame::OnEndLabelEdit(wxTreeEvent& event)
{
    if (event.IsEditCancelled())
        return;
    // Stored groups are named after their items: a "/" would nest them and lose the chart set.
    if (!IsValidName(event.GetLabel()))
    {
        event.Veto();
        wxBell();
        return;
    }
    // The item still has its old text while this event runs, so the new name comes from the event.
    if (wxCurvaBaseWindow* window = ItemWindow(event.GetItem()))
        window->SetName(event.GetLabel());
    m_rewrite = true;
}

void wxMainFrame::OnBeginDrag(wxTreeEvent& event)
{
    m_dragged = event.GetItem();
    // The tree refuses a drag unless the handler allows it.
    if (m_dragged.IsOk() && m_dragged != m_tree->GetRootItem())
        event.Allow();
}

void wxMainFrame::OnEndDrag(wxTreeEvent& event)
{
    const wxTreeItemId dragged = m_dragged;
    // Cleared before the move, which deletes the dragged item and would leave the stored id
    // invalid.
    m_dragged = wxTreeItemId();
    MoveItem(dragged, event.GetItem());
}

// Climbs from item towards the root, looking for top. An invalid item gives false at once, which
// MoveItem relies on when no chart is shown.
bool wxMainFrame::IsAtOrBelow(const wxTreeItemId& item, const wxTreeItemId& top) const
{
    for (wxTreeItemId at = item; at.IsOk(); at = m_tree->GetItemParent(at))
    {
        if (at == top)
            return true;
    }
    return false;
}

// The tree control cannot move items, so the branch is copied and the original deleted. Dropping
// an item on its own group is allowed and makes it the last child there.
bool wxMainFrame::MoveItem(const wxTreeItemId& item, const wxTreeItemId& target)
{
    if (!item.IsOk() || !target.IsOk())
        return false;
    wxTreeItemId parent = target;
    if (ItemWindow(parent))
        parent = m_tree->GetItemParent(parent);
    // A copy into the item itself or below it would run into its own result.
    if (!parent.IsOk() || IsAtOrBelow(parent, item))
        return false;
    const wxTreeItemId copy = CopyTreeItem(item, parent);
    if (!copy.IsOk())
        return false;
    // Must be worked out before the deletion, while the old ids can still be followed to their
    // parents.
    const bool wasShown = m_shownItem == item || IsAtOrBelow(m_shownItem, item);
    m_tree->Delete(item);
    if (wasShown)
        m_shownItem = wxTreeItemId();
    m_rewrite = true;
    m_tree->SelectItem(copy);
    return true;
}

// Copies depth first: text, images and state of the item, then its children under the copy. Data
// that can be cloned is cloned; an item without such data gets none, so a group stays a group.
wxTreeItemId wxMainFrame::CopyTreeItem(const wxTreeItemId& item, const wxTreeItemId& parent)
{
    wxTreeItemData* data = nullptr;
    if (auto* clonable = dynamic_cast<wxTreeItemDataClonable*>(m_tree->GetItemData(item)))
        data = clonable->Clone();
    const wxTreeItemId copy =
        m_tree->AppendItem(parent, m_tree->GetItemText(item), m_tree->GetItemImage(item),
                           m_tree->GetItemImage(item, wxTreeItemIcon_Selected), data);
    m_tree->SetItemState(copy, m_tree->GetItemState(item));
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(item, cookie); child.IsOk();
         child = m_tree->GetNextChild(item, cookie))
        CopyTreeItem(child, copy);
    return copy;
}
