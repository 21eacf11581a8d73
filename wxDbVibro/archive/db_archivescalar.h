// Table archivescalar: archived scalar values of tags with their state and the reason they were stored.
#pragma once

#include "platform/odbc/table.h"

#include <wx/datetime.h>

class wxDbVibroAs : public wxDbTable
{
public:
    wxDbVibroAs(wxDb* db, bool updatable);
    ~wxDbVibroAs() override;

    void SetTime(const wxDateTime& time);
    wxString GetReason() const;
    void SetReason(const wxString& text);

    SQL_TIMESTAMP_STRUCT Time{};
    SQLUINTEGER TAGID = 0;
    SQLUINTEGER ID = 0;
    double Value = 0;
    SQLUINTEGER StateID = 0;
    char Reason[128] = {};
};
