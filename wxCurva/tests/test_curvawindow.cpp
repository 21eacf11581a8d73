// The chart window: the splitter keeps the chart pane and the grid height, the picture is written in the
// type its name or filter asks for, a printed page holds the chart within its margins, and the range
// editor takes only ends on their side of the other end.

#include "windowfixture.h"

#include "testsupport/temp_folder.h"
#include "wxCurva/windows/curvagrid.h"
#include "wxCurva/windows/curvaprint.h"
#include "wxCurva/windows/curvarangectrl.h"
#include "wxCurva/windows/curvasplitter.h"

#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/stdpaths.h>
#include <wx/wfstream.h>

#include <cstdlib>
#include <memory>

namespace
{
using ChartWindow = WindowTest;

// The first bytes of a file, to tell its type apart from its name.
wxString Magic(const wxString& path)
{
    wxFileInputStream input(path);
    char bytes[4] = {};
    input.Read(bytes, sizeof(bytes));
    if (bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G')
        return "PNG";
    if (static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xD8)
        return "JPEG";
    if (bytes[0] == 'B' && bytes[1] == 'M')
        return "BMP";
    return "?";
}

// The mean difference per channel between two pictures of the same size.
double MeanDifference(const wxImage& a, const wxImage& b)
{
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    const long n = static_cast<long>(a.GetWidth()) * a.GetHeight() * 3;
    double sum = 0;
    for (long i = 0; i < n; ++i)
        sum += std::abs(static_cast<int>(p[i]) - static_cast<int>(q[i]));
    return sum / static_cast<double>(n);
}

struct PictureCase
{
    const char* name;
    const char* file;
    int filter;
    const char* written; // the file that appears
    const char* type;
    double tolerance; // mean difference per channel; JPEG loses a little
};

const PictureCase kPictures[] = {
    {"PngByExtension", "chart.png", 2, "chart.png", "PNG", 0},
    {"CapitalisedExtensionStillPng", "chart.PNG", 2, "chart.PNG", "PNG", 0},
    {"JpegByExtension", "chart.jpeg", 0, "chart.jpeg", "JPEG", 4},
    {"BmpByExtension", "chart.bmp", 0, "chart.bmp", "BMP", 0},
    {"NoExtensionTakesTheFilter", "chart", 1, "chart.jpg", "JPEG", 4},
    {"FolderNamedLikeAPictureDecidesNothing", "x.png/chart", 2, "x.png/chart.bmp", "BMP", 0},
};

class PictureFiles : public WindowTest, public ::testing::WithParamInterface<PictureCase>
{
};
} // namespace

TEST_F(ChartWindow, SynchronisingFitsTheGridToItsRows)
{
    const int optimal = window->GetOptimalGridHeight();
    EXPECT_EQ(3, window->Grid().GetNumberRows());
    EXPECT_EQ(600 - optimal, window->Splitter().GetSashPosition());
    EXPECT_EQ(optimal, static_cast<wxCurvaSplitter&>(window->Splitter()).GetGridHeight());
    // Not 20 pixels smaller than the window, or taller than the rows need: the sash stays.
    window->SetGridHeight(590);
    window->SetGridHeight(optimal + 1);
    EXPECT_EQ(600 - optimal, window->Splitter().GetSashPosition());
}

TEST_F(ChartWindow, SashBelowTheChartMinimumIsRefused)
{
    auto& splitter = static_cast<wxCurvaSplitter&>(window->Splitter());
    const int height = splitter.GetGridHeight();
    EXPECT_FALSE(splitter.OnSashPositionChange(100));
    EXPECT_EQ(height, splitter.GetGridHeight());
    EXPECT_TRUE(splitter.OnSashPositionChange(101));
    EXPECT_EQ(600 - 101, splitter.GetGridHeight());
}

TEST_F(ChartWindow, SashMovedBelowTheRowsSnapsBackToThem)
{
    auto& splitter = static_cast<wxCurvaSplitter&>(window->Splitter());
    splitter.SetSashPosition(200, true);
    wxSplitterEvent moved(wxEVT_SPLITTER_SASH_POS_CHANGED, &splitter);
    moved.SetSashPosition(200);
    window->GetEventHandler()->ProcessEvent(moved);
    const int optimal = window->GetOptimalGridHeight();
    EXPECT_EQ(600 - optimal, splitter.GetSashPosition());
    EXPECT_EQ(optimal, splitter.GetGridHeight());
}

TEST_P(PictureFiles, WrittenInTheTypeAndReadBack)
{
    const PictureCase& c = GetParam();
    // A folder of its own for the pictures of one test, removed with it.
    const TempFolder folder("curva");
    wxFileName::Mkdir(folder.File("x.png"));
    ASSERT_TRUE(window->SavePicture(folder.File(c.file), c.filter));
    const wxString written = folder.File(c.written);
    ASSERT_TRUE(wxFileExists(written)) << written;
    EXPECT_EQ(c.type, Magic(written));

    std::unique_ptr<wxBitmap> expected(chart->CreateBitmap(1, 1));
    const wxImage picture(written, wxBITMAP_TYPE_ANY);
    ASSERT_TRUE(picture.IsOk());
    const wxImage reference = expected->ConvertToImage();
    ASSERT_EQ(reference.GetSize(), picture.GetSize());
    EXPECT_LE(MeanDifference(reference, picture), c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Charts, PictureFiles, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

namespace
{
// Records the size at which the chart is drawn.
class PrintedChart : public wxCurvaChartEx
{
public:
    using wxCurvaChartEx::wxCurvaChartEx;
    void DoDrawing(wxDC* dc) override
    {
        drawnAt = GetSize();
        wxCurvaChartEx::DoDrawing(dc);
    }
    wxSize drawnAt;
};

struct PageCase
{
    const char* name;
    int ppi;
};

const PageCase kPages[] = {{"Draft150", 150}, {"Printer300", 300}, {"Printer600", 600}};

class PrintedPage : public ::testing::TestWithParam<PageCase>
{
};
} // namespace

// An A4 landscape page (297 x 210 mm) on a memory DC: the chart is laid out 600 to 1199 units high within
// the 20 mm margins, drawn, framed, and gets its size back.
TEST_P(PrintedPage, HoldsTheChartWithinItsMargins)
{
    const int ppi = GetParam().ppi;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Print", wxPoint(0, 0), wxSize(500, 400));
    auto* chart = new PrintedChart(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
    chart->AddAxisY("Y", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
    const int width = 297 * ppi * 10 / 254, height = 210 * ppi * 10 / 254;
    const int scale = ppi / 150;
    wxBitmap page(width / scale, height / scale, 24);
    {
        wxMemoryDC dc(page);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetUserScale(1.0 / scale, 1.0 / scale);
        wxPageSetupDialogData margins;
        margins.SetMarginTopLeft(wxPoint(20, 20));
        margins.SetMarginBottomRight(wxPoint(20, 20));
        wxCurvaPrint printout(chart, &margins);
        printout.SetDC(&dc);
        printout.SetPPIScreen(96, 96);
        printout.SetPPIPrinter(ppi, ppi);
        printout.SetPageSizePixels(width, height);
        printout.SetPageSizeMM(297, 210);
        printout.SetPaperRectPixels(wxRect(0, 0, width, height));
        int min = 0, max = 0, from = 0, to = 0;
        printout.GetPageInfo(&min, &max, &from, &to);
        EXPECT_EQ(1, min);
        EXPECT_EQ(1, max);
        EXPECT_TRUE(printout.HasPage(1));
        EXPECT_FALSE(printout.HasPage(2));
        ASSERT_TRUE(printout.OnPrintPage(1));
    }
    EXPECT_GE(chart->drawnAt.y, 600);
    EXPECT_LE(chart->drawnAt.y, 1199);
    EXPECT_EQ(wxSize(400, 300), chart->GetSize());
    // The frame around the margins: 20 mm from the left edge, half-way down.
    const wxImage image = page.ConvertToImage();
    const int margin = 20 * 150 * 10 / 254;
    bool framed = false;
    for (int x = margin - 2; x <= margin + 2; ++x)
        framed |= image.GetRed(x, image.GetHeight() / 2) < 100;
    EXPECT_TRUE(framed);
    frame->Destroy();
}

INSTANTIATE_TEST_SUITE_P(Pages, PrintedPage, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<PageCase>& info) { return info.param.name; });

namespace
{
// The range editor of the X axis's minimum, opened by a double click near its left end.
class RangeEditor : public WindowTest
{
protected:
    wxCurvaTextRangeCtrl* OpenMinimumX()
    {
        chart->Refresh();
        const wxRect area = chart->PlotArea().GetBounds();
        return wxCurvaTextRangeCtrl::Open(chart, area.x + 2, area.y + area.height + 3);
    }
};
} // namespace

TEST_F(RangeEditor, OpensOnTheAxisEndWithItsValue)
{
    wxCurvaTextRangeCtrl* editor = OpenMinimumX();
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ("0.0", editor->GetValue());
    const wxRect area = chart->PlotArea().GetBounds();
    EXPECT_EQ(wxPoint(area.x, area.y + area.height + 1), editor->GetPosition());
    EXPECT_EQ(nullptr, wxCurvaTextRangeCtrl::Open(chart, area.x + area.width / 2, area.y + area.height + 3));
}

TEST_F(RangeEditor, RefusesAMinimumEqualToTheMaximum)
{
    wxCurvaTextRangeCtrl* editor = OpenMinimumX();
    ASSERT_NE(nullptr, editor);
    editor->ChangeValue("3");
    EXPECT_FALSE(editor->Apply());
    editor->ChangeValue("not a number");
    EXPECT_FALSE(editor->Apply());
    EXPECT_TRUE(editor->IsShown());
    EXPECT_DOUBLE_EQ(0, chart->AxisX().GetMin());
}

TEST_F(RangeEditor, AnAcceptedEndReachesTheAxisAndCloses)
{
    wxCurvaTextRangeCtrl* editor = OpenMinimumX();
    ASSERT_NE(nullptr, editor);
    editor->ChangeValue("1.5");
    EXPECT_TRUE(editor->Apply());
    EXPECT_FALSE(editor->IsShown());
    EXPECT_DOUBLE_EQ(1.5, chart->AxisX().GetMin());
    EXPECT_DOUBLE_EQ(3, chart->AxisX().GetMax());
}

TEST_F(RangeEditor, CustomLabelsWithoutParserOpenNothing)
{
    chart->AxisX().TickLabels().SetFormat([](double, void*) { return wxString("x"); }, nullptr, nullptr);
    EXPECT_EQ(nullptr, OpenMinimumX());
}

namespace
{
class CursorReadout : public WindowTest
{
protected:
    void MoveCursorTo(double x)
    {
        chart->CursorGoToXY(chart->D2P_X(x), 10);
        wxCommandEvent moved(wxEVT_MENU, wxID_CURVA_CURSOR_MOVED);
        window->GetEventHandler()->ProcessEvent(moved);
    }
    wxString Val(int row) { return window->Grid().GetCellValue(row, 5); }
};
} // namespace

// Rows at x = 0, 1, 2, 3: a line plot shows the nearest row, a Steps plot the last row at or before the
// cursor, a plot without rows nothing; the read-out waits 40 ms between updates.
TEST_F(CursorReadout, ValuesAtTheCursorByPlotStyle)
{
    chart->Plot(1).SetStyle(wxCURVA_STYLE_STEPS);
    chart->Plot(2).Data() = vData();
    wxMilliSleep(50);
    const wxStopWatch watch;
    MoveCursorTo(1.6);
    EXPECT_EQ("2000.0", Val(0));
    EXPECT_EQ("7.0", Val(1));
    EXPECT_EQ("", Val(2));
    MoveCursorTo(2.9);
    if (WithinReadoutPeriod(watch))
    {
        EXPECT_EQ("2000.0", Val(0));
    }
    wxMilliSleep(50);
    MoveCursorTo(2.9);
    EXPECT_EQ("1500.0", Val(0));
    EXPECT_EQ("6.0", Val(1));
}

// The preview opens over the window's frame with the page the printout lays out.
TEST_F(ChartWindow, PreviewOpensItsFrame)
{
    window->DoPreview();
    wxWindow* preview = nullptr;
    for (wxWindow* top : wxTopLevelWindows)
        if (top->GetLabel() == "Chart print preview")
            preview = top;
    ASSERT_NE(nullptr, preview);
    preview->Destroy();
}
