// Table colors: named colours; RGB is a Windows colour value (red in bits 0-7, green 8-15, blue 16-23).
#pragma once

#include "platform/odbc/table.h"

class wxDbVibroCl : public wxDbTable
{
public:
    wxDbVibroCl(wxDb* db, bool updatable);
    ~wxDbVibroCl() override;

    wxString GetShortName() const;
    wxString GetLongName() const;
    void SetShortName(const wxString& text);
    void SetLongName(const wxString& text);

    SQLUINTEGER ID = 0;
    char ShortName[32] = {};
    char LongName[72] = {};
    SQLUINTEGER RGB = 0;
};
