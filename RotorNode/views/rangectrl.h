// A two-thumb range control: a sub-range [low, high] of an outer range [min, max] chosen on a bar with the
// mouse or the keys, optionally with two numeric edits; it tells its parent of each change by a
// wxRangeEvent. The thermography pages choose temperature ranges with it.
#pragma once

#include <wx/compositewin.h>
#include <wx/containr.h>
#include <wx/control.h>
#include <wx/event.h>

class wxSpinCtrlDouble;
class wxSpinDoubleEvent;

// The control's own style flags, apart from the window style.
enum
{
    wxRANGE_VERTICAL = 0x01,  // the bar runs top to bottom, min at the top
    wxRANGE_SMOOTH = 0x02,    // drawn through a graphics context (anti-aliased)
    wxRANGE_NO_LABELS = 0x10, // no value texts and no room for them
    wxRANGE_NO_THUMBS = 0x20, // thumbs are not drawn
    wxRANGE_EDITS = 0x40      // two numeric edits for the low and the high value
};

// The selection of the control when the event was made.
class wxRangeEvent : public wxCommandEvent
{
public:
    explicit wxRangeEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxCommandEvent(type, id) {}
    wxEvent* Clone() const override { return new wxRangeEvent(*this); }

    double m_low = 0;
    double m_high = 0;

private:
    wxDECLARE_DYNAMIC_CLASS(wxRangeEvent);
};

wxDECLARE_EVENT(wxEVT_RANGE_CHANGED, wxRangeEvent);

// For static event tables: EVT_RANGE_CHANGED(id, handler of a wxRangeEvent&).
using wxRangeEventFunction = void (wxEvtHandler::*)(wxRangeEvent&);
#define EVT_RANGE_CHANGED(id, fn)                                                                            \
    wx__DECLARE_EVT1(wxEVT_RANGE_CHANGED, id, wxEVENT_HANDLER_CAST(wxRangeEventFunction, fn))

class wxRangeCtrl : public wxCompositeWindow<wxNavigationEnabled<wxControl>>
{
public:
    // style is the window style (callers pass 0), rangeStyle the wxRANGE_* flags.
    wxRangeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                int rangeStyle);

    // Ignored when min >= max or nothing changes; the selection is clamped into the new range. No repaint,
    // no event.
    void SetRange(double min, double max);
    // Ignored when low > high; both are clamped into the range. No repaint; an event only when notify is
    // true and a value changed.
    void SetValues(double low, double high, bool notify);
    wxSize GetMinSize() const override;

    // Read by the owner; changed through SetRange and SetValues.
    double m_low = 0;
    double m_high = 100;
    double m_min = 0;
    double m_max = 100;
    // Written by the owner, who then asks for a repaint.
    wxColour m_colourLow = *wxBLUE;
    wxColour m_colourRange = *wxRED;
    wxColour m_colourHigh = *wxBLUE;
    // printf form of one double for every value text.
    wxString m_format = "%.2lf";

protected:
    wxWindowList GetCompositeWindowParts() const override;
    // The bar inside a client area of size client, and room for the edits or labels.
    virtual void CalcBarRect(wxDC& dc, const wxSize& client);
    virtual void DrawControl(wxDC& dc);
    virtual void DrawBar(wxDC& dc);
    virtual void DrawThumb(wxDC& dc, int position, bool active);
    virtual void DrawLabels(wxDC& dc);
    // Pixels from the bar's start, rounded half up and clamped to the bar.
    virtual int ValueToPosition(double value) const;
    // The value at position, clamped to the range; the low end on a bar without length.
    virtual double PositionToValue(int position) const;

    // Thumb positions from the bar's start, -1 until the first paint.
    int m_posLow = -1;
    int m_posHigh = -1;
    int m_barLength = 0;
    // 0 the low thumb, 1 the high thumb: the one the keys move.
    int m_activeThumb = 0;
    wxRect m_barRect;

private:
    bool IsVertical() const { return (m_rangeStyle & wxRANGE_VERTICAL) != 0; }
    void SendChanged();
    void RedrawThumbs();
    wxString FormatValue(double value) const;

    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnText(wxCommandEvent& event);
    void OnSpin(wxSpinDoubleEvent& event);
    // A new value v from the low or the high edit.
    void TakeEditValue(bool low, double v);

    wxSpinCtrlDouble* m_editLow = nullptr;
    wxSpinCtrlDouble* m_editHigh = nullptr;
    int m_rangeStyle = 0;
    // 0 no drag, 1 the low thumb, 2 the high thumb.
    int m_dragThumb = 0;
    int m_dragLast = 0;

    wxDECLARE_EVENT_TABLE();
};
