// Thermograms of the tests' machine 7 written through the thermogram row class, with the values the table
// tests read back.
#pragma once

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
