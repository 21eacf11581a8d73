/*
 * Maps a termodata row to data members, except for the camera file, which is too large for a fixed
 * buffer and takes two separate ways. On reading, FetchNext gets it by a statement of its own into
 * m_image, from which GetImageBitmap decodes; FetchNextRow leaves it out. On writing, BindImage
 * points the column at the caller's bytes before InsertNew. The remaining methods convert single
 * members to and from wx types.
 */
#include "RotorNode/thermo/db_termodata.h"

#include "RotorNode/thermo/stored_blob.h"
#include "RotorNode/thermo/termo_columns.h"
#include "platform/odbc/timestamp.h"
#include "wxDbVibro/connection/db_columns.h"

#include <wx/intl.h>

#include <algorithm>
#include <cstring>

namespace
{
// Position of the image column in the constructor's list. The fetches and BindImage find the blob
// by this index, so it has to move together with the column.
constexpr unsigned imageColumn = 11;
} // namespace

wxDbMechTermoData::wxDbMechTermoData(wxDb* db, bool writable)
    : wxDbTable(db, "termodata", 30, wxString(), !writable)
{
    BindColumn(*this, 0, "ID", ID, ColumnUse::Key);
    BindColumn(*this, 1, "conf_id", conf_id);
    BindColumn(*this, 2, "device_id", device_id);
    BindColumn(*this, 3, "date", date);
    BindColumn(*this, 4, "master", master);
    BindColumn(*this, 5, "device", device);
    BindColumn(*this, 6, "device_sn", device_sn);
    BindColumn(*this, 7, "comment", comment);
    BindColumn(*this, 8, "Tmin", Tmin);
    BindColumn(*this, 9, "Tmax", Tmax);
    BindColumn(*this, 10, "size", size);
    // No buffer and length 0: the column has nothing to write until BindImage supplies both. The
    // flags make it no key, left out of updates and included in inserts, so saving a changed
    // comment does not send the camera file again.
    SetColDefs(imageColumn, "image", DB_DATA_TYPE_BLOB, nullptr, SQL_C_BINARY, 0, false, false, true);
    BindColumn(*this, 12, "emission", emission);
    BindColumn(*this, 13, "distance", distance);
    BindColumn(*this, 14, "humidity", humidity);
    BindColumn(*this, 15, "temperature", temperature);
    BindColumn(*this, 16, "Tmean", Tmean);
    BindColumn(*this, 17, "mech_id", mech_id);
    BindColumn(*this, 18, "palette", palette);
    BindColumn(*this, 19, "PTmin", PTmin);
    BindColumn(*this, 20, "PTmax", PTmax);
    BindColumn(*this, 21, "UseIsotermic", UseIsotermic);
    BindColumn(*this, 22, "IsotermColor", IsotermColor);
    BindColumn(*this, 23, "IsoTmin", IsoTmin);
    BindColumn(*this, 24, "IsoTmax", IsoTmax);
    BindColumn(*this, 25, "UseDewpoint", UseDewpoint);
    BindColumn(*this, 26, "DewpointColor", DewpointColor);
    BindColumn(*this, 27, "DX", DX);
    BindColumn(*this, 28, "DY", DY);
    BindColumn(*this, 29, "fname", fname);
    OpenTable(*this, "termodata");
}

wxDbMechTermoData::~wxDbMechTermoData() = default;

bool wxDbMechTermoData::FetchNext()
{
    return FetchWithBlob(*this, imageColumn, "SELECT image FROM termodata WHERE ID = ?", ID, size, m_image,
                         _("Thermogram %lu: its camera file is missing or damaged; it is shown without it"));
}

bool wxDbMechTermoData::FetchNextRow()
{
    // Drops the file of the row before, which would otherwise stay in m_image and appear to belong
    // to the row fetched next.
    ReleaseBlob(*this, imageColumn, m_image);
    return GetNext();
}

wxBitmap wxDbMechTermoData::GetImageBitmap(int maxSide) const
{
    wxImage image = DecodeStoredImage(m_image);
    if (!image.IsOk())
        return wxBitmap();
    const int larger = std::max(image.GetWidth(), image.GetHeight());
    if (maxSide > 0 && larger > maxSide)
    {
        // In integers: the factor maxSide / larger in floating point can make the larger side maxSide - 1.
        const auto scaled = [&](int side)
        { return std::max(1, static_cast<int>(static_cast<long long>(side) * maxSide / larger)); };
        // With maxSide 100, a 640 x 480 picture becomes 640 * 100 / 640 = 100 by 480 * 100 / 640 =
        // 75. For 1000 x 5 the short side would be 500 / 1000 = 0 and is raised to 1, as an image
        // cannot have an empty side. The product is formed in long long so that it does not
        // overflow an int.
        image.Rescale(scaled(image.GetWidth()), scaled(image.GetHeight()), wxIMAGE_QUALITY_HIGH);
    }
    return wxBitmap(image);
}

// Only the pointer is stored, not a copy, and m_image is left alone: GetImage does not return what
// was bound here.
void wxDbMechTermoData::BindImage(const void* data, SQLUINTEGER bytes)
{
    wxDbColDef& def = GetColDefs()[imageColumn];
    def.ptrDataObj = const_cast<void*>(data);
    def.szDataObj = static_cast<SQLLEN>(bytes);
    // An empty file is written as NULL instead of a blob of no bytes.
    def.null = bytes == 0;
    // Kept equal to the bound length, because FetchNext compares the stored file with size and
    // drops it when they differ.
    size = bytes;
}

bool wxDbMechTermoData::InsertNew()
{
    return InsertWithServerKey(*this, ID);
}

wxString wxDbMechTermoData::GetMaster() const
{
    return DbCharToString(*this, master);
}

wxString wxDbMechTermoData::GetComment() const
{
    return DbCharToString(*this, comment);
}

wxString wxDbMechTermoData::GetDevice() const
{
    // Unlike master and comment, the device, serial number and file name are converted without the
    // table, from the buffer and its size alone. Their setters use the matching counterpart, so a
    // getter and its setter have to be changed together.
    return CharBufferToString(device, sizeof(device));
}

wxString wxDbMechTermoData::GetDeviceSN() const
{
    return CharBufferToString(device_sn, sizeof(device_sn));
}

wxString wxDbMechTermoData::GetFileName() const
{
    return CharBufferToString(fname, sizeof(fname));
}

void wxDbMechTermoData::SetMaster(const wxString& text)
{
    StringToDbBuffer(*this, text, master);
}

void wxDbMechTermoData::SetComment(const wxString& text)
{
    StringToDbBuffer(*this, text, comment);
}

void wxDbMechTermoData::SetDevice(const wxString& text)
{
    // One byte less than the buffer is offered, 63 of 64 here, which leaves room for the
    // terminating zero.
    StringToCharBuffer(text, device, sizeof(device) - 1);
}

void wxDbMechTermoData::SetDeviceSN(const wxString& text)
{
    StringToCharBuffer(text, device_sn, sizeof(device_sn) - 1);
}

void wxDbMechTermoData::SetFileName(const wxString& text)
{
    StringToCharBuffer(text, fname, sizeof(fname) - 1);
}

wxDateTime wxDbMechTermoData::GetDate() const
{
    // Works on a copy: the result loses its fraction of a second, while the date member keeps it
    // for a later write or comparison.
    SQL_TIMESTAMP_STRUCT seconds = date;
    seconds.fraction = 0;
    return DateTimeFromColumn(seconds);
}

void wxDbMechTermoData::SetDate(const wxDateTime& time)
{
    SetTimeColumn(date, time);
}

wxColour wxDbMechTermoData::GetIsotermColor() const
{
    return PackedColour(IsotermColor);
}

wxColour wxDbMechTermoData::GetDewpointColor() const
{
    return PackedColour(DewpointColor);
}
