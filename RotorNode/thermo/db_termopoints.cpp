/*
 * Stores the markers of a thermogram and translates them to and from sIRMarker. FromMarker and
 * ToMarker are mirror images that use only the geometry the type calls for: vertices for a
 * polygon, a position for a point, position and extent for the others. The vertices are packed
 * into the polygon bytes by SetPolygon and unpacked by GetPolygon, while FetchNext loads those
 * bytes by a second statement after the row itself.
 */
#include "RotorNode/thermo/db_termopoints.h"

#include "RotorNode/thermo/termo_columns.h"
#include "wxDbVibro/connection/db_columns.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <cstdint>
#include <cstring>

namespace
{
constexpr unsigned polygonColumn = 11;

// Assembles the low byte first, whatever the byte order of the machine, and restores the sign: FE
// FF becomes 0xFFFE and so -2.
std::int16_t ReadInt16(const unsigned char* at)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
}

// Keeps the low 16 bits: -2 is written as FE FF, while 70000 wraps to 4464 and is written as 70
// 11.
void WriteInt16(unsigned char* at, int value)
{
    const auto bits = static_cast<std::uint16_t>(value);
    at[0] = static_cast<unsigned char>(bits & 0xFF);
    at[1] = static_cast<unsigned char>(bits >> 8);
}
} // namespace

wxDbMechTermoPoints::wxDbMechTermoPoints(wxDb* db, bool writable)
    : wxDbTable(db, "termopoints", 12, wxString(), !writable)
{
    BindColumn(*this, 0, "ID", ID, ColumnUse::Key);
    BindColumn(*this, 1, "data_id", data_id);
    BindColumn(*this, 2, "type", type);
    BindColumn(*this, 3, "name", name);
    BindColumn(*this, 4, "x", x);
    BindColumn(*this, 5, "y", y);
    BindColumn(*this, 6, "w", w);
    BindColumn(*this, 7, "h", h);
    BindColumn(*this, 8, "emission", emission);
    BindColumn(*this, 9, "color", color);
    BindColumn(*this, 10, "comment", comment);
    // Bound to the whole fixed buffer. The count takes 2 bytes and 24 vertices take 4 each, 98 of
    // the 100.
    SetColDefs(polygonColumn, "polygon", DB_DATA_TYPE_BLOB, polygon, SQL_C_BINARY, sizeof(polygon));
    OpenTable(*this, "termopoints");
}

wxDbMechTermoPoints::~wxDbMechTermoPoints() = default;

bool wxDbMechTermoPoints::FetchNext()
{
    // Cleared before each fetch, since other marker types skip the blob read and would keep the
    // vertices of the polygon before them.
    std::memset(polygon, 0, sizeof(polygon));
    if (!GetNext())
        return false;
    // Blobs come by a statement of their own; only a polygon has one worth reading.
    if (type == TERMO_MARKER_POLYGON &&
        !ReadBlobById(*GetDb(), "SELECT polygon FROM termopoints WHERE ID = ?", ID, polygon, sizeof(polygon)))
    {
        // A failed read may have left part of the data; zeros make the count 0. The row still
        // counts as fetched, so one damaged polygon does not end the caller's loop.
        std::memset(polygon, 0, sizeof(polygon));
        wxLogError("%s", wxString::Format(_("Marker %lu: its polygon cannot be read"),
                                          static_cast<unsigned long>(ID)));
    }
    return true;
}

bool wxDbMechTermoPoints::InsertNew()
{
    return InsertWithServerKey(*this, ID);
}

int wxDbMechTermoPoints::GetPolygon(wxPoint* out, int capacity) const
{
    if (type != TERMO_MARKER_POLYGON)
        return 0;
    const int n = ReadInt16(polygon);
    if (n <= 0)
        return 0;
    if (n > capacity)
        return -n;
    // Vertex i has its x at byte 2 + 4 * i and its y two bytes later: vertex 0 at 2 and 4, vertex
    // 1 at 6 and 8. With the 24 vertices ToMarker allows, the last y ends at byte 97.
    for (int i = 0; i < n; ++i)
        out[i] = wxPoint(ReadInt16(polygon + 2 + 4 * i), ReadInt16(polygon + 4 + 4 * i));
    return n;
}

int wxDbMechTermoPoints::SetPolygon(const wxPoint* points, int count)
{
    if (count > maxMarkerVertices)
        return 0;
    WriteInt16(polygon, count);
    if (count <= 0)
        return 0;
    // Bytes behind the last vertex keep their old content; the count alone tells how much is
    // valid.
    for (int i = 0; i < count; ++i)
    {
        WriteInt16(polygon + 2 + 4 * i, points[i].x);
        WriteInt16(polygon + 4 + 4 * i, points[i].y);
    }
    return count;
}

// Members the type does not use are left as they are, x to h for a polygon, w and h for a point,
// so a reused row carries them over from its previous marker.
void wxDbMechTermoPoints::FromMarker(const sIRMarker& marker)
{
    type = static_cast<SQLUINTEGER>(marker.type);
    StringToDbBuffer(*this, marker.name, name);
    if (marker.type == TERMO_MARKER_POLYGON)
        SetPolygon(marker.vertices.data(), marker.count);
    else
    {
        // A negative position wraps in the unsigned column, -1 to 4294967295, and the cast back in
        // ToMarker returns it to -1.
        x = static_cast<SQLUINTEGER>(marker.x);
        y = static_cast<SQLUINTEGER>(marker.y);
        if (marker.type != TERMO_MARKER_POINT)
        {
            w = marker.w;
            h = marker.h;
        }
    }
    emission = marker.emissivity;
    color = PackColour(marker.colour);
    StringToDbBuffer(*this, marker.comment, comment);
}

void wxDbMechTermoPoints::ToMarker(sIRMarker& marker) const
{
    marker.type = static_cast<std::int32_t>(type);
    marker.name = DbCharToString(*this, name);
    if (marker.type == TERMO_MARKER_POLYGON)
    {
        const int n = GetPolygon(marker.vertices.data(), maxMarkerVertices);
        // GetPolygon answers -30 for a stored count of 30 and has then written no vertex, so the
        // marker must show 0.
        marker.count = n > 0 ? n : 0;
    }
    else
    {
        marker.x = static_cast<std::int32_t>(x);
        marker.y = static_cast<std::int32_t>(y);
        if (marker.type != TERMO_MARKER_POINT)
        {
            marker.w = w;
            marker.h = h;
        }
    }
    marker.emissivity = emission;
    marker.colour = PackedColour(color);
    marker.comment = DbCharToString(*this, comment);
}
