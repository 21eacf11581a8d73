/*
 * Tests the loading of plugin modules by file name and export, the making of objects from them and
 * the moment a module is unloaded again. TestLoader is built for a file and an export; a test then
 * asks IsOk and GetError for the outcome, makes objects with CreateObject and looks through
 * FixtureMapped whether the module is still in the process. The program folder is state shared by
 * the whole process and has to be set before a loader is built, so tests that change it put the
 * fixture's folder back.
 */
#include "testsupport/test_plugin.h"
#include "wxUtils/dllfactory.h"
#include "wxUtils/program_folder.h"

#include "testsupport/log_capture.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace
{
// A host class as the suite writes them, except that the tests pick the export.
class TestLoader : public DLLFactory<FactoryBase<wxTestPluginBase>>
{
public:
    TestLoader(const char* file, const char* exportName) : DLLFactory(file, exportName) {}
    virtual wxTestPluginBase* CreateObject() { return CreateFromFactory(); }
};

const std::string kFile = MakePluginFileName(kTestPluginBase);

// Returned by pointer so that a test can end the loader at a chosen moment and then look whether
// the module is gone.
std::unique_ptr<TestLoader> Load(const char* exportName = "wxTestPluginBaseFactory")
{
    return std::make_unique<TestLoader>(kFile.c_str(), exportName);
}

// Whether the fixture module is mapped into the process, whoever loaded it.
bool FixtureMapped()
{
    // Both sides pass through GetFullPath, so paths are compared in the same form; the bare file
    // name would also match a module of that name from another folder.
    const wxString path = wxFileName(KESTRON_TEST_PLUGIN_DIR, kFile).GetFullPath();
    const wxDynamicLibraryDetailsArray loaded = wxDynamicLibrary::ListLoaded();
    for (size_t i = 0; i < loaded.GetCount(); ++i)
    {
        if (wxFileName(loaded[i].GetPath()).GetFullPath() == path)
            return true;
    }
    return false;
}

class DLLFactoryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SetProgramFolder(KESTRON_TEST_PLUGIN_DIR); }
};
} // namespace

TEST(PluginFileName, BaseNameWithUnicodeMarkAndModuleExtension)
{
    EXPECT_EQ(MakePluginFileName("RotorNode"), "RotorNodeu.so");
}

TEST(PluginFileName, StrippedToTheBaseNameAConfigurationKeeps)
{
    // At most one extension and then one closing u are taken off: menu.so loses a u of its own and
    // becomes men, while dev_x.tar.so keeps its .tar.
    const struct
    {
        const char* file;
        const char* base;
    } cases[] = {{"dev_xu.so", "dev_x"},
                 {"other.so", "other"},
                 {"menu.so", "men"},
                 {"dev_x.tar.so", "dev_x.tar"},
                 {"no_extension", "no_extension"},
                 {"u.so", ""},
                 {"", ""}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(StripPluginFileName(c.file), c.base) << c.file;
        // Made again, every stripped name is a module file name of the build letter.
        if (*c.base)
        {
            // An empty base is passed over; men, for example, becomes menu.so and is stripped to
            // men again.
            EXPECT_EQ(StripPluginFileName(MakePluginFileName(c.base)), c.base) << c.file;
        }
    }
}

TEST_F(DLLFactoryTest, CreatesObjectsAndFreesTheModuleAfterTheLoader)
{
    auto loader = Load();
    ASSERT_TRUE(loader->IsOk());
    std::unique_ptr<wxTestPluginBase> object(loader->CreateObject());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Answer(), 42);
    EXPECT_TRUE(FixtureMapped());
    // The object goes first because its code lies in the module, which is unmapped once the loader
    // ends.
    object.reset();
    loader.reset();
    EXPECT_FALSE(FixtureMapped());
}

TEST_F(DLLFactoryTest, DefaultExportNameIsFactory)
{
    TestLoader loader(kFile.c_str(), nullptr);
    ASSERT_TRUE(loader.IsOk());
    // Declared after the loader and so destroyed before it, while the module is still mapped.
    std::unique_ptr<wxTestPluginBase> object(loader.CreateObject());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Answer(), 42);
}

TEST_F(DLLFactoryTest, SecondLoaderOfTheSameFileOutlivesTheFirst)
{
    auto first = Load();
    ASSERT_TRUE(first->IsOk());
    // A copy loads the same module by the name the first loader holds it by.
    EXPECT_EQ(first->GetModuleFileName(), kFile);
    auto second = std::make_unique<TestLoader>(first->GetModuleFileName().c_str(), "wxTestPluginBaseFactory");
    ASSERT_TRUE(second->IsOk());
    std::unique_ptr<wxTestPluginBase> object(second->CreateObject());
    ASSERT_NE(object, nullptr);
    // The module stays mapped for as long as one loader holds it, so the second loader's object
    // still answers after the first loader is gone.
    first.reset();
    EXPECT_TRUE(FixtureMapped());
    EXPECT_EQ(object->Answer(), 42);
    object.reset();
    second.reset();
    EXPECT_FALSE(FixtureMapped());
}

TEST_F(DLLFactoryTest, MissingExportOrFactoryGivesNoObjectAndFreesTheModule)
{
    const std::pair<const char*, const char*> cases[] = {{"wxNoSuchFactory", "no export wxNoSuchFactory"},
                                                         {"wxTestNullFactory", "the factory made no object"}};
    for (const auto& [exportName, reason] : cases)
    {
        SCOPED_TRACE(exportName);
        LogCapture log;
        auto loader = Load(exportName);
        EXPECT_FALSE(loader->IsOk());
        EXPECT_EQ(loader->GetError(), reason);
        EXPECT_EQ(loader->CreateObject(), nullptr);
        loader.reset();
        EXPECT_FALSE(FixtureMapped());
        // Nothing is reported: the host tells the user.
        EXPECT_TRUE(log.Errors().empty());
    }
}

TEST_F(DLLFactoryTest, ExportThatThrowsLeavesTheModuleFreed)
{
    // The constructor throws, so no loader is left whose destructor could free the module; it has
    // to be freed while the exception unwinds.
    EXPECT_THROW(Load("wxTestThrowingFactory"), std::runtime_error);
    EXPECT_FALSE(FixtureMapped());
}

TEST_F(DLLFactoryTest, MissingFileGivesNoObjectSilently)
{
    LogCapture log;
    const std::string file = MakePluginFileName("no_such_plugin");
    TestLoader loader(file.c_str(), "wxTestPluginBaseFactory");
    EXPECT_FALSE(loader.IsOk());
    EXPECT_EQ(loader.GetError(), "file not found");
    EXPECT_EQ(loader.CreateObject(), nullptr);
    EXPECT_EQ(loader.GetModuleFileName(), "");
    EXPECT_TRUE(log.Errors().empty());
}

TEST(DLLFactoryReasons, AFileThatIsNoModuleKeepsTheLinkersText)
{
    const TempFolder folder("plugins");
    const std::string file = MakePluginFileName("broken");
    folder.Write(file, "not a module");
    // This folder is in force only while the loader is built and is replaced before the checks, so
    // the tests that follow find the fixture's folder whatever the checks say.
    SetProgramFolder(folder.Path());
    TestLoader loader(file.c_str(), "wxTestPluginBaseFactory");
    SetProgramFolder(KESTRON_TEST_PLUGIN_DIR);
    EXPECT_FALSE(loader.IsOk());
    // The dynamic linker names the file and what is wrong with it.
    EXPECT_TRUE(loader.GetError().StartsWith("cannot load: ")) << loader.GetError();
    EXPECT_TRUE(loader.GetError().Contains(file)) << loader.GetError();
}

TEST_F(DLLFactoryTest, ReasonsAreTracedUnderThePluginsMask)
{
    const std::string missing = MakePluginFileName("no_such_plugin");
    std::vector<wxString> lines;
    {
        TraceCapture trace(kTracePlugins);
        TestLoader none(missing.c_str(), "wxTestPluginBaseFactory");
        auto noExport = Load("wxNoSuchFactory");
        auto loaded = Load();
        // Copied while the capture is alive, as the lines are read after its scope. Three loaders
        // were built but two lines are expected: the successful load traces nothing.
        lines = trace.lines;
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].EndsWith("\"" + missing + "\": file not found")) << lines[0];
    EXPECT_TRUE(lines[1].EndsWith("\"" + kFile + "\": no export wxNoSuchFactory")) << lines[1];

    // Off unless asked for.
    TraceCapture other("sql");
    TestLoader none(missing.c_str(), "wxTestPluginBaseFactory");
    EXPECT_TRUE(other.lines.empty());
}

TEST_F(DLLFactoryTest, FileNamesOutsideTheProgramFolderAreRefused)
{
    // Each would load the fixture if the name were taken as a path.
    const std::string fixture = std::string(KESTRON_TEST_PLUGIN_DIR) + "/" + kFile;
    const std::string parent =
        "../" + wxFileName(KESTRON_TEST_PLUGIN_DIR).GetFullName().ToStdString() + "/" + kFile;
    // The last name, ..u.so, has no slash and is refused all the same. A refused name also logs an
    // error, unlike a well-formed name whose file is missing.
    for (const std::string& file : {fixture, parent, "./" + kFile, MakePluginFileName("..")})
    {
        SCOPED_TRACE(file);
        LogCapture log;
        TestLoader loader(file.c_str(), "wxTestPluginBaseFactory");
        EXPECT_FALSE(loader.IsOk());
        EXPECT_EQ(loader.GetError(), "file not found");
        EXPECT_EQ(loader.CreateObject(), nullptr);
        EXPECT_TRUE(log.HasErrorContaining("Error loading \"" + file + "\"!"));
    }
    LogCapture log;
    TestLoader none(nullptr, "wxTestPluginBaseFactory");
    EXPECT_FALSE(none.IsOk());
    EXPECT_TRUE(log.HasErrorContaining("Error loading"));
}

TEST(ProgramModulePath, OnlyBareModuleNamesOfTheProgramFolder)
{
    SetProgramFolder("/opt/kestron/bin");
    EXPECT_EQ(GetProgramModulePath("RotorNodeu.so"), "/opt/kestron/bin/RotorNodeu.so");
    EXPECT_EQ(GetProgramModulePath("devc_mx-6200u.so"), "/opt/kestron/bin/devc_mx-6200u.so");
    // Refused are an empty base, a missing .so, a slash, a space and a second dot; hyphen,
    // underscore and digits pass above.
    for (const char* name : {"", ".so", "RotorNodeu", "a/b.so", "../b.so", "a b.so", "a.b.so", "/x.so"})
        EXPECT_EQ(GetProgramModulePath(name), "") << name;
    SetProgramFolder(KESTRON_TEST_PLUGIN_DIR);
}
