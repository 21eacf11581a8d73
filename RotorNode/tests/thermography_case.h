// The thermography page's tests over the machine views' case: the zone the tests store, as the page's
// zone command stores it (its group and tags with it).
#pragma once

#include "RotorNode/tests/machine_views_case.h"
#include "RotorNode/thermo/db_termoconf.h"

#include <gtest/gtest.h>

class ThermographyCase : public MachineViewsCase
{
protected:
    // The tests' zone of the machine: scale 20 to 120, LoLo 10, Lo 30, Hi 80, HiHi 100, described "bearing".
    void FillZone(wxDbMechTermoConf& zone, const wxString& location)
    {
        zone.ClearMemberVars();
        zone.mech_id = Machine().ID;
        zone.SetLocation(location);
        zone.SetDescription("bearing");
        zone.Tmin = 20;
        zone.Tmax = 120;
        zone.LoLo = 10;
        zone.Lo = 30;
        zone.Hi = 80;
        zone.HiHi = 100;
    }

    // That zone stored with its group and tags, committed; its ID.
    SQLUINTEGER StoreZone(const wxString& location)
    {
        wxDbMechTermoConf zone(db, true);
        FillZone(zone, location);
        EXPECT_EQ(zone.CreateZoneTags(), wxDB_SUCCESS);
        EXPECT_TRUE(db->CommitTrans());
        return zone.ID;
    }
};
