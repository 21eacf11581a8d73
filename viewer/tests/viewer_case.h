// A viewer test on the private server: the plant's TAGs with their groups, states, current values and
// archived values written through one builder, and the login the viewer's own connections use.
#pragma once

#include "testsupport/vibro_test_case.h"

#include <wx/colour.h>
#include <wx/datetime.h>

class ViewerCase : public VibroTestCase
{
protected:
    ViewerCase()
        : VibroTestCase({"invalues", "archivescalar", "scalarstates", "colors", "general", "taggroups",
                         "taganaloggroups", "units", "equipments", "rootconf", "userconf"})
    {
    }

    static wxString Dsn() { return wxString::FromUTF8(GetTestDatabase().dataSource); }
    static wxString User() { return wxString::FromUTF8(GetTestDatabase().user); }
    static wxString Password() { return wxString::FromUTF8(GetTestDatabase().password); }

    // A local time as a DATETIME literal's text.
    static wxString TimeText(const wxDateTime& time) { return time.Format("%Y-%m-%d %H:%M:%S"); }

    // State id named name in colour.
    void AddState(unsigned id, const wxString& name, const wxColour& colour)
    {
        Sql("INSERT INTO colors (ID, RGB) VALUES (?, ?)", wxDbParams().AddLong(id).AddLong(colour.GetRGB()));
        Sql("INSERT INTO scalarstates (ID, LongName, ColorID) VALUES (?, ?, ?)",
            wxDbParams().AddLong(id).AddText(name).AddLong(id));
    }

    // The TAG's current row, replaced.
    void SetCurrent(long tag, double value, unsigned state, const wxDateTime& time)
    {
        Sql("REPLACE INTO invalues (TAGID, Time, Value, StateID) VALUES (?, ?, ?, ?)",
            wxDbParams().AddLong(tag).AddText(TimeText(time)).AddDouble(value).AddLong(state));
    }

    // An archived row of the TAG; its ID.
    long AddArchive(long tag, const wxDateTime& time, double value, unsigned state)
    {
        Sql("INSERT INTO archivescalar (TAGID, Time, Value, StateID) VALUES (?, ?, ?, ?)",
            wxDbParams().AddLong(tag).AddText(TimeText(time)).AddDouble(value).AddLong(state));
        return static_cast<long>(LastId());
    }

    void SetGeneral(const wxString& name, const wxString& value)
    {
        Sql("INSERT INTO general (ShortName, Value) VALUES (?, ?)",
            wxDbParams().AddText(name).AddText(value));
    }

    // A TAG of a new equipment; its ID.
    long AddTag(const wxString& equipment, const wxString& tag, long group = 0)
    {
        Sql("INSERT INTO equipments (ShortName) VALUES (?)", wxDbParams().AddText(equipment));
        const long equipmentId = static_cast<long>(LastId());
        Sql("INSERT INTO tags (EquipmentID, GroupID, ShortName) VALUES (?, ?, ?)",
            wxDbParams().AddLong(equipmentId).AddLong(group).AddText(tag));
        return static_cast<long>(LastId());
    }

    // An analog group (type 0) of the unit of quantity, with its range and limits; its ID.
    long AddAnalogGroup(const wxString& unit, const wxString& quantity, double min, double max, double loLo,
                        double lo, double hi, double hiHi, unsigned type = 0)
    {
        Sql("INSERT INTO units (ShortName, Quantity) VALUES (?, ?)",
            wxDbParams().AddText(unit).AddText(quantity));
        const long unitId = static_cast<long>(LastId());
        Sql("INSERT INTO taggroups (ShortName, Type) VALUES ('Group', ?)", wxDbParams().AddLong(type));
        const long group = static_cast<long>(LastId());
        Sql("INSERT INTO taganaloggroups (GroupID, UnitID, MinV, MaxV, LoLo, Lo, Hi, HiHi) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            wxDbParams()
                .AddLong(group)
                .AddLong(unitId)
                .AddDouble(min)
                .AddDouble(max)
                .AddDouble(loLo)
                .AddDouble(lo)
                .AddDouble(hi)
                .AddDouble(hiHi));
        return group;
    }
};
