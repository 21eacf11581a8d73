// Building a viewer chart window from the group of its name in the process configuration, as the chart
// factory asks of a creator.
#pragma once

#include "wxCurva/objects/curvaconfig.h"

#include <wx/confbase.h>
#include <wx/string.h>

// Window over a chart of class Chart made from the stored group name; an empty name gives a window with an
// empty chart. Null without a configuration or when the chart cannot be made.
template <class Window, class Chart>
wxWindow* CreateDbWindow(wxWindow* parent, const wxString& name, long style)
{
    if (name.empty())
        return new Window(parent, nullptr, wxDefaultPosition, wxDefaultSize, style);
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return nullptr;
    Chart* chart = Chart::CreateFromConf(parent, name, 0);
    if (!chart)
        return nullptr;
    auto* window = new Window(parent, chart, wxDefaultPosition, wxDefaultSize, style);
    window->SetName(name);
    const wxConfigPathChanger inGroup(config, name + "/");
    window->Load();
    return window;
}
