// The images a chart shows that belong to the running program: mouse cursors, menu bitmaps and frame icons
// registered by name by the host (the main program hands over its art provider's pictures), each with a
// stock stand-in when the host registered none.
#pragma once

#include <wx/artprov.h>
#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/icon.h>
#include <wx/string.h>

class wxCurvaResources
{
public:
    static void AddCursor(const wxString& name, const wxCursor& cursor);
    static void AddBitmap(const wxString& name, const wxBitmap& bitmap);
    static void AddIcon(const wxString& name, const wxIcon& icon);

    static wxCursor GetCursor(const wxString& name, wxStockCursor fallback);
    static wxBitmap GetBitmap(const wxString& name, const wxArtID& fallback);
    static wxIcon GetIcon(const wxString& name, const wxArtID& fallback);

    // Forgets every image; the library's module does this before the toolkit shuts down.
    static void Clear();
};
