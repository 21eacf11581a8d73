/*
 * Rebuilds a chart's structure by counting stored subgroups and adding one placeholder for each,
 * which the chart's Load then fills. The axes come first, because plots are not accepted by a
 * chart without a Y axis.
 */
#include "wxCurva/control/curvastored.h"

#include "wxCurva/control/chartbase.h"
#include "wxCurva/objects/curvaconfig.h"

namespace
{
// Subgroups are counted, not read: Load fills them in.
size_t CountGroups(wxConfigBase* config, const wxString& group)
{
    const wxConfigPathChanger inGroup(config, group + "/");
    // Only direct subgroups count, not nested ones. The path goes back on return, so the next
    // count starts from the chart's group again.
    return config->GetNumberOfGroups(false);
}
} // namespace

bool CurvaBuildFromConf(wxCurvaBase& chart, const wxString& name, const std::function<void()>& addPlot)
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    const wxConfigPathChanger inGroup(config, name + "/");
    const size_t axes = CountGroups(config, "AxesY");
    for (size_t i = 0; i < axes; ++i)
        chart.AddAxisY(wxString(), *wxBLACK_PEN, wxPen(*wxLIGHT_GREY, 1, wxPENSTYLE_DOT));
    const size_t plots = CountGroups(config, "Plots");
    for (size_t i = 0; i < plots; ++i)
        addPlot();
    const size_t lines = CountGroups(config, "Lines");
    for (size_t i = 0; i < lines; ++i)
        chart.AddLine(wxCurvaLine(0.0, -1, *wxBLACK_PEN, wxString()));
    if (chart.AxisYNums() > 0)
        chart.Load();
    return true;
}
