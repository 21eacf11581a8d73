// The panel's analysis commands on a simultaneous pair of sine waveforms and on a spectrum: the frames
// they open, the derived vectors' lengths, steps, kinds and unit, the fault sets they take along, and the
// orbit and polar frames' data and colour.

#include "RotorNode/tests/multivectpanel_case.h"
#include "RotorNode/vectors/vectframes.h"
#include "wxDbChart/analysischarts.h"

#include <wx/radiobut.h>

#include <cmath>

namespace
{
// Two channels of one measurement: x = sin and y = cos of 25 cycles in 1024 samples at 1 ms (line 25).
std::vector<wxVectorData> SinePair(double f0 = 25)
{
    std::vector<wxVectorData> pair;
    for (int channel = 0; channel < 2; ++channel)
    {
        std::vector<double> values(1024);
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = std::sin(2 * M_PI * 25 * static_cast<double>(i) / 1024 + channel * M_PI / 2);
        // f0 goes only into the vector's rotation frequency; the samples stay the same. 25 cycles
        // in 1.024 s are 24.41 Hz, so the signal does not sit exactly at the default F0 of 25 Hz.
        pair.push_back(Vector('T', 'R', values, 0.001, f0));
        pair.back().m_name = channel == 0 ? "X" : "Y";
        pair.back().m_description = channel == 0 ? "Bearing (X)" : "Bearing (Y)";
    }
    return pair;
}

class VectorCommands : public MultiVectPanel
{
protected:
    // A failed ASSERT here leaves only this helper, not the test that called it, and the tools are
    // then not built.
    void ShowPair(double f0 = 25)
    {
        MakePanel();
        ASSERT_TRUE(panel->AddVectors(SinePair(f0)));
        panel->BuildTools();
    }
    // ProcessEvent handles the command before it returns, so a frame it opens can be looked for at
    // once.
    void Fire(int id, wxEventType type = wxEVT_BUTTON)
    {
        wxCommandEvent event(type, id);
        event.SetEventObject(panel);
        panel->GetEventHandler()->ProcessEvent(event);
    }
    // The frames of type T the panel opened, in order.
    template <class T>
    std::vector<T*> Frames()
    {
        std::vector<T*> frames;
        // Derived frames are children of the panel, next to its tool controls; the cast passes
        // over whatever is not a T.
        for (wxWindow* child : panel->GetChildren())
        {
            if (auto* frame = dynamic_cast<T*>(child))
                frames.push_back(frame);
        }
        return frames;
    }
    // Fires the command and returns the one new frame of type T. It compares counts, so frames
    // left from earlier commands do no harm: with one orbit open, a second makes two and the last
    // is returned. The result is null when none opened, but also when more than one did.
    template <class T>
    T* Opened(int id, wxEventType type = wxEVT_BUTTON)
    {
        const size_t before = Frames<T>().size();
        Fire(id, type);
        const std::vector<T*> frames = Frames<T>();
        return frames.size() == before + 1 ? frames.back() : nullptr;
    }
};
} // namespace

TEST_F(VectorCommands, DerivedViewsOfASimultaneousPair)
{
    ShowPair();
    // SetValue sends no event, so the commands can learn of V only from the button's own state.
    static_cast<wxRadioButton*>(Tool(ID_VECTOR_UNIT_V))->SetValue(true);
    // From 1024 samples: the cross-correlation has 1024 + 1 lags, the correlation 513, and the
    // spectrum 1024 / 2 lines of 1 / (1024 x 0.001 s) = 0.977 Hz.
    const struct
    {
        int id;
        wxEventType type;
        unsigned length;
        double step;
        char subtype;
        char kind;
        int window;
    } cases[] = {
        {ID_VECTOR_CORRELATION, wxEVT_BUTTON, 513, 0.001, 'A', 'T', 0},
        {ID_VECTOR_CROSS_CORRELATION, wxEVT_MENU, 1025, 0.001, 'C', 'T', 0},
        {ID_VECTOR_SPECTRUM, wxEVT_MENU, 512, 1 / 1.024, 'R', 'S', 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        wxMultiVectFrame* frame = Opened<wxMultiVectFrame>(c.id, c.type);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->IsShown());
        const std::vector<wxVectorData>& vectors = frame->GetPanel()->GetVectors();
        ASSERT_EQ(vectors.size(), 2u);
        for (const wxVectorData& v : vectors)
        {
            const sCompBlock& block = v.GetBlock();
            EXPECT_EQ(block.Len, static_cast<int>(c.length));
            EXPECT_DOUBLE_EQ(block.DX, c.step);
            EXPECT_EQ(block.subtype, c.subtype);
            EXPECT_EQ(block.kind, c.kind);
            EXPECT_EQ(block.flags, c.window);
            EXPECT_EQ(block.Navg, 1);
            EXPECT_EQ(block.unit, 'V') << "the unit selected, not the stored one";
            EXPECT_EQ(block.F0, 25);
        }
        EXPECT_EQ(vectors[0].m_time, panel->GetVectors()[0].m_time);
    }
    // Against the active plot, X: Y(X) at index 1, lag 0 in the middle.
    const wxVectorData& cross = Frames<wxMultiVectFrame>()[1]->GetPanel()->GetVectors()[1];
    EXPECT_EQ(cross.m_description, "Y(X)");
    // 512 is the middle of 1025 lags. There the sum of sine times cosine over 25 whole cycles
    // cancels.
    EXPECT_NEAR(cross.GetBlock().data[512], 0, 1e-9) << "sine against cosine";
}

TEST_F(VectorCommands, ZoomedWaveformsGiveTheShownSamplesOnly)
{
    ShowPair();
    Chart().AxisX().SetRange(0.1, 0.3); // rows 100 to 300: 201 samples
    // The spectrum has 201 / 2 = 100 lines, rounded down. The odd 201 already has a middle for lag
    // 0, so the cross-correlation adds no lag as it does for 1024.
    const struct
    {
        int id;
        int length;
    } cases[] = {{ID_VECTOR_CORRELATION, 100}, {ID_VECTOR_CROSS_CORRELATION, 201}, {ID_VECTOR_SPECTRUM, 100}};
    for (const auto& c : cases)
    {
        wxMultiVectFrame* frame = Opened<wxMultiVectFrame>(c.id);
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->GetPanel()->GetVectors().size(), 2u);
        EXPECT_EQ(frame->GetPanel()->GetVectors()[0].GetBlock().Len, c.length) << c.id;
    }
    // The orbit opens another frame type but has to keep to the zoomed range too.
    OrbitChart* orbit = Opened<OrbitChart>(ID_VECTOR_ORBIT);
    ASSERT_NE(orbit, nullptr);
    EXPECT_EQ(orbit->Chart().Plot(0).Data().GetSize(), 201u);
}

TEST_F(VectorCommands, FaultSetsGoAlongIntoTheDerivedFrame)
{
    ShowPair();
    panel->AddFaultSet(3.0, "GMF");
    panel->ShowFaultSet(1, true, false);
    const struct
    {
        bool firstShown;
        bool expected;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases)
    {
        // The source's first set changes between the two rounds, and each round reads the new
        // frame just opened, not the earlier one.
        panel->ShowFaultSet(0, c.firstShown, false);
        wxMultiVectFrame* frame = Opened<wxMultiVectFrame>(ID_VECTOR_CORRELATION);
        ASSERT_NE(frame, nullptr);
        const std::vector<FaultFreqSet>& sets = frame->GetPanel()->GetFaultSets();
        ASSERT_EQ(sets.size(), 2u);
        EXPECT_EQ(sets[0].name, "RPM");
        // The first set is also accepted as shown when it is the source's current set, even if its
        // own flag is off.
        EXPECT_EQ(sets[0].shown, c.expected || panel->GetCurrentFaultSet() == 0);
        EXPECT_EQ(sets[1].name, "GMF");
        EXPECT_EQ(sets[1].factor, 3.0);
        EXPECT_EQ(sets[1].colour, panel->GetFaultSets()[1].colour);
        EXPECT_TRUE(sets[1].shown);
    }
}

TEST_F(VectorCommands, AnalysisFramesOfASimultaneousPair)
{
    ShowPair();
    BodeChart* bode = Opened<BodeChart>(ID_VECTOR_FREQUENCY_RESPONSE);
    ASSERT_NE(bode, nullptr);
    EXPECT_EQ(bode->GetTitle(), "Frequency response Y(X)");
    EXPECT_EQ(bode->Chart().Plot(0).Data().GetSize(), 512u);
    EXPECT_EQ(bode->Chart().Plot(1).GetDesc(), "Y(X)");
    // Plot 1 is the phase in degrees, read at the one line where both channels have a signal.
    EXPECT_NEAR(bode->Chart().Plot(1).Data().GetValue(25), 90, 1e-6) << "cos leads sin by a quarter turn";
    EXPECT_TRUE(bode->Chart().Title().GetText().StartsWith("P-101\n"));

    FullSpectrumChart* full = Opened<FullSpectrumChart>(ID_VECTOR_FULL_SPECTRUM);
    ASSERT_NE(full, nullptr);
    // 1025 is 2 x 512 + 1: the lines on both sides of zero and zero itself.
    EXPECT_EQ(full->Chart().Plot(0).Data().GetSize(), 1025u);
    EXPECT_EQ(full->Chart().AxisY(0).GetName(), Chart().AxisY(0).GetName());

    // The orbit of the active plot against plot 0 (plot 1 when the active one is 0), in its colour.
    for (unsigned active : {1u, 0u})
    {
        Chart().SetActivePlot(active);
        Chart().Plot(active).Pen().SetColour(active == 1 ? *wxRED : *wxBLUE);
        OrbitChart* orbit = Opened<OrbitChart>(ID_VECTOR_ORBIT, wxEVT_MENU);
        ASSERT_NE(orbit, nullptr);
        EXPECT_EQ(orbit->GetTitle(), "Orbit Y(X)");
        const wxCurvaPlot& plot = orbit->Chart().Plot(0);
        ASSERT_EQ(plot.Data().GetSize(), 1024u);
        // The orbit's X values come from the active plot and its Y values from the other, 1 -
        // active. At sample 5 sine is 0.694 and cosine 0.720, so swapped channels would show.
        EXPECT_EQ(plot.Data().GetX()->GetValue(5), Chart().Plot(active).Data().GetValue(5));
        EXPECT_EQ(plot.Data().GetValue(5), Chart().Plot(1 - active).Data().GetValue(5));
        EXPECT_EQ(plot.Pen().GetColour(), active == 1 ? *wxRED : *wxBLUE);
    }

    OrbitChart* polar = Opened<OrbitChart>(ID_VECTOR_POLAR);
    ASSERT_NE(polar, nullptr);
    EXPECT_EQ(polar->GetTitle(), "Polar plot");
    ASSERT_EQ(polar->Chart().PlotNums(), 2u);
    EXPECT_EQ(polar->Chart().Plot(0).GetName(), "X");
    EXPECT_EQ(polar->Chart().Plot(0).Pen().GetColour(), *wxBLUE);
    EXPECT_EQ(polar->Chart().Plot(1).Data().GetSize(), 360u);
}

TEST_F(VectorCommands, NoOrbitOrPolarPlotWithoutARotationFrequency)
{
    ShowPair(0);
    EXPECT_EQ(Opened<OrbitChart>(ID_VECTOR_ORBIT), nullptr);
    EXPECT_EQ(Opened<OrbitChart>(ID_VECTOR_POLAR), nullptr);
    // Opened also gives null for two new frames, so this makes sure that there is none.
    EXPECT_TRUE(Frames<OrbitChart>().empty());
}

TEST_F(VectorCommands, CepstrumOfASpectrumAndNoCorrelationOfZeros)
{
    Show({Spectrum()});
    wxMultiVectFrame* frame = Opened<wxMultiVectFrame>(ID_VECTOR_CEPSTRUM, wxEVT_MENU);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->GetPanel()->GetVectors().size(), 1u);
    const sCompBlock& block = frame->GetPanel()->GetVectors()[0].GetBlock();
    EXPECT_EQ(block.Len, 400);
    EXPECT_DOUBLE_EQ(block.DX, 0.0005);
    EXPECT_EQ(block.subtype, 'P');
    EXPECT_EQ(block.kind, 'T');
    EXPECT_EQ(block.flags, 1) << "the source's window";
    // The derived frame is a child of this panel and goes with it; frame and block are not to be
    // used until frame is set again.
    panel->Destroy();

    // A stretch of zeros has no correlation: the frame opens without it.
    Show({Waveform('R', 1024, 0)});
    frame = Opened<wxMultiVectFrame>(ID_VECTOR_CORRELATION);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->GetPanel()->GetVectors().empty());
}
