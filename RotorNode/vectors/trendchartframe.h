// The trend frame: the history of one scalar value against time, with its warning and alarm levels, the
// start of the current trend period, the values' comments and a quadratic trend curve that runs a quarter of
// the time span beyond the last value. All trend frames keep one set of settings under "Chart".
#pragma once

#include "wxCurva/windows/curvaframe.h"

#include <memory>

class wxDbChartWindow;
class wxScalarStatesMap;
struct TrendPlotData;

// The style the hosts open trend frames with.
constexpr long kTrendFrameStyle = wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR;

class wxTrendChartFrame : public wxCurvaBaseFrame
{
public:
    // Without a chart the window makes its own with menus. One Y axis and two plots: 0 the values, 1 the
    // trend curve; the stored settings are loaded.
    wxTrendChartFrame(wxWindow* parent, wxCurvaBase* chart, const wxString& title,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = kTrendFrameStyle);
    // Saves the settings, then deletes the state map.
    ~wxTrendChartFrame() override;

    // The window's settings and "Position" under "Chart" of the current path; the argument is not used.
    // False without a configuration.
    bool Load(const wxString& unused) override;
    bool Save(const wxString& unused) override;

    // Fills the chart from trend once: titles, axis range (fitted to the values when the range is not a
    // number), the level lines under their strict conditions, the start line, the comments, then the trend
    // curve. The frame takes stateMap (may be null), which the chart window shows states from.
    virtual bool SetTrend(const TrendPlotData& trend, wxScalarStatesMap* stateMap);
    // The quadratic least-squares curve over the rows from the start of the trend period, 50 points to a
    // quarter span beyond the last row; none for fewer than three rows or a failed fit. Then the X axis is
    // fitted with a hundredth of its span on each side.
    virtual bool AddTrendLine();

    wxDbChartWindow& ChartWindow();

private:
    std::unique_ptr<wxScalarStatesMap> m_stateMap;
    int m_trendStart = 0;
};
