// What a query of many machines reads for all of them at once, by machine ID, for GetNext to hand out.
#pragma once

#include "wxDbVibro/plant/db_mechanism.h"

#include <wx/string.h>

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

// What a read of many machines holds of one of them.
struct sMechRead
{
    std::vector<sMechPoint> points;
    bool measured = false;
    SQLUINTEGER lastId = 0;
    SQL_TIMESTAMP_STRUCT time{};
    double maxValue = 0;
    SQLUINTEGER state = 0;
    SQLINTEGER resourceAt = 0;
    // The scalar rows of the points at the last measurement's time, by tag.
    sPointRowMap rows;
    // The states of the points' spectra at that time, by tag.
    sPointRowMap spectra;
    // The states of the newest scalar rows of the own tags that have one.
    std::vector<SQLINTEGER> ownStates;
    bool unitRead = false;
    wxString unit;
};

struct sMechPrefetch
{
    std::unordered_map<SQLUINTEGER, sMechRead> machines;
};
