// Table termoconf: the thermography zones (viewpoints) of a machine, each with its place, temperature
// scale, palette, limits, isotherm and dew-point settings and its three zone tags.
#pragma once

#include "platform/odbc/table.h"

#include <wx/colour.h>
#include <wx/string.h>

class wxDbMechTermoConf : public wxDbTable
{
public:
    // writable false: queries only.
    wxDbMechTermoConf(wxDb* db, bool writable);
    ~wxDbMechTermoConf() override;

    wxString GetLocation() const;
    wxString GetDescription() const;
    void SetLocation(const wxString& text);
    void SetDescription(const wxString& text);
    wxColour GetIsotermColor() const;
    wxColour GetDewpointColor() const;
    // Writes the row with a key of the server's and reads the key back into ID; false when it fails.
    bool InsertNew();
    // The zone id into the row; false, the row cleared (ID 0), when id is 0 or the zone is gone. The
    // transaction of the read is the caller's.
    bool Read(SQLUINTEGER id);

    // The zone tags (zone_tags.cpp); none commits or rolls back, the caller does.
    // The row holds the zone's values and mech_id: inserts it (its ID from the server), then its analog
    // group "<ID>_T" and its tags "<ID>_T_min", "_max", "_mean", then stores their IDs in the row.
    // wxDB_SUCCESS when all of it was written, else the code of the first write that failed.
    int CreateZoneTags();
    // Carries the row's limits to its group, re-rates the archived values of its three tags, then updates
    // the row; false when a statement failed (a missing group is passed over).
    bool UpdateZoneLimits();
    // Deletes the zone's thermograms (their photos and markers go with them), the archived values of its
    // three tags, the tags, its group with its analog row and the zone row; false at the first failure.
    bool DeleteZone();

    SQLUINTEGER ID = 0;
    SQLUINTEGER mech_id = 0;
    char location[254] = {};
    char description[254] = {};
    double LoLo = 0;
    double Lo = 0;
    double Hi = 0;
    double HiHi = 0;
    // 0 to 11.
    SQLUINTEGER palette = 0;
    // The zone's temperature scale, degrees Celsius.
    double Tmin = 0;
    double Tmax = 0;
    SQLUINTEGER UseIsotermic = 0;
    // Packed RGB, red in the low byte.
    SQLUINTEGER IsotermColor = 0;
    double IsoTmin = 0;
    double IsoTmax = 0;
    SQLUINTEGER UseDewpoint = 0;
    SQLUINTEGER DewpointColor = 0;
    // The zone's minimum, maximum and mean temperature tags.
    SQLUINTEGER tmin_id = 0;
    SQLUINTEGER tmax_id = 0;
    SQLUINTEGER tmean_id = 0;
};
