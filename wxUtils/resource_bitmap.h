// The program's named bitmap resources ("IDC_BITMAP_ADD", ...), which the art provider of the running
// program supplies (wxUtils/art/artprovider.h); a stock picture of the same role stands in where a process
// runs without it.
#pragma once

#include <wx/artprov.h>
#include <wx/bitmap.h>
#include <wx/string.h>

wxBitmap GetResourceBitmap(const wxString& name, const wxArtID& fallback, int size = 16);
