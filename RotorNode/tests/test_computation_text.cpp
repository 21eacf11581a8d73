// The texts of a computed parameter: Formula read and written in the C notation whatever the locale, the
// point of a stored Path, the point list of a new parameter.

#include "RotorNode/views/computation_text.h"
#include "testsupport/scoped_locale.h"

#include <gtest/gtest.h>

namespace
{
// A formula needs four fields: library, function, kind and quantity. They may be empty letters, as
// in "lib,f,,", which gives 'T' and 'A'; with three fields the function stays empty although "f"
// was there. Values are read up to the first bad field and the rest is dropped, so "1,,3" gives 1
// alone, and the formula still counts as read.
TEST(ComputationText, FormulaFields)
{
    const struct
    {
        const char* name;
        const char* formula;
        bool read;
        const char* func;
        wxChar kind, quantity;
        std::vector<double> values;
    } cases[] = {
        {"band RMS", "comp_1,BandRMS,S,V,1.5,10", true, "BandRMS", 'S', 'V', {1.5, 10}},
        {"no values", "lib,f,T,A", true, "f", 'T', 'A', {}},
        {"values stop at an empty field", "lib,f,S,S,1,,3", true, "f", 'S', 'S', {1}},
        {"values stop at a decimal comma", "lib,f,S,S,2,1;5", true, "f", 'S', 'S', {2}},
        {"values stop at one not finite", "lib,f,S,S,2,inf,3", true, "f", 'S', 'S', {2}},
        {"empty letters", "lib,f,,", true, "f", 'T', 'A', {}},
        {"three fields", "lib,f,S", false, "", 'T', 'A', {}},
        {"empty", "", false, "", 'T', 'A', {}},
    };
    for (const auto& c : cases)
    {
        sComputation computation;
        EXPECT_EQ(ParseFormula(c.formula, computation), c.read) << c.name;
        EXPECT_EQ(computation.func, c.func) << c.name;
        EXPECT_EQ(computation.kind, c.kind) << c.name;
        EXPECT_EQ(computation.quantity, c.quantity) << c.name;
        EXPECT_EQ(computation.values, c.values) << c.name;
    }
}

TEST(ComputationText, FormulaIsWrittenInTheCNotation)
{
    // German and Russian write a decimal comma, and the comma also separates the fields: 1.5
    // written as "1,5" would read back as two values.
    for (const char* locale : {"C", "de_DE.UTF-8", "ru_RU.UTF-8"})
    {
        const ScopedLocale scoped(locale);
        sComputation computation;
        computation.dll = "comp_1";
        computation.func = "BandRMS";
        computation.kind = 'S';
        computation.quantity = 'V';
        computation.values = {1.5, 10, 1e-7};
        EXPECT_EQ(FormatFormula(computation), "comp_1,BandRMS,S,V,1.5,10,1e-07") << locale;
        // The sum is 0.30000000000000004, not the double nearest 0.3, so it survives only if
        // written with 17 significant digits.
        computation.values.push_back(0.1 + 0.2);
        sComputation back;
        ASSERT_TRUE(ParseFormula(FormatFormula(computation), back)) << locale;
        EXPECT_EQ(back.values, computation.values) << locale << ": read back to the bit";
    }
}

TEST(ComputationText, PathPoints)
{
    // The point is the number after the last underscore. Without digits there it is 0, and so it
    // is for 99999999, which would fit an int but is beyond what is accepted.
    const struct
    {
        const char* path;
        int point;
    } stored[] = {{"4_V_3R", 3}, {"4_V_12R", 12}, {"4_V_R", 0}, {"no underscore", 0}, {"4_V_99999999R", 0}};
    for (const auto& c : stored)
        EXPECT_EQ(PathPoint(c.path), c.point) << c.path;
    EXPECT_EQ(PathPoints("0 2\t3\n"), (std::vector<int>{0, 2, 3}));
    // Unlike the values of a formula, a bad word is skipped and the reading goes on.
    EXPECT_EQ(PathPoints("1 x 2.5 4"), (std::vector<int>{1, 4}));
    EXPECT_TRUE(PathPoints("").empty());
}
} // namespace
