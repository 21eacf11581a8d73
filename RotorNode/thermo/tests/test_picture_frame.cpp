// The visual picture with the thermal one over it: blending, the combined picture, the file types its
// save picks from the path, a file that cannot be written, and the shift the viewer reads back.
#include "RotorNode/thermo/picture_frame.h"

#include "RotorNode/thermo/tests/viewer_case.h"
#include "testsupport/dialogs.h"
#include "testsupport/log_capture.h"
#include "testsupport/modal_answers.h"
#include "testsupport/temp_folder.h"

#include <wx/dcmemory.h>
#include <wx/slider.h>

#include <fstream>

namespace
{
// The bitmap has 24 bits and so no alpha channel; any blending seen in the tests comes from the
// frame's own alpha value.
wxBitmap Filled(int width, int height, const wxColour& colour)
{
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    return bitmap;
}

wxColour At(const wxBitmap& bitmap, int x, int y)
{
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Cutting the string to the count really read makes a short or missing file give fewer bytes, or
// none, instead of zero padding. Binary mode keeps the signature bytes unchanged on every
// platform.
std::string Head(const std::string& path, size_t n)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    return bytes.substr(0, static_cast<size_t>(in.gcount()));
}

// SetValue moves the slider without sending an event, so the scroll event is made by hand.
// ProcessEvent handles it before returning, and the frame's new values can be read straight after
// the call.
void Slide(wxSlider* slider, int value)
{
    slider->SetValue(value);
    wxScrollEvent event(wxEVT_SCROLL_CHANGED, slider->GetId(), value);
    event.SetEventObject(slider);
    slider->GetEventHandler()->ProcessEvent(event);
}

using PictureFrame = ViewerCase;

TEST_F(PictureFrame, BlendingAndSliders)
{
    // The thermal picture is 100 x 50 and shifted by (10, 20), so it covers columns 10 to 109 and
    // rows 20 to 69. The point (15, 25) lies in it and (5, 25) beside it.
    wxPictureFrame frame(Filled(320, 240, *wxRED), Filled(100, 50, *wxBLUE), 0, 10, 20, owner,
                         "Visual+Thermo", wxDefaultPosition);
    EXPECT_EQ(*wxRED, At(frame.CombinedPicture(), 15, 25)) << "alpha 0: the visual picture alone";
    const std::vector<wxSlider*> sliders = FindControls<wxSlider>(frame);
    // The sliders are told apart by creation order alone, so a control added or moved in the frame
    // changes what the indexes below mean.
    ASSERT_EQ(3u, sliders.size());
    // In creation order: vertical offset, horizontal offset, alpha.
    EXPECT_EQ(-240, sliders[0]->GetMin());
    EXPECT_EQ(240, sliders[0]->GetMax());
    EXPECT_EQ(-320, sliders[1]->GetMin());
    EXPECT_EQ(320, sliders[1]->GetMax());
    Slide(sliders[2], 255);
    EXPECT_EQ(255, frame.Alpha());
    const wxBitmap opaque = frame.CombinedPicture();
    EXPECT_EQ(*wxBLUE, At(opaque, 15, 25));
    EXPECT_EQ(*wxRED, At(opaque, 5, 25)) << "left of the shifted thermal picture";
    // Two different values, one of them negative, would show up swapped axes or a lost sign.
    Slide(sliders[1], -5);
    Slide(sliders[0], 7);
    EXPECT_EQ(wxPoint(-5, 7), wxPoint(frame.OffsetX(), frame.OffsetY()));
}

TEST_F(PictureFrame, SavedTypeFollowsThePath)
{
    wxPictureFrame frame(Filled(32, 24, *wxRED), Filled(8, 8, *wxBLUE), 128, 0, 0, owner, "Visual+Thermo",
                         wxDefaultPosition);
    const TempFolder folder("picture-frame");
    struct Case
    {
        const char* name;
        std::string head;
    };
    // A .png inside the name decides even when the path ends in .bmp, and the match is
    // case-sensitive: shot.PNG falls through to BMP.
    const std::vector<Case> cases = {
        {"shot.png", "\x89PNG"},  {"shot.png.bmp", "\x89PNG"}, {"shot.PNG", "BM"},
        {"shot.jpg", "\xFF\xD8"}, {"shot.bmp", "BM"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File(c.name);
        ASSERT_TRUE(frame.SavePicture(path));
        EXPECT_EQ(c.head, Head(path, c.head.size()));
    }
    // Capturing starts after the successful saves, so the error found can only come from the save
    // into the folder that does not exist.
    const LogCapture log;
    EXPECT_FALSE(frame.SavePicture(folder.File("missing/shot.png")));
    EXPECT_TRUE(log.HasErrorContaining("missing/shot.png"));
}

TEST_F(PictureFrame, ViewerTakesTheShift)
{
    HxCameraFile file = Ramp(32, 24);
    wxTermoPictFrame* plain = Open(file);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->FindWindow(ID_TERMO_PICTURE)->IsEnabled()) << "no visual picture to lay it over";

    file.picture = PictureFile(64, 48, *wxGREEN, wxBITMAP_TYPE_PNG);
    wxTermoPictFrame* viewer = Open(file);
    ASSERT_TRUE(viewer);
    // The numbers below rest on this zoom: 32 x 24 thermal pixels at 2000 percent are 640 x 480 on
    // the screen.
    ASSERT_EQ(2000, viewer->GetZoom());
    ASSERT_TRUE(viewer->FindWindow(ID_TERMO_PICTURE)->IsEnabled());
    ModalAnswers answers;
    wxSize visual;
    // The answer must be registered before the click that opens the modal frame. The slider limits
    // equal the visual picture's size, which is how the scaled size is read here. Closing with
    // wxID_CANCEL does not discard the shift.
    answers.Answer<wxPictureFrame>(wxID_CANCEL,
                                   [&visual](wxPictureFrame& picture)
                                   {
                                       const std::vector<wxSlider*> sliders = FindControls<wxSlider>(picture);
                                       visual = wxSize(sliders[1]->GetMax(), sliders[0]->GetMax());
                                       Slide(sliders[1], 200);
                                   });
    ClickButton(*viewer, ID_TERMO_PICTURE);
    EXPECT_EQ(wxSize(640, 480), visual) << "the visual picture as wide as the thermal one";
    // The shift is stored in thermal pixels: 200 * 100 / 2000 = 10. The vertical slider was not
    // touched, so DY stays 0.
    EXPECT_EQ(10, viewer->Block().info.DX) << "200 pixels at zoom 2000";
    EXPECT_EQ(0, viewer->Block().info.DY);
    EXPECT_TRUE(viewer->InfoChanged());
}
} // namespace
