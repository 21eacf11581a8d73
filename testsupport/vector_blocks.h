// Spectra and waveforms for the tests that store them: a block written as an archived vector row.
#pragma once

#include "platform/odbc/connection.h"
#include "testsupport/acceleration_block.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/archive/wxvector.h"

#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/mstream.h>

#include <vector>

// block as an archivevector row of tagId at time with state, committed; its ID (0 when it failed).
inline SQLUINTEGER StoreArchivedVector(wxDb* db, const sCompBlock& block, SQLUINTEGER tagId,
                                       SQLUINTEGER state, const wxDateTime& time = wxDateTime::Now())
{
    wxVectorData vector;
    EXPECT_TRUE(vector.SetData(block));
    wxMemoryOutputStream entry;
    EXPECT_TRUE(vector.Write(entry));
    wxMemoryInputStream in(entry);
    wxDbVibroAv archive(db, true);
    if (archive.InsertZipped(tagId, time, state, in, "route") != wxDB_SUCCESS)
    {
        ADD_FAILURE() << "the archived vector was not stored";
        db->RollbackTrans();
        return 0;
    }
    SQLUINTEGER id = 0;
    SQLLEN length = 0;
    if (db->ExecSql("SELECT LAST_INSERT_ID()") && db->GetNext())
        db->GetData(1, SQL_C_ULONG, &id, sizeof(id), &length);
    db->CommitTrans();
    return id;
}
