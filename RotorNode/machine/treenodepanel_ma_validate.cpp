// wxTreeNodePanelMa: checking the page and writing it into the machine record, with the archived vectors
// of the stored points re-rated when their turning frequency changed.
#include "RotorNode/machine/treenodepanel_ma.h"

#include "RotorNode/machine/machine_settings.h"
#include "RotorNode/machine/rotornode.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/archive/vector_zip.h"
#include "wxDbVibro/archive/wxvector.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/connection/db_utils.h"
#include "wxUtils/number_text.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <set>

namespace
{
// Positions of the notebook pages that a refused entry brings to the front; they must follow the
// order of the pages in m_notebook.
enum
{
    PAGE_GENERAL = 0,
    PAGE_POINTS = 3
};

// The kind of each kind column, in column order.
constexpr int kindOfColumn[] = {KIND_WAVEFORM, KIND_SPECTRUM, KIND_ENVELOPE_WAVEFORM, KIND_ENVELOPE_SPECTRUM};

// Indexed by kind, not by grid column, so the entries must keep the order of the KIND_ values.
// Loops over the kinds reach the matching tag field of a point through it.
SQLUINTEGER sMechPoint::*const kindEntry[KIND_COUNT] = {&sMechPoint::spTagId, &sMechPoint::trTagId,
                                                        &sMechPoint::espTagId, &sMechPoint::etrTagId};

// The integer of text; fallback when it is empty or no number.
long LongOf(const wxString& text, long fallback)
{
    // ToLong succeeds only when the whole text is a number, so "12a" gives the fallback, not 12.
    long value = 0;
    return text.ToLong(&value) ? value : fallback;
}

// The number a control or cell shows, in the locale's notation or the C one; fallback when it is none.
double DoubleOf(const wxString& text, double fallback)
{
    double value = fallback;
    TextToNumber(text, value);
    return value;
}

// The number kept in the selected entry's client data pointer; 0 when nothing is selected.
long ItemData(const wxChoice& choice)
{
    const int selected = choice.GetSelection();
    if (selected < 0)
        return 0;
    return static_cast<long>(wxPtrToUInt(choice.GetClientData(static_cast<unsigned>(selected))));
}

bool HasItems(const wxChoice& choice)
{
    return choice.GetCount() > 0;
}
} // namespace

// Turns the name shown in a kind cell back into a group ID, by its position in the kind's list of
// names; m_kindIds runs parallel to that list. A result of 0 means no group.
unsigned long wxTreeNodePanelMa::KindGroupOfCell(int row, int kind) const
{
    // The search has no end test, so kind must be one of those in kindOfColumn.
    int column = POINT_COL_WAVEFORM;
    while (kindOfColumn[column - POINT_COL_WAVEFORM] != kind)
        ++column;
    const wxString text = m_grid->GetCellValue(row, column);
    // Index 0 is the entry for no listed group and a text not in the list gives a negative index,
    // so only positions from 1 up name a group: index 2 returns m_kindIds[kind][2].
    const int index = m_kindNames[kind].Index(text);
    if (index > 0)
        return m_kindIds[kind][static_cast<size_t>(index)];
    // A group its list does not show stays while the cell shows what it showed at first.
    if (static_cast<size_t>(row) < m_unlistedGroups.size() && index == 0)
        return m_unlistedGroups[static_cast<size_t>(row)][static_cast<size_t>(kind)];
    return 0;
}

// Takes the user to the ID cell of a refused row and opens it for typing. The page is selected
// before the grid gets the focus, and the cursor is moved before editing starts, because the
// editor opens at the cursor's cell.
void wxTreeNodePanelMa::ShowPointCell(int row)
{
    m_notebook->SetSelection(PAGE_POINTS);
    m_grid->SetFocus();
    m_grid->SetGridCursor(row, POINT_COL_ID);
    m_grid->EnableCellEditControl();
    m_grid->ShowCellEditControl();
    wxBell();
}

// Checks and stores in one pass: values go into the machine record as they are read, and the first
// refused entry returns false with a beep. A refused attempt can thus leave the record partly
// filled, and the next attempt writes over it.
bool wxTreeNodePanelMa::Validate()
{
    wxDbMechanism& machine = *m_node->GetMachine();
    const wxString textId = m_textId->GetValue();
    if (textId.empty())
    {
        m_notebook->SetSelection(PAGE_GENERAL);
        m_textId->SetFocus();
        wxBell();
        return false;
    }
    // An unchanged ID is not looked up, since the machine's own row would be found and taken for a
    // duplicate.
    if (textId != m_initialTextId)
    {
        // A second table object does the lookup, so the row it fetches does not overwrite the
        // record being edited.
        wxDbMechanism others(m_node->m_db, machine.GetTableName(), false);
        others.SetWhereClause("TextID=?", wxDbParams().AddText(textId));
        // The base class's GetNext is named outright, which bypasses an override in wxDbMechanism;
        // whether a row exists is all that matters here.
        if (others.Query() && others.wxDbTable::GetNext())
        {
            m_notebook->SetSelection(PAGE_GENERAL);
            m_textId->SetFocus();
            m_textId->SelectAll();
            wxBell();
            return false;
        }
    }
    const int count = m_pointsCount->GetValue();

    StringToDbBuffer(machine, textId, machine.TextID);
    StringToDbBuffer(machine, m_idNum->GetValue(), machine.id_num);
    StringToDbBuffer(machine, m_idFac->GetValue(), machine.id_fac);
    StringToDbBuffer(machine, m_vendor->GetValue(), machine.vendor);
    char* masters[] = {machine.master, machine.master_vibro, machine.master_center, machine.master_balance,
                       machine.master_termo};
    // The size of master is used for all five buffers, so they must stay equally long.
    for (int i = 0; i < 5; ++i)
        StringToDbBuffer(m_node->m_db->GetConverter(), m_masters[i]->GetValue(), masters[i],
                         sizeof(machine.master));
    machine.SetOutputDate(m_outputDate->GetValue());
    // Text that is no number keeps the value the record already has.
    machine.life_time = LongOf(m_lifeTime->GetValue(), machine.life_time);
    machine.repair_period = LongOf(m_repairPeriod->GetValue(), machine.repair_period);

    std::vector<sMechPoint>& points = machine.GetPoints();
    // With ID 0 the list is built afresh at each attempt.
    if (machine.ID == 0)
        points.clear();
    const int limit = PointTextIdLimit();
    std::set<wxString> seen;
    std::vector<bool> factorChanged(m_storedPoints.size(), false);
    bool envelopePoints = false;
    for (int i = 0; i < count; ++i)
    {
        const wxString pointId = m_grid->GetCellValue(i, POINT_COL_ID);
        // The set insertion comes last and reports false for an ID already taken: with rows "A",
        // "B", "A" the third is refused. Lengths are compared in characters.
        if (pointId.empty() || static_cast<int>(pointId.length()) > limit || !seen.insert(pointId).second)
        {
            ShowPointCell(i);
            return false;
        }
        const size_t at = static_cast<size_t>(i);
        // A row starts from the stored point at the same position, so fields without a grid column
        // keep their values. With three stored points, the fourth row starts from an empty one.
        sMechPoint point = at < m_storedPoints.size() ? m_storedPoints[at] : sMechPoint();
        point.textId = pointId;
        point.name = m_grid->GetCellValue(i, POINT_COL_NAME);
        point.bearId = static_cast<SQLUINTEGER>(LongOf(m_grid->GetCellValue(i, POINT_COL_BEAR_ID), 0));
        point.rotFactor = DoubleOf(m_grid->GetCellValue(i, POINT_COL_FACTOR), 0);
        point.optFactor = DoubleOf(m_grid->GetCellValue(i, POINT_COL_OPT_FACTOR), 0);
        point.optName = m_grid->GetCellValue(i, POINT_COL_OPT_NAME);
        point.rawAcqSetId = static_cast<SQLUINTEGER>(LongOf(m_grid->GetCellValue(i, POINT_COL_RAW_SET), 0));
        point.envAcqSetId = static_cast<SQLUINTEGER>(LongOf(m_grid->GetCellValue(i, POINT_COL_ENV_SET), 0));
        for (int kind = 0; kind < KIND_COUNT; ++kind)
            point.*kindEntry[kind] = static_cast<SQLUINTEGER>(KindGroupOfCell(i, kind));
        // The comparison is with m_storedPoints, which this method leaves alone, so a repeated
        // attempt still sees the change. Rows past the stored points have no earlier factor.
        if (at < m_storedPoints.size())
            factorChanged[at] = m_storedPoints[at].rotFactor != point.rotFactor;
        envelopePoints = envelopePoints || point.etrTagId != 0 || point.espTagId != 0;
        if (at < points.size())
            points[at] = point;
        else
            points.push_back(point);
    }
    // Entries left by an earlier attempt with more rows are no points of this one.
    points.resize(static_cast<size_t>(count));

    // Refusal depends on the list being empty while there are points; a filled list with nothing
    // selected stores 0.
    if (HasItems(*m_rawSet))
        machine.raw_acq_set_id = static_cast<SQLUINTEGER>(ItemData(*m_rawSet));
    else if (count > 0)
    {
        wxLogError(_("You have to define raw acqusition set!"));
        wxBell();
        return false;
    }
    else
        machine.raw_acq_set_id = 0;
    // An empty list is accepted here as long as no point has an envelope group, that is, etrTagId
    // and espTagId are 0 throughout.
    if (HasItems(*m_envSet))
        machine.env_acq_set_id = static_cast<SQLUINTEGER>(ItemData(*m_envSet));
    else if (envelopePoints)
    {
        wxLogError(_("You have to define envelope acqusition set!"));
        wxBell();
        return false;
    }
    else
        machine.env_acq_set_id = 0;

    machine.Class_ID = static_cast<SQLUINTEGER>(ItemData(*m_class));
    machine.AVS = static_cast<SQLINTEGER>(ItemData(*m_avs));
    machine.Hi = DoubleOf(m_warning->GetValue(), machine.Hi);
    machine.HiHi = DoubleOf(m_alarm->GetValue(), machine.HiHi);

    const double speed = GetSpeedRpm();
    // Compared before the assignment below, which overwrites the old speed.
    const bool speedChanged = speed != machine.rot_speed;
    machine.rot_speed = speed;
    // Has to follow the writing of points and speed, because the new frequencies are computed from
    // the record.
    if (machine.ID != 0 && !RerateArchivedVectors(factorChanged, speedChanged))
        return false;

    machine.permanent_working = m_continuous->GetValue() ? 1 : 0;
    SQLINTEGER* periods[] = {&machine.good_period_d, &machine.prev_period_d, &machine.good_period_r,
                             &machine.prev_period_r};
    for (int i = 0; i < 4; ++i)
        *periods[i] = LongOf(m_periods[i]->GetValue(), *periods[i]);
    machine.SetLastRepairDate(m_lastRepairDate->GetValue());

    // Without picture bytes the buffer stays empty, and SetImage still receives it.
    wxMemoryBuffer picture;
    if (!m_picture.empty())
        picture.AppendData(m_picture.data(), m_picture.size());
    machine.SetImage(picture);
    return true;
}

// Rewrites F0 in the archived vectors of the points whose factor changed, or of all remaining
// stored points when the speed changed. Returns false when the search for vectors or the storing
// of one fails.
bool wxTreeNodePanelMa::RerateArchivedVectors(const std::vector<bool>& factorChanged, bool speedChanged)
{
    const wxDbMechanism& machine = *m_node->GetMachine();
    wxDb& db = *m_node->m_db;
    wxDbVibroAv archive(&db, true);
    // The second bound matters when rows were removed: with five stored points and three left on
    // the page, only the first three are handled.
    for (size_t i = 0; i < m_storedPoints.size() && i < machine.GetPointCount(); ++i)
    {
        if (!speedChanged && !factorChanged[i])
            continue;
        // Revolutions per minute become turns per second: a factor of 2 at 1500 rpm gives 2 * 1500
        // / 60 = 50 Hz.
        const double frequency = machine.GetPoint(i).rotFactor * machine.rot_speed / 60.0;
        for (int kind = 0; kind < KIND_COUNT; ++kind)
        {
            // The group is the stored one, even if the page now names another, since the existing
            // vectors were filed under it.
            const SQLUINTEGER tagId = m_storedPoints[i].*kindEntry[kind];
            if (tagId == 0)
                continue;
            // The IDs are gathered first, so this SELECT has been read to its end before archive
            // queries and updates through the same connection.
            std::vector<SQLUINTEGER> ids;
            if (!db.ExecSql("SELECT ID FROM archivevector WHERE TAGID=?", wxDbParams().AddULong(tagId)))
                return false;
            while (db.GetNext())
            {
                SQLUINTEGER id = 0;
                SQLLEN length = 0;
                if (db.GetData(1, SQL_C_ULONG, &id, sizeof(id), &length))
                    ids.push_back(id);
            }
            for (SQLUINTEGER id : ids)
            {
                archive.SetWhereClause("ID=?", wxDbParams().AddULong(id));
                wxVectorData vector;
                // A vector that does not read keeps what it holds.
                if (!archive.Query() || !archive.GetNext() ||
                    !UnzipVector(archive.GetValue(), archive.Size, vector))
                    continue;
                vector.GetBlock().F0 = frequency;
                wxMemoryOutputStream record;
                // A vector that cannot be written to memory is passed over, while a failed store
                // below ends the whole run.
                if (!vector.Write(record))
                    continue;
                wxMemoryInputStream in(record);
                if (!archive.UpdateZipped(in))
                {
                    MyHandleError(_("Cannot store the archived vector"), &db);
                    return false;
                }
            }
        }
    }
    return true;
}
