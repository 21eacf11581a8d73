// Re-creating a chart from its stored settings: as many Y axes, plots and marker lines as the stored
// group holds subgroups, which the chart's own Load then fills in.
#pragma once

#include <wx/string.h>

#include <functional>

class wxCurvaBase;

// Enters group name (a path below the configuration's current path, which is the same again afterwards),
// adds the items and loads the chart when it has a Y axis. addPlot adds one empty plot of the chart's
// kind. false without a configuration.
bool CurvaBuildFromConf(wxCurvaBase& chart, const wxString& name, const std::function<void()>& addPlot);
