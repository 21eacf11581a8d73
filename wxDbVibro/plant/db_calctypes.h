// Table CalcTypes: the calculation types of computed parameters, each a function of a computation library
// with up to ten numeric parameters.
#pragma once

#include "platform/odbc/table.h"

class wxDbVibroCalcType : public wxDbTable
{
public:
    static constexpr int maxParams = 10;

    wxDbVibroCalcType(wxDb* db, bool updatable);
    ~wxDbVibroCalcType() override;

    // The next row, with its parameter count: the leading descriptions that are not empty.
    virtual bool GetNext();

    // The library and function names are the program's own, in the C library's encoding.
    wxString GetDll() const;
    wxString GetFunc() const;
    wxString GetLongName() const;
    // The description of parameter i counted from 0 (column Param<i + 1>Desc); i from 0 to 9.
    wxString GetParamDesc(int i) const;
    int GetParamCount() const { return m_paramCount; }

    SQLUINTEGER ID = 0;
    char ShortName[30] = {};
    char LongName[80] = {};
    char DLL[80] = {};
    char Func[30] = {};
    // Above 0: the type applies to waveforms (isT) or to spectra (isF).
    SQLINTEGER isT = 0;
    SQLINTEGER isF = 0;
    SQLINTEGER CalcType = 0;
    char ParamDesc[maxParams][10] = {};

private:
    int m_paramCount = 0;
};
