// Tree item data that ties an item of a chart tree to its chart window, and the clonable item data it is
// a kind of, so that a copied tree item points to the same window.
#pragma once

#include <wx/treebase.h>
#include <wx/weakref.h>
#include <wx/window.h>

class wxClonableBase
{
public:
    virtual ~wxClonableBase() = default;
    // A new copy; the caller owns it (a tree control takes it over as an item's data).
    virtual wxClonableBase* Clone() const = 0;
};

class wxTreeItemDataClonable : public wxClonableBase, public wxTreeItemData
{
public:
    wxTreeItemDataClonable* Clone() const override = 0;
};

class wxCurvaItemData : public wxTreeItemDataClonable
{
public:
    // The window is not owned: it belongs to its parent window.
    explicit wxCurvaItemData(wxWindow* chart = nullptr) : m_chart(chart) {}

    wxCurvaItemData* Clone() const override { return new wxCurvaItemData(m_chart); }

    // Null once the window is destroyed (a chart frame the user closed), so the item never reaches a
    // window that is gone.
    wxWindow* GetChartPtr() const { return m_chart; }
    void SetChartPtr(wxWindow* chart) { m_chart = chart; }

private:
    wxWeakRef<wxWindow> m_chart;
};
