// The photo of a report row: chosen from a file, scaled in memory, shown in a window of its own.

#include "RotorNode/records/offroute_table.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/statbmp.h>

namespace
{
// Photos are kept at most this wide.
constexpr int maxPhotoWidth = 640;

// On failure bytes may already be resized or partly filled, so callers pass a scratch vector and
// not the row's photo.
bool ReadWholeFile(const wxString& path, std::vector<unsigned char>& bytes)
{
    // Keeps wxWidgets from showing its own error message; the caller learns of the failure from
    // the result alone.
    wxLogNull quiet;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0)
        return false;
    bytes.resize(static_cast<size_t>(length));
    return file.Read(bytes.data(), bytes.size()) == bytes.size();
}

// False for an empty photo as well as for bytes that no registered image handler recognises.
bool Decode(const std::vector<unsigned char>& bytes, wxImage& image)
{
    if (bytes.empty())
        return false;
    wxLogNull quiet;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return image.LoadFile(in, wxBITMAP_TYPE_ANY) && image.IsOk();
}

// The picture scaled to the photo width, as the bytes of a JPEG file; false when it cannot be encoded.
bool ScaledJpeg(wxImage& image, std::vector<unsigned char>& bytes)
{
    // The factor is taken before Rescale changes the width. A picture of 1280 x 961 gives 0.5 and
    // so 640 x 480, the half pixel of 480.5 being cut off.
    const double factor = static_cast<double>(maxPhotoWidth) / image.GetWidth();
    image.Rescale(static_cast<int>(image.GetWidth() * factor), static_cast<int>(image.GetHeight() * factor),
                  wxIMAGE_QUALITY_NORMAL);
    // The handler is added once per program run; wxImage owns it from then on.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
    wxMemoryOutputStream out;
    if (!image.SaveFile(out, wxBITMAP_TYPE_JPEG))
        return false;
    bytes.resize(static_cast<size_t>(out.GetLength()));
    out.CopyTo(bytes.data(), bytes.size());
    return true;
}
} // namespace

bool OffrouteDbBase::SetPhoto(const wxString& path)
{
    if (path.empty())
    {
        m_image.clear();
        image_size = 0;
        return true;
    }
    // All work happens on this local copy, so m_image changes only after every step has succeeded.
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    wxImage image;
    // A file that does not decode, or a picture of 640 pixels or less, skips the scaling and keeps
    // its own bytes. Only a wide picture that cannot be encoded fails here.
    if (Decode(bytes, image) && image.GetWidth() > maxPhotoWidth && !ScaledJpeg(image, bytes))
        return false;
    m_image = std::move(bytes);
    image_size = static_cast<SQLUINTEGER>(m_image.size());
    return true;
}

std::unique_ptr<wxBitmap> OffrouteDbBase::GetPhoto(int width, int height) const
{
    wxImage image;
    if (!Decode(m_image, image))
        return nullptr;
    // Each side is replaced on its own, without keeping the proportions: 320 x 0 asked of a 640 x
    // 480 photo gives 320 x 480.
    if ((width > 0 && width != image.GetWidth()) || (height > 0 && height != image.GetHeight()))
        image.Rescale(width > 0 ? width : image.GetWidth(), height > 0 ? height : image.GetHeight(),
                      wxIMAGE_QUALITY_HIGH);
    return std::make_unique<wxBitmap>(image);
}

bool OffrouteDbBase::ShowPhoto(wxWindow* parent, const wxString& caption) const
{
    const std::unique_ptr<wxBitmap> photo = GetPhoto(-1, -1);
    if (!photo)
        return false;
    ShowPhotoWindow(parent, _("Photo: ") + caption, *photo);
    return true;
}

void ShowPhotoWindow(wxWindow* parent, const wxString& title, const wxBitmap& photo)
{
    // The dialog lives on the stack and deletes its child controls itself, so the bare new calls
    // below need no delete.
    wxDialog dialog(parent, wxID_ANY, title);
    new wxStaticBitmap(&dialog, wxID_ANY, photo, wxPoint(0, 0), photo.GetSize());
    // Escape closes the window through its invisible cancel button.
    new wxButton(&dialog, wxID_CANCEL, wxString(), wxPoint(0, 0), wxSize(0, 0));
    // Sizes the inside of the window, so that title bar and frame do not cover part of the photo.
    dialog.SetClientSize(photo.GetSize());
    dialog.ShowModal();
}
