/*
 * Builds the main window in its constructor and fills it from the database: ribbon, docked panes
 * and status bar first, then one notebook page for each equipment tree. The order matters, because
 * the command objects made with the panes take the tables and controls from the frame, and the
 * pages need the notebook. The row buffer of m_trees is shared: whoever calls AddTreePage must
 * first have put the tree's row into it. A window without trees destroys itself, and m_built is
 * set only as the last step, so callers test it before they use the frame.
 */
#include "main/dbconfigframe.h"

#include "main/alarm_set_commands.h"
#include "main/bookmark_commands.h"
#include "main/dnd_text.h"
#include "main/report_commands.h"
#include "main/route_commands.h"
#include "main/scheme_commands.h"
#include "main/template_commands.h"
#include "platform/odbc/connection.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxDbVibro/tree/db_nodetypes.h"
#include "wxDbVibro/tree/db_trees.h"
#include "wxDbVibro/tree/db_treetable.h"
#include "wxDbVibro/ui/db_images.h"
#include "wxMsrConfig/dbtree.h"
#include "wxUtils/resource_bitmap.h"
#include "wxUtils/settingsui.h"

#include <wx/aui/dockart.h>
#include <wx/busyinfo.h>
#include <wx/config.h>
#include <wx/html/helpctrl.h>
#include <wx/infobar.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <sqlext.h>

namespace
{
// The trees of this type are the equipment trees of the main window.
constexpr int equipmentTreeType = 2;

// One text of the driver's data-source information; empty when the driver has none.
wxString InfoText(wxDb& db, SQLUSMALLINT type)
{
    // The zeroed buffer keeps the text terminated whatever the driver writes. A closed connection
    // and a failed call both give an empty text, so the status bar can be built without a special
    // case.
    char text[256] = {};
    SQLSMALLINT length = 0;
    if (!db.IsOpen() || !SQL_SUCCEEDED(SQLGetInfoA(db.GetHDBC(), type, text, sizeof(text), &length)))
        return wxString();
    return db.GetConverter().FromBuffer(text, sizeof(text));
}

// Gives a window of the ribbon the font and colours it has by default as its own. The ribbon's layout opens
// a DC on its windows for every size it tries, and a DC takes the window's font and colours: without own
// ones, each asks the toolkit's theme anew (a fifth of the start). The font and foreground pass on to the
// windows made inside it; the background colour does not.
void KeepDefaultAttributes(wxWindow* window)
{
    window->SetOwnFont(window->GetFont());
    window->SetOwnForegroundColour(window->GetForegroundColour());
    window->SetOwnBackgroundColour(window->GetBackgroundColour());
}

// One button of the table in BuildRibbon. label and help are untranslated keys, looked up when the
// button is made; a null resource selects the art provider instead; id is compared with the
// ID_MAIN constants there, so the numbers in the table have to agree with them.
struct sRibbonButton
{
    int id;
    const char* label;
    const char* help;
    const char* resource;
    wxArtID fallback;
};
} // namespace

wxDbConfigFrame::wxDbConfigFrame(const wxString& title, wxDbVibro* connection)
    : wxAdvFrame(nullptr, wxID_ANY, title), m_connection(connection), m_keepAlive(this, ID_MAIN_KEEP_ALIVE),
      m_help(std::make_unique<wxHtmlHelpController>())
{
    // A local of the constructor, so the notice stays up until the constructor returns, on the
    // early return too.
    const wxBusyInfo busy(title + _(": Please wait, filling data tree ..."));
    wxDb* db = m_connection->GetDb();
    // Made before the panes, since wxBookmarkCommands fetches the trees table from the frame in
    // its constructor, and every tree page is handed plain pointers to all three objects.
    m_trees = std::make_unique<wxDbVibroTrees>(db, true);
    m_nodetypes = std::make_unique<wxDbVibroNT>(db, false);
    m_images = std::make_unique<wxDbVibroImg>(db, true);

    wxIconBundle icons;
    for (int size : {16, 32, 48})
    {
        wxIcon icon;
        icon.CopyFromBitmap(GetResourceBitmap("IDC_ICO_KESTRON", wxART_EXECUTABLE_FILE, size));
        icons.AddIcon(icon);
    }
    SetIcons(icons);

    BuildRibbon();
    BuildPanes();
    BuildStatusBar();
    // Destroy on a top-level window defers the deletion, so the caller's pointer is still valid
    // after the constructor returns and can be asked whether the window was built.
    if (!AddTrees())
    {
        wxLogError("%s", _("No trees defined in DataBase,\nthe program will be terminated."));
        Destroy();
        return;
    }

    SetMinSize(wxSize(940, 700));
    // The panes take their first sizes from the managed panel's: the frame lays it out before the layout
    // is loaded, so that the docks do not start from the panel's initial size.
    m_infoBar = new wxInfoBarGeneric(this, wxID_ANY);
    m_routes->SetBackgroundColour(GetBackgroundColour());
    GetStatusBar()->Bind(wxEVT_LEFT_DOWN, &wxDbConfigFrame::OnStatusClick, this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_ribbon, 0, wxEXPAND);
    sizer->Add(m_managed, 1, wxEXPAND);
    sizer->Add(m_infoBar, 0, wxEXPAND);
    SetSizer(sizer);
    // Asked before LoadLayout runs, so that the answer describes what an earlier session stored.
    // No configuration object at all also counts as a first start.
    const bool firstStart = !wxConfigBase::Get() || !wxConfigBase::Get()->HasEntry("wxAui");
    LoadLayout();
    // The notebook's page-changed event of the first tree (or the stored one) has filled the list for the
    // current tree, with its first row selected.
    if (m_routes->GetItemCount() == 0 && FillRoutes() > 0)
    {
        m_routes->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                               wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }
    // The reads of the start end their transaction: the window sees what other clients commit from now on.
    db->CommitTrans();
    // Only without a stored layout are the panes sized by their content; otherwise the sizes the
    // user left would be overwritten.
    if (firstStart)
        FitPanesToContent();
    m_ribbon->Realize();
    m_manager.Update();
    // The canvas handler is run once by hand, after Update has placed the panes, rather than
    // waiting for the toolkit to send a size event.
    wxSizeEvent size;
    OnCanvasSize(size);

    wxAcceleratorEntry help(wxACCEL_NORMAL, WXK_F1, ID_MAIN_HELP);
    SetAcceleratorTable(wxAcceleratorTable(1, &help));

    // 300000 ms is five minutes. A server on this machine gets no timer.
    if (!IsLocalServer(db->GetServerName()))
        m_keepAlive.Start(300000);
    m_built = true;
}

// Builds the ribbon from one table of panels. A row that names a page opens it, and the rows with
// a null page after it add their panels to the same page: "Data" opens the second page and
// "Settings" lands there too. The first row therefore has to name a page, or its panel would have
// no parent.
void wxDbConfigFrame::BuildRibbon()
{
    m_ribbon = new wxRibbonBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxRIBBON_BAR_SHOW_PAGE_LABELS | wxRIBBON_BAR_SHOW_PANEL_EXT_BUTTONS |
                                   wxRIBBON_BAR_SHOW_HELP_BUTTON);
    KeepDefaultAttributes(m_ribbon);
    const int iconSize = static_cast<int>(wxSettingsUI::GetLong("Tools icon size", 16));
    const bool showText = wxSettingsUI::GetBool("Tools text show", false);
    // Style 1 takes the AUI look; any other number, the default 0 included, takes the MSW look
    // with fixed colours. The bar owns the provider it is given.
    if (wxSettingsUI::GetLong("Ribbon bar style", 0) == 1)
        m_ribbon->SetArtProvider(new wxRibbonAUIArtProvider);
    else
    {
        auto* art = new wxRibbonMSWArtProvider;
        art->SetColourScheme(wxColour(194, 216, 241), wxColour(255, 223, 114), wxColour(0, 0, 0));
        m_ribbon->SetArtProvider(art);
    }

    struct sPanel
    {
        const char* page;
        const char* panel;
        std::vector<sRibbonButton> buttons;
    };
    const sPanel panels[] = {
        {"General",
         "Bookmarks",
         {{3009, "Add", "Add new tree", "IDC_ICO_TREEADD", wxART_NEW},
          {3010, "Delete", "Delete current tree", "IDC_ICO_TREEDEL", wxART_DELETE},
          {3011, "Rename", "Rename current tree", "IDC_ICO_TREEREN", wxART_EDIT}}},
        {nullptr,
         "Equipment Tree",
         {{3013, "Expand", "Expand all tree", "IDC_ICO_TREEEXP", wxART_PLUS},
          {3012, "Collapse", "Collapse all tree", "IDC_ICO_TREESHR", wxART_MINUS},
          {3014, "Report", "Show report on all tree", "IDC_ICO_TREEREP", wxART_REPORT_VIEW}}},
        {nullptr, "Mnemo", {{20000, "EditMode", "Toggle edit mode", "IDC_ICO_EDITMNEMO", wxART_EDIT}}},
        {nullptr,
         "Routes",
         {{2003, "Load", "Load route to device", "IDC_ICO_ROUTELOAD", wxART_GO_FORWARD},
          {2004, "Unload", "Unload device", "IDC_ICO_ROUTEUNLD", wxART_GO_BACK}}},
        {nullptr, "", {{5009, "Help", "Help F1", "IDC_ICO_HELP", wxART_HELP}}},
        {"Data",
         "Data Base",
         {{5003, "Backup", "Save DataBase", "IDC_ICO_EXPORT", wxART_FILE_SAVE},
          {5000, "Restore", "Load DataBase", "IDC_ICO_IMPORT", wxART_FILE_OPEN}}},
        {nullptr,
         "Settings",
         {{2011, "Settings", "General settings", "IDC_ICO_PROPGRID", wxART_LIST_VIEW},
          {2001, "Images", "Configure images", "IDC_ICO_PROPPICT", wxART_MISSING_IMAGE},
          {2000, "Icons", "Configure icons", "IDC_ICO_INFO", wxART_INFORMATION},
          {2012, "Acquisition", "Acquisition parameter sets", nullptr, wxART_EXECUTABLE_FILE},
          {2013, "Alarm Limits", "Alarm sets", "IDC_ICO_PROPALRT", wxART_WARNING},
          {2014, "Templates", "Configure templates", "IDC_ICO_PROPTPLS", wxART_COPY}}},
    };

    // Kept across the loop's rounds: it is the page that rows without a page name add to.
    wxRibbonPage* page = nullptr;
    for (const sPanel& p : panels)
    {
        if (p.page)
        {
            page = new wxRibbonPage(m_ribbon, wxID_ANY, wxGetTranslation(p.page));
            KeepDefaultAttributes(page);
        }
        // An empty caption is not looked up, because in a gettext catalogue the empty text is the
        // key of the header entry.
        auto* panel = new wxRibbonPanel(page, wxID_ANY, *p.panel ? wxGetTranslation(p.panel) : wxString(),
                                        wxNullBitmap, wxDefaultPosition, wxDefaultSize, 0);
        KeepDefaultAttributes(panel);
        auto* bar = new wxRibbonButtonBar(panel);
        KeepDefaultAttributes(bar);
        for (const sRibbonButton& b : p.buttons)
        {
            wxBitmap bitmap;
            if (b.resource)
                bitmap = GetResourceBitmap(b.resource, b.fallback, iconSize);
            else
            {
                // Taken by "Acquisition", the one button without a resource. The art provider is
                // asked first under a client id of its own, and only when it has no bitmap is the
                // same name tried as a resource, with the button's fallback art.
                bitmap =
                    wxArtProvider::GetBitmap("wxART_DEV_PLAYER", "wxART_OTHER_C", wxSize(iconSize, iconSize));
                if (!bitmap.IsOk())
                    bitmap = GetResourceBitmap("wxART_DEV_PLAYER", b.fallback, iconSize);
            }
            // With the text setting off the label is empty and the button shows its icon alone;
            // the help text is passed either way. Only the edit mode button stays pressed between
            // clicks.
            bar->AddButton(b.id, showText ? wxGetTranslation(b.label) : wxString(), bitmap,
                           wxGetTranslation(b.help),
                           b.id == ID_MAIN_EDIT_MODE ? wxRIBBON_BUTTON_TOGGLE : wxRIBBON_BUTTON_NORMAL);
        }
        // Compares the untranslated key of the table, so the test holds in every language. Without
        // transfer both buttons stay visible but disabled.
        if (wxString(p.panel) == "Routes" && !wxRouteCommands::IsTransferEnabled())
        {
            bar->EnableButton(ID_MAIN_ROUTE_LOAD, false);
            bar->EnableButton(ID_MAIN_ROUTE_UNLOAD, false);
        }
    }
}

void wxDbConfigFrame::BuildPanes()
{
    // The dock manager works on this panel and not on the frame, which leaves the ribbon and the
    // info bar to the frame's own sizer. Every pane must be a child of this panel.
    m_managed =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    m_manager.SetManagedWindow(m_managed);
    m_manager.GetArtProvider()->SetMetric(wxAUI_DOCKART_SASH_SIZE, 1);
    m_manager.GetArtProvider()->SetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE, 0);

    m_notebook = new wxAuiNotebookE(m_managed, ID_MAIN_NOTEBOOK, wxDefaultPosition, wxDefaultSize,
                                    wxAUI_NB_SCROLL_BUTTONS | wxBORDER_NONE);
    m_canvas = new wxPanel(m_managed);
    m_info = new wxPanel(m_managed);

    m_picture = new wxStaticBitmap(m_info, wxID_ANY, wxBitmap(32, 32));
    m_name = new wxStaticText(m_info, wxID_ANY, wxString());
    m_description = new wxStaticText(m_info, wxID_ANY, wxString());
    // One font object serves both labels: SetFont keeps its own copy, so the name stays at 12
    // points when the size is changed to 9 for the description.
    wxFont bold = m_name->GetFont();
    bold.SetPointSize(12);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    m_name->SetFont(bold);
    m_name->SetForegroundColour(wxColour(0, 0, 128));
    bold.SetPointSize(9);
    m_description->SetFont(bold);
    auto* labels = new wxBoxSizer(wxVERTICAL);
    labels->Add(m_name, 0, wxALL, 2);
    labels->Add(m_description, 0, wxALL, 2);
    auto* strip = new wxBoxSizer(wxHORIZONTAL);
    strip->Add(m_picture, 0, wxALL | wxALIGN_CENTER_VERTICAL, 4);
    strip->Add(labels, 1, wxALIGN_CENTER_VERTICAL);

    // Without its logo file the strip keeps the logo's usual height.
    wxBitmap logo(1, 48);
    wxImage logoImage;
    {
        // Silences the load error for this block only, as the logo is optional. The path is
        // relative, so the file is looked for under the working directory.
        const wxLogNull quiet;
        if (logoImage.LoadFile("Report/kestron.png", wxBITMAP_TYPE_ANY))
            logo = wxBitmap(logoImage);
    }
    // The logo is not added to strip, so the sizer neither places it nor counts its size.
    m_logo = new wxStaticBitmap(m_info, ID_MAIN_LOGO, logo, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    m_logo->SetCursor(wxCursor(wxCURSOR_HAND));
    m_logo->Bind(wxEVT_LEFT_DCLICK, &wxDbConfigFrame::OnLogoDClick, this);
    m_info->SetSizerAndFit(strip);

    m_canvas->Bind(wxEVT_SIZE, &wxDbConfigFrame::OnCanvasSize, this);

    // wxAUI writes pane names into its saved layouts and matches them on loading, so a renamed
    // pane no longer finds its stored place.
    m_manager.AddPane(m_notebook, wxAuiPaneInfo()
                                      .Name("notebook")
                                      .Caption(_("Equipments"))
                                      .CaptionVisible(true)
                                      .Left()
                                      .Layer(1)
                                      .MinSize(200, -1)
                                      .CloseButton(false));
    m_schemeCommands = std::make_unique<wxSchemeCommands>(*this, m_canvas);
    m_manager.AddPane(m_canvas,
                      wxAuiPaneInfo().Name("canvas").CenterPane().MinSize(300, 200).CloseButton(false));
    // Equal minimum and maximum heights, together with Fixed, keep this pane exactly as high as
    // the logo: 48 pixels when no file was loaded.
    const int logoHeight = logo.GetHeight();
    m_manager.AddPane(m_info, wxAuiPaneInfo()
                                  .Name("info")
                                  .CaptionVisible(false)
                                  .Top()
                                  .MinSize(-1, logoHeight)
                                  .MaxSize(-1, logoHeight)
                                  .Fixed()
                                  .CloseButton(false));
    m_routes = new wxListCtrl(m_managed, ID_MAIN_ROUTES, wxDefaultPosition, wxDefaultSize,
                              wxLC_REPORT | wxBORDER_NONE);
    // Docked left like the notebook but on layer 0. Higher layers lie further out, so the notebook
    // on layer 1 takes the outer edge and the list sits between it and the canvas.
    m_manager.AddPane(m_routes, wxAuiPaneInfo()
                                    .Name("list")
                                    .Caption(_("Routes"))
                                    .CaptionVisible(true)
                                    .Left()
                                    .Layer(0)
                                    .Position(1)
                                    .BestSize(360, 300)
                                    .CloseButton(false));
    // The list takes ownership of the drop target and deletes it.
    m_routes->SetDropTarget(new wxDnDText(this));
    m_routes->Bind(wxEVT_CONTEXT_MENU, &wxDbConfigFrame::OnRoutesContextMenu, this);
    m_routes->AppendColumn("#", wxLIST_FORMAT_RIGHT, 32);
    m_routes->AppendColumn(_("Name"), wxLIST_FORMAT_LEFT, 120);
    m_routes->AppendColumn(_("Device"), wxLIST_FORMAT_LEFT, 80);
    m_routes->AppendColumn(_("Description"), wxLIST_FORMAT_LEFT, 200);

    // Made last, when the controls exist: wxBookmarkCommands, for one, copies the notebook pointer
    // in its constructor, and a null one would stay null.
    m_routeCommands = std::make_unique<wxRouteCommands>(*this, m_routes);
    m_bookmarkCommands = std::make_unique<wxBookmarkCommands>(*this);
    m_reportCommands = std::make_unique<wxReportCommands>(*this, m_routes);
    m_alarmSetCommands = std::make_unique<wxAlarmSetCommands>(*this);
    m_templateCommands = std::make_unique<wxTemplateCommands>(*this);
}

void wxDbConfigFrame::BuildStatusBar()
{
    CreateStatusBar(3);
    // Negative widths are shares of what the fixed field leaves. In a bar with 1208 pixels to
    // divide, 208 go to the last field and the other 1000 split 2 to 3, into 400 and 600.
    const int widths[] = {-2, -3, 208};
    SetStatusWidths(3, widths);
    SetStatusText(_("Navigate mode"), 2);
    wxDb& db = *m_connection->GetDb();
    SetStatusText("DBMS " + InfoText(db, SQL_DBMS_NAME) + " " + InfoText(db, SQL_DBMS_VER) + ";  " + "ODBC " +
                      InfoText(db, SQL_DRIVER_NAME) + " " + InfoText(db, SQL_DRIVER_VER),
                  0);
}

// Adds a page for each equipment tree and tells whether there was one. A failed query gives false
// like an empty table, and the constructor then gives up the window.
bool wxDbConfigFrame::AddTrees()
{
    m_trees->SetWhereClause(wxString::Format("Type=%d", equipmentTreeType));
    bool any = false;
    if (m_trees->Query())
    {
        while (m_trees->GetNext())
        {
            // Reads the row m_trees stands on, so AddTreePage must not run a query on m_trees;
            // that would break off this loop.
            AddTreePage();
            any = true;
        }
    }
    // Ends the read's transaction whether or not the query succeeded.
    m_connection->GetDb()->CommitTrans();
    return any;
}

size_t wxDbConfigFrame::AddTreePage()
{
    wxDb* db = m_connection->GetDb();
    const int iconSize = static_cast<int>(wxSettingsUI::GetLong("Tree icon size", 16));
    // Each page gets a table object of its own, on the table its row names, and the tree takes it
    // over by the move. The trees, node types and images stay shared between the pages.
    auto treeTable = std::make_unique<wxDbVibroTr>(db, DbCharToString(*m_trees, m_trees->TableName), true);
    // The row's ID becomes the window id, by which the bookmark commands find the row again. A
    // stored icon size of zero or less falls back to 16.
    auto* tree =
        new wxDbTree(m_trees.get(), m_nodetypes.get(), m_images.get(), std::move(treeTable), m_notebook,
                     static_cast<wxWindowID>(m_trees->ID), iconSize > 0 ? iconSize : 16, wxDefaultPosition,
                     wxDefaultSize, wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxBORDER_NONE);
    // Appended without being selected, so the index is the page count less one: 2 for the third
    // page. A caller that wants the page in front selects it by the returned index.
    m_notebook->AddPage(tree, m_trees->GetShortName(), false);
    const size_t page = m_notebook->GetPageCount() - 1;
    m_notebook->SetPageToolTip(page, DbCharToString(*m_trees, m_trees->LongName));
    return page;
}

bool wxDbConfigFrame::IsLocalServer(const wxString& serverText)
{
    // The connector reports the host it was given: "localhost" over the socket, the name or address of the
    // host over TCP, where the loopback addresses are this machine too.
    const wxString host = serverText.Lower();
    // "localhost" may stand anywhere in the text, but a loopback address has to be the whole of
    // it. A text such as "LocalHost via socket" counts as local after lowering; "plant-db" and an
    // empty text do not, so the keep-alive timer starts for them.
    return host.Contains("localhost") || host == "127.0.0.1" || host == "::1";
}
