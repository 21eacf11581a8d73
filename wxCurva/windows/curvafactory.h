// The chart factory: chart window classes registered by name, and the stored chart trees of the
// configuration turned into tree items with hidden chart windows, or into menu items, and written back.
#pragma once

#include <wx/confbase.h>
#include <wx/menu.h>
#include <wx/treectrl.h>

#include <map>

// Makes the chart window of the stored group name below the configuration's current path; null when it
// cannot.
using wxCurvaCreator = wxWindow* (*)(wxWindow* parent, const wxString& name, long style);

// A stored tree is a group whose subgroups are charts (groups that hold "PlotAreaMode") or folders of
// further charts and folders. Charts save and load through the process configuration, so config is that
// one.
class wxCurvaFactory
{
public:
    // "wxCurvaWindow" and "wxStripWindow" are registered.
    wxCurvaFactory();
    wxCurvaFactory(const wxCurvaFactory& other) = default;
    wxCurvaFactory& operator=(const wxCurvaFactory& other) = default;
    virtual ~wxCurvaFactory();

    virtual unsigned Count() const;
    // Registered names in alphabetical order; empty when i is not below Count.
    virtual wxString GetName(unsigned i) const;
    // false for a null creator or a name already registered, whose creator stays.
    virtual bool AddClass(const wxString& name, wxCurvaCreator creator);
    // Null for a class name that is not registered.
    virtual wxWindow* CreateInstance(const wxString& className, wxWindow* parent, const wxString& name,
                                     long style);
    // Folders (image 0) and charts (image 1, each with a hidden window of the class as its item data)
    // below top, from the current group of config. Returns the number of chart windows made.
    virtual int CreateTree(const wxString& className, wxWindow* parent, long style, wxConfigBase* config,
                           wxTreeCtrl* tree, wxTreeItemId top);
    // One item per chart numbered from firstId on, a submenu per folder. Returns the number of charts.
    virtual int CreateMenu(const wxString& className, wxConfigBase* config, wxMenu* menu, int firstId);

    // Writes the charts below item into groups named as their items (frames into the group of their
    // title); groups of charts no longer in the tree stay. Items whose text is no plain group name are left
    // out with a log entry. Returns the number of charts written.
    static int SaveTree(wxConfigBase* config, wxTreeCtrl* tree, wxTreeItemId item);

    // Stored trees past these bounds are refused whole: no real chart tree comes near them.
    static constexpr int kMaxDepth = 16;
    static constexpr int kMaxGroups = 1000;

protected:
    // Adds the tree below the current group of config to the tree (when given) and the menu (when given);
    // count and nextId run on through the folders. false, adding nothing, for an unregistered class or a
    // tree past the bounds (with a log entry).
    bool LoadChartTree(const wxString& className, wxWindow* parent, long style, wxConfigBase* config,
                       int& count, wxTreeCtrl* tree, wxTreeItemId parentItem, wxMenu* menu, int& nextId);

private:
    void LoadGroups(const wxString& className, wxWindow* parent, long style, wxConfigBase* config, int& count,
                    wxTreeCtrl* tree, wxTreeItemId parentItem, wxMenu* menu, int& nextId);

    std::map<wxString, wxCurvaCreator> m_classes;
};
