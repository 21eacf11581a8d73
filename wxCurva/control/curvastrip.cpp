/*
 * Shows a running record in which every plot shares one history of X values. AddStep takes one X
 * value and one value per plot, then either draws just the newest segment onto the screen or, when
 * the X range has to jump, sets the new range and asks for a full redraw, which reaches DrawPlots.
 * The X history and the plots' values are addressed by the same step numbers, so they must have
 * the same size and be resized together.
 */
#include "wxCurva/control/curvastrip.h"

#include "wxCurva/dialogs/curvastripdlg.h"
#include "wxCurva/objects/curvaconfig.h"

#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace
{
// The stored steps of the X history and of every plot together stay within this many bytes.
constexpr double kMaxHistoryBytes = 256.0 * 1024.0 * 1024.0;

// Strips are drawn on whole pixels with many short segments, where smoothing their edges would cost most
// of a redraw and show no better: off while the plots draw.
class Aliased
{
public:
    // A DC without a graphics context gives null here, and the object then does nothing.
    explicit Aliased(wxDC* dc) : m_context(dc->GetGraphicsContext())
    {
        if (m_context)
        {
            m_mode = m_context->GetAntialiasMode();
            m_context->SetAntialiasMode(wxANTIALIAS_NONE);
        }
    }
    ~Aliased()
    {
        if (m_context)
            m_context->SetAntialiasMode(m_mode);
    }
    Aliased(const Aliased&) = delete;
    Aliased& operator=(const Aliased&) = delete;

private:
    // Borrowed from the DC, which has to outlive this object because the destructor still sets the
    // old mode on it.
    wxGraphicsContext* m_context;
    wxAntialiasMode m_mode = wxANTIALIAS_DEFAULT;
};

double Clamp(double shift)
{
    return std::min(std::max(shift, 0.0), 1.0);
}
} // namespace

wxStripChart::wxStripChart(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxCurvaBase(parent, id, pos, size, style)
{
}

wxStripChart::wxStripChart(wxStripChart& other)
    : wxCurvaBase(other), m_history(other.m_history), m_shift(other.m_shift)
{
}

wxStripChart* wxStripChart::Clone(wxWindow* parent)
{
    auto* copy = new wxStripChart(*this);
    if (parent)
        copy->Reparent(parent);
    return copy;
}

wxStripChart& wxStripChart::operator=(wxStripChart& other)
{
    wxCurvaBase::operator=(other);
    // Goes through SetHistSize and not a plain copy, so that the limit for this chart's own number
    // of plots applies.
    SetHistSize(other.GetHistSize());
    SetShift(other.GetShift());
    return *this;
}

wxCurvaBase& wxStripChart::Set(wxCurvaBase& other)
{
    wxCurvaBase::Set(other);
    if (auto* strip = dynamic_cast<wxStripChart*>(&other))
    {
        SetHistSize(strip->GetHistSize());
        SetShift(strip->GetShift());
    }
    return *this;
}

unsigned wxStripChart::AddPlot(const wxString& name, const wxPen& pen)
{
    // The plot starts with the chart's history size, which keeps its steps in line with those of
    // the X history.
    return wxCurvaBase::AddPlot(new wxStripPlot(name, GetHistSize(), pen));
}

// Each step costs one double for X and one for each plot. With one plot and 8-byte doubles that is
// 16 bytes, which allows 16777216 steps. The second bound keeps the conversion to a 32-bit
// unsigned in range.
unsigned wxStripChart::GetMaxHistSize() const
{
    const double perStep = sizeof(double) * (PlotNums() + 1.0);
    return static_cast<unsigned>(std::min(kMaxHistoryBytes / perStep, 4294967295.0));
}

void wxStripChart::SetHistSize(unsigned size)
{
    if (size == 0)
    {
        wxLogError(_("A strip history of 0 steps is refused; it keeps %u."), GetHistSize());
        return;
    }
    const unsigned limit = GetMaxHistSize();
    if (size > limit)
    {
        wxLogError(_("A strip history of %u steps does not fit in memory; it keeps %u."), size, limit);
        size = limit;
    }
    if (size == GetHistSize())
        return;
    // Rebuild works from the history's present state, so all plots are converted before Resize
    // changes it.
    for (unsigned i = 0; i < PlotNums(); ++i)
    {
        wxStripPlot& plot = Plot(i);
        plot.SetValues(m_history.Rebuild(plot.Values(), size));
    }
    m_history.Resize(size);
}

void wxStripChart::SetShift(double shift)
{
    m_shift = Clamp(shift);
}

void wxStripChart::GetRealRangeX(double& min, double& max, bool extra)
{
    // With no step recorded the limits stay reversed, and no extra margin is worked out from them.
    min = std::numeric_limits<double>::max();
    max = -min;
    const unsigned counter = m_history.GetCounter();
    for (unsigned s = m_history.GetStart(); s < counter; ++s)
    {
        const double x = m_history.GetX(s);
        min = std::min(min, x);
        max = std::max(max, x);
    }
    if (extra && counter > 0)
        AxisX().CalcExtraMinMax(min, max);
}

bool wxStripChart::AddStep(double x, const double* values, unsigned n)
{
    // Exactly one value per plot is required; a null pointer is accepted only when there are no
    // plots.
    if (n != PlotNums() || (n > 0 && !values))
        return false;
    // Written first, as drawing the newest segment reads this X value from the history. The step
    // counts as recorded only with Commit at the end, once every plot has its value.
    m_history.Write(x);
    const unsigned step = m_history.GetCounter();
    wxCurvaAxis& axisX = AxisX();
    double newMin = 0, newMax = 0;
    // Without a shift the range never jumps, and StripJumpRange is not even called.
    if (m_shift <= 0 || !StripJumpRange(axisX.GetMin(), axisX.GetMax(), x, m_shift, newMin, newMax))
    {
        const wxRect area = PlotArea().GetBounds();
        wxClientDC client(this);
        std::unique_ptr<wxGCDC> gcdc;
        if (GetRenderer())
            gcdc = std::make_unique<wxGCDC>(GetRenderer()->CreateContext(client));
        wxDC* dc = gcdc ? static_cast<wxDC*>(gcdc.get()) : &client;
        dc->SetClippingRegion(area);
        // Declared after the DCs and so destroyed before them, while the context it restores still
        // exists.
        const Aliased aliased(dc);
        const std::vector<double>& history = m_history.Values();
        for (unsigned i = 0; i < n; ++i)
        {
            wxStripPlot& plot = Plot(i);
            plot.AddStep(values[i], step);
            const int axis = GetPlotAxisNumber(i);
            // The first step has no predecessor to draw a line from; step 5 draws from 4 to 5. A
            // hidden plot has taken its value above all the same.
            if (step > 0 && plot.GetVisible() && axis >= 0 && axis < static_cast<int>(AxisYNums()))
                plot.Draw(dc, area, axisX, AxisY(static_cast<unsigned>(axis)), history, step - 1, step);
        }
        dc->DestroyClippingRegion();
    }
    else
    {
        axisX.SetRange(newMin, newMax);
        for (unsigned i = 0; i < n; ++i)
            Plot(i).AddStep(values[i], step);
        // Refresh only queues the painting, so the Commit below is done before DrawPlots reads the
        // counter.
        Refresh();
    }
    m_history.Commit();
    return true;
}

void wxStripChart::DrawPlots(wxDC* dc, const wxRect& area, double xmin, double)
{
    if (PlotNums() == 0)
        return;
    const unsigned counter = m_history.GetCounter();
    unsigned first = m_history.GetStart();
    // Passes over the steps left of the visible range: with xmin at 10 and X values 8, 9, 10 and
    // 11, drawing starts at 10.
    if (m_shift > 0)
        while (first < counter && m_history.GetX(first) < xmin)
            ++first;
    // The counter is unsigned, so counter - 1 below would wrap round to a huge step number if
    // nothing were recorded.
    if (counter == 0)
        return;
    dc->SetClippingRegion(area);
    const Aliased aliased(dc);
    for (unsigned i = 0; i < PlotNums(); ++i)
    {
        const int axis = GetPlotAxisNumber(i);
        if (Plot(i).GetVisible() && axis >= 0 && axis < static_cast<int>(AxisYNums()))
            Plot(i).Draw(dc, area, AxisX(), AxisY(static_cast<unsigned>(axis)), m_history.Values(), first,
                         counter - 1);
    }
    dc->DestroyClippingRegion();
}

bool wxStripChart::Save()
{
    if (!wxCurvaBase::Save())
        return false;
    wxConfigBase* config = wxCurvaConfig();
    config->Write("HistSize", static_cast<long>(GetHistSize()));
    config->Write("Shift", m_shift);
    return true;
}

bool wxStripChart::Load()
{
    if (!wxCurvaBase::Load())
        return false;
    wxConfigBase* config = wxCurvaConfig();
    // A missing entry reads as 1000 steps. A negative one is passed on as 0, which SetHistSize
    // refuses, so the present size stays.
    const long size = config->ReadLong("HistSize", 1000);
    // A stored size below 0 or past what an unsigned holds cannot be a history; the limit takes it.
    SetHistSize(size < 0 ? 0u
                         : static_cast<unsigned>(std::min<long>(size, std::numeric_limits<unsigned>::max())));
    SetShift(config->ReadDouble("Shift", 0.001));
    return true;
}

int wxStripChart::SetupDlg(wxWindow* parent)
{
    wxStripAttrDlg dialog(parent, *this, _("Set Strip Attributes"));
    const int result = dialog.ShowModal();
    // Settings are taken over only after OK, through the assignment above with its checks on size
    // and shift. The cast relies on the dialog holding a strip chart.
    if (result == wxID_OK)
        *this = static_cast<wxStripChart&>(dialog.GetAttr());
    return result;
}
