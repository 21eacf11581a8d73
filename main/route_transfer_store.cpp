// wxRouteTransfer: storing the measured records of an unload as archived vectors, computed values and the
// measurements of their machines, in one transaction.
#include "main/route_transfer.h"

#include "platform/odbc/connection.h"
#include "platform/odbc/timestamp.h"
#include "wxDbVibro/archive/db_archivescalar.h"
#include "wxDbVibro/archive/wxvector.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <iterator>

namespace
{
// The band of the overall value the host computes when the collector gave none, Hz.
constexpr double kOverallLow = 10.0;
constexpr double kOverallHigh = 1000.0;
// Stands for a point value that was not measured or could not be computed; the store skips it.
constexpr double kNoValue = -1.0;

// The vector of record that block is to describe: the spectrum ('S') or the waveform ('T'), with the
// record's header. False when the record has no such data.
bool FillVector(sCompBlock& block, const sRoutePointData& record, char vectorType, double rotation)
{
    const bool spectrum = vectorType == 'S';
    double* data = spectrum ? record.Spectrum.get() : record.Waveform.get();
    block.data = data;
    block.DX = spectrum ? record.Df : record.Dt;
    block.F0 = rotation;
    block.Len = spectrum ? record.Length / 2 : record.Length;
    block.Navg = record.Averages;
    block.rangeUse = record.RangeUse;
    block.unit = record.Unit;
    block.subtype = record.SubType;
    block.kind = vectorType;
    block.flags = record.Flags;
    return data && block.Len > 0 && block.Navg > 0;
}

// The pieces of a tag's formula: library, function, vector type, quantity, then the parameters up to the
// first empty piece; false with fewer than four pieces.
struct sFormula
{
    wxString library;
    wxString function;
    char vectorType = 'T';
    char quantity = 0;
    std::vector<double> params;
};

bool ParseFormula(const wxString& text, sFormula& formula)
{
    const wxArrayString pieces = wxStringTokenize(text, ",", wxTOKEN_RET_EMPTY_ALL);
    if (pieces.size() < 4)
        return false;
    formula.library = pieces[0];
    formula.function = pieces[1];
    formula.vectorType = pieces[2] == "S" ? 'S' : 'T';
    formula.quantity = pieces[3].empty() ? 0 : static_cast<char>(pieces[3][0].GetValue());
    formula.params.clear();
    for (size_t i = 4; i < pieces.size() && !pieces[i].empty(); ++i)
    {
        double value = 0;
        pieces[i].ToCDouble(&value);
        formula.params.push_back(value);
    }
    return true;
}

// The walk over the records of one unload.
class RecordStore
{
public:
    RecordStore(wxDb* db, const wxDateTime& time, const wxString& comment, const wxString& deviceName,
                SQLUINTEGER deviceId)
        : m_machine(db, "machinery", false), m_tags(db, false), m_groups(db, false, TAG_GROUP_ANALOG, 0),
          m_scalars(db, true), m_time(time), m_comment(comment), m_deviceName(deviceName),
          m_deviceId(deviceId)
    {
    }

    // False at the first write that failed.
    bool Add(sRoutePointData& record, const sRoutePointData* next);
    // The measurement of the machine of the last records.
    bool Finish() { return StoreMachine(); }

private:
    bool StoreMachine();
    // Positions the machine on the one of text id text, m_found telling whether there is one; false when
    // the query failed.
    bool FindMachine(const wxString& text);
    double Rotation(const sRoutePointData& record) const;
    bool ComputeOverall(sRoutePointData& record);
    bool StoreVectors(const sRoutePointData& record);
    bool StoreComputedValues(const sRoutePointData& record);

    wxDbMechanism m_machine;
    wxDbVibroTg m_tags;
    wxDbVibroGrEx m_groups;
    wxDbVibroAs m_scalars;
    const wxDateTime m_time;
    const wxString m_comment;
    const wxString m_deviceName;
    const SQLUINTEGER m_deviceId;

    // Fields a step does not set keep what an earlier one put there, as the libraries have always seen it.
    sCompBlock m_block{};
    bool m_started = false;
    wxString m_machineText;
    bool m_found = false;
    wxString m_pointText;
    size_t m_point = 0;
    std::vector<double> m_values;
    int m_stored = 0;
};

bool RecordStore::FindMachine(const wxString& text)
{
    m_machine.SetWhereClause("TextID=?", wxDbParams().AddText(text));
    if (!m_machine.Query())
        return false;
    m_found = m_machine.GetNext();
    return true;
}

double RecordStore::Rotation(const sRoutePointData& record) const
{
    return (record.Flags & routeRotationMeasured) ? record.RotFreq : m_machine.rot_speed / 60.0;
}

bool RecordStore::StoreMachine()
{
    // A machine whose records do not make one value per point has no measurement to show.
    if (m_values.empty() || m_stored == 0 || m_values.size() != m_machine.GetPointCount())
        return true;
    return m_machine.AddMeasure(m_time, m_values, m_comment, m_machine.GetMasterVibro(), m_deviceName,
                                m_deviceId);
}

bool RecordStore::ComputeOverall(sRoutePointData& record)
{
    if (!FillVector(m_block, record, 'S', Rotation(record)))
        return false;
    m_block.outUnit = 'V';
    m_block.sourceKind = 'S';
    m_block.paramCount = 2;
    m_block.params[0] = kOverallLow;
    m_block.params[1] = kOverallHigh;
    double result = 0;
    if (!wxVectorData::Compute("comp_1", "CompRMS_F1_F2", &m_block, &result))
        return false;
    record.Overall = result;
    return true;
}

bool RecordStore::StoreVectors(const sRoutePointData& record)
{
    const sMechPoint& point = m_machine.GetPoint(m_point);
    const bool envelope = record.SubType == 'E';
    const double rotation = Rotation(record);
    if ((envelope ? point.espTagId : point.spTagId) > 0 && FillVector(m_block, record, 'S', rotation) &&
        !m_machine.SaveVectorMeasure(m_time, m_block, static_cast<int>(m_point), m_comment))
        return false;
    if ((envelope ? point.etrTagId : point.trTagId) > 0 && FillVector(m_block, record, 'T', rotation) &&
        !m_machine.SaveVectorMeasure(m_time, m_block, static_cast<int>(m_point), m_comment))
        return false;
    return true;
}

bool RecordStore::StoreComputedValues(const sRoutePointData& record)
{
    // The kind letter names the tag; a collector's other letters name none.
    if (record.SubType != 'R' && record.SubType != 'E')
        return true;
    const wxString path =
        wxString::Format("%u_V_%u%c", m_machine.ID, static_cast<unsigned>(m_point), record.SubType);
    struct sComputedTag
    {
        SQLUINTEGER id;
        SQLUINTEGER groupId;
        wxString formula;
    };
    std::vector<sComputedTag> tags;
    m_tags.SetWhereClause("EquipmentID=? AND Path=?", wxDbParams().AddULong(m_machine.ID).AddText(path));
    if (!m_tags.Query())
        return false;
    while (m_tags.GetNext())
        tags.push_back({m_tags.ID, m_tags.GroupID, m_tags.GetFormula()});
    const double rotation = Rotation(record);
    for (const sComputedTag& tag : tags)
    {
        sFormula formula;
        if (!ParseFormula(tag.formula, formula) || !FillVector(m_block, record, formula.vectorType, rotation))
            continue;
        m_block.outUnit = formula.quantity;
        m_block.sourceKind = formula.vectorType;
        const size_t count = std::min(formula.params.size(), std::size(m_block.params));
        m_block.paramCount = static_cast<std::int32_t>(count);
        std::copy_n(formula.params.begin(), count, m_block.params);
        // The library names only a module of the program folder; the loader refuses others with its error.
        double result = 0;
        if (!wxVectorData::Compute(formula.library, formula.function, &m_block, &result))
            continue;
        m_groups.SetWhereClause("ID=?", wxDbParams().AddULong(tag.groupId));
        if (!m_groups.Query())
            return false;
        if (!m_groups.GetNext())
            continue;
        if (!m_scalars.AddValue(tag.id, DateTimeToColumn(m_time),
                                static_cast<SQLUINTEGER>(m_groups.GetState(result)), result, m_comment))
            return false;
    }
    return true;
}

bool RecordStore::Add(sRoutePointData& record, const sRoutePointData* next)
{
    if (!m_started || record.MachineText != m_machineText)
    {
        if (m_started && m_found && !StoreMachine())
            return false;
        m_started = true;
        m_values.clear();
        m_stored = 0;
        m_machineText = record.MachineText;
        if (!FindMachine(record.MachineText))
            return false;
        m_pointText = record.PointText;
        m_point = 0;
    }
    if (!m_found)
    {
        // Every record of a machine that is not in the plant is reported.
        wxLogError(_("Can't find machine \"%s\"!"), record.MachineText);
        return true;
    }

    const bool measured = record.Status == routePointMeasured;
    const bool envelope = record.SubType == 'E';
    bool computable = true;
    if (measured && !envelope && record.Overall == 0.0)
        computable = ComputeOverall(record);
    const bool onPoint = m_point < m_machine.GetPointCount();
    if (!envelope && onPoint)
        m_values.push_back(measured && computable ? record.Overall : kNoValue);
    if (onPoint && measured)
    {
        ++m_stored;
        if (!StoreVectors(record) || !StoreComputedValues(record))
            return false;
    }
    // The raw and envelope records of a point share its text and so its index.
    if (next && next->PointText != m_pointText)
    {
        m_pointText = next->PointText;
        ++m_point;
    }
    return true;
}
} // namespace

bool wxRouteTransfer::Store(std::vector<sRoutePointData>& records, const wxDateTime& time,
                            const wxString& comment, const wxString& deviceName, SQLUINTEGER deviceId)
{
    const size_t count = records.size();
    bool stored = true;
    size_t done = 0;
    {
        RecordStore store(m_db, time, comment, deviceName, deviceId);
        for (; done < count && stored; ++done)
        {
            stored = store.Add(records[done], done + 1 < count ? &records[done + 1] : nullptr);
            // What is stored is in the transaction; the buffers go now, not with the whole unload.
            records[done].Waveform.reset();
            records[done].Spectrum.reset();
            if (stored && m_recordHook)
                m_recordHook(done + 1);
        }
        stored = stored && store.Finish();
    }
    if (!stored)
    {
        m_db->RollbackTrans();
        wxLogError(_("Storing the measurements failed at record %u of %u: nothing was stored, the device "
                     "keeps its data.\n%s"),
                   static_cast<unsigned>(done), static_cast<unsigned>(count), m_connection->GetLastError());
        return false;
    }
    if (!m_db->CommitTrans())
    {
        m_db->RollbackTrans();
        wxLogError(_("The measurements of %u records could not be committed: nothing was stored, the device "
                     "keeps its data.\n%s"),
                   static_cast<unsigned>(count), m_connection->GetLastError());
        return false;
    }
    return true;
}
