// The program's named bitmap resources ("IDC_BITMAP_ADD", ...), which the art provider of the running
// program supplies; a stock picture of the same role stands in while it supplies none.
#pragma once

#include <wx/artprov.h>
#include <wx/bitmap.h>
#include <wx/string.h>

wxBitmap GetResourceBitmap(const wxString& name, const wxArtID& fallback, int size = 16);
