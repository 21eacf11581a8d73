// Table archivevector: archived waveforms and spectra; Value holds the vector record as a ZIP archive.
#pragma once

#include "platform/odbc/table.h"

#include <wx/datetime.h>
#include <wx/stream.h>

#include <vector>

class wxDbVibroAv : public wxDbTable
{
public:
    wxDbVibroAv(wxDb* db, bool updatable);
    ~wxDbVibroAv() override;

    // The next row with its archive in GetValue(); false at the end, for a row without data and for a row
    // whose stored data is not what its Size says (reported).
    bool GetNext();
    // A new row: the bytes of in packed as the archive, ID and Type 0; Insert's result.
    int InsertZipped(SQLUINTEGER tagId, const wxDateTime& time, SQLUINTEGER stateId, wxInputStream& in,
                     const wxString& reason);
    // The bytes of in packed into the current row's Value, then Update.
    bool UpdateZipped(wxInputStream& in);

    const unsigned char* GetValue() const { return m_value.data(); }
    size_t GetValueCapacity() const { return m_value.size(); }
    wxString GetReason() const;
    void SetReason(const wxString& text);

    SQLUINTEGER ID = 0;
    SQLUINTEGER TAGID = 0;
    SQL_TIMESTAMP_STRUCT Time{};
    SQLUINTEGER StateID = 0;
    SQLUINTEGER Size = 0;
    char Reason[128] = {};
    SQLUINTEGER Type = 0;

private:
    bool PackValue(wxInputStream& in);
    void Reserve(size_t size);

    // Grows to the largest Size met, never shrinks: a run of reads reallocates only for a larger archive.
    std::vector<unsigned char> m_value;
};
