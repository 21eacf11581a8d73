// The settings the block processing reads for each block: the fallbacks of missing values and of values no
// settings page offers, which would divide by zero or take the logarithm of nothing, and numbers stored in
// either notation.

#include "realtime/processing/chain_settings.h"
#include "testsupport/memory_config.h"
#include "testsupport/scoped_locale.h"

#include <gtest/gtest.h>

// Stores settings text in an in-memory configuration and checks what ReadChainSettings,
// ReadDecibelBase and ReadWindowType make of it. The readers are not told which configuration to
// use, so each test makes its MemoryConfig first and keeps it in scope while they run. Values that
// are missing, out of range or not numbers have to come back as the fallbacks.
TEST(ChainSettings, MissingValuesTakeTheReadersFallbacks)
{
    const MemoryConfig config;
    const ChainSettings settings = ReadChainSettings();
    EXPECT_EQ(settings.windowType, 3);
    EXPECT_EQ(settings.meanMode, 0);
    EXPECT_EQ(settings.octaveType, 3);
    EXPECT_FALSE(settings.centre);
    EXPECT_EQ(settings.meanNums, 1);
    EXPECT_EQ(ReadDecibelBase('A'), 3e-4);
    EXPECT_EQ(ReadDecibelBase('V'), 5e-5);
    EXPECT_EQ(ReadDecibelBase('S'), 1e-6);
    // A letter with no base of its own gets the fallback of 'A'.
    EXPECT_EQ(ReadDecibelBase('x'), 3e-4);
}

TEST(ChainSettings, StoredValuesAsThePageWritesThem)
{
    // Each stored value differs from its fallback, so a key that is not read shows up as a
    // failure.
    const MemoryConfig config(
        "[SettingsUI]\nWindowType=8\nMeanMode=2\nOctaveType=12\nCentre=True\nMeanNums=100\n"
        "dBA_base=0.001\ndBV_base=2e-05\ndBS_base=1\n");
    const ChainSettings settings = ReadChainSettings();
    EXPECT_EQ(settings.windowType, 8);
    EXPECT_EQ(settings.meanMode, 2);
    EXPECT_EQ(settings.octaveType, 12);
    EXPECT_TRUE(settings.centre);
    EXPECT_EQ(settings.meanNums, 100);
    EXPECT_EQ(ReadDecibelBase('A'), 0.001);
    EXPECT_EQ(ReadDecibelBase('V'), 2e-5);
    EXPECT_EQ(ReadDecibelBase('S'), 1.0);
    EXPECT_EQ(ReadWindowType(), 8);
}

TEST(ChainSettings, ValuesNoPageOffersFallBack)
{
    // The fourth row holds the lowest values that are kept; the last one has numbers beyond a
    // 32-bit int.
    const struct
    {
        const char* stored;
        int windowType;
        int octaveType;
        int meanNums;
    } cases[] = {{"WindowType=9\nOctaveType=0\nMeanNums=0", 3, 3, 1},
                 {"WindowType=-1\nOctaveType=4\nMeanNums=-3", 3, 3, 1},
                 {"WindowType=x\nOctaveType=24\nMeanNums=many", 3, 3, 1},
                 {"WindowType=0\nOctaveType=1\nMeanNums=1", 0, 1, 1},
                 {"WindowType=2147483648\nOctaveType=-3\nMeanNums=2147483647000", 3, 3, 1}};
    for (const auto& c : cases)
    {
        const MemoryConfig config(wxString("[SettingsUI]\n") + c.stored + "\n");
        const ChainSettings settings = ReadChainSettings();
        EXPECT_EQ(settings.windowType, c.windowType) << c.stored;
        EXPECT_EQ(settings.octaveType, c.octaveType) << c.stored;
        EXPECT_EQ(settings.meanNums, c.meanNums) << c.stored;
    }
}

TEST(ChainSettings, DecibelBasesNotAboveZeroOrNotNumbersFallBack)
{
    // nan compares false with everything, so a test for base <= 0 alone would let it through.
    // 1e999 overflows a double.
    for (const char* stored : {"0", "-0.001", "abc", "nan", "inf", "-inf", "1e999", ""})
    {
        const MemoryConfig config(wxString("[SettingsUI]\ndBA_base=") + stored + "\n");
        EXPECT_EQ(ReadDecibelBase('A'), 3e-4) << stored;
    }
}

TEST(ChainSettings, DecibelBaseInEitherNotation)
{
    for (const char* locale : {"de_DE.UTF-8", "ru_RU.UTF-8"})
    {
        const ScopedLocale local(locale);
        // Both locales write a decimal comma. A parser that stopped at the separator would read 0
        // and end at the fallback 5e-5.
        const MemoryConfig comma("[SettingsUI]\ndBV_base=0,0005\n");
        EXPECT_EQ(ReadDecibelBase('V'), 0.0005) << locale;
        const MemoryConfig point("[SettingsUI]\ndBV_base=0.0005\n");
        EXPECT_EQ(ReadDecibelBase('V'), 0.0005) << locale;
    }
}
