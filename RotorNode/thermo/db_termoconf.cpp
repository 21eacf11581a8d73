/*
 * Ties the columns of termoconf to data members, so that one object stands for one zone row at a
 * time. Callers fill or read the members; the text and colour accessors only convert between them
 * and wx types. Read replaces the whole row by key, and InsertNew sends the current members as a
 * new one. What the setters change stays in memory until the row is written.
 */
#include "RotorNode/thermo/db_termoconf.h"

#include "RotorNode/thermo/termo_columns.h"
#include "wxDbVibro/connection/db_columns.h"

// The column indexes run from 0 to 19 without a gap and match the 20 given to the base; a further
// column needs the next index and a larger count.
wxDbMechTermoConf::wxDbMechTermoConf(wxDb* db, bool writable)
    : wxDbTable(db, "termoconf", 20, wxString(), !writable)
{
    BindColumn(*this, 0, "ID", ID, ColumnUse::Key);
    BindColumn(*this, 1, "mech_id", mech_id);
    BindColumn(*this, 2, "location", location);
    BindColumn(*this, 3, "description", description);
    BindColumn(*this, 4, "LoLo", LoLo);
    BindColumn(*this, 5, "Lo", Lo);
    BindColumn(*this, 6, "Hi", Hi);
    BindColumn(*this, 7, "HiHi", HiHi);
    BindColumn(*this, 8, "palette", palette);
    BindColumn(*this, 9, "Tmin", Tmin);
    BindColumn(*this, 10, "Tmax", Tmax);
    BindColumn(*this, 11, "UseIsotermic", UseIsotermic);
    BindColumn(*this, 12, "IsotermColor", IsotermColor);
    BindColumn(*this, 13, "IsoTmin", IsoTmin);
    BindColumn(*this, 14, "IsoTmax", IsoTmax);
    BindColumn(*this, 15, "UseDewpoint", UseDewpoint);
    BindColumn(*this, 16, "DewpointColor", DewpointColor);
    BindColumn(*this, 17, "tmin_id", tmin_id);
    BindColumn(*this, 18, "tmax_id", tmax_id);
    BindColumn(*this, 19, "tmean_id", tmean_id);
    OpenTable(*this, "Termoconf");
}

wxDbMechTermoConf::~wxDbMechTermoConf() = default;

wxString wxDbMechTermoConf::GetLocation() const
{
    return DbCharToString(*this, location);
}

wxString wxDbMechTermoConf::GetDescription() const
{
    return DbCharToString(*this, description);
}

void wxDbMechTermoConf::SetLocation(const wxString& text)
{
    StringToDbBuffer(*this, text, location);
}

void wxDbMechTermoConf::SetDescription(const wxString& text)
{
    StringToDbBuffer(*this, text, description);
}

wxColour wxDbMechTermoConf::GetIsotermColor() const
{
    return PackedColour(IsotermColor);
}

wxColour wxDbMechTermoConf::GetDewpointColor() const
{
    return PackedColour(DewpointColor);
}

bool wxDbMechTermoConf::InsertNew()
{
    return InsertWithServerKey(*this, ID);
}

bool wxDbMechTermoConf::Read(SQLUINTEGER id)
{
    // 0 is the ID of a cleared row, so it is not looked up.
    if (id != 0)
    {
        SetWhereClause("ID=?", wxDbParams().AddULong(id));
        if (Query() && GetNext())
            return true;
    }
    // Reached for id 0, a failed query and an empty result alike. Clearing keeps the values of an
    // earlier row from passing for the zone that was asked for.
    ClearMemberVars();
    return false;
}
