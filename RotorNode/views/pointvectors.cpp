/*
 * Turns a machine's tree node, for most views with a tag ID, into a vector frame or a trend frame.
 * MachineOf takes the machine record from the node. For vectors, FindPointVector then puts archive
 * on the wanted row and finds the point and title, after which a frame is made or refilled and
 * AddPointMarks adds the point's frequencies. Trends read the tag, or the machine's measurements,
 * and hand them to a chart frame. The functions ending in At pass the result, null included, to
 * PlaceAndShow.
 */
#include "RotorNode/views/pointvectors.h"

#include "RotorNode/nodebase/treenodebase.h"
#include "RotorNode/vectors/fault_sets.h"
#include "RotorNode/vectors/tagtrend.h"
#include "RotorNode/vectors/tagvectpanel.h"
#include "RotorNode/vectors/trendchartframe.h"
#include "RotorNode/vectors/trendplotdata.h"
#include "RotorNode/vectors/vectframes.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/routes/db_resource.h"
#include "wxDbVibro/ui/scalar_states_map.h"

#include <wx/intl.h>

#include <memory>
#include <vector>

namespace
{
// The point whose spectrum, envelope spectrum, waveform or envelope waveform tag is tag, in that order of
// search; null when none is.
const sMechPoint* PointOfVectorTag(const std::vector<sMechPoint>& points, int tag)
{
    const auto tagOf = [](const sMechPoint& p, int kind) {
        return kind == 0 ? p.spTagId : kind == 1 ? p.espTagId : kind == 2 ? p.trTagId : p.etrTagId;
    };
    // The kind is the outer loop, so a spectrum tag of a late point wins over an envelope tag of
    // an early one.
    for (int kind = 0; kind < 4; ++kind)
    {
        for (const sMechPoint& point : points)
        {
            // Testing for a positive tag keeps 0 from matching a point whose tag ID is 0, and a
            // negative number from being cast to a large unsigned one.
            if (tag > 0 && tagOf(point, kind) == static_cast<SQLUINTEGER>(tag))
                return &point;
        }
    }
    return nullptr;
}

// Shows frame at position unless that is the default one. The move follows the show: a vector frame's first
// showing restores its stored rectangle.
void PlaceAndShow(wxTopLevelWindow* frame, const wxPoint& position)
{
    // Lets the callers pass on a failed result without a test of their own.
    if (!frame)
        return;
    frame->Show();
    if (position != wxDefaultPosition)
        frame->Move(position);
}

// The time of the machine's latest measurement flagged as the start of a trend period; invalid when none is.
wxDateTime LatestStart(wxDb* db, SQLUINTEGER machine)
{
    wxDbMechMeas measures(db, false);
    measures.SetWhereClause("MechID = ? AND IsFirst <> 0", wxDbParams().AddULong(machine));
    // Latest first, so a single GetNext gives the answer.
    measures.SetOrderByClause("Time DESC");
    if (!measures.Query() || !measures.GetNext())
        return wxDefaultDateTime;
    return measures.GetTime();
}
} // namespace

wxDbMechanism* MachineOf(wxTreeNodeBase* node)
{
    // The node hands out the record's address as a string pointer, and the cast turns it back.
    // Nothing checks the type, so the node must be one that keeps a wxDbMechanism under this name.
    return node ? reinterpret_cast<wxDbMechanism*>(const_cast<wchar_t*>(node->GetValue("TablePtr")))
                : nullptr;
}

void AddPointMarks(wxMultiVectPanel& panel, const sMechPoint& point)
{
    if (point.bearId != 0)
        panel.AddBearingMarks(static_cast<int>(point.bearId));
    // The two factors multiply: an optFactor of 20 with a rotFactor of 1.5 adds a fault set at 30.
    // An optFactor of 0 means no set.
    if (point.optFactor > 0)
        panel.AddFaultSet(point.optFactor * point.rotFactor, OptionalFaultLabel(point.optName));
}

namespace
{
// The archive on the vector of tag at time (the newest one when time is invalid), the point that keeps the
// tag and the frame title of the two; null when there is no such vector or point.
const sMechPoint* FindPointVector(wxTreeNodeBase* node, wxDbVibroAv* archive, int tag, const wxDateTime& time,
                                  wxString& title)
{
    if (!node || !archive)
        return nullptr;
    wxDbMechanism* machine = MachineOf(node);
    if (!machine)
        return nullptr;
    // The time is compared as text down to the second, so fractions of a second in time play no
    // part.
    if (time.IsValid())
        archive->SetWhereClause("TAGID = ? AND Time = ?",
                                wxDbParams().AddLong(tag).AddText(time.Format("%Y-%m-%d %H:%M:%S")));
    else
    {
        archive->SetWhereClause("TAGID = ?", wxDbParams().AddLong(tag));
        archive->SetOrderByClause("Time DESC");
    }
    // From here on archive stands on the found row, which the frames read. It stays there even if
    // no point keeps the tag and the result is null.
    if (!archive->Query() || !archive->GetNext())
        return nullptr;
    const sMechPoint* point = PointOfVectorTag(machine->GetPoints(), tag);
    // A node "Pump" with text ID "P1" and a point "Bearing" with "1V" give "Pump (P1) / Bearing
    // (1V)".
    if (point)
        title = wxString::Format("%s (%s) / %s (%s)", node->GetShortName(), machine->GetTextID(), point->name,
                                 point->textId);
    return point;
}
} // namespace

wxTagVectFrame* ShowPointVectors(wxWindow* parent, wxTreeNodeBase* node, wxDbVibroAv* archive, int tag,
                                 const wxDateTime& time)
{
    wxString title;
    const sMechPoint* point = FindPointVector(node, archive, tag, time, title);
    if (!point)
        return nullptr;
    auto* frame = new wxTagVectFrame(archive, parent, title);
    wxMultiVectPanel* panel = frame->GetPanel();
    if (!panel)
        return nullptr;
    AddPointMarks(*panel, *point);
    return frame;
}

bool ShowPointVectorsIn(wxTagVectFrame& frame, wxTreeNodeBase* node, wxDbVibroAv* archive, int tag,
                        const wxDateTime& time)
{
    wxString title;
    const sMechPoint* point = FindPointVector(node, archive, tag, time, title);
    // ShowRow runs only when a point was found. The marks follow it, since they belong to the row
    // now shown. On false, archive may already have moved to another row.
    if (!point || !frame.ShowRow(archive, title))
        return false;
    AddPointMarks(*frame.GetPanel(), *point);
    return true;
}

void ShowPointVectorsAt(wxWindow* parent, wxTreeNodeBase* node, wxDbVibroAv* archive, int tag,
                        const wxPoint& position, const wxDateTime& time)
{
    PlaceAndShow(ShowPointVectors(parent, node, archive, tag, time), position);
}

wxTrendChartFrame* ShowPointTrend(wxWindow* parent, wxTreeNodeBase* node, wxDbVibroTg& tags, int tag)
{
    wxDbMechanism* machine = MachineOf(node);
    if (!machine || tag <= 0)
        return nullptr;
    // Clears what the caller's last row left in the fields, then queries by the ID alone.
    tags.ClearMemberVars();
    tags.ID = static_cast<SQLUINTEGER>(tag);
    if (!tags.QueryOnKeyFields() || !tags.GetNext())
        return nullptr;
    const wxString title = wxString::Format("%s (%s)", node->GetShortName(), machine->GetTextID());
    // Stays empty when the tag is no point's value tag, as with a parameter.
    wxString caption;
    for (const sMechPoint& point : machine->GetPoints())
    {
        if (point.tagId == tags.ID)
        {
            caption = point.textId;
            break;
        }
    }
    // The start is looked up on the connection of tags, not on that of the machine.
    return ShowTagTrend(parent, tags, title, LatestStart(tags.GetDb(), machine->ID), caption);
}

void ShowPointTrendAt(wxWindow* parent, wxTreeNodeBase* node, wxDbVibroTg& tags, int tag,
                      const wxPoint& position)
{
    PlaceAndShow(ShowPointTrend(parent, node, tags, tag), position);
}

wxTrendChartFrame* ShowMaxTrend(wxWindow* parent, wxTreeNodeBase* node)
{
    wxDbMechanism* machine = MachineOf(node);
    if (!machine)
        return nullptr;
    wxDb* db = machine->GetDb();
    const wxString title =
        _("Archive graphics") + ". " + node->GetShortName() + " (" + machine->GetTextID() + ")";
    // Held by a unique_ptr until SetTrend takes it over below.
    auto states = std::make_unique<wxScalarStatesMap>(db, 16);

    TrendPlotData trend;
    trend.name = _("Max");
    trend.description = _("Maximal value");
    wxDbVibroGrEx groups(db, false, TAG_GROUP_ANALOG, 0);
    // The group is found by name: machine 7 has its levels under "7_V". Without such a group the
    // trend is still built.
    groups.SetWhereClause("ShortName = ?", wxDbParams().AddText(wxString::Format("%u_V", machine->ID)));
    if (groups.Query() && groups.GetNext())
        TakeTrendGroup(groups, trend);

    wxDbMechMeas measures(db, false);
    measures.SetWhereClause("MechID = ?", wxDbParams().AddULong(machine->ID));
    // Oldest first, so the points run forward in time and the last start mark met is the latest
    // one.
    measures.SetOrderByClause("Time");
    if (measures.Query())
    {
        for (int k = 0; measures.GetNext(); ++k)
        {
            // Each point carries the largest value and the state stored with it, at the
            // measurement's time in seconds.
            const double row[2] = {measures.MaxVal, static_cast<double>(measures.StateID)};
            trend.data.Append(static_cast<double>(measures.GetTime().GetTicks()), row);
            // Appended once per point, also for an empty comment, so that labels and data keep the
            // same index.
            trend.labels.Add(measures.GetComment());
            // Each later mark overwrites the earlier: with marks at measurements 0, 3 and 8,
            // startIndex ends as 8.
            if (measures.IsFirst != 0)
                trend.startIndex = k;
        }
    }

    auto* frame = new wxTrendChartFrame(parent, nullptr, title);
    // release() ends the unique_ptr's ownership before the call, so nothing here deletes the map,
    // whether or not the trend is taken.
    if (!frame->SetTrend(trend, states.release()))
    {
        // A top-level window is removed with Destroy, not delete, so that events still pending for
        // it do no harm.
        frame->Destroy();
        return nullptr;
    }
    return frame;
}
