// Markers in the thermogram viewer on the display: gestures on the picture panel (creating, dragging an
// edge past the other, drawing polygons, moving to the edge), the marker list with its rows, details,
// commands and dialog, and the chart windows of markers and of the whole thermogram.
#include "RotorNode/thermo/tests/viewer_case.h"

#include "RotorNode/thermo/hist_chart.h"
#include "RotorNode/thermo/marker_draw.h"
#include "RotorNode/thermo/marker_hit.h"
#include "RotorNode/thermo/termo_pict_panel.h"
#include "RotorNode/thermo/termo_point_dlg.h"
#include "testsupport/dialogs.h"
#include "testsupport/modal_answers.h"
#include "wxCurva/control/curvachart.h"

#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace
{
// The position is in the window's own pixels, not in thermogram pixels. A motion counts as a drag
// only with a button held, so moves within a drag pass left = true, while moves between clicks
// leave it false.
void Mouse(wxWindow* window, wxEventType type, const wxPoint& p, bool left = false)
{
    wxMouseEvent event(type);
    event.m_x = p.x;
    event.m_y = p.y;
    event.m_leftDown = left;
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

// The panel painted anew now, so that its markers' rectangles are those of the marker as it stands: a drag
// starts from the rectangles of the last painting, and a window shown a moment ago, or covered by another
// case's window on the shared display, is painted only once the display gets to it.
void Paint(wxTermoPictPanel* panel)
{
    int paints = 0;
    // A handler bound at run time is called before those of the class. Skip passes the event on,
    // so the panel still paints itself and this one merely counts.
    const auto count = [&paints](wxPaintEvent& event)
    {
        ++paints;
        event.Skip();
    };
    panel->Bind(wxEVT_PAINT, count);
    // At 10 ms a try this waits some two seconds at most for the display.
    for (int tries = 0; tries < 200 && paints == 0; ++tries)
    {
        panel->Refresh(false);
        panel->Update();
        wxYield();
        if (paints == 0)
            wxMilliSleep(10);
    }
    // Unbind finds a functor by its address, so the lambda must be the same named object that was
    // bound. It has to go before the return, because it refers to the local counter.
    panel->Unbind(wxEVT_PAINT, count);
    // A painting that left no marker rectangles is of no use to a drag or a hit test, so it counts
    // as a failure as well.
    if (paints > 0 && !panel->MarkerRects().empty())
        return;
    ADD_FAILURE() << "the panel was not painted";
}

wxListCtrl* List(wxWindow* viewer)
{
    return dynamic_cast<wxListCtrl*>(wxWindow::FindWindowByName("markers", viewer));
}

// The search starts before the first row, and the result is -1 when no row is selected.
long Selected(wxWindow* viewer)
{
    return List(viewer)->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void SelectRow(wxWindow* viewer, long row)
{
    wxListCtrl* list = List(viewer);
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // The focus event is also sent by hand, so that the viewer has certainly handled the row when
    // this returns, and a button pressed next acts on it.
    wxListEvent focused(wxEVT_LIST_ITEM_FOCUSED, list->GetId());
    focused.m_itemIndex = row;
    focused.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(focused);
}

// For a line, w and h are the offset from its start to its end and may be negative; a point has 0
// for both.
sIRMarker Box(std::int32_t type, int x, int y, int w, int h, const char* name)
{
    sIRMarker marker(type, x, y, name, 0, "", *wxBLACK);
    marker.w = w;
    marker.h = h;
    return marker;
}

// A thermogram whose pixel temperature rises by 0.02 degrees with the column and 1 with the row: every
// marker's statistics tell where it lies.
HxCameraFile Scene(int width, int height)
{
    HxCameraFile file;
    file.width = width;
    file.height = height;
    // The temperatures are stored row by row, so the column must be the inner loop.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            file.temperatures.push_back(20 + row + 0.02 * column);
    return file;
}

using TermoViewerMarkers = ViewerCase;

TEST_F(TermoViewerMarkers, PointsMadeByAClick)
{
    // 320 x 240 opens at zoom 200.
    wxTermoPictFrame* viewer = Open(Scene(320, 240));
    ASSERT_TRUE(viewer);
    ASSERT_EQ(200, viewer->GetZoom());
    wxTermoPictPanel* panel = viewer->Panel();
    Paint(panel);
    for (const char* name : {"P1", "P2"})
    {
        SCOPED_TRACE(name);
        ClickButton(*viewer, ID_TERMO_ADD_POINT);
        // At zoom 200 the screen position is halved in whole numbers: 101 becomes 50 and 51
        // becomes 25. The second pass clicks on the point made by the first and must still make a
        // new one, since the add mode is on.
        Mouse(panel, wxEVT_LEFT_DOWN, {101, 51}, true);
        Mouse(panel, wxEVT_LEFT_UP, {101, 51});
        const sIRMarker& made = viewer->Markers().back();
        EXPECT_EQ(name, made.name);
        EXPECT_EQ(wxPoint(50, 25), wxPoint(made.x, made.y));
        // The expected mean is 46: 20 + 25 for the row and 1 for the column. The tolerance leaves
        // room for rounding to two decimals.
        EXPECT_NEAR(20 + 25 + 0.02 * 50, made.mean, 0.011) << "recomputed on release";
        // List rows run in step with the markers, and a new marker goes to the end: rows 2 and 3
        // here, after the two automatic ones.
        const long row = static_cast<long>(viewer->Markers().size()) - 1;
        EXPECT_EQ(row, Selected(viewer));
        EXPECT_EQ(name, List(viewer)->GetItemText(row));
        // One click ends the add mode, which is why the button is pressed again in the next pass.
        EXPECT_EQ(-1, panel->GetAddMode());
        Paint(panel);
    }
    EXPECT_TRUE(viewer->MarkersChanged());
    EXPECT_TRUE(viewer->FindWindow(ID_TERMO_STORE_INFO)->IsEnabled());
}

TEST_F(TermoViewerMarkers, EdgeDraggedPastTheOther)
{
    // 640 x 480 at zoom 100: screen pixels are thermogram pixels.
    wxTermoPictFrame* viewer = Open(Scene(640, 480), {Box(TERMO_MARKER_RECT, 50, 50, 20, 10, "R1")});
    ASSERT_TRUE(viewer);
    wxTermoPictPanel* panel = viewer->Panel();
    Paint(panel);
    // Markers 0 and 1 are the automatic ones, so those given to Open start at 2.
    const sIRMarker& box = viewer->Markers()[2];
    // The press is on the left edge at half the box's height, away from the corners, so that the
    // hit test reports the edge alone.
    const wxPoint press(50, 55);
    std::int32_t part = 0;
    ASSERT_EQ(2, panel->HitMarker(press, &part));
    ASSERT_EQ(TERMO_PART_LEFT, part);
    Mouse(panel, wxEVT_LEFT_DOWN, press, true);
    // The box reaches from 50 to 70, so 20 pixels to the right put the left edge exactly on the
    // right one. The width would be 0 and is held at 1.
    Mouse(panel, wxEVT_MOTION, press + wxPoint(20, 0), true);
    Paint(panel);
    EXPECT_EQ(70, box.x) << "the left edge dragged onto the right one";
    EXPECT_EQ(1, box.w) << "the width never stays 0";
    // From now on the right edge is dragged: the box grows to the right of the former right edge.
    Mouse(panel, wxEVT_MOTION, press + wxPoint(30, 0), true);
    Paint(panel);
    Mouse(panel, wxEVT_LEFT_UP, press + wxPoint(30, 0));
    // The last move went 10 pixels further with the right edge in hand: the left edge stays at 70
    // and the width grows from 1 to 11.
    EXPECT_EQ(70, box.x);
    EXPECT_EQ(11, box.w);
    EXPECT_EQ(10, box.h);
    EXPECT_EQ(2, Selected(viewer));
    EXPECT_TRUE(viewer->MarkersChanged());
}

TEST_F(TermoViewerMarkers, PolygonsDrawnVertexByVertex)
{
    wxTermoPictFrame* viewer = Open(Scene(320, 240));
    ASSERT_TRUE(viewer);
    wxTermoPictPanel* panel = viewer->Panel();
    Paint(panel);
    struct Case
    {
        const char* name;
        int clicks; // left clicks after the one that starts the polygon
        // The count of all markers after the case. The cases share one viewer, so it builds up
        // from the two automatic markers.
        size_t markers;
        int vertices;
    };
    // The starting click makes two vertices, the fixed one and the one that follows the mouse, and
    // each further click adds one: 0 + 2 is too few for a polygon, 1 + 2 = 3 is kept, and 30 + 2
    // is held at 24.
    const std::vector<Case> cases = {
        {"ended right after its start: two vertices, removed", 0, 2, 0},
        {"one more click: three vertices, kept", 1, 3, 3},
        {"more clicks than a polygon holds: 24 vertices", 30, 4, 24},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClickButton(*viewer, ID_TERMO_ADD_POLYGON);
        Mouse(panel, wxEVT_LEFT_DOWN, {20, 20}, true);
        Mouse(panel, wxEVT_LEFT_UP, {20, 20});
        Paint(panel);
        for (int k = 0; k < c.clicks; ++k)
        {
            // The steps of 4 and 2 screen pixels are 2 and 1 thermogram pixels at zoom 200, so no
            // two of these vertices fall together.
            const wxPoint p(40 + 4 * k, 60 + 2 * k);
            Mouse(panel, wxEVT_MOTION, p);
            Paint(panel);
            Mouse(panel, wxEVT_LEFT_DOWN, p, true);
            Mouse(panel, wxEVT_LEFT_UP, p);
        }
        // The mouse is moved before the right button ends the drawing, since the open vertex stays
        // where the mouse was last: (200, 30) on the screen is (100, 15) in the thermogram. This
        // holds for the full polygon too, whose 24th vertex is the open one.
        Mouse(panel, wxEVT_MOTION, {200, 30});
        Paint(panel);
        Mouse(panel, wxEVT_RIGHT_DOWN, {200, 30});
        Mouse(panel, wxEVT_RIGHT_UP, {200, 30});
        ASSERT_EQ(c.markers, viewer->Markers().size());
        ASSERT_EQ(c.markers, static_cast<size_t>(List(viewer)->GetItemCount()));
        EXPECT_EQ(-1, panel->GetEditIndex());
        // A removed polygon has no vertices to check; the last marker would then be another one.
        if (c.vertices > 0)
        {
            const sIRMarker& polygon = viewer->Markers().back();
            EXPECT_EQ(c.vertices, polygon.count);
            EXPECT_EQ(wxPoint(10, 10), polygon.vertices[0]);
            EXPECT_EQ(wxPoint(100, 15), polygon.vertices[c.vertices - 1]) << "the last vertex at the mouse";
        }
    }
}

TEST_F(TermoViewerMarkers, MovedToTheLeftEdge)
{
    // At zoom 100 the anchor's screen x is its thermogram x.
    wxTermoPictFrame* viewer = Open(Scene(640, 480), {Box(TERMO_MARKER_POINT, 30, 30, 0, 0, "P1"),
                                                      Box(TERMO_MARKER_LINE, 60, 80, -10, 4, "L1")});
    ASSERT_TRUE(viewer);
    wxTermoPictPanel* panel = viewer->Panel();
    Paint(panel);
    struct Case
    {
        const char* name;
        size_t index;
        wxPoint press;
        int anchorX;
        // The smaller x of the marker's two ends; for a point it is the anchor itself.
        int leftEndX;
    };
    // The line runs from (60, 80) to (50, 84) and is pressed in its middle. Its left end lies 10
    // pixels before the anchor, so the anchor has to stop at 11 for the end to stop at 1.
    const std::vector<Case> cases = {
        {"a point: the anchor stops at x = 1", 2, {30, 30}, 1, 1},
        {"a line pointing left: its left end stops at x = 1", 3, {55, 82}, 11, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(static_cast<std::int32_t>(c.index), panel->HitMarker(c.press, nullptr));
        Mouse(panel, wxEVT_LEFT_DOWN, c.press, true);
        // 300 pixels to the left is beyond the picture for both markers, so the limit decides
        // where they stop and not the length of the drag.
        Mouse(panel, wxEVT_MOTION, c.press - wxPoint(300, 0), true);
        Paint(panel);
        Mouse(panel, wxEVT_LEFT_UP, c.press - wxPoint(300, 0));
        const sIRMarker& marker = viewer->Markers()[c.index];
        EXPECT_EQ(c.anchorX, marker.x);
        EXPECT_EQ(c.leftEndX, std::min(marker.x, marker.x + marker.w));
    }
}

TEST_F(TermoViewerMarkers, DoubleClickOpensTheDialog)
{
    wxTermoPictFrame* viewer = Open(Scene(320, 240), {Box(TERMO_MARKER_LINE, 10, 10, 30, 0, "L1")});
    ASSERT_TRUE(viewer);
    Paint(viewer->Panel());
    ModalAnswers answers;
    answers.Answer<wxTermoPointDlg>(wxID_CANCEL);
    // At zoom 200 the line runs from (20, 20) to (80, 20) on the screen, and the press lies on it.
    // A double click arrives as a full click followed by its own event; the count of one dialog
    // shows that the first click opened none.
    Mouse(viewer->Panel(), wxEVT_LEFT_DOWN, {40, 20}, true);
    Mouse(viewer->Panel(), wxEVT_LEFT_UP, {40, 20});
    Mouse(viewer->Panel(), wxEVT_LEFT_DCLICK, {40, 20}, true);
    EXPECT_EQ(1u, answers.Count<wxTermoPointDlg>());
    EXPECT_EQ(2, Selected(viewer));
}

TEST_F(TermoViewerMarkers, DeletingARowKeepsTheOthersValues)
{
    wxTermoPictFrame* viewer =
        Open(Scene(64, 48),
             {Box(TERMO_MARKER_RECT, 0, 0, 4, 4, "R1"), Box(TERMO_MARKER_RECT, 0, 10, 4, 4, "R2"),
              Box(TERMO_MARKER_LINE, 0, 20, 10, 0, "L1"), Box(TERMO_MARKER_POINT, 5, 30, 0, 0, "P1")});
    ASSERT_TRUE(viewer);
    wxListCtrl* list = List(viewer);
    ASSERT_EQ(6, list->GetItemCount());
    // Reads the text of any column; the mask tells the list which part of the item to fill in.
    const auto cell = [list](long row, int column)
    {
        wxListItem item;
        item.SetId(row);
        item.SetColumn(column);
        item.SetMask(wxLIST_MASK_TEXT);
        list->GetItem(item);
        return item.GetText();
    };
    // The texts are copied before the delete, because the two rows move up by one afterwards.
    const wxString l1[] = {cell(4, 0), cell(4, 1), cell(4, 2), cell(4, 3)};
    const wxString p1[] = {cell(5, 0), cell(5, 1), cell(5, 2), cell(5, 3)};
    EXPECT_EQ("", p1[2]) << "a point's row has no minimum";
    EXPECT_EQ("", p1[3]);
    // Row 3 is R2, after two automatic markers and R1. With it gone, L1 goes from row 4 to 3 and
    // P1 from 5 to 4, and their values must go with them.
    SelectRow(viewer, 3);
    ClickButton(*viewer, ID_TERMO_DELETE_MARKER);
    ASSERT_EQ(5, list->GetItemCount());
    ASSERT_EQ(5u, viewer->Markers().size());
    for (int column = 0; column < 4; ++column)
    {
        EXPECT_EQ(l1[column], cell(3, column));
        EXPECT_EQ(p1[column], cell(4, column));
    }
    EXPECT_EQ("L1", viewer->Markers()[3].name);
    EXPECT_EQ(0, Selected(viewer));
    EXPECT_TRUE(viewer->MarkersChanged());
    EXPECT_FALSE(viewer->FindWindow(ID_TERMO_STORE_INFO)->IsEnabled()) << "a delete does not enable Save";
}

TEST_F(TermoViewerMarkers, AutomaticMarkersStay)
{
    wxTermoPictFrame* viewer = Open(Scene(64, 48));
    ASSERT_TRUE(viewer);
    EXPECT_FALSE(viewer->FindWindow(ID_TERMO_DELETE_ALL)->IsEnabled());
    for (long row : {0L, 1L})
    {
        SelectRow(viewer, row);
        EXPECT_FALSE(viewer->FindWindow(ID_TERMO_EDIT_MARKER)->IsEnabled());
        EXPECT_FALSE(viewer->FindWindow(ID_TERMO_DELETE_MARKER)->IsEnabled());
        EXPECT_FALSE(viewer->FindWindow(ID_TERMO_MARKER_HISTOGRAM)->IsEnabled());
        // The button is pressed although it is disabled; the marker count below shows that the
        // automatic markers were still not deleted.
        ClickButton(*viewer, ID_TERMO_DELETE_MARKER);
    }
    ClickButton(*viewer, ID_TERMO_DELETE_ALL);
    EXPECT_EQ(2u, viewer->Markers().size());
    EXPECT_FALSE(viewer->MarkersChanged());
}

TEST_F(TermoViewerMarkers, DialogAndDetails)
{
    sIRMarker line = Box(TERMO_MARKER_LINE, 1, 2, 10, 0, "L1");
    line.emissivity = 1.0;
    // This constructor sets the first vertex alone; the other two and the count are filled in by
    // hand.
    sIRMarker polygon(wxPoint(1, 1), "Rg1", 0, "", *wxBLACK);
    polygon.count = 3;
    polygon.vertices[1] = {20, 1};
    polygon.vertices[2] = {1, 20};
    polygon.emissivity = 0.95;
    wxTermoPictFrame* viewer = Open(Scene(64, 48), {line, polygon});
    ASSERT_TRUE(viewer);
    struct Case
    {
        long row;
        int shown;
    };
    // The dialog shows the emissivity in percent: 1.0 as 100 and 0.95 as 95.
    for (const Case& c : std::vector<Case>{{2, 100}, {3, 95}})
    {
        SCOPED_TRACE(c.row);
        SelectRow(viewer, c.row);
        ModalAnswers answers;
        int shown = 0;
        // The value is read while the dialog is open and carried out in the local variable, as the
        // dialog cannot be relied on after its answer.
        answers.Answer<wxTermoPointDlg>(wxID_CANCEL, [&shown](wxTermoPointDlg& dialog)
                                        { shown = FindControl<wxSpinCtrl>(dialog)->GetValue(); });
        ClickButton(*viewer, ID_TERMO_EDIT_MARKER);
        EXPECT_EQ(c.shown, shown);
    }
    // The loop ended on row 3, so the details are those of the polygon. Its vertices are numbered
    // from 1.
    const wxString details = dynamic_cast<wxTextCtrl*>(FindControls<wxTextCtrl>(*viewer).back())->GetValue();
    EXPECT_TRUE(details.StartsWith("Marker type: Polygon\n\n 1   X =   1; Y =   1;\n 2   X =  20; Y =   1;\n"
                                   " 3   X =   1; Y =  20;\nT mean="))
        << details;

    SelectRow(viewer, 2);
    ModalAnswers answers;
    answers.Answer<wxTermoPointDlg>(wxID_OK,
                                    [](wxTermoPointDlg& dialog)
                                    {
                                        FindControls<wxTextCtrl>(dialog).front()->SetValue("Shaft");
                                        FindControl<wxSpinCtrl>(dialog)->SetValue(50);
                                        // The answer replaces a press of the OK button, which
                                        // would move the values from the controls to the dialog,
                                        // so the transfer is called here.
                                        dialog.TransferDataFromWindow();
                                    });
    ClickButton(*viewer, ID_TERMO_EDIT_MARKER);
    EXPECT_EQ("Shaft", viewer->Markers()[2].name);
    // The 50 percent set in the dialog come back to the marker as a fraction.
    EXPECT_EQ(0.5, viewer->Markers()[2].emissivity);
    EXPECT_EQ("Shaft", List(viewer)->GetItemText(2));
    EXPECT_TRUE(viewer->MarkersChanged());
}

TEST_F(TermoViewerMarkers, ChartWindows)
{
    wxTermoPictFrame* viewer = Open(Scene(64, 48), {Box(TERMO_MARKER_RECT, 0, 0, 20, 20, "R1"),
                                                    Box(TERMO_MARKER_LINE, 0, 5, 10, 0, "L1")});
    ASSERT_TRUE(viewer);
    ClickButton(*viewer, ID_TERMO_HISTOGRAM);
    HistChart* whole = viewer->WholeHistogram();
    ASSERT_TRUE(whole);
    ClickButton(*viewer, ID_TERMO_HISTOGRAM);
    EXPECT_EQ(whole, viewer->WholeHistogram()) << "the second press raises the first window";
    EXPECT_EQ(50u, whole->Chart().Plot(0).Data().GetSize()) << "HistSize 50";

    for (long row : {2L, 3L})
    {
        SelectRow(viewer, row);
        ClickButton(*viewer, ID_TERMO_MARKER_HISTOGRAM);
        HistChart* chart = viewer->Markers()[row].chart;
        // Without this check the comparison below would also pass with two null pointers.
        ASSERT_TRUE(chart);
        ClickButton(*viewer, ID_TERMO_MARKER_HISTOGRAM);
        EXPECT_EQ(chart, viewer->Markers()[row].chart);
    }
    EXPECT_EQ(11u, viewer->Markers()[3].chart->Chart().Plot(0).Data().GetSize()) << "a line of 10: 11 points";

    whole->Close();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(nullptr, viewer->WholeHistogram()) << "closing tells the viewer";
    ClickButton(*viewer, ID_TERMO_DELETE_ALL);
    wxTheApp->ProcessIdle();
    // The charts are counted over all top-level windows, so a chart whose marker is gone but which
    // stayed open would still be found. The whole thermogram's chart was closed above and does not
    // count.
    int charts = 0;
    for (wxWindow* window : wxTopLevelWindows)
        charts += dynamic_cast<HistChart*>(window) ? 1 : 0;
    EXPECT_EQ(0, charts) << "deleted markers take their windows";
}
} // namespace
