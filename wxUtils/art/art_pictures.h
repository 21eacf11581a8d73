// The program's own named pictures ("IDC_BMP_PRINT", "IDC_ICO_CHART", "IDC_CURSOR_ARROW_MOVE", ...), drawn
// at the size asked for; the art provider hands them out.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

#include <vector>

// The picture of name at size x size pixels; an invalid bitmap for a name the program has no picture of.
wxBitmap DrawArtPicture(const wxString& name, int size);

// Every name of a picture, in table order.
std::vector<wxString> GetArtPictureNames();

// The names of the mouse cursors among them ("IDC_CURSOR_*", "IDC_CUR_*").
bool IsArtCursorName(const wxString& name);

// The picture of a cursor name, 32 x 32 with its hot spot among its options; an invalid image for any
// other name.
wxImage MakeArtCursorImage(const wxString& name);
