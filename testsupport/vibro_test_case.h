// A test connected to the private server through wxDbVibro, with a builder of plant rows; the tables it
// names and those the builder fills are emptied before and after each test, so tests see only their own
// rows.
#pragma once

#include "platform/odbc/connection.h"
#include "testsupport/db_environment.h"
#include "testsupport/plant_rows.h"
#include "wxDbVibro/connection/db_vibro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class VibroTestCase : public ::testing::Test
{
protected:
    explicit VibroTestCase(std::vector<std::string> tables) : m_tables(std::move(tables))
    {
        for (const char* table : PlantRows::Tables())
        {
            if (std::find(m_tables.begin(), m_tables.end(), table) == m_tables.end())
                m_tables.emplace_back(table);
        }
    }

    void SetUp() override
    {
        const std::string missing = DescribeMissingTestDatabase();
        ASSERT_TRUE(missing.empty()) << missing;
        Connect();
        if (HasFatalFailure())
            return;
        for (const std::string& table : m_tables)
            Sql("DELETE FROM " + table);
    }

    void TearDown() override
    {
        if (!db)
            return;
        for (const std::string& table : m_tables)
            db->ExecSql("DELETE FROM " + table);
        db->CommitTrans();
    }

    // The test's own connection, anew: the end of any connection of the process ends this one too.
    void Connect()
    {
        db = nullptr;
        vibro.reset();
        const TestDatabase& t = GetTestDatabase();
        vibro = std::make_unique<wxDbVibro>(wxString::FromUTF8(t.dataSource), wxString::FromUTF8(t.user),
                                            wxString::FromUTF8(t.password));
        db = vibro->GetDb();
        ASSERT_NE(db, nullptr);
    }

    // Writes the rows added to plant so far.
    void StorePlant() { ASSERT_TRUE(plant.Store(*db)) << plant.Error(); }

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
    PlantRows plant;

private:
    std::vector<std::string> m_tables;
};
