/*
 * Ties one row of the acquisition sets table to plain members: the constructor binds columns by
 * position and then opens the table, and a fetched row lands in the bound members. The name
 * getters convert the raw character buffers on each call, so they follow the current row.
 */
#include "wxDbVibro/plant/db_acqsets.h"

#include "platform/odbc/connection.h"
#include "wxDbVibro/connection/db_columns.h"

wxDbVibroAcqset::wxDbVibroAcqset(wxDb* db, bool updatable)
    : wxDbTable(db, "acquisitionsets", TableColumnCount(db, "acquisitionsets", 10), wxString(), !updatable)
{
    // Decides whether the tenth column is bound; in a narrower table Window has no column behind
    // it.
    const unsigned columns = GetNumberOfColumns();
    BindColumn(*this, 0, "ID", ID, ColumnUse::Key);
    BindColumn(*this, 1, "ShortName", ShortName);
    BindColumn(*this, 2, "LongName", LongName);
    BindColumn(*this, 3, "Type", Type);
    BindColumn(*this, 4, "Sync", Sync);
    BindColumn(*this, 5, "Freq1", Freq1);
    BindColumn(*this, 6, "Freq2", Freq2);
    BindColumn(*this, 7, "Length", Length);
    BindColumn(*this, 8, "AvgNum", AvgNum);
    // Some schemas name the window column in the plural.
    if (columns >= 10)
        BindColumn(*this, 9, db->ColumnExists("acquisitionsets", "window") ? "window" : "windows", Window);
    OpenTable(*this, "AcquisitionSets");
}

wxDbVibroAcqset::~wxDbVibroAcqset() = default;

wxString wxDbVibroAcqset::GetShortName() const
{
    return DbCharToString(*this, ShortName);
}

wxString wxDbVibroAcqset::GetLongName() const
{
    return DbCharToString(*this, LongName);
}
