// The trend of one tag: its whole archive of scalar values, oldest first, with its group's unit and levels,
// in a new trend frame.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

class wxDbVibroGrEx;
class wxDbVibroTg;
struct TrendPlotData;
class wxTrendChartFrame;
class wxWindow;

// The frame "Archive graphics. <title>" of the tag that tags stands on (on its connection), not yet shown.
// The plot is named plotName, or the tag's ShortName when that is empty; the period starts at the last value
// stored at markTime (invalid: no start). A tag whose group row is missing gets no level lines and a Y range
// fitted to its values. Null only when the frame cannot take the trend.
wxTrendChartFrame* ShowTagTrend(wxWindow* parent, wxDbVibroTg& tags, const wxString& title,
                                const wxDateTime& markTime, const wxString& plotName);

// Axis name and unit (the group's unit), the Y range and the four levels of the analog group row group stands
// on, into trend.
void TakeTrendGroup(const wxDbVibroGrEx& group, TrendPlotData& trend);
