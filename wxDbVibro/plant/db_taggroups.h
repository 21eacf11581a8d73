// Table taggroups with its type tables (analog limits, discrete states, vector groups and their alarm
// level set): what a tag carries and how its values are judged.
#pragma once

#include "platform/odbc/table.h"
#include "wxDbVibro/archive/db_vectlevels.h"

#include <memory>

class wxDbVibroUn;

enum
{
    TAG_GROUP_ANALOG = 0,
    TAG_GROUP_DISCRETE = 1,
    TAG_GROUP_VECTOR = 2
};

// A limit as it is stored: 6 significant digits in the C notation, so a record holds what its row holds
// and an equal limit found by a statement is the stored one.
double StoredNumber(double value);

class wxDbVibroGr : public wxDbTable
{
public:
    wxDbVibroGr(wxDb* db, bool updatable);
    ~wxDbVibroGr() override;

    wxString GetShortName() const;
    wxString GetLongName() const;
    wxString GetFormat() const;
    void SetShortName(const wxString& text);
    void SetLongName(const wxString& text);

    wxDbTable* GetDiscrete() const { return m_discrete.get(); }
    wxDbTable* GetAnalog() const { return m_analog.get(); }
    wxDbTable* GetVector() const { return m_vector.get(); }
    wxDbVibroUn* GetUnits() const { return m_units.get(); }

    // taggroups
    SQLUINTEGER ID = 0;
    char ShortName[32] = {};
    char LongName[256] = {};
    SQLUINTEGER Type = 0;
    double Deadband = 0;
    double Period = 0;
    SQLUINTEGER Access = 0;
    unsigned char IsService = 0;
    unsigned char IsEvent = 0;
    char Format[32] = {};
    SQLUINTEGER OnDeadband = 0;

    // The type tables' rows; GroupID is their common key.
    SQLUINTEGER GroupID = 0;
    SQLUINTEGER OnStateID = 0, OffStateID = 0, ToOnEventID = 0, ToOffEventID = 0;
    SQLUINTEGER UnitID = 0;
    double MinV = 0, MaxV = 0, A = 0, B = 0, LoLo = 0, Lo = 0, Hi = 0, HiHi = 0;
    SQLUINTEGER OnPrevent = 0, OnAlarm = 0, OnNormal = 0;
    SQLUINTEGER SubType = 0;
    unsigned char IsFile = 0;
    SQLUINTEGER LevelID = 0;

    // Gives back the driver handles of the group's cursor and of its type and units rows, for a group object
    // that stays idle after reading.
    void ReleaseCursors();

protected:
    // Zeroes the buffers of the analog, vector, discrete and units rows.
    void ClearTypeRows();

    std::unique_ptr<wxDbTable> m_discrete;
    std::unique_ptr<wxDbTable> m_analog;
    std::unique_ptr<wxDbTable> m_vector;
    std::unique_ptr<wxDbVibroUn> m_units;
};

// A group read together with its type row and, for a vector group, its alarm level set.
class wxDbVibroGrEx : public wxDbVibroGr
{
public:
    wxDbVibroGrEx(wxDb* db, bool updatable, int type, int subType);

    // The next group row with its type row (false at the end).
    bool GetNext();
    int Insert();
    // Deletes the group row and, for a vector group, its level set.
    bool Delete();
    bool FindByLevel(int levelId);
    // The units row of UnitID into the units buffers.
    bool LoadUnit();
    // ShortName of the loaded units row; empty when none is loaded.
    wxString GetUnitName() const;
    // Stores unit and limits of an analog group: the unit of the quantity letter (QuantityUnitId), Hi, HiHi
    // and MaxV = factor * HiHi, each rounded to the 6 significant digits it is stored with, the limits given
    // in decibels when inDecibels. False, writing nothing, for a group that is not analog or limits that are
    // not finite. Nothing is committed.
    bool UpdateAnalogLimits(wxChar quantity, bool inDecibels, double hi, double hihi, int factor);
    // State of an analog value against the limits, the first that holds: 142 not judged (not an analog
    // group, or NaN), 16 outside the measuring range (above MaxV or below MinV), 8 above HiHi, 4 below LoLo,
    // 2 above Hi, 1 below Lo, 0 normal.
    int GetState(double value) const;

    // The level set of a vector group; empty when it has none or its stored form is not sound.
    const sLevelSet& GetLevels() const { return m_levels; }
    char GetLevelsQuantity() const { return m_quantity[0]; }
    unsigned char isByMax = 0;
    unsigned char InDb = 0;

private:
    void ReadLevels();

    sLevelSet m_levels;
    char m_quantity[2] = {'A', '\0'};
};
