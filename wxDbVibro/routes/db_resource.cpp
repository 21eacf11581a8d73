#include "wxDbVibro/routes/db_resource.h"

#include "platform/odbc/connection.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxUtils/dllfactory.h"

#include <algorithm>

namespace
{
unsigned ColumnsOf(wxDb* db, const wxString& table, unsigned most)
{
    const int columns = db && db->IsOpen() ? db->GetColumnCount(table) : 0;
    return columns > 0 ? std::min(static_cast<unsigned>(columns), most) : 0;
}

void SetKeyColumn(wxDbTable& table, SQLUINTEGER& id)
{
    table.SetColDefs(0, "ID", DB_DATA_TYPE_INTEGER, &id, SQL_C_ULONG, sizeof(id), true, false);
}

void SetUInt(wxDbTable& table, unsigned index, const wxString& name, SQLUINTEGER& value, bool fixed = false)
{
    table.SetColDefs(index, name, DB_DATA_TYPE_INTEGER, &value, SQL_C_ULONG, sizeof(value), false, !fixed);
}

void SetInt(wxDbTable& table, unsigned index, const wxString& name, SQLINTEGER& value, bool fixed = false)
{
    table.SetColDefs(index, name, DB_DATA_TYPE_INTEGER, &value, SQL_C_SLONG, sizeof(value), false, !fixed);
}

void SetDouble(wxDbTable& table, unsigned index, const wxString& name, double& value)
{
    table.SetColDefs(index, name, DB_DATA_TYPE_FLOAT, &value, SQL_C_DOUBLE, sizeof(value));
}

template <size_t N>
void SetText(wxDbTable& table, unsigned index, const wxString& name, char (&buffer)[N], bool fixed = false)
{
    table.SetColDefs(index, name, DB_DATA_TYPE_VARCHAR, buffer, SQL_C_CHAR, N, false, !fixed);
}
} // namespace

wxDbDeviceM::wxDbDeviceM(wxDb* db, bool updatable) : wxDbTable(db, "devices", 5, wxString(), !updatable)
{
    SetKeyColumn(*this, ID);
    SetText(*this, 1, "ShortName", ShortName, true);
    SetText(*this, 2, "LongName", LongName, true);
    SetText(*this, 3, "Driver", Driver, true);
    SetInt(*this, 4, "Type", Type, true);
    OpenTable(*this, "Devices");
}

wxDbDeviceM::~wxDbDeviceM() = default;

bool wxDbDeviceM::GetNext()
{
    if (!wxDbTable::GetNext())
        return false;
    m_pluginFileName = wxString::FromUTF8(MakePluginFileName(DbCharToString(*this, Driver).utf8_string()));
    return true;
}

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
    : wxDbTable(db, "mechmeasures", ColumnsOf(db, "mechmeasures", 11), wxString(), !updatable)
{
    const unsigned columns = GetNumberOfColumns();
    if (columns < 9)
    {
        OpenTable(*this, "MechMeasures");
        return;
    }
    SetKeyColumn(*this, ID);
    SetUInt(*this, 1, "MechID", MechID);
    SetColDefs(2, "Time", DB_DATA_TYPE_DATE, &Time, SQL_C_TIMESTAMP, sizeof(Time));
    SetText(*this, 3, "master", master);
    SetInt(*this, 4, "ResourceAt", ResourceAt);
    SetDouble(*this, 5, "MaxVal", MaxVal);
    SetUInt(*this, 6, "StateID", StateID);
    SetInt(*this, 7, "IsFirst", IsFirst);
    SetText(*this, 8, "Comment", Comment);
    if (columns >= 10)
    {
        SetText(*this, 9, "DeviceName", DeviceName, true);
        SetUInt(*this, 10, "DeviceID", DeviceID, true);
    }
    OpenTable(*this, "MechMeasures");
}

wxDbMechMeas::~wxDbMechMeas() = default;

wxString wxDbMechMeas::GetComment() const
{
    return DbCharToString(*this, Comment);
}

void wxDbMechMeas::SetComment(const wxString& text)
{
    StringToDbBuffer(*this, text, Comment);
}

wxDbMechPoints::wxDbMechPoints(wxDb* db, bool updatable)
    : wxDbTable(db, "mechpoints", ColumnsOf(db, "mechpoints", 15), wxString(), !updatable)
{
    const unsigned columns = GetNumberOfColumns();
    if (columns < 7)
    {
        OpenTable(*this, "MechPoints");
        return;
    }
    SetKeyColumn(*this, ID);
    SetUInt(*this, 1, "mech_id", mech_id);
    SetUInt(*this, 2, "tag_id", tag_id);
    SetText(*this, 3, "Name", Name);
    SetText(*this, 4, "TextID", TextID);
    SetUInt(*this, 5, "tr_tag_id", tr_tag_id);
    SetUInt(*this, 6, "sp_tag_id", sp_tag_id);
    if (columns >= 8)
    {
        SetUInt(*this, 7, "etr_tag_id", etr_tag_id);
        if (columns >= 9)
            SetUInt(*this, 8, "esp_tag_id", esp_tag_id);
    }
    if (columns >= 10)
        SetUInt(*this, 9, "bear_id", bear_id);
    if (columns >= 11)
        SetDouble(*this, 10, "rot_factor", rot_factor);
    if (columns >= 13)
    {
        SetDouble(*this, 11, "opt_factor", opt_factor);
        SetText(*this, 12, "opt_name", opt_name);
    }
    if (columns >= 15)
    {
        SetUInt(*this, 13, "raw_acq_set_id", raw_acq_set_id);
        SetUInt(*this, 14, "env_acq_set_id", env_acq_set_id);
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
    SetKeyColumn(*this, ID);
    SetUInt(*this, 1, "rout_id", rout_id);
    SetUInt(*this, 2, "mech_id", mech_id);
    OpenTable(*this, "routmechs");
}

wxDbRouteMechs::~wxDbRouteMechs() = default;

wxDbRoutes::wxDbRoutes(wxDb* db, bool updatable) : wxDbTable(db, "routs", 5, wxString(), !updatable)
{
    SetKeyColumn(*this, ID);
    SetUInt(*this, 1, "dev_id", dev_id);
    SetText(*this, 2, "ShortName", ShortName);
    SetText(*this, 3, "LongName", LongName);
    SetInt(*this, 4, "Points", Points);
    if (OpenTable(*this, "routs"))
        m_device = std::make_unique<wxDbDeviceM>(db, updatable);
}

wxDbRoutes::~wxDbRoutes() = default;

bool wxDbRoutes::FindDevice()
{
    return m_device && m_device->Find(dev_id);
}

bool wxDbRoutes::GetNext()
{
    return wxDbTable::GetNext() && FindDevice();
}

int wxDbRoutes::Insert()
{
    const int result = wxDbTable::Insert();
    if (result != wxDB_SUCCESS)
        return result;
    return FindDevice() ? wxDB_SUCCESS : wxDB_FAILURE;
}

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
