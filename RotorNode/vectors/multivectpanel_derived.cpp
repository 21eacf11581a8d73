// The panel's derived views: cepstrum, autocorrelation, cross-correlation and spectrum of the vectors
// shown, each opened in a new multi-vector frame.

#include "RotorNode/vectors/derived_views.h"
#include "RotorNode/vectors/multivectpanel.h"
#include "RotorNode/vectors/vectframes.h"
#include "wxDbChart/dataviewchart.h"
#include "wxDbVibro/plant/db_decibels.h"

namespace
{
// These codes go into the window bits of a derived block's flags: both correlations store
// kUniformWindow, OnSpectrum stores kHammingWindow, and OnCepstrum passes on its source's flags
// instead.
constexpr std::uint8_t kUniformWindow = 0;
constexpr std::uint8_t kHammingWindow = 2;
} // namespace

// The result names each derived frame: a title "Pump\nBearing 2" gives "Pump", and a title without
// a line break is returned whole.
wxString wxMultiVectPanel::FirstTitleLine() const
{
    return Chart().Title().GetText().BeforeFirst('\n');
}

// The correlations and the spectrum take their input from here, so they work on the argument range
// the X axis shows at that moment, and zooming in first changes their result. A plot number past
// the last plot gives an empty vector.
std::vector<double> wxMultiVectPanel::PlotShownSamples(unsigned plot) const
{
    wxDataViewChartEx& chart = Chart();
    if (plot >= chart.PlotNums())
        return {};
    return ShownSamples(chart.wxCurvaBase::Plot(plot).Data(), chart.AxisX().GetMin(), chart.AxisX().GetMax());
}

wxMultiVectFrame* wxMultiVectPanel::NewDerivedFrame() const
{
    // The frame takes a non-const panel as its first argument while this method is const, hence
    // the cast. The frame is not shown yet: the handlers fill it first and then call Show.
    return new wxMultiVectFrame(const_cast<wxMultiVectPanel*>(this), FirstTitleLine(), m_db,
                                wxDefaultPosition, wxDefaultSize, kVectorFrameStyle);
}

// Builds a vector from computed values and hands it to the frame's panel. Name, title, time and F0
// come from the source, so fault frequencies can still be worked out in the new frame; the unit
// comes from this panel, and step is the spacing of the new argument axis.
void wxMultiVectPanel::AddDerivedVector(wxMultiVectFrame& frame, const wxVectorData& source,
                                        std::vector<double>&& values, double step, char subtype, char kind,
                                        std::uint8_t flags)
{
    char unit = 'A';
    bool decibel = false;
    GetUnitAndDecibel(unit, decibel);
    sCompBlock block{};
    block.DX = step;
    block.F0 = source.GetBlock().F0;
    // The length has to be read before the values are moved into the vector below.
    block.Len = static_cast<std::int32_t>(values.size());
    block.Navg = 1;
    block.unit = unit;
    block.subtype = subtype;
    block.kind = kind;
    // Other flag bits of the source describe data that no longer exist here, so only the window
    // bits pass.
    block.flags = flags & compWindowMask;
    wxVectorData derived;
    derived.AttachData(block, std::move(values));
    derived.m_name = source.m_name;
    derived.m_description = source.m_description;
    derived.m_title = source.m_title;
    derived.m_time = source.m_time;
    frame.GetPanel()->AddVector(derived);
}

void wxMultiVectPanel::CopyFaultSets(wxMultiVectPanel& target) const
{
    if (m_faultSets.empty() || target.m_faultSets.empty())
        return;
    // The first set is present in both panels, so only its visibility is carried over, and being
    // the current set here counts as shown. The remaining sets are appended.
    target.m_faultSets.front().shown = m_faultSets.front().shown || m_currentFaultSet == 0;
    for (size_t i = 1; i < m_faultSets.size(); ++i)
    {
        FaultFreqSet set = m_faultSets[i];
        // An id of zero makes UpdateFaultTexts create a label in the target's own chart; the old
        // id belongs to this panel's chart.
        set.textId = 0;
        target.m_faultSets.push_back(set);
    }
}

// Unlike the other derived views, this one uses the whole plotted spectrum and not just the shown
// range.
void wxMultiVectPanel::OnCepstrum(wxCommandEvent&)
{
    wxDataViewChartEx& chart = Chart();
    char unit = 'A';
    bool decibel = false;
    GetUnitAndDecibel(unit, decibel);
    wxMultiVectFrame* frame = NewDerivedFrame();
    for (unsigned i = 0; i < m_vectors.size() && i < chart.PlotNums(); ++i)
    {
        const vData& data = chart.wxCurvaBase::Plot(i).Data();
        std::vector<double> values(data.GetData(), data.GetData() + data.GetSize());
        // The transform is fed decibels, so a linear spectrum is converted in place first, while
        // one already in decibels is left alone.
        if (!decibel && m_decibelRef)
            m_decibelRef->ToDecibels(values.data(), values.size(), unit, values.data());
        const sCompBlock& source = m_vectors[i].GetBlock();
        const double step = 0.5 / (static_cast<double>(values.size()) * source.DX);
        if (SpectrumCepstrum(values))
            AddDerivedVector(*frame, m_vectors[i], std::move(values), step, 'P', 'T', source.flags);
    }
    CopyFaultSets(*frame->GetPanel());
    frame->Show();
}

void wxMultiVectPanel::OnCorrelation(wxCommandEvent&)
{
    wxMultiVectFrame* frame = NewDerivedFrame();
    for (unsigned i = 0; i < m_vectors.size() && i < Chart().PlotNums(); ++i)
    {
        std::vector<double> values;
        // A plot whose correlation cannot be computed is left out, and the frame still opens with
        // the others.
        if (NormalisedCorrelation(PlotShownSamples(i), values))
            AddDerivedVector(*frame, m_vectors[i], std::move(values), m_vectors[i].GetBlock().DX, 'A', 'T',
                             kUniformWindow);
    }
    CopyFaultSets(*frame->GetPanel());
    frame->Show();
}

void wxMultiVectPanel::OnCrossCorrelation(wxCommandEvent&)
{
    wxDataViewChartEx& chart = Chart();
    wxMultiVectFrame* frame = NewDerivedFrame();
    const unsigned active = chart.GetActivePlot();
    if (active < m_vectors.size())
    {
        // The active plot is the reference for every pair. It also goes through the loop itself,
        // so its correlation with itself appears among the results.
        const std::vector<double> reference = PlotShownSamples(active);
        for (unsigned i = 0; i < m_vectors.size() && i < chart.PlotNums(); ++i)
        {
            std::vector<double> values;
            if (!NormalisedCrossCorrelation(reference, PlotShownSamples(i), values))
                continue;
            wxVectorData source = m_vectors[i];
            // The description tells which pair was correlated: vector "V2" against an active "V1"
            // reads "V2(V1)". A copy of the source is edited so that the panel's own vector keeps
            // its text.
            source.m_description = m_vectors[i].m_name + "(" + m_vectors[active].m_name + ")";
            AddDerivedVector(*frame, source, std::move(values), source.GetBlock().DX, 'C', 'T',
                             kUniformWindow);
        }
    }
    CopyFaultSets(*frame->GetPanel());
    frame->Show();
}

void wxMultiVectPanel::OnSpectrum(wxCommandEvent&)
{
    wxMultiVectFrame* frame = NewDerivedFrame();
    for (unsigned i = 0; i < m_vectors.size() && i < Chart().PlotNums(); ++i)
    {
        std::vector<double> values;
        double df = 0;
        const sCompBlock& source = m_vectors[i].GetBlock();
        // WaveformSpectrum also sets df, the line spacing that becomes the new vector's step; the
        // subtype stays that of the waveform.
        if (WaveformSpectrum(PlotShownSamples(i), source.DX, values, df))
            AddDerivedVector(*frame, m_vectors[i], std::move(values), df, source.subtype, 'S',
                             kHammingWindow);
    }
    CopyFaultSets(*frame->GetPanel());
    frame->Show();
}
