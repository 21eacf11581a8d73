/*
 * Refuses a sash position below kCurvaMinChartPane and otherwise keeps the height left below the
 * sash in m_gridHeight.
 */
#include "wxCurva/windows/curvasplitter.h"

wxCurvaSplitter::wxCurvaSplitter(wxWindow* parent)
    : wxSplitterWindow(parent, wxID_CURVA_SPLITTER, wxDefaultPosition, wxDefaultSize, wxSP_3D, "splitter")
{
}

bool wxCurvaSplitter::OnSashPositionChange(int newSashPosition)
{
    if (newSashPosition < kCurvaMinChartPane)
        return false;
    m_gridHeight = GetSize().y - newSashPosition;
    return true;
}
