/*
 * Classifies a temperature against a zone's limits and looks up the colour of the resulting state.
 */
#include "RotorNode/thermo/termo_limits.h"

#include "RotorNode/thermo/db_termoconf.h"
#include "wxDbVibro/ui/scalar_states_map.h"

namespace
{
// The outer limits are tested first: with Hi 60, HiHi 80 and Tmax 100, 85 gives HIHI; with HiHi at
// 100 it gives HI.
int LimitState(double T, const wxDbMechTermoConf& zone)
{
    if (zone.HiHi < zone.Tmax && T >= zone.HiHi)
        return TERMO_STATE_HIHI;
    if (zone.LoLo > zone.Tmin && T <= zone.LoLo)
        return TERMO_STATE_LOLO;
    if (zone.Tmax > zone.Hi && T >= zone.Hi)
        return TERMO_STATE_HI;
    if (zone.Tmin < zone.Lo && T <= zone.Lo)
        return TERMO_STATE_LO;
    return TERMO_STATE_NORMAL;
}
} // namespace

wxColour TermoLimitColour(wxScalarStatesMap* states, double T, const wxDbMechTermoConf& zone, int* state)
{
    const int found = LimitState(T, zone);
    if (state)
        *state = found;
    if (states && states->Find(found))
        return states->GetColour();
    return wxColour();
}
