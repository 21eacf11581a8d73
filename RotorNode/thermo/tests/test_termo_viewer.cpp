// The thermogram viewer on the display, opened from a small owner as the page opens it: its fitted zoom
// and zoom steps, the values it edits, Save answered by the owner, closing with and without changes, and
// the owner going while a viewer is open.
#include "RotorNode/thermo/tests/viewer_case.h"

#include "RotorNode/thermo/hist_chart.h"
#include "RotorNode/thermo/termo_pict_panel.h"
#include "testsupport/dialogs.h"
#include "testsupport/modal_answers.h"
#include "testsupport/scoped_wx_locale.h"
#include "wxUtils/number_text.h"

#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <unistd.h>

namespace
{
// The search covers the viewer and its descendants. The cast gives null both for a name that is
// not found and for a window of another class; the failure is reported under the name, but the
// null is still returned to the caller.
template <class T>
T* Named(wxWindow* viewer, const char* name)
{
    auto* window = dynamic_cast<T*>(wxWindow::FindWindowByName(name, viewer));
    EXPECT_TRUE(window) << name;
    return window;
}

// SetValue moves the thumb without sending an event, so the scroll event a released drag would
// send is made by hand. ProcessEvent runs the handlers before it returns, and the new zoom can be
// read at once.
void SlideTo(wxSlider* slider, int value)
{
    slider->SetValue(value);
    wxScrollEvent event(wxEVT_SCROLL_CHANGED, slider->GetId(), value);
    event.SetEventObject(slider);
    slider->GetEventHandler()->ProcessEvent(event);
}

// One wheel step over the picture.
void Wheel(wxTermoPictPanel* panel, int rotation)
{
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.m_wheelRotation = rotation;
    // One notch is a rotation as large as the delta, so the tests pass 120 for a step up and -120
    // for a step down.
    event.m_wheelDelta = 120;
    event.SetEventObject(panel);
    panel->GetEventHandler()->ProcessEvent(event);
}

// A check box ticked or cleared as a click does.
void Toggle(wxWindow* window)
{
    auto* box = static_cast<wxCheckBox*>(window);
    // SetValue on a check box sends no event either. The box is changed first, so that a handler
    // finds the same state in the control and in the event.
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetInt(box->GetValue());
    event.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(event);
}

bool SaveEnabled(wxWindow* viewer)
{
    return viewer->FindWindow(ID_TERMO_STORE_INFO)->IsEnabled();
}

using TermoViewer = ViewerCase;

TEST_F(TermoViewer, FittedZoomAndSliderRange)
{
    struct Case
    {
        const char* name;
        int width, height;
        int zoom, min, max;
    };
    // The fitted zoom is 64000 / width: 64000 / 640 = 100, 64000 / 320 = 200, and 62.5 is cut to
    // 62. It is also the slider's maximum in the three cases, while the minimum is 100 for the
    // small picture and 50 for the others.
    const std::vector<Case> cases = {
        {"640 x 480", 640, 480, 100, 50, 100},
        {"320 x 240", 320, 240, 200, 100, 200},
        {"1024 x 768: 64000 / 1024 in integers", 1024, 768, 62, 50, 62},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxTermoPictFrame* viewer = Open(Ramp(c.width, c.height));
        ASSERT_TRUE(viewer);
        EXPECT_EQ(c.zoom, viewer->GetZoom());
        auto* slider = Named<wxSlider>(viewer, "zoom");
        EXPECT_EQ(c.min, slider->GetMin());
        EXPECT_EQ(c.max, slider->GetMax());
        // The panel's size is cut to whole pixels too: 1024 * 62 / 100 gives 634 and 768 * 62 /
        // 100 gives 476.
        EXPECT_EQ(wxSize(c.width * c.zoom / 100, c.height * c.zoom / 100), viewer->Panel()->GetMinSize());
        // A top-level window is deleted in idle time after Destroy, so the idle step is needed
        // before the next case opens its viewer.
        viewer->Destroy();
        wxTheApp->ProcessIdle();
    }
}

TEST_F(TermoViewer, ZoomSteps)
{
    // This width gives the narrow range 50 to 62, so both ends are reached within a few steps.
    wxTermoPictFrame* viewer = Open(Ramp(1024, 768));
    ASSERT_TRUE(viewer);
    auto* slider = Named<wxSlider>(viewer, "zoom");
    Wheel(viewer->Panel(), 120);
    EXPECT_EQ(62, viewer->GetZoom()) << "a wheel step up at the maximum changes nothing";
    // The dragged value goes to the nearest ten, 57 to 60, and the wheel step below then takes 10
    // off, to 50.
    SlideTo(slider, 57);
    EXPECT_EQ(60, viewer->GetZoom()) << "a drag to 57 gives 60";
    Wheel(viewer->Panel(), -120);
    EXPECT_EQ(50, viewer->GetZoom());
    Wheel(viewer->Panel(), -120);
    EXPECT_EQ(50, viewer->GetZoom()) << "a wheel step down at the minimum changes nothing";
    ClickButton(*viewer, ID_TERMO_RESET_ZOOM);
    EXPECT_EQ(100, viewer->GetZoom()) << "Reset sets 100 above the slider's maximum";
    EXPECT_EQ(wxSize(1024, 768), viewer->Panel()->GetMinSize());
    EXPECT_FALSE(viewer->InfoChanged()) << "zooming is no change of the thermogram";
}

TEST_F(TermoViewer, DistanceAndAmbientTexts)
{
    struct Case
    {
        const char* typed;
        double stored;
        const char* shown;
    };
    struct LocaleCase
    {
        const char* locale;
        std::vector<Case> cases;
    };
    // The rows of a locale run on one viewer, so each starts from what the row before left:
    // "letters" stores nothing and the 7.5 stays. A value outside 0 to 100 is set to the nearer
    // limit and its text rewritten with two decimals; a value inside keeps the text as typed.
    // Under the German locale both 7,5 and 2.5 are read as numbers.
    const std::vector<LocaleCase> locales = {
        {"C", {{"150", 100, "100.00"}, {"-3", 0, "0.00"}, {"7.5", 7.5, "7.5"}, {"letters", 7.5, "letters"}}},
        {"de_DE.UTF-8", {{"150", 100, "100,00"}, {"7,5", 7.5, "7,5"}, {"2.5", 2.5, "2.5"}}},
    };
    for (const LocaleCase& l : locales)
    {
        SCOPED_TRACE(l.locale);
        // The locale must be set before the viewer opens, as the opening texts are already written
        // in its notation, and it lasts until the viewer is destroyed at the end of the pass.
        const ScopedWxLocale locale(l.locale);
        ASSERT_TRUE(locale.Active());
        wxTermoPictFrame* viewer = Open(Ramp(32, 24));
        ASSERT_TRUE(viewer);
        auto* distance = Named<wxTextCtrl>(viewer, "distance");
        EXPECT_EQ(NumberToText(2, 2), distance->GetValue())
            << "the opening distance in the locale's notation";
        EXPECT_FALSE(SaveEnabled(viewer));
        for (const Case& c : l.cases)
        {
            SCOPED_TRACE(c.typed);
            // SetValue on a text control sends a text event, unlike ChangeValue, so the viewer's
            // handler has run before the next line.
            distance->SetValue(c.typed);
            EXPECT_EQ(c.stored, viewer->Block().info.distance);
            EXPECT_EQ(c.shown, distance->GetValue());
            EXPECT_TRUE(SaveEnabled(viewer));
        }
        viewer->Destroy();
        wxTheApp->ProcessIdle();
    }
}

TEST_F(TermoViewer, SaveStoresThroughThePage)
{
    HxCameraFile file = Ramp(32, 24);
    sIRMarker point(TERMO_MARKER_POINT, 3, 4, "P1", 0, "", *wxBLACK);
    wxTermoPictFrame* viewer = Open(file, {point});
    ASSERT_TRUE(viewer);
    Named<wxTextCtrl>(viewer, "ambient")->SetValue("25.5");
    Named<wxTextCtrl>(viewer, "comment")->SetValue("bearing hot");

    // The page is asked in both rounds and notes the event; this flag decides what it answers.
    page->stores = false;
    ClickButton(*viewer, ID_TERMO_STORE_INFO);
    EXPECT_EQ(std::vector<int>{ID_TERMO_STORE_INFO}, page->events);
    EXPECT_TRUE(viewer->InfoChanged()) << "a refused store keeps the change";
    EXPECT_TRUE(SaveEnabled(viewer));

    page->stores = true;
    page->events.clear();
    ClickButton(*viewer, ID_TERMO_STORE_INFO);
    // The marker was opened with the file but not changed, so no event for storing markers comes
    // along.
    EXPECT_EQ(std::vector<int>{ID_TERMO_STORE_INFO}, page->events);
    // The events were cleared between the two presses but the ids were not, so the id of the
    // refused store is still in front of the second one.
    EXPECT_EQ(std::vector<long>({4711, 4711}), page->ids);
    EXPECT_EQ(25.5, page->block.info.ambient);
    EXPECT_EQ("bearing hot", page->block.info.comment);
    EXPECT_FALSE(viewer->InfoChanged());
    EXPECT_FALSE(SaveEnabled(viewer));
}

TEST_F(TermoViewer, ClosingAsks)
{
    struct Case
    {
        const char* name;
        std::function<void(wxTermoPictFrame*)> change;
        int answer;
        bool asked;
        // The events the page is expected to get, in order; empty where nothing may be stored.
        std::vector<int> stored;
        bool open;
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](wxTermoPictFrame*) {}, wxID_YES, false, {}, false},
        {"view options only",
         [](wxTermoPictFrame* v)
         {
             Toggle(Named<wxCheckBox>(v, "gradient"));
             Toggle(Named<wxCheckBox>(v, "percent"));
             Toggle(v->FindWindow(ID_TERMO_SHOW_TEMPERATURE));
             // The spin event goes straight to the frame with the alpha control as its object. The
             // 20 travels in the event; the control's own value is not set.
             wxSpinEvent spin(wxEVT_SPINCTRL, wxID_ANY);
             spin.SetEventObject(Named<wxSpinCtrl>(v, "alpha"));
             spin.SetPosition(20);
             v->GetEventHandler()->ProcessEvent(spin);
         },
         wxID_YES,
         false,
         {},
         false},
        {"a marker deleted, Yes: only the markers",
         [](wxTermoPictFrame* v) { ClickButton(*v, ID_TERMO_DELETE_ALL); },
         wxID_YES,
         true,
         {ID_TERMO_STORE_MARKERS},
         false},
        {"a value changed, No",
         [](wxTermoPictFrame* v) { Named<wxTextCtrl>(v, "ambient")->SetValue("30"); },
         wxID_NO,
         true,
         {},
         false},
        {"a value changed, Cancel",
         [](wxTermoPictFrame* v) { Named<wxTextCtrl>(v, "ambient")->SetValue("30"); },
         wxID_CANCEL,
         true,
         {},
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The page is shared by the cases, so the events of the case before must go first.
        page->events.clear();
        wxTermoPictFrame* viewer =
            Open(Ramp(32, 24), {sIRMarker(TERMO_MARKER_POINT, 1, 1, "P1", 0, "", *wxBLACK)});
        ASSERT_TRUE(viewer);
        c.change(viewer);
        ModalAnswers answers;
        // The answer has to be in place before Close, since a message box would otherwise wait for
        // a user. Cases that expect no question have Yes prepared too: an unexpected question
        // would then show in the message count.
        answers.Answer<wxMessageDialog>(c.answer);
        viewer->Close();
        wxTheApp->ProcessIdle();
        EXPECT_EQ(c.asked ? 1u : 0u, answers.Messages().size());
        EXPECT_EQ(c.stored, page->events);
        // The search compares addresses and does not read through the pointer, so it is valid even
        // when the viewer has already been deleted.
        const bool open =
            std::find(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), viewer) != wxTopLevelWindows.end();
        EXPECT_EQ(c.open, open);
        // After Cancel the viewer is still there. Destroy sends no close event, so the question
        // does not come a second time.
        if (open)
            viewer->Destroy();
        wxTheApp->ProcessIdle();
    }
}

TEST_F(TermoViewer, ClosingAfterARefusedStoreStaysOpen)
{
    wxTermoPictFrame* viewer = Open(Ramp(32, 24));
    ASSERT_TRUE(viewer);
    Named<wxTextCtrl>(viewer, "ambient")->SetValue("30");
    page->stores = false;
    ModalAnswers answers;
    answers.Answer<wxMessageDialog>(wxID_YES);
    viewer->Close();
    wxTheApp->ProcessIdle();
    // Yes leads to one attempt to store. As the page refuses it, the close is given up and the
    // change is kept, so that the user loses nothing.
    EXPECT_EQ(std::vector<int>{ID_TERMO_STORE_INFO}, page->events);
    EXPECT_NE(wxTopLevelWindows.end(), std::find(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), viewer));
    EXPECT_TRUE(viewer->InfoChanged());
}

TEST_F(TermoViewer, VoiceButtons)
{
    wxTermoPictFrame* silent = Open(Ramp(32, 24));
    ASSERT_TRUE(silent);
    EXPECT_FALSE(silent->FindWindow(ID_TERMO_VOICE_PLAY)->IsEnabled()) << "a file without a voice note";

    HxCameraFile file = Ramp(32, 24);
    file.wave = WaveFile(800);
    wxTermoPictFrame* viewer = Open(file);
    ASSERT_TRUE(viewer);
    wxWindow* play = viewer->FindWindow(ID_TERMO_VOICE_PLAY);
    ASSERT_TRUE(play->IsEnabled());
    ClickButton(*viewer, ID_TERMO_VOICE_PLAY);
    // What the tooltip must say depends on the machine the test runs on: without a writable sound
    // device it names the missing device, with one it must not.
    const bool sound = access("/dev/dsp", W_OK) == 0;
    EXPECT_EQ(sound, !play->GetToolTipText().Contains("no sound device"));
    ClickButton(*viewer, ID_TERMO_VOICE_STOP);
}

TEST_F(TermoViewer, OwnerGoesFirst)
{
    // The page closes its viewers as it goes: the one with changes asks and stores on Yes.
    wxTermoPictFrame* changed = Open(Ramp(32, 24));
    // This viewer has no changes and must close without a question, which is why one message is
    // expected for two viewers.
    wxTermoPictFrame* unchanged = Open(Ramp(16, 12));
    ASSERT_TRUE(changed && unchanged);
    Named<wxTextCtrl>(changed, "ambient")->SetValue("30");
    {
        ModalAnswers answers;
        answers.Answer<wxMessageDialog>(wxID_YES);
        wxTermoPictFrame::CloseViewersOf(page);
        EXPECT_EQ(1u, answers.Messages().size());
    }
    EXPECT_EQ(std::vector<int>{ID_TERMO_STORE_INFO}, page->events);
    wxTheApp->ProcessIdle();
    for (wxTermoPictFrame* viewer : {changed, unchanged})
        EXPECT_EQ(wxTopLevelWindows.end(),
                  std::find(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), viewer));

    // A page destroyed with a viewer still open: the viewer goes without reaching it.
    wxTermoPictFrame* left = Open(Ramp(32, 24));
    ASSERT_TRUE(left);
    Named<wxTextCtrl>(left, "ambient")->SetValue("31");
    // A chart window is opened as well, so the viewer has a window of its own to take along when
    // the page goes.
    ClickButton(*left, ID_TERMO_HISTOGRAM);
    page->Destroy();
    // The page must not be used after Destroy, so the pointer is cleared before the idle step
    // deletes what is left.
    page = nullptr;
    wxTheApp->ProcessIdle();
    // The changed ambient temperature does not hold the viewer back here: with its page gone it
    // closes with the change unsaved.
    EXPECT_EQ(wxTopLevelWindows.end(), std::find(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), left));
}
} // namespace
