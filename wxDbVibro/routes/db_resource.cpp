/*
 * Each table class binds columns by position to its public buffers in the constructor and then
 * opens the table; text getters convert the char buffers to wxString. For mechmeasures and
 * mechpoints the number of bound columns follows the table found, and unbound fields keep their
 * defaults. wxDbRoutes also owns a wxDbDeviceM: after a successful fetch, insert or update of a
 * route it looks up the device of dev_id, and the call succeeds only if that row is found.
 */
#include "wxDbVibro/routes/db_resource.h"

#include "platform/odbc/connection.h"
#include "platform/odbc/timestamp.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxUtils/dllfactory.h"

wxDbDeviceM::wxDbDeviceM(wxDb* db, bool updatable) : wxDbTable(db, "devices", 5, wxString(), !updatable)
{
    BindColumn(*this, 0, "ID", ID, ColumnUse::Key);
    BindColumn(*this, 1, "ShortName", ShortName, ColumnUse::Fixed);
    BindColumn(*this, 2, "LongName", LongName, ColumnUse::Fixed);
    BindColumn(*this, 3, "Driver", Driver, ColumnUse::Fixed);
    BindColumn(*this, 4, "Type", Type, ColumnUse::Fixed);
    OpenTable(*this, "Devices");
}

wxDbDeviceM::~wxDbDeviceM() = default;

// Builds the plug-in name anew for each fetched row, passing Driver through UTF-8. At the end of
// the rows it returns before that step, so the name of the last row stays.
bool wxDbDeviceM::GetNext()
{
    if (!wxDbTable::GetNext())
        return false;
    m_pluginFileName = wxString::FromUTF8(MakePluginFileName(DbCharToString(*this, Driver).utf8_string()));
    return true;
}

// Clears the buffers before setting ID, since the key query takes its value from the bound key
// field. The fetch goes through this class's GetNext, so a found row also has its plug-in name.
bool wxDbDeviceM::Find(SQLUINTEGER id)
{
    ClearMemberVars();
    ID = id;
    return QueryOnKeyFields() && GetNext();
}

wxString wxDbDeviceM::GetShortName() const
{
    return DbCharToString(*this, ShortName);
}

wxString wxDbDeviceM::GetLongName() const
{
    return DbCharToString(*this, LongName);
}

wxDbMechMeas::wxDbMechMeas(wxDb* db, bool updatable)
    : wxDbTable(db, "mechmeasures", TableColumnCount(db, "mechmeasures", 11), wxString(), !updatable)
{
    const unsigned columns = GetNumberOfColumns();
    // Columns 0 to 8 are bound as one block, so a narrower table gets none of them; OpenTable is
    // still called.
    if (columns < 9)
    {
        OpenTable(*this, "MechMeasures");
        return;
    }
    BindColumn(*this, 0, "ID", ID, ColumnUse::Key);
    BindColumn(*this, 1, "MechID", MechID);
    BindColumn(*this, 2, "Time", Time);
    BindColumn(*this, 3, "master", master);
    BindColumn(*this, 4, "ResourceAt", ResourceAt);
    BindColumn(*this, 5, "MaxVal", MaxVal);
    BindColumn(*this, 6, "StateID", StateID);
    BindColumn(*this, 7, "IsFirst", IsFirst);
    BindColumn(*this, 8, "Comment", Comment);
    if (columns >= 10)
    {
        BindColumn(*this, 9, "DeviceName", DeviceName, ColumnUse::Fixed);
        BindColumn(*this, 10, "DeviceID", DeviceID, ColumnUse::Fixed);
    }
    OpenTable(*this, "MechMeasures");
}

wxDbMechMeas::~wxDbMechMeas() = default;

wxDateTime wxDbMechMeas::GetTime() const
{
    return DateTimeFromColumn(Time);
}

wxString wxDbMechMeas::GetMaster() const
{
    return DbCharToString(*this, master);
}

wxString wxDbMechMeas::GetDeviceName() const
{
    return HasDevice() ? DbCharToString(*this, DeviceName) : wxString();
}

wxString wxDbMechMeas::GetComment() const
{
    return DbCharToString(*this, Comment);
}

void wxDbMechMeas::SetComment(const wxString& text)
{
    StringToDbBuffer(*this, text, Comment);
}

// Binds as many leading columns as the table has, in steps that follow the column order. With 12
// columns, for example, indexes 0 to 10 are bound, while opt_factor, opt_name and the two
// acquisition set IDs keep their defaults.
wxDbMechPoints::wxDbMechPoints(wxDb* db, bool updatable)
    : wxDbTable(db, "mechpoints", TableColumnCount(db, "mechpoints", 15), wxString(), !updatable)
{
    const unsigned columns = GetNumberOfColumns();
    if (columns < 7)
    {
        OpenTable(*this, "MechPoints");
        return;
    }
    BindColumn(*this, 0, "ID", ID, ColumnUse::Key);
    BindColumn(*this, 1, "mech_id", mech_id);
    BindColumn(*this, 2, "tag_id", tag_id);
    BindColumn(*this, 3, "Name", Name);
    BindColumn(*this, 4, "TextID", TextID);
    BindColumn(*this, 5, "tr_tag_id", tr_tag_id);
    BindColumn(*this, 6, "sp_tag_id", sp_tag_id);
    if (columns >= 8)
    {
        BindColumn(*this, 7, "etr_tag_id", etr_tag_id);
        // Column 8 exists only in a table of 9 or more columns.
        if (columns >= 9)
            BindColumn(*this, 8, "esp_tag_id", esp_tag_id);
    }
    if (columns >= 10)
        BindColumn(*this, 9, "bear_id", bear_id);
    if (columns >= 11)
        BindColumn(*this, 10, "rot_factor", rot_factor);
    // The factor and its name are bound as a pair, so a table of 12 columns gets neither.
    if (columns >= 13)
    {
        BindColumn(*this, 11, "opt_factor", opt_factor);
        BindColumn(*this, 12, "opt_name", opt_name);
    }
    // The two acquisition set IDs are also bound as a pair; 14 columns leave both at 0.
    if (columns >= 15)
    {
        BindColumn(*this, 13, "raw_acq_set_id", raw_acq_set_id);
        BindColumn(*this, 14, "env_acq_set_id", env_acq_set_id);
    }
    OpenTable(*this, "MechPoints");
}

wxDbMechPoints::~wxDbMechPoints() = default;

wxString wxDbMechPoints::GetName() const
{
    return DbCharToString(*this, Name);
}

wxString wxDbMechPoints::GetTextID() const
{
    return DbCharToString(*this, TextID);
}

wxString wxDbMechPoints::GetOptName() const
{
    return DbCharToString(*this, opt_name);
}

wxDbRouteMechs::wxDbRouteMechs(wxDb* db, bool updatable)
    : wxDbTable(db, "routmechs", 3, wxString(), !updatable)
{
    BindColumn(*this, 0, "ID", ID, ColumnUse::Key);
    BindColumn(*this, 1, "rout_id", rout_id);
    BindColumn(*this, 2, "mech_id", mech_id);
    OpenTable(*this, "routmechs");
}

wxDbRouteMechs::~wxDbRouteMechs() = default;

wxDbRoutes::wxDbRoutes(wxDb* db, bool updatable) : wxDbTable(db, "routs", 5, wxString(), !updatable)
{
    BindColumn(*this, 0, "ID", ID, ColumnUse::Key);
    BindColumn(*this, 1, "dev_id", dev_id);
    BindColumn(*this, 2, "ShortName", ShortName);
    BindColumn(*this, 3, "LongName", LongName);
    BindColumn(*this, 4, "Points", Points);
    // If the table does not open, m_device stays null and FindDevice returns false, which makes
    // GetNext, Insert and Update fail as well.
    if (OpenTable(*this, "routs"))
        m_device = std::make_unique<wxDbDeviceM>(db, updatable);
}

wxDbRoutes::~wxDbRoutes() = default;

// Uses the dev_id now in the route's buffers and overwrites the row held by the device object, so
// values read through GetDevice change with each route.
bool wxDbRoutes::FindDevice()
{
    return m_device && m_device->Find(dev_id);
}

// When only the device is missing, the route's own columns have already been fetched into the
// buffers.
bool wxDbRoutes::GetNext()
{
    return wxDbTable::GetNext() && FindDevice();
}

// A missing device turns a successful insert into wxDB_FAILURE. The row is then already part of
// the open transaction, which this method neither commits nor rolls back.
int wxDbRoutes::Insert()
{
    const int result = wxDbTable::Insert();
    if (result != wxDB_SUCCESS)
        return result;
    return FindDevice() ? wxDB_SUCCESS : wxDB_FAILURE;
}

// The device is looked up only after the update succeeds. False can therefore also mean that the
// route was updated but its device was not found.
bool wxDbRoutes::Update()
{
    return wxDbTable::Update() && FindDevice();
}

wxString wxDbRoutes::GetShortName() const
{
    return DbCharToString(*this, ShortName);
}

wxString wxDbRoutes::GetLongName() const
{
    return DbCharToString(*this, LongName);
}
