/*
 * Prints by resizing the live chart to the page area, drawing it into the printer's DC and framing
 * it. The chart's former size is put back afterwards, so the window looks unchanged.
 */
#include "wxCurva/windows/curvaprint.h"

#include "wxCurva/control/chartbase.h"

#include <wx/dc.h>
#include <wx/intl.h>

#include <algorithm>

namespace
{
// The chart is laid out at least this many logical units high.
constexpr int kPrintHeight = 600;
} // namespace

wxCurvaPrint::wxCurvaPrint(wxCurvaBase* chart, wxPageSetupDialogData* pageSetup)
    : wxPrintout(_("Printout")), m_chart(chart), m_pageSetup(pageSetup)
{
}

bool wxCurvaPrint::HasPage(int page)
{
    return page == 1;
}

void wxCurvaPrint::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

bool wxCurvaPrint::OnPrintPage(int)
{
    wxDC* dc = GetDC();
    if (!dc || !m_chart)
        return false;
    const wxSize former = m_chart->GetSize();
    const wxPageSetupDialogData fallback;
    const wxPageSetupDialogData& margins = m_pageSetup ? *m_pageSetup : fallback;

    const wxRect page = GetLogicalPageMarginsRect(margins);
    // Whole-number division picks the scale: a page area 7000 high gives k = 11 and a layout 636
    // high. Below 600 the quotient is 0, and max keeps k at 1 to avoid dividing by zero.
    const int k = std::max(page.height / kPrintHeight, 1);
    FitThisSizeToPageMargins(wxSize(page.width / k, page.height / k), margins);

    const wxRect area = GetLogicalPageMarginsRect(margins);
    m_chart->SetSize(area.width, area.height);
    m_chart->Refresh();
    m_chart->DoDrawing(dc);
    dc->SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->DrawRectangle(area);

    m_chart->SetSize(former);
    m_chart->Refresh();
    return true;
}
