/*
 * Shrinks a picture to a box and shows it in a static bitmap: the arithmetic on plain sizes also
 * decides, by its result, whether the control gets a rescaled copy or the bitmap as it is.
 */
#include "RotorNode/templates/picture_fit.h"

#include <wx/image.h>
#include <wx/statbmp.h>

#include <algorithm>

bool GetFitSize(const wxSize& picture, const wxSize& box, wxSize& fitted)
{
    fitted = picture;
    if (box.GetWidth() <= 0 || box.GetHeight() <= 0)
        return false;
    const double w = picture.GetWidth();
    const double h = picture.GetHeight();
    // The tighter side decides: 1000 x 2000 in 480 x 280 gives max(2.08, 7.14), so 140 x 280.
    const double r = std::max(w / box.GetWidth(), h / box.GetHeight());
    if (!(r > 1))
        return false;
    // A sliver of a picture keeps one pixel, which the scaling needs.
    fitted = wxSize(std::max(1, static_cast<int>(w / r)), std::max(1, static_cast<int>(h / r)));
    return true;
}

bool GetFitSize(const wxBitmap& bitmap, const wxSize& box, wxSize& fitted)
{
    return GetFitSize(bitmap.GetSize(), box, fitted);
}

bool FitBitmapToWindow(wxStaticBitmap* control, const wxBitmap& bitmap)
{
    const wxSize size = control->GetSize();
    wxSize fitted;
    const bool scaled = GetFitSize(bitmap, size, fitted);
    if (scaled)
        control->SetBitmap(wxBitmap(
            bitmap.ConvertToImage().Rescale(fitted.GetWidth(), fitted.GetHeight(), wxIMAGE_QUALITY_HIGH)));
    else
        control->SetBitmap(bitmap);
    // SetBitmap can resize the control to its new bitmap; without this the next picture would be
    // fitted to the shrunken box.
    control->SetSize(size);
    return scaled;
}
