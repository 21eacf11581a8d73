// The chart's fixed part (background, plot area, title, axes with their grid and labels, marker lines and a
// legend beside the plots) kept as a picture for redraws of new data, which copy it while the chart's size,
// plot area, axis ranges, marker lines and plot list are those it was drawn with.
#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class wxCurvaFixedPart
{
public:
    // What the fixed part was drawn with: sizes, numbers (ranges, scales, marker lines) and texts.
    struct Key
    {
        wxSize client;
        wxRect area;
        std::vector<double> numbers;
        std::vector<wxString> texts;

        bool operator==(const Key& other) const;
    };

    // The picture drawn with key; null when there is none.
    const wxBitmap* Find(const Key& key) const;
    // The bitmap of the client size to draw the part into, kept under key.
    wxBitmap& Store(const Key& key);
    void Forget() { m_valid = false; }

private:
    wxBitmap m_bitmap;
    Key m_key;
    bool m_valid = false;
};
