// wxRangeCtrl's values, mouse, keys and edits, and the event it sends.
#include "RotorNode/views/rangectrl.h"

#include <wx/dcclient.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(wxRangeEvent, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_RANGE_CHANGED, wxRangeEvent);

// clang-format off
wxBEGIN_EVENT_TABLE(wxRangeCtrl, wxControl)
    EVT_PAINT(wxRangeCtrl::OnPaint)
    EVT_MOUSE_EVENTS(wxRangeCtrl::OnMouse)
    EVT_KEY_DOWN(wxRangeCtrl::OnKeyDown)
    EVT_TEXT(wxID_ANY, wxRangeCtrl::OnText)
    EVT_SPINCTRLDOUBLE(wxID_ANY, wxRangeCtrl::OnSpin)
wxEND_EVENT_TABLE()
// clang-format on

wxRangeCtrl::wxRangeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                         long style, int rangeStyle)
    : m_rangeStyle(rangeStyle)
{
    // The window is made in the body, after m_rangeStyle is set, so that virtual calls made during
    // creation already find the style.
    Create(parent, id, position, size, style | wxBORDER_NONE, wxDefaultValidator);
    SetBackgroundColour(parent ? parent->GetBackgroundColour() : *wxLIGHT_GREY);
    if (m_rangeStyle & wxRANGE_EDITS)
    {
        // The width allows for six characters plus 21 pixels: a character width of 7 gives 63. The
        // constructor's 0 to 100 is replaced at once by the control's own range.
        for (wxSpinCtrlDouble** edit : {&m_editLow, &m_editHigh})
        {
            *edit = new wxSpinCtrlDouble(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                         wxSP_ARROW_KEYS, 0, 100, 0, 1);
            (*edit)->SetSize(wxSize(6 * (*edit)->GetCharWidth() + 21, -1));
            (*edit)->SetRange(m_min, m_max);
            (*edit)->SetIncrement(0.1);
            (*edit)->SetDigits(1);
        }
    }
}

// Names the inner editors to wxWidgets, which passes settings such as font and colours on to them.
// The null test covers calls that come before the constructor has made them.
wxWindowList wxRangeCtrl::GetCompositeWindowParts() const
{
    wxWindowList parts;
    if (m_rangeStyle & wxRANGE_EDITS)
    {
        for (wxSpinCtrlDouble* edit : {m_editLow, m_editHigh})
        {
            if (edit)
                parts.push_back(edit);
        }
    }
    return parts;
}

// Pulls the values into the new range: 20 and 80 become 30 and 60 for a range of 30 to 60. It
// neither sends the event nor repaints.
void wxRangeCtrl::SetRange(double min, double max)
{
    // The negated test also refuses NaN. Keeping min below max matters, as ValueToPosition divides
    // by the difference.
    if (!(min < max) || (min == m_min && max == m_max))
        return;
    m_min = min;
    m_max = max;
    if (min > m_low)
        m_low = min;
    if (m_low > max)
        m_low = max;
    if (m_high > max)
        m_high = max;
    if (min > m_high)
        m_high = min;
    if (m_editLow && m_editHigh)
    {
        // Each editor is limited by the other's value, so that the arrows cannot push low above
        // high.
        m_editLow->SetRange(min, m_high);
        m_editHigh->SetRange(m_low, max);
        m_editLow->SetValue(m_low);
        m_editHigh->SetValue(m_high);
    }
}

// A low above high is refused whole; otherwise both are clamped, so 150 and 200 in a range of 0 to
// 100 both become 100. Repainting is left to the caller.
void wxRangeCtrl::SetValues(double low, double high, bool notify)
{
    if (low > high)
        return;
    low = std::clamp(low, m_min, m_max);
    high = std::clamp(high, m_min, m_max);
    // Compared after clamping, so a request that ends at the present values sends nothing.
    const bool changed = low != m_low || high != m_high;
    m_low = low;
    m_high = high;
    if (m_editLow && m_editHigh)
    {
        m_editHigh->SetRange(m_low, m_max);
        m_editLow->SetRange(m_min, m_high);
        m_editLow->SetValue(m_low);
        m_editHigh->SetValue(m_high);
    }
    if (changed && notify)
        SendChanged();
}

// Editors come first, so wxRANGE_NO_LABELS has no effect beside them. With editors of 60 by 24
// pixels, a horizontal control needs 56 + 120 + 30 = 206 by 10 + 24 + 6 = 40, plus the border.
wxSize wxRangeCtrl::GetMinSize() const
{
    wxSize size;
    const bool vertical = IsVertical();
    if ((m_rangeStyle & wxRANGE_EDITS) && m_editLow)
    {
        const wxSize edit = m_editLow->GetSize();
        size = vertical ? wxSize(4 + edit.x + 6, 50) : wxSize(56 + 2 * edit.x + 30, 10 + edit.y + 6);
    }
    else if (m_rangeStyle & wxRANGE_NO_LABELS)
        size = vertical ? wxSize(4, 50) : wxSize(56, 10);
    else
        size = vertical ? wxSize(36, 50) : wxSize(56, 26);
    return size + GetWindowBorderSize();
}

int wxRangeCtrl::ValueToPosition(double value) const
{
    const double t = (value - m_min) * m_barLength / (m_max - m_min);
    // Rounds to the nearest pixel: 33.3 in a range of 0 to 100 on a bar of 200 gives 66.6, hence
    // 67. The clamp puts values outside the range at the ends, and its upper bound is kept from
    // going below 0.
    const int position = static_cast<int>(std::floor(t + 0.5));
    return std::clamp(position, 0, std::max(m_barLength, 0));
}

double wxRangeCtrl::PositionToValue(int position) const
{
    if (m_barLength <= 0)
        return m_min;
    // Not an exact inverse of ValueToPosition: pixel 67 of 200 gives 33.5, though 33.3 was drawn
    // there. Positions beyond the bar give the end values.
    const double v = (m_max - m_min) * position / m_barLength + m_min;
    return std::clamp(v, m_min, m_max);
}

// The event goes straight to the parent's handler and is processed before the call returns, so the
// values must be set beforehand.
void wxRangeCtrl::SendChanged()
{
    wxRangeEvent event(wxEVT_RANGE_CHANGED, GetId());
    event.SetEventObject(this);
    event.m_low = m_low;
    event.m_high = m_high;
    if (wxWindow* parent = GetParent())
        parent->GetEventHandler()->ProcessEvent(event);
}

void wxRangeCtrl::RedrawThumbs()
{
    // Draws at once over what is on the screen, which is enough when only the highlight moves. The
    // positions must be valid.
    wxClientDC dc(this);
    DrawThumb(dc, m_posLow, m_activeThumb == 0);
    DrawThumb(dc, m_posHigh, m_activeThumb == 1);
}

void wxRangeCtrl::OnMouse(wxMouseEvent& event)
{
    // Lets the default handling go on, such as taking the focus on a click.
    event.Skip();
    // A bar without length has no positions to map back to values.
    if (m_barLength <= 0 || m_posLow < 0)
        return;
    const bool vertical = IsVertical();
    const int c = vertical ? event.GetY() : event.GetX();
    const int b = vertical ? m_barRect.y : m_barRect.x;
    if (event.LeftDown() && m_dragThumb == 0)
    {
        // m_dragThumb counts 0 none, 1 low, 2 high, while m_activeThumb counts 0 low, 1 high;
        // hence hit - 1 below. A thumb at pixel 50 is hit from 48 to 52, and low wins where both
        // overlap.
        int hit = 0;
        if (b + m_posLow - 3 < c && c < b + m_posLow + 3)
            hit = 1;
        else if (b + m_posHigh - 3 < c && c < b + m_posHigh + 3)
            hit = 2;
        if (hit != 0)
        {
            m_dragThumb = hit;
            SetCursor(wxCursor(vertical ? wxCURSOR_SIZENS : wxCURSOR_SIZEWE));
            m_dragLast = c;
            if (m_activeThumb != hit - 1)
            {
                m_activeThumb = hit - 1;
                RedrawThumbs();
            }
        }
        else if (!vertical && wxRect(m_barRect).Inflate(3, 3).Contains(event.GetPosition()))
        {
            // A click beside the thumbs moves the one on its side of the middle: with thumbs at 50
            // and 110 the middle is 80, so a click at 60 moves low. It starts no drag and notifies
            // at once.
            const int middle = b + (m_posLow + m_posHigh) / 2;
            if (c < middle)
            {
                m_activeThumb = 0;
                SetValues(PositionToValue(c - b), m_high, true);
            }
            else
            {
                m_activeThumb = 1;
                SetValues(m_low, PositionToValue(c - b), true);
            }
            Refresh();
        }
    }
    else if ((event.LeftUp() || event.Leaving()) && m_dragThumb != 0)
    {
        // Leaving the control ends a drag just as releasing the button does. The single event for
        // the whole drag is sent here, even if the values are the same as at its start.
        SetCursor(wxNullCursor);
        m_dragThumb = 0;
        SendChanged();
    }
    else if (event.Dragging() && event.LeftIsDown() && m_dragThumb != 0 && c != m_dragLast)
    {
        m_dragLast = c;
        // No event is sent while dragging. A thumb pulled past the other is refused by SetValues
        // and keeps its last value.
        if (m_dragThumb == 1)
            SetValues(PositionToValue(c - b), m_high, false);
        else
            SetValues(m_low, PositionToValue(c - b), false);
        Refresh();
    }
}

void wxRangeCtrl::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_TAB)
    {
        wxWindow* parent = GetParent();
        if (parent && parent->HasFlag(wxTAB_TRAVERSAL))
        {
            wxNavigationKeyEvent navigation;
            navigation.SetDirection(!event.ShiftDown());
            navigation.SetFromTab(true);
            navigation.SetCurrentFocus(this);
            navigation.SetEventObject(this);
            // Queued and not processed at once, so that the focus moves after this key handler has
            // returned.
            parent->GetEventHandler()->AddPendingEvent(navigation);
        }
        return;
    }
    if (key == WXK_SPACE)
    {
        // Works as a toggle because m_activeThumb is 0 or 1.
        m_activeThumb = 1 - m_activeThumb;
        if (m_posLow >= 0)
            RedrawThumbs();
        return;
    }
    // Steps are pixels, not values: on a bar of 200 for a range of 0 to 100, an arrow key moves by
    // 0.5 and a page key by 5.
    int step = 0;
    switch (key)
    {
        case WXK_LEFT:
        case WXK_DOWN:
            step = -1;
            break;
        case WXK_RIGHT:
        case WXK_UP:
            step = 1;
            break;
        case WXK_PAGEDOWN:
            step = -10;
            break;
        case WXK_PAGEUP:
            step = 10;
            break;
        default:
            event.Skip();
            return;
    }
    // A bar without length has no positions to map back to values.
    if (m_barLength <= 0 || m_posLow < 0)
        return;
    if (m_activeThumb == 0)
    {
        // The low thumb stays between the start of the bar and the high thumb; a key that cannot
        // move it sends nothing.
        const int p = std::max(std::min(m_posLow + step, m_posHigh), 0);
        if (p == m_posLow)
            return;
        SetValues(PositionToValue(p), m_high, false);
    }
    else
    {
        const int p = std::max(std::min(m_posHigh + step, m_barLength), m_posLow);
        if (p == m_posHigh)
            return;
        // Set without notifying, since the repaint request and the event follow for both thumbs.
        SetValues(m_low, PositionToValue(p), false);
    }
    Refresh();
    SendChanged();
}

void wxRangeCtrl::TakeEditValue(bool low, double v)
{
    // A position of -1 means that the bar has no layout yet, so editor events arriving before that
    // are ignored.
    if (m_posLow == -1 || !m_editLow || !m_editHigh)
        return;
    const int before = low ? m_posLow : m_posHigh;
    if (low)
    {
        if (v == m_low)
            return;
        m_low = v;
        // The other editor's limit follows: a low of 20 leaves 20 up to m_max for high.
        m_editHigh->SetRange(v, m_max);
    }
    else
    {
        if (v == m_high)
            return;
        m_high = v;
        m_editLow->SetRange(m_min, v);
    }
    // Repaints only if the thumb moves by a pixel: on a bar of 200 for 0 to 100, going from 33.3
    // to 33.4 stays at 67. The event is sent in both cases.
    if (ValueToPosition(v) != before)
        Refresh();
    SendChanged();
}

void wxRangeCtrl::OnSpin(wxSpinDoubleEvent& event)
{
    TakeEditValue(event.GetEventObject() == m_editLow, event.GetValue());
}

void wxRangeCtrl::OnText(wxCommandEvent& event)
{
    // The event table takes text events of any ID, so the sender is checked here.
    if (m_posLow == -1 || (event.GetEventObject() != m_editLow && event.GetEventObject() != m_editHigh))
        return;
    double v = 0;
    // Text that is no complete number, such as an emptied field, gives a beep and leaves the
    // stored value alone.
    if (!event.GetString().ToDouble(&v))
    {
        wxBell();
        return;
    }
    const bool low = event.GetEventObject() == m_editLow;
    // Typed numbers are taken as they stand, beyond the range too.
    if (v != (low ? m_low : m_high))
        TakeEditValue(low, v);
}
