// Thermograms of the tests' machine 7 written through the thermogram row class, with the values the table
// tests read back; the tests' zone of a machine.
#pragma once

#include "RotorNode/thermo/db_termoconf.h"
#include "RotorNode/thermo/db_termodata.h"
#include "platform/odbc/connection.h"

#include <gtest/gtest.h>

#include <vector>

// A thermogram with bytes as its camera file, committed; its ID.
inline SQLUINTEGER StoreThermogram(wxDb* db, const std::vector<unsigned char>& bytes, const wxDateTime& date)
{
    wxDbMechTermoData data(db, true);
    data.mech_id = 7;
    data.device_id = 3;
    data.SetDate(date);
    data.Tmin = 18.5;
    data.Tmax = 81.25;
    data.DX = -4;
    data.DY = 9;
    data.IsotermColor = 0x00FF00;
    data.SetDevice("KESTRON HX-320");
    data.SetFileName("IR_0001.jpg");
    data.SetComment("drive end");
    data.BindImage(bytes.data(), static_cast<SQLUINTEGER>(bytes.size()));
    EXPECT_TRUE(data.InsertNew());
    EXPECT_TRUE(db->CommitTrans());
    return data.ID;
}

// The tests' zone of machine: scale 20 to 120, LoLo 10, Lo 30, Hi 80, HiHi 100, described "bearing".
inline void FillZone(wxDbMechTermoConf& zone, SQLUINTEGER machine, const wxString& location)
{
    zone.ClearMemberVars();
    zone.mech_id = machine;
    zone.SetLocation(location);
    zone.SetDescription("bearing");
    zone.Tmin = 20;
    zone.Tmax = 120;
    zone.LoLo = 10;
    zone.Lo = 30;
    zone.Hi = 80;
    zone.HiHi = 100;
}

// That zone stored with its group and tags as the page stores one, committed; its ID.
inline SQLUINTEGER StoreZone(wxDb* db, SQLUINTEGER machine, const wxString& location)
{
    wxDbMechTermoConf zone(db, true);
    FillZone(zone, machine, location);
    EXPECT_EQ(zone.CreateZoneTags(), wxDB_SUCCESS);
    EXPECT_TRUE(db->CommitTrans());
    return zone.ID;
}
