// Spectra and waveforms for the tests that store them: a block over 1 Hz lines of acceleration, and the
// block written as an archived vector row.
#pragma once

#include "platform/comp_1/comp_block.h"
#include "platform/odbc/connection.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/archive/wxvector.h"

#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/mstream.h>

#include <cstdint>
#include <vector>

// One line a hertz in acceleration, over lines (which must outlive the block); kind 'S' a spectrum.
inline sCompBlock AccelerationBlock(std::vector<double>& lines, char kind = 'S', char subtype = 0)
{
    sCompBlock block{};
    block.data = lines.data();
    block.DX = 1;
    block.Len = static_cast<std::int32_t>(lines.size());
    block.Navg = 1;
    block.unit = 'A';
    block.subtype = subtype;
    block.kind = kind;
    return block;
}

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
