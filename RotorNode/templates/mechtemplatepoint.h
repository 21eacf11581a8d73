// Table mechtemplatepoints: the measurement points of the machine templates, each with its short point ID
// and its name, owned by a template through scheme_id.
#pragma once

#include "platform/odbc/table.h"

class wxDbMechTemplatePoint : public wxDbTable
{
public:
    wxDbMechTemplatePoint(wxDb* db, bool updatable);
    ~wxDbMechTemplatePoint() override;

    wxString GetName() const;
    wxString GetTextID() const;
    // Both at most the column's width less 2 bytes, converted with the connection's converter.
    void SetName(const wxString& text);
    void SetTextID(const wxString& text);

    SQLUINTEGER ID = 0;
    SQLUINTEGER scheme_id = 0;
    char TextID[32] = {};
    char Name[240] = {};
};
