// Measuring and drawing of an indicator label, and the hit tests of a scheme's labels.
#include "wxDbVibro/ui/indicator_text.h"

#include <wx/dc.h>
#include <wx/window.h>

#include <algorithm>

namespace
{
// In device units, as are the pointer radius and the text offsets below; none of them scales with
// m_font.
constexpr int kCornerRadius = 4;
constexpr int kPointerRadius = 3;
constexpr int kTextTop = 4;
constexpr int kTextLeft = 2;
} // namespace

// Either output may be null. A text of 60 by 14 gives a box of 90 by 22: the square takes 22 of
// the width and the text has 68 left.
void wxIndicatorText::Measure(wxDC& dc, int* width, int* height) const
{
    // Six stars stand for every value, so the box keeps its width while the value changes.
    wxString text;
    if (!m_valueText.empty())
        text = "******";
    if (!m_name.empty())
        text << "  " << m_name;
    wxCoord tw = 0, th = 0;
    // Without a valid m_font the text is measured in the font that dc has selected at the moment.
    dc.GetTextExtent(text, &tw, &th, nullptr, nullptr, m_font.IsOk() ? &m_font : nullptr);
    // A square of the box height at the left holds the state icon.
    if (width)
        *width = tw + th + 16;
    if (height)
        *height = th + 8;
}

// Not const, because the weight and underline of m_font are changed for each part before it is
// drawn.
void wxIndicatorText::Draw(wxDC& dc, bool selected)
{
    int w = 0, h = 0;
    Measure(dc, &w, &h);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(m_bgColour, wxBRUSHSTYLE_SOLID));
    if (!IsEmpty())
    {
        if (style & kSquareCorners)
            dc.DrawRectangle(x, y, w, h);
        else
            dc.DrawRoundedRectangle(x, y, w, h, kCornerRadius);
    }
    // Stays 0 without an icon, so the text then starts at the left edge of the box.
    int offset = 0;
    if (m_stateIcon && m_stateIcon->IsOk())
    {
        // Centres the icon vertically and uses the same margin at the left. With a box height of
        // 22, a 16 pixel icon gives c = 3 and an offset of 22; a 30 pixel icon gives c = -4 and an
        // offset of 26, so the text starts past an icon that overhangs the box.
        const int c = (h - m_stateIcon->GetHeight()) / 2;
        dc.DrawBitmap(*m_stateIcon, x + c, y + c, true);
        offset = std::max(h, h - c);
    }
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // The value takes the name's colour, so that it stays readable on the label's own background.
    dc.SetTextForeground(m_textColour);
    int valueWidth = 0;
    if (!m_valueText.empty())
    {
        if (m_font.IsOk())
        {
            m_font.SetUnderlined(false);
            m_font.SetNumericWeight(wxFONTWEIGHT_BOLD);
            dc.SetFont(m_font);
        }
        dc.DrawText(m_valueText, x + offset + kTextLeft, y + kTextTop);
        // The three blanks are the gap before the name. The width is taken while the value's font
        // is still selected, since the name is drawn in another weight.
        dc.GetTextExtent(m_valueText + "   ", &valueWidth, nullptr);
    }
    if (!m_name.empty())
    {
        if (m_font.IsOk())
        {
            // Selection shows on the name alone; the value is never underlined.
            m_font.SetUnderlined(selected);
            m_font.SetNumericWeight(wxFONTWEIGHT_NORMAL);
            dc.SetFont(m_font);
        }
        dc.DrawText(m_name, x + offset + valueWidth + kTextLeft, y + kTextTop);
    }
}

void wxIndicatorText::DrawPointer(wxDC& dc) const
{
    if (!HasPointer())
        return;
    int w = 0, h = 0;
    Measure(dc, &w, &h);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The line starts at the centre of the box, so a filled box drawn afterwards covers its inner
    // part.
    dc.DrawLine(x + w / 2, y + h / 2, ptrX, ptrY);
    dc.DrawCircle(ptrX, ptrY, kPointerRadius);
}

wxRect wxIndicatorText::GetBoundingRect(wxDC& dc) const
{
    // An empty label still gets an area around its position: 30 by 26, starting 8 to the left of
    // and above it.
    int w = 16, h = 16, margin = 8;
    if (!IsEmpty())
    {
        Measure(dc, &w, &h);
        margin = 0;
    }
    const wxRect box(x - margin, y - margin, w + margin + 6, h + margin + 2);
    // The 8 by 8 square has room for the pointer's circle of radius 3.
    return box.Union(wxRect(ptrX - 4, ptrY - 4, 8, 8));
}

// Returns the first match in list order, or -1 when the point is in no box.
int HitTestLabels(const wxIndicatorTexts& labels, wxDC& dc, const wxPoint& point)
{
    for (size_t i = 0; i < labels.size(); ++i)
    {
        const wxIndicatorText& label = *labels[i];
        int width = 0, height = 0;
        label.Measure(dc, &width, &height);
        if (wxRect(label.x, label.y, width, height).Contains(point))
            return static_cast<int>(i);
    }
    return -1;
}

int HitTestPointers(const wxIndicatorTexts& labels, const wxPoint& point)
{
    for (size_t i = 0; i < labels.size(); ++i)
    {
        // Squares of distances across a large scheme exceed an int.
        const long long dx = static_cast<long long>(labels[i]->ptrX) - point.x;
        const long long dy = static_cast<long long>(labels[i]->ptrY) - point.y;
        // Offsets of (2, 0) and (1, 1) hit, with sums of 4 and 2; (2, 1) gives 5 and misses.
        if (dx * dx + dy * dy < 5)
            return static_cast<int>(i);
    }
    return -1;
}

void wxIndicatorText::AssignLook(const wxIndicatorText& other)
{
    // Saved first because the assignment overwrites the coordinates; the label takes over the
    // other's content but stays where it is.
    const wxPoint position(x, y);
    const wxPoint pointer(ptrX, ptrY);
    *this = other;
    x = position.x;
    y = position.y;
    ptrX = pointer.x;
    ptrY = pointer.y;
}

void DrawLabels(wxDC& dc, const wxIndicatorTexts& labels, int selected)
{
    // All pointers come before the first box, so that no line runs across a label. A selected of
    // -1, which the hit tests return for a miss, underlines nothing.
    for (const auto& label : labels)
        label->DrawPointer(dc);
    for (size_t i = 0; i < labels.size(); ++i)
        labels[i]->Draw(dc, static_cast<int>(i) == selected);
}

wxString LabelToolTip(const wxString& name, const wxString& unit, const wxString& stateText)
{
    wxString text = name + "\n";
    if (!unit.empty())
        text << " (" << unit << ")\n";
    return text << stateText;
}

void ShowLabelToolTip(wxWindow& window, wxString& shown, const wxString& text)
{
    // The caller keeps shown between calls; repeating the same text leaves the window's tooltip
    // alone.
    if (text == shown)
        return;
    shown = text;
    if (text.empty())
        window.UnsetToolTip();
    else
        window.SetToolTip(text);
}
