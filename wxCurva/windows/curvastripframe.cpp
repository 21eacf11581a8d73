/*
 * Puts a strip window into a frame and passes steps, loading and saving on to it.
 */
#include "wxCurva/windows/curvastripframe.h"

#include "wxCurva/objects/curvaresource.h"
#include "wxCurva/windows/curvastripex.h"

wxStripFrame::wxStripFrame(wxWindow* parent, wxStripChartEx* chart, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxCurvaBaseFrame(parent, chart, title, pos, size, style)
{
    m_window = new wxStripWindow(this, chart, wxID_ANY);
    // The icon is looked up by name and set only when it was found, so the frame otherwise keeps
    // the one it has.
    const wxIcon icon = wxCurvaResources::GetIcon("IDC_ICON_STRIP", wxArtID());
    if (icon.IsOk())
        SetIcon(icon);
}

wxStripChart& wxStripFrame::Chart()
{
    return static_cast<wxStripChart&>(wxCurvaBaseFrame::Chart());
}

wxStripWindow& wxStripFrame::StripWindow()
{
    // The cast relies on the constructor having put a wxStripWindow into m_window, so whatever
    // replaces it must be of that type.
    return static_cast<wxStripWindow&>(*m_window);
}

bool wxStripFrame::AddStep(double x, const double* values, unsigned n)
{
    return StripWindow().AddStep(x, values, n);
}

bool wxStripFrame::Load(const wxString& path)
{
    return LoadFrame(path);
}

bool wxStripFrame::Save(const wxString& path)
{
    return SaveFrame(path);
}
