// wxMachineReport: the history report: the measurements from a day on with the trend of their largest
// values, and the machine's parameters as a table of values by time with a trend per parameter.
#include "RotorNode/machine/machine_report.h"

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/vectors/trendchartframe.h"
#include "RotorNode/views/pointvectors.h"
#include "platform/odbc/timestamp.h"
#include "wxCurva/control/chartbase.h"
#include "wxCurva/objects/curvaaxis.h"
#include "wxDbVibro/archive/db_archivescalar.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/routes/db_resource.h"
#include "wxDbVibro/ui/scalar_states_map.h"
#include "wxUtils/html_escape.h"

#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace
{
const char* const kMeasuresGroup = "1";
const char* const kTrendsGroup = "2";
const char* const kColumnsGroup = "PAR";
// Each row of this group names, under PAR_i, a further group that holds the row's cells. The table
// is thus a list of lists: times outside, parameters inside.
const char* const kTimesGroup = "DATE";
} // namespace

// Gives the trend's value axis a top at a whole multiple of hiHi when the largest value exceeds
// twice hiHi. For hiHi 7 and largest 20, 20 / 7 rounds down to 2, so the top is 3 * 7 = 21. The
// added 1 keeps the top above the data even at an exact multiple: 21 gives 28. On false, upper is
// unchanged.
bool MaxTrendUpperRange(double largest, double hiHi, double& upper)
{
    // Written as negated comparisons so that NaN in either argument also returns false. The first
    // test keeps a zero limit out of the division below.
    if (!(hiHi > 0) || !(largest > 2 * hiHi))
        return false;
    upper = (std::floor(largest / hiHi) + 1) * hiHi;
    return true;
}

// An invalid `from` takes the whole history. A valid one makes a report even when no measurement
// follows it, since parameters may still have been archived from that day on. With neither a day
// nor a measurement it returns false before Begin.
bool wxMachineReport::WriteHistory(wxWindow* parent, const wxDateTime& from)
{
    if (!m_machine || !m_db)
        return false;
    wxDbMechMeas measures(m_db, false);
    wxDbParams params;
    params.AddULong(m_machine->ID);
    wxString where = "MechID = ?";
    if (from.IsValid())
    {
        where += " AND Time >= ?";
        // Date without time, so the whole first day counts. It must be added after the machine's
        // ID, in the order of the placeholders.
        params.AddText(from.Format("%Y-%m-%d"));
    }
    measures.SetWhereClause(where, params);
    measures.SetOrderByClause("Time");
    // Fetches the first row already here, to learn whether there is one. The loop below starts
    // with that row and moves on only after using it.
    const bool first = measures.Query() && measures.GetNext();
    const wxDateTime start = first ? measures.GetTime() : from;
    if (!start.IsValid())
        return false;
    const wxBusyCursor busy;
    if (!Begin("Resource_Template_hist"))
        return false;

    m_maps.SetValue("MULTIPAL", "yes");
    m_maps.SetValue("DATE", wxString());
    SetMachineValues();
    m_maps.SetValue("OPER_TECH", HtmlEscape(m_machine->GetMasterVibro()));
    int rows = 0;
    double largest = 0;
    for (bool more = first; more; more = measures.GetNext())
    {
        m_maps.AddListValue(kMeasuresGroup, "MEAS_NUM", wxString::Format("%d", ++rows));
        m_maps.AddListValue(kMeasuresGroup, "MEAS_DATE", measures.GetTime().Format("%x"));
        m_maps.AddListValue(kMeasuresGroup, "MEAS_RESOURCE", wxString::Format("%d", measures.ResourceAt));
        m_maps.AddListValue(kMeasuresGroup, "MAX_VAL", wxString::Format("%.1lf", measures.MaxVal));
        AddState(kMeasuresGroup, measures.StateID, wxString(), "COLOR_STATE");
        m_maps.AddListValue(kMeasuresGroup, "MEAS_COMMENT", HtmlEscape(measures.GetComment()));
        // Starting from 0, the maximum can't become negative, and a NaN value leaves it as it was.
        largest = std::max(largest, measures.MaxVal);
    }
    // A trend is drawn from three measurements up; with fewer the report has only their rows.
    if (rows >= 3)
        AddMaxTrend(parent, largest);
    // The table must come first, because it fills m_ownTags, from which the trends are made. Its
    // result counts distinct times, not parameters or values.
    if (AddParameterTable(from) >= 3)
        AddParameterTrends(parent);
    SetClosingValues();
    return Finish();
}

void wxMachineReport::AddMaxTrend(wxWindow* parent, double largest)
{
    wxWindow* top = parent ? wxGetTopLevelParent(parent) : nullptr;
    // The frame is owned here and destroyed on return, so the picture has to be saved from it
    // within this method.
    const std::unique_ptr<wxTrendChartFrame> frame(ShowMaxTrend(top, &m_node));
    if (!frame)
        return;
    wxCurvaBase& chart = frame->Chart();
    // Only the top of the axis is replaced; the lower end stays as the chart chose it. When the
    // function returns false the chart keeps its own range.
    if (double upper = 0; MaxTrendUpperRange(largest, m_machine->HiHi, upper))
        chart.AxisY(0).SetRange(chart.AxisY(0).GetMin(), upper);
    wxString fileName;
    if (!SaveChart(chart, *frame, "_TrendMax.png", fileName))
        return;
    m_maps.SetValue("TREND_MAX", fileName);
    m_maps.SetValue("HAS_TREND", "yes");
}

// Builds the table in two passes: first the columns, one per own tag, then a row per distinct
// time. Returns the number of rows, 0 also when a query fails or the machine has no own tags.
int wxMachineReport::AddParameterTable(const wxDateTime& from)
{
    wxDbVibroTg tags(m_db, false);
    wxDbParams own;
    AddOwnTagsParams(own, m_machine->ID);
    tags.SetWhereClause(OwnTagsWhere(), own);
    if (!tags.Query())
        return 0;
    std::vector<std::pair<SQLUINTEGER, SQLUINTEGER>> tagGroups;
    while (tags.GetNext())
    {
        // m_ownTags, tagGroups and the NAME list grow together, so one index means the same
        // parameter in all of them. This needs m_ownTags to be empty on entry.
        m_ownTags.push_back(tags.ID);
        tagGroups.emplace_back(tags.ID, tags.GroupID);
        m_maps.AddListValue(kColumnsGroup, "NAME", HtmlEscape(tags.GetShortName()));
    }
    if (m_ownTags.empty())
        return 0;
    // Column and value format by tag.
    std::map<SQLUINTEGER, std::pair<int, wxString>> columns;
    wxDbVibroGrEx groups(m_db, false, TAG_GROUP_ANALOG, 0);
    for (size_t j = 0; j < tagGroups.size(); ++j)
    {
        wxString format;
        wxString unit;
        groups.SetWhereClause("ID = ?", wxDbParams().AddULong(tagGroups[j].second));
        if (groups.Query() && groups.GetNext())
        {
            format = groups.GetFormat();
            unit = groups.GetUnitName();
        }
        m_maps.AddListValue(kColumnsGroup, "UNIT", HtmlEscape(unit));
        columns[tagGroups[j].first] = {static_cast<int>(j), format};
    }

    // Every archived value of the own tags in time order, read at once: a row of the table per distinct
    // time, the first value of a time giving the row's comment.
    wxDbVibroAs scalars(m_db, false);
    wxDbParams params;
    AddOwnTagsParams(params, m_machine->ID);
    // The same tag condition as the query above, now nested, so its parameters are added again,
    // ahead of the day.
    wxString where = "TAGID IN (SELECT ID FROM tags WHERE " + OwnTagsWhere() + ")";
    if (from.IsValid())
    {
        where += " AND Time >= ?";
        params.AddText(from.Format("%Y-%m-%d"));
    }
    scalars.SetWhereClause(where, params);
    // Rows of one time must be adjacent, because a new table row begins whenever the time differs
    // from the previous one. The ID settles which value of a time comes first.
    scalars.SetOrderByClause("Time, ID");
    if (!scalars.Query())
        return 0;
    int rows = 0;
    wxString group;
    SQL_TIMESTAMP_STRUCT last{};
    while (scalars.GetNext())
    {
        const auto column = columns.find(scalars.TAGID);
        if (column == columns.end())
            continue;
        // Compares the full timestamp including its fraction, so two values within one second but
        // with different fractions get separate rows. The test for row 0 is needed because `last`
        // holds no real time yet.
        const bool newTime = rows == 0 || std::memcmp(&last, &scalars.Time, sizeof(last)) != 0;
        if (newTime)
        {
            last = scalars.Time;
            // Named before rows is increased: the first row has the group PAR_0 and the number 1.
            group = wxString::Format("PAR_%d", rows);
            m_maps.AddListValue(kTimesGroup, "PAR_i", group);
            m_maps.AddListValue(kTimesGroup, "MEAS_NUM", wxString::Format("%d", ++rows));
            m_maps.AddListValue(kTimesGroup, "MEAS_DATE", DateTimeFromColumn(scalars.Time).Format("%x"));
            m_maps.AddListValue(kTimesGroup, "COMMENT", HtmlEscape(scalars.GetReason()));
            // Gives every column a blank white cell first, so that SetListValue below has an entry
            // j to replace. With three parameters and only the second archived at this time, the
            // row reads blank, value, blank.
            for (size_t j = 0; j < m_ownTags.size(); ++j)
            {
                m_maps.AddListValue(group, "VALUE", wxString());
                m_maps.AddListValue(group, "COLOR_STATE", "#FFFFFF");
            }
        }
        const int j = column->second.first;
        // Replaces the cell, so of several values of one tag at the same time the one with the
        // highest ID is shown.
        m_maps.SetListValue(group, "VALUE", j, FormatParameter(column->second.second, scalars.Value));
        // A state missing from the map leaves the cell white.
        if (m_states->Find(static_cast<int>(scalars.StateID)))
            m_maps.SetListValue(group, "COLOR_STATE", j,
                                m_states->GetColour().GetAsString(wxC2S_HTML_SYNTAX));
    }
    if (rows > 0)
        m_maps.SetValue("HAS_PARS", "Yes");
    return rows;
}

// Makes one trend per own tag, in column order. The file number is the tag's position plus 1, so a
// trend that can't be made leaves a gap in the numbers but doesn't rename the others.
void wxMachineReport::AddParameterTrends(wxWindow* parent)
{
    wxDbVibroTg tags(m_db, false);
    for (size_t k = 0; k < m_ownTags.size(); ++k)
    {
        // Owned for one pass only: each frame is gone before the next is created.
        const std::unique_ptr<wxTrendChartFrame> frame(
            ShowPointTrend(parent, &m_node, tags, static_cast<int>(m_ownTags[k])));
        if (!frame)
            continue;
        wxString fileName;
        if (SaveChart(frame->Chart(), *frame, wxString::Format("_Trend_%zu.png", k + 1), fileName))
            m_maps.AddListValue(kTrendsGroup, "TREND", fileName);
    }
}
