// The include check on a scratch tree of a display-free library and a GUI library in one folder, a program
// with a library in its folder, a plug-in and a test: the tree as built passes, and each planted include that
// breaks a layer fails with the rule it breaks; the README's layer table must be the one the targets give.

#include "cmake/tests/scratch_tree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace
{
// One target as CMake writes it: name, type, role, folder, sources, direct links, links passed on, loads.
std::string Target(const std::string& name, const std::string& type, const std::string& role,
                   const std::string& folder, const std::string& sources, const std::string& direct,
                   const std::string& passed)
{
    // Eight fields parted by seven tabs, with semicolons inside a list; the last tab leaves the
    // loads empty, and an empty list still keeps its place between two tabs.
    return name + "\t" + type + "\t" + role + "\t" + folder + "\t" + sources + "\t" + direct + "\t" + passed +
           "\t\n";
}

// Plant writes the sources and CheckTree the target list, which it builds anew from nodeLinks and
// guiPasses on each call, so a test can change the links without touching the sources.
class IncludeCheck : public ScratchTree
{
protected:
    void SetUp() override
    {
        ScratchTree::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before files are written.
        if (!HasFatalFailure())
            Plant();
    }

    // Restores the passing state: Write replaces a file's whole text, which drops an include
    // appended by an earlier case, and both link settings return to their defaults.
    void Plant()
    {
        Write("lib/base.h", "#pragma once\n");
        Write("lib/base.cpp", "#include \"lib/base.h\"\n");
        Write("lib/gui.h", "#pragma once\n#include \"lib/base.h\"\n");
        Write("lib/gui.cpp", "#include \"lib/gui.h\"\n#include <vector>\n");
        Write("lib/tests/fixture.h", "#pragma once\n");
        Write(
            "lib/tests/test_lib.cpp",
            "#include \"lib/gui.h\"\n#include \"lib/tests/fixture.h\"\n#include \"testsupport/helper.h\"\n");
        // No target lists this header among its sources; it belongs to test_lib through the
        // include in test_lib.cpp, and so its own includes are measured against the links of
        // test_lib.
        Write("testsupport/helper.h", "#pragma once\n#include \"lib/base.h\"\n");
        Write("testsupport/main.cpp", "int main() {}\n");
        Write("app/window.h", "#pragma once\n#include \"lib/gui.h\"\n");
        Write("app/window.cpp", "#include \"app/window.h\"\n");
        Write("app/main.cpp", "#include \"app/window.h\"\n");
        Write("plugin/node.cpp", "#include \"lib/gui.h\"\n");
        nodeLinks = "libgui";
        guiPasses = true;
    }

    sToolRun CheckTree(const std::vector<std::string>& arguments = {})
    {
        std::ofstream targets(root / "targets.txt");
        // With guiPasses false, libgui still links libbase for itself but passes on just wx::gui,
        // so a target that links libgui no longer reaches libbase. The role "test" sets test_lib
        // apart from app, the other executable.
        targets << Target("libbase", "STATIC_LIBRARY", "-", "lib", "lib/base.cpp", "wx::base", "wx::base")
                << Target("libgui", "STATIC_LIBRARY", "-", "lib", "lib/gui.cpp", "libbase;wx::gui",
                          guiPasses ? "libbase;wx::gui" : "wx::gui")
                << Target("app_window", "STATIC_LIBRARY", "-", "app", "app/window.cpp", "libgui", "libgui")
                << Target("app", "EXECUTABLE", "-", "app", "app/main.cpp", "app_window", "")
                << Target("node", "MODULE_LIBRARY", "-", "plugin", "plugin/node.cpp", nodeLinks, "")
                << Target("support_main", "STATIC_LIBRARY", "-", "testsupport", "testsupport/main.cpp", "",
                          "")
                << Target("test_lib", "EXECUTABLE", "test", "lib", "lib/tests/test_lib.cpp",
                          "libgui;support_main", "");
        // The script reads the list from disk, so the buffered rows must be written out before it
        // starts; the destructor would do that only after Check had returned.
        targets.close();
        // The list's path comes first because Check puts the tree's root before it and the options
        // have to follow both.
        std::vector<std::string> all = {(root / "targets.txt").string()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return Check("check_includes.py", all);
    }

    // The links of the plug-in, and whether the GUI library passes the display-free one on.
    std::string nodeLinks;
    bool guiPasses = true;
};
} // namespace

TEST_F(IncludeCheck, TheTreeAsBuiltPasses)
{
    const sToolRun run = CheckTree();
    EXPECT_TRUE(run.Succeeded()) << run.output << run.errors;
    EXPECT_NE(run.output.find("0 failures"), std::string::npos) << run.output;
}

TEST_F(IncludeCheck, EachBrokenLayerFailsWithItsRule)
{
    struct Case
    {
        const char* name;
        const char* file;
        const char* include;
        const char* nodeLinks;
        bool guiPasses;
        const char* failure;
    };
    // The fourth case shows that a link does not open a program's folder: node links app_window,
    // yet app/window.h is still refused. In the sixth, node.cpp includes lib/base.h and links
    // libgui, which then keeps libbase to itself, so the include fails although libgui uses the
    // same header.
    const Case cases[] = {
        {"test support in a production unit", "lib/base.cpp", "testsupport/helper.h", "libgui", true,
         "lib/base.cpp: includes the test support \"testsupport/helper.h\" in libbase"},
        {"a GUI library's header in the display-free library of its folder", "lib/base.cpp", "lib/gui.h",
         "libgui", true, "lib/base.cpp: includes \"lib/gui.h\" of libgui, which libbase does not link"},
        {"a plug-in including the main program's folder", "plugin/node.cpp", "app/window.h", "libgui", true,
         "plugin/node.cpp: includes \"app/window.h\" of the program folder app/, and is part of the plug-in "
         "node"},
        {"a plug-in linking a library of the program's folder", "plugin/node.cpp", "app/window.h",
         "app_window", true, "includes \"app/window.h\" of the program folder app/"},
        {"another module's tests folder", "plugin/node.cpp", "lib/tests/fixture.h", "libgui", true,
         "plugin/node.cpp: includes \"lib/tests/fixture.h\", the tests folder of lib"},
        {"a header of what the linked library keeps to itself", "plugin/node.cpp", "lib/base.h", "libgui",
         false, "plugin/node.cpp: includes \"lib/base.h\" of libbase, which node does not link"},
        {"through a header that is part of a test", "testsupport/helper.h", "app/window.h", "libgui", true,
         "testsupport/helper.h: includes \"app/window.h\" of app_window, which test_lib does not link"},
    };
    for (const Case& c : cases)
    {
        Clear();
        Plant();
        // The planted texts end in a newline, so the include lands on a line of its own after
        // those that pass.
        Append(c.file, std::string("#include \"") + c.include + "\"\n");
        // Both settings must follow Plant, which resets them, and precede CheckTree, which reads
        // them.
        nodeLinks = c.nodeLinks;
        guiPasses = c.guiPasses;
        const sToolRun run = CheckTree();
        EXPECT_TRUE(run.started && run.exited) << c.name;
        EXPECT_EQ(run.exitStatus, 1) << c.name << "\n" << run.output << run.errors;
        // Looks for the expected message without counting reports, so one include may break
        // further rules as well.
        EXPECT_NE(run.output.find(c.failure), std::string::npos) << c.name << "\n" << run.output;
    }
}

// Takes the table the script prints, puts it into a README and checks that it is accepted, then
// that an altered table and a README without one are refused.
TEST_F(IncludeCheck, TheReadmeTableIsTheOneTheTargetsGive)
{
    const sToolRun table = CheckTree({"--table"});
    ASSERT_TRUE(table.Succeeded()) << table.errors;
    // The semicolons of the target list appear as a comma and a space in the table, and the target
    // type as a plain word.
    EXPECT_NE(table.output.find("| lib | libgui | library | libbase, wx::gui |"), std::string::npos)
        << table.output;
    EXPECT_NE(table.output.find("| plugin | node | plug-in | libgui |"), std::string::npos) << table.output;
    EXPECT_EQ(table.output.find("test_lib"), std::string::npos) << "tests are not layers\n" << table.output;

    // The two marker lines enclose the printed table, which goes between them unchanged; text
    // outside them, such as the heading, does not disturb the comparison.
    const std::string begin = "<!-- layer table: written from the targets, checked by module_includes -->\n";
    const std::string end = "<!-- end of the layer table -->\n";
    Write("README.md", "# Layers\n\n" + begin + table.output + end);
    const std::string readme = (root / "README.md").string();
    const sToolRun matching = CheckTree({"--readme", readme});
    EXPECT_TRUE(matching.Succeeded()) << matching.output;

    std::string stale = table.output;
    // 16 is the length of "libbase, wx::gui", so the whole list of links is replaced and the row
    // stays well formed, wrong only in the missing libbase. The text must be present, since
    // replace throws when find gives npos.
    stale.replace(stale.find("libbase, wx::gui"), 16, "wx::gui");
    Write("README.md", begin + stale + end);
    const sToolRun differing = CheckTree({"--readme", readme});
    EXPECT_EQ(differing.exitStatus, 1) << differing.output;
    EXPECT_NE(differing.output.find("the layer table differs from the targets"), std::string::npos)
        << differing.output;

    // A README without the markers has to fail too, or deleting the table would switch the check
    // off unnoticed.
    Write("README.md", "# No table\n");
    EXPECT_EQ(CheckTree({"--readme", readme}).exitStatus, 1);
}
