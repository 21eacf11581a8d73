// MaPanel: its pages by the settings, its tabs, and the commands it routes to the node, the pages and the
// host.
#include "RotorNode/views/mapanel.h"

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/records/mabalancetablepanel.h"
#include "RotorNode/records/macenttablepanel.h"
#include "RotorNode/records/maoffroutetablepanel.h"
#include "RotorNode/thermo/mairtablepanel.h"
#include "RotorNode/views/maparpanel.h"
#include "RotorNode/views/mapictwindow.h"
#include "RotorNode/views/matablepanel.h"
#include "platform/odbc/timestamp.h"
#include "wxDbVibro/routes/db_resource.h"
#include "wxDbVibro/tree/db_treetable.h"
#include "wxDbVibro/ui/db_images.h"
#include "wxUtils/settingsui.h"

#include <wx/artprov.h>
#include <wx/aui/dockart.h>
#include <wx/grid.h>
#include <wx/log.h>

#include <memory>

namespace
{
// The node range stops at 10100, so the refresh command 10101 reaches OnRefresh and not
// OnNodeCommand.
constexpr int kEditMode = 20000;
constexpr int kRefresh = 10101;
constexpr int kFirstNodeCommand = 10000;
constexpr int kLastNodeCommand = 10100;

// A page switch of the settings: on when absent; a stored text is on only as "true", "yes" or "1".
bool PageSwitch(const wxString& key)
{
    const wxVariant value = wxSettingsUI::GetValue(key);
    if (value.IsNull())
        return true;
    // Case does not matter, so "TRUE" is on; other stored text, such as "on" or an empty one,
    // switches the page off.
    const wxString text = value.GetString().Lower();
    return text == "true" || text == "yes" || text == "1";
}
} // namespace

// A tab position, not a page identity: with the routes page absent, 1 means the next page that was
// made.
int MaPanel::s_rememberedPage = 0;

// clang-format off
wxBEGIN_EVENT_TABLE(MaPanel, wxAuiNotebook)
    EVT_AUINOTEBOOK_PAGE_CHANGED(wxID_ANY, MaPanel::OnPageChanged)
    EVT_MENU(kEditMode, MaPanel::OnEditMode)
    EVT_MENU(kRefresh, MaPanel::OnRefresh)
    EVT_MENU_RANGE(kFirstNodeCommand, kLastNodeCommand, MaPanel::OnNodeCommand)
    EVT_HELP(wxID_ANY, MaPanel::OnHelp)
wxEND_EVENT_TABLE()
// clang-format on

MaPanel::MaPanel(wxWindow* parent, wxRotorNode* node, const wxBitmap& picture)
    : wxAuiNotebook(parent, wxID_ANY, wxDefaultPosition, wxSize(0, 0),
                    wxAUI_NB_TOP | wxAUI_NB_SCROLL_BUTTONS | wxBORDER_NONE),
      m_node(node)
{
    // The view is made when the machine is selected in the tree: the focus stays where the user is, so
    // the tree's keys go on walking the tree.
    wxWindow* const focused = wxWindow::FindFocus();
    if (wxAuiDockArt* art = m_mgr.GetArtProvider())
        art->SetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE, 0);
    const long iconSize = wxSettingsUI::GetLong("Tabs icon size", 16);
    const wxSize icon(static_cast<int>(iconSize), static_cast<int>(iconSize));

    // Stays 0 when the node gives no count, and the routes page is then not made.
    long points = 0;
    wxVariant count;
    if (node->GetProperty("PointsCount", count))
        points = count.GetLong();

    // Made without a condition and added first, so index 0 is the scheme in every notebook. OnHelp
    // relies on that, and OnEditMode and OnRefresh use m_scheme without a null check.
    m_scheme = new MaPictWindow(this, node, picture);
    if (PageSwitch("Vibration") && points > 0)
        m_routes = new MaTablePanel(this, node);
    if (PageSwitch("Offroute"))
        m_offroute = new MaOffrouteTablePanel(this, node);
    if (PageSwitch("Balancing"))
        m_balancing = new MaBalanceTablePanel(this, node);
    if (PageSwitch("Alignment"))
        m_alignment = new MaCentTablePanel(this, node);
    if (PageSwitch("Thermography"))
        m_thermography = new MaIRTablePanel(this, node);
    if (PageSwitch("Others"))
        m_others = new MaParTablePanel(this, node);

    {
        // The loaded bitmap is owned here and freed at the end of the block; a null or invalid one
        // is replaced by wxNullBitmap.
        wxDbVibroImg images(node->m_nodeType->GetDb(), false);
        const std::unique_ptr<wxBitmap> nodeIcon =
            images.LoadBitmap(static_cast<long>(node->m_treeRow->IconID), icon.x, icon.y);
        AddPage(m_scheme, _("Scheme"), false, nodeIcon && nodeIcon->IsOk() ? *nodeIcon : wxNullBitmap);
    }
    // The order here is the order of the tabs. Switched-off pages are null and skipped below, so
    // later ones move up: without routes and off-route, balancing is tab 1.
    const struct
    {
        wxWindow* page;
        const char* title;
        const char* icon;
    } pages[] = {
        {m_routes, "Routes", "IDC_ICO_VIBRO"},          {m_offroute, "Off-route", "IDC_ICO_VIBRO"},
        {m_balancing, "Balancing", "IDC_ICO_BALANCE"},  {m_alignment, "Alignment", "IDC_ICO_CENTR"},
        {m_thermography, "Thermography", "IDC_ICO_IR"}, {m_others, "Others", "IDC_ICO_PARAM"},
    };
    {
        // A missing tab picture gives a tab without one, and no message.
        const wxLogNull quiet;
        for (const auto& page : pages)
        {
            if (page.page)
                AddPage(page.page, wxGetTranslation(page.title), false,
                        wxArtProvider::GetBitmap(page.icon, wxART_OTHER, icon));
        }
    }
    // The position may come from a machine with more tabs: 5 remembered with three tabs made goes
    // back to the scheme.
    if (s_rememberedPage < 0 || static_cast<size_t>(s_rememberedPage) >= GetPageCount())
        s_rememberedPage = 0;
    SetSelection(static_cast<size_t>(s_rememberedPage));
    // SetSelection can take the focus into the page, so the focus is handed back after it.
    if (focused && wxWindow::FindFocus() != focused)
        focused->SetFocus();
}

MaPanel::~MaPanel() = default;

wxWindow* MaPanel::PageAt(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < GetPageCount() ? GetPage(static_cast<size_t>(index))
                                                                     : nullptr;
}

void MaPanel::OnPageChanged(wxAuiNotebookEvent& event)
{
    // A notebook of one page and a negative selection leave the remembered position as it is.
    if (GetPageCount() > 1 && event.GetSelection() >= 0)
        s_rememberedPage = event.GetSelection();
}

void MaPanel::OnEditMode(wxCommandEvent& event)
{
    m_scheme->SetEditMode(event.GetInt() != 0);
}

void MaPanel::OnRefresh(wxCommandEvent& event)
{
    m_node->RefreshState();
    m_scheme->Update();
    if (m_routes)
        m_routes->FillGrid();
    // The event is queued as a copy for the page's own OnRefresh, which does not skip it; if it
    // did, the command would climb back to this handler and be queued again without end.
    if (m_others)
        m_others->GetEventHandler()->AddPendingEvent(event);
    // Skipped so that the windows above can refresh on the same command.
    event.Skip();
}

void MaPanel::OnNodeCommand(wxCommandEvent& event)
{
    wxWindow* host = GetParent();
    const int id = event.GetId();
    // Without a routes page the two report commands go to the node like the others.
    if (m_routes && (id == ID_MACHINE_REPORT_DATE || id == ID_MACHINE_REPORT_HISTORY))
    {
        // The measurement under the routes page's cursor stands for the date chooser.
        if (!m_routes->PositionOnRow(m_routes->GetGrid()->GetGridCursorRow()))
            return;
        // PositionOnRow must have succeeded first: the time is read from the table record it
        // leaves current.
        const wxDateTime time = DateTimeFromColumn(m_routes->GetTable()->Time);
        if (id == ID_MACHINE_REPORT_DATE)
            m_node->CreateReport(host, time);
        else
            m_node->CreateHistoryReport(host, time);
        return;
    }
    m_node->OnContextMenuCommand(host, id);
}

void MaPanel::OnHelp(wxHelpEvent& event)
{
    long topic = 0;
    if (s_rememberedPage == 0)
        topic = ID_HELP_SCHEME;
    else if (wxWindow* page = PageAt(s_rememberedPage))
    {
        const struct
        {
            wxWindow* page;
            long topic;
        } topics[] = {{m_routes, ID_HELP_ROUTES},
                      {m_offroute, ID_HELP_OFFROUTE},
                      {m_balancing, ID_HELP_BALANCING},
                      {m_alignment, ID_HELP_ALIGNMENT},
                      {m_thermography, ID_HELP_THERMOGRAPHY},
                      {m_others, ID_HELP_OTHERS}};
        // The match is by window, since a page's position depends on which others were made. page
        // is not null here, so switched-off entries cannot match.
        for (const auto& candidate : topics)
        {
            if (candidate.page == page)
                topic = candidate.topic;
        }
    }
    // The skipped event carries the topic, or 0 when no page matched, on to the windows above.
    event.SetExtraLong(topic);
    event.Skip();
}
