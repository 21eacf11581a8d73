/*
 * Builds the main window and handles its simple commands. The window class name given to the
 * constructor picks strip or chart mode, and that choice decides the caption, the icons, the
 * pickers and the kind of window the factory makes. The tree fills the left pane of a splitter;
 * the right pane holds the selected item's chart window or an empty panel, exchanged through
 * ReplaceShown. Selecting an item leads to ShowChart, so the controls must exist before the stored
 * state is loaded.
 */
#include "viewer/frame/mainframe.h"

#include "viewer/data/db_provider.h"
#include "viewer/data/updater.h"
#include "viewer/windows/dbchartwindow.h"
#include "viewer/windows/dbstripwindow.h"
#include "wxCurva/control/chartbase.h"
#include "wxCurva/windows/curvaitemdata.h"
#include "wxUtils/datetimepicker.h"
#include "wxUtils/resource_bitmap.h"
#include "wxUtils/settingsui.h"

#include <wx/aboutdlg.h>
#include <wx/artprov.h>
#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/timectrl.h>
#include <wx/utils.h>

// These strings are both the mode switch and the keys under which the factory registers the window
// classes.
const char* const kStripWindowClass = "wxDbStripWindow";
const char* const kChartWindowClass = "wxDbChartWindow";

// clang-format off
wxBEGIN_EVENT_TABLE(wxMainFrame, wxAdvFrame)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_VIEW_ADD_GROUP, wxMainFrame::OnAddGroup)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_VIEW_ADD_CHART, wxMainFrame::OnAddChart)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_VIEW_DELETE, wxMainFrame::OnDeleteChart)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_VIEW_EDIT, wxMainFrame::OnEditChart)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_VIEW_COLLAPSE, wxMainFrame::OnCollapse)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_VIEW_EXPAND, wxMainFrame::OnExpand)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_VIEW_TO_CHART, wxMainFrame::OnToChart)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_VIEW_FROM_CHART, wxMainFrame::OnFromChart)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_VIEW_ABOUT, wxMainFrame::OnAbout)
    EVT_TREE_SEL_CHANGED(ID_VIEW_TREE, wxMainFrame::OnSelChanged)
    EVT_TREE_BEGIN_LABEL_EDIT(ID_VIEW_TREE, wxMainFrame::OnBeginLabelEdit)
    EVT_TREE_END_LABEL_EDIT(ID_VIEW_TREE, wxMainFrame::OnEndLabelEdit)
    EVT_TREE_ITEM_ACTIVATED(ID_VIEW_TREE, wxMainFrame::OnItemActivated)
    EVT_TREE_ITEM_GETTOOLTIP(ID_VIEW_TREE, wxMainFrame::OnToolTip)
    EVT_TREE_BEGIN_DRAG(ID_VIEW_TREE, wxMainFrame::OnBeginDrag)
    EVT_TREE_BEGIN_RDRAG(ID_VIEW_TREE, wxMainFrame::OnBeginDrag)
    EVT_TREE_END_DRAG(ID_VIEW_TREE, wxMainFrame::OnEndDrag)
    EVT_CLOSE(wxMainFrame::OnClose)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
wxString ModeTitle(bool strip)
{
    return strip ? _("Current data strips") : _("Archive data charts");
}

// One row of a ribbon table. Label and help are kept untranslated here and looked up when
// AddButtons runs.
struct RibbonButton
{
    int id;
    const char* label;
    const char* help;
    const char* resource; // null: the art of fallback
    wxArtID fallback;
};

void AddButtons(wxRibbonButtonBar* bar, const std::vector<RibbonButton>& buttons, int iconSize)
{
    for (const RibbonButton& b : buttons)
    {
        const wxBitmap bitmap =
            b.resource ? GetResourceBitmap(b.resource, b.fallback, iconSize)
                       : wxArtProvider::GetBitmap(b.fallback, wxART_TOOLBAR, wxSize(iconSize, iconSize));
        // An empty help text is passed on as an empty string without a catalogue lookup.
        bar->AddButton(b.id, wxGetTranslation(b.label), bitmap,
                       *b.help ? wxGetTranslation(b.help) : wxString());
    }
}

wxRibbonPanel* AddPanel(wxRibbonPage* page, const char* label)
{
    return new wxRibbonPanel(page, wxID_ANY, wxGetTranslation(label), wxNullBitmap, wxDefaultPosition,
                             wxDefaultSize, wxRIBBON_PANEL_DEFAULT_STYLE);
}
} // namespace

wxMainFrame::wxMainFrame(wxCurvaBaseUpdater* updater, const wxString& className, const wxString& path)
    : wxAdvFrame(nullptr, wxID_ANY, ModeTitle(className == kStripWindowClass)), m_className(className),
      m_updater(updater)
{
    // Only the current mode's class is registered, so stored sets and new charts both use it. This
    // must come before LoadState, which creates the stored windows through the factory.
    m_factory.AddClass(m_className, IsStripMode() ? &wxDbStripWindow::Create : &wxDbChartWindow::Create);
    // With a provider of another type the access level stays 0 and the tree cannot be changed. The
    // level must be known before BuildRibbon, which disables the buttons by it.
    if (auto* provider = dynamic_cast<wxDbDataProvider*>(m_updater->GetProvider()))
        m_access = provider->GetAccess();
    CreateStatusBar(2);
    BuildRibbon();

    m_splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_BORDER,
                                      "splitter");
    m_splitter->SetMinimumPaneSize(100);
    m_tree = new wxTreeCtrl(m_splitter, ID_VIEW_TREE, wxDefaultPosition, wxDefaultSize,
                            wxTR_HIDE_ROOT | wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_EDIT_LABELS);
    // The order fixes the image numbers: 0 is the folder used for groups, 1 the file used for
    // charts. OnAddGroup and OnAddChart pass these numbers. AssignImageList hands the list to the
    // tree, which deletes it.
    auto* images = new wxImageList(16, 16);
    images->Add(wxArtProvider::GetBitmap(wxART_FOLDER, wxART_OTHER, wxSize(16, 16)));
    images->Add(wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, wxSize(16, 16)));
    m_tree->AssignImageList(images);
    m_tree->AddRoot(_("Strips"));
    // This panel lives as long as the splitter and fills the right pane whenever no chart is
    // shown.
    m_empty = new wxPanel(m_splitter);
    m_splitter->SplitVertically(m_tree, m_empty, 100);

    wxIconBundle icons;
    const char* icon = IsStripMode() ? "IDC_ICO_STRIP" : "IDC_ICO_CHART";
    for (int size : {16, 32})
    {
        wxIcon one;
        one.CopyFromBitmap(GetResourceBitmap(icon, wxART_REPORT_VIEW, size));
        icons.AddIcon(one);
    }
    SetIcons(icons);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_ribbon, 0, wxEXPAND);
    sizer->Add(m_splitter, 1, wxEXPAND);
    SetSizer(sizer);
    // Last, because it sets the sash and the pickers and may select an item, which at once shows
    // that chart in the splitter.
    LoadState(path);
}

wxMainFrame::~wxMainFrame() = default;

// Any class name other than the strip one counts as chart mode.
bool wxMainFrame::IsStripMode() const
{
    return m_className == kStripWindowClass;
}

void wxMainFrame::BuildRibbon()
{
    m_ribbon = new wxRibbonBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxRIBBON_BAR_SHOW_PAGE_LABELS | wxRIBBON_BAR_SHOW_PANEL_EXT_BUTTONS |
                                   wxRIBBON_BAR_SHOW_HELP_BUTTON);
    const int iconSize = static_cast<int>(wxSettingsUI::GetLong("Tools icon size", 16));
    // Style 1 selects the AUI look, any other value the MSW look with its own colours. The ribbon
    // bar takes ownership of the art provider.
    if (wxSettingsUI::GetLong("Ribbon bar style", 0) == 1)
        m_ribbon->SetArtProvider(new wxRibbonAUIArtProvider);
    else
    {
        auto* art = new wxRibbonMSWArtProvider;
        art->SetColourScheme(wxColour(194, 216, 241), wxColour(255, 223, 114), wxColour(0, 0, 0));
        m_ribbon->SetArtProvider(art);
    }
    auto* page = new wxRibbonPage(m_ribbon, wxID_ANY, wxString());

    m_chartsBar = new wxRibbonButtonBar(AddPanel(page, "Charts"));
    AddButtons(m_chartsBar,
               {{ID_VIEW_ADD_GROUP, "Group", "Add group", "IDC_ICO_TREEADD", wxART_NEW_DIR},
                {ID_VIEW_ADD_CHART, "Chart", "Add chart", "IDC_ICO_TREEADD", wxART_NEW},
                {ID_VIEW_DELETE, "Delete", "Delete chart", "IDC_ICO_TREEDEL", wxART_DELETE},
                {ID_VIEW_EDIT, "Settings", "Edit chart", "IDC_ICO_PROPGEN", wxART_EDIT}},
               iconSize);
    AddButtons(new wxRibbonButtonBar(AddPanel(page, "Chart Tree")),
               {{ID_VIEW_EXPAND, "Expand", "Expand all tree", "IDC_ICO_TREEEXP", wxART_PLUS},
                {ID_VIEW_COLLAPSE, "Collapse", "Collapse all tree", "IDC_ICO_TREESHR", wxART_MINUS}},
               iconSize);
    const wxDateTime today = wxDateTime::Today();
    // Each mode creates only its own pickers and leaves the other mode's pointers null, so code
    // using them must check the mode or the pointer first. Today is just a start value until
    // LoadState sets the stored one.
    if (IsStripMode())
    {
        wxRibbonPanel* panel = AddPanel(page, "Time range");
        m_span = new wxTimePickerCtrl(panel, wxID_ANY, today, wxDefaultPosition, wxDefaultSize, wxTP_DEFAULT,
                                      wxDefaultValidator, "timectrl");
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(m_span, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
        panel->SetSizer(sizer);
    }
    else
    {
        // The second part of each pair is the address of a member pointer, so the assignment in
        // the loop fills m_start on the first pass and m_end on the second.
        for (auto [label, picker] : {std::pair{"Start date", &m_start}, std::pair{"End date", &m_end}})
        {
            wxRibbonPanel* panel = AddPanel(page, label);
            *picker = new wxDateTimePickerCtrlUniv(panel, wxID_ANY, today);
            auto* sizer = new wxBoxSizer(wxHORIZONTAL);
            sizer->Add(*picker, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
            panel->SetSizer(sizer);
        }
    }
    AddButtons(new wxRibbonButtonBar(AddPanel(page, "Sync")),
               {{ID_VIEW_TO_CHART, "To chart", "Synchronize chart by range", nullptr, wxART_GO_DOWN},
                {ID_VIEW_FROM_CHART, "From chart", "Synchronize range by chart", nullptr, wxART_GO_UP}},
               iconSize);
    AddButtons(new wxRibbonButtonBar(AddPanel(page, "Help")),
               {{ID_VIEW_ABOUT, "About", "", nullptr, wxART_QUESTION}}, 16);
    if (!CanChangeTree())
    {
        // Relies on the four ids being consecutive, 3301 to 3304. A command numbered between them
        // would be disabled too, and one placed outside would stay enabled.
        for (int id = ID_VIEW_ADD_GROUP; id <= ID_VIEW_EDIT; ++id)
            m_chartsBar->EnableButton(id, false);
    }
    // Lays the ribbon out, so it has to follow the creation of its panels and buttons.
    m_ribbon->Realize();
}

// Goes from the item to its attached data and from there to the window. Groups are appended
// without data and give null, which the other methods use as their test for a group.
wxCurvaBaseWindow* wxMainFrame::ItemWindow(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return nullptr;
    auto* data = dynamic_cast<wxCurvaItemData*>(m_tree->GetItemData(item));
    return data ? dynamic_cast<wxCurvaBaseWindow*>(data->GetChartPtr()) : nullptr;
}

// The empty panel is not a chart window, so the cast turns it into null.
wxCurvaBaseWindow* wxMainFrame::GetShownWindow() const
{
    return dynamic_cast<wxCurvaBaseWindow*>(m_splitter->GetWindow2());
}

// Exchanges the right pane without destroying the window that leaves it: a hidden chart stays
// alive for its tree item, and a caller that wants it gone must destroy it afterwards.
void wxMainFrame::ReplaceShown(wxWindow* window)
{
    wxWindow* shown = m_splitter->GetWindow2();
    wxWindow* next = window ? window : m_empty;
    // Also covers a request for the empty panel while it is already shown.
    if (shown == next)
        return;
    if (shown)
    {
        shown->Hide();
        m_splitter->ReplaceWindow(shown, next);
    }
    else
        m_splitter->SplitVertically(m_tree, next, m_splitter->GetSashPosition());
    next->Show();
}

void wxMainFrame::OnCollapse(wxRibbonButtonBarEvent&)
{
    m_tree->CollapseAll();
}

void wxMainFrame::OnExpand(wxRibbonButtonBarEvent&)
{
    m_tree->ExpandAll();
}

void wxMainFrame::OnToolTip(wxTreeEvent& event)
{
    // Groups have no window and so set no tooltip.
    if (wxCurvaBaseWindow* window = ItemWindow(event.GetItem()))
        event.SetToolTip(window->Chart().Title().GetText());
}

void wxMainFrame::OnAbout(wxRibbonButtonBarEvent&)
{
    wxAboutDialogInfo info;
    info.SetIcon(GetIcon());
    info.SetName("wxCurvaView");
    info.SetVersion("2.5.2529");
    info.SetDescription(ModeTitle(IsStripMode()) + "\n" + _("Author") + ": Kestron Omnira\n" +
                        wxVERSION_STRING + "\n" + wxGetOsDescription());
    wxAboutBox(info, this);
}

void wxMainFrame::OnClose(wxCloseEvent&)
{
    // Must come before Destroy, because it reads the geometry, the pickers and the tree.
    SaveState();
    Destroy();
}
