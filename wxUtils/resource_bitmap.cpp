/*
 * Looks up the named picture, then the stock fallback, and otherwise returns a bitmap of the
 * wanted size with nothing drawn.
 */
#include "wxUtils/resource_bitmap.h"

wxBitmap GetResourceBitmap(const wxString& name, const wxArtID& fallback, int size)
{
    const wxSize wanted(size, size);
    wxBitmap bitmap = wxArtProvider::GetBitmap(name, wxART_OTHER, wanted);
    if (!bitmap.IsOk())
        bitmap = wxArtProvider::GetBitmap(fallback, wxART_OTHER, wanted);
    if (!bitmap.IsOk())
        bitmap = wxBitmap(size, size);
    return bitmap;
}
