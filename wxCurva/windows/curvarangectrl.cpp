/*
 * Lets the user type a new end for an axis range in a small text control laid over the chart. Open
 * picks the axis and end from the click and places the editor; Enter runs Apply, which checks the
 * value and sends it to the chart's event handler. Losing the focus closes the editor without
 * sending anything. Both ways end in Close, which defers the deletion.
 */
#include "wxCurva/windows/curvarangectrl.h"

#include "wxCurva/control/chartbase.h"

#include <wx/app.h>
#include <wx/datetime.h>
#include <wx/dcclient.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace
{
wxString EndText(const wxCurvaAxis& axis, double value)
{
    const wxCurvaTickLabels& labels = axis.TickLabels();
    if (labels.GetFormatType() != wxTICK_FORMAT_TIME)
        return labels.Format(value);
    const wxDateTime time(static_cast<time_t>(value));
    // -1 is what time_t uses for "no time", so it gives an empty text, as an invalid date does.
    return time.IsValid() && value != -1 ? time.Format("%x %X") : wxString();
}

// The thicknesses of the Y axes before axis on the left and on the right side.
void Offsets(wxCurvaBase* chart, unsigned axis, int& left, int& right)
{
    wxClientDC dc(chart);
    left = right = 0;
    for (unsigned i = 0; i < axis; ++i)
    {
        const wxCurvaAxis& other = chart->AxisY(i);
        (other.GetPosition() ? right : left) += other.GetExtent(&dc, true).width;
    }
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxCurvaTextRangeCtrl, wxTextCtrl)
    EVT_TEXT_ENTER(wxID_CURVA_RANGE, wxCurvaTextRangeCtrl::OnEnter)
    EVT_KILL_FOCUS(wxCurvaTextRangeCtrl::OnKillFocus)
wxEND_EVENT_TABLE()
// clang-format on

wxCurvaTextRangeCtrl::wxCurvaTextRangeCtrl(wxWindow* chart, int index, wxCurvaAxis* axis, bool min)
    : wxTextCtrl(chart, wxID_CURVA_RANGE, wxString(), wxPoint(0, 0), wxSize(0, -1),
                 wxTE_PROCESS_ENTER | wxTE_NO_VSCROLL),
      m_min(axis->GetMin()), m_max(axis->GetMax()), m_isMin(min), m_axis(axis), m_index(index)
{
    SetFont(wxFont(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT));
    const wxString text = EndText(*axis, min ? m_min : m_max);
    ChangeValue(text);
    int width = 0;
    GetTextExtent(text, &width, nullptr);
    // Six units of room around the text, and at least 40: a text 60 wide gives 66, an empty one
    // 40.
    SetSize(std::max(width + 6, 40), GetSize().y);
}

wxCurvaTextRangeCtrl* wxCurvaTextRangeCtrl::Open(wxCurvaBase* chart, int x, int y, bool* refused)
{
    if (refused)
        *refused = false;
    const wxRect area = chart->PlotArea().GetBounds();
    const int hitY = chart->IsInsideAxisY(x, y);
    wxCurvaTextRangeCtrl* editor = nullptr;
    if (hitY >= 0)
    {
        wxCurvaAxis& axis = chart->AxisY(static_cast<unsigned>(hitY));
        if (!axis.TickLabels().CanParse())
        {
            if (refused)
                *refused = true;
            return nullptr;
        }
        // With a plot from y 20 to 320, d is 30: a click at y 291 to 349 takes the minimum, one at
        // -9 to 49 the maximum, and one between them opens nothing.
        const int d = area.height / 10;
        bool min;
        if (std::abs(y - (area.y + area.height)) < d)
            min = true;
        else if (std::abs(y - area.y) < d)
            min = false;
        else
            return nullptr;
        editor = new wxCurvaTextRangeCtrl(chart, hitY, &axis, min);
        const wxSize size = editor->GetSize();
        int left = 0, right = 0;
        Offsets(chart, static_cast<unsigned>(hitY), left, right);
        // The axes before this one lie between it and the plot, so their thickness is skipped.
        // With the plot at x 100, 40 of other left axes and an editor 50 wide, ex is 10; max below
        // stops it from leaving the chart on the left.
        const int ex = axis.GetPosition() ? area.x + area.width + right + 1 : area.x - size.x - left;
        const int ey = min ? area.y + area.height - size.y : area.y;
        editor->Move(std::max(ex, 0), ey);
    }
    else if (chart->IsInsideAxisX(x, y))
    {
        wxCurvaAxis& axis = chart->AxisX();
        if (!axis.TickLabels().CanParse())
        {
            if (refused)
                *refused = true;
            return nullptr;
        }
        const int d = area.width / 10;
        bool min;
        if (std::abs(x - area.x) < d)
            min = true;
        else if (std::abs(x - (area.x + area.width)) < d)
            min = false;
        else
            return nullptr;
        editor = new wxCurvaTextRangeCtrl(chart, -1, &axis, min);
        const wxSize size = editor->GetSize();
        const int ex = min ? area.x : area.x + area.width - size.x;
        const int ey = axis.GetPosition() ? area.y - 20 : area.y + area.height + 1;
        editor->Move(ex, ey);
    }
    else
        return nullptr;
    editor->Show();
    editor->SetFocus();
    return editor;
}

bool wxCurvaTextRangeCtrl::Apply()
{
    wxBell();
    double value = 0;
    // An editor that is already closing must not send a second value.
    if (m_closing || !m_axis->TickLabels().Parse(GetValue(), value))
        return false;
    // The other end is the one read when the editor opened. For a range of 10 to 20, a new minimum
    // of 19.9 passes and 20 is refused; the negated comparisons refuse NaN too.
    if (m_isMin ? !(value < m_max) : !(value > m_min))
        return false;
    wxCommandEvent event(wxEVT_MENU, wxID_CURVA_RANGE);
    event.SetEventObject(this);
    event.SetInt(m_index);
    event.SetExtraLong(m_isMin ? 1 : 0);
    auto payload = std::make_unique<double>(value);
    event.SetClientData(payload.get());
    // A receiver takes the value over; nobody to receive it leaves it with us.
    if (GetParent()->GetEventHandler()->ProcessEvent(event))
        payload.release();
    Close();
    return true;
}

void wxCurvaTextRangeCtrl::Close()
{
    if (m_closing)
        return;
    // Set before Hide, since hiding can take the focus away and bring OnKillFocus back into Close.
    m_closing = true;
    Hide();
    // Close runs inside the control's own event handlers, so deleting it here would pull the
    // object from under them; the application deletes it later.
    wxTheApp->ScheduleForDestruction(this);
}

void wxCurvaTextRangeCtrl::OnEnter(wxCommandEvent&)
{
    Apply();
}

void wxCurvaTextRangeCtrl::OnKillFocus(wxFocusEvent& event)
{
    // The native text control needs the focus event as well.
    event.Skip();
    Close();
}
