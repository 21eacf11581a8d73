// The limit state of a temperature in a zone: the order of the tests and limits at the scale's ends.
#include "RotorNode/thermo/db_termoconf.h"
#include "RotorNode/thermo/termo_limits.h"
#include "testsupport/vibro_test_case.h"

#include <gtest/gtest.h>

namespace
{
// Gives TermoLimitColour a zone filled in memory, without saving it, and checks the state it
// writes: 8 for HiHi, 4 for LoLo, 2 for Hi, 1 for Lo and 0 for none. The states map is null
// throughout, so the returned colour is expected to be invalid.
class TermoLimits : public VibroTestCase
{
protected:
    TermoLimits() : VibroTestCase({"termoconf"}) {}
};

TEST_F(TermoLimits, StatesOfTemperatures)
{
    wxDbMechTermoConf zone(db, false);
    struct Case
    {
        const char* name;
        double LoLo, Lo, Hi, HiHi;
        double T;
        int state;
    };
    const std::vector<Case> cases = {
        {"above HiHi", 10, 30, 80, 100, 105, 8},
        {"at HiHi", 10, 30, 80, 100, 100, 8},
        {"above Hi", 10, 30, 80, 100, 90, 2},
        {"at Hi", 10, 30, 80, 100, 80, 2},
        {"below Lo", 10, 30, 80, 100, 25, 1},
        {"within", 10, 30, 80, 100, 50, 0},
        {"LoLo below the scale is off", 10, 30, 80, 100, 15, 1},
        {"LoLo inside the scale", 25, 30, 80, 100, 22, 4},
        {"LoLo and HiHi at the ends: Hi", 20, 30, 80, 120, 119, 2},
        {"LoLo and HiHi at the ends: Lo", 20, 30, 80, 120, 21, 1},
        {"all at the ends", 20, 20, 120, 120, 125, 0},
        {"all at the ends, below", 20, 20, 120, 120, 5, 0},
    };
    for (const Case& c : cases)
    {
        // A limit at the scale's end is off: with HiHi at 120, a temperature of 119 is Hi, and
        // with Hi there too even 125 is normal.
        zone.Tmin = 20;
        zone.Tmax = 120;
        zone.LoLo = c.LoLo;
        zone.Lo = c.Lo;
        zone.Hi = c.Hi;
        zone.HiHi = c.HiHi;
        // Not a state, so a call that leaves it unwritten fails the comparison.
        int state = -1;
        EXPECT_FALSE(TermoLimitColour(nullptr, c.T, zone, &state).IsOk()) << c.name;
        EXPECT_EQ(state, c.state) << c.name;
    }
    // The state pointer may be null.
    EXPECT_FALSE(TermoLimitColour(nullptr, 50, zone, nullptr).IsOk());
}
} // namespace
