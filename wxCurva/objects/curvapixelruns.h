// The whole pixels of thin straight segments, gathered per pixel column: a dense trace is thousands of short
// vertical runs, which cost a rasteriser far more as boxes than their pixels do. In an opaque colour on an
// image in memory they are written there; otherwise they are filled as the outline of their union. The
// pixels are those a one-pixel pen with square ends and no antialiasing covers: every pixel from one end
// to the other, both ends included, each once.
#pragma once

#include <wx/gdicmn.h>
#include <wx/graphics.h>

#include <vector>

class CurvaPixelRuns
{
public:
    // A vertical or horizontal segment from (x1, y1) to (x2, y2); other segments are taken by their box.
    // A segment of no length covers nothing, as the pen's stroke of it does not.
    void Add(int x1, int y1, int x2, int y2);
    bool Empty() const { return m_runs.empty() && m_boxes.empty(); }
    // Fills the pixels in the colour and empties the runs. The context may be left with no pen and the
    // colour's brush: the caller sets its own.
    void Fill(wxGraphicsContext* context, const wxColour& colour);
    // The same pixels always through the rasteriser (the form for other targets and colours).
    void FillThroughPath(wxGraphicsContext* context, const wxColour& colour);

private:
    struct Run
    {
        int x;
        int top;
        int bottom;
    };

    // The runs in column order, those of one column that touch or overlap made one.
    std::vector<Run> Merged();
    void FillOutline(wxGraphicsContext* context, const wxColour& colour,
                     const std::vector<Run>& merged) const;
    void Clear();

    std::vector<Run> m_runs;
    // Segments across many columns, filled as boxes of their own.
    std::vector<wxRect> m_boxes;
};
