/*
 * Keeps named cursors, bitmaps and icons in one registry shared by the whole program and answers
 * requests from it. A request looks in the map of its kind first, then asks the host's source and
 * stores what that returns; if no valid image results, the caller gets the stock fallback. A
 * toolkit module empties the registry at exit, after which requests yield only fallbacks unless
 * the host registers again.
 */
#include "wxCurva/objects/curvaresource.h"

#include <wx/module.h>

#include <map>

namespace
{
struct Registry
{
    // Images by name, with the invalid images of names the source has none of.
    std::map<wxString, wxCursor> cursors;
    std::map<wxString, wxBitmap> bitmaps;
    std::map<wxString, wxIcon> icons;
    wxCurvaImageSource source;
};

Registry& TheRegistry()
{
    // Built on the first call, so the registry is ready whenever the host first registers
    // something.
    static Registry registry;
    return registry;
}

// The image of name, made by make on first demand when it is not registered.
template <class T>
bool Find(std::map<wxString, T>& images, const std::function<T(const wxString&)>& make, const wxString& name,
          T& image)
{
    auto found = images.find(name);
    if (found == images.end())
    {
        // Nothing is stored when there is no maker, so a source set later can still supply this
        // name.
        if (!make)
            return false;
        // An invalid result is stored too, so the maker is not asked again for a name it lacks.
        found = images.emplace(name, make(name)).first;
    }
    if (!found->second.IsOk())
        return false;
    image = found->second;
    return true;
}

// Toolkit images must be released while the toolkit still runs, not by the static destructors after it.
class wxCurvaResourcesModule : public wxModule
{
public:
    // Returning false here would make the toolkit abandon the program's start.
    bool OnInit() override { return true; }
    void OnExit() override { wxCurvaResources::Clear(); }

private:
    wxDECLARE_DYNAMIC_CLASS(wxCurvaResourcesModule);
};
wxIMPLEMENT_DYNAMIC_CLASS(wxCurvaResourcesModule, wxModule);
} // namespace

void wxCurvaResources::SetSource(const wxCurvaImageSource& source)
{
    // Images already stored stay, including invalid ones; a new source is asked only for names not
    // yet in the maps.
    TheRegistry().source = source;
}

void wxCurvaResources::AddCursor(const wxString& name, const wxCursor& cursor)
{
    // Assignment replaces an image already stored under the name, including an invalid one left by
    // an earlier request.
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
    Registry& registry = TheRegistry();
    return Find(registry.cursors, registry.source.cursor, name, cursor) ? cursor : wxCursor(fallback);
}

wxBitmap wxCurvaResources::GetBitmap(const wxString& name, const wxArtID& fallback)
{
    wxBitmap bitmap;
    Registry& registry = TheRegistry();
    return Find(registry.bitmaps, registry.source.bitmap, name, bitmap)
               ? bitmap
               : wxArtProvider::GetBitmap(fallback, wxART_MENU);
}

wxIcon wxCurvaResources::GetIcon(const wxString& name, const wxArtID& fallback)
{
    wxIcon icon;
    Registry& registry = TheRegistry();
    return Find(registry.icons, registry.source.icon, name, icon)
               ? icon
               : wxArtProvider::GetIcon(fallback, wxART_FRAME_ICON);
}

void wxCurvaResources::Clear()
{
    Registry& registry = TheRegistry();
    registry.cursors.clear();
    registry.bitmaps.clear();
    registry.icons.clear();
    // Also releases whatever the host's functions hold captured.
    registry.source = wxCurvaImageSource();
}
