/*
 * Builds a chart panel for several vectors of one kind and keeps its plots in step with them.
 * Vectors are copied into m_vectors, where an index also names the plot that draws the vector.
 * AddVector stores the copy and provides a plot without data; RefreshPlots, reached through
 * SetDisplayUnit, later fills the plots for the chosen unit, so it has to follow the adding. The
 * first vector's kind selects the configuration group for loading and saving. Clear empties the
 * panel for reuse and shares ReadPanelSettings and PrepareChart with the constructor.
 */
#include "RotorNode/vectors/multivectpanel.h"

#include "RotorNode/vectors/dndtext.h"
#include "platform/odbc/connection.h"
#include "wxCurva/objects/curvaplotex.h"
#include "wxCurva/windows/curvawindow.h"
#include "wxDbChart/dataviewchart.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/plant/db_decibels.h"
#include "wxDbVibro/plant/db_equipments.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/ui/db_scalarstates.h"
#include "wxDbVibro/ui/wxdbvector.h"
#include "wxUtils/settingsui.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <numeric>

namespace
{
// The monospace face of the desktop, where the information and read-out texts line their numbers up.
wxFont MonospaceFont(int points)
{
    return wxFont(points, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT);
}

constexpr int kBindRightEdge = 0x200;

// The group of the panel's settings for vectors of kind ('S' or 'T').
wxString ChartGroup(char kind)
{
    // The explicit wxString makes this a concatenation, 'S' giving "OffRtChartS"; a bare literal
    // plus a char would be pointer arithmetic.
    return wxString("OffRtChart") + kind;
}
} // namespace

wxMultiVectPanel::wxMultiVectPanel(wxWindow* parent, const wxString& title, wxDb* db, const wxPoint& pos,
                                   const wxSize& size)
    : wxPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, wxString()), m_db(db)
{
    m_chartWindow = new wxCurvaWindow(this, new wxDataViewChartEx(this), wxID_ANY);
    auto* tools =
        new wxPanel(this, ID_VECTOR_TOOLS, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* pane =
        new wxPanel(this, ID_VECTOR_PANE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* toolSizer = new wxBoxSizer(wxHORIZONTAL);
    tools->SetSizer(toolSizer);
    pane->SetSizer(new wxBoxSizer(wxVERTICAL));
    // The window takes ownership of its drop target and deletes it, so the panel keeps no pointer
    // to it.
    m_chartWindow->SetDropTarget(new wxDnDText(this));
    Chart().Bind(wxEVT_LEFT_DOWN, &wxMultiVectPanel::OnChartLeftDown, this);
    Chart().Bind(wxEVT_CONTEXT_MENU, &wxMultiVectPanel::OnContextMenu, this);
    m_chartWindow->SetWindowStyle(wxNO_BORDER);

    ReadPanelSettings();
    BuildFixedTools(tools, toolSizer);
    // BuildFixedTools must have made the button by now, because the result of FindWindow is used
    // directly.
    if (!db)
        FindWindow(ID_VECTOR_COMPUTING)->Disable();
    PrepareChart(title);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 1 gives the chart all the spare width, while the pane with 0 keeps the width its
    // contents ask for.
    row->Add(m_chartWindow, 1, wxEXPAND);
    row->Add(pane, 0, wxEXPAND);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(tools, 0, wxEXPAND);
    top->Add(row, 1, wxEXPAND);
    SetSizer(top);
    top->SetSizeHints(this);
    Fit();
}

wxMultiVectPanel::~wxMultiVectPanel()
{
    // A virtual call from a destructor stops at this class, so an override in a derived panel is
    // not reached here. The child windows still exist, since the base class destroys them
    // afterwards, and their states can be read.
    SaveSettings(wxString());
}

// The order of the AddText calls matters, because the texts are later reached by index:
// SetDateText writes to text 1.
void wxMultiVectPanel::PrepareChart(const wxString& title)
{
    wxDataViewChartEx& chart = Chart();
    chart.Title().SetText(title);
    const wxFont dateFont(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT);
    chart.AddText(wxCurvaTextObj(wxCurvaText(wxString(), wxPoint(), dateFont, *wxWHITE, *wxBLACK,
                                             wxTRANSPARENT, wxCURVA_ALIGN_BOTTOM, 0),
                                 0, 0, 0, 0));
    chart.AddText(wxCurvaTextObj(
        wxCurvaText(wxString(), wxPoint(), dateFont, *wxWHITE, *wxBLACK, wxTRANSPARENT, 0, 0), 0, 0, 0, 0));
    chart.AddText(wxCurvaTextObj(
        wxCurvaText(wxString(), wxPoint(), MonospaceFont(7), *wxWHITE, *wxBLACK, wxTRANSPARENT, 0, 0),
        kBindRightEdge, 0, 4, 0));
    chart.AddAxisY(wxString(), *wxBLACK_PEN, wxPen(wxColour(192, 192, 192), 0, wxPENSTYLE_TRANSPARENT));
    // This empty plot waits for the first vector. AddVector adds a plot only when there are too
    // few, so the vector at index 0 takes this one.
    chart.wxCurvaBase::AddPlot(wxCurvaPlotEx(wxString(), vData(), *wxBLACK_PEN));

    // Factor 1.0 puts the set at the rotation frequency itself. It becomes set 0, as m_faultSets
    // is empty both in the constructor and after Clear has emptied it.
    AddFaultSet(1.0, "RPM");
}

bool wxMultiVectPanel::SuitsTools(const wxVectorData& v) const
{
    // The size test also guarantees that front() below has an element.
    if (m_vectors.size() != 1 || m_simultaneous)
        return false;
    // The tools made depend on the kind, on whether the vector was measured and on its instances.
    const auto measured = [](const sCompBlock& block)
    { return block.subtype == 'R' || block.subtype == 'E'; };
    const sCompBlock& shown = m_vectors.front().GetBlock();
    const sCompBlock& block = v.GetBlock();
    // An Navg of 0 counts as one instance: 0 and 1 suit each other, while 1 and 4 do not.
    return block.kind == shown.kind && measured(block) == measured(shown) &&
           std::max<int>(1, block.Navg) == std::max<int>(1, shown.Navg);
}

// Settings worth keeping must be saved before this call, because SaveSettings returns false once
// m_vectors is empty.
void wxMultiVectPanel::Clear(const wxString& title)
{
    // Events still queued for the panel stem from the vectors about to go; handled later, they
    // would act on the new contents.
    DeletePendingEvents();
    m_vectors.clear();
    m_simultaneous = false;
    m_faultSets.clear();
    m_currentFaultSet = -1;
    m_peaks.clear();
    m_series.clear();
    m_selectedSeries = -1;
    m_decibelRef.reset();
    // AddVector reads an empty name as the sign that the type name still has to be set and added
    // to the chart title.
    SetName(wxString());
    ReadPanelSettings();

    // The tools as the panel made them.
    for (int id : {ID_VECTOR_DECIBEL, ID_VECTOR_UNIT_A, ID_VECTOR_UNIT_V, ID_VECTOR_UNIT_S,
                   ID_VECTOR_PROPERTIES, ID_VECTOR_COMPUTING})
        FindWindow(id)->Enable();
    // The loop above enabled this button as well, so a panel without a database has to disable it
    // again.
    if (!m_db)
        FindWindow(ID_VECTOR_COMPUTING)->Disable();
    // SetValue sends no event, so the unit and decibel handlers do not run while the panel is
    // empty.
    static_cast<wxBitmapToggleButton*>(FindWindow(ID_VECTOR_DECIBEL))->SetValue(false);
    static_cast<wxRadioButton*>(FindWindow(ID_VECTOR_UNIT_A))->SetValue(true);

    // The chart as a new one is: everything of the last vectors goes, down to the margins and cursors.
    wxDataViewChartEx& chart = Chart();
    {
        // The chart object itself stays and takes its state from a temporary one, because the
        // event handlers were bound to that object in the constructor.
        const std::unique_ptr<wxDataViewChartEx> fresh = std::make_unique<wxDataViewChartEx>(this);
        chart.Set(*fresh);
        chart.Rspace() = fresh->Rspace();
    }
    while (chart.DelCursor(0))
    {
    }
    PrepareChart(title);
    chart.SetActivePlot(0);
    // The chart window at the size a new panel gives it: its grid keeps the height it takes there.
    GetSizer()->SetSizeHints(this);
    Fit();
}

wxDataViewChartEx& wxMultiVectPanel::Chart() const
{
    // The cast holds because the constructor gives the window a wxDataViewChartEx; another chart
    // type there would break it.
    return static_cast<wxDataViewChartEx&>(m_chartWindow->ChartEx());
}

// The fallbacks equal the member initialisers in the header, so a changed default belongs in both
// places.
void wxMultiVectPanel::ReadPanelSettings()
{
    m_autoscale = wxSettingsUI::GetBool("Chart autoscaling", true);
    m_maxPeaks = static_cast<int>(wxSettingsUI::GetLong("Max peaks count", 40));
    m_minPeakFactor = wxSettingsUI::GetDouble("Min peaks value", 0.01);
    m_autoPeaks = wxSettingsUI::GetBool("Auto peaks identifying", true);
    m_peaksFormat = static_cast<int>(wxSettingsUI::GetLong("Peaks format", 3));
    m_peakWidth = wxSettingsUI::GetDouble("Auto peaks width", 0.01);
}

wxString wxMultiVectPanel::ReadUISettingString(const wxString& key, const wxString& defaultText,
                                               wxConfigBase* config)
{
    const wxVariant value = wxSettingsUI::GetValue(key, config);
    return value.IsNull() ? defaultText : value.GetString();
}

wxCurvaPlotEx* wxMultiVectPanel::PlotEx(unsigned plot) const
{
    wxDataViewChartEx& chart = Chart();
    return plot < chart.PlotNums() ? dynamic_cast<wxCurvaPlotEx*>(&chart.wxCurvaBase::Plot(plot)) : nullptr;
}

wxVectorData* wxMultiVectPanel::ActiveVector()
{
    if (m_vectors.empty())
        return nullptr;
    const unsigned active = Chart().GetActivePlot();
    // An active plot beyond the vectors falls back to the first: with two vectors and plot 5
    // active, vector 0 is returned. The pointer leads into m_vectors, so the next AddVector may
    // invalidate it.
    return active < m_vectors.size() ? &m_vectors[active] : &m_vectors.front();
}

char wxMultiVectPanel::LoadSettings(const wxString&)
{
    // False keeps wxWidgets from creating a configuration when none is set; the result is then
    // null.
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config || m_vectors.empty())
        return 0;
    // The trailing slash makes the changer enter the group; without it the last part would count
    // as an entry name and the path would stay put. The old path returns when the object goes out
    // of scope.
    const wxConfigPathChanger inGroup(config, ChartGroup(m_vectors.front().GetBlock().kind) + "/");
    m_chartWindow->Load();
    Chart().SetActivePlot(0);
    return 0;
}

bool wxMultiVectPanel::SaveSettings(const wxString&)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config || m_vectors.empty())
        return false;
    // Fault-frequency lines and the start line belong to the vectors shown, not to the chart's settings.
    Chart().ClearLines();
    const char kind = m_vectors.front().GetBlock().kind;
    const wxConfigPathChanger inGroup(config, ChartGroup(kind) + "/");
    m_chartWindow->Save();
    // Without such a button FindWindow gives null, which the cast passes on, and the stored entry
    // stays as it was.
    if (auto* pane = dynamic_cast<wxBitmapToggleButton*>(FindWindow(ID_VECTOR_SHOW_PANE)))
        config->Write("ShowAnalysisPane", pane->GetValue());
    if (kind == 'S' && m_autoPeaksCheck)
    {
        config->Write("PeaksAuto", m_autoPeaksCheck->GetValue());
        if (m_autoPeaksCount)
            config->Write("PeaksAutoMax", static_cast<long>(m_autoPeaksCount->GetValue()));
    }
    return true;
}

void wxMultiVectPanel::SetF0(double)
{
}

bool wxMultiVectPanel::CanAddVectors()
{
    return !m_simultaneous;
}

void wxMultiVectPanel::SetDateText(const wxVectorData& vector)
{
    wxDataViewChartEx& chart = Chart();
    if (chart.TextNums() > 1)
        chart.Text(1).SetText(vector.m_time.IsValid() ? vector.m_time.Format("%x %X") : wxString());
}

bool wxMultiVectPanel::AddVector(const wxVectorData& v)
{
    if (m_simultaneous)
        return false;
    const sCompBlock& block = v.GetBlock();
    // The first vector fixes kind and subtype for the panel: after 'S' with 'R', both 'T' with 'R'
    // and 'S' with 'E' are refused.
    if (!m_vectors.empty() && (block.kind != m_vectors.front().GetBlock().kind ||
                               block.subtype != m_vectors.front().GetBlock().subtype))
        return false;
    wxDataViewChartEx& chart = Chart();
    if (GetName().empty())
    {
        const wxString type = v.GetTypeName();
        SetName(type);
        chart.Title().SetText(chart.Title().GetText() + "\n" + type);
    }
    const size_t n = m_vectors.size();
    // The panel needs its own copy, since LoadVectors passes one record that it reloads for the
    // next id.
    m_vectors.push_back(static_cast<const wxVectorData&>(v));
    if (chart.PlotNums() <= n)
    {
        wxCurvaPlotEx plot(wxString(), vData(), *wxBLACK_PEN);
        if (wxConfigBase* config = wxConfigBase::Get(false))
        {
            const wxConfigPathChanger inGroup(config, ChartGroup(m_vectors.front().GetBlock().kind) +
                                                          wxString::Format("/Plots/%zu/", n));
            // The stored plot settings are loaded before the name and description are set, so that
            // these come from the vector.
            plot.Load();
        }
        const wxString& text = v.m_description;
        const int open = text.Find('(');
        const int close = text.Find(')', true);
        // The name is the text from the first '(' to the last ')': "Fan (1H (a))" has them at 4
        // and 11, so six characters from 5 give "1H (a)". Without such a pair the name is empty.
        plot.SetName(open != wxNOT_FOUND && close > open ? text.Mid(open + 1, close - open - 1) : wxString());
        plot.SetDesc(v.m_title);
        chart.wxCurvaBase::AddPlot(plot);
    }
    if (n == 0)
        SetDateText(v);
    return true;
}

bool wxMultiVectPanel::AddVectors(const std::vector<wxVectorData>& list)
{
    if (!m_vectors.empty() || list.size() < 2)
        return false;
    int added = 0;
    for (const wxVectorData& v : list)
        added += AddVector(v) ? 1 : 0;
    // Set only after the loop, because AddVector refuses everything once the flag is true.
    if (added > 0 && m_vectors.front().GetBlock().kind == 'T')
        m_simultaneous = true;
    // True means that the set was taken, not that it is complete: later vectors of another kind or
    // subtype were left out.
    return true;
}

bool wxMultiVectPanel::LoadVectors(const wxVector<int>& ids)
{
    if (!m_db)
        return false;
    wxDbVibroAv archive(m_db, false);
    wxDbVibroEq equipments(m_db, false);
    wxDbVibroSt states(m_db, false);
    wxDbVibroTg tags(m_db, false);
    wxDbVibroGrEx groups(m_db, false, TAG_GROUP_VECTOR, 0);
    wxDbVectorData record(&tags, &groups, &states);
    int added = 0;
    for (int id : ids)
    {
        // Tested before the cast to unsigned, which would turn -1 into a huge id.
        if (id <= 0)
            continue;
        archive.ID = static_cast<SQLUINTEGER>(id);
        if (!record.Load(&archive))
            continue;
        // Takes the equipment from tags, which was handed to record above, so this has to follow
        // the Load. If the query finds nothing, the title stays without the prefix.
        equipments.SetWhereClause("ID = ?", wxDbParams().AddULong(tags.EquipmentID));
        if (equipments.Query() && equipments.GetNext())
            record.m_title = equipments.GetLongName() + " " + record.m_title;
        added += AddVector(record) ? 1 : 0;
    }
    if (added == 0)
        return false;
    char unit = 'A';
    bool decibel = false;
    // Only 'V' or 'S' is ever written to unit, so the 'A' set above stands unless one of those
    // buttons is on.
    GetUnitAndDecibel(unit, decibel);
    SetDisplayUnit(unit, decibel);
    wxCurvaAxis& x = Chart().AxisX();
    if (m_autoscale)
    {
        // NaN lifts the old limits so that the reset can reach the whole data range. The plots
        // already have their data, because SetDisplayUnit ran first.
        x.SetConstrMin(std::numeric_limits<double>::quiet_NaN(), false);
        x.SetConstrMax(std::numeric_limits<double>::quiet_NaN(), false);
        m_chartWindow->DoResetScaleX();
    }
    // The range now shown becomes the limit on both sides.
    x.SetConstrMin(x.GetMin(), false);
    x.SetConstrMax(x.GetMax(), false);
    return true;
}

void wxMultiVectPanel::GetUnitAndDecibel(char& unit, bool& decibel)
{
    if (auto* velocity = dynamic_cast<wxRadioButton*>(FindWindow(ID_VECTOR_UNIT_V));
        velocity && velocity->GetValue())
        unit = 'V';
    else if (auto* displacement = dynamic_cast<wxRadioButton*>(FindWindow(ID_VECTOR_UNIT_S));
             displacement && displacement->GetValue())
        unit = 'S';
    auto* toggle = dynamic_cast<wxBitmapToggleButton*>(FindWindow(ID_VECTOR_DECIBEL));
    decibel = toggle && toggle->GetValue();
}

void wxMultiVectPanel::SetDisplayUnit(char unit, bool decibel)
{
    wxDataViewChartEx& chart = Chart();
    wxCurvaAxis& y = chart.AxisY(0);
    const char subtype = m_vectors.empty() ? 'R' : m_vectors.front().GetBlock().subtype;
    y.SetName(wxVectorData::GetQuantityName(unit, subtype));
    y.SetUnit(decibel ? _("dB") : wxVectorData::GetUnitName(unit, 'R'));
    // Decibels are logarithmic already and can be zero or negative, which a logarithmic axis
    // cannot show.
    if (decibel && y.GetLogScale())
        y.SetLogScale(false);
    for (unsigned i = 0; i < chart.PlotNums(); ++i)
        chart.wxCurvaBase::Plot(i).SetUnit(y.GetUnit());
    RefreshPlots(unit, decibel, true);
}

void wxMultiVectPanel::FitRangeY(bool refit, double& min, double& max)
{
    wxDataViewChartEx& chart = Chart();
    wxCurvaAxis& y = chart.AxisY(0);
    if (refit)
    {
        // The limits ConstrainRangeY left after the last refresh would hold the new fit within the
        // old range, so they are lifted first.
        y.SetConstrMin(std::numeric_limits<double>::quiet_NaN(), false);
        y.SetConstrMax(std::numeric_limits<double>::quiet_NaN(), false);
        m_chartWindow->DoResetScaleY(-1);
        min = y.GetMin();
        max = y.GetMax();
    }
    else
        chart.GetRealRangeY(0, min, max, false);
}

void wxMultiVectPanel::ConstrainRangeY(double min, double max)
{
    wxCurvaAxis& y = Chart().AxisY(0);
    const bool spectrum = !m_vectors.empty() && m_vectors.front().GetBlock().kind == 'S';
    y.SetConstrMin(min, spectrum);
    y.SetConstrMax(max, false);
}

void wxMultiVectPanel::RefreshPlots(char unit, bool decibel, bool rescale)
{
    if (m_vectors.empty())
        return;
    wxDataViewChartEx& chart = Chart();
    int instance = 0;
    // The client data hold the instance number itself in pointer form, not an address; the
    // selected row need not equal it.
    if (m_instanceChoice && m_instanceChoice->GetSelection() != wxNOT_FOUND)
        instance = static_cast<int>(reinterpret_cast<std::intptr_t>(
            m_instanceChoice->GetClientData(m_instanceChoice->GetSelection())));
    std::vector<double> values;
    for (size_t i = 0; i < m_vectors.size() && i < chart.PlotNums(); ++i)
    {
        const wxVectorData& v = m_vectors[i];
        const sCompBlock& block = v.GetBlock();
        const int count = v.GetInstance(unit, values, instance);
        if (block.kind == 'T' && block.subtype == 'R' && count > 0)
        {
            // Removes the constant part so that the waveform swings about zero: 1, 2 and 6 have
            // the mean 3 and become -2, -1 and 3. The 0.0 keeps the sum in double, and the count
            // test prevents a division by zero.
            const double mean = std::accumulate(values.begin(), values.end(), 0.0) / count;
            for (double& value : values)
                value -= mean;
        }
        // Converts in place: input and output are the same array.
        if (decibel && m_decibelRef && count > 0)
            m_decibelRef->ToDecibels(values.data(), values.size(), unit, values.data());
        double x0 = 0;
        if (block.kind == 'T' && block.subtype == 'C')
            x0 = (count / -2) * block.DX;
        chart.wxCurvaBase::Plot(static_cast<unsigned>(i)).Data() = vData(block.DX, x0, std::move(values), 1);
        // A moved-from vector has unspecified contents, so the next round starts with a new one.
        values = std::vector<double>();
    }
    double min = 0, max = 0;
    FitRangeY(rescale || m_autoscale, min, max);
    m_chartWindow->SynchronizeAll();
    // The texts, peaks and series describe the plot data, so they are renewed only after every
    // plot has its new values.
    UpdateInfoText();
    IdentifyPeaks();
    UpdateCursorTexts();
    // Here -1 stands for the active plot; its old marks go before FindSeries looks for series in
    // the new data.
    ClearSeriesMarks(-1);
    FindSeries();
    ConstrainRangeY(min, max);
    chart.Refresh();
}
