/*
 * Loads one archived vector together with its tag, group and state tables, shows it in the
 * inherited multi-vector chart and lays the point's level masks over it as plots 1 to 3. Init and
 * ShowRow both end in ShowVector, which makes or reuses the tools, adds empty mask plots and
 * queues the fault-line work; RefreshPlots gives the masks their curves. Settings are stored under
 * the vector's kind and archive ID, so they must be saved while the old vector and ID are still in
 * place.
 */
#include "RotorNode/vectors/tagvectpanel.h"

#include "platform/odbc/connection.h"
#include "wxCurva/windows/curvawindow.h"
#include "wxDbChart/dataviewchart.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/connection/db_rights.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/ui/db_scalarstates.h"
#include "wxDbVibro/ui/wxdbvector.h"
#include "wxUtils/settingsui.h"

#include <wx/config.h>
#include <wx/radiobut.h>
#include <wx/tglbtn.h>

namespace
{
constexpr int kStepStyle = 3;
// Storing a changed rotation frequency updates the archive.
constexpr int kUpdateLevel = 2;

bool IsUnitLetter(long letter)
{
    return letter == 'A' || letter == 'V' || letter == 'S';
}

// A curve over the masks' band edges; empty when the record has none.
vData MaskCurve(const std::vector<double>& edges, std::vector<double>&& values)
{
    // Values and edges must pair up one to one: 4 edges with 3 values give an empty curve, not a
    // shortened one.
    if (values.size() != edges.size() || values.empty())
        return vData();
    // The edges are copied because the same list serves all three masks; the values are a
    // temporary and can be moved.
    return vData(std::vector<double>(edges), std::move(values), 1);
}
} // namespace

wxTagVectPanel::wxTagVectPanel(wxDbVibroAv* archive, wxWindow* parent, const wxString& title,
                               const wxPoint& pos, const wxSize& size)
    : wxMultiVectPanel(parent, title, archive->GetDb(), pos, size),
      m_tagVectorId(static_cast<int>(archive->ID)),
      m_archive(std::make_unique<wxDbVibroAv>(archive->GetDb(), true))
{
    // The panel works on its own row object and takes over just the ID, so the caller may move or
    // delete its archive object afterwards.
    m_archive->ID = archive->ID;
}

wxTagVectPanel::~wxTagVectPanel()
{
    // Called here because the members still exist and the call reaches this class's version; from
    // the base destructor it could not.
    SaveSettings(wxString());
}

wxString wxTagVectPanel::SettingsGroup() const
{
    // Kind 'S' with archive ID 42 gives "TagVectDataS/42"; 'S' also stands in while no vector has
    // been added.
    const char kind = m_vectors.empty() ? 'S' : m_vectors.front().GetBlock().kind;
    return wxString::Format("TagVectData%c/%d", kind, m_tagVectorId);
}

bool wxTagVectPanel::Init()
{
    m_tags = std::make_unique<wxDbVibroTg>(m_db, false);
    m_groups = std::make_unique<wxDbVibroGrEx>(m_db, false, TAG_GROUP_VECTOR, 0);
    m_states = std::make_unique<wxDbVibroSt>(m_db, false);
    // The vector is built on plain pointers to the three tables, so they must outlive it. m_vector
    // is declared after them in the class and is therefore destroyed first.
    m_vector = std::make_unique<wxDbVectorData>(m_tags.get(), m_groups.get(), m_states.get());
    return m_vector->Load(m_archive.get()) && ShowVector(false);
}

bool wxTagVectPanel::ShowRow(wxDbVibroAv* archive, const wxString& title)
{
    // Everything is loaded into locals first, so a failed load or unsuitable tools can return
    // without touching the members.
    auto row = std::make_unique<wxDbVibroAv>(m_db, true);
    row->ID = archive->ID;
    auto tags = std::make_unique<wxDbVibroTg>(m_db, false);
    auto groups = std::make_unique<wxDbVibroGrEx>(m_db, false, TAG_GROUP_VECTOR, 0);
    auto states = std::make_unique<wxDbVibroSt>(m_db, false);
    auto vector = std::make_unique<wxDbVectorData>(tags.get(), groups.get(), states.get());
    if (!vector->Load(row.get()) || !SuitsTools(*vector))
        return false;

    // What the panel's destruction would store for the vector shown, then the panel as made.
    SaveSettings(wxString());
    wxMultiVectPanel::SaveSettings(wxString());
    Clear(title);
    // The ID changes after saving, since SettingsGroup builds the old vector's key from it.
    m_tagVectorId = static_cast<int>(row->ID);
    // The vector is replaced before its tables: this assignment destroys the old vector while the
    // tables it was built on still exist.
    m_vector = std::move(vector);
    m_tags = std::move(tags);
    m_groups = std::move(groups);
    m_states = std::move(states);
    m_archive = std::move(row);
    return ShowVector(true);
}

bool wxTagVectPanel::ShowVector(bool toolsMade)
{
    // The title "machine (id) / point (id)" names the plot by the point's text id.
    wxString name = Chart().Title().GetText().AfterLast('/').AfterLast('(').BeforeFirst(')');
    // "Pump (P1) / Bearing (B2)" yields "B2". A title without slash or brackets comes through
    // whole, and an empty result keeps the loaded name.
    if (!name.empty())
        m_vector->m_name = name;
    if (!AddVector(*m_vector))
        return false;
    if (toolsMade)
        ShowFirstVectors();
    else
        BuildTools();

    // A point with masks starts in the unit and decibel state of its levels, so the controls are
    // set to match. They are looked up by ID and must have been made by now.
    if (!CanAddVectors())
    {
        const bool spectrum = m_vector->GetBlock().kind == 'S';
        auto* decibel = static_cast<wxBitmapToggleButton*>(FindWindow(ID_VECTOR_DECIBEL));
        decibel->Enable(spectrum);
        decibel->SetValue(m_vector->IsInDecibels());
        const char unit = m_vector->GetLevelsUnit();
        const int selected = unit == 'V'   ? ID_VECTOR_UNIT_V
                             : unit == 'S' ? ID_VECTOR_UNIT_S
                                           : ID_VECTOR_UNIT_A;
        static_cast<wxRadioButton*>(FindWindow(selected))->SetValue(true);
        // The three plots must exist before RefreshPlots can fill them; until then it leaves the
        // masks alone.
        AddMaskPlots();
        // The axis names the masks' unit as well, not only the curves.
        SetDisplayUnit(unit, m_vector->IsInDecibels());
    }
    // The frequency is copied now because the queued call runs later, when ShowRow may already
    // have replaced the vector.
    const double f0 = m_vector->GetBlock().F0;
    CallAfter(&wxTagVectPanel::LoadFaultSettings);
    // LoadFaultSettings ends by drawing with 0, so this call is queued behind it to draw with the
    // vector's own frequency.
    CallAfter([this, f0] { DrawFaultLines(f0); });
    return true;
}

void wxTagVectPanel::AddMaskPlots()
{
    if (CanAddVectors())
        return;
    wxDataViewChartEx& chart = Chart();
    const struct
    {
        wxString name;
        wxString description;
        wxColour colour;
    } masks[] = {{_("Mask"), _("Signal mask"), wxColour(0, 0, 255)},
                 {_("Warning"), _("Warning mask"), wxColour(255, 255, 0)},
                 {_("Alarm"), _("Alarm mask"), wxColour(255, 0, 0)}};
    for (const auto& mask : masks)
    {
        const unsigned count =
            chart.AddPlot(mask.name, 0, nullptr, nullptr, wxPen(mask.colour, 2, wxPENSTYLE_SOLID));
        // AddPlot returns the new number of plots, so the added one is at count - 1. With one
        // vector plot present the masks land at 1, 2 and 3, the indices RefreshPlots uses.
        wxCurvaPlotAttr& plot = chart.wxCurvaBase::Plot(count - 1);
        plot.SetDesc(mask.description);
        plot.SetUnit(chart.AxisY(0).GetUnit());
        plot.SetStyle(kStepStyle);
    }
}

void wxTagVectPanel::LoadFaultSettings()
{
    wxString checked;
    long current = -1;
    if (wxConfigBase* config = wxConfigBase::Get(false))
    {
        // The trailing slash makes the whole group the current path; the old path returns when the
        // object leaves scope.
        const wxConfigPathChanger inGroup(config, SettingsGroup() + "/");
        checked = config->Read("FaultsChck", wxString());
        current = config->ReadLong("FaultCur", -1);
    }
    m_currentFaultSet =
        current >= 0 && current < static_cast<long>(m_faultSets.size()) ? static_cast<int>(current) : -1;
    // The text holds one digit per set. "101" with four sets shows 0 and 2, hides 1 and leaves 3
    // as it was; surplus digits are ignored.
    for (size_t i = 0; i < m_faultSets.size() && i < checked.length(); ++i)
        m_faultSets[i].shown = checked[i] == '1';
    DrawFaultLines(0);
}

char wxTagVectPanel::LoadSettings(const wxString& unused)
{
    const char base = wxMultiVectPanel::LoadSettings(unused);
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config || !m_vector || m_vector->GetBlock().subtype == 'E')
        return base;
    const wxConfigPathChanger inGroup(config, SettingsGroup() + "/");
    // A vector without a stored unit starts with 'V'; a stored value that is no unit letter falls
    // back to the base panel's choice.
    const long letter = config->ReadLong("PreferredAVS", 'V');
    return IsUnitLetter(letter) ? static_cast<char>(letter) : base;
}

bool wxTagVectPanel::SaveSettings(const wxString& unused)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config || m_vectors.empty())
        return false;
    wxString checked;
    for (const FaultFreqSet& set : m_faultSets)
        checked += set.shown ? '1' : '0';
    char unit = 'A';
    bool decibel = false;
    GetUnitAndDecibel(unit, decibel);
    {
        // The inner block restores the configuration path before the base class saves, so its
        // settings do not end up in this vector's group.
        const wxConfigPathChanger inGroup(config, SettingsGroup() + "/");
        config->Write("FaultsChck", checked);
        config->Write("FaultCur", static_cast<long>(m_currentFaultSet));
        config->Write("PreferredAVS", static_cast<long>(unit));
    }
    if (!CanAddVectors())
    {
        wxDataViewChartEx& chart = Chart();
        // Plots are removed from the end until the vector's own is left. They are not put back, so
        // this call suits a panel about to be destroyed or cleared.
        while (chart.PlotNums() > 1)
            chart.DelPlot(chart.PlotNums() - 1);
    }
    return wxMultiVectPanel::SaveSettings(unused);
}

void wxTagVectPanel::SetF0(double f0)
{
    if (!m_vector)
        return;
    m_vector->GetBlock().F0 = f0;
    if (!m_archive || ReadAccessLevel(*m_db) < kUpdateLevel)
        return;
    // Either branch ends the transaction, so a failed save leaves no pending change on the shared
    // connection.
    if (m_vector->Save())
        m_db->CommitTrans();
    else
        m_db->RollbackTrans();
}

bool wxTagVectPanel::CanAddVectors()
{
    return !(m_vector && m_vector->HasBands());
}

void wxTagVectPanel::RefreshPlots(char unit, bool decibel, bool rescale)
{
    wxMultiVectPanel::RefreshPlots(unit, decibel, rescale);
    wxDataViewChartEx& chart = Chart();
    // Index 3 needs at least four plots, which is not yet the case when a redraw comes before
    // AddMaskPlots.
    if (CanAddVectors() || chart.PlotNums() <= 3 || m_vectors.empty())
        return;
    const std::vector<double>& edges = m_vector->GetEdges();
    chart.wxCurvaBase::Plot(1).Data() = MaskCurve(edges, m_vector->GetBandValues(unit, decibel));
    chart.wxCurvaBase::Plot(2).Data() = MaskCurve(edges, m_vector->GetWarningLevels(unit, decibel));
    chart.wxCurvaBase::Plot(3).Data() = MaskCurve(edges, m_vector->GetAlarmLevels(unit, decibel));
    m_chartWindow->SynchronizeAll();
    double min = 0, max = 0;
    // The range is fitted after the masks have their new data, so that levels above the signal
    // count too.
    FitRangeY(rescale || wxSettingsUI::GetBool("Chart autoscaling", true), min, max);
    ConstrainRangeY(min, max);
    chart.Refresh();
}
