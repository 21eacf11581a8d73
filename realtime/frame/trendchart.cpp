// The trend window's frame, its pages and plots, the points it is fed and its stored state.
#include "realtime/frame/trendchart.h"

#include "DataFileMSPlugins/dlms_items.h"
#include "realtime/files/set_pages.h"
#include "wxCurva/windows/curvachartex.h"
#include "wxCurva/windows/curvagrid.h"
#include "wxCurva/windows/curvawindow.h"
#include "wxDbChart/dataviewchart.h"
#include "wxUtils/resource_bitmap.h"

#include <wx/artprov.h>
#include <wx/config.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/toolbar.h>

#include <cmath>

namespace
{
// The toolbar and the event table share these ids; OnClose also looks for the Open id to tell
// which kind of window this is.
constexpr int kOpenTool = 5000;
constexpr int kSaveTool = 5003;
const wxArtClient kArtClient = wxART_MAKE_CLIENT_ID_FROM_STR("wxART_OTHER_C");

} // namespace

wxBEGIN_EVENT_TABLE(wxTrendChart, wxFrame)
    EVT_MENU(kSaveTool, wxTrendChart::OnSave)
    EVT_MENU(kOpenTool, wxTrendChart::OnOpen)
    EVT_CLOSE(wxTrendChart::OnClose)
wxEND_EVENT_TABLE()

wxTrendChart::wxTrendChart(wxWindow* parent, const wxString& title, const wxString& file)
    : wxFrame(parent, wxID_ANY, title)
{
    wxIcon icon;
    icon.CopyFromBitmap(GetResourceBitmap("IDC_ICO_STRIP", wxART_REPORT_VIEW, 16));
    SetIcon(icon);
    wxToolBar* tools = CreateToolBar(wxTB_FLAT | wxTB_DOCKABLE | wxTB_HORIZONTAL);
    tools->SetToolBitmapSize(wxSize(16, 16));
    // A window made without a file name gets no Open tool, and OnClose relies on that difference.
    if (!file.empty())
        tools->AddTool(kOpenTool, _("Open"),
                       wxArtProvider::GetBitmap(wxART_FILE_OPEN, kArtClient, wxSize(16, 16)),
                       _("Open measurement in a file"));
    tools->AddTool(kSaveTool, _("Save"),
                   wxArtProvider::GetBitmap(wxART_FILE_SAVE_AS, kArtClient, wxSize(16, 16)),
                   _("Save measurement in a file"));
    // Saving stays off until there is data: AddPoint and SetWaveforms turn it on, ClearPlots turns
    // it off.
    tools->EnableTool(kSaveTool, false);
    tools->Realize();
    m_notebook = new wxNotebook(this, wxID_ANY);
    // Restores just the window's position and size; a page loads its own settings in AddPage.
    LoadState();
}

wxTrendChart::~wxTrendChart()
{
    // The notebook and its charts still exist here, since child windows are destroyed later by the
    // base class destructor.
    SaveState();
}

void wxTrendChart::LoadState()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (!config)
        return;
    const wxConfigPathChanger inGroup(config, "/TrendChart/");
    // Without stored values the window opens at the top left corner, 400 by 400.
    SetSize(static_cast<int>(config->ReadLong("X", 0)), static_cast<int>(config->ReadLong("Y", 0)),
            static_cast<int>(config->ReadLong("W", 400)), static_cast<int>(config->ReadLong("H", 400)),
            wxSIZE_AUTO);
}

void wxTrendChart::SaveState()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (!config)
        return;
    const wxConfigPathChanger inGroup(config, "/TrendChart/");
    // A minimised window does not report its normal place, so the values stored before are kept.
    if (!IsIconized())
    {
        config->Write("X", GetPosition().x);
        config->Write("Y", GetPosition().y);
        config->Write("W", GetSize().x);
        config->Write("H", GetSize().y);
    }
    for (size_t i = 0; i < m_pages.size(); ++i)
    {
        // The page's title is its group, so page "Trend" is saved under "/TrendChart/Trend/", the
        // path the results page sets before calling AddPage and AddPlot. Pages with equal titles
        // would overwrite each other's settings.
        const wxConfigPathChanger inPage(config, m_notebook->GetPageText(i) + "/");
        wxCurvaBase& chart = m_pages[i]->Chart();
        chart.Save();
        if (chart.TextNums() >= 2)
        {
            const wxConfigPathChanger inLabel(config, "Label/");
            // The qualified call saves the attribute part of the text object and not the whole
            // object.
            chart.Text(1).wxCurvaTextAttr::Save();
        }
    }
}

bool wxTrendChart::IsSaveEnabled() const
{
    return GetToolBar()->GetToolEnabled(kSaveTool);
}

void wxTrendChart::EnableSave(bool enable)
{
    GetToolBar()->EnableTool(kSaveTool, enable);
}

int wxTrendChart::AddPage(const wxString& title, wxConfigBase* config)
{
    // The chart window takes the chart into its splitter; made a child of the notebook it would be taken
    // for a page first.
    auto* window = new wxCurvaWindow(m_notebook, new wxDataViewChartEx(this), wxID_ANY);
    // The configuration, when given, must already stand at the page's group. The method returns
    // the number of pages, so the new page's index is one less.
    wxCurvaBase& chart = window->Chart();
    // Added before Load so that the stored settings find an axis, and because AddPlot takes axis 0
    // as the model for further ones.
    chart.AddAxisY(wxString(), *wxBLACK_PEN, wxPen(*wxLIGHT_GREY, 1, wxPENSTYLE_DOT));
    m_notebook->AddPage(window, title, false);
    // Kept in step with the notebook: SaveState pairs both by index.
    m_pages.push_back(window);
    if (config)
        chart.Load();
    const wxFont font(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT);
    chart.AddText(wxCurvaTextObj(
        wxCurvaText(wxString(), wxPoint(0, 0), font, *wxBLACK, *wxWHITE, wxTRANSPARENT, 0, 0), 0, 0, 0, 0));
    if (config)
    {
        const wxConfigPathChanger inLabel(config, "Label/");
        chart.Text(chart.TextNums() - 1).wxCurvaTextAttr::Load();
    }
    return static_cast<int>(m_pages.size());
}

// Adds an empty plot and puts it on the Y axis that has the tag's unit, making a new axis when
// none has. A page index out of range throws from at(). The configuration must stand at the page's
// group, or be null to load nothing. Returns the number of plots.
int wxTrendChart::AddPlot(size_t page, const DLMS_TagBase& tag, wxConfigBase* config)
{
    wxCurvaWindow* window = m_pages.at(page);
    wxCurvaChartEx& chart = window->ChartEx();
    const unsigned p = chart.AddPlot(wxCurvaPlotAttr(wxString(), *wxBLACK_PEN), vData()) - 1;
    // The first plot claims axis 0 and gives it its unit, so the search below finds that axis for
    // it.
    if (p == 0 && chart.AxisYNums() > 0)
    {
        chart.AxisY(0).SetName(tag.Name);
        chart.AxisY(0).SetUnit(tag.Unit);
        if (!tag.Form.empty())
            chart.AxisY(0).TickLabels().SetFormat(tag.Form);
    }
    if (config)
    {
        const wxConfigPathChanger inPlot(config, wxString::Format("Plots/%u/", p));
        chart.Plot(p).Load();
    }
    // The number of axes stands for "not found". For units "mm/s", "g" and "mm/s" in turn, the
    // plots land on axes 0, 1 and 0.
    unsigned axis = chart.AxisYNums();
    for (unsigned a = 0; a < chart.AxisYNums(); ++a)
    {
        if (chart.AxisY(a).GetUnit() == tag.Unit)
        {
            axis = a;
            break;
        }
    }
    if (axis < chart.AxisYNums())
    {
        wxCurvaAxis& found = chart.AxisY(axis);
        // A shared axis lists its plots' names, as in "Ch1 ,Ch2". A name already there is not
        // repeated, which also covers the first plot, whose name the axis has just taken.
        if (!found.GetName().Contains(tag.Name))
            found.SetName(found.GetName() + " ," + tag.Name);
    }
    else
    {
        // The new axis starts with the look of axis 0; stored settings are then laid over it, and
        // last the tag's name, unit and format.
        const wxCurvaAxis copy = chart.AxisY(0);
        axis = chart.AddAxisY(copy) - 1;
        if (config)
        {
            const wxConfigPathChanger inAxis(config, wxString::Format("AxesY/%u/", axis));
            chart.AxisY(axis).Load(true);
        }
        chart.AxisY(axis).SetName(tag.Name);
        chart.AxisY(axis).SetUnit(tag.Unit);
        if (!tag.Form.empty())
            chart.AxisY(axis).TickLabels().SetFormat(tag.Form);
    }
    chart.SetPlotAxisNumber(p, axis);
    // Set after Load, so the tag's texts replace any stored ones.
    chart.Plot(p).SetName(tag.Name);
    chart.Plot(p).SetUnit(tag.Unit);
    chart.Plot(p).SetDesc(tag.Desc);
    window->SynchronizeAll();
    return static_cast<int>(chart.PlotNums());
}

void wxTrendChart::SetWaveforms(size_t page, const std::vector<vData>& series, const DLMS_TagBase& argument)
{
    wxCurvaWindow* window = m_pages.at(page);
    wxCurvaBase& chart = window->Chart();
    // series[i] goes to plot i, so the counts must match. On a mismatch the old data stays, as
    // nothing has been cleared yet.
    if (series.size() != chart.PlotNums())
        return;
    // This also turns Save off; it is turned on again at the end, once the new data is in.
    ClearPlots(page);
    for (unsigned i = 0; i < chart.PlotNums(); ++i)
        chart.Plot(i).Data() = HostCopy(series[i]);
    chart.FitX();
    chart.AxisX().SetName(argument.Name);
    chart.AxisX().SetUnit(argument.Unit);
    if (!argument.Form.empty())
        chart.AxisX().TickLabels().SetFormat(argument.Form);
    window->SynchronizeAll();
    EnableSave(true);
}

void wxTrendChart::ClearPlots(size_t page)
{
    wxCurvaBase& chart = m_pages.at(page)->Chart();
    // Only the points go; the plots, their axes and their settings remain for the next data.
    for (unsigned i = 0; i < chart.PlotNums(); ++i)
        chart.Plot(i).Data().Clear();
    EnableSave(false);
}

// Appends one point to each plot of the first page, values[i] going to plot i at the common x, and
// shows the values in the grid beside the chart.
void wxTrendChart::AddPoint(double x, const double* values, int count)
{
    if (m_pages.empty())
        return;
    wxCurvaWindow* window = m_pages.front();
    wxCurvaBase& chart = window->Chart();
    // A point with a different number of values is dropped whole, so that the plots keep equal
    // lengths.
    if (count < 0 || static_cast<unsigned>(count) != chart.PlotNums())
        return;
    // Null when the window's grid is of another type; then only the chart is fed.
    auto* grid = dynamic_cast<wxCurvaGrid*>(&window->Grid());
    for (unsigned i = 0; i < chart.PlotNums(); ++i)
    {
        chart.Plot(i).Data().Append(x, &values[i]);
        if (grid && static_cast<int>(i) < grid->GetNumberRows())
            grid->SetVal(static_cast<int>(i), values[i]);
    }
    wxCurvaAxis& axis = chart.AxisX();
    // When x reaches the right edge the axis moves on, keeping its width and ending at the next
    // multiple of 5 above x. With a range of 0 to 60 and x = 61, the top is 5 * floor(66 / 5) = 65
    // and the new range is 5 to 65. At x = 65 exactly it would end at 70, so the newest point
    // never sits on the edge.
    if (x >= axis.GetMax())
    {
        const double width = axis.GetMax() - axis.GetMin();
        const double top = 5.0 * std::floor((x + 5.0) / 5.0);
        axis.SetRange(top - width, top);
    }
    chart.Refresh();
    EnableSave(true);
}

void wxTrendChart::OnClose(wxCloseEvent& event)
{
    // The results page forgets the window it made (which has no Open tool) when it closes; a frame parent
    // would take the event for its own close.
    if (!GetToolBar()->FindById(kOpenTool) && GetParent() && !GetParent()->IsTopLevel())
        GetParent()->GetEventHandler()->ProcessEvent(event);
    // Comes after the parent has been told, so its pointer is dropped before the window goes. A
    // frame is deleted a little later, from the event loop, and its destructor then saves the
    // state.
    Destroy();
}

wxString DataPluginForKind(const wxString& kind)
{
    // The comparison is case-sensitive, and an unknown kind gives an empty name.
    return kind == "dsk" ? wxString("DL_Dsk") : wxString();
}

wxString MeasurementSetPluginName()
{
    // The bare module name, with neither folder nor extension.
    return "DLMS_Pack";
}
