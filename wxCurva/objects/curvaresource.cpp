#include "wxCurva/objects/curvaresource.h"

#include <wx/module.h>

#include <map>

namespace
{
struct Registry
{
    std::map<wxString, wxCursor> cursors;
    std::map<wxString, wxBitmap> bitmaps;
    std::map<wxString, wxIcon> icons;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

template <class T>
bool Find(const std::map<wxString, T>& images, const wxString& name, T& image)
{
    const auto found = images.find(name);
    if (found == images.end() || !found->second.IsOk())
        return false;
    image = found->second;
    return true;
}

// Toolkit images must be released while the toolkit still runs, not by the static destructors after it.
class wxCurvaResourcesModule : public wxModule
{
public:
    bool OnInit() override { return true; }
    void OnExit() override { wxCurvaResources::Clear(); }

private:
    wxDECLARE_DYNAMIC_CLASS(wxCurvaResourcesModule);
};
wxIMPLEMENT_DYNAMIC_CLASS(wxCurvaResourcesModule, wxModule);
} // namespace

void wxCurvaResources::AddCursor(const wxString& name, const wxCursor& cursor)
{
    TheRegistry().cursors[name] = cursor;
}

void wxCurvaResources::AddBitmap(const wxString& name, const wxBitmap& bitmap)
{
    TheRegistry().bitmaps[name] = bitmap;
}

void wxCurvaResources::AddIcon(const wxString& name, const wxIcon& icon)
{
    TheRegistry().icons[name] = icon;
}

wxCursor wxCurvaResources::GetCursor(const wxString& name, wxStockCursor fallback)
{
    wxCursor cursor;
    return Find(TheRegistry().cursors, name, cursor) ? cursor : wxCursor(fallback);
}

wxBitmap wxCurvaResources::GetBitmap(const wxString& name, const wxArtID& fallback)
{
    wxBitmap bitmap;
    return Find(TheRegistry().bitmaps, name, bitmap) ? bitmap
                                                     : wxArtProvider::GetBitmap(fallback, wxART_MENU);
}

wxIcon wxCurvaResources::GetIcon(const wxString& name, const wxArtID& fallback)
{
    wxIcon icon;
    return Find(TheRegistry().icons, name, icon) ? icon : wxArtProvider::GetIcon(fallback, wxART_FRAME_ICON);
}

void wxCurvaResources::Clear()
{
    Registry& registry = TheRegistry();
    registry.cursors.clear();
    registry.bitmaps.clear();
    registry.icons.clear();
}
