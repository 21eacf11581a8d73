// The demo plant's thermography on the private server, opened as the page opens it: every thermogram
// through the camera of its devices row, which finds the stored Tmin, Tmax and Tmean; the zones' archived
// values with the states their limits give; the zones' tags; the photo and the markers.
#include "RotorNode/thermo/db_termoconf.h"
#include "RotorNode/thermo/db_termodata.h"
#include "RotorNode/thermo/db_termophoto.h"
#include "RotorNode/thermo/db_termopoints.h"
#include "RotorNode/thermo/ir_client_data.h"
#include "RotorNode/thermo/marker_stats.h"
#include "RotorNode/thermo/termo_limits.h"
#include "wxDbVibro/routes/db_resource.h"
#include "wxUtils/program_folder.h"

#include "testsupport/demo_plant.h"
#include "testsupport/memory_config.h"
#include "testsupport/vibro_test_case.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace
{
// A stored thermogram, copied out of its row.
struct Thermogram
{
    SQLUINTEGER id, zone, device;
    double Tmin, Tmax, Tmean;
    wxDateTime date;
    wxString model;
    std::vector<unsigned char> file;
};

class DemoThermography : public VibroTestCase
{
protected:
    DemoThermography() : VibroTestCase(Demo().tables) {}

    static void SetUpTestSuite() { wxInitAllImageHandlers(); }

    void SetUp() override
    {
        VibroTestCase::SetUp();
        if (HasFatalFailure())
            return;
        for (const wxString& statement : Demo().statements)
            Sql(statement);
        SetProgramFolder(KESTRON_PROGRAM_DIR);
    }

    // The thermograms of the pump P-102 in the order of their dates.
    std::vector<Thermogram> Thermograms(const wxString& where = "mech_id=4")
    {
        std::vector<Thermogram> thermograms;
        wxDbMechTermoData data(db, false);
        data.SetWhereClause(where);
        data.SetOrderByClause("date, ID");
        EXPECT_TRUE(data.Query());
        while (data.FetchNext())
            thermograms.push_back({data.ID, data.conf_id, data.device_id, data.Tmin, data.Tmax, data.Tmean,
                                   data.GetDate(), data.GetDevice(), data.GetImage()});
        return thermograms;
    }

    // The camera of the thermogram's devices row with the thermogram open; null, with a failure, when
    // either cannot be had.
    std::unique_ptr<wxIRClientData> OpenThermogram(const Thermogram& thermogram)
    {
        wxDbDeviceM devices(db, false);
        EXPECT_TRUE(devices.Find(thermogram.device)) << thermogram.id;
        db->RollbackTrans();
        auto camera = std::make_unique<wxIRClientData>(devices.GetPluginFileName());
        if (!camera->GetDevice() || !camera->GetDevice()->OpenBuffer(
                                        thermogram.file.data(), static_cast<int>(thermogram.file.size())))
        {
            ADD_FAILURE() << "thermogram " << thermogram.id << " does not open through " << devices.Driver;
            return nullptr;
        }
        return camera;
    }

    // The values of a tag in the order of their times.
    std::vector<std::pair<double, int>> Archived(SQLUINTEGER tag)
    {
        std::vector<std::pair<double, int>> values;
        EXPECT_TRUE(db->ExecSql("SELECT Value, StateID FROM archivescalar WHERE TAGID=? ORDER BY Time",
                                wxDbParams().AddULong(tag)));
        while (db->GetNext())
        {
            double value = 0;
            SQLINTEGER state = -1;
            SQLLEN length = 0;
            db->GetData(1, SQL_C_DOUBLE, &value, sizeof(value), &length);
            db->GetData(2, SQL_C_SLONG, &state, sizeof(state), &length);
            values.emplace_back(value, state);
        }
        db->RollbackTrans();
        return values;
    }

    MemoryConfig config;
};

TEST_F(DemoThermography, EveryThermogramOpensThroughItsCamera)
{
    const std::vector<Thermogram> thermograms = Thermograms();
    ASSERT_EQ(thermograms.size(), 7u);
    std::map<SQLUINTEGER, int> perZone;
    for (const Thermogram& t : thermograms)
    {
        ++perZone[t.zone];
        const auto camera = OpenThermogram(t);
        ASSERT_NE(camera, nullptr);
        sIRInfo info;
        ASSERT_TRUE(camera->GetDevice()->GetInfo(info));
        EXPECT_EQ(wxSize(info.width, info.height), wxSize(120, 90)) << t.id;
        EXPECT_NEAR(info.minimum, t.Tmin, 1e-9) << t.id;
        EXPECT_NEAR(info.maximum, t.Tmax, 1e-9) << t.id;
        EXPECT_NEAR(info.mean, t.Tmean, 1e-9) << t.id;
        EXPECT_EQ(info.date, t.date) << t.id;
        EXPECT_EQ(info.model, t.model) << t.id;
    }
    EXPECT_EQ(perZone, (std::map<SQLUINTEGER, int>{{0, 1}, {1, 3}, {2, 3}}));
}

// Each zone's thermograms are archived under its three tags, rated by its limits; the motor's bearing has
// come into Hi at its newest thermogram.
TEST_F(DemoThermography, ZoneValuesRatedByTheirLimits)
{
    wxDbMechTermoConf zone(db, false);
    zone.SetWhereClause("mech_id=4");
    zone.SetOrderByClause("ID");
    ASSERT_TRUE(zone.Query());
    std::vector<int> newestStates;
    while (zone.GetNext())
    {
        const std::vector<Thermogram> thermograms =
            Thermograms(wxString::Format("conf_id=%u", static_cast<unsigned>(zone.ID)));
        ASSERT_EQ(thermograms.size(), 3u) << zone.ID;
        const std::pair<SQLUINTEGER, double Thermogram::*> tags[] = {{zone.tmin_id, &Thermogram::Tmin},
                                                                     {zone.tmax_id, &Thermogram::Tmax},
                                                                     {zone.tmean_id, &Thermogram::Tmean}};
        for (const auto& [tag, value] : tags)
        {
            const auto archived = Archived(tag);
            ASSERT_EQ(archived.size(), thermograms.size()) << "tag " << tag;
            for (size_t i = 0; i < archived.size(); ++i)
            {
                int state = -1;
                TermoLimitColour(nullptr, thermograms[i].*value, zone, &state);
                EXPECT_EQ(archived[i].first, thermograms[i].*value) << "tag " << tag << " value " << i;
                EXPECT_EQ(archived[i].second, state) << "tag " << tag << " value " << i;
            }
            if (tag == zone.tmax_id)
                newestStates.push_back(archived.back().second);
        }
    }
    EXPECT_EQ(newestStates, (std::vector<int>{TERMO_STATE_HI, TERMO_STATE_NORMAL}));
}

// A zone's group is its ID and "_T", in degrees Celsius over the zone's scale and limits, with its tags on
// the zone's machine.
TEST_F(DemoThermography, ZoneTagsInTheirGroups)
{
    ASSERT_TRUE(db->ExecSql(
        "SELECT COUNT(*) FROM termoconf z JOIN tags t ON t.ID IN (z.tmin_id, z.tmax_id, z.tmean_id) "
        "AND t.EquipmentID = z.mech_id AND t.ShortName IN (CONCAT(z.ID, '_T_min'), CONCAT(z.ID, '_T_max'), "
        "CONCAT(z.ID, '_T_mean')) JOIN taggroups g ON g.ID = t.GroupID AND g.ShortName = CONCAT(z.ID, '_T') "
        "JOIN taganaloggroups a ON a.GroupID = g.ID AND a.MinV = z.Tmin AND a.MaxV = z.Tmax AND a.LoLo = "
        "z.LoLo "
        "AND a.Lo = z.Lo AND a.Hi = z.Hi AND a.HiHi = z.HiHi JOIN units u ON u.ID = a.UnitID AND u.ID = 9 "
        "AND u.ShortName = ?",
        wxDbParams().AddText(wxString::FromUTF8("\xC2\xB0"
                                                "C"))));
    ASSERT_TRUE(db->GetNext());
    SQLINTEGER count = 0;
    SQLLEN length = 0;
    db->GetData(1, SQL_C_SLONG, &count, sizeof(count), &length);
    db->RollbackTrans();
    EXPECT_EQ(count, 6);
}

// The motor's newest thermogram has the photo and the markers: each lies on the picture, and the point
// sits on its hottest pixel.
TEST_F(DemoThermography, PhotoAndMarkersOfTheNewest)
{
    const std::vector<Thermogram> motor = Thermograms("conf_id=1");
    ASSERT_FALSE(motor.empty());
    const Thermogram& newest = motor.back();

    wxDbMechTermoPhoto photo(db, false);
    photo.SetWhereClause("ID>0");
    ASSERT_TRUE(photo.Query());
    ASSERT_TRUE(photo.FetchNext());
    EXPECT_EQ(photo.ID, newest.id);
    const auto picture = photo.GetBitmap(-1, -1);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetSize(), wxSize(160, 120));
    EXPECT_FALSE(photo.FetchNext());

    const auto camera = OpenThermogram(newest);
    ASSERT_NE(camera, nullptr);
    wxDbMechTermoPoints points(db, false);
    points.SetWhereClause("ID>0");
    points.SetOrderByClause("ID");
    ASSERT_TRUE(points.Query());
    std::set<wxString> names;
    while (points.FetchNext())
    {
        EXPECT_EQ(points.data_id, newest.id);
        sIRMarker marker;
        points.ToMarker(marker);
        names.insert(marker.name);
        ASSERT_TRUE(TermoMarkerStats(camera->GetDevice(), marker)) << marker.name;
        EXPECT_GE(marker.min, newest.Tmin) << marker.name;
        EXPECT_LE(marker.max, newest.Tmax) << marker.name;
        EXPECT_LE(marker.min, marker.mean) << marker.name;
        EXPECT_LE(marker.mean, marker.max) << marker.name;
        if (marker.type == TERMO_MARKER_POINT || marker.type == TERMO_MARKER_RECT)
        {
            EXPECT_EQ(marker.max, newest.Tmax) << marker.name;
        }
    }
    EXPECT_EQ(names, (std::set<wxString>{"P1", "L1", "R1", "Rg1"}));
}
} // namespace
