// The limit state of a temperature in a thermography zone, and the colour the plant gives that state.
#pragma once

#include <wx/colour.h>

class wxDbMechTermoConf;
class wxScalarStatesMap;

// Limit states, the IDs of table scalarstates.
enum TermoLimitState
{
    TERMO_STATE_NORMAL = 0,
    TERMO_STATE_LO = 1,
    TERMO_STATE_HI = 2,
    TERMO_STATE_LOLO = 4,
    TERMO_STATE_HIHI = 8
};

// T against the zone's limits, HiHi, LoLo, Hi, Lo in that order, each counting only when it lies strictly
// inside the zone's scale (Tmin, Tmax): 8 at or above HiHi, 4 at or below LoLo, 2 at or above Hi, 1 at or
// below Lo, else 0. The state goes to state when given; the result is its colour in states, an invalid
// colour without the map or the state.
wxColour TermoLimitColour(wxScalarStatesMap* states, double T, const wxDbMechTermoConf& zone, int* state);
