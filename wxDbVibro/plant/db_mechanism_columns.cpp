// wxDbMechanism: the texts and dates of the machine row, its standard, picture bytes, copy and tree name.
#include "wxDbVibro/plant/db_mechanism.h"

#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/plant/db_standards.h"
#include "wxDbVibro/tree/db_treetable.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace
{
// The column counts months from 1 and wxDateTime::Month from 0, so a stored month 3 becomes 2,
// which is March. A column with no month or day, such as the zeroed one DateToColumn writes, comes
// back as an invalid wxDateTime, so "no date" survives a round trip.
wxDateTime DateFromColumn(const SQL_DATE_STRUCT& date)
{
    if (date.month < 1 || date.month > 12 || date.day < 1)
        return wxDateTime();
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(date.day),
                      static_cast<wxDateTime::Month>(date.month - 1), date.year);
}

void DateToColumn(SQL_DATE_STRUCT& column, const wxDateTime& date)
{
    if (!date.IsValid())
    {
        // Month 0 is how an absent date is stored; DateFromColumn turns it back into an invalid
        // date.
        column = SQL_DATE_STRUCT{};
        return;
    }
    const wxDateTime::Tm local = date.GetTm(wxDateTime::Local);
    column.year = static_cast<SQLSMALLINT>(local.year);
    // Tm counts months from 0, so December is 11 here and 12 in the column.
    column.month = static_cast<SQLUSMALLINT>(local.mon + 1);
    column.day = static_cast<SQLUSMALLINT>(local.mday);
}

// Both arrays must have the same length N, so a pair of columns of different widths does not
// compile. The whole buffer is copied, including what follows the terminator.
template <size_t N>
void CopyText(char (&to)[N], const char (&from)[N])
{
    std::memcpy(to, from, N);
}
} // namespace

wxString wxDbMechanism::GetIdNum() const
{
    return DbCharToString(*this, id_num);
}

wxString wxDbMechanism::GetIdFac() const
{
    return DbCharToString(*this, id_fac);
}

wxString wxDbMechanism::GetVendor() const
{
    return DbCharToString(*this, vendor);
}

wxString wxDbMechanism::GetMaster() const
{
    return DbCharToString(*this, master);
}

wxString wxDbMechanism::GetMasterVibro() const
{
    return DbCharToString(*this, master_vibro);
}

wxString wxDbMechanism::GetMasterCenter() const
{
    return DbCharToString(*this, master_center);
}

wxString wxDbMechanism::GetMasterBalance() const
{
    return DbCharToString(*this, master_balance);
}

wxString wxDbMechanism::GetMasterTermo() const
{
    return DbCharToString(*this, master_termo);
}

wxDateTime wxDbMechanism::GetOutputDate() const
{
    return DateFromColumn(date_output);
}

wxDateTime wxDbMechanism::GetRepairDate() const
{
    return DateFromColumn(date_repair);
}

wxDateTime wxDbMechanism::GetLastRepairDate() const
{
    return DateFromColumn(date_last_repair);
}

void wxDbMechanism::SetOutputDate(const wxDateTime& date)
{
    DateToColumn(date_output, date);
}

void wxDbMechanism::SetRepairDate(const wxDateTime& date)
{
    DateToColumn(date_repair, date);
}

void wxDbMechanism::SetLastRepairDate(const wxDateTime& date)
{
    DateToColumn(date_last_repair, date);
}

// Takes two lookups: the class row of Class_ID gives the class number and the ID of its standard,
// and that ID then finds the standard's short name. The name comes back both in the argument and
// as the result, and is empty when no standard is found. Without a class row classNumber keeps the
// caller's value, so the caller should set it beforehand.
wxString wxDbMechanism::GetStandard(wxString& name, int& classNumber)
{
    name.clear();
    SQLINTEGER standard = 0;
    wxDbMechClasses classes(GetDb(), false);
    classes.SetWhereClause("ID=?", wxDbParams().AddULong(Class_ID));
    if (classes.Query() && classes.GetNext())
    {
        classNumber = classes.ClassID;
        standard = classes.StandID;
    }
    wxDbVibroStandards standards(GetDb(), false);
    standards.SetWhereClause("ID=?", wxDbParams().AddLong(standard));
    if (standards.Query() && standards.GetNext())
        name = standards.GetShortName();
    return name;
}

// Replaces the picture with a copy of the buffer and keeps Size equal to its length. Only the
// record changes here; BindPicture hands the bytes to the row when it is written. An empty buffer
// removes the picture and gives false.
bool wxDbMechanism::SetImage(const wxMemoryBuffer& buffer)
{
    const auto* bytes = static_cast<const unsigned char*>(buffer.GetData());
    m_picture.assign(bytes, bytes + buffer.GetDataLen());
    Size = static_cast<SQLUINTEGER>(m_picture.size());
    return !m_picture.empty();
}

// Copies the row's columns and the picture, the ID among them, so the copy stands for the same
// machine. The points, the unit and the last measurement are left as they were in this object;
// TakeRead carries those over. A column added to the row has to be added here too.
void wxDbMechanism::CopyFrom(const wxDbMechanism& other)
{
    ID = other.ID;
    Class_ID = other.Class_ID;
    CopyText(id_num, other.id_num);
    CopyText(id_fac, other.id_fac);
    CopyText(vendor, other.vendor);
    CopyText(master, other.master);
    Size = other.Size;
    m_picture = other.m_picture;
    AVS = other.AVS;
    Hi = other.Hi;
    HiHi = other.HiHi;
    life_time = other.life_time;
    date_output = other.date_output;
    permanent_working = other.permanent_working;
    good_period_d = other.good_period_d;
    prev_period_d = other.prev_period_d;
    good_period_r = other.good_period_r;
    prev_period_r = other.prev_period_r;
    CopyText(TextID, other.TextID);
    rot_speed = other.rot_speed;
    date_repair = other.date_repair;
    date_service = other.date_service;
    date_ctrl = other.date_ctrl;
    repair_period = other.repair_period;
    date_last_repair = other.date_last_repair;
    CopyText(master_vibro, other.master_vibro);
    CopyText(master_center, other.master_center);
    CopyText(master_balance, other.master_balance);
    CopyText(master_termo, other.master_termo);
    raw_acq_set_id = other.raw_acq_set_id;
    env_acq_set_id = other.env_acq_set_id;
}

// Takes over a whole read machine: the row is copied, while the points, unit text, last values and
// last states are moved out. The other object must not be used as a complete record afterwards
// until it is read again.
void wxDbMechanism::TakeRead(wxDbMechanism& other)
{
    CopyFrom(other);
    m_points = std::move(other.m_points);
    m_unitText = std::move(other.m_unitText);
    m_lastId = other.m_lastId;
    m_lastResourceAt = other.m_lastResourceAt;
    m_lastTime = other.m_lastTime;
    m_lastValues = std::move(other.m_lastValues);
    m_lastStates = std::move(other.m_lastStates);
    m_lastMax = other.m_lastMax;
    m_measureState = other.m_measureState;
}

// Counts points, not vectors: a point with both a spectrum and a waveform adds one. An entry
// counts when it is nonzero, whether it holds a tag or, before a write, the group its tag is to be
// made in.
int wxDbMechanism::GetVectorPointsCount() const
{
    return static_cast<int>(std::count_if(m_points.begin(), m_points.end(),
                                          [](const sMechPoint& point) {
                                              return point.spTagId != 0 || point.trTagId != 0 ||
                                                     point.espTagId != 0 || point.etrTagId != 0;
                                          }));
}

// The tree row shares the machine's ID. Writing a machine uses this text as the long name of its
// equipments row, so a tree row that is not there yet leaves that name empty.
wxString wxDbMechanism::GetTreeName()
{
    wxDbVibroTr tree(GetDb(), "treetable", false);
    tree.SetWhereClause("ID=?", wxDbParams().AddULong(ID));
    if (tree.Query() && tree.GetNext())
        return tree.GetShortName();
    return wxString();
}
