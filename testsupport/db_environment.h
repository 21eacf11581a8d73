// Where the database tests find the private database server: the data source, login and database name
// that scripts/dbserver writes into its environment file.
#pragma once

#include <string>

struct TestDatabase
{
    std::string dataSource;
    std::string user;
    std::string password;
    std::string database;
};

// The server of this test run. Empty fields mean the environment was not set up; the db test main refuses
// to run in that case, so a test may rely on the fields.
const TestDatabase& GetTestDatabase();

// An explanation of what is missing from the environment, or an empty text when it is complete.
std::string DescribeMissingTestDatabase();
