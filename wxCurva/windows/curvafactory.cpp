/*
 * Turns groups of a configuration into chart windows, tree items or menu entries, and writes a
 * tree of windows back. Window classes are registered by name with a creator function, which
 * loading looks up for each stored chart. Loading first measures the stored tree against fixed
 * limits and only then walks it recursively, folder by folder. Both directions work relative to
 * the configuration's current path, which scoped path changers move into a group and restore
 * afterwards.
 */
#include "wxCurva/windows/curvafactory.h"

#include "wxCurva/control/chartbase.h"
#include "wxCurva/windows/chartbasewind.h"
#include "wxCurva/windows/curvaframe.h"
#include "wxCurva/windows/curvaitemdata.h"
#include "wxCurva/windows/curvastripwind.h"
#include "wxCurva/windows/curvawindow.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <iterator>

namespace
{
// What tells a stored chart from a folder: every chart writes it.
const char* const kChartEntry = "PlotAreaMode";

// The names of the subgroups at the current path, at most limit + 1 of them, so that a caller bounding
// them never reads a huge group whole.
wxArrayString GroupNames(wxConfigBase* config, size_t limit)
{
    // Stops one past the limit: with limit 2 at most three names come back, enough for the caller
    // to see that there are too many.
    wxArrayString names;
    wxString name;
    long cookie = 0;
    for (bool more = config->GetFirstGroup(name, cookie); more && names.size() <= limit;
         more = config->GetNextGroup(name, cookie))
        names.Add(name);
    return names;
}

bool IsChart(wxConfigBase* config, const wxString& group)
{
    // The trailing slash matters: wxConfigPathChanger enters only what stands before the last
    // slash, so without it the test would look in the folder itself. The old path returns when the
    // object goes out of scope.
    const wxConfigPathChanger inGroup(config, group + "/");
    return config->HasEntry(kChartEntry);
}

// false once the folders below the current path hold more groups than left or nest deeper than depth.
bool WithinBounds(wxConfigBase* config, int depth, size_t& left)
{
    const wxArrayString groups = GroupNames(config, left);
    // Tested before the subtraction, since left is unsigned and would wrap around. It is shared by
    // reference through the recursion, so it bounds the whole tree: with 5 left and 3 groups here,
    // 2 remain for all folders below.
    if (groups.size() > left)
        return false;
    left -= groups.size();
    for (const wxString& group : groups)
    {
        // A chart counts as one group, but its own subgroups are neither counted nor entered.
        if (IsChart(config, group))
            continue;
        const wxConfigPathChanger inGroup(config, group + "/");
        // A folder without subgroups passes at any depth; at depth 0 a folder that holds a group
        // fails the check.
        if (config->GetNumberOfGroups(false) > 0 && (depth == 0 || !WithinBounds(config, depth - 1, left)))
            return false;
    }
    return true;
}

// A tree item's text enters the configuration as one group name: a separator or a dot name would write
// elsewhere.
bool IsPlainGroupName(const wxString& name)
{
    return !name.empty() && name != "." && name != ".." && !name.Contains("/");
}

// A chart window saves itself with its grid, a bare chart its settings; false for any other window.
bool SaveWindow(wxWindow* window)
{
    if (auto* chartWindow = dynamic_cast<wxCurvaBaseWindow*>(window))
        return chartWindow->Save();
    if (auto* chart = dynamic_cast<wxCurvaBase*>(window))
        return chart->Save();
    return false;
}
} // namespace

// The built-in classes take their names first, so a later AddClass with either name returns false
// and leaves these creators in place.
wxCurvaFactory::wxCurvaFactory()
{
    AddClass("wxCurvaWindow",
             [](wxWindow* parent, const wxString& name, long style) -> wxWindow*
             { return wxCurvaWindow::CreateFromConf(parent, name, style); });
    AddClass("wxStripWindow",
             [](wxWindow* parent, const wxString& name, long style) -> wxWindow*
             { return wxStripWindow::CreateFromConf(parent, name, style); });
}

wxCurvaFactory::~wxCurvaFactory() = default;

unsigned wxCurvaFactory::Count() const
{
    return static_cast<unsigned>(m_classes.size());
}

// The index follows the order of m_classes, not the order of registration calls; an index past the
// end gives an empty string.
wxString wxCurvaFactory::GetName(unsigned i) const
{
    if (i >= Count())
        return wxString();
    return std::next(m_classes.begin(), i)->first;
}

// Refuses an empty creator, so CreateInstance can call whatever it finds, and a name already
// taken, whose first creator stays.
bool wxCurvaFactory::AddClass(const wxString& name, wxCurvaCreator creator)
{
    return creator && m_classes.emplace(name, creator).second;
}

// Null means an unknown class or a creator that made no window; LoadGroups leaves such a chart out
// of the tree and the count.
wxWindow* wxCurvaFactory::CreateInstance(const wxString& className, wxWindow* parent, const wxString& name,
                                         long style)
{
    const auto found = m_classes.find(className);
    return found == m_classes.end() ? nullptr : found->second(parent, name, style);
}

int wxCurvaFactory::CreateTree(const wxString& className, wxWindow* parent, long style, wxConfigBase* config,
                               wxTreeCtrl* tree, wxTreeItemId top)
{
    int count = 0;
    // Only menu entries use up ids, so this one is just a placeholder.
    int nextId = 0;
    if (tree)
        LoadChartTree(className, parent, style, config, count, tree, top, nullptr, nextId);
    return count;
}

// Makes no windows: without a tree, LoadGroups only appends entries. Ids run on through the
// submenus in the order of the walk and folders take none, so with firstId 100 and three charts
// the entries are 100 to 102 and the result is 3.
int wxCurvaFactory::CreateMenu(const wxString& className, wxConfigBase* config, wxMenu* menu, int firstId)
{
    int count = 0;
    int nextId = firstId;
    if (menu)
        LoadChartTree(className, nullptr, 0, config, count, nullptr, wxTreeItemId(), menu, nextId);
    return count;
}

bool wxCurvaFactory::LoadChartTree(const wxString& className, wxWindow* parent, long style,
                                   wxConfigBase* config, int& count, wxTreeCtrl* tree,
                                   wxTreeItemId parentItem, wxMenu* menu, int& nextId)
{
    if (!config || m_classes.find(className) == m_classes.end())
        return false;
    // The check covers the whole tree before anything is created, so a refused tree leaves the
    // control, the menu and the count as they were.
    size_t left = kMaxGroups;
    if (!WithinBounds(config, kMaxDepth, left))
    {
        wxLogError(_("The stored chart tree at \"%s\" holds more than %d groups or more than %d levels of "
                     "folders; it is not loaded."),
                   config->GetPath(), kMaxGroups, kMaxDepth);
        return false;
    }
    LoadGroups(className, parent, style, config, count, tree, parentItem, menu, nextId);
    return true;
}

void wxCurvaFactory::LoadGroups(const wxString& className, wxWindow* parent, long style, wxConfigBase* config,
                                int& count, wxTreeCtrl* tree, wxTreeItemId parentItem, wxMenu* menu,
                                int& nextId)
{
    // The names are read first: creators and the folders below move through the configuration.
    for (const wxString& group : GroupNames(config, kMaxGroups))
    {
        if (IsChart(config, group))
        {
            // Stays true for a menu alone, where there is no window that could fail.
            bool counted = true;
            if (tree)
            {
                // Creators enter the chart's group themselves, from the folder's path.
                wxWindow* window = CreateInstance(className, parent, group, style);
                counted = window != nullptr;
                if (window)
                {
                    // Windows are created hidden from view and only attached to their items; the
                    // tree control owns the item data. Image 1 marks a chart, image 0 a folder.
                    window->Hide();
                    tree->AppendItem(parentItem, group, 1, -1, new wxCurvaItemData(window));
                }
            }
            if (menu)
                menu->Append(nextId++, group);
            if (counted)
                ++count;
            continue;
        }
        const wxTreeItemId folder = tree ? tree->AppendItem(parentItem, group, 0, -1) : wxTreeItemId();
        wxMenu* submenu = nullptr;
        if (menu)
        {
            submenu = new wxMenu;
            menu->AppendSubMenu(submenu, group);
        }
        // Lasts for this pass of the loop only, so the next name is again looked up from the
        // folder being read.
        const wxConfigPathChanger inGroup(config, group + "/");
        LoadGroups(className, parent, style, config, count, tree, folder, submenu, nextId);
    }
}

// Returns how many windows reported a successful save; folders add the sum of their children. A
// folder with three charts of which one fails gives 2.
int wxCurvaFactory::SaveTree(wxConfigBase* config, wxTreeCtrl* tree, wxTreeItemId item)
{
    if (!config || !tree || !item.IsOk())
        return 0;
    int saved = 0;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
         child = tree->GetNextChild(item, cookie))
    {
        // The item data decides the kind: an item with it stands for a window, one without it is a
        // folder.
        const auto* data = dynamic_cast<const wxCurvaItemData*>(tree->GetItemData(child));
        if (data)
        {
            // A frame is saved from the folder's path without entering a group, so its label is
            // not checked.
            if (auto* frame = dynamic_cast<wxCurvaBaseFrame*>(data->GetChartPtr()))
            {
                saved += frame->Save(wxString()) ? 1 : 0;
                continue;
            }
        }
        const wxString name = tree->GetItemText(child);
        if (!IsPlainGroupName(name))
        {
            wxLogError(_("The chart tree item \"%s\" is not saved: its name is no plain group name."), name);
            // For a folder this skips everything below it as well; its siblings are still saved.
            continue;
        }
        // Entered before saving, so both a window's settings and a folder's children are written
        // below the item's name.
        const wxConfigPathChanger inGroup(config, name + "/");
        if (data)
            saved += SaveWindow(data->GetChartPtr()) ? 1 : 0;
        else
            saved += SaveTree(config, tree, child);
    }
    return saved;
}
