/*
 * Converts level sets between a packed run of doubles and three parallel vectors, and rates band
 * values against such levels. Reading goes from the fetched Size through ReadLevelSet to
 * UnpackLevelSet. Writing goes from SetLevels through Pack, which BindValue repeats right before
 * each Insert or Update.
 */
#include "wxDbVibro/archive/db_vectlevels.h"

#include "platform/odbc/connection.h"
#include "wxDbVibro/connection/db_columns.h"

#include <cmath>

namespace
{
constexpr unsigned valueColumn = 4;
} // namespace

bool UnpackLevelSet(const double* values, long size, sLevelSet& set)
{
    set = sLevelSet{};
    // A size of 7 passes, as 9 divides by 3, and gives two bands with three edges; 6 fails, as 8
    // does not.
    if (!values || size < 4 || size > maxLevelValues || (size + 2) % 3 != 0)
        return false;
    const long c = size / 3;
    sLevelSet read;
    for (long k = 0; k <= c; ++k)
    {
        const double edge = values[3 * k];
        // The last edge has no levels of its own, and reading them at its index would run past the
        // end. With size 7, k = 2 takes its edge from index 6 and its levels from 4 and 5.
        const double warning = values[3 * (k < c ? k : c - 1) + 1];
        const double alarm = values[3 * (k < c ? k : c - 1) + 2];
        // Equal edges are refused along with descending ones, while infinite levels pass.
        if (!std::isfinite(edge) || std::isnan(warning) || std::isnan(alarm) ||
            (k > 0 && !(edge > read.edges.back())))
            return false;
        read.edges.push_back(edge);
        read.warning.push_back(warning);
        read.alarm.push_back(alarm);
    }
    set = std::move(read);
    return true;
}

wxDbVibroVL::wxDbVibroVL(wxDb* db, bool updatable) : wxDbTable(db, "vectlevels", 7, wxString(), !updatable)
{
    SetColDefs(0, "ID", DB_DATA_TYPE_INTEGER, &ID, SQL_C_ULONG, sizeof(ID), true, false);
    SetColDefs(1, "ShortName", DB_DATA_TYPE_VARCHAR, ShortName, SQL_C_CHAR, sizeof(ShortName));
    SetColDefs(2, "Size", DB_DATA_TYPE_INTEGER, &Size, SQL_C_ULONG, sizeof(Size));
    SetColDefs(3, "AVS", DB_DATA_TYPE_VARCHAR, AVS, SQL_C_CHAR, sizeof(AVS));
    SetColDefs(valueColumn, "Value", DB_DATA_TYPE_BLOB, nullptr, SQL_C_BINARY, 0);
    SetColDefs(5, "IsByMax", DB_DATA_TYPE_INTEGER, &IsByMax, SQL_C_ULONG, sizeof(IsByMax));
    SetColDefs(6, "InDb", DB_DATA_TYPE_INTEGER, &InDb, SQL_C_ULONG, sizeof(InDb));
    OpenTable(*this, "VectLevels");
}

wxDbVibroVL::~wxDbVibroVL() = default;

bool ReadLevelSet(wxDb& db, SQLUINTEGER id, SQLUINTEGER size, double (&values)[maxLevelValues],
                  sLevelSet& set)
{
    set = sLevelSet{};
    if (size == 0 || size > static_cast<SQLUINTEGER>(maxLevelValues) || (size + 2) % 3 != 0)
        return true;
    if (!ReadBlobById(db, "SELECT Value FROM vectlevels WHERE ID = ?", id, values, size * sizeof(double)))
        return false;
    // The result is dropped on purpose of the contract: unsound levels leave set empty but still
    // count as a successful read, so a loop over rows goes on.
    UnpackLevelSet(values, size, set);
    return true;
}

bool wxDbVibroVL::GetNext()
{
    // Takes back the pointer and length that BindValue may have left from an earlier write.
    GetColDefs()[valueColumn].szDataObj = 0;
    GetColDefs()[valueColumn].ptrDataObj = nullptr;
    if (!wxDbTable::GetNext())
        return false;
    return ReadLevelSet(*GetDb(), ID, Size, m_value, m_set);
}

bool wxDbVibroVL::SetLevels(int n, const double* edges, const double* warning, const double* alarm)
{
    m_set = sLevelSet{};
    if (n > 0 && edges && warning && alarm)
    {
        m_set.edges.assign(edges, edges + n);
        m_set.warning.assign(warning, warning + n);
        m_set.alarm.assign(alarm, alarm + n);
    }
    Pack();
    return true;
}

void wxDbVibroVL::Pack()
{
    const int n = GetCount();
    // The upper limit is (151 + 2) / 3 = 51 edges, whose 3 * 51 - 2 = 151 doubles fill m_value
    // exactly.
    if (n < 2 || n > (maxLevelValues + 2) / 3)
    {
        Size = 0;
        return;
    }
    for (int k = 0; k + 1 < n; ++k)
    {
        m_value[3 * k] = m_set.edges[k];
        m_value[3 * k + 1] = m_set.warning[k];
        m_value[3 * k + 2] = m_set.alarm[k];
    }
    // For n = 3 the triples take indexes 0 to 5, this edge goes to 6 and Size becomes 7. The last
    // edge's own levels are not stored.
    m_value[3 * (n - 1)] = m_set.edges[n - 1];
    Size = static_cast<SQLUINTEGER>(3 * n - 2);
}

void wxDbVibroVL::BindValue()
{
    // Packing again makes Size and the buffer follow m_set even if the public Size was changed
    // since SetLevels. Without a packable set the column is written as NULL.
    Pack();
    wxDbColDef& def = GetColDefs()[valueColumn];
    def.ptrDataObj = Size ? m_value : nullptr;
    def.szDataObj = static_cast<SQLLEN>(Size * sizeof(double));
    def.null = Size == 0;
}

int wxDbVibroVL::Insert()
{
    BindValue();
    return wxDbTable::Insert();
}

bool wxDbVibroVL::Update()
{
    BindValue();
    return wxDbTable::Update();
}

wxString wxDbVibroVL::GetShortName() const
{
    return DbCharToString(*this, ShortName);
}

void wxDbVibroVL::SetShortName(const wxString& text)
{
    StringToDbBuffer(*this, text, ShortName);
}

unsigned BandLevelState(size_t bands, const double* values, const double* warning, const double* alarm)
{
    unsigned state = 0;
    for (size_t k = 0; k < bands; ++k)
    {
        // Both comparisons are strict, so a value equal to its level does not trip it, and a NaN
        // value trips neither.
        if (values[k] > alarm[k])
            return 8;
        if (values[k] > warning[k])
            state = 2;
    }
    return state;
}
