/*
 * Reads and writes the photo of a thermogram, holding its bytes in m_image and their number in
 * size. FetchNext fills both from the database and GetBitmap decodes them; LoadFile fills them
 * from a picture file, shrinking a wide one, and binds them to the image column. A caller then
 * sets ID and inserts or updates the row.
 */
#include "RotorNode/thermo/db_termophoto.h"

#include "RotorNode/thermo/stored_blob.h"
#include "wxDbVibro/connection/db_columns.h"

#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>

namespace
{
constexpr unsigned imageColumn = 2;

// The file's bytes; false when it cannot be opened or read whole.
bool ReadWholeFile(const wxString& path, std::vector<unsigned char>& bytes)
{
    wxFFile file;
    {
        // Silences only the opening, so a missing file is reported by the return value alone;
        // errors while reading are still logged.
        wxLogNull quiet;
        if (!file.Open(path, "rb"))
            return false;
    }
    // Length is negative when it cannot be determined, and must not reach the conversion to size_t
    // below.
    const wxFileOffset length = file.Length();
    if (length < 0)
        return false;
    bytes.resize(static_cast<size_t>(length));
    return file.Read(bytes.data(), bytes.size()) == bytes.size();
}
} // namespace

wxDbMechTermoPhoto::wxDbMechTermoPhoto(wxDb* db, bool writable)
    : wxDbTable(db, "termophoto", 3, wxString(), !writable)
{
    BindColumn(*this, 0, "ID", ID, ColumnUse::Key);
    BindColumn(*this, 1, "size", size);
    SetColDefs(imageColumn, "image", DB_DATA_TYPE_BLOB, nullptr, SQL_C_BINARY, 0);
    OpenTable(*this, "termophoto");
}

wxDbMechTermoPhoto::~wxDbMechTermoPhoto() = default;

bool wxDbMechTermoPhoto::FetchNext()
{
    return FetchWithBlob(*this, imageColumn, "SELECT image FROM termophoto WHERE ID = ?", ID, size, m_image,
                         _("The photo of thermogram %lu is missing or damaged; it is left out"));
}

std::unique_ptr<wxBitmap> wxDbMechTermoPhoto::GetBitmap(int width, int height) const
{
    if (size == 0)
        return nullptr;
    wxImage image = DecodeStoredImage(m_image);
    if (!image.IsOk())
        return nullptr;
    // Both sides must be positive to scale, and they are taken as given: the proportions are the
    // caller's concern.
    if (width > 0 && height > 0)
        image.Rescale(width, height, wxIMAGE_QUALITY_HIGH);
    return std::make_unique<wxBitmap>(image);
}

// Works on a local buffer until nothing can fail any more, so that a false return leaves the row's
// earlier picture and its binding as they were.
bool wxDbMechTermoPhoto::LoadFile(const wxString& path)
{
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    wxImage image = DecodeStoredImage(bytes);
    // A file that does not decode is not refused: it skips the scaling and is stored as it is, and
    // GetBitmap later returns null for it.
    if (image.IsOk() && image.GetWidth() > maxPhotoWidth)
    {
        // A 1280 x 960 photo gets the height 960 * 640 / 1280 = 480. A very flat one, such as 2000
        // x 2, would get 0 and is given 1 below.
        const long long height = static_cast<long long>(image.GetHeight()) * maxPhotoWidth / image.GetWidth();
        image.Rescale(maxPhotoWidth, std::max(1, static_cast<int>(height)));
        wxMemoryOutputStream stream;
        if (!image.SaveFile(stream, wxBITMAP_TYPE_JPEG))
            return false;
        bytes.resize(stream.GetSize());
        stream.CopyTo(bytes.data(), bytes.size());
    }
    ReleaseBlob(*this, imageColumn, m_image);
    m_image = std::move(bytes);
    size = static_cast<SQLUINTEGER>(m_image.size());
    // Bound last, once m_image and size have their final values.
    BindBlob(*this, imageColumn, m_image);
    return true;
}
