// Two workstations on one shared server: two clients of the connection layer log in over TCP with TLS and
// a verified server certificate, an edit of the node tree by one is seen by the other once it refreshes,
// and a wrong password is refused. The private server offers the TLS data source (scripts/dbserver).

#include "platform/odbc/connection.h"
#include "testsupport/log_capture.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxDbVibro/tree/db_treetable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace
{
wxString Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? wxString::FromUTF8(value) : wxString();
}

// The TLS protocol of the client's session; empty without TLS.
wxString SessionTls(wxDb& db)
{
    char value[64] = {};
    SQLLEN length = 0;
    const bool read = db.ExecSql("SHOW SESSION STATUS LIKE 'Ssl_version'") && db.GetNext() &&
                      db.GetData(2, SQL_C_CHAR, value, sizeof(value), &length);
    db.CommitTrans();
    return read && length > 0 ? wxString::FromUTF8(value) : wxString();
}

wxString NodeName(wxDb& db, SQLUINTEGER id)
{
    wxDbVibroTr nodes(&db, "treetable", false);
    nodes.SetWhereClause("ID = ?", wxDbParams().AddULong(id));
    return nodes.Query() && nodes.GetNext() ? nodes.GetShortName() : wxString("(no row)");
}

constexpr SQLUINTEGER kNode = 900001;
} // namespace

TEST(Workstations, TwoClientsOverTlsShareTheTreeAndAWrongPasswordIsRefused)
{
    const wxString dsn = Environment("KESTRON_TLS_DSN");
    const wxString editorUser = Environment("KESTRON_DB_TLS_USER");
    const wxString editorPassword = Environment("KESTRON_DB_TLS_PASSWORD");
    ASSERT_FALSE(dsn.empty() || editorUser.empty())
        << "scripts/dbserver writes the TLS data source into its environment";
    LogCapture log;
    {
        wxDbVibro editor(dsn, editorUser, editorPassword);
        wxDbVibro viewer(dsn, Environment("KESTRON_DB_LEVEL2_USER"),
                         Environment("KESTRON_DB_LEVEL2_PASSWORD"));
        ASSERT_NE(editor.GetDb(), nullptr) << (log.Errors().empty() ? wxString() : log.Errors().front());
        ASSERT_NE(viewer.GetDb(), nullptr);
        wxDb& a = *editor.GetDb();
        wxDb& b = *viewer.GetDb();
        EXPECT_TRUE(SessionTls(a).StartsWith("TLS")) << SessionTls(a);
        EXPECT_TRUE(SessionTls(b).StartsWith("TLS")) << SessionTls(b);

        ASSERT_TRUE(a.ExecSql("DELETE FROM treetable WHERE ID=?", wxDbParams().AddULong(kNode)));
        ASSERT_TRUE(a.ExecSql("INSERT INTO treetable (ID, ParentID, NodeTypeID, ShortName, TreeID) VALUES "
                              "(?, 0, 1, 'Pump A', 1)",
                              wxDbParams().AddULong(kNode)));
        ASSERT_TRUE(a.CommitTrans());
        EXPECT_EQ(NodeName(b, kNode), "Pump A");

        // The editor renames the node through the tree table, as the node dialog does.
        {
            wxDbVibroTr nodes(&a, "treetable", true);
            nodes.SetWhereClause("ID = ?", wxDbParams().AddULong(kNode));
            ASSERT_TRUE(nodes.Query(true) && nodes.GetNext());
            std::strcpy(nodes.ShortName, "Pump A, rebuilt");
            ASSERT_TRUE(nodes.Update());
            ASSERT_TRUE(a.CommitTrans());
        }
        // The viewer still reads in its transaction; its refresh ends it and shows the edit.
        EXPECT_EQ(NodeName(b, kNode), "Pump A");
        b.CommitTrans();
        EXPECT_EQ(NodeName(b, kNode), "Pump A, rebuilt");

        EXPECT_TRUE(a.ExecSql("DELETE FROM treetable WHERE ID=?", wxDbParams().AddULong(kNode)));
        EXPECT_TRUE(a.CommitTrans());
        b.CommitTrans();
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    }
    // A wrong password is refused with the server's reason.
    wxDbVibro refused(dsn, editorUser, editorPassword + "x");
    EXPECT_EQ(refused.GetDb(), nullptr);
    EXPECT_TRUE(log.HasErrorContaining("28000"));
}
