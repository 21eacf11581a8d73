/*
 * Feeds small INI texts held in memory to the parser and checks what the lookups give back:
 * strings, integers, reals and the chain of entries in a section. The Parse helper passes the text
 * with its length, so only the check of a nonexistent path goes through Load. A null from parsing
 * means that the whole text was refused, while a null from a lookup means that just this key or
 * section has nothing to give. The tests keep the two apart by asserting the parse result before
 * any lookup.
 */
#include "DataFilePlugins/inifile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::unique_ptr<IniFile> Parse(const std::string& text, bool caseSensitive = true)
{
    return IniFile::Parse(text.data(), text.size(), caseSensitive);
}
} // namespace

TEST(IniFileSyntax, ValuesKeysAndSections)
{
    // All three line ends occur here: CR LF, a lone CR after Name, and LF.
    const auto ini = Parse("; comment\r\n"
                           "  [ File ]  trailing text\n"
                           "\tName = \"data file.bin\" \r"
                           "Format=FLOAT\n"
                           "\n"
                           "[Exp]\n"
                           "Description=first\\\n"
                           "second\n"
                           "Quote=\"only start\n"
                           "Empty=\n"
                           "[Chans]\n"
                           "Chan=a\n"
                           "Chan=b\n"
                           "[File]\n"
                           "Name=again\n"
                           "Extra=1\n"
                           "[Nothing]\n");
    ASSERT_NE(ini, nullptr);
    // [File] occurs twice. The first Name wins over "again", yet Extra from the second part is
    // still found.
    EXPECT_STREQ(ini->GetString("File", "Name"), "data file.bin");
    EXPECT_STREQ(ini->GetString("File", "Format"), "FLOAT");
    EXPECT_STREQ(ini->GetString("File", "Extra"), "1");
    // A backslash at the end of a line joins the next line and leaves a newline between the two
    // parts.
    EXPECT_STREQ(ini->GetString("Exp", "Description"), "first\nsecond");
    // A quote without its partner stays in the value.
    EXPECT_STREQ(ini->GetString("Exp", "Quote"), "\"only start");
    EXPECT_STREQ(ini->GetString("Exp", "Empty"), "");
    EXPECT_EQ(ini->GetString("Exp", "name"), nullptr);
    EXPECT_EQ(ini->GetString("exp", "Description"), nullptr);
    // A section without entries looks the same as an absent one.
    EXPECT_EQ(ini->GetSection("Nothing"), nullptr);
    std::vector<std::string> chans;
    for (const IniFile::Entry* e = ini->GetSection("Chans"); e; e = IniFile::NextEntry(e))
        chans.push_back(e->key + "=" + e->value);
    EXPECT_EQ(chans, (std::vector<std::string>{"Chan=a", "Chan=b"}));
}

TEST(IniFileSyntax, ManySectionsEachFoundByName)
{
    std::string text;
    for (int i = 0; i < 40000; ++i)
        text += "[S" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
    text += "[S7]\nk=again\nm=more\n[s8]\nk=lower\n";
    const auto ini = Parse(text);
    ASSERT_NE(ini, nullptr);
    EXPECT_STREQ(ini->GetString("S0", "k"), "0");
    EXPECT_STREQ(ini->GetString("S39999", "k"), "39999");
    // A section met again continues the first, whose entry comes first.
    EXPECT_STREQ(ini->GetString("S7", "k"), "7");
    EXPECT_STREQ(ini->GetString("S7", "m"), "more");
    EXPECT_STREQ(ini->GetString("s8", "k"), "lower");
    EXPECT_STREQ(ini->GetString("S8", "k"), "8");
    EXPECT_EQ(ini->GetString("S40000", "k"), nullptr);

    const auto folded = Parse(text, false);
    ASSERT_NE(folded, nullptr);
    // With case folded, [s8] continues [S8], so the lookup stops at 8, but the chain below holds
    // both values.
    EXPECT_STREQ(folded->GetString("S8", "k"), "8");
    std::vector<std::string> values;
    for (const IniFile::Entry* e = folded->GetSection("s8"); e; e = IniFile::NextEntry(e))
        values.push_back(e->value);
    EXPECT_EQ(values, (std::vector<std::string>{"8", "lower"}));
}

TEST(IniFileSyntax, CaseInsensitiveLookup)
{
    const auto ini = Parse("[File]\nName=x\n", false);
    ASSERT_NE(ini, nullptr);
    EXPECT_STREQ(ini->GetString("file", "NAME"), "x");
}

TEST(IniFileSyntax, InvalidFiles)
{
    // In turn: a key before any section, an unclosed bracket, a blank section name and a line
    // without an equals sign.
    for (const char* text : {"Name=x\n", "[File\nName=x\n", "[ ]\nName=x\n", "[File]\nNo equals sign\n"})
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(Parse(text), nullptr);
    }
    EXPECT_EQ(IniFile::Load("/nonexistent/descriptor.dsk", true), nullptr);
}

TEST(IniFileNumbers, IntegerAndRealKeys)
{
    // Bare begins with no decimal digit and is read as hexadecimal, while Mixed begins with
    // decimal digits and stops at the A, giving 12. The leading zero of 010 makes it octal, so 8.
    const auto ini = Parse("[K]\nDec=255\nHex=0x10\nOct=010\nBare=FF0000\nMixed=12AB\nNone=xyz\n"
                           "Real=1.5e3\nComma=2,5\nNeg=-3\n");
    ASSERT_NE(ini, nullptr);
    struct
    {
        const char* key;
        long value;
    } longs[] = {{"Dec", 255}, {"Hex", 16}, {"Oct", 8}, {"Bare", 0xFF0000}, {"Mixed", 12}, {"Neg", -3}};
    for (const auto& c : longs)
    {
        // Differs from every expected value, so a call that reports success without storing
        // anything fails.
        long v = -1;
        EXPECT_EQ(ini->GetLong("K", c.key, &v), 0) << c.key;
        EXPECT_EQ(v, c.value) << c.key;
    }
    long untouched = 77;
    // A value that is no number and a missing key give the same -1 and leave the output as it was.
    EXPECT_EQ(ini->GetLong("K", "None", &untouched), -1);
    EXPECT_EQ(ini->GetLong("K", "Missing", &untouched), -1);
    EXPECT_EQ(untouched, 77);
    double d = 0;
    EXPECT_EQ(ini->GetDouble("K", "Real", &d), 0);
    EXPECT_EQ(d, 1500.0);
    EXPECT_EQ(ini->GetDouble("K", "Comma", &d), 0);
    // The comma ends the number, so 2,5 reads as 2.
    EXPECT_EQ(d, 2.0);
    d = 9;
    EXPECT_EQ(ini->GetDouble("K", "None", &d), -1);
    EXPECT_EQ(d, 9);
}
