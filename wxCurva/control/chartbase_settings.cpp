// The chart's own settings at the current path of the process configuration: title, axes, plots and their
// axis numbers, renderer, flags, colours and legend.

#include "wxCurva/control/chartbase.h"

#include "wxCurva/control/curvarenderer.h"
#include "wxCurva/objects/curvaconfig.h"
#include "wxCurva/objects/curvatextforms.h"

namespace
{
// Brush styles the toolkit draws without a stipple; any other number read from the settings would assert.
bool IsKnownBrushStyle(long style)
{
    // The hatch styles are numbered in one run, so a range test covers them.
    return style == wxBRUSHSTYLE_SOLID || style == wxBRUSHSTYLE_TRANSPARENT ||
           (style >= wxBRUSHSTYLE_FIRST_HATCH && style <= wxBRUSHSTYLE_LAST_HATCH);
}

// Axes, plots and lines are stored under their position, so settings return to the right one only
// if the order is the same at loading.
wxString IndexName(unsigned i)
{
    return wxString::Format("%d", static_cast<int>(i));
}
} // namespace

// Paths are relative to the current one, so the caller chooses the chart's group beforehand. Each
// path changer returns to the former path at the end of its block; the entries written between
// blocks rely on that.
bool wxCurvaBase::Save()
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    {
        // The slash at the end matters: the path changer takes only what stands before the last
        // slash as the path.
        const wxConfigPathChanger group(config, "Title/");
        m_title.Save();
    }
    {
        const wxConfigPathChanger group(config, "AxisX/");
        m_axisX.Save();
    }
    {
        const wxConfigPathChanger group(config, "AxesY/");
        for (unsigned i = 0; i < AxisYNums(); ++i)
        {
            const wxConfigPathChanger axis(config, IndexName(i) + "/");
            m_axesY[i]->Save();
        }
    }
    {
        const wxConfigPathChanger group(config, "Plots/");
        for (unsigned i = 0; i < PlotNums(); ++i)
        {
            const wxConfigPathChanger plot(config, IndexName(i) + "/");
            m_plots[i]->Save();
            // Lies in the plot's own group, next to what the plot saves itself.
            config->Write("AxisY", m_plotAxes[i]);
        }
    }
    {
        const wxConfigPathChanger group(config, "Lines/");
        for (unsigned i = 0; i < LineNums(); ++i)
        {
            const wxConfigPathChanger line(config, IndexName(i) + "/");
            m_lines[i].Save();
        }
    }
    // Load looks the renderer up by this name again.
    config->Write("GraphicsDC", m_renderer ? m_renderer->GetName() : wxString("No"));
    config->Write("BufferedDC", m_buffered);
    config->Write("ActivePlot", static_cast<long>(m_activePlot));
    config->Write("Alignment", m_alignment);
    config->Write("ZoomXmode", m_zoomXOnly);
    config->Write("CursorBlock", m_cursorBlock);
    config->Write("BgColor", ColourToString(GetBackgroundColour()));
    config->Write("PlotAreaMode", static_cast<long>(m_plotArea.Brush().GetStyle()));
    config->Write("PlotAreaColor", ColourToString(m_plotArea.Brush().GetColour()));
    config->Write("PlotAreaPen", PenToString(m_plotArea.Pen()));
    {
        const wxConfigPathChanger group(config, "Legend/");
        m_legend.Save();
    }
    return true;
}

// Fills the axes, plots and lines the chart already has and creates none, so they have to be added
// beforehand. Stored groups beyond their number are not read. Nothing is redrawn here.
bool wxCurvaBase::Load()
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    // Without a stored title group the title gets its default look, bold and centred.
    if (config->HasGroup("Title"))
    {
        const wxConfigPathChanger group(config, "Title/");
        m_title.Load();
    }
    else
    {
        m_title.Font().SetWeight(wxFONTWEIGHT_BOLD);
        m_title.SetAlignment(wxCURVA_ALIGN_HCENTRE);
    }
    {
        const wxConfigPathChanger group(config, "AxisX/");
        m_axisX.Load(false);
    }
    {
        const wxConfigPathChanger group(config, "AxesY/");
        for (unsigned i = 0; i < AxisYNums(); ++i)
        {
            const wxConfigPathChanger axis(config, IndexName(i) + "/");
            m_axesY[i]->Load(true);
        }
    }
    {
        const wxConfigPathChanger group(config, "Plots/");
        for (unsigned i = 0; i < PlotNums(); ++i)
        {
            const wxConfigPathChanger plot(config, IndexName(i) + "/");
            m_plots[i]->Load();
            if (config->HasEntry("AxisY"))
            {
                const long axis = config->ReadLong("AxisY", 0);
                // Keeps the plot's present axis if the stored one does not exist: with two Y axes,
                // a stored 3 is dropped.
                if (axis >= 0 && axis < static_cast<long>(AxisYNums()))
                    m_plotAxes[i] = static_cast<int>(axis);
            }
        }
    }
    {
        const wxConfigPathChanger group(config, "Lines/");
        for (unsigned i = 0; i < LineNums(); ++i)
        {
            const wxConfigPathChanger line(config, IndexName(i) + "/");
            m_lines[i].Load();
        }
    }
    // A name this platform lacks, and "No", keep the renderer the chart has.
    if (wxGraphicsRenderer* stored = wxCurvaFindRenderer(config->Read("GraphicsDC", "No")))
        m_renderer = stored;
    // Keeps the present value when the entry is missing, whereas the alignment, zoom and cursor
    // flags below fall back to fixed defaults.
    m_buffered = config->ReadBool("BufferedDC", m_buffered);
    const long active = config->ReadLong("ActivePlot", 0);
    // With no plots no number passes, and the active plot stays as it was.
    if (active >= 0 && active < static_cast<long>(PlotNums()))
        m_activePlot = static_cast<unsigned>(active);
    m_alignment = config->ReadLong("Alignment", 1024);
    m_zoomXOnly = config->ReadBool("ZoomXmode", false);
    m_cursorBlock = config->ReadBool("CursorBlock", false);
    // Colours are not part of FixedPartKey, so a picture stored earlier shows the old ones until
    // Refresh forgets it.
    SetBackgroundColour(StringToColour(config->Read("BgColor", "255,255,255")));
    const long mode = config->ReadLong("PlotAreaMode", wxBRUSHSTYLE_TRANSPARENT);
    // The style is checked as a number before the cast; an unknown one becomes transparent.
    m_plotArea.Brush().SetStyle(
        static_cast<wxBrushStyle>(IsKnownBrushStyle(mode) ? mode : long{wxBRUSHSTYLE_TRANSPARENT}));
    m_plotArea.Brush().SetColour(StringToColour(config->Read("PlotAreaColor", "255,255,255")));
    m_plotArea.Pen() = StringToPen(config->Read("PlotAreaPen", "192,192,192,1,100,130"));
    {
        const wxConfigPathChanger group(config, "Legend/");
        m_legend.Load();
    }
    return true;
}
