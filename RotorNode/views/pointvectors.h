// The vector views of a machine's points: the frame of a point's archived spectrum or waveform, with the
// point's bearing and gear or blade fault frequencies.
#pragma once

#include <wx/datetime.h>

class wxDbVibroAv;
class wxTagVectFrame;
class wxTreeNodeBase;
class wxWindow;

// The frame of the newest vector of tag (time invalid) or of the one stored at exactly that second, not
// yet shown; null when the tag is none of the machine's point vector tags, no such vector exists, or it
// cannot be shown. archive stays the caller's (opened on the machine's connection); its where and order
// clauses are the function's.
wxTagVectFrame* ShowPointVectors(wxWindow* parent, wxTreeNodeBase* node, wxDbVibroAv* archive, int tag,
                                 const wxDateTime& time);
