/*
 * Reads the calculation types row by row and counts the parameters of each. GetNext must be used
 * to advance, since it refreshes the count along with the row. Library and function names are
 * decoded in the C library's encoding, descriptive texts through the connection's helper.
 */
#include "wxDbVibro/plant/db_calctypes.h"

#include "wxDbVibro/connection/db_columns.h"

#include <cstring>

namespace
{
template <size_t N>
wxString LibcCharToString(const char (&buffer)[N])
{
    // Bounded by the array size, so a text that fills the buffer without a terminator is not read
    // past its end.
    const size_t length = strnlen(buffer, N);
    const wxString text(buffer, wxConvLibc, length);
    // A name the C library cannot read (a UTF-8 name under the C locale) is not lost.
    return text.empty() && length > 0 ? wxString::FromUTF8(buffer, length) : text;
}
} // namespace

wxDbVibroCalcType::wxDbVibroCalcType(wxDb* db, bool updatable)
    : wxDbTable(db, "CalcTypes", 8 + maxParams, wxString(), !updatable)
{
    SetColDefs(0, "ID", DB_DATA_TYPE_INTEGER, &ID, SQL_C_ULONG, sizeof(ID), true, false);
    SetColDefs(1, "ShortName", DB_DATA_TYPE_VARCHAR, ShortName, SQL_C_CHAR, sizeof(ShortName));
    SetColDefs(2, "LongName", DB_DATA_TYPE_VARCHAR, LongName, SQL_C_CHAR, sizeof(LongName));
    SetColDefs(3, "DLL", DB_DATA_TYPE_VARCHAR, DLL, SQL_C_CHAR, sizeof(DLL));
    SetColDefs(4, "Func", DB_DATA_TYPE_VARCHAR, Func, SQL_C_CHAR, sizeof(Func));
    SetColDefs(5, "isT", DB_DATA_TYPE_INTEGER, &isT, SQL_C_SLONG, sizeof(isT));
    SetColDefs(6, "isF", DB_DATA_TYPE_INTEGER, &isF, SQL_C_SLONG, sizeof(isF));
    SetColDefs(7, "CalcType", DB_DATA_TYPE_INTEGER, &CalcType, SQL_C_SLONG, sizeof(CalcType));
    // Columns 8 to 17 take Param1Desc to Param10Desc: the names count from 1, the array from 0.
    for (int i = 0; i < maxParams; ++i)
        SetColDefs(8 + i, wxString::Format("Param%dDesc", i + 1), DB_DATA_TYPE_VARCHAR, ParamDesc[i],
                   SQL_C_CHAR, sizeof(ParamDesc[i]));
    // Without the table there are simply no calculation types to offer.
    Open();
}

wxDbVibroCalcType::~wxDbVibroCalcType() = default;

bool wxDbVibroCalcType::GetNext()
{
    if (!wxDbTable::GetNext())
        return false;
    m_paramCount = 0;
    // Stops at the first gap: descriptions A, B, empty, C give a count of 2. The bound is tested
    // first, so ten filled descriptions do not lead to an eleventh read.
    while (m_paramCount < maxParams && ParamDesc[m_paramCount][0] != '\0')
        ++m_paramCount;
    return true;
}

wxString wxDbVibroCalcType::GetDll() const
{
    return LibcCharToString(DLL);
}

wxString wxDbVibroCalcType::GetFunc() const
{
    return LibcCharToString(Func);
}

wxString wxDbVibroCalcType::GetLongName() const
{
    return DbCharToString(*this, LongName);
}

wxString wxDbVibroCalcType::GetParamDesc(int i) const
{
    // Checked against the array and not the count, so a description behind a gap can still be
    // read.
    if (i < 0 || i >= maxParams)
        return wxString();
    return DbCharToString(*this, ParamDesc[i]);
}
