// The house-rule check on one file at a time: configuration paths entered by hand, naked deletes and sources
// added to test programs fail; the same text in comments and literals, deleted functions, the configuration
// helpers and lines that carry their reason pass.

#include "cmake/tests/scratch_tree.h"

#include <gtest/gtest.h>

#include <string>

// Runs the script once per row, on a tree that holds nothing but the row's file; exit status 0
// means the file passed and 1 that it broke a rule.
TEST_F(ScratchTree, HouseRulesFailWhereTheyAreBrokenAndNowhereElse)
{
    struct Case
    {
        const char* name;
        const char* path;
        std::string text;
        // The failing line, 0 when the file passes.
        int line;
        // Empty for a passing row, where the loop moves on before reading it.
        const char* failure;
    };
    const char* const kByHand = "enters a configuration path by hand";
    const char* const kDelete = "a naked delete";
    const char* const kSources = "adds sources to a test program outside its kestron_add_test";
    const Case cases[] = {
        {"path entered by hand", "a/levels.cpp", "void f()\n{\n    config->SetPath(\"Levels\");\n}\n", 3,
         kByHand},
        {"path left by hand on an object", "a/levels.cpp", "int x;\nconfig.SetPath (\"..\");\n", 2, kByHand},
        {"path changer", "a/levels.cpp", "const wxConfigPathChanger inLevels(config, \"Levels/\");\n", 0, ""},
        {"the line's reason", "a/pick.cpp", "picker->SetPath(file); // the picker's file\n", 0, ""},
        {"a configuration helper", "testsupport/memory_config.h", "wxConfigBase::Get()->SetPath(path);\n", 0,
         ""},
        {"a definition of its own", "a/tags.cpp", "void wxTags::SetPath(const wxString& text)\n{\n}\n", 0,
         ""},
        {"comments and literals", "a/text.cpp",
         "// config->SetPath(\"x\"); delete p;\n/* delete q;\n   config->SetPath(\"y\"); */\n"
         "const char* a = \"delete p; ->SetPath(\";\nconst char* b = R\"(\ndelete p;\n)\";\nchar c = '\"';\n",
         0, ""},
        {"a naked delete", "a/owner.cpp", "void f(int* p)\n{\n    delete p;\n}\n", 3, kDelete},
        {"a naked array delete", "a/owner.cpp", "int x;\nvoid f(int* p) { delete[] p; }\n", 2, kDelete},
        {"after a literal on the line", "a/owner.cpp", "f('\"'); delete p;\n", 1, kDelete},
        {"deleted functions", "a/record.h",
         "struct R\n{\n    R(const R&) = delete;\n    R& operator=(R&&) =delete;\n};\n", 0, ""},
        {"a delete with its reason", "a/app.cpp", "delete wxConfigBase::Set(nullptr); // Set hands it back\n",
         0, ""},
        {"sources added to a test", "a/CMakeLists.txt",
         "kestron_add_test(NAME test_a LABEL pure SOURCES t.cpp)\ntarget_sources(test_a PRIVATE u.cpp)\n", 2,
         kSources},
        {"sources added to a test with the reason", "a/CMakeLists.txt",
         "target_sources( test_a PRIVATE u.cpp) # after the library it tests\n", 0, ""},
        {"sources of a library", "a/CMakeLists.txt", "target_sources(a_lib PRIVATE u.cpp)\n", 0, ""},
        {"in a CMake comment", "a/KestronA.cmake", "# target_sources(test_a PRIVATE u.cpp)\n", 0, ""},
        {"build folders are not sources", "build-x/a.cpp", "delete p;\n", 0, ""},
    };
    for (const Case& c : cases)
    {
        // A file left by the row before would be checked again: a/owner.cpp with its naked delete
        // would fail the deleted functions of a/record.h, which must pass.
        Clear();
        Write(c.path, c.text);
        const sToolRun run = Check("check_house_rules.py");
        // The exit status means something only once the script has run to its end; a script that
        // cannot run ends the whole test here, while a wrong verdict below lets the remaining rows
        // go on.
        ASSERT_TRUE(run.started && run.exited) << c.name;
        if (c.line == 0)
        {
            EXPECT_EQ(run.exitStatus, 0) << c.name << "\n" << run.output;
            continue;
        }
        EXPECT_EQ(run.exitStatus, 1) << c.name << "\n" << run.output;
        // For the first row this gives "a/levels.cpp:3: enters a configuration path by hand", so
        // the file, the line and the rule must all be right.
        const std::string expected = std::string(c.path) + ":" + std::to_string(c.line) + ": " + c.failure;
        EXPECT_NE(run.output.find(expected), std::string::npos) << c.name << "\n" << run.output;
        // A second report from the same text would raise the total to 2 and fail here, even with
        // the expected message present.
        EXPECT_NE(run.output.find("house-rule failures: 1"), std::string::npos) << c.name << "\n"
                                                                                << run.output;
    }
}
