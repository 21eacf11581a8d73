// The machine IDs that a text dropped on the routes list names.
#include "main/dnd_text.h"

#include <gtest/gtest.h>

namespace
{
// Runs a table of texts through ParseMachineIds and compares whole lists, so order counts too: a
// piece between commas is kept only if all of it is a decimal number that fits an int.
TEST(DroppedText, KeepsThePiecesThatAreDecimalNumbers)
{
    struct Case
    {
        const char* name;
        const char* text;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {"one machine", "12", {12}},
        {"several in order", "12,15,31", {12, 15, 31}},
        {"junk between", "12,x,15", {12, 15}},
        {"empty pieces", ",12,,15,", {12, 15}},
        {"number with a tail", "12a,0x15,15", {15}},
        {"beyond an int", "99999999999,7", {7}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseMachineIds(c.text), c.ids) << c.name;
}
} // namespace
