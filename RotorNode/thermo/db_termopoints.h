// Table termopoints: the markers of a thermogram (point, line, rectangle, ellipse or polygon), the
// polygon's vertices in a blob of their own.
#pragma once

#include "RotorNode/thermo/ir_marker.h"
#include "platform/odbc/table.h"

#include <wx/gdicmn.h>

// Bytes of the polygon column: a little-endian int16 count, then int16 x and y of each vertex.
constexpr size_t termoPolygonBytes = 100;

class wxDbMechTermoPoints : public wxDbTable
{
public:
    // writable false: queries only.
    wxDbMechTermoPoints(wxDb* db, bool writable);
    ~wxDbMechTermoPoints() override;

    // The next marker of the current query, a polygon with its vertices; a polygon whose stored vertices
    // cannot be read comes without them (logged).
    bool FetchNext();
    // Writes the row with ID 0, so that the server gives it its key, and reads the key back into ID.
    bool InsertNew();

    // A polygon's vertices into out: their count; 0 for other types and for a negative stored count; minus
    // the count, nothing read, when it is above capacity.
    int GetPolygon(wxPoint* out, int capacity) const;
    // Stores count vertices (each coordinate's low 16 bits) and returns count; 0 with only the count
    // stored when count is 0 or less; 0 with nothing written when it is above 24.
    int SetPolygon(const wxPoint* points, int count);
    // The marker's shape, name (cut to 6 bytes), geometry, emissivity, colour and comment; the caller sets
    // ID and data_id.
    void FromMarker(const sIRMarker& marker);
    // The reverse; a stored polygon of more than 24 vertices gives a polygon without vertices.
    void ToMarker(sIRMarker& marker) const;

    SQLUINTEGER ID = 0;
    // The thermogram.
    SQLUINTEGER data_id = 0;
    SQLUINTEGER type = 0;
    char name[8] = {};
    SQLUINTEGER x = 0;
    SQLUINTEGER y = 0;
    SQLINTEGER w = 0;
    SQLINTEGER h = 0;
    double emission = 0;
    SQLUINTEGER color = 0;
    char comment[240] = {};
    unsigned char polygon[termoPolygonBytes] = {};
};
