// Table termophoto: the photo of a thermogram (at most one, its ID the thermogram's), a picture file byte
// for byte.
#pragma once

#include "platform/odbc/table.h"

#include <wx/bitmap.h>
#include <wx/string.h>

#include <memory>
#include <vector>

// Photos wider than this are stored as a JPEG of this width.
constexpr int maxPhotoWidth = 640;

class wxDbMechTermoPhoto : public wxDbTable
{
public:
    // writable false: queries only.
    wxDbMechTermoPhoto(wxDb* db, bool writable);
    ~wxDbMechTermoPhoto() override;

    // The next row of the current query with its picture; a row whose picture is missing or is not size
    // bytes comes without it (size 0, logged).
    bool FetchNext();
    // The stored picture at its stored size (width and height -1), else scaled to width x height; null
    // when there is none or it does not decode.
    std::unique_ptr<wxBitmap> GetBitmap(int width, int height) const;
    // The picture file at path as the row's picture, bound for Insert and Update: a picture wider than
    // maxPhotoWidth as a JPEG of that width (made in memory), any other file byte for byte. False when the
    // file cannot be read whole.
    bool LoadFile(const wxString& path);
    const std::vector<unsigned char>& GetImage() const { return m_image; }

    // The thermogram's ID.
    SQLUINTEGER ID = 0;
    SQLUINTEGER size = 0;

private:
    std::vector<unsigned char> m_image;
};
