/*
 * Reads pictures of the image library into memory and turns them into bitmaps and icon lists. The
 * loading methods put a picture's bytes in m_image and their count in Size, and GetBitmap decodes
 * only when the two agree. The Image column points straight into m_image, so BindImage has to
 * follow each change of the buffer before the row is written. Icon lists are built by decoding row
 * after row and filing each bitmap under its row's ID.
 */
#include "wxDbVibro/ui/db_images.h"

#include "platform/odbc/connection.h"
#include "platform/odbc/identifier.h"
#include "platform/odbc/statement.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/ui/stored_picture.h"

#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/log.h>

#include <cstdlib>

namespace
{
constexpr unsigned imageColumn = 5;
// A library picture with more images than this is not a picture the library writes: it is not decoded.
constexpr int maxImagesInFile = 64;
// Only images whose width is nearer the wanted one than this can be chosen from a multi-image file.
constexpr int maxWidthDistance = 128;

// A side of 0 or less accepts any length: 16 x 0 fits an image of 16 x 32.
bool FitsWanted(const wxImage& image, int width, int height)
{
    return (width <= 0 || image.GetWidth() == width) && (height <= 0 || image.GetHeight() == height);
}
} // namespace

wxImageListEx::wxImageListEx(int width, int height, bool mask, int initialCount)
    : wxImageList(width, height, mask, initialCount)
{
}

int wxImageListEx::AddKeyed(const wxBitmap& bitmap, int key)
{
    // The first bitmap under a key stays; a later one is dropped and gets the first one's index.
    const auto found = m_keys.find(key);
    if (found != m_keys.end())
        return found->second;
    const int index = Add(bitmap);
    m_keys[key] = index;
    return index;
}

int wxImageListEx::GetIndex(int key) const
{
    // The image list classes of wxWidgets also use -1 for no image.
    const auto found = m_keys.find(key);
    return found == m_keys.end() ? -1 : found->second;
}

wxDbVibroImg::wxDbVibroImg(wxDb* db, bool updatable) : wxDbTable(db, "images", 6, wxString(), !updatable)
{
    SetColDefs(0, "ID", DB_DATA_TYPE_INTEGER, &ID, SQL_C_ULONG, sizeof(ID), true, false);
    SetColDefs(1, "IsIcon", DB_DATA_TYPE_INTEGER, &IsIcon, SQL_C_ULONG, sizeof(IsIcon), false, false);
    SetColDefs(2, "ShortName", DB_DATA_TYPE_VARCHAR, ShortName, SQL_C_CHAR, sizeof(ShortName));
    SetColDefs(3, "LongName", DB_DATA_TYPE_VARCHAR, LongName, SQL_C_CHAR, sizeof(LongName));
    SetColDefs(4, "Size", DB_DATA_TYPE_INTEGER, &Size, SQL_C_ULONG, sizeof(Size));
    // Bound without a buffer, because the length differs from row to row; BindImage supplies the
    // address and size.
    SetColDefs(imageColumn, "Image", DB_DATA_TYPE_BLOB, nullptr, SQL_C_BINARY, 0);
    OpenTable(*this, "Images");
}

wxDbVibroImg::~wxDbVibroImg() = default;

void wxDbVibroImg::ReleaseImage()
{
    // The column definition is cleared along with the bytes, or it would keep pointing at freed
    // memory.
    m_image.clear();
    m_image.shrink_to_fit();
    wxDbColDef& def = GetColDefs()[imageColumn];
    def.ptrDataObj = nullptr;
    def.szDataObj = 0;
}

void wxDbVibroImg::BindImage()
{
    // An empty picture is marked null. The address holds only until m_image is next replaced or
    // resized.
    wxDbColDef& def = GetColDefs()[imageColumn];
    def.ptrDataObj = m_image.empty() ? nullptr : m_image.data();
    def.szDataObj = static_cast<SQLLEN>(m_image.size());
    def.null = m_image.empty();
}

bool wxDbVibroImg::GetNextWithImage()
{
    // Cleared before the fetch, so that the end of the query leaves neither the picture nor the
    // Size of the row before.
    ReleaseImage();
    Size = 0;
    if (!GetNext())
        return false;
    // A row without a picture is still a row: it counts as read, with an empty buffer.
    if (Size == 0)
        return true;
    // A Size no stored picture can have is not allocated.
    if (Size > maxImageBytes)
    {
        Size = 0;
        return false;
    }
    // Read into a local buffer first. If that fails, Size keeps the row's value while m_image is
    // empty, and GetBitmap then returns null.
    std::vector<unsigned char> image;
    if (!ReadBlobById(*GetDb(), "SELECT Image FROM images WHERE ID = ?", ID, Size, image))
        return false;
    m_image = std::move(image);
    BindImage();
    return true;
}

wxString wxDbVibroImg::GetShortName() const
{
    return DbCharToString(*this, ShortName);
}

void wxDbVibroImg::SetShortName(const wxString& text)
{
    StringToDbBuffer(*this, text, ShortName);
}

bool wxDbVibroImg::LoadFromFile(const wxString& path, bool isIcon)
{
    wxFFile file;
    {
        // Keeps wxWidgets from reporting a file that does not open; the block ends before the
        // read, whose errors are still logged.
        wxLogNull quiet;
        if (!file.Open(path, "rb"))
            return false;
    }
    const wxFileOffset length = file.Length();
    // A length that cannot be found is -1 and fails here too.
    if (length < 1 || length > static_cast<wxFileOffset>(maxImageBytes))
        return false;
    std::vector<unsigned char> bytes(static_cast<size_t>(length));
    if (file.Read(bytes.data(), bytes.size()) != bytes.size())
        return false;
    // The old picture goes only once the whole file is read, so a failed load leaves the row as it
    // was. The new bytes are not bound to the column until BindImage is called.
    ReleaseImage();
    m_image = std::move(bytes);
    Size = static_cast<SQLUINTEGER>(m_image.size());
    IsIcon = isIcon ? 1 : 0;
    return true;
}

std::unique_ptr<wxBitmap> wxDbVibroImg::GetBitmap(int width, int height, bool* resized) const
{
    if (resized)
        *resized = false;
    if (Size == 0 || m_image.size() != Size)
        return nullptr;
    const int count = CountStoredImages(m_image.data(), m_image.size());
    if (count <= 0 || count > maxImagesInFile)
        return nullptr;
    const auto load = [this](int index, wxImage& image)
    { return LoadStoredImage(m_image.data(), m_image.size(), index, image); };

    wxImage taken;
    // Candidates are compared by width alone. For a wanted width of 32 and images 16, 48 and 64
    // wide, the distances are 16, 16 and 32: the first is noted, the second replaces it as the
    // wider of two equals, and the third loses. The result is then shrunk rather than enlarged.
    int bestDistance = maxWidthDistance;
    int bestIndex = -1;
    for (int k = 0; k < count && !taken.IsOk(); ++k)
    {
        wxImage image;
        if (!load(k, image))
            continue;
        // An exact fit ends the loop; a file's only image is scaled whatever its width.
        if (FitsWanted(image, width, height))
            taken = image;
        else if (count < 2)
        {
            taken = image.Scale(width > 0 ? width : image.GetWidth(), height > 0 ? height : image.GetHeight(),
                                wxIMAGE_QUALITY_HIGH);
            if (resized)
                *resized = true;
        }
        else
        {
            const int distance = std::abs(width - image.GetWidth());
            if (distance < bestDistance)
            {
                bestDistance = distance;
                bestIndex = k;
            }
            else if (bestIndex >= 0 && distance == bestDistance && image.GetWidth() > width)
                bestIndex = k;
        }
    }
    if (!taken.IsOk())
    {
        // Only the index was kept, so the chosen image is decoded again. With every width 128 or
        // more away there is no choice: a wanted 16 finds nothing in a file whose one width is
        // 144.
        if (bestIndex < 0 || !load(bestIndex, taken))
            return nullptr;
        if (!FitsWanted(taken, width, height))
        {
            taken = taken.Scale(width > 0 ? width : taken.GetWidth(), height > 0 ? height : taken.GetHeight(),
                                wxIMAGE_QUALITY_HIGH);
            if (resized)
                *resized = true;
        }
    }
    auto bitmap = std::make_unique<wxBitmap>(taken);
    if (!bitmap->IsOk())
        return nullptr;
    // White becomes transparent in an icon that brings no mask. The bitmap takes ownership of the
    // mask.
    if (IsIcon && !bitmap->GetMask())
        bitmap->SetMask(new wxMask(*bitmap, *wxWHITE));
    return bitmap;
}

std::unique_ptr<wxBitmap> wxDbVibroImg::LoadBitmap(long id, int width, int height)
{
    // Uses this object's own row, so its ID, Size and picture are replaced.
    ID = static_cast<SQLUINTEGER>(id);
    if (!QueryOnKeyFields() || !GetNextWithImage())
        return nullptr;
    return GetBitmap(width, height);
}

std::unique_ptr<wxImageListEx> wxDbVibroImg::CreateIconList(int width, int height)
{
    if (width <= 0)
        width = 16;
    if (height <= 0)
        height = 16;
    auto list = std::make_unique<wxImageListEx>(width, height, true, 1);
    // The callback reads the members that ForEachWithImage has just filled. An icon that does not
    // decode gets no entry, and GetIndex answers -1 for it.
    ForEachWithImage("IsIcon=1",
                     [&]
                     {
                         if (const std::unique_ptr<wxBitmap> bitmap = GetBitmap(width, height))
                             list->AddKeyed(*bitmap, static_cast<int>(ID));
                     });
    return list;
}

bool wxDbVibroImg::ForEachWithImage(const wxString& where, const std::function<void()>& take)
{
    wxDbStatement statement(*GetDb());
    if (!statement.ExecSql("SELECT ID, IsIcon, Size, Image FROM " + QuoteSqlIdentifier(GetTableName()) +
                           " WHERE " + where))
        return false;
    while (statement.Fetch())
    {
        ReleaseImage();
        SQLLEN length = 0;
        // A read into no buffer gives the picture's length and leaves its bytes to the next read.
        unsigned char probe = 0;
        // The columns are read in ascending order, which is all that some ODBC drivers allow. A
        // failed read ends the whole run, while a wrong length below skips just the one row.
        if (!statement.GetData(1, SQL_C_ULONG, &ID, sizeof(ID), &length) ||
            !statement.GetData(2, SQL_C_ULONG, &IsIcon, sizeof(IsIcon), &length) ||
            !statement.GetData(3, SQL_C_ULONG, &Size, sizeof(Size), &length) ||
            !statement.GetData(4, SQL_C_BINARY, &probe, 0, &length))
            return false;
        // A Size no stored picture can have is not allocated.
        if (Size > maxImageBytes || (Size > 0 && !CheckBlobLength(ID, Size, length)))
            continue;
        std::vector<unsigned char> image;
        if (Size > 0 && (!statement.GetBytes(4, image) || image.size() != Size))
            return false;
        // Bound after the move, when the buffer has its final address. ShortName and LongName are
        // not selected and keep their earlier values during take.
        m_image = std::move(image);
        BindImage();
        take();
    }
    return true;
}
