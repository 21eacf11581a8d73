// Table archivescalar: archived scalar values of tags with their state and the reason they were stored.
#pragma once

#include "platform/odbc/table.h"

#include <wx/datetime.h>

class wxDbVibroAs : public wxDbTable
{
public:
    // withReason false leaves the reason out of the columns read (GetReason then gives an empty text): a
    // TAG's rows are then read from its index alone, without a visit to each row beside it.
    wxDbVibroAs(wxDb* db, bool updatable, bool withReason = true);
    ~wxDbVibroAs() override;

    void SetTime(const wxDateTime& time);
    // Inserts a row of tagId at time (a date column's value) with state, value and reason (cut to its
    // column); the server gives its ID. True when it was written.
    bool AddValue(SQLUINTEGER tagId, const SQL_TIMESTAMP_STRUCT& time, SQLUINTEGER state, double value,
                  const wxString& reason);
    // The same at a time of day (local calendar fields, milliseconds in the fraction); the insert's code
    // (wxDB_SUCCESS when it was written).
    int InsertValue(SQLUINTEGER tagId, const wxDateTime& time, SQLUINTEGER state, double value,
                    const wxString& comment);
    wxString GetReason() const;
    void SetReason(const wxString& text);

    SQL_TIMESTAMP_STRUCT Time{};
    SQLUINTEGER TAGID = 0;
    SQLUINTEGER ID = 0;
    double Value = 0;
    SQLUINTEGER StateID = 0;
    char Reason[128] = {};
};
