// Table acquisitionsets: how a portable collector takes one measurement (raw signal or envelope, range,
// band-pass filter, samples, averages, window, start mode).
#pragma once

#include "platform/odbc/table.h"

class wxDbVibroAcqset : public wxDbTable
{
public:
    // Built with the column count the connection reports: 9 columns without the window, 10 with it
    // (named "window", or "windows" in tables that spell it so).
    wxDbVibroAcqset(wxDb* db, bool updatable);
    ~wxDbVibroAcqset() override;

    wxString GetShortName() const;
    wxString GetLongName() const;
    void SetShortName(const wxString& text);
    void SetLongName(const wxString& text);
    bool HasWindow() const { return m_hasWindow; }
    // The editor's defaults of a new set: "Untitled", raw signal of 1000 Hz, 4096 samples, 1 average,
    // window 3, free start.
    void SetNewSetValues(const wxString& name);

    // Inserts the row buffers as a new set; the server gives its ID, which ID then holds. False (nothing
    // committed) when the insert fails.
    bool InsertNew();

    SQLUINTEGER ID = 0;
    char ShortName[128] = {};
    char LongName[256] = {};
    // 1 envelope; any other value raw signal (3 as the editor writes it).
    SQLINTEGER Type = 3;
    SQLINTEGER Sync = 0;
    // Sampling frequency in Hz: 2.56 x the upper frequency of the range.
    SQLINTEGER Freq1 = 0;
    // Upper frequency of the envelope's band-pass filter in Hz; 0 for raw signal.
    SQLINTEGER Freq2 = 0;
    SQLINTEGER Length = 0;
    SQLINTEGER AvgNum = 0;
    // Window code 0 to 8; 3 when the table has no window column.
    SQLINTEGER window = 3;

private:
    bool m_hasWindow = false;
};

// The input type names by index: 0 "Raw signal", 1 "Envelope", in the language of the catalogs loaded now.
wxString AcqsetInputName(int index);
