// The set editor's chart: the shown measurement's spectrum and band values with the set's levels and a
// marker line at every band edge.
#include "main/alarms/leveldlg.h"

#include "wxCurva/objects/curvaaxis.h"
#include "wxCurva/objects/curvaline.h"
#include "wxCurva/windows/curvachartex.h"
#include "wxCurva/windows/curvawindow.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/archive/db_vectlevels.h"
#include "wxDbVibro/plant/db_decibels.h"
#include "wxDbVibro/ui/wxdbvector.h"

#include <wx/grid.h>

namespace
{
// Plots are addressed by number: 0 is the spectrum, 1 the band values, 2 the warning levels and 3
// the alarm levels.
constexpr unsigned plotCount = 4;

// Gives one point per band edge. A set of 3 bands has 4 edges, so values must hold 4 entries as
// well; another count yields empty data instead of a read past the end of values.
vData AtEdges(const std::vector<double>& edges, const std::vector<double>& values)
{
    if (values.size() != edges.size())
        return vData();
    return vData(edges.data(), values.data(), static_cast<unsigned>(edges.size()), 1);
}
} // namespace

// Creates the Y axis and the empty plots that the other methods reach by index, so it has to run
// before UpdateChart and ShowVectorPlots.
void wxLevelDlg::InitChart()
{
    wxCurvaChartEx& chart = m_chart->ChartEx();
    chart.AddAxisY(wxCurvaAxis(wxString(), *wxBLACK_PEN, wxPen(*wxLIGHT_GREY, 1, wxPENSTYLE_DOT)));
    for (unsigned i = 0; i < plotCount; ++i)
        chart.AddPlot(wxString(), 0, nullptr, 1, 0, *wxBLACK_PEN);
    m_chart->SynchronizeAll();
}

// Returns false for a row outside the grid, an ID cell that holds no number or a vector that does
// not load.
bool wxLevelDlg::LoadRowVector(int row)
{
    unsigned long id = 0;
    if (row < 0 || row >= m_measurements->GetNumberRows() ||
        !m_measurements->GetCellValue(row, LEVELDLG_COL_ID).ToULong(&id))
        return false;
    m_archive->ID = static_cast<SQLUINTEGER>(id);
    if (!m_vector->Load(m_archive.get()))
        return false;
    // The edges, band values and levels plotted later are asked of m_vector, so the set is applied
    // anew after each load.
    m_vector->ApplyLevels(*m_set);
    return true;
}

// Reads whatever m_vector holds, so a successful LoadRowVector must come first.
void wxLevelDlg::ShowVectorPlots()
{
    wxCurvaChartEx& chart = m_chart->ChartEx();
    const char letter = GetSetLetter();
    const bool inDb = m_set->InDb != 0;
    std::vector<double> spectrum;
    m_vector->GetSpectrum(letter, spectrum, inDb, 0);
    const double step = m_vector->GetBlock().DX;
    chart.Plot(0).Data() = vData(step, 0, std::move(spectrum), 1);
    chart.Plot(1).Data() = AtEdges(m_vector->GetEdges(), m_vector->GetBandValues(letter, inDb));
}

// Without measurements the levels come straight from the set, otherwise from the shown row's
// vector. When that row does not load, the plots keep their data while the axis, units and edge
// lines still follow the set.
void wxLevelDlg::UpdateChart()
{
    wxCurvaChartEx& chart = m_chart->ChartEx();
    const char letter = GetSetLetter();
    const bool inDb = m_set->InDb != 0;
    const sLevelSet& levels = m_set->GetLevels();
    if (m_measurements->GetNumberRows() == 0)
    {
        chart.Plot(0).Data() = vData();
        chart.Plot(1).Data() = vData();
        // Copied because the decibels are written over their input, and the set's own levels stay
        // linear.
        std::vector<double> warning = levels.warning;
        std::vector<double> alarm = levels.alarm;
        if (inDb)
        {
            m_decibels->ToDecibels(warning.data(), warning.size(), letter, warning.data());
            m_decibels->ToDecibels(alarm.data(), alarm.size(), letter, alarm.data());
        }
        chart.Plot(2).Data() = AtEdges(levels.edges, warning);
        chart.Plot(3).Data() = AtEdges(levels.edges, alarm);
    }
    else if (LoadRowVector(m_shownRow))
    {
        ShowVectorPlots();
        chart.Plot(2).Data() = AtEdges(m_vector->GetEdges(), m_vector->GetWarningLevels(letter, inDb));
        chart.Plot(3).Data() = AtEdges(m_vector->GetEdges(), m_vector->GetAlarmLevels(letter, inDb));
    }

    wxCurvaAxis& axis = chart.AxisY(0);
    axis.SetName(wxVectorData::GetQuantityName(letter, 'R'));
    const wxString unit = inDb ? wxString("dB") : wxVectorData::GetUnitName(letter, 'R');
    axis.SetUnit(unit);
    // Decibels are logarithmic already, so only linear values get a logarithmic axis.
    axis.SetLogScale(!inDb);
    for (unsigned i = 0; i < plotCount; ++i)
        chart.Plot(i).SetUnit(unit);
    // The Y ranges are fitted over the visible X range, which a chart without stored settings has as 0 to 1.
    chart.FitX();
    chart.FitY(~0u);
    m_chart->SynchronizeAll();

    // Without this, each update would add another group of lines on top of the old ones.
    chart.ClearLines();
    for (const double edge : levels.edges)
        chart.AddLine(wxCurvaLine(edge, -1, wxPen(wxColour(200, 0, 200), 1, wxPENSTYLE_SOLID), wxString()));
    chart.Refresh();
}

void wxLevelDlg::OnMeasurementSelect(wxGridEvent& event)
{
    const int row = event.GetRow();
    if (row != m_shownRow && row >= 0 && row < m_measurements->GetNumberRows())
    {
        // Noted before the load, so a later UpdateChart tries this row even if its vector does not
        // load now. Plots 2 and 3, the axis and the edge lines stay as UpdateChart left them.
        m_shownRow = row;
        if (LoadRowVector(row))
        {
            ShowVectorPlots();
            m_chart->ChartEx().Refresh();
        }
    }
    // Lets the grid go on with its own handling of the selection.
    event.Skip();
}
