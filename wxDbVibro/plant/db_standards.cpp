/*
 * Binds two reference tables of fixed layout, machine classes and standards, to record objects
 * that offer their text through getters and have no setters.
 */
#include "wxDbVibro/plant/db_standards.h"

#include "wxDbVibro/connection/db_columns.h"

// The count 7 must stay one above the highest bound index, 6; a new column needs both changed. The
// base takes a query-only flag, hence the negated updatable.
wxDbMechClasses::wxDbMechClasses(wxDb* db, bool updatable)
    : wxDbTable(db, "mechclasses", 7, wxString(), !updatable)
{
    BindColumn(*this, 0, "ID", ID, ColumnUse::Key);
    BindColumn(*this, 1, "ClassID", ClassID);
    BindColumn(*this, 2, "StandID", StandID);
    BindColumn(*this, 3, "LongName", LongName);
    BindColumn(*this, 4, "AVS", AVS);
    BindColumn(*this, 5, "Hi", Hi);
    BindColumn(*this, 6, "HiHi", HiHi);
    OpenTable(*this, "MechClasses");
}

wxDbMechClasses::~wxDbMechClasses() = default;

wxString wxDbMechClasses::GetLongName() const
{
    return DbCharToString(*this, LongName);
}

wxDbVibroStandards::wxDbVibroStandards(wxDb* db, bool updatable)
    : wxDbTable(db, "vibrostandards", 2, wxString(), !updatable)
{
    BindColumn(*this, 0, "ID", ID, ColumnUse::Key);
    BindColumn(*this, 1, "Name", Name);
    OpenTable(*this, "Vibrostandards");
}

wxDbVibroStandards::~wxDbVibroStandards() = default;

// Reads Name, the one text column bound here.
wxString wxDbVibroStandards::GetShortName() const
{
    return DbCharToString(*this, Name);
}
