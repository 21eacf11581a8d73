// The scheme view's drawing and hit tests: the picture under the pointer lines under the label boxes, in
// picture coordinates that the scroll position moves.
#include "main/pictwindow.h"

#include "wxDbVibro/ui/indicator_text.h"

#include <wx/dcbuffer.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>

void wxPictWindow::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC paintDc(this);
    // Through a graphics context the labels' background alpha counts, and lines are smoothed.
    wxGCDC dc(paintDc);
    PaintScheme(dc);
}

void wxPictWindow::PaintScheme(wxGCDC& dc)
{
    const wxSize client = GetClientSize();
    dc.SetPen(*wxWHITE_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(0, 0, client.x, client.y);
    DoPrepareDC(dc);
    if (m_picture.IsOk())
    {
        wxGraphicsContext* gc = dc.GetGraphicsContext();
        // Converting a large picture for the context at every paint would cost more than a drag step may.
        if (m_paintedPicture.IsNull())
            m_paintedPicture = gc->CreateBitmap(m_picture);
        gc->DrawBitmap(m_paintedPicture, 0, 0, m_picture.GetWidth(), m_picture.GetHeight());
    }
    DrawLabels(dc, m_labels, m_selected);
}

int wxPictWindow::HitLabel(const wxPoint& point) const
{
    return HitTestLabels(m_labels, *m_measure, point);
}

int wxPictWindow::HitPointer(const wxPoint& point) const
{
    return HitTestPointers(m_labels, point);
}

void wxPictWindow::RefreshUnion(const wxRect& before, const wxRect& after)
{
    wxRect area = before;
    area.Union(after);
    area.SetPosition(CalcScrolledPosition(area.GetPosition()));
    RefreshRect(area, !m_picture.IsOk());
}
