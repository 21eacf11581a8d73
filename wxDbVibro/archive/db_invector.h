// Table invector: the current vector of each vector tag, as the acquisition left it.
#pragma once

#include "platform/odbc/table.h"

#include <vector>

class wxDbVibroVectIn : public wxDbTable
{
public:
    wxDbVibroVectIn(wxDb* db, bool updatable);
    ~wxDbVibroVectIn() override;

    // The next row with its Size bytes in GetValue(); a row of Size 0 comes without them. False at the end
    // and when the stored value is missing or not what Size says (the row's columns are then fetched).
    bool GetNext();

    const unsigned char* GetValue() const { return m_value.data(); }

    SQLUINTEGER TAGID = 0;
    SQLUINTEGER Size = 0;

private:
    // Grows to the largest Size met, never shrinks.
    std::vector<unsigned char> m_value;
};
