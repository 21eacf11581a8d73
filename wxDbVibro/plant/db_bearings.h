// The bearing catalogue's tables: the marks with their geometry, the bearing types with their pictures,
// and the two tables that turn ISO type codes and series digits into GOST ones.
#pragma once

#include "platform/odbc/table.h"
#include "wxDbVibro/plant/bearing_marks.h"

#include <wx/string.h>

#include <map>
#include <memory>
#include <vector>

class wxBitmap;

class wxDbVibroBearnM : public wxDbTable
{
public:
    wxDbVibroBearnM(wxDb* db, bool updatable);
    ~wxDbVibroBearnM() override;

    // NameP in the process's multibyte encoding.
    wxString GetName() const;
    // name into NameP, cut at a whole character.
    void SetName(const wxString& name);
    // The GOST type of the row's mark (its picture index when not negative), the ISO type code looked up
    // in beartypebasetogost; -1 when not known.
    int GetGostType();
    // The same with the type codes read once (ReadGostTypes), for a list of many marks.
    int GetGostType(const std::map<wxString, int>& gostTypes) const;
    bool HasStandard() const { return GetNumberOfColumns() >= 9; }

    SQLUINTEGER ID = 0;
    char NameP[20] = {};
    double Din = 0;
    double Dout = 0;
    // Contact angle in degrees.
    double Angl = 0;
    double Drol = 0;
    SQLINTEGER Nrol = 0;
    SQLINTEGER Dnrol = 0;
    // BEARING_ISO, BEARING_GOST or BEARING_UNSPECIFIED; BEARING_NO_STANDARD in tables without the column.
    SQLINTEGER gost_name = BEARING_NO_STANDARD;
};

class wxDbVibroBearnT : public wxDbTable
{
public:
    wxDbVibroBearnT(wxDb* db, bool updatable);
    ~wxDbVibroBearnT() override;

    // The next row with its picture bytes. A picture whose stored bytes are not Size long is left out with
    // an error in the log; the row still comes. False at the end.
    bool GetNextWithImage();
    // The picture decoded (30 x 20 when small); a blank bitmap of 30 x 20 or 180 x 120 when there is none.
    // In wxDbVibroGui.
    std::unique_ptr<wxBitmap> GetBitmap(bool small) const;
    const std::vector<unsigned char>& GetPicture() const { return m_picture; }

    SQLUINTEGER ID = 0;
    char ShortName[44] = {};
    char LongName[126] = {};
    // Bytes of Image; 0 in tables without the picture columns.
    SQLUINTEGER Size = 0;

private:
    std::vector<unsigned char> m_picture;
};

// bearserbasetogost: no key, only read.
class wxDbBearnSeries : public wxDbTable
{
public:
    wxDbBearnSeries(wxDb* db, bool updatable);
    ~wxDbBearnSeries() override;

    SQLINTEGER BaseSer = 0;
    SQLINTEGER GostSer = 0;
    // -1: the row holds for every type; 0 in tables without the column.
    SQLINTEGER GostType = 0;
};

class wxDbBearnTypes : public wxDbTable
{
public:
    wxDbBearnTypes(wxDb* db, bool updatable);
    ~wxDbBearnTypes() override;

    // The GostType of the ISO type code; -1 when there is no row.
    int FindGostType(const wxString& isoType);

    char BaseType[8] = {};
    SQLINTEGER GostType = 0;
};

// Every ISO type code with its GOST type.
std::map<wxString, int> ReadGostTypes(wxDb* db);
// The GOST series of an ISO series digit for GOST type gostType, rows of that type before rows for every
// type; -1 when none.
int LookupGostSeries(wxDbBearnSeries& series, int gostType, int isoDigit);
