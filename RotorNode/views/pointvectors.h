// The views of a machine's points: the frame of a point's archived spectrum or waveform, with the point's
// bearing and gear or blade fault frequencies, the trend of a point's or parameter's tag, and the trend of
// the machine's largest value over its route measurements.
#pragma once

#include <wx/datetime.h>
#include <wx/gdicmn.h>

class wxDbMechanism;
class wxDbVibroAv;
class wxMultiVectPanel;
struct sMechPoint;
class wxDbVibroTg;
class wxTagVectFrame;
class wxTrendChartFrame;
class wxTreeNodeBase;
class wxWindow;

// The frame of the newest vector of tag (time invalid) or of the one stored at exactly that second, not
// yet shown; null when the tag is none of the machine's point vector tags, no such vector exists, or it
// cannot be shown. archive stays the caller's (opened on the machine's connection); its where and order
// clauses are the function's.
wxTagVectFrame* ShowPointVectors(wxWindow* parent, wxTreeNodeBase* node, wxDbVibroAv* archive, int tag,
                                 const wxDateTime& time);
// The same vector in frame, a hidden frame of ShowPointVectors, in place of the one it shows, as a new frame
// of ShowPointVectors would hold it; false, the frame left as it was, when there is no such vector or the
// frame's tools do not suit it (the caller makes a new frame then).
bool ShowPointVectorsIn(wxTagVectFrame& frame, wxTreeNodeBase* node, wxDbVibroAv* archive, int tag,
                        const wxDateTime& time);
// The same frame moved to position (unless it is wxDefaultPosition) and shown; nothing when there is none.
void ShowPointVectorsAt(wxWindow* parent, wxTreeNodeBase* node, wxDbVibroAv* archive, int tag,
                        const wxPoint& position, const wxDateTime& time);

// The trend frame of the machine's tag, not yet shown: titled by the machine's short name and text id, the
// plot named by the text id of the point whose value tag it is (a parameter's by the tag's ShortName), the
// trend period starting at the machine's latest measurement flagged as a start. tags stays the caller's and
// stands on the tag afterwards; null when the tag does not exist.
wxTrendChartFrame* ShowPointTrend(wxWindow* parent, wxTreeNodeBase* node, wxDbVibroTg& tags, int tag);
// The trend frame moved to position (unless it is wxDefaultPosition) and shown; nothing when there is none.
void ShowPointTrendAt(wxWindow* parent, wxTreeNodeBase* node, wxDbVibroTg& tags, int tag,
                      const wxPoint& position);

// The trend frame of the largest value of each route measurement of the machine, oldest first, with the
// levels of its vibration group "<ID>_V" and the measurements' comments, not yet shown. The trend period
// starts at the last measurement marked as a start, none when only the first one is. Null when the frame
// cannot take the trend.
wxTrendChartFrame* ShowMaxTrend(wxWindow* parent, wxTreeNodeBase* node);

// The machine record a machine node hands out under "TablePtr"; null for no node.
wxDbMechanism* MachineOf(wxTreeNodeBase* node);
// The point's bearing marks and its gear-mesh, vane-pass or custom fault set on panel.
void AddPointMarks(wxMultiVectPanel& panel, const sMechPoint& point);
