/*
 * Reads the test database's settings from the environment and reports which are absent. An unset
 * variable and an empty one count alike as missing.
 */
#include "testsupport/db_environment.h"

#include <cstdlib>

namespace
{
std::string FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}
} // namespace

const TestDatabase& GetTestDatabase()
{
    // Filled on the first call and kept, so later changes to the environment do not show here,
    // whereas DescribeMissingTestDatabase reads afresh.
    static const TestDatabase db{FromEnvironment("KESTRON_DSN"), FromEnvironment("KESTRON_DB_USER"),
                                 FromEnvironment("KESTRON_DB_PASSWORD"), FromEnvironment("KESTRON_DB_NAME")};
    return db;
}

std::string DescribeMissingTestDatabase()
{
    std::string missing;
    for (const char* name :
         {"ODBCINI", "KESTRON_DSN", "KESTRON_DB_USER", "KESTRON_DB_PASSWORD", "KESTRON_DB_NAME"})
    {
        if (FromEnvironment(name).empty())
            missing += std::string(missing.empty() ? "" : ", ") + name;
    }
    if (missing.empty())
        return "";
    return "The private database server is not set up (missing " + missing +
           "). Start it with scripts/dbserver start DIR and source DIR/env, or run scripts/test.";
}
