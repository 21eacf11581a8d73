// The Analysis commands of the main frame: the channels picked in the channel dialog, the frame each
// command opens with its own copy of the data, Cancel, the orbit of a block opened from a file, and the
// cepstrum of a spectrum shown without decibels.

#include "realtime/frame/cepstrumchart.h"
#include "realtime/frame/channelsdlg.h"
#include "realtime/frame/mychart.h"
#include "realtime/tests/livemeter_case.h"
#include "testsupport/modal_answers.h"
#include "wxCurva/windows/curvachartex.h"
#include "wxDbChart/analysischarts.h"

#include <wx/choice.h>

namespace
{
class Analysis : public LiveMeterCase
{
protected:
    // The simulator with two channels of 2048 samples at 25.6 kHz and the settings given, after Run once.
    void RunOnce(const std::string& settings = std::string())
    {
        Link("DL_Dsku.so");
        WriteBytes(bin + "/test.ini", "ADC=Simulator\n" + SimulatorIni("[SettingsUI]\n" + settings));
        ASSERT_NE(Start({"-i", "test.ini"}), nullptr);
        for (int id = ID_RT_ORBIT; id <= ID_RT_CEPSTRUM; ++id)
            EXPECT_FALSE(frame->IsCommandEnabled(id)) << id;
        Click(ID_RT_START_ONCE);
        ASSERT_TRUE(WaitFor([&] { return frame->GetBlockCount() == 1; }));
        for (int id = ID_RT_ORBIT; id <= ID_RT_CEPSTRUM; ++id)
            EXPECT_TRUE(frame->IsCommandEnabled(id)) << id;
    }

    // The command clicked with the channel dialog answered: X input 1, Y input 2. The frame it opened.
    template <class T>
    T* Open(int id, int answer = wxID_OK)
    {
        ModalAnswers answers;
        answers.Answer<wxChannelsDlg>(answer,
                                      [this](wxChannelsDlg& dialog)
                                      {
                                          dialogTitle = dialog.GetTitle();
                                          oneChannel = dialog.GetChoiceY() == nullptr;
                                          if (dialog.GetChoiceY())
                                              dialog.GetChoiceY()->SetSelection(1);
                                      });
        const std::vector<wxWindow*> before(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        Click(id);
        Pump();
        for (wxWindow* window : wxTopLevelWindows)
        {
            if (std::find(before.begin(), before.end(), window) == before.end() && dynamic_cast<T*>(window))
                return static_cast<T*>(window);
        }
        return nullptr;
    }

    wxString dialogTitle;
    bool oneChannel = false;
};
} // namespace

TEST_F(Analysis, EachCommandOpensItsFrameOnThePickedChannels)
{
    RunOnce();
    const struct
    {
        int id;
        const char* title;
        bool one;
        const char* description; // of plot 0
    } cases[] = {{ID_RT_ORBIT, "Orbit Y(X)", false, "Input 2(Input 1)"},
                 {ID_RT_FULL_SPECTRUM, "Full Spectrum Y(X)", false, "Input 2(Input 1)"},
                 {ID_RT_POLAR, "Polar plot", true, ""},
                 {ID_RT_BODE, "Bode", false, "Input 2(Input 1)"},
                 {ID_RT_CORRELATION, "Correlation function", false, "Input 2(Input 1)"},
                 {ID_RT_CEPSTRUM, "Cepstral analysis", true, ""}};
    for (const auto& c : cases)
    {
        wxCurvaFrame* opened = Open<wxCurvaFrame>(c.id);
        ASSERT_NE(opened, nullptr) << c.title;
        EXPECT_EQ(dialogTitle, "Select channels for processing");
        EXPECT_EQ(oneChannel, c.one) << c.title;
        EXPECT_EQ(opened->GetTitle(), c.title);
        EXPECT_TRUE(opened->IsShown()) << c.title;
        EXPECT_GT(opened->Chart().Plot(0).Data().GetSize(), 0u) << c.title;
        EXPECT_EQ(opened->Chart().Plot(0).GetDesc(), c.description) << c.title;
        opened->Destroy();
        Pump();
    }
}

TEST_F(Analysis, CancelOpensNothing)
{
    RunOnce();
    for (int id = ID_RT_ORBIT; id <= ID_RT_CEPSTRUM; ++id)
        EXPECT_EQ(Open<wxCurvaFrame>(id, wxID_CANCEL), nullptr) << id;
}

TEST_F(Analysis, AnOrbitOfABlockFromAFileIsUnfiltered)
{
    // The band-pass filter of the orbit, which the file's block of rotation frequency 0 leaves out.
    RunOnce("OrbitFilter=2\n");
    ASSERT_GT(frame->GetLastRotation(), 0.0);
    ASSERT_TRUE(frame->SaveDsk(bin + "/m.dsk", 4));
    ASSERT_TRUE(frame->OpenDataFile(0, bin + "/m.dsk"));
    EXPECT_EQ(frame->GetLastRotation(), 0.0);
    OrbitChart* orbit = Open<OrbitChart>(ID_RT_ORBIT);
    ASSERT_NE(orbit, nullptr);
    wxCurvaChartEx& waveform = frame->GetWaveformChart()->ChartEx();
    const vData& shown = orbit->Chart().Plot(0).Data();
    ASSERT_EQ(shown.GetSize(), 2048u);
    for (unsigned k = 0; k < 2048; k += 137)
    {
        EXPECT_EQ(shown.GetX()->GetValue(k), waveform.Plot(0).Data().GetValue(k)) << k;
        EXPECT_EQ(shown.GetValue(k), waveform.Plot(1).Data().GetValue(k)) << k;
    }
}

TEST_F(Analysis, TheCepstrumOfASpectrumWithoutDecibels)
{
    RunOnce();
    CepstrumChart* cepstrum = Open<CepstrumChart>(ID_RT_CEPSTRUM);
    ASSERT_NE(cepstrum, nullptr);
    const vData& shown = cepstrum->Chart().Plot(0).Data();
    // 1024 lines 12.5 Hz apart.
    ASSERT_EQ(shown.GetSize(), 1024u);
    EXPECT_DOUBLE_EQ(shown.GetX()->GetStep(), 0.5 / 12800);
    EXPECT_EQ(cepstrum->Chart().Plot(0).GetName(), "Input 1");
    EXPECT_EQ(cepstrum->Chart().Title().GetText(), "Cepstrum\nCepstrum");
    EXPECT_EQ(cepstrum->Chart().AxisX().GetName(), "Quefrency");
    // The spectrum on its page is left as it was shown.
    EXPECT_LT(frame->GetSpectrumChart()->ChartEx().Plot(0).Data().GetMax(), 10.0);
}
