// The images a chart shows that belong to the running program: mouse cursors, menu bitmaps and frame icons
// registered by name by the host, or made by name on first demand by the host's source (the main program
// hands over its art provider's pictures), each with a stock stand-in when the host has none.
#pragma once

#include <wx/artprov.h>
#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/icon.h>
#include <wx/string.h>

#include <functional>

// Makes the image of a name when it is first asked for; an invalid image when the host has none of that
// name and kind. Any of the three may be empty.
struct wxCurvaImageSource
{
    std::function<wxCursor(const wxString& name)> cursor;
    std::function<wxBitmap(const wxString& name)> bitmap;
    std::function<wxIcon(const wxString& name)> icon;
};

class wxCurvaResources
{
public:
    // Images registered by name take precedence over the source's, which are made once each.
    static void SetSource(const wxCurvaImageSource& source);
    static void AddCursor(const wxString& name, const wxCursor& cursor);
    static void AddBitmap(const wxString& name, const wxBitmap& bitmap);
    static void AddIcon(const wxString& name, const wxIcon& icon);

    static wxCursor GetCursor(const wxString& name, wxStockCursor fallback);
    static wxBitmap GetBitmap(const wxString& name, const wxArtID& fallback);
    static wxIcon GetIcon(const wxString& name, const wxArtID& fallback);

    // Forgets every image and the source; the library's module does this before the toolkit shuts down.
    static void Clear();
};
