// Chart objects save and load themselves at the current path of the process configuration: defaults from
// an empty group, and a Save, Load into a fresh object of the same shape and Save again gives the same text.

#include "wxCurva/objects/curvaaxis.h"
#include "wxCurva/objects/curvalegend.h"
#include "wxCurva/objects/curvaline.h"
#include "wxCurva/objects/curvaplot.h"
#include "wxCurva/objects/curvatextforms.h"
#include "wxCurva/tests/chartfixture.h"

#include <wx/fileconf.h>
#include <wx/settings.h>
#include <wx/sstream.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Saves the object, loads the text into a fresh one and saves that: both texts must be the same.
template <class T>
void ExpectRoundTrip(T& original, T& fresh, const std::function<void(T&)>& save,
                     const std::function<void(T&)>& load)
{
    // Each ChartConfig has a block of its own, because Save and Load use whichever configuration
    // is current and are not passed one. Every step thus starts from exactly the text it is given.
    wxString first;
    {
        ChartConfig config;
        save(original);
        first = config.Text();
    }
    wxString second;
    {
        ChartConfig config(first);
        load(fresh);
    }
    {
        ChartConfig config;
        save(fresh);
        second = config.Text();
    }
    // Equal texts show that what was saved was also read. A member that Save leaves out goes
    // unnoticed, so the callers check the fresh object's fields as well.
    EXPECT_EQ(first, second);
    // Two empty texts would also be equal, so a Save that writes nothing has to fail separately.
    EXPECT_FALSE(first.empty());
}

wxFont GuiFont()
{
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
}
} // namespace

TEST(AxisSettings, RoundTripKeepsRangeToSixteenDigits)
{
    wxCurvaAxis axis("Frequency", wxPen(*wxBLUE, 2, wxPENSTYLE_DOT), *wxLIGHT_GREY_PEN);
    axis.SetUnit("Hz");
    axis.SetLogScale(true);
    axis.SetPosition(true);
    axis.SetWidth(40);
    // The log scale is already on at this point, so both ends have to be positive for the range to
    // be accepted.
    ASSERT_TRUE(axis.SetRange(0.1234567890123456, 12345.678901234567));
    axis.TickLabels().SetFormat("%.3e");
    axis.TickLabels().SetTimeZone(wxDateTime::GMT3);
    wxCurvaAxis fresh("", *wxBLACK_PEN, *wxBLACK_PEN);
    // The type is named explicitly because a lambda gives the compiler nothing to deduce a
    // std::function parameter from. Load is told true for a vertical axis.
    ExpectRoundTrip<wxCurvaAxis>(
        axis, fresh, [](wxCurvaAxis& a) { a.Save(); }, [](wxCurvaAxis& a) { a.Load(true); });
    // The title text joins the name and the unit, so both must have come back.
    EXPECT_EQ(fresh.Title().GetText(), "Frequency (Hz)");
    // Sixteen digits can miss the last bit of a double, which needs seventeen. EXPECT_DOUBLE_EQ
    // allows for that with its four units in the last place.
    EXPECT_DOUBLE_EQ(fresh.GetMin(), 0.1234567890123456);
    EXPECT_DOUBLE_EQ(fresh.GetMax(), 12345.678901234567);
    EXPECT_EQ(fresh.TickLabels().GetFormatType(), wxTICK_FORMAT_FLOAT);
    EXPECT_EQ(fresh.TickLabels().GetTimeZone(), wxDateTime::GMT3);
    // The string lists the colour's red, green and blue, then the width 2 and the dotted style as
    // 101.
    EXPECT_EQ(PenToString(fresh.Pen()), "0,0,255,2,101,132");
}

TEST(AxisSettings, DefaultsOfAnEmptyGroupDependOnOrientation)
{
    // The empty configuration must outlive both Load calls, as they read from it without being
    // passed it.
    ChartConfig config;
    wxCurvaAxis vertical("Y", *wxBLACK_PEN, *wxBLACK_PEN);
    ASSERT_TRUE(vertical.Load(true));
    EXPECT_EQ(vertical.Title().GetAngle(), 90);
    EXPECT_EQ(vertical.Title().GetForegroundColor(), wxColour(0, 0, 128));
    EXPECT_EQ(vertical.TickLabels().GetAlignment(), wxCURVA_ALIGN_BOTTOM);
    EXPECT_EQ(vertical.TickLabels().Font().GetPointSize(), 8);
    EXPECT_EQ(PenToString(vertical.Pen()), "0,0,0,1,100,130");
    // The defaults replace what the constructor was given: the grid pen was black and is now light
    // grey and dotted.
    EXPECT_EQ(PenToString(vertical.GridPen()), "192,192,192,1,101,130");
    EXPECT_TRUE(vertical.GetGridVisible());
    EXPECT_EQ(vertical.GetMin(), 0);
    EXPECT_EQ(vertical.GetMax(), 1);

    wxCurvaAxis horizontal("X", *wxBLACK_PEN, *wxBLACK_PEN);
    ASSERT_TRUE(horizontal.Load(false));
    // With false the title lies flat and is aligned right, and the tick labels change from bottom
    // to right alignment.
    EXPECT_EQ(horizontal.Title().GetAngle(), 0);
    EXPECT_EQ(horizontal.Title().GetAlignment(), wxCURVA_ALIGN_RIGHT);
    EXPECT_EQ(horizontal.TickLabels().GetAlignment(), wxCURVA_ALIGN_RIGHT);
}

TEST(AxisSettings, StoredRangeGoesThroughSetRange)
{
    // A log axis with a stored min of 0 keeps its range; unreadable ends take the defaults.
    ChartConfig config("[Chart]\nLog=1\nMin=0\nMax=100\n");
    wxCurvaAxis axis("Y", *wxBLACK_PEN, *wxBLACK_PEN);
    ASSERT_TRUE(axis.SetRange(2, 20));
    axis.Load(true);
    // The stored pair is refused as a whole: the maximum stays 20 although 100 alone would suit a
    // log axis.
    EXPECT_EQ(axis.GetMin(), 2);
    EXPECT_EQ(axis.GetMax(), 20);

    {
        // This inner configuration takes over while it exists. It has no Log entry, so the axis is
        // linear again; otherwise the default minimum of 0 would be refused. "5x" is not read as
        // 5.
        ChartConfig garbage("[Chart]\nMin=abc\nMax=5x\n");
        axis.Load(true);
        EXPECT_EQ(axis.GetMin(), 0);
        EXPECT_EQ(axis.GetMax(), 1);
    }
    // These parse as doubles but are not finite, so neither may become an end of the axis.
    ChartConfig infinite("[Chart]\nMin=-inf\nMax=nan\n");
    axis.Load(true);
    EXPECT_EQ(axis.GetMin(), 0);
    EXPECT_EQ(axis.GetMax(), 1);
}

TEST(PlotSettings, RoundTripAndDefaults)
{
    wxCurvaPlotAttr plot("Speed", wxPen(*wxRED, 3));
    plot.SetUnit("rpm");
    plot.SetDesc("Shaft speed");
    plot.SetArgName("Time");
    plot.SetID(-42);
    plot.SetStyle(7);
    plot.SetVisible(false);
    wxCurvaPlotAttr fresh;
    ExpectRoundTrip<wxCurvaPlotAttr>(
        plot, fresh, [](wxCurvaPlotAttr& p) { p.Save(); }, [](wxCurvaPlotAttr& p) { p.Load(); });
    EXPECT_EQ(fresh.GetStyle(), 7);
    EXPECT_EQ(fresh.GetID(), -42);
    EXPECT_EQ(fresh.GetArgName(), ""); // the argument's name and unit are not kept

    ChartConfig config;
    wxCurvaPlotAttr defaults("x", *wxBLUE_PEN);
    // Set to the opposite of the default, so that the check below proves Load wrote the value.
    defaults.SetVisible(false);
    ASSERT_TRUE(defaults.Load());
    EXPECT_TRUE(defaults.GetVisible());
    EXPECT_EQ(defaults.GetName(), "");
    EXPECT_EQ(PenToString(defaults.Pen()), "0,0,0,1,100,132");
}

TEST(LineAndLegendSettings, RoundTripAndDefaults)
{
    wxCurvaLine line(4.5, 1, wxPen(*wxGREEN, 2), "Alarm");
    line.SetID(77);
    wxCurvaLine freshLine(0, 0, *wxBLACK_PEN, "");
    ExpectRoundTrip<wxCurvaLine>(
        line, freshLine, [](wxCurvaLine& l) { l.Save(); }, [](wxCurvaLine& l) { l.Load(); });
    // Neither the text nor the id is kept: "Alarm" and 77 do not reach the fresh line. The
    // comparison of the saved texts cannot show this.
    EXPECT_EQ(freshLine.GetText(), "");
    EXPECT_EQ(freshLine.GetID(), 0u);
    {
        // An empty group hides the line and gives it a white pen of width 0, even though it was
        // loaded with other values just before.
        ChartConfig config;
        ASSERT_TRUE(freshLine.Load());
        EXPECT_FALSE(freshLine.GetVisible());
        EXPECT_EQ(PenToString(freshLine.Pen()), "255,255,255,0,100,132");
    }

    wxCurvaLegend legend(GuiFont(), *wxWHITE, *wxBLUE, wxSOLID, 90);
    legend.SetVisible(true);
    legend.SetPosition(true);
    // The fresh legend differs in colour, background mode and angle, so a setting that Load skips
    // shows up in the second text.
    wxCurvaLegend freshLegend(GuiFont(), *wxWHITE, *wxBLACK, wxTRANSPARENT, 0);
    ExpectRoundTrip<wxCurvaLegend>(
        legend, freshLegend, [](wxCurvaLegend& l) { l.Save(); }, [](wxCurvaLegend& l) { l.Load(); });
    EXPECT_TRUE(freshLegend.GetPosition());
    EXPECT_EQ(freshLegend.GetAngle(), 90);
}

TEST(TextSettings, LayoutTextKeepsAllButItsId)
{
    // The line break is deliberate: it has to survive being stored as a single configuration
    // entry.
    wxCurvaText text(wxCurvaTextAttr(GuiFont(), *wxWHITE, *wxRED, wxSOLID, 270), "Two\nlines", wxPoint(3, 4),
                     wxCURVA_ALIGN_HCENTRE);
    wxCurvaTextObj obj(text, wxCURVA_BIND_X_VALUE | wxCURVA_ALIGN_BOTTOM, 2, 12.5, -3);
    obj.SetID(9);
    // Built with an invalid font and blank values, so what is found in it afterwards came from
    // Load.
    wxCurvaTextObj fresh(wxCurvaText(wxCurvaTextAttr(wxFont(), *wxWHITE, *wxBLACK, 0, 0), "", wxPoint(), 0),
                         0, 0, 0, 0);
    ExpectRoundTrip<wxCurvaTextObj>(
        obj, fresh, [](wxCurvaTextObj& o) { o.Save(); }, [](wxCurvaTextObj& o) { o.Load(); });
    // The binding and the alignment flag are combined in one number and must come back together.
    EXPECT_EQ(fresh.GetBind(), wxCURVA_BIND_X_VALUE | wxCURVA_ALIGN_BOTTOM);
    EXPECT_EQ(fresh.GetAxis(), 2);
    EXPECT_EQ(fresh.GetX(), 12.5);
    EXPECT_EQ(fresh.GetY(), -3);
    EXPECT_EQ(fresh.GetText(), "Two\nlines");
    EXPECT_EQ(fresh.GetAlignment(), wxCURVA_ALIGN_HCENTRE);
    EXPECT_EQ(fresh.GetAngle(), 270);
    EXPECT_EQ(fresh.GetID(), 0u);
}

TEST(TickLabelSettings, CustomFormatsComeBackUnrecognisedAndEmpty)
{
    wxCurvaTickLabels labels(GuiFont(), *wxWHITE, *wxBLACK, wxTRANSPARENT, 0);
    // A function cannot be written to the configuration as text, so after loading only an empty,
    // unrecognised format is left.
    labels.SetFormat([](double, void*) { return wxString("x"); }, nullptr, nullptr);
    wxCurvaTickLabels fresh(GuiFont(), *wxWHITE, *wxBLACK, wxTRANSPARENT, 0);
    ExpectRoundTrip<wxCurvaTickLabels>(
        labels, fresh, [](wxCurvaTickLabels& l) { l.Save(); }, [](wxCurvaTickLabels& l) { l.Load(); });
    EXPECT_EQ(fresh.GetFormatType(), wxTICK_FORMAT_NONE);
    EXPECT_EQ(fresh.GetFormatString(), "");

    // A hostile format from the settings is shown as it is, never handed to printf.
    ChartConfig config("[Chart]\nFormat=%s%n%.1f\n");
    fresh.Load();
    EXPECT_EQ(fresh.GetFormatType(), wxTICK_FORMAT_NONE);
    // The number is the only argument a format gets, and %s and %n would both take it for a
    // pointer. Format therefore returns the string itself and leaves the 1 out.
    EXPECT_EQ(fresh.Format(1), "%s%n%.1f");
}
