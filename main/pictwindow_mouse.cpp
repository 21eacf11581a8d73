// The scheme view's mouse: tool tips in both modes, the way through the plant in navigate mode, and the
// dragging of labels and pointer ends in edit mode.
#include "main/pictwindow.h"

#include "main/dbconfigframe.h"
#include "wxDbVibro/ui/indicator_text.h"
#include "wxMsrConfig/dbtree.h"
#include "wxMsrConfig/tree_lookup.h"

#include <wx/menu.h>

void wxPictWindow::OnMouse(wxMouseEvent& event)
{
    // The default handling gives the view the focus on a click.
    event.Skip();
    const wxPoint point = CalcUnscrolledPosition(event.GetPosition());
    if (event.Moving())
        UpdateToolTip(HitLabel(point));
    // Without delete rights the edit mode changes nothing: the scheme stays a way through the plant.
    if (m_editMode && CanEdit())
        OnEditMouse(event, point);
    else
        OnNavigateMouse(event, point);
}

void wxPictWindow::UpdateToolTip(int index)
{
    wxString text;
    if (index >= 0)
    {
        const wxPictMarker& marker = m_markers[static_cast<size_t>(index)];
        text = LabelToolTip(marker.text, marker.unit, m_labels[static_cast<size_t>(index)]->GetStateText());
    }
    ShowLabelToolTip(*this, m_toolTip, text);
}

void wxPictWindow::Select(int index)
{
    if (index == m_selected)
        return;
    m_selected = index;
    Refresh();
}

void wxPictWindow::QueueToParent(int id, int number)
{
    auto* command = new wxCommandEvent(wxEVT_MENU, id);
    command->SetInt(number);
    command->SetEventObject(this);
    GetParent()->GetEventHandler()->QueueEvent(command);
}

void wxPictWindow::OnNavigateMouse(wxMouseEvent& event, const wxPoint& point)
{
    if (event.LeftDClick())
    {
        const int index = HitLabel(point);
        if (index < 0)
            QueueToParent(ID_MAIN_SELECT_PARENT, 0);
        else if (index < m_nodeLabels)
            QueueToParent(ID_MAIN_SELECT_CHILD, index);
    }
    else if (event.LeftDown())
    {
        const int index = HitLabel(point);
        if (index >= 0)
            Select(index);
    }
    else if (event.RightDown())
    {
        const int index = HitLabel(point);
        std::unique_ptr<wxMenu> menu;
        m_contextLabel = index;
        if (index >= 0)
        {
            Select(index);
            const wxPictMarker& marker = m_markers[static_cast<size_t>(index)];
            menu = index < m_nodeLabels ? CreateNodeMenu(marker.node) : CreateTagMenu(marker);
        }
        else if (wxTreeNodeBase* node = m_tree ? GetItemNode(*m_tree, m_item) : nullptr)
            menu = CreateNodeMenu(node);
        if (menu)
            ShowMenu(*menu);
    }
}

void wxPictWindow::OnEditMouse(wxMouseEvent& event, const wxPoint& point)
{
    if (event.LeftDClick())
    {
        // The first click selected the label under it; the second places its pointer end.
        if (m_selected < 0 || m_selected >= GetLabelCount())
            return;
        wxIndicatorText& label = *m_labels[static_cast<size_t>(m_selected)];
        const wxRect before = GetLabelRect(m_selected);
        label.ptrX = point.x;
        label.ptrY = point.y;
        // A pointer placed this way is part of the layout too: the press before it may have hit no label
        // and so started no drag that would mark the scheme changed.
        m_modified = true;
        FitVirtualSize();
        RefreshUnion(before, GetLabelRect(m_selected));
    }
    else if (event.LeftDown())
    {
        s_dragged = -1;
        int index = HitLabel(point);
        const bool onLabel = index >= 0;
        if (!onLabel)
            index = HitPointer(point);
        if (index < 0)
            return;
        m_toolTip.clear();
        UnsetToolTip();
        Select(index);
        s_dragged = index;
        if (onLabel)
        {
            const wxIndicatorText& label = *m_labels[static_cast<size_t>(index)];
            s_dragOffset = point - wxPoint(label.x, label.y);
            m_dragMode = wxCURSOR_HAND;
        }
        else
            m_dragMode = wxCURSOR_SIZING;
        SetCursor(wxCursor(m_dragMode));
    }
    else if (event.Dragging() && event.LeftIsDown())
    {
        if ((m_dragMode != wxCURSOR_HAND && m_dragMode != wxCURSOR_SIZING) || s_dragged < 0 ||
            s_dragged >= GetLabelCount())
            return;
        wxIndicatorText& label = *m_labels[static_cast<size_t>(s_dragged)];
        const wxRect before = GetLabelRect(s_dragged);
        if (m_dragMode == wxCURSOR_SIZING)
        {
            label.ptrX = point.x;
            label.ptrY = point.y;
        }
        else
        {
            label.x = point.x - s_dragOffset.x;
            label.y = point.y - s_dragOffset.y;
        }
        FitVirtualSize();
        RefreshUnion(before, GetLabelRect(s_dragged));
    }
    else if (event.LeftUp())
    {
        if (s_dragged < 0 || s_dragged >= GetLabelCount())
            return;
        wxIndicatorText& label = *m_labels[static_cast<size_t>(s_dragged)];
        // A pointer end dropped inside its own box points nowhere.
        if (HitLabel(wxPoint(label.ptrX, label.ptrY)) == s_dragged)
        {
            const wxRect before = GetLabelRect(s_dragged);
            label.ptrX = 0;
            label.ptrY = 0;
            RefreshUnion(before, GetLabelRect(s_dragged));
        }
        m_modified = true;
        s_dragged = -1;
        m_dragMode = wxCURSOR_ARROW;
        SetCursor(wxCursor(m_dragMode));
    }
    else if (event.RightDown())
    {
        const int index = HitLabel(point);
        if (index < 0)
            return;
        Select(index);
        const std::unique_ptr<wxMenu> menu = CreateEditMenu(index);
        ShowMenu(*menu);
    }
}
