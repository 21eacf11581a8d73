// Pictures shown in a box of fixed size: the size that fits a picture into the box, and a picture control
// that shows a bitmap scaled down to its own size.
#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

class wxStaticBitmap;

// The picture's size scaled down by r = max(w / W, h / H) when r > 1 (each quotient truncated toward zero;
// true), else the picture's own size (false): pictures are only reduced, and keep their proportions.
bool GetFitSize(const wxSize& picture, const wxSize& box, wxSize& fitted);
bool GetFitSize(const wxBitmap& bitmap, const wxSize& box, wxSize& fitted);

// Shows bitmap in control, scaled down to the control's size when it is larger; the control keeps its size.
// Whether the bitmap was scaled.
bool FitBitmapToWindow(wxStaticBitmap* control, const wxBitmap& bitmap);
