// A test connected to the private server through wxDbVibro; the tables it names are emptied before and
// after each test, so tests see only their own rows.
#pragma once

#include "platform/odbc/connection.h"
#include "testsupport/db_environment.h"
#include "wxDbVibro/connection/db_vibro.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

class VibroTestCase : public ::testing::Test
{
protected:
    explicit VibroTestCase(std::initializer_list<const char*> tables) : m_tables(tables) {}

    void SetUp() override
    {
        const std::string missing = DescribeMissingTestDatabase();
        ASSERT_TRUE(missing.empty()) << missing;
        const TestDatabase& t = GetTestDatabase();
        vibro = std::make_unique<wxDbVibro>(wxString::FromUTF8(t.dataSource), wxString::FromUTF8(t.user),
                                            wxString::FromUTF8(t.password));
        db = vibro->GetDb();
        ASSERT_NE(db, nullptr);
        for (const char* table : m_tables)
            Sql(wxString("DELETE FROM ") + table);
    }

    void TearDown() override
    {
        if (!db)
            return;
        for (const char* table : m_tables)
            db->ExecSql(wxString("DELETE FROM ") + table);
        db->CommitTrans();
    }

    // Raw SQL of the test itself, committed.
    void Sql(const wxString& sql, const wxDbParams& params = wxDbParams())
    {
        ASSERT_TRUE(db->ExecSql(sql, params)) << sql << ": " << vibro->GetLastError();
        ASSERT_TRUE(db->CommitTrans());
    }

    // The id of the row this connection inserted last.
    SQLUINTEGER LastId()
    {
        SQLUINTEGER id = 0;
        SQLLEN length = 0;
        EXPECT_TRUE(db->ExecSql("SELECT LAST_INSERT_ID()") && db->GetNext());
        db->GetData(1, SQL_C_ULONG, &id, sizeof(id), &length);
        return id;
    }

    std::unique_ptr<wxDbVibro> vibro;
    wxDb* db = nullptr;

private:
    std::vector<const char*> m_tables;
};
