/*
 * Turns the archive rows of one tag into a filled TrendPlotData record and hands it to a new trend
 * frame. ReadGroup supplies unit, range and levels through TakeTrendGroup, and the archive query
 * then appends a data row and a label per record, so both keep the same index. The frame is made
 * after the reading and takes over the state map.
 */
#include "RotorNode/vectors/tagtrend.h"

#include "RotorNode/vectors/trendchartframe.h"
#include "RotorNode/vectors/trendplotdata.h"
#include "platform/odbc/timestamp.h"
#include "wxDbVibro/archive/db_archivescalar.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/plant/db_units.h"
#include "wxDbVibro/ui/scalar_states_map.h"

#include <wx/intl.h>

#include <memory>

namespace
{
// Unit, axis range and levels of the tag's group; the record keeps its "no range, no levels" values when
// the group row is missing.
void ReadGroup(wxDb* db, SQLUINTEGER groupId, TrendPlotData& trend)
{
    wxDbVibroGrEx groups(db, false, TAG_GROUP_ANALOG, 0);
    groups.SetWhereClause("ID = ?", wxDbParams().AddULong(groupId));
    if (groups.Query() && groups.GetNext())
        TakeTrendGroup(groups, trend);
}
} // namespace

void TakeTrendGroup(const wxDbVibroGrEx& group, TrendPlotData& trend)
{
    // Without a unit the axis name and unit stay as they were, while range and levels are still
    // copied.
    if (const wxDbVibroUn* unit = group.GetUnits())
    {
        trend.axisName = unit->GetQuantity();
        trend.unit = unit->GetShortName();
    }
    trend.minV = group.MinV;
    trend.maxV = group.MaxV;
    trend.loLo = group.LoLo;
    trend.lo = group.Lo;
    trend.hi = group.Hi;
    trend.hiHi = group.HiHi;
}

wxTrendChartFrame* ShowTagTrend(wxWindow* parent, wxDbVibroTg& tags, const wxString& title,
                                const wxDateTime& markTime, const wxString& plotName)
{
    wxDb* db = tags.GetDb();
    TrendPlotData trend;
    auto states = std::make_unique<wxScalarStatesMap>(db, 16);
    ReadGroup(db, tags.GroupID, trend);
    trend.name = plotName.empty() ? tags.GetShortName() : plotName;
    trend.description = tags.GetLongName();

    wxDbVibroAs scalars(db, false);
    scalars.SetWhereClause("TAGID = ?", wxDbParams().AddULong(tags.ID));
    // Ascending time matters: the frame's trend fit takes the first row of the period as origin
    // and the last as its end.
    scalars.SetOrderByClause("Time");
    if (scalars.Query())
    {
        for (int k = 0; scalars.GetNext(); ++k)
        {
            const wxDateTime time = DateTimeFromColumn(scalars.Time);
            const double row[2] = {scalars.Value, static_cast<double>(scalars.StateID)};
            trend.data.Append(static_cast<double>(time.GetTicks()), row);
            trend.labels.Add(scalars.GetReason());
            // With several values at the mark the last one wins: matches in rows 4 and 5 leave
            // startIndex at 5.
            if (markTime.IsValid() && markTime == time)
                trend.startIndex = k;
        }
    }

    auto* frame = new wxTrendChartFrame(parent, nullptr, _("Archive graphics") + ". " + title);
    // release() passes ownership before the result is known; SetTrend stores the pointer first, so
    // nothing is deleted here on failure.
    if (!frame->SetTrend(trend, states.release()))
    {
        frame->Destroy();
        return nullptr;
    }
    return frame;
}
