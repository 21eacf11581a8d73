// wxMachineReport: the report of one route measurement: its points with values, states and bearings, the
// machine's parameters, the picture with its labels at the measurement's values, and the points' spectra.
#include "RotorNode/machine/machine_report.h"

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/vectors/tagvectpanel.h"
#include "RotorNode/vectors/vectframes.h"
#include "RotorNode/views/pointvectors.h"
#include "wxDbChart/dataviewchart.h"
#include "wxDbVibro/archive/db_archivescalar.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/plant/db_bearings.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/plant/db_mnemo.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/routes/db_resource.h"
#include "wxDbVibro/ui/indicator_text.h"
#include "wxDbVibro/ui/scalar_states_map.h"
#include "wxUtils/html_escape.h"

#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <cmath>
#include <limits>

namespace
{
const char* const kPointsGroup = "1";
// The parameters and the spectra share their group.
const char* const kRowsGroup = "2";

// Whole seconds in a fixed, locale-independent form, because the text is bound as a query
// parameter and compared with Time for equality. WriteMeasurement finds the measurement row with
// it and AddScheme the archived values, so both have to use the same format.
wxString SqlTime(const wxDateTime& time)
{
    return time.Format("%Y-%m-%d %H:%M:%S");
}
} // namespace

// An invalid `when` asks for the machine's latest measurement. Everything that can be missing is
// looked up before Begin, so a machine without data, or a time without a measurement row, returns
// false with no report started. After Begin the fill methods skip whatever they can't find, and
// Finish decides the result.
bool wxMachineReport::WriteMeasurement(wxWindow* parent, const wxDateTime& when)
{
    if (!m_machine || !m_db)
        return false;
    // The second validity check is for the fallback: GetLastTime may itself give no valid time.
    const wxDateTime t = when.IsValid() ? when : m_machine->GetLastTime();
    if (!t.IsValid())
        return false;
    const wxBusyCursor busy;
    std::vector<double> values;
    std::vector<SQLINTEGER> states;
    // Both vectors are indexed like the machine's points: entry k belongs to GetPoint(k).
    if (!m_machine->GetMeasurementValues(t, &values, &states))
        return false;
    wxDbMechMeas measure(m_db, false);
    measure.SetWhereClause("MechID = ? AND Time = ?",
                           wxDbParams().AddULong(m_machine->ID).AddText(SqlTime(t)));
    if (!measure.Query() || !measure.GetNext())
        return false;
    if (!Begin("Resource_Template_date"))
        return false;

    // The reader gets the date and time in the locale's notation, unlike the query text of
    // SqlTime.
    m_maps.SetValue("DATE", t.Format("%x %X"));
    m_maps.SetValue("DEVICE", HtmlEscape(measure.GetDeviceName()));
    m_maps.SetValue("DEVICE_ID",
                    measure.DeviceID != 0 ? wxString::Format("%u", measure.DeviceID) : wxString());
    SetMachineValues();
    m_maps.SetValue("UNIT", HtmlEscape(m_machine->GetUnit()));
    // Has to run before AddParameters, which appends the parameters' values and states to these
    // same vectors. Here they still hold the points' entries alone.
    AddPoints(values, states);
    m_maps.SetValue("MAX_VAL", wxString::Format("%.1lf", measure.MaxVal));
    AddState(wxString(), measure.StateID, "STATE", "COLOR_STATE");
    // Taken from the argument and not from t, which is valid by now in both cases. It makes the
    // parameter lookups take the newest archived value instead of one from the measurement's day
    // on.
    const bool latest = !when.IsValid();
    AddParameters(latest, t, values, states);
    AddScheme(latest, t, states);
    AddSpectra(parent, t);
    m_maps.SetValue("COMMENT", HtmlEscape(measure.GetComment()));
    m_maps.SetValue("EXECUTOR", HtmlEscape(measure.GetMaster()));
    SetClosingValues();
    return Finish();
}

// Appends one row per point to the points group, in the machine's point order. The template's
// columns are separate lists, so a row is made of the entries that stand at the same position in
// each list.
void wxMachineReport::AddPoints(const std::vector<double>& values, const std::vector<SQLINTEGER>& states)
{
    // A database may have no bearing table. The reader then stays null and the bearing names stay
    // empty, while the rest of the row is written as usual.
    std::unique_ptr<wxDbVibroBearnM> bearings;
    if (m_db->TableExists("bearnmarks"))
        bearings = std::make_unique<wxDbVibroBearnM>(m_db, false);
    const wxString unit = HtmlEscape(m_machine->GetUnit());
    for (size_t k = 0; k < m_machine->GetPointCount(); ++k)
    {
        const sMechPoint& point = m_machine->GetPoint(k);
        m_maps.AddListValue(kPointsGroup, "POINT_NUM", wxString::Format("%zu", k + 1));
        m_maps.AddListValue(kPointsGroup, "POINT_DESC", HtmlEscape(point.name + " (" + point.textId + ")"));
        wxString bearing;
        if (bearings && point.bearId != 0)
        {
            bearings->SetWhereClause("ID = ?", wxDbParams().AddULong(point.bearId));
            if (bearings->Query() && bearings->GetNext())
                bearing = bearings->GetName();
        }
        // Appended even when no bearing was found, so that the column keeps one entry per point
        // and later names don't move up a row.
        m_maps.AddListValue(kPointsGroup, "BEARING", HtmlEscape(bearing));
        m_maps.AddListValue(kPointsGroup, "UNIT", unit);
        // A point beyond the end of the values gets NaN, which prints as such and can't be taken
        // for a measured 0.0.
        const double value = k < values.size() ? values[k] : std::numeric_limits<double>::quiet_NaN();
        m_maps.AddListValue(kPointsGroup, "POINT_VAL", wxString::Format("%.1lf", value));
        if (k < states.size())
            AddState(kPointsGroup, static_cast<SQLUINTEGER>(states[k]), "POINT_STATE", "COLOR_STATE");
    }
}

// Reads one archived value of a tag. On false, value and state are left untouched, and AddScheme
// relies on that to keep its own defaults.
bool wxMachineReport::FindParameterValue(SQLUINTEGER tag, bool latest, const wxDateTime& t, double& value,
                                         SQLUINTEGER& state)
{
    wxDbVibroAs scalars(m_db, false);
    if (latest)
    {
        // Newest first, so the single row fetched below is the latest value, whatever its age.
        scalars.SetWhereClause("TAGID = ?", wxDbParams().AddULong(tag));
        scalars.SetOrderByClause("Time DESC");
    }
    else
        scalars.SetWhereClause("TAGID = ? AND Time >= ?",
                               wxDbParams().AddULong(tag).AddText(t.Format("%Y-%m-%d")));
    if (!scalars.Query() || !scalars.GetNext())
        return false;
    value = scalars.Value;
    state = scalars.StateID;
    return true;
}

// Writes a row for each of the machine's own tags that has an archived value, and appends that
// value and state behind the points' entries in the two vectors. With 4 points, the first
// parameter found becomes entry 4.
void wxMachineReport::AddParameters(bool latest, const wxDateTime& t, std::vector<double>& values,
                                    std::vector<SQLINTEGER>& states)
{
    wxDbVibroTg tags(m_db, false);
    wxDbParams params;
    AddOwnTagsParams(params, m_machine->ID);
    tags.SetWhereClause(OwnTagsWhere(), params);
    tags.SetOrderByClause("ID");
    if (!tags.Query())
        return;
    struct sOwnTag
    {
        SQLUINTEGER id;
        SQLUINTEGER group;
        wxString name;
        wxString description;
    };
    // The tags are copied out first, so their query is read to its end before the loop below runs
    // its group and archive queries for each tag.
    std::vector<sOwnTag> own;
    while (tags.GetNext())
        own.push_back({tags.ID, tags.GroupID, tags.GetShortName(), tags.GetLongName()});

    wxDbVibroGrEx groups(m_db, false, TAG_GROUP_ANALOG, 0);
    bool added = false;
    for (const sOwnTag& tag : own)
    {
        wxString format;
        wxString unit;
        // A tag whose group isn't found still gets its row, with an empty unit and an empty format
        // handed to FormatParameter.
        groups.SetWhereClause("ID = ?", wxDbParams().AddULong(tag.group));
        if (groups.Query() && groups.GetNext())
        {
            format = groups.GetFormat();
            unit = groups.GetUnitName();
        }
        double value = 0;
        SQLUINTEGER state = 0;
        // Skipped before anything is appended, so a tag without a value leaves no partly filled
        // row in the lists.
        if (!FindParameterValue(tag.id, latest, t, value, state))
            continue;
        m_maps.AddListValue(kRowsGroup, "NAME", HtmlEscape(tag.name));
        m_maps.AddListValue(kRowsGroup, "DESC", HtmlEscape(tag.description));
        m_maps.AddListValue(kRowsGroup, "UNIT", HtmlEscape(unit));
        m_maps.AddListValue(kRowsGroup, "VALUE", FormatParameter(format, value));
        AddState(kRowsGroup, state, "STATE", "COLOR_STATE");
        values.push_back(value);
        states.push_back(static_cast<SQLINTEGER>(state));
        added = true;
    }
    if (added)
        m_maps.SetValue("HAS_PARS", "Yes");
}

// Draws the labels straight onto the machine's picture in memory and saves the result as a file.
// Without a usable picture, or when saving fails, neither SCHEME nor HAS_SCHEME is set.
void wxMachineReport::AddScheme(bool latest, const wxDateTime& t, const std::vector<SQLINTEGER>& states)
{
    const std::unique_ptr<wxBitmap> picture = m_machine->GetImage(0, 0);
    if (!picture || !picture->IsOk())
        return;
    wxDbVibroMnemo labels(m_db, "mnemo", false);
    labels.SetWhereClause("ID = ?", wxDbParams().AddULong(m_machine->ID));
    // The order matters: the loop below compares the label at position k with the point at
    // position k.
    labels.SetOrderByClause("TagID");
    {
        // The bitmap stays selected into this DC while the labels are drawn, and must be released
        // before it is used elsewhere.
        wxMemoryDC dc(*picture);
        wxDbVibroAs scalars(m_db, false);
        const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        if (labels.Query())
        {
            for (size_t k = 0; labels.GetNext(); ++k)
            {
                wxIndicatorText label(labels.GetShortName(), wxString(), font, *wxWHITE, *wxBLACK, *wxGREEN,
                                      nullptr);
                label.x = labels.PosX;
                label.y = labels.PosY;
                label.ptrX = labels.PtrX;
                label.ptrY = labels.PtrY;
                label.SetFormat(labels.GetFormat());
                // These defaults remain when neither the exact time nor FindParameterValue yields
                // a row, so the label is still drawn, without a real value.
                double value = std::numeric_limits<double>::quiet_NaN();
                SQLUINTEGER state = MECH_STATE_NONE;
                // The value archived at the very second of the measurement comes first.
                // FindParameterValue is the fallback for tags archived at other times.
                scalars.SetWhereClause("TAGID = ? AND Time = ?",
                                       wxDbParams().AddULong(labels.TagID).AddText(SqlTime(t)));
                if (scalars.Query() && scalars.GetNext())
                {
                    value = scalars.Value;
                    // The measurement's own state is used only where label k and point k share a
                    // tag. With point tags 11 and 12 and label tags 11, 12 and 40, labels 0 and 1
                    // take states[0] and states[1]. Label 2 is past the last point and takes the
                    // state archived with its value.
                    const bool pointTag =
                        k < m_machine->GetPointCount() && labels.TagID == m_machine->GetPoint(k).tagId;
                    state =
                        pointTag && k < states.size() ? static_cast<SQLUINTEGER>(states[k]) : scalars.StateID;
                }
                else
                    FindParameterValue(labels.TagID, latest, t, value, state);
                // Find also moves the map to the state it found, which Current then returns. A
                // state missing from the map is drawn green, without text or icon.
                if (m_states->Find(static_cast<int>(state)))
                {
                    const wxScalarState* known = m_states->Current();
                    label.FormatValue(value, known->colour, known->longName, known->icon.get());
                }
                else
                    label.FormatValue(value, *wxGREEN, wxString(), nullptr);
                // Drawn before the label, so that the label lies on top where the two overlap.
                label.DrawPointer(dc);
                label.Draw(dc, false);
            }
        }
        // Releases the picture, now with its labels, so that SavePicture can work with it.
        dc.SelectObject(wxNullBitmap);
    }
    wxString fileName;
    if (!SavePicture(*picture, "_scheme.png", fileName))
        return;
    m_maps.SetValue("SCHEME", fileName);
    m_maps.SetValue("HAS_SCHEME", "Yes");
}

// Saves up to two pictures per point, the spectrum and the envelope spectrum. A tag of 0, a frame
// without a panel or a failed save costs that one picture and the loop goes on.
void wxMachineReport::AddSpectra(wxWindow* parent, const wxDateTime& t)
{
    wxDbVibroAv archive(m_db, false);
    // Each row ties the point's tag field to its file name pattern and its two template keys. The
    // first point gives "_1.png" and "_1e.png", so the two kinds never share a name.
    const struct
    {
        SQLUINTEGER sMechPoint::*tag;
        const char* suffix;
        const char* use;
        const char* file;
    } kinds[] = {{&sMechPoint::spTagId, "_%zu.png", "USE_SPECTR", "SPECTR"},
                 {&sMechPoint::espTagId, "_%zue.png", "USE_SPECTR_ENVELOPE", "SPECTR_ENVELOPE"}};
    // One hidden frame draws the spectra in turn, each prepared as its first showing would prepare it; a
    // spectrum that needs other tools gets a new frame. Making a frame per spectrum took most of the time.
    std::unique_ptr<wxTagVectFrame> frame;
    for (size_t n = 0; n < m_machine->GetPointCount(); ++n)
    {
        for (const auto& kind : kinds)
        {
            const SQLUINTEGER tag = m_machine->GetPoint(n).*kind.tag;
            if (tag == 0)
                continue;
            if (!frame || !ShowPointVectorsIn(*frame, &m_node, &archive, static_cast<int>(tag), t))
            {
                // The old frame is destroyed before its successor is made, so no more than one
                // exists at a time.
                frame.reset();
                frame.reset(ShowPointVectors(parent, &m_node, &archive, static_cast<int>(tag), t));
            }
            wxTagVectPanel* panel = frame ? frame->GetTagPanel() : nullptr;
            if (!panel)
            {
                // Dropping the frame makes the next spectrum start with a new one instead of
                // trying to reuse one that has no panel.
                frame.reset();
                continue;
            }
            frame->LoadPosition(wxString());
            panel->BuildTools();
            panel->LoadFaultSettings();
            wxString fileName;
            if (!SaveChart(panel->Chart(), *frame, wxString::Format(kind.suffix, n + 1), fileName))
                continue;
            m_maps.AddListValue(kRowsGroup, kind.use, "Yes");
            m_maps.AddListValue(kRowsGroup, kind.file, fileName);
            m_maps.SetValue("SPECTR_EXISTS", "Yes");
        }
    }
}
