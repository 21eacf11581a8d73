/*
 * Builds the chart frames and moves their state to and from the configuration. LoadFrame and
 * SaveFrame enter one settings group for the length of the call, and the chart window and the
 * frame's rectangle share it. The base constructor leaves m_window null, so a derived constructor
 * must make the window before anything is forwarded to it.
 */
#include "wxCurva/windows/curvaframe.h"

#include "signal/textutils.h"
#include "wxCurva/objects/curvaconfig.h"
#include "wxCurva/objects/curvaresource.h"
#include "wxCurva/windows/curvachartex.h"
#include "wxCurva/windows/curvawindow.h"
#include "wxCurva/windows/help_key.h"
#include "wxCurva/windows/window_place.h"

#include <wx/confbase.h>

namespace
{
// The group's path for wxConfigPathChanger: everything up to its last separator is entered.
wxString GroupEntry(const wxFrame& frame, const wxString& path)
{
    // The added slash makes the whole name a group: "Temp" becomes "Temp/", so "Temp" is entered
    // instead of being taken for an entry of the current group.
    return (path.empty() ? frame.GetTitle() : path) + "/";
}
} // namespace

wxCurvaBaseFrame::wxCurvaBaseFrame(wxWindow* parent, wxCurvaBase*, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxAdvFrame(parent, wxID_ANY, title, pos, size, style)
{
    BindHelpKey(*this, kChartHelpTopic);
}

void wxCurvaBaseFrame::SynchronizeAll()
{
    m_window->SynchronizeAll();
}

wxCurvaFrame::wxCurvaFrame(wxWindow* parent, wxCurvaChartEx* chart, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxCurvaBaseFrame(parent, chart, title, pos, size, style)
{
    m_window = new wxCurvaWindow(this, chart, wxID_ANY);
    const wxIcon icon = wxCurvaResources::GetIcon("IDC_ICON_CHART", wxArtID());
    if (icon.IsOk())
        SetIcon(icon);
}

wxCurvaChart& wxCurvaFrame::Chart()
{
    // The cast is unchecked and relies on the wxCurvaWindow made in the constructor holding a
    // wxCurvaChart.
    return static_cast<wxCurvaChart&>(wxCurvaBaseFrame::Chart());
}

bool wxCurvaFrame::Load(const wxString& path)
{
    return LoadFrame(path);
}

bool wxCurvaFrame::Save(const wxString& path)
{
    return SaveFrame(path);
}

bool wxCurvaBaseFrame::LoadFrame(const wxString& path)
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    const wxConfigPathChanger group(config, GroupEntry(*this, path));
    // Load takes no path, so it must run while group is alive.
    m_window->Load();
    PlaceWindow(*this, StringToRect(config->Read("Position", wxString())));
    return true;
}

bool wxCurvaBaseFrame::SaveFrame(const wxString& path)
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    const wxConfigPathChanger group(config, GroupEntry(*this, path));
    // The rectangle of an iconised frame is not its normal place.
    if (!IsIconized())
        config->Write("Position", RectToString(GetRect()));
    m_window->Save();
    return true;
}
