// Fonts in their settings form, and the measuring and drawing of text blocks and drawable objects.

#include "wxCurva/objects/curvaobjects.h"
#include "wxCurva/objects/curvatextforms.h"
#include "wxCurva/tests/drawing.h"

#include <wx/settings.h>

#include <gtest/gtest.h>

namespace
{
// The transparent background keeps the inked boxes to the glyphs.
wxCurvaTextAttr Attr(int angle = 0)
{
    return wxCurvaTextAttr(wxFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS)), *wxWHITE, *wxBLACK,
                           wxTRANSPARENT, angle);
}
} // namespace

TEST(FontText, WindowsAndToolkitDescriptionsAndGarbage)
{
    // The second field is a height of 11 pixels, which at 96 dots per inch is 11 * 72 / 96 = 8.25
    // points; the 16 further down gives 12. The weights 400 and 700 come back as normal and bold.
    const wxFont arial = StringToFont("0;-11;0;0;0;400;0;0;0;204;3;2;1;34;Arial");
    ASSERT_TRUE(arial.IsOk());
    EXPECT_DOUBLE_EQ(arial.GetFractionalPointSize(), 8.25);
    EXPECT_EQ(arial.GetWeight(), wxFONTWEIGHT_NORMAL);

    const wxFont bold = StringToFont("0;-16;0;0;0;700;1;1;0;0;3;2;1;18;Times New Roman");
    ASSERT_TRUE(bold.IsOk());
    EXPECT_DOUBLE_EQ(bold.GetFractionalPointSize(), 12);
    EXPECT_EQ(bold.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(bold.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_TRUE(bold.GetUnderlined());

    // The toolkit's own form comes back as it was written.
    const wxString text = FontToString(bold);
    EXPECT_EQ(FontToString(StringToFont(text)), text);

    const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // What cannot be read gives the default GUI font rather than an invalid one, for example too
    // few fields, a first field of 1 or a negative size. The fonts are compared through their text
    // form.
    for (const char* garbage :
         {"", "garbage", "0;-11;0;0", "1;-11;0;0;0;400;0;0;0;204;3;2;1;34;Arial", "Sans -3"})
        EXPECT_EQ(FontToString(StringToFont(garbage)), FontToString(gui)) << garbage;
    EXPECT_EQ(FontToString(wxFont()), "");
}

TEST(TextAttr, AngleIsReducedByConstructionAndAssignmentOnly)
{
    wxCurvaTextAttr attr = Attr(450);
    EXPECT_EQ(attr.GetAngle(), 90);
    // SetAngle stores 450 as it is, so code that reads the angle afterwards can meet values of 360
    // and above. The assignment below takes off the full turn: 450 - 360 = 90.
    attr.SetAngle(450);
    EXPECT_EQ(attr.GetAngle(), 450);
    // Declared apart from the assignment, as a declaration with an initial value would run the
    // copy constructor instead.
    wxCurvaTextAttr copy = Attr();
    copy = attr;
    EXPECT_EQ(copy.GetAngle(), 90);
}

TEST(TextExtent, LinesEmptyLinesAndRotation)
{
    TestCanvas canvas(10, 10);
    wxCurvaTextAttr attr = Attr();
    int w = 0, h = 0, w0 = 0, h0 = 0;
    EXPECT_EQ(attr.GetExtent(canvas.DC(), "", &w, &h, &w0, &h0), 0);
    EXPECT_EQ(w + h + w0 + h0, 0);

    int lineW = 0, lineH = 0;
    EXPECT_EQ(attr.GetExtent(canvas.DC(), "Speed", &lineW, &lineH), 1);
    // A newline at the end starts no further line.
    EXPECT_EQ(attr.GetExtent(canvas.DC(), "Speed\n", &w, &h), 1);
    EXPECT_EQ(h, lineH);

    // An empty line between others still takes height: that of the empty string or, where the
    // toolkit reports 0 for it, that of an underscore.
    int underscoreH = 0;
    canvas.DC()->GetTextExtent("_", nullptr, &underscoreH, nullptr, nullptr, &attr.Font());
    int emptyH = 0;
    canvas.DC()->GetTextExtent("", nullptr, &emptyH, nullptr, nullptr, &attr.Font());
    EXPECT_EQ(attr.GetExtent(canvas.DC(), "Speed\n\nSpeed", &w, &h, &w0, &h0), 3);
    EXPECT_EQ(w0, lineW);
    EXPECT_EQ(h0, 2 * lineH + (emptyH == 0 ? underscoreH : emptyH));

    wxCurvaTextAttr upright = Attr(90);
    EXPECT_EQ(upright.GetExtent(canvas.DC(), "Speed", &w, &h, &w0, &h0), 1);
    // w0 and h0 are the sizes before rotation. w and h belong to the turned text, so at 90 degrees
    // width and height swap, to within a pixel.
    EXPECT_EQ(w0, lineW);
    EXPECT_NEAR(w, lineH, 1);
    EXPECT_NEAR(h, lineW, 1);
}

TEST(TextExtent, KeptSizesFollowTheFontAndTheScaleOfTheDC)
{
    TestCanvas canvas(10, 10);
    wxCurvaTextAttr attr = Attr();
    int w = 0, h = 0;
    attr.GetExtent(canvas.DC(), "Speed", &w, &h);
    const wxSize first(w, h);
    attr.GetExtent(canvas.DC(), "Speed", &w, &h);
    EXPECT_EQ(wxSize(w, h), first);
    // A font changed in place, and back.
    attr.Font().SetPointSize(24);
    attr.GetExtent(canvas.DC(), "Speed", &w, &h);
    // The font was changed through the reference, past the attributes' own methods, so a size kept
    // for 12 points would show here.
    EXPECT_GT(w, first.x);
    attr.Font().SetPointSize(12);
    attr.GetExtent(canvas.DC(), "Speed", &w, &h);
    EXPECT_EQ(wxSize(w, h), first);
    // A DC drawing at twice the scale measures in its own units.
    canvas.DC()->SetUserScale(2, 2);
    int expectedW = 0;
    canvas.DC()->GetTextExtent("Speed", &expectedW, nullptr, nullptr, nullptr, &attr.Font());
    attr.GetExtent(canvas.DC(), "Speed", &w, &h);
    EXPECT_EQ(w, expectedW);
    canvas.DC()->SetUserScale(1, 1);
}

TEST(TextDraw, CentredBlockAndRightJustifiedLines)
{
    const wxString text = "Wide first line\nshort";
    TestCanvas centred(400, 200);
    wxCurvaTextAttr attr = Attr();
    int w = 0, h = 0;
    attr.GetExtent(centred.DC(), text, &w, &h);
    attr.Draw(centred.DC(), text, wxPoint(200, 100), wxCURVA_ALIGN_HCENTRE | wxCURVA_ALIGN_VCENTRE);
    const wxRect box = centred.InkedBox();
    ASSERT_FALSE(box.IsEmpty());
    EXPECT_NEAR(box.x + box.width / 2.0, 200, 3);
    EXPECT_NEAR(box.y + box.height / 2.0, 100, h / 4.0);

    // Right-justified lines end where the widest one ends; left-aligned ones start together.
    auto lastLineBox = [&](int alignment)
    {
        TestCanvas canvas(400, 200);
        attr.Draw(canvas.DC(), text, wxPoint(10, 10), alignment);
        wxRect second = canvas.InkedBox();
        const wxImage& image = canvas.Image();
        // Searches the lower half of the block, where its second line lies. Both limits start
        // outside the image, so the first inked pixel replaces them.
        int left = image.GetWidth(), right = -1;
        for (int y = 10 + h / 2; y < 10 + h; ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (canvas.Inked(x, y))
                    left = std::min(left, x), right = std::max(right, x);
        // x and width now describe the last line; y and height are still those of the whole block.
        second.x = left, second.width = right - left + 1;
        return second;
    };
    const wxRect plain = lastLineBox(0);
    const wxRect justified = lastLineBox(wxCURVA_ALIGN_LINE_RIGHT);
    EXPECT_LT(plain.x, 15);
    EXPECT_GT(justified.x, plain.x + 20);
    EXPECT_NEAR(justified.x + justified.width, 10 + w, 3);
}

TEST(DrawObjects, HiddenTextsDrawNothingAndCurvesAlignTheirBox)
{
    TestCanvas canvas(200, 200);
    // Drawn first on the shared canvas: ink near (50, 50) would pull the box checked below away
    // from its left edge of 60 and its top of 80.
    wxCurvaText text(Attr(), "Hidden", wxPoint(50, 50), 0);
    text.SetVisible(false);
    text.Draw(canvas.DC());

    wxCurvaCurve curve({wxPoint(0, 0), wxPoint(40, 20)}, wxPoint(100, 100), *wxBLACK_PEN,
                       wxCURVA_ALIGN_RIGHT | wxCURVA_ALIGN_BOTTOM);
    int w = 0, h = 0;
    EXPECT_EQ(curve.GetExtent(canvas.DC(), &w, &h), 2);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 20);
    curve.Draw(canvas.DC());
    const wxRect box = canvas.InkedBox();
    // The right and bottom of the 40 x 20 box sit on (100, 100), so it starts at 100 - 40 = 60 and
    // 100 - 20 = 80.
    EXPECT_NEAR(box.x, 60, 1);
    EXPECT_NEAR(box.y, 80, 1);
    EXPECT_NEAR(box.GetRight(), 100, 1);

    wxCurvaDrawObject base(wxPoint(0, 0), 0);
    w = h = 7;
    EXPECT_EQ(base.GetExtent(canvas.DC(), &w, &h), 0);
    // The base class leaves the sizes as they were, here 7, while the image without a bitmap below
    // sets both to 0.
    EXPECT_EQ(w, 7);

    wxCurvaImage image(wxBitmap(), wxPoint(0, 0), 0);
    EXPECT_EQ(image.GetExtent(canvas.DC(), &w, &h), 0);
    EXPECT_EQ(w + h, 0);
}
