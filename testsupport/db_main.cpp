// Main of the database tests: refuses to run without the private server's environment, so a db test never
// passes without having reached the server. Listing the cases needs no server.

#include "testsupport/db_environment.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <cstdio>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    const std::string missing = DescribeMissingTestDatabase();
    if (!missing.empty())
    {
        std::fprintf(stderr, "%s\n", missing.c_str());
        return 1;
    }
    wxInitializer wx(argc, argv);
    if (!wx.IsOk())
    {
        std::fprintf(stderr, "wxWidgets could not be initialised.\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
