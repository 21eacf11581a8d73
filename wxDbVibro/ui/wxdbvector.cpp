/*
 * Loads an archived vector together with the tag, group and state rows that describe it, judges
 * its band values against warning and alarm levels, and writes the vector or a changed state back.
 * Load must come first, as it unpacks the entry and sets the levels of the group; ApplyLevels can
 * then replace those, and EvaluateState works on whichever were taken last. The row objects are
 * shared with the caller: queries here change their where clause and current row, and the archive
 * row given to Load must stay alive for the later calls.
 */
#include "wxDbVibro/ui/wxdbvector.h"

#include "platform/odbc/connection.h"
#include "platform/odbc/timestamp.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/archive/db_vectlevels.h"
#include "wxDbVibro/archive/vector_zip.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/plant/db_decibels.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/ui/db_scalarstates.h"

#include <wx/mstream.h>

#include <cmath>
#include <limits>

// Without tags or groups Load fails after unpacking the vector; without states only the state's
// text and colour are not read.
wxDbVectorData::wxDbVectorData(wxDbVibroTg* tags, wxDbVibroGrEx* groups, wxDbVibroSt* states)
    : m_tags(tags), m_groups(groups), m_states(states),
      m_decibels(std::make_unique<wxDbVibroDb>(tags ? tags->GetDb() : nullptr, false))
{
}

wxDbVectorData::~wxDbVectorData() = default;

void wxDbVectorData::SetTitle(const wxString& title)
{
    // Load assigns m_title directly instead of calling this, so the time it appends does not get
    // into the reason of the archive row.
    wxVectorData::SetTitle(title);
    if (m_archive)
        m_archive->SetReason(title);
}

bool wxDbVectorData::HasBands() const
{
    // Bands lie between neighbouring edges, so a single edge bounds none.
    return m_edges.size() > 1;
}

void wxDbVectorData::ClearLevels()
{
    m_edges.clear();
    m_bandValues.clear();
    m_warning.clear();
    m_alarm.clear();
    m_bandsOk = false;
}

void wxDbVectorData::TakeLevels(const sLevelSet& set, char unit)
{
    ClearLevels();
    m_levelsUnit = unit;
    m_block.outUnit = unit;
    // The earlier levels are gone by now and the unit is already the new one, even when the set
    // has no bands.
    if (set.edges.size() < 2)
        return;
    m_edges = set.edges;
    m_warning = set.warning;
    m_alarm = set.alarm;
    const int bands = static_cast<int>(m_edges.size()) - 1;
    // One entry per edge, so 5 edges give 4 bands and a spare fifth entry. NaN marks what
    // ComputeBandRms does not fill, where a 0 would pass for a measured value.
    m_bandValues.assign(m_edges.size(), std::numeric_limits<double>::quiet_NaN());
    m_bandsOk = ComputeBandRms(m_edges.data(), bands, m_bandValues.data(), 0);
}

bool wxDbVectorData::Load(wxDbVibroAv* archive)
{
    Clear();
    ClearLevels();
    m_archive = archive;
    // Stays 0 until everything has been read, so a load that fails part way leaves no archive ID
    // behind.
    m_archiveId = 0;
    if (!archive)
        return false;
    // The caller only needs to set ID; the rest of the row is read here.
    archive->SetWhereClause("ID = ?", wxDbParams().AddULong(archive->ID));
    if (!archive->Query() || !archive->GetNext() || archive->Size == 0)
        return false;
    if (!UnzipVector(archive->GetValue(), archive->Size, *this))
        return false;

    m_time = DateTimeFromColumn(archive->Time);
    m_stateId = archive->StateID;
    m_title = archive->GetReason() + (m_time.IsValid() ? m_time.Format(" (%x %X)") : wxString());

    // From here on a failure returns false although the vector, time and title are already filled.
    if (!m_tags || !m_groups)
        return false;
    m_tags->SetWhereClause("ID = ?", wxDbParams().AddULong(archive->TAGID));
    if (!m_tags->Query() || !m_tags->GetNext())
        return false;
    m_name = m_tags->GetFullName();
    m_description = m_tags->GetLongName();
    m_tagPath = m_tags->GetFullPath();

    // Needs the tag row read just above, which names the group.
    m_groups->SetWhereClause("ID = ?", wxDbParams().AddULong(m_tags->GroupID));
    if (!m_groups->Query() || !m_groups->GetNext())
        return false;
    m_format = m_groups->GetFormat();
    m_inDb = m_groups->InDb != 0;
    // The block's own unit holds unless the group has at least two edges; TakeLevels then replaces
    // it.
    m_levelsUnit = m_block.unit;
    if (m_groups->GetLevels().edges.size() >= 2)
        TakeLevels(m_groups->GetLevels(), m_groups->GetLevelsQuantity());
    ReadState();
    m_archiveId = archive->ID;
    return true;
}

bool wxDbVectorData::Save()
{
    wxDbVibroAv* archive = GetArchiveRow();
    if (!archive)
        return false;
    // The vector is written to memory first, so a failed Write leaves the archive row untouched.
    wxMemoryOutputStream entry;
    if (!Write(entry))
        return false;
    wxMemoryInputStream in(entry);
    return archive->UpdateZipped(in);
}

void wxDbVectorData::ReadState()
{
    if (!m_states)
        return;
    // Looks up m_stateId, which callers set beforehand. When no row is found, text and colour keep
    // their values.
    m_states->SetWhereClause("ID = ?", wxDbParams().AddULong(m_stateId));
    if (m_states->Query() && m_states->GetNext())
    {
        m_stateText = m_states->GetLongName();
        m_stateColour = m_states->GetColour();
    }
}

bool wxDbVectorData::ApplyLevels(const wxDbVibroVL& levels)
{
    m_inDb = levels.InDb != 0;
    // An empty AVS counts as unit 'A'.
    TakeLevels(levels.GetLevels(), levels.AVS[0] ? levels.AVS[0] : 'A');
    return HasBands();
}

void wxDbVectorData::ToDecibels(std::vector<double>& values, char unit)
{
    // Converts in place: the same array is source and target.
    m_decibels->ToDecibels(values.data(), values.size(), unit, values.data());
}

std::vector<double> wxDbVectorData::Levels(const std::vector<double>& levels, char unit, bool decibels)
{
    // Levels are not converted between units; asking for another unit gives an empty result, not
    // numbers on the wrong scale.
    if (!HasBands() || unit != m_levelsUnit)
        return {};
    std::vector<double> out = levels;
    if (decibels)
        ToDecibels(out, unit);
    return out;
}

std::vector<double> wxDbVectorData::GetWarningLevels(char unit, bool decibels)
{
    return Levels(m_warning, unit, decibels);
}

std::vector<double> wxDbVectorData::GetAlarmLevels(char unit, bool decibels)
{
    return Levels(m_alarm, unit, decibels);
}

std::vector<double> wxDbVectorData::GetBandValues(char unit, bool decibels)
{
    if (!HasBands())
        return {};
    std::vector<double> out;
    if (unit == m_levelsUnit)
        out = m_bandValues;
    else
    {
        // Band values, unlike levels, can be computed anew for another unit. They go into a
        // separate vector, so m_bandValues keeps matching the levels that EvaluateState compares
        // them with.
        out.assign(m_edges.size(), std::numeric_limits<double>::quiet_NaN());
        ComputeBandRms(m_edges.data(), static_cast<int>(m_edges.size()) - 1, out.data(), unit);
    }
    if (decibels)
        ToDecibels(out, unit);
    return out;
}

int wxDbVectorData::GetSpectrum(char unit, std::vector<double>& out, bool decibels, int instance)
{
    const int len = GetInstance(unit, out, instance);
    // Blocks of another kind come back unconverted even when decibels are asked for.
    if (len > 0 && m_block.kind == 'S' && decibels)
        ToDecibels(out, unit);
    return len;
}

bool wxDbVectorData::EvaluateState()
{
    // Band values that were not all computed judge nothing: no state is stored from them.
    if (!m_archive || !m_bandsOk)
        return false;
    const SQLUINTEGER state =
        BandLevelState(m_edges.size() - 1, m_bandValues.data(), m_warning.data(), m_alarm.data());
    // False therefore also means that nothing changed; true means that a new state was committed.
    if (state == m_archive->StateID)
        return false;
    m_archive->StateID = state;
    m_stateId = state;
    ReadState();
    wxDb* db = m_archive->GetDb();
    // Only the StateID column is written, so the stored vector itself is not touched.
    if (!db->ExecSql("UPDATE archivevector SET StateID = ? WHERE ID = ?",
                     wxDbParams().AddULong(state).AddULong(m_archiveId)))
    {
        db->RollbackTrans();
        return false;
    }
    return db->CommitTrans();
}
