// Parameters read by name, as indicator labels and reports ask for them.

#include "PlantNode/plantnode.h"

#include <gtest/gtest.h>

namespace
{
// Fills two parallel arrays, so that entry i of the names belongs to entry i of the values.
// Duplicate and empty names go in as given.
void SetList(wxPlantNode& node, std::initializer_list<std::pair<const char*, const char*>> parameters)
{
    wxArrayString names;
    wxArrayString values;
    for (const auto& [name, value] : parameters)
    {
        // The literals hold Cyrillic text in UTF-8, and the explicit conversion keeps them
        // independent of the current locale.
        names.Add(wxString::FromUTF8(name));
        values.Add(wxString::FromUTF8(value));
    }
    node.SetParameters(names, values);
}

TEST(PlantNodeValue, FirstExactMatchOrEmptyText)
{
    wxPlantNode node;
    SetList(node,
            {{"Power", "15 kW"}, {"Speed", "2900 rpm"}, {"Power", "18 kW"}, {"", "blank"}, {"Тип", "Насос"}});
    // Power is listed twice and the first value, 15 kW, must win; "power" and "Power " miss
    // because case and trailing spaces count.
    const struct
    {
        const char* key;
        const wchar_t* value;
    } cases[] = {
        {"Power", L"15 kW"}, {"Speed", L"2900 rpm"}, {"power", L""},    {"Power ", L""},
        {"Flow", L""},       {"", L"blank"},         {"Тип", L"Насос"}, {"тип", L""},
    };
    for (const auto& c : cases)
    {
        const wchar_t* value = node.GetValue(wxString::FromUTF8(c.key));
        ASSERT_NE(value, nullptr) << c.key;
        EXPECT_STREQ(value, c.value) << c.key;
    }
}

TEST(PlantNodeValue, NodeWithoutParametersAnswersEmptyText)
{
    wxPlantNode node;
    ASSERT_NE(node.GetValue("Power"), nullptr);
    EXPECT_STREQ(node.GetValue("Power"), L"");
}
} // namespace
