// The start's command line and the place of the ini file: the user's own folder (0700) with a copy of the
// program folder's file made at the first run, and the program folder's file with -i.

#include "realtime/startup/ini_location.h"
#include "realtime/startup/start_options.h"
#include "testsupport/log_capture.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace
{
// lstat looks at a link itself and not at its target, so a link in place of a folder would not
// pass for one. The mask drops the file type and keeps the permission bits; -1 for a failed call
// matches no mode.
int Mode(const wxString& path)
{
    struct stat info;
    return ::lstat(path.fn_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

wxString Read(const wxString& path)
{
    wxString text;
    wxFFile(path).ReadAll(&text);
    return text;
}

void Write(const wxString& path, const wxString& text)
{
    // Mode w replaces what was there, and the temporary object closes the file at the end of the
    // statement, so the next read finds the new text.
    wxFFile(path, "w").Write(text);
}

// Each test gets its own program and home folders below one temporary root, with HOME and
// XDG_CONFIG_HOME pointing into it, so the real configuration of whoever runs the tests stays out
// of play.
class IniLocation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        program = Folder("bin");
        home = Folder("home");
        ::setenv("HOME", home.utf8_str(), 1);
        ::setenv("XDG_CONFIG_HOME", root.File("config").c_str(), 1);
        // Only the path is set; neither this folder nor config above it is created, so a test can
        // check whether ChooseIniPath does that.
        own = Path("config/wxLiveMeter");
    }

    // Path merely names a place below the root, while Folder also creates it.
    wxString Path(const std::string& name) const { return wxString::FromUTF8(root.File(name)); }
    wxString Folder(const std::string& name) const
    {
        wxFileName::Mkdir(Path(name), 0700, wxPATH_MKDIR_FULL);
        return Path(name);
    }

    // Comes first so that it exists before the paths are taken from it and is removed after them.
    TempFolder root{"realtime"};
    wxString program;
    wxString home;
    wxString own;
    LogCapture log;
};
} // namespace

TEST(StartOptions, EachOptionInShortAndLongForm)
{
    // Each case lists the arguments and the full outcome, so an option that is not given is
    // checked for its default too.
    const struct
    {
        std::vector<const wchar_t*> args;
        bool iniGiven;
        const char* iniFile;
        const char* device;
        const char* language;
    } cases[] = {
        {{L"wxLiveMeter"}, false, "wxLiveMeter.ini", "", ""},
        {{L"wxLiveMeter", L"-i", L"test.ini", L"-d", L"QT-5810", L"-l", L"ru"},
         true,
         "test.ini",
         "QT-5810",
         "ru"},
        {{L"wxLiveMeter", L"--inifile=other.ini", L"--device=Simulator", L"--lang=de"},
         true,
         "other.ini",
         "Simulator",
         "de"},
        // A syntax error shows the usage and keeps what was read.
        {{L"wxLiveMeter", L"-d", L"Simulator", L"--bogus"}, false, "wxLiveMeter.ini", "Simulator", ""}};
    for (const auto& c : cases)
    {
        // Fresh options for each case, so nothing read in one can pass for a default in the next.
        LiveMeterOptions options;
        // True even for the case with the unknown option: the program is to start all the same,
        // with Simulator already read.
        EXPECT_TRUE(ParseLiveMeterOptions(static_cast<int>(c.args.size()), c.args.data(), options));
        EXPECT_EQ(options.iniGiven, c.iniGiven);
        EXPECT_EQ(options.iniFile, c.iniFile);
        EXPECT_EQ(options.device, c.device);
        EXPECT_EQ(options.language, c.language);
    }
    const wchar_t* help[] = {L"wxLiveMeter", L"-h"};
    LiveMeterOptions options;
    // Asking for help is the case that returns false, which tells the caller not to go on.
    EXPECT_FALSE(ParseLiveMeterOptions(2, help, options));
}

TEST_F(IniLocation, FirstRunCopiesTheProgramFoldersFileIntoAPrivateFolder)
{
    Write(program + "/wxLiveMeter.ini", "ADC=Simulator\n");
    // False means that no ini file was named on the command line, which is what leads to the
    // user's folder and the copy.
    EXPECT_EQ(ChooseIniPath(program, "wxLiveMeter.ini", false), own + "/wxLiveMeter.ini");
    EXPECT_EQ(Mode(own), 0700);
    // The copy gets 0600 of its own, whatever mode the program folder's file has.
    EXPECT_EQ(Mode(own + "/wxLiveMeter.ini"), 0600);
    EXPECT_EQ(Read(own + "/wxLiveMeter.ini"), "ADC=Simulator\n");

    // The second run keeps the user's copy and leaves the program folder's file alone.
    Write(own + "/wxLiveMeter.ini", "ADC=QT-5810\n");
    // The two files differ by now, so a second copy would show as Simulator in the next check.
    EXPECT_EQ(ChooseIniPath(program, "wxLiveMeter.ini", false), own + "/wxLiveMeter.ini");
    EXPECT_EQ(Read(own + "/wxLiveMeter.ini"), "ADC=QT-5810\n");
    EXPECT_EQ(Read(program + "/wxLiveMeter.ini"), "ADC=Simulator\n");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(IniLocation, IniOptionNamesTheProgramFoldersFileAndCopiesNothing)
{
    Write(program + "/test.ini", "ADC=Simulator\n");
    EXPECT_EQ(ChooseIniPath(program, "test.ini", true), program + "/test.ini");
    // Not even the empty folder may appear when the file was named with -i.
    EXPECT_FALSE(wxDirExists(own));
}

TEST_F(IniLocation, WithoutAFileToCopyTheUsersFolderStillHoldsTheIni)
{
    EXPECT_EQ(ChooseIniPath(program, "wxLiveMeter.ini", false), own + "/wxLiveMeter.ini");
    EXPECT_EQ(Mode(own), 0700);
    // The path is returned although nothing exists there yet; the folder is ready for the file to
    // be written later.
    EXPECT_FALSE(wxFileExists(own + "/wxLiveMeter.ini"));
}

TEST_F(IniLocation, AnOpenFolderOfTheUsersIsClosedToOthers)
{
    ASSERT_TRUE(wxFileName::Mkdir(own, 0777, wxPATH_MKDIR_FULL));
    // The umask may take bits away from the mode given to Mkdir, so chmod makes sure that the
    // folder really starts out at 0777.
    ASSERT_EQ(::chmod(own.fn_str(), 0777), 0);
    EXPECT_EQ(ChooseIniPath(program, "wxLiveMeter.ini", false), own + "/wxLiveMeter.ini");
    EXPECT_EQ(Mode(own), 0700);
}

TEST_F(IniLocation, AFolderThatIsNotTheUsersOwnIsNotUsed)
{
    // A link in place of the folder could point anywhere, to another user's folder too.
    const wxString elsewhere = Folder("elsewhere");
    // The parent must exist for the link to be made, but the last folder must not, as the link
    // takes its name.
    Folder("config");
    ASSERT_EQ(::symlink(elsewhere.fn_str(), own.fn_str()), 0);
    Write(program + "/wxLiveMeter.ini", "ADC=Simulator\n");
    // The target belongs to the same user, so it is the link itself that is refused. The program
    // folder's file is then used where it is, and nothing is copied through the link.
    EXPECT_EQ(ChooseIniPath(program, "wxLiveMeter.ini", false), program + "/wxLiveMeter.ini");
    EXPECT_TRUE(log.HasErrorContaining("is not a folder of this user"));
    EXPECT_FALSE(wxFileExists(elsewhere + "/wxLiveMeter.ini"));
}

TEST_F(IniLocation, TheFolderFollowsXdgConfigHomeOrTheHome)
{
    EXPECT_EQ(GetUserConfigFolder(), own);
    ::setenv("XDG_CONFIG_HOME", "relative/config", 1);
    // A relative path in XDG_CONFIG_HOME is ignored, as if the variable were not set, and .config
    // in the home takes its place.
    EXPECT_EQ(GetUserConfigFolder(), home + "/.config/wxLiveMeter");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(GetUserConfigFolder(), home + "/.config/wxLiveMeter");
}
