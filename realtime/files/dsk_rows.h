// The data file of a .dsk descriptor as the real-time program writes it: rows of channel values, with the
// argument first when the argument is a channel of its own, in the text or a binary form.
#pragma once

#include "signal/vdata.h"

#include <wx/stream.h>
#include <wx/string.h>

#include <string>
#include <vector>

// The format codes of the setting "DSKFormat".
enum
{
    kDskText = -1,
    kDskFloat = 3,
    kDskDouble = 4
};

// "FLOAT" for 3, "DOUBLE" for 4, "ASCII" for any other code.
const char* DskFormatName(int format);

struct DskRows
{
    // An argument column before the values (time stamps): "%15.13g" and a tab in text, an 8-byte double in
    // both binary forms. Null: none.
    const vData* argument = nullptr;
    // Column 0 of each series, in order. A series shorter than the rows written gives 0 for the rows it
    // lacks.
    std::vector<const vData*> columns;
    size_t first = 0;
    size_t count = 0;
    // Text form only: a line written before the rows (its line feed added), none when empty.
    std::string header;
};

// format -1: each value "%15.10g" and a tab, a line feed after each row; 3: 4-byte floats; 4: 8-byte
// doubles, no separators; any other code: the text form without the header and the line feeds. Little
// endian, numbers in the C notation. False when the file cannot be created or a write or the close fails.
bool WriteDskRows(const wxString& path, const DskRows& rows, int format);

// The rows as the records of a measurement-set stream: 4-byte floats for format 3, 8-byte doubles for any
// other code, the argument column first as an 8-byte double. False when out fails.
bool WriteDskRecords(wxOutputStream& out, const DskRows& rows, int format);
