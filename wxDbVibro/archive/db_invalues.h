// Table invalues: the current value of every tag, and through it the tag's current vector.
#pragma once

#include "platform/odbc/table.h"

#include <memory>

class wxDbVibroVectIn;

class wxDbVibroIn : public wxDbTable
{
public:
    // Takes the columns the table has: ms only when there are five.
    wxDbVibroIn(wxDb* db, bool updatable);
    ~wxDbVibroIn() override;

    // The current vector of the row's tag, read once and kept while the row stays on that tag; null (size
    // 0) when the tag has no readable current vector.
    const unsigned char* GetCurrentVector(int& size);

    wxDbVibroVectIn* GetVectorRow() const { return m_vector.get(); }

    // The tag's ID.
    SQLUINTEGER TAGID = 0;
    SQL_TIMESTAMP_STRUCT Time{};
    double Value = 0;
    SQLUINTEGER StateID = 0;
    // Milliseconds of Time; 0 in a table without the column.
    SQLINTEGER ms = 0;

private:
    std::unique_ptr<wxDbVibroVectIn> m_vector;
    // Whether the vector row holds the vector of its TAGID.
    bool m_vectorRead = false;
};
