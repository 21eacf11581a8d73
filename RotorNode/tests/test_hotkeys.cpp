// The hot keys' entries of accelerator texts, the shifted characters GTK reports among them, and the ids
// of a dropped text.

#include "RotorNode/vectors/dropped_ids.h"
#include "RotorNode/vectors/hotkeys.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace
{
// A set, so the order of the entries does not matter and a repeated one does not show. The command
// of each entry is checked here, as the set keeps just flags and key code.
std::set<std::pair<int, int>> Keys(const wxString& text)
{
    std::set<std::pair<int, int>> keys;
    for (const wxAcceleratorEntry& entry : HotKeyEntries(text, 4400))
    {
        EXPECT_EQ(entry.GetCommand(), 4400);
        keys.insert({entry.GetFlags(), entry.GetKeyCode()});
    }
    return keys;
}
} // namespace

TEST(HotKeys, TextsGiveTheirKeysAndTheShiftedCharacters)
{
    using Set = std::set<std::pair<int, int>>;
    // Only Shift with a character that has a shifted form gives two entries, both with the Shift
    // flag: "Shift+1" gives '1' and '!'. Delete has none, and Ctrl or Alt add nothing. A text
    // without a usable key gives no entries.
    const struct
    {
        const char* text;
        Set keys;
    } cases[] = {
        {"Ctrl+/", Set{{wxACCEL_CTRL, '/'}}},
        {"Shift+[", Set{{wxACCEL_SHIFT, '['}, {wxACCEL_SHIFT, '{'}}},
        {"Shift+]", Set{{wxACCEL_SHIFT, ']'}, {wxACCEL_SHIFT, '}'}}},
        {"Shift+/", Set{{wxACCEL_SHIFT, '/'}, {wxACCEL_SHIFT, '?'}}},
        {"Shift+1", Set{{wxACCEL_SHIFT, '1'}, {wxACCEL_SHIFT, '!'}}},
        {"Shift+Delete", Set{{wxACCEL_SHIFT, WXK_DELETE}}},
        {"Alt+=", Set{{wxACCEL_ALT, '='}}},
        {"A", Set{{wxACCEL_NORMAL, 'A'}}},
        {"", Set{}},
        {"Ctrl+", Set{}},
        {"Nonsense+Key", Set{}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Keys(c.text), c.keys) << c.text;
}

TEST(DroppedText, IdsAreTheUnsignedNumbersInTheColumnsRange)
{
    // A bad item is skipped and the ones after it still count. Spaces around a number are allowed;
    // zero, signs, fractions and exponents are not. Wrapped to 32 bits, 4294967297 would pass for
    // ID 1.
    const struct
    {
        const char* text;
        std::vector<int> ids;
    } cases[] = {
        {"12,x,15", {12, 15}},
        {"12,15,", {12, 15}},
        {" 7 , 8", {7, 8}},
        {"x,y", {}},
        {"", {}},
        {"0,-3,+4,5.0,1e3", {}},
        {"2147483647,2147483648,4294967297,9", {2147483647, 9}}, // beyond the column: skipped, not wrapped
    };
    for (const auto& c : cases)
    {
        const wxVector<int> ids = ParseDroppedIds(c.text);
        EXPECT_EQ(std::vector<int>(ids.begin(), ids.end()), c.ids) << c.text;
    }
}
