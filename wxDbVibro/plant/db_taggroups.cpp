/*
 * Reads, writes and judges tag groups, whose data is split between a common row and a row in the
 * table of the group's type. All these tables are bound to fields of the same object and joined by
 * GroupID, so that field must be set before a type row is fetched or inserted. Reading goes from
 * the common row to the type row, then to the unit of an analog group or the level set of a vector
 * group. Inserting follows the same direction, because the type row needs the new ID. GetState
 * works on the loaded fields alone and runs no query.
 */
#include "wxDbVibro/plant/db_taggroups.h"

#include "platform/odbc/connection.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/plant/db_decibels.h"
#include "wxDbVibro/plant/db_units.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <cmath>
#include <locale>
#include <sstream>

namespace
{
// A number as SQL reads it, whatever the program's locale: "%g" with 6 significant digits.
wxString SqlNumber(double value)
{
    std::ostringstream text;
    // The classic locale gives a decimal point and no digit grouping, which a statement or a later
    // parse relies on.
    text.imbue(std::locale::classic());
    text.precision(6);
    text << value;
    return wxString::FromAscii(text.str().c_str());
}

// The type row of the group in the table's buffers; false when there is none.
bool FetchTypeRow(wxDbTable* table)
{
    // The key is the bound GroupID, so the caller sets it first. A null table gives false without
    // a query.
    return table && table->QueryOnKeyFields() && table->GetNext();
}
} // namespace

// Goes through the text form and back: 1234567 becomes "1.23457e+06" and returns as 1234570.
// Callers pass finite values, as UpdateAnalogLimits checks beforehand.
double StoredNumber(double value)
{
    std::istringstream text(SqlNumber(value).ToStdString());
    text.imbue(std::locale::classic());
    double stored = value;
    text >> stored;
    return stored;
}

// The type tables write straight into this object's fields and share some of them: GroupID belongs
// to all three, and OnPrevent, OnAlarm and OnNormal to both analog and vector. Only one type row
// is therefore meaningful at a time.
wxDbVibroGr::wxDbVibroGr(wxDb* db, bool updatable) : wxDbTable(db, "taggroups", 11, wxString(), !updatable)
{
    BindColumn(*this, 0, "ID", ID, ColumnUse::Key);
    SetColDefs(1, "ShortName", DB_DATA_TYPE_VARCHAR, ShortName, SQL_C_CHAR, sizeof(ShortName));
    SetColDefs(2, "LongName", DB_DATA_TYPE_VARCHAR, LongName, SQL_C_CHAR, sizeof(LongName));
    BindColumn(*this, 3, "Type", Type, ColumnUse::Fixed);
    BindColumn(*this, 4, "Deadband", Deadband, ColumnUse::Fixed);
    BindColumn(*this, 5, "Period", Period, ColumnUse::Fixed);
    BindColumn(*this, 6, "Access", Access, ColumnUse::Fixed);
    BindColumn(*this, 7, "IsService", IsService, ColumnUse::Fixed);
    BindColumn(*this, 8, "IsEvent", IsEvent, ColumnUse::Fixed);
    SetColDefs(9, "Format", DB_DATA_TYPE_VARCHAR, Format, SQL_C_CHAR, sizeof(Format));
    BindColumn(*this, 10, "OnDeadband", OnDeadband, ColumnUse::Fixed);
    OpenTable(*this, "Groups");

    m_discrete = std::make_unique<wxDbTable>(db, "TAGDiscretGroups", 5, wxString(), !updatable);
    BindColumn(*m_discrete, 0, "GroupID", GroupID, ColumnUse::Key);
    BindColumn(*m_discrete, 1, "OnStateID", OnStateID, ColumnUse::Fixed);
    BindColumn(*m_discrete, 2, "OffStateID", OffStateID, ColumnUse::Fixed);
    BindColumn(*m_discrete, 3, "ToOnEventID", ToOnEventID, ColumnUse::Fixed);
    BindColumn(*m_discrete, 4, "ToOffEventID", ToOffEventID, ColumnUse::Fixed);
    OpenTable(*m_discrete, "Discret");

    m_analog = std::make_unique<wxDbTable>(db, "taganaloggroups", 13, wxString(), !updatable);
    BindColumn(*m_analog, 0, "GroupID", GroupID, ColumnUse::Key);
    BindColumn(*m_analog, 1, "UnitID", UnitID, ColumnUse::Fixed);
    const char* limitNames[] = {"MinV", "MaxV", "A", "B", "LoLo", "Lo", "Hi", "HiHi"};
    double* limits[] = {&MinV, &MaxV, &A, &B, &LoLo, &Lo, &Hi, &HiHi};
    // Names and addresses pair up by position, so the two arrays must keep the same order. Entry
    // 6, Hi, lands in column 8, and the eight entries fill columns 2 to 9.
    for (unsigned i = 0; i < 8; ++i)
        BindColumn(*m_analog, 2 + i, limitNames[i], *limits[i], ColumnUse::Fixed);
    BindColumn(*m_analog, 10, "OnPrevent", OnPrevent, ColumnUse::Fixed);
    BindColumn(*m_analog, 11, "OnAlarm", OnAlarm, ColumnUse::Fixed);
    BindColumn(*m_analog, 12, "OnNormal", OnNormal, ColumnUse::Fixed);
    OpenTable(*m_analog, "Analog");

    m_vector = std::make_unique<wxDbTable>(db, "tagvectorgroups", 7, wxString(), !updatable);
    BindColumn(*m_vector, 0, "GroupID", GroupID, ColumnUse::Key);
    BindColumn(*m_vector, 1, "SubType", SubType, ColumnUse::Fixed);
    BindColumn(*m_vector, 2, "IsFile", IsFile, ColumnUse::Fixed);
    BindColumn(*m_vector, 3, "LevelID", LevelID, ColumnUse::Fixed);
    BindColumn(*m_vector, 4, "OnPrevent", OnPrevent, ColumnUse::Fixed);
    BindColumn(*m_vector, 5, "OnAlarm", OnAlarm, ColumnUse::Fixed);
    BindColumn(*m_vector, 6, "OnNormal", OnNormal, ColumnUse::Fixed);
    OpenTable(*m_vector, "Vector");

    m_units = std::make_unique<wxDbVibroUn>(db, updatable);
}

wxDbVibroGr::~wxDbVibroGr() = default;

// GroupID is bound in three of these tables and is zeroed too, so it has to be assigned after this
// call, as GetNext does.
void wxDbVibroGr::ClearTypeRows()
{
    m_analog->ClearMemberVars();
    m_units->ClearMemberVars();
    m_vector->ClearMemberVars();
    m_discrete->ClearMemberVars();
}

void wxDbVibroGr::ReleaseCursors()
{
    ReleaseCursor();
    // The cast gives the braced list a single element type; without it the loop would not compile.
    for (wxDbTable* table :
         {m_analog.get(), static_cast<wxDbTable*>(m_units.get()), m_vector.get(), m_discrete.get()})
        table->ReleaseCursor();
}

wxString wxDbVibroGr::GetShortName() const
{
    return DbCharToString(*this, ShortName);
}

wxString wxDbVibroGr::GetLongName() const
{
    return DbCharToString(*this, LongName);
}

wxString wxDbVibroGr::GetFormat() const
{
    return DbCharToString(*this, Format);
}

void wxDbVibroGr::SetShortName(const wxString& text)
{
    StringToDbBuffer(*this, text, ShortName);
}

void wxDbVibroGr::SetLongName(const wxString& text)
{
    StringToDbBuffer(*this, text, LongName);
}

// Prepares a new group of the given type for Insert. The clearing comes first because it would
// wipe the defaults set after it.
wxDbVibroGrEx::wxDbVibroGrEx(wxDb* db, bool updatable, int type, int subType) : wxDbVibroGr(db, updatable)
{
    ClearMemberVars();
    ClearTypeRows();
    IsService = 0;
    Type = static_cast<SQLUINTEGER>(type);
    StringToCharBuffer(type == TAG_GROUP_ANALOG ? "%.1f" : "%d", Format, sizeof(Format));
    // A = 1 and B = 0 are set along with a range of 0 to 100; the four limits LoLo, Lo, Hi and
    // HiHi keep the 0 from the clearing.
    if (type == TAG_GROUP_ANALOG)
    {
        UnitID = 0;
        MinV = 0;
        MaxV = 100;
        A = 1;
        B = 0;
    }
    else if (type == TAG_GROUP_VECTOR)
    {
        SubType = static_cast<SQLUINTEGER>(subType);
        IsFile = 0;
    }
}

// The result tells only whether a group row was read. A group whose type row is missing still
// gives true, with its type fields left zero.
bool wxDbVibroGrEx::GetNext()
{
    const bool fetched = wxDbTable::GetNext();
    if (!fetched)
        return false;
    // Clearing before the fetch keeps the previous group's values from showing through. GroupID is
    // set afterwards because the clearing zeroes it.
    ClearTypeRows();
    GroupID = ID;
    switch (Type)
    {
        case TAG_GROUP_DISCRETE:
            FetchTypeRow(m_discrete.get());
            break;
        case TAG_GROUP_ANALOG:
            if (FetchTypeRow(m_analog.get()))
                LoadUnit();
            break;
        case TAG_GROUP_VECTOR:
            // The level set and its attributes are not bound columns, so ClearTypeRows does not
            // reach them and they are reset here by hand.
            m_levels = sLevelSet{};
            m_quantity[0] = 'A';
            isByMax = 0;
            InDb = 0;
            if (FetchTypeRow(m_vector.get()))
            {
                if (LevelID != 0)
                    ReadLevels();
            }
            break;
        default:
            break;
    }
    return fetched;
}

// Expects the defaults set by GetNext: an early return leaves them in place, so a missing level
// row reads as an empty set with quantity 'A'. The query runs on the connection itself, not on the
// cursor of a table object.
void wxDbVibroGrEx::ReadLevels()
{
    wxDb* db = GetDb();
    if (!db->ExecSql("SELECT size, AVS, isByMax, InDb FROM vectlevels WHERE ID = ?",
                     wxDbParams().AddULong(LevelID)) ||
        !db->GetNext())
        return;
    SQLUINTEGER count = 0;
    SQLLEN length = 0;
    char letter[2] = {};
    SQLLEN letterLength = 0;
    unsigned char byMax = 0, inDb = 0;
    // All four columns go into locals first, so a failure at a later column does not leave the
    // members half updated.
    if (!db->GetData(1, SQL_C_ULONG, &count, sizeof(count), &length) ||
        !db->GetData(2, SQL_C_CHAR, letter, sizeof(letter), &letterLength) ||
        !db->GetData(3, SQL_C_UTINYINT, &byMax, sizeof(byMax), &length) ||
        !db->GetData(4, SQL_C_UTINYINT, &inDb, sizeof(inDb), &length))
        return;
    // A NULL or empty letter keeps the default 'A'.
    if (letterLength != SQL_NULL_DATA && letter[0])
        m_quantity[0] = letter[0];
    isByMax = byMax;
    InDb = inDb;
    double values[maxLevelValues] = {};
    ReadLevelSet(*db, LevelID, count, values, m_levels);
}

// The common row goes first, since the ID the database gives it becomes the key of the type row. A
// failure of the second insert is returned with the first already executed; nothing here rolls it
// back.
int wxDbVibroGrEx::Insert()
{
    const int result = wxDbTable::Insert();
    if (result != wxDB_SUCCESS)
        return result;
    ID = GetLastInsertedId(this);
    GroupID = ID;
    if (Type == TAG_GROUP_ANALOG)
    {
        // A group without a unit gets the ID of whichever units row the query returns first; with
        // no rows UnitID stays 0.
        if (UnitID == 0)
        {
            wxDbVibroUn first(GetDb(), false);
            if (first.Query() && first.GetNext())
                UnitID = first.ID;
        }
        else
            LoadUnit();
        return m_analog->Insert();
    }
    if (Type == TAG_GROUP_VECTOR)
        return m_vector->Insert();
    return result;
}

// Uses the Type and LevelID in memory, so the group must have been loaded. The level set goes only
// after the group row is deleted; false can also mean that this second step failed.
bool wxDbVibroGrEx::Delete()
{
    if (!wxDbTable::Delete())
        return false;
    if (Type == TAG_GROUP_VECTOR && LevelID != 0)
        return GetDb()->ExecSql("DELETE FROM vectlevels WHERE ID = ?", wxDbParams().AddULong(LevelID));
    return true;
}

// Searches backwards: the vector row found by level fills GroupID, which then selects the common
// row, and GetNext reloads the whole group from there. For example, a vector row with GroupID 12
// leads to the taggroups row with ID 12.
bool wxDbVibroGrEx::FindByLevel(int levelId)
{
    m_vector->SetWhereClause("LevelID = ?", wxDbParams().AddLong(levelId));
    if (!m_vector->Query() || !m_vector->GetNext())
        return false;
    SetWhereClause("ID = ?", wxDbParams().AddULong(GroupID));
    return Query() && GetNext() && Type == TAG_GROUP_VECTOR;
}

bool wxDbVibroGrEx::LoadUnit()
{
    // Clearing first means a failed lookup leaves an empty unit name, not that of the previous
    // unit. The key is set after it for the same reason as in GetNext.
    m_units->ClearMemberVars();
    m_units->ID = UnitID;
    return m_units->QueryOnKeyFields() && m_units->GetNext();
}

wxString wxDbVibroGrEx::GetUnitName() const
{
    return m_units->GetShortName();
}

bool wxDbVibroGrEx::UpdateAnalogLimits(wxChar quantity, bool inDecibels, double hi, double hihi, int factor)
{
    if (Type != TAG_GROUP_ANALOG)
        return false;
    double limits[2] = {hi, hihi};
    if (inDecibels)
    {
        wxDbVibroDb decibels(GetDb(), false);
        // The same array is input and output, so the decibel values are replaced by the converted
        // limits.
        decibels.FromDecibels(limits, 2, quantity, limits);
    }
    // Taken after the conversion, since a factor applied to decibels would mean something else.
    // With factor 2 and a converted HiHi of 11.2, MaxV is 22.4.
    const double maxV = factor * limits[1];
    // The product is checked on its own because it can overflow even when both limits are finite.
    if (!std::isfinite(limits[0]) || !std::isfinite(limits[1]) || !std::isfinite(maxV))
    {
        wxLogError(_("The limits of group %u are not numbers: Hi %s, HiHi %s."), ID, SqlNumber(limits[0]),
                   SqlNumber(limits[1]));
        return false;
    }
    const SQLUINTEGER unit = QuantityUnitId(quantity);
    // MaxV is rounded from the unrounded product, so it can differ from factor times the stored
    // HiHi: 1.234567 with factor 3 stores 1.23457 and 3.7037, not 3.70371.
    const double stored[3] = {StoredNumber(limits[0]), StoredNumber(limits[1]), StoredNumber(maxV)};
    if (!GetDb()->ExecSql("UPDATE taganaloggroups SET UnitID=?, Hi=?, HiHi=?, MaxV=? WHERE GroupID=?",
                          wxDbParams()
                              .AddULong(unit)
                              .AddDouble(stored[0])
                              .AddDouble(stored[1])
                              .AddDouble(stored[2])
                              .AddULong(ID)))
        return false;
    // The fields change only after the statement succeeded, so a failed update leaves the record
    // as it was. The unit row is reloaded to keep GetUnitName in step with UnitID.
    UnitID = unit;
    LoadUnit();
    Hi = stored[0];
    HiHi = stored[1];
    MaxV = stored[2];
    return true;
}

int wxDbVibroGrEx::GetState(double value) const
{
    // NaN must be caught here: each comparison below would be false for it and the value would
    // count as normal.
    if (Type != TAG_GROUP_ANALOG || std::isnan(value))
        return 142;
    // The order decides the result, as a value above HiHi is normally above Hi too. The
    // comparisons are strict, so a value equal to a limit does not exceed it. With MinV, LoLo and
    // Lo at 0, Hi 4.5, HiHi 7.1 and MaxV 14.2, 15 gives 16, 8 gives 8, 7.1 gives 2 and 4.5 gives
    // 0.
    if (value > MaxV || value < MinV)
        return 16;
    if (value > HiHi)
        return 8;
    if (value < LoLo)
        return 4;
    if (value > Hi)
        return 2;
    if (value < Lo)
        return 1;
    return 0;
}
