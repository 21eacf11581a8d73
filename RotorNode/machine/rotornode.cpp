/*
 * Backs a tree node with one machine record. Init takes the record from a fill shared by the
 * tree's nodes, reads it with its own query, or prepares defaults for a new machine. The value
 * getters then answer the host from that record and do not query the database; RefreshState
 * reloads the latest measurement and Update writes tree row and record. Until Init has run there
 * is no record, and those getters return empty or neutral values.
 */
#include "RotorNode/machine/rotornode.h"

#include "RotorNode/machine/machine_fill.h"
#include "RotorNode/machine/treenodepanel_ma.h"
#include "RotorNode/views/mapanel.h"
#include "platform/odbc/batch.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/plant/db_tags.h"

#include <wx/intl.h>

#include <string>

namespace
{
// The text that GetValue hands out; the host copies it at once, so one object serves every node.
std::wstring& SharedValueText()
{
    static std::wstring text;
    return text;
}

wxString HtmlColour(const wxColour& colour)
{
    // Two hex digits for each channel, so yellow (255, 255, 0) becomes "#FFFF00".
    return wxString::Format("#%02X%02X%02X", colour.Red(), colour.Green(), colour.Blue());
}

wxString LocalDate(const wxDateTime& date)
{
    // wxDateTime must not format an invalid date, so a missing one becomes an empty text. "%x"
    // follows the current locale.
    return date.IsValid() ? date.Format("%x") : wxString();
}

// The group of the tag id, 0 when there is no such tag.
SQLUINTEGER GroupOfTag(wxDbVibroTg& tags, SQLUINTEGER tagId)
{
    if (tagId == 0)
        return 0;
    // The record is reused for several lookups, so the row left by the previous one is cleared
    // before the key is set.
    tags.ClearMemberVars();
    tags.ID = tagId;
    return tags.QueryOnKeyFields() && tags.GetNext() ? tags.GroupID : 0;
}
} // namespace

// The same-day test has to come first: a control due today at 08:00 is already earlier than a now
// of 10:00 and would otherwise turn red instead of yellow.
wxColour ControlDateColour(const wxDateTime& controlDate, const wxDateTime& now)
{
    if (controlDate.IsSameDate(now))
        return wxColour(255, 255, 0);
    if (controlDate.IsEarlierThan(now))
        return wxColour(255, 0, 0);
    return wxColour(255, 255, 255);
}

wxRotorNode::wxRotorNode() = default;

// Copies the record but not m_fill, so RefreshState on a copy loads the measurement itself. A
// source without a record gives a copy without one.
wxRotorNode::wxRotorNode(const wxRotorNode& source) : wxTreeNodeBase(source)
{
    if (!source.m_machine)
        return;
    const wxDbMechanism& from = *source.m_machine;
    m_machine = std::make_unique<wxDbMechanism>(m_db, from.GetTableName(), true);
    m_machine->ClearMemberVars();
    m_machine->CopyFrom(from);
    // The copy is written as a new machine: its kinds name the groups of the source's tags, and the tags,
    // values and measurements are its own once written.
    wxDbVibroTg tags(m_db, false);
    std::vector<sMechPoint>& points = m_machine->GetPoints();
    points.clear();
    for (size_t i = 0; i < from.GetPointCount(); ++i)
    {
        sMechPoint point = from.GetPoint(i);
        point.tagId = 0;
        // From here on these four fields carry group ids in place of tag ids: a point whose tag
        // belongs to group 12 now holds 12, and 0 stays 0.
        point.spTagId = GroupOfTag(tags, point.spTagId);
        point.trTagId = GroupOfTag(tags, point.trTagId);
        point.espTagId = GroupOfTag(tags, point.espTagId);
        point.etrTagId = GroupOfTag(tags, point.etrTagId);
        points.push_back(point);
    }
}

wxRotorNode::~wxRotorNode()
{
    // The machine goes before the tree row, which the base's destructor deletes.
    m_machine.reset();
}

bool wxRotorNode::Init(wxDbVibroNT* nodeType, wxDbTable* hostTreeTable, int id, wxTreeNodeBase* parent)
{
    if (!wxTreeNodeBase::Init(nodeType, hostTreeTable, id, parent))
        return false;
    m_isContainer = false;
    if (id != 0)
    {
        // A tree being filled reads its machines together at its first machine node.
        m_fill = wxMachineFill::Of(*m_nodeType, hostTreeTable);
        // Take may come back empty; the node then falls through to its own query below.
        if (m_fill)
            m_machine = m_fill->Take(static_cast<SQLUINTEGER>(id));
        if (m_machine)
            return true;
    }
    m_machine = std::make_unique<wxDbMechanism>(m_db, m_nodeType->GetTableName(), true);
    wxDbMechanism& machine = *m_machine;
    machine.ClearMemberVars();
    if (id != 0)
    {
        // A missing machine row leaves the record cleared and the node usable.
        machine.SetWhereClause("ID=?", wxDbParams().AddULong(static_cast<SQLUINTEGER>(id)));
        if (machine.Query())
            machine.GetNext();
        machine.ReleaseCursor();
    }
    else
    {
        // Today is midnight of the current day, so the three dates carry no time of day.
        const wxDateTime today = wxDateTime::Today();
        machine.AVS = 2;
        machine.Class_ID = 0;
        machine.SetOutputDate(today);
        machine.SetRepairDate(today);
        machine.SetLastRepairDate(today);
        machine.good_period_d = 30;
        machine.prev_period_d = 7;
        machine.good_period_r = 200;
        machine.prev_period_r = 50;
    }
    return true;
}

wxTreeNodeBase* wxRotorNode::Clone()
{
    return new wxRotorNode(*this);
}

bool wxRotorNode::GetProperty(const wxString& name, wxVariant& value)
{
    // Cleared before the name is checked, so an unknown name does not leave an old value with the
    // caller.
    value.Clear();
    if (name != "PointsCount")
        return false;
    value = static_cast<long>(m_machine ? m_machine->GetPointCount() : 0);
    return true;
}

wxDateTime wxRotorNode::GetControlDate() const
{
    if (!m_machine || !m_machine->GetLastTime().IsValid())
        return wxDateTime();
    // With periods of 30 and 7 days, a measurement of 1 March gives 31 March in the normal state
    // and 8 March in any other.
    const int days = m_machine->GetMeasureState() != MECH_STATE_NORMAL ? m_machine->prev_period_d
                                                                       : m_machine->good_period_d;
    return m_machine->GetLastTime() + wxDateSpan::Days(days);
}

const wchar_t* wxRotorNode::GetValue(const wxString& key)
{
    std::wstring& text = SharedValueText();
    text.clear();
    if (!m_machine)
        return text.c_str();
    const wxDbMechanism& machine = *m_machine;
    // The cast only carries an address through the text return type. The caller has to cast it
    // back and must not read characters from it, and it holds only while this node keeps the
    // record.
    if (key == "TablePtr")
        return reinterpret_cast<const wchar_t*>(m_machine.get());
    wxString value;
    if (key == "TextID")
        value = machine.GetTextID();
    else if (key == "Master")
        value = machine.GetMaster();
    else if (key == "DATE_OUTPUT")
        value = LocalDate(machine.GetOutputDate());
    else if (key == "DATE_CTRL")
        value = LocalDate(GetControlDate());
    else if (key == "COLOR_DATE_CTRL")
    {
        const wxDateTime control = GetControlDate();
        if (control.IsValid())
            value = HtmlColour(ControlDateColour(control, wxDateTime::Now()));
    }
    else if (key == "DATE_REPAIR_PLAN")
    {
        // Last repair plus repair_period in days: 1 March with a period of 10 shows 11 March.
        // Without a last repair the text stays empty.
        const wxDateTime last = machine.GetLastRepairDate();
        if (last.IsValid())
            value = LocalDate(last + wxDateSpan::Days(machine.repair_period));
    }
    else if (key == "DATE_REPAIR_PROG")
        value = LocalDate(machine.GetRepairDate());
    text = value.ToStdWstring();
    return text.c_str();
}

bool wxRotorNode::RefreshState()
{
    if (!m_machine)
        return false;
    // Within a batch (the tree's state roll-up) the machines of the node's fill are read together.
    bool result = false;
    // Without a fill the batch stays null, which also keeps the next condition from using an empty
    // m_fill.
    wxDbBatch* batch = m_fill ? wxDbBatch::Of(*m_db) : nullptr;
    // The returned flag says whether the fill answered at all; the outcome itself arrives in
    // result. When it did not answer, the machine loads its own measurement.
    if (batch && m_fill->RefreshState(batch->GetNumber(), *m_machine, result))
        return result;
    return m_machine->LoadLastMeasurement();
}

int wxRotorNode::GetState()
{
    return m_machine ? static_cast<int>(m_machine->GetMeasureState()) : NODE_STATE_NO_DATA;
}

double wxRotorNode::GetMaxValue()
{
    // 0.0 may also be a measured value, so GetValueText tests the measurement's time and not this
    // number.
    return m_machine ? m_machine->GetLastMaxValue() : 0.0;
}

wxString wxRotorNode::GetValueText()
{
    if (!m_machine || !m_machine->GetLastTime().IsValid())
        return wxString();
    return wxString::Format("%.1lf", m_machine->GetLastMaxValue());
}

wxString wxRotorNode::GetUnitText()
{
    return m_machine ? m_machine->GetUnit() : wxString();
}

wxWindow* wxRotorNode::CreateViewPanel(wxWindow* parent)
{
    if (!m_machine)
        return nullptr;
    // The panel is created with or without a picture; a missing or unusable one is replaced by
    // wxNullBitmap.
    const std::unique_ptr<wxBitmap> picture = m_machine->GetImage(0, 0);
    return new MaPanel(parent, this, picture && picture->IsOk() ? *picture : wxNullBitmap);
}

wxTreeNodePanelBase* wxRotorNode::CreatePropertiesPanel(wxWindow* parent)
{
    return new wxTreeNodePanelMa(parent, this);
}

bool wxRotorNode::Update()
{
    // The tree row is already written when the machine part fails, so a caller that wants both or
    // neither has to roll back.
    return wxTreeNodeBase::Update() && m_machine && m_machine->UpdateWithPoints();
}
