// Texts in code page 1251 from instruments and other programs' files: every defined byte as its character,
// the one undefined byte as a replacement character, whatever the locale; and texts written back in it.

#include "testsupport/scoped_locale.h"
#include "wxUtils/codepage1251.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One text in both encodings. The bytes are a std::string and not a C string because they may hold
// a zero byte and are passed on with their length.
struct TextCase
{
    const char* name;
    std::string bytes;
    const char* utf8;
};

TEST(CodePage1251, BytesAsText)
{
    // The byte 0x98 is the undefined one and becomes U+FFFD, which is ef bf bd in UTF-8. Literals
    // are split before "3" because the hex escape would otherwise take in the digit as well.
    const std::vector<TextCase> cases = {
        {"plain", "Pump 1", "Pump 1"},
        {"cyrillic",
         "\xcd\xe0\xf1\xee\xf1 \xb9"
         "3",
         "\xd0\x9d\xd0\xb0\xd1\x81\xd0\xbe\xd1\x81 \xe2\x84\x96"
         "3"},
        {"undefined byte", "\xcd\x98\xe0", "\xd0\x9d\xef\xbf\xbd\xd0\xb0"},
        {"ends at a zero byte", std::string("AB\0CD", 5), "AB"},
        {"euro and quotes", "\x88\x93\x94", "\xe2\x82\xac\xe2\x80\x9c\xe2\x80\x9d"},
    };
    for (const char* locale : {"C", "de_DE.UTF-8", "ru_RU.UTF-8"})
    {
        const ScopedLocale scoped(locale);
        for (const TextCase& c : cases)
            EXPECT_EQ(FromCodePage1251(c.bytes.data(), c.bytes.size()), wxString::FromUTF8(c.utf8))
                << c.name << " in " << locale;
    }
    // Without a length the text is taken as zero-terminated; a null pointer gives empty text even
    // with a length of 4.
    EXPECT_EQ(FromCodePage1251("\xc0\x98"), wxString::FromUTF8("\xd0\x90\xef\xbf\xbd"));
    EXPECT_EQ(FromCodePage1251(nullptr), "");
    EXPECT_EQ(FromCodePage1251(nullptr, 4), "");
}

TEST(CodePage1251, TextAsBytes)
{
    // U+221A, bytes e2 88 9a, has no place in the code page, so a question mark is written for it.
    const std::vector<TextCase> cases = {
        {"plain", "Pump 1", "Pump 1"},
        {"cyrillic and the number sign", "\xcd\xe0\xf1\xee\xf1 \xb9",
         "\xd0\x9d\xd0\xb0\xd1\x81\xd0\xbe\xd1\x81 \xe2\x84\x96"},
        {"a character the code page lacks", "a?b",
         "a\xe2\x88\x9a"
         "b"},
        {"euro", "\x88", "\xe2\x82\xac"},
    };
    for (const char* locale : {"C", "de_DE.UTF-8"})
    {
        const ScopedLocale scoped(locale);
        for (const TextCase& c : cases)
            EXPECT_EQ(ToCodePage1251(wxString::FromUTF8(c.utf8)), c.bytes) << c.name << " in " << locale;
    }
}
} // namespace
