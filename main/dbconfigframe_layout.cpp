// The main window's stored layout, its node display, page changes, canvas sizing, the status line of the
// connection and the keep-alive, and its close.
#include "main/dbconfigframe.h"

#include "RotorNode/nodebase/treenodebase.h"
#include "main/alarm_set_commands.h"
#include "main/bookmark_commands.h"
#include "main/pictwindow.h"
#include "main/report_commands.h"
#include "main/route_commands.h"
#include "main/scheme_commands.h"
#include "main/template_commands.h"
#include "platform/odbc/connection.h"
#include "wxCurva/windows/window_place.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxDbVibro/files/doc_opener.h"
#include "wxDbVibro/tree/db_nodetypes.h"
#include "wxDbVibro/tree/db_trees.h"
#include "wxDbVibro/ui/db_images.h"
#include "wxMsrConfig/dbtree.h"
#include "wxMsrConfig/tree_lookup.h"
#include "wxUtils/treepath.h"

#include <wx/clipbrd.h>
#include <wx/config.h>
#include <wx/dataobj.h>
#include <wx/html/helpctrl.h>
#include <wx/infobar.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/treectrl.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <vector>

namespace
{
// Native errors of a connection that the server dropped: "server has gone away", "lost connection".
constexpr long serverGoneAway = 2006;
// OnKeepAlive closes the window on either of these codes.
constexpr long connectionLost = 2013;

const wxString makerWebAddress = "https://www.kestron.example/";
} // namespace

wxDbConfigFrame::~wxDbConfigFrame()
{
    // The layout is read from the live notebook, trees and panes, so it is stored before any of
    // them is torn down.
    if (m_built)
        SaveLayout();
    // The trees' nodes go before the tables they share.
    m_keepAlive.Stop();
    m_manager.UnInit();
    // The children go here rather than in the base class destructor, which runs after the members
    // are destroyed: the trees would then outlive the node types, images and tree table released
    // below.
    DestroyChildren();
    m_nodetypes.reset();
    m_images.reset();
    m_trees.reset();
    m_routeCommands.reset();
}

// Null without a notebook, without a selected page, or when the page is some other kind of window.
wxDbTree* wxDbConfigFrame::GetCurrentTree() const
{
    const int page = m_notebook ? m_notebook->GetSelection() : wxNOT_FOUND;
    return page == wxNOT_FOUND ? nullptr : dynamic_cast<wxDbTree*>(m_notebook->GetPage(page));
}

wxPictWindow* wxDbConfigFrame::GetSchemeView() const
{
    return m_schemeCommands ? m_schemeCommands->GetView() : nullptr;
}

// Restores from the outside in: the window's place, the page, the item in that page's tree, then
// the panes. The item is looked up in the current tree, so the page has to be selected first.
void wxDbConfigFrame::LoadLayout()
{
    wxConfigBase* config = wxConfigBase::Get();
    wxSize size(static_cast<int>(config->ReadLong("Wp", 400)), static_cast<int>(config->ReadLong("Hp", 400)));
    const wxSize best = GetBestSize();
    // A stored -1 asks for the best size in that direction, while a missing entry gives 400.
    if (size.x == -1)
        size.x = best.x;
    if (size.y == -1)
        size.y = best.y;
    // A place stored on another display setup, or none yet, gives way to a centred default.
    PlaceWindow(*this, wxRect(wxPoint(static_cast<int>(config->ReadLong("Xp", 0)),
                                      static_cast<int>(config->ReadLong("Yp", 0))),
                              size));
    Layout();

    // SaveLayout writes -1 when no page is selected. The cast turns it into a huge unsigned
    // number, so it falls back to page 0 just like a page past the end.
    auto page = static_cast<size_t>(config->ReadLong("Tree", 0));
    if (page >= m_notebook->GetPageCount())
        page = 0;
    if (static_cast<int>(page) != m_notebook->GetSelection())
        m_notebook->SetSelection(page);

    if (wxDbTree* tree = GetCurrentTree())
    {
        wxTreeItemId item = FindTreeItemByPath(tree, config->Read("Item", wxString()));
        // The stored path may name an item that is no longer in the tree; the top item then takes
        // its place.
        if (!item.IsOk())
            item = tree->GetTopItem();
        if (item.IsOk())
            tree->SelectItem(item);
    }

    const wxString perspective = config->Read("wxAui", wxString());
    if (!perspective.empty())
        m_manager.LoadPerspective(perspective, true);
    // A perspective stores the captions too, in the language it was saved under, so they are set
    // again after it is loaded.
    m_manager.GetPane("notebook").Caption(_("Equipments"));
    m_manager.GetPane("list").Caption(_("Routes"));

    // Whether the routes pane shows is decided by wxRouteCommands and overrides the perspective.
    // The changed pane infos take effect at the Update below.
    wxAuiPaneInfo& routes = m_manager.GetPane("list");
    const bool vibration = wxRouteCommands::IsListShown();
    if (vibration && !routes.IsShown())
        routes.Show().MinSize(-1, 64);
    else if (!vibration && routes.IsShown())
        routes.Hide();
    m_manager.Update();
}

// Widens the trees' and routes' panes to their content, up to the largest dock width. Needs the
// trees and the list filled, as it measures what they hold now.
void wxDbConfigFrame::FitPanesToContent()
{
    // A dock takes at most the share of the frame that the pane manager allows it.
    double share = 0;
    double unused = 0;
    m_manager.GetDockSizeConstraint(&share, &unused);
    // A share of 0.25 in a client area 1200 wide gives 300: a tree 340 wide gets 300, one 220 wide
    // keeps 220.
    const int largest = static_cast<int>(GetClientSize().x * share);
    int trees = 0;
    for (size_t page = 0; page < m_notebook->GetPageCount(); ++page)
        if (const auto* tree = dynamic_cast<const wxTreeCtrl*>(m_notebook->GetPage(page)))
            trees = std::max(trees, GetContentWidth(*tree));
    if (trees > 0)
        m_manager.GetPane("notebook").BestSize(std::min(trees, largest), -1);

    int columns = 0;
    for (int column = 0; column < m_routes->GetColumnCount(); ++column)
    {
        // Header and content are measured one after the other by sizing the column and reading the
        // width back, then the larger one is set: a header of 80 over content of 120 gives 120. An
        // empty list leaves the content at 0, so the header decides.
        m_routes->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
        const int header = m_routes->GetColumnWidth(column);
        int content = 0;
        if (m_routes->GetItemCount() > 0)
        {
            m_routes->SetColumnWidth(column, wxLIST_AUTOSIZE);
            content = m_routes->GetColumnWidth(column);
        }
        m_routes->SetColumnWidth(column, std::max(header, content));
        columns += std::max(header, content);
    }
    // Room for the vertical scroll bar is added up front, so that its appearance does not cover
    // part of the last column.
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_routes);
    m_manager.GetPane("list").BestSize(std::min(columns + scrollBar + 4, largest), 300);

    // A dock keeps the width it was first laid out with while it holds a shown pane: the docks go and
    // come back with the new widths.
    std::vector<wxAuiPaneInfo*> shown;
    // Panes that are already hidden are left out, so the second pass does not bring them up.
    for (const char* name : {"notebook", "list"})
        if (wxAuiPaneInfo& pane = m_manager.GetPane(name); pane.IsShown())
        {
            pane.Hide();
            shown.push_back(&pane);
        }
    m_manager.Update();
    for (wxAuiPaneInfo* pane : shown)
        pane->Show();
    m_manager.Update();
}

// Writes the entries that LoadLayout reads, under the same keys.
void wxDbConfigFrame::SaveLayout()
{
    wxConfigBase* config = wxConfigBase::Get();
    // A minimised window does not report its normal place, so the one stored earlier is kept.
    if (!IsIconized())
    {
        const wxPoint position = GetPosition();
        const wxSize size = GetSize();
        config->Write("Xp", position.x);
        config->Write("Yp", position.y);
        config->Write("Wp", size.x);
        config->Write("Hp", size.y);
    }
    config->Write("Tree", m_notebook->GetSelection());
    if (wxDbTree* tree = GetCurrentTree())
    {
        const wxTreeItemId item = tree->GetSelection();
        // Without a selection the path stored earlier stays.
        if (item.IsOk())
            config->Write("Item", GetTreeItemPath(tree, item, "/"));
    }
    config->Write("wxAui", m_manager.SavePerspective());
}

// Swaps the canvas to the view of the page's selected item: nothing without a node, the scheme for
// a node without a panel of its own, else the panel that the node creates. The strip with name,
// description and icon follows. A page out of range counts as no node.
void wxDbConfigFrame::ShowNode(int page)
{
    auto* tree = page >= 0 && static_cast<size_t>(page) < m_notebook->GetPageCount()
                     ? dynamic_cast<wxDbTree*>(m_notebook->GetPage(static_cast<size_t>(page)))
                     : nullptr;
    const wxTreeItemId item = tree ? tree->GetSelection() : wxTreeItemId();
    wxTreeNodeBase* node = item.IsOk() ? GetItemNode(*tree, item) : nullptr;
    // Holds back repainting until the return, so the old view's going and the new one's coming
    // appear as one change.
    const wxWindowUpdateLocker frozen(this);

    // Kept because m_currentView is overwritten below, while the old view still has to be handed
    // to the scheme commands.
    wxWindow* previous = m_currentView;
    if (!node)
    {
        m_schemeCommands->LeaveView(previous);
        m_currentView = nullptr;
    }
    else if (!node->HasViewPanel())
    {
        m_schemeCommands->ShowNode(previous, tree, item);
        m_currentView = m_schemeCommands->GetView();
    }
    else
    {
        m_currentView = node->CreateViewPanel(m_canvas);
        // A node may create no panel: the canvas then stays empty, but the strip below still
        // describes the node.
        if (m_currentView)
        {
            // OnCanvasSize sizes the children when the canvas is resized, so a panel created in
            // between gets its size here.
            m_currentView->SetSize(m_canvas->GetClientSize());
            m_schemeCommands->SendEditMode(m_currentView);
        }
        m_schemeCommands->LeaveView(previous);
    }

    if (!node)
    {
        m_name->SetLabel(wxString());
        m_description->SetLabel(wxString());
        m_picture->SetBitmap(wxBitmap(32, 32));
        return;
    }
    m_name->SetLabel(node->GetShortName());
    m_description->SetLabel(node->GetDescription());
    std::unique_ptr<wxBitmap> icon = m_images->LoadBitmap(static_cast<long>(node->m_treeRow->IconID), 32, 32);
    // A blank bitmap of the same size stands in for a missing icon, so the strip keeps its
    // arrangement.
    m_picture->SetBitmap(icon && icon->IsOk() ? *icon : wxBitmap(32, 32));
    m_info->Layout();
}

void wxDbConfigFrame::OnPageChanged(wxAuiNotebookEvent& event)
{
    const int page = event.GetSelection();
    auto* tree =
        page >= 0 ? dynamic_cast<wxDbTree*>(m_notebook->GetPage(static_cast<size_t>(page))) : nullptr;
    if (!tree)
        return;
    // The routes are filled anew for the page, and the first one is selected if there is one.
    if (FillRoutes() > 0)
        m_routes->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                               wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    tree->RefreshStates(0);
    if (!tree->GetSelection().IsOk() && tree->GetTopItem().IsOk())
        tree->SelectItem(tree->GetTopItem());
    // A tree that already had a selection sends no selection event when its page comes up, so its
    // node is shown from here.
    ShowNode(page);
}

// Stretches each child of the canvas over its whole area, then puts the logo at the right end of
// the strip with equal margins above, below and beside it. A strip of 600 by 40 and a logo of 100
// by 32 give a margin of 4 and x = 600 - 4 - 100 = 496.
void wxDbConfigFrame::OnCanvasSize(wxSizeEvent&)
{
    const wxSize client = m_canvas->GetClientSize();
    for (wxWindow* child : m_canvas->GetChildren())
        child->SetSize(client);
    const wxSize strip = m_info->GetSize();
    const wxSize logo = m_logo->GetSize();
    const int margin = (strip.y - logo.y) / 2;
    m_logo->Move(strip.x - margin - logo.x, margin);
}

void wxDbConfigFrame::OnLogoDClick(wxMouseEvent&)
{
    // The address passes through the message catalogue, so a translation can lead to a page in its
    // own language.
    LaunchDocument(wxGetTranslation(makerWebAddress));
}

// OnIdle writes this text and OnStatusClick compares the field with it; both have to take it from
// here, or the good state would be reported as an error.
wxString wxDbConfigFrame::OkStateText() const
{
    return _("SQL State = ") + "OK!";
}

// Brings the status field in line with the connection's last state. It runs at each idle time, so
// it returns early while the text is unchanged.
void wxDbConfigFrame::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    wxDb* db = m_connection->GetDb();
    wxStatusBar* bar = GetStatusBar();
    if (!db || !bar)
        return;
    const wxString text = db->GetSqlState().empty() ? OkStateText() : m_connection->GetLastError();
    const wxString shown = bar->GetStatusText(1);
    if (shown == text)
        return;
    // A window shown but not laid out yet leaves the field no room: writing it would repaint a negative
    // rectangle. The text goes in at an idle time after the layout.
    wxRect field;
    if (!bar->GetFieldRect(1, field) || field.IsEmpty())
        return;
    SetStatusText(text, 1);
    // The first text in an empty field is no change of state. A later one is passed on as if the
    // user had clicked the field, which shows and copies an error and ignores the good state.
    if (!shown.empty())
    {
        wxMouseEvent click(wxEVT_LEFT_DOWN);
        OnStatusClick(click);
    }
}

void wxDbConfigFrame::OnStatusClick(wxMouseEvent& event)
{
    event.Skip();
    const wxString text = GetStatusBar()->GetStatusText(1);
    if (text == OkStateText())
        return;
    m_infoBar->ShowMessage(text, wxICON_ERROR);
    if (wxTheClipboard->Open())
    {
        // The clipboard takes ownership of the data object, so it is not deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
}

// The query keeps the connection in use and tests it at once; its rows are not read. The text set
// here differs from both states, so the next OnIdle replaces it, and an error that persists is
// announced again.
void wxDbConfigFrame::OnKeepAlive(wxTimerEvent&)
{
    SetStatusText(_("SQL State = Checking ..."), 1);
    wxDb* db = m_connection->GetDb();
    if (db->ExecSql("show processlist"))
        return;
    const long code = db->GetNativeError();
    // Other errors leave the window open and reach the user through the status line.
    if (code == serverGoneAway || code == connectionLost)
        Close();
}

void wxDbConfigFrame::OnClose(wxCloseEvent&)
{
    // Deleting a child takes it out of the window's own list, so the loop walks a copy.
    for (wxWindow* child : wxWindowList(GetChildren()))
        if (child->IsTopLevel())
            delete child; // at once, as the window closes, not at the next idle time
    // The scheme view is kept and just writes its labels, while a node's panel is destroyed here.
    if (m_currentView == GetSchemeView())
        GetSchemeView()->SaveLabels();
    else if (m_currentView)
        m_currentView->Destroy();
    m_currentView = nullptr;
    m_manager.UnInit();
    // A top-level window is deleted later, at idle time, so the destructor that stores the layout
    // runs after this handler has returned.
    Destroy();
}
