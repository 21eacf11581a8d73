// The configuration kept in the database: shared and own lines, their order through a round trip, the
// super user's shared set, and saves that fail without changing what is stored.

#include "platform/odbc/connection.h"
#include "testsupport/db_environment.h"
#include "testsupport/log_capture.h"
#include "testsupport/temp_folder.h"
#include "wxDbVibro/config/db_config.h"
#include "wxDbVibro/connection/db_vibro.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/textfile.h>
#include <wx/utils.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// Every test builds wxDbConfig objects on accounts of a chosen access level and then counts the
// rows of userconf and rootconf over a separate admin connection, so what was stored is judged
// apart from the object that stored it. The fixture deletes the rows of one application name
// before and after a test and points XDG_CONFIG_HOME at a temporary folder. Inner blocks end the
// life of one configuration before the next is built, since the later one has to load what the
// earlier one left in the database.
const char kApp[] = "ConfTest";

wxString Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? wxString::FromUTF8(value) : wxString();
}

wxArrayString FileLines(const wxString& path)
{
    wxTextFile file;
    wxArrayString lines;
    if (file.Open(path, wxConvUTF8))
    {
        for (size_t i = 0; i < file.GetLineCount(); ++i)
            lines.Add(file.GetLine(i));
    }
    return lines;
}

class DbConfig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wxSetEnv("XDG_CONFIG_HOME", folder);
        const TestDatabase& t = GetTestDatabase();
        admin = std::make_unique<wxDbVibro>(wxString::FromUTF8(t.dataSource), wxString::FromUTF8(t.user),
                                            wxString::FromUTF8(t.password));
        db = admin->GetDb();
        ASSERT_NE(db, nullptr);
        Clean();
    }
    void TearDown() override
    {
        if (db)
        {
            // Both statements come before Clean, which deletes from userconf and needs the table
            // under its own name. In tests that neither renamed it nor added the check they fail,
            // and their results are ignored for that reason.
            db->ExecSql("RENAME TABLE userconf_away TO userconf");
            db->ExecSql("ALTER TABLE userconf DROP CONSTRAINT conf_test_poison");
            Clean();
        }
        users.clear();
        wxUnsetEnv("XDG_CONFIG_HOME");
    }

    // An account of the given access level, connected until the end of the test.
    wxDbVibro& Connect(int level)
    {
        // Level 3 reads KESTRON_DB_LEVEL3_USER and KESTRON_DB_LEVEL3_PASSWORD; a variable that is
        // not set gives an empty string.
        const wxString user = Environment(wxString::Format("KESTRON_DB_LEVEL%d_USER", level).c_str());
        const wxString password = Environment(wxString::Format("KESTRON_DB_LEVEL%d_PASSWORD", level).c_str());
        users.push_back(
            std::make_unique<wxDbVibro>(wxString::FromUTF8(GetTestDatabase().dataSource), user, password));
        // The vector holds pointers, so a reference returned earlier stays valid when a test
        // connects a second account.
        return *users.back();
    }

    void Clean()
    {
        for (const char* table : {"userconf", "rootconf"})
            db->ExecSql(wxString("DELETE FROM ") + table + " WHERE AppName=?", wxDbParams().AddText(kApp));
        db->CommitTrans();
    }

    void Sql(const wxString& sql, const wxDbParams& params = wxDbParams())
    {
        ASSERT_TRUE(db->ExecSql(sql, params)) << sql << ": " << admin->GetLastError();
        ASSERT_TRUE(db->CommitTrans());
    }

    long Rows(const wxString& table, const wxString& where, const wxDbParams& params)
    {
        // Ending the transaction first gives the SELECT a fresh snapshot; in one left open, rows
        // that other connections committed since could stay unseen.
        db->RollbackTrans();
        // A failed query gives -1, a count that no expectation asks for, so it cannot pass as an
        // empty table.
        if (!db->ExecSql("SELECT COUNT(*) FROM " + table + " WHERE " + where, params) || !db->GetNext())
            return -1;
        SQLINTEGER count = 0;
        SQLLEN length = 0;
        db->GetData(1, SQL_C_SLONG, &count, sizeof(count), &length);
        db->RollbackTrans();
        return count;
    }

    long RootRows() { return Rows("rootconf", "AppName=?", wxDbParams().AddText(kApp)); }
    long UserRows(const wxString& user)
    {
        return Rows("userconf", "AppName=? AND User=?", wxDbParams().AddText(kApp).AddText(user));
    }

    void AddRootLines()
    {
        // LineNo carries the order of the lines: "[Shared]" gets 0 and "Key=root" gets 1.
        int line = 0;
        for (const char* text : {"[Shared]", "Key=root"})
            Sql("INSERT INTO rootconf (AppName, String, LineNo) VALUES (?, ?, ?)",
                wxDbParams().AddText(kApp).AddText(text).AddLong(line++));
    }

    const TempFolder files{"kestron-conf"};
    const wxString folder{files.Path()};
    std::unique_ptr<wxDbVibro> admin;
    std::vector<std::unique_ptr<wxDbVibro>> users;
    wxDb* db = nullptr;
};

TEST_F(DbConfig, ANewUserStartsFromTheSharedLinesAndKeepsOwnLinesInOrder)
{
    AddRootLines();
    // The user's name holds a quote; another user's rows must stay out of their reach.
    Sql("INSERT INTO userconf (AppName, String, User, LineNo) VALUES (?, '[Foreign]', 'kestron_o', 0)",
        wxDbParams().AddText(kApp));
    wxDbVibro& user = Connect(3);
    ASSERT_NE(user.GetDb(), nullptr);
    const wxString name = user.GetDb()->GetUsername();
    // The quote matters because the name goes into the WHERE of the row counts as a parameter;
    // pasted into the SQL text it would end the string early.
    ASSERT_TRUE(name.Contains("'"));

    wxArrayString written;
    {
        wxDbConfig config(user, kApp);
        EXPECT_EQ(config.Read("/Shared/Key", wxString()), "root");
        EXPECT_FALSE(config.HasGroup("/Foreign"));
        // Groups given out of order, so that the file's order differs from any sorted order.
        for (int g = 49; g >= 0; --g)
            for (int k = 0; k < 9; ++k)
                config.Write(wxString::Format("/G%02d/K%d", g, k), wxString::Format("v%d.%d=\"x\"", g, k));
        ASSERT_TRUE(config.Flush());
        // Read while the object still lives, after the flush, to be compared with the file that
        // the next object builds from the rows.
        written = FileLines(config.GetMirrorPath());
        struct stat info
        {
        };
        ASSERT_EQ(stat(config.GetMirrorPath().fn_str(), &info), 0);
        // 0077 masks the bits of group and others, so a mode of 0600 passes and 0644 does not.
        EXPECT_EQ(info.st_mode & 0077, 0u) << "the mirror file is private";
        ASSERT_EQ(stat(wxFileName(config.GetMirrorPath()).GetPath().fn_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
    // 50 groups of 9 keys make 50 headers and 450 entries, 500 lines before the shared ones are
    // added.
    EXPECT_GE(written.size(), 500u);
    EXPECT_EQ(UserRows(name), static_cast<long>(written.size()));
    EXPECT_EQ(RootRows(), 2);

    wxDbConfig config(user, kApp);
    EXPECT_EQ(FileLines(config.GetMirrorPath()), written);
    EXPECT_EQ(config.Read("/G07/K3", wxString()), "v7.3=\"x\"");
    EXPECT_EQ(config.Read("/Shared/Key", wxString()), "root");
    // The 50 groups G00 to G49 and Shared, which came from the root lines and is now among the
    // user's own.
    EXPECT_EQ(config.GetNumberOfGroups(), 51u);
}

TEST_F(DbConfig, ASuperUserWritesTheSharedLines)
{
    AddRootLines();
    wxDbVibro& super = Connect(4);
    ASSERT_EQ(super.GetAccessLevel(), 4);
    {
        wxDbConfig config(super, kApp);
        EXPECT_EQ(config.Read("/Shared/Key", wxString()), "root");
        config.Write("/Shared/Other", "new");
    }
    // No Flush was called: closing the object saved. The rows are "[Shared]", "Key=root" and the
    // new "Other=new".
    EXPECT_EQ(RootRows(), 3);
    EXPECT_EQ(UserRows(super.GetDb()->GetUsername()), 0);

    // Another user now starts from the new shared lines.
    wxDbVibro& user = Connect(3);
    wxDbConfig config(user, kApp);
    EXPECT_EQ(config.Read("/Shared/Other", wxString()), "new");
}

TEST_F(DbConfig, ASaveThatCannotWriteEverythingFailsAndKeepsTheStoredLines)
{
    wxDbVibro& user = Connect(3);
    const wxString name = user.GetDb()->GetUsername();
    {
        wxDbConfig config(user, kApp);
        config.Write("/A/Key", "kept");
        ASSERT_TRUE(config.Flush());
    }
    // The group header and "Key=kept", one row each.
    ASSERT_EQ(UserRows(name), 2);
    // The check compares the whole stored line, so it refuses "Key=poison" and lets the header
    // "[Z]" in.
    Sql("ALTER TABLE userconf ADD CONSTRAINT conf_test_poison CHECK (String <> 'Key=poison')");
    {
        LogCapture log;
        wxDbConfig config(user, kApp);
        // The last line fails after the others went in.
        config.Write("/Z/Key", "poison");
        EXPECT_FALSE(config.Flush());
        // Still the two old rows: the lines that went in before the refused one were undone along
        // with the removal of the old ones.
        EXPECT_EQ(UserRows(name), 2);
        // Takes the refused line out before the object closes, as closing saves once more.
        config.DeleteGroup("/Z");
    }
    // Without DELETE rights nothing is written either.
    wxDbVibro& reader = Connect(2);
    {
        LogCapture log;
        wxDbConfig config(reader, kApp);
        config.Write("/B/Key", "lost");
        EXPECT_FALSE(config.Flush());
    }
    wxDbConfig config(user, kApp);
    EXPECT_EQ(config.Read("/A/Key", wxString()), "kept");
}

TEST_F(DbConfig, AMissingTableMakesTheSaveFailAndDropsTheMirror)
{
    wxDbVibro& user = Connect(3);
    Sql("RENAME TABLE userconf TO userconf_away");
    LogCapture log;
    wxString mirror;
    {
        wxDbConfig config(user, kApp);
        // The path is kept outside the block because the file is looked for after the object is
        // gone.
        mirror = config.GetMirrorPath();
        config.Write("/A/Key", "value");
        EXPECT_FALSE(config.Flush());
    }
    EXPECT_TRUE(log.HasErrorContaining("OPEN TABLE ERROR: Cannot open conf table"));
    EXPECT_TRUE(log.HasErrorContaining("Cannot save the configuration"));
    EXPECT_FALSE(wxFileExists(mirror));
}
} // namespace
