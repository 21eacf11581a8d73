/*
 * Checks how command line arguments become StartOptions and how a data source name becomes an
 * instance name. Parse returns the options whatever the parser's result, which goes out through
 * ok, so a test can look at both.
 */
#include "main/start_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
StartOptions Parse(std::vector<const wxChar*> args, bool* ok = nullptr)
{
    // Element 0 of an argument list is the program's own name, so the options have to start at 1.
    args.insert(args.begin(), wxT("wxKestron-Omnira"));
    StartOptions options;
    const bool parsed = ParseStartOptions(static_cast<int>(args.size()), args.data(), options);
    if (ok)
        *ok = parsed;
    return options;
}
} // namespace

TEST(StartOptions, ShortAndLongNamesAndDefaults)
{
    StartOptions none = Parse({});
    EXPECT_EQ(none.dsn, "RESOURCE");
    EXPECT_TRUE(none.user.empty());
    EXPECT_FALSE(none.noLogo);

    StartOptions shortNames =
        Parse({wxT("-d"), wxT("PLANT2"), wxT("-u"), wxT("anna"), wxT("-l"), wxT("ru"), wxT("-n")});
    EXPECT_EQ(shortNames.dsn, "PLANT2");
    EXPECT_EQ(shortNames.user, "anna");
    EXPECT_EQ(shortNames.language, "ru");
    EXPECT_TRUE(shortNames.noLogo);

    StartOptions longNames = Parse({wxT("--DSN=PLANT3"), wxT("--username=bo"), wxT("--nologo")});
    EXPECT_EQ(longNames.dsn, "PLANT3");
    EXPECT_EQ(longNames.user, "bo");
    EXPECT_TRUE(longNames.noLogo);
}

TEST(StartOptions, HelpEndsStartAndMalformedLineKeepsWhatWasRecognised)
{
    bool ok = true;
    Parse({wxT("-h")}, &ok);
    EXPECT_FALSE(ok);

    // Unlike the help option, an unknown one does not make the result false.
    StartOptions options = Parse({wxT("-u"), wxT("anna"), wxT("--nosuchoption")}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(options.user, "anna");
}

TEST(StartOptions, InstanceNameIsAFileName)
{
    EXPECT_EQ(MakeInstanceName("RESOURCE"), "KESTRON-OmniraRESOURCE");
    // Each slash becomes an underscore and the dots stay, so no folder is left in the name.
    EXPECT_EQ(MakeInstanceName("../a/b"), "KESTRON-Omnira.._a_b");
    EXPECT_NE(MakeInstanceName("A"), MakeInstanceName("B"));
}
