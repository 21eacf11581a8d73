// Table tags: named values of equipment; older schemas lack the trailing Formula and IsArchive columns.
#pragma once

#include "platform/odbc/table.h"

class wxDbVibroTg : public wxDbTable
{
public:
    wxDbVibroTg(wxDb* db, bool updatable);
    ~wxDbVibroTg() override;

    wxString GetShortName() const;
    wxString GetLongName() const;
    wxString GetPath() const;
    wxString GetFormula() const;
    void SetShortName(const wxString& text);
    void SetLongName(const wxString& text);
    void SetPath(const wxString& text);
    void SetFormula(const wxString& text);

    // "<equipment ShortName>:<ShortName>" when the tag's equipment is found with a short name, else the
    // tag's ShortName.
    wxString GetFullName();
    // "<equipment Path>.<Path>" when the tag has a path and its equipment one too; the tag's Path otherwise.
    wxString GetFullPath();

    SQLUINTEGER ID = 0;
    SQLUINTEGER EquipmentID = 0;
    SQLUINTEGER GroupID = 0;
    char ShortName[32] = {};
    char LongName[254] = {};
    char Path[510] = {};
    SQLUINTEGER Mask = 0;
    char Formula[1024] = {};
    // Stays 1 in tables without the column.
    unsigned char IsArchive = 1;
};

// The tags record as the parameters page edits it: the same row under a class of its own.
class wxDbVibroTgEx : public wxDbVibroTg
{
public:
    using wxDbVibroTg::wxDbVibroTg;
};
