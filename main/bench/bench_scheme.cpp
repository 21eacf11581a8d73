// The scheme view with a 4,000 x 3,000 picture and 60 labels: a full repaint of the shown part, and one
// drag step (hit test, moved label, repaint of the area it left and entered) against the 16 ms goal. The
// reference paints only the same picture over the same area. Needs the private server and a display:
// source DIR/env of scripts/dbserver and run under xvfb-run.

#include "main/pictwindow.h"
#include "platform/odbc/connection.h"
#include "testsupport/bench_server.h"
#include "wxDbVibro/tree/db_nodetypes.h"
#include "wxDbVibro/tree/db_trees.h"
#include "wxDbVibro/tree/db_treetable.h"
#include "wxDbVibro/ui/db_images.h"
#include "wxMsrConfig/dbtree.h"
#include "wxMsrConfig/tree_lookup.h"
#include "wxUtils/program_folder.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/sizer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

namespace
{
constexpr int benchTree = 9101;
constexpr int schemeNode = 910000;
constexpr int benchImage = 9101;
constexpr int labelCount = 60;
constexpr double goalMs = 16.0;
const wxSize pictureSize(4000, 3000);
const wxSize viewSize(1280, 960);

bool RemoveScheme(wxDb& db)
{
    return BenchRun(db, wxString::Format("DELETE FROM treetable WHERE TreeID=%d", benchTree)) &&
           BenchRun(db, "DELETE FROM nodetypes WHERE ID=9101") &&
           BenchRun(db, wxString::Format("DELETE FROM trees WHERE ID=%d", benchTree)) &&
           BenchRun(db, wxString::Format("DELETE FROM images WHERE ID=%d", benchImage));
}

// A picture with lines and fills, so that it is no single colour the drawing could take a short cut on.
wxImage MakePicture()
{
    wxImage image(pictureSize);
    unsigned char* data = image.GetData();
    for (int y = 0; y < pictureSize.y; ++y)
        for (int x = 0; x < pictureSize.x; ++x, data += 3)
        {
            const bool line = x % 200 < 3 || y % 150 < 3;
            data[0] = line ? 40 : static_cast<unsigned char>(200 + x / 100 % 50);
            data[1] = line ? 40 : static_cast<unsigned char>(220 - y / 100 % 40);
            data[2] = line ? 90 : 230;
        }
    return image;
}

bool StoreScheme(wxDb& db)
{
    if (!RemoveScheme(db))
        return false;
    // The program installs the picture handlers at its start; the benchmark's main does not.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    wxMemoryOutputStream out;
    if (!MakePicture().SaveFile(out, wxBITMAP_TYPE_PNG))
        return false;
    std::vector<unsigned char> bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    if (!BenchRun(
            db, "INSERT INTO images (ID, IsIcon, ShortName, Size, Image) VALUES (?, 0, 'Bench scheme', ?, ?)",
            wxDbParams()
                .AddULong(benchImage)
                .AddULong(static_cast<unsigned>(bytes.size()))
                .AddBlob(bytes.data(), bytes.size())))
        return false;
    PlantRows plant;
    plant.Tree(benchTree, "Bench");
    plant.NodeType(9101, 0, "Area", "container", "fixture_node");
    plant.Node(schemeNode, 0, 9101, "Plant", benchTree).Set("ImageID", benchImage);
    // Ten columns of six labels over the shown part, each pointing at a spot below it.
    for (int i = 0; i < labelCount; ++i)
    {
        const int x = 20 + i % 10 * 120;
        const int y = 20 + i / 10 * 150;
        plant.Node(schemeNode + 1 + i, schemeNode, 9101, wxString::Format("Pump %d", i), benchTree)
            .Set("PosX", x)
            .Set("PosY", y)
            .Set("PtrX", x + 40)
            .Set("PtrY", y + 90)
            .Set("BgColor", 65535);
    }
    return BenchStore(db, plant);
}

// The benchmark's frame with the view filling it, shown, so that the view has its client size.
struct ShownFrame
{
    explicit ShownFrame(const wxString& title)
        : frame(std::make_unique<wxFrame>(nullptr, wxID_ANY, title, wxDefaultPosition, wxDefaultSize))
    {
        frame->SetClientSize(viewSize);
    }
    void Show(wxWindow* view)
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(view, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        frame->Layout();
        wxTheApp->ProcessIdle();
    }
    std::unique_ptr<wxFrame> frame;
};

// The paint of the view's client area, or of the part area of it that a refresh asked for, into a
// buffer of the client's size: the display server of an unattended run paints windows when it likes,
// so the benchmark draws as the paint handler does, onto the same kind of context.
struct PaintBuffer
{
    explicit PaintBuffer(const wxSize& size) : bitmap(size, 24), memory(bitmap) {}
    void Paint(wxPictWindow& view, const wxRect* area)
    {
        wxGCDC dc(memory);
        if (area)
            dc.SetClippingRegion(*area);
        view.PaintScheme(dc);
    }
    wxBitmap bitmap;
    wxMemoryDC memory;
};

struct SchemeFixture
{
    explicit SchemeFixture(wxDb* db)
        : nodeTypes(db, false), images(db, false), treeRow(db, false), shown("bench scheme")
    {
        treeRow.SetWhereClause(wxString::Format("ID=%d", benchTree));
        treeRow.Query();
        treeRow.GetNext();
        tree =
            new wxDbTree(&treeRow, &nodeTypes, &images, std::make_unique<wxDbVibroTr>(db, "treetable", false),
                         shown.frame.get(), benchTree, 16);
        tree->Hide();
        view = new wxPictWindow(shown.frame.get(), wxID_ANY, &TheBenchServer().vibro);
        shown.Show(view);
        loaded = view->ShowNode(tree, FindItemById(*tree, schemeNode, wxTreeItemId()));
    }
    wxDbVibroNT nodeTypes;
    wxDbVibroImg images;
    wxDbVibroTrees treeRow;
    ShownFrame shown;
    wxDbTree* tree = nullptr;
    wxPictWindow* view = nullptr;
    bool loaded = false;
};

// Runs run on the stored scheme shown in its view, and removes the scheme's rows after.
void OnScheme(benchmark::State& state, const std::function<void(SchemeFixture&)>& run)
{
    wxDb* db = BenchConnection(state);
    if (!db)
        return;
    SetProgramFolder(KESTRON_TEST_PLUGIN_DIR);
    if (!StoreScheme(*db))
    {
        state.SkipWithError("the scheme rows could not be stored");
        return;
    }
    {
        SchemeFixture f(db);
        if (!f.loaded || f.view->GetLabelCount() != labelCount)
            state.SkipWithError("the scheme did not load");
        else
            run(f);
    }
    RemoveScheme(*db);
}

void BM_PaintScheme(benchmark::State& state)
{
    OnScheme(state,
             [&state](SchemeFixture& f)
             {
                 PaintBuffer buffer(f.view->GetClientSize());
                 for (auto _ : state)
                     buffer.Paint(*f.view, nullptr);
                 state.counters["client_width"] = f.view->GetClientSize().x;
             });
}
BENCHMARK(BM_PaintScheme)->Unit(benchmark::kMillisecond);

void BM_DragStep(benchmark::State& state)
{
    OnScheme(state,
             [&state](SchemeFixture& f)
             {
                 f.view->SetEditMode(true);
                 // The last label, which every hit test reaches only after all the others.
                 const wxPoint start(20 + 9 * 120 + 5, 20 + 5 * 150 + 5);
                 wxMouseEvent press(wxEVT_LEFT_DOWN);
                 press.SetPosition(wxPoint(start.x, start.y));
                 press.m_leftDown = true;
                 f.view->GetEventHandler()->ProcessEvent(press);
                 PaintBuffer buffer(f.view->GetClientSize());
                 const int dragged = f.view->GetSelectedIndex();
                 // The first paint after a node is shown converts its picture for the context; that belongs
                 // to showing the node, not to the drag.
                 buffer.Paint(*f.view, nullptr);
                 int step = 0;
                 double worstMs = 0;
                 for (auto _ : state)
                 {
                     const auto begin = std::chrono::steady_clock::now();
                     const wxPoint at(start.x + step % 40, start.y + step % 30);
                     ++step;
                     benchmark::DoNotOptimize(f.view->HitLabel(at));
                     wxRect area = f.view->GetLabelRect(dragged);
                     wxMouseEvent move(wxEVT_MOTION);
                     move.SetPosition(at);
                     move.m_leftDown = true;
                     f.view->GetEventHandler()->ProcessEvent(move);
                     // The area the move refreshed: where the label was and where it is.
                     area.Union(f.view->GetLabelRect(dragged));
                     buffer.Paint(*f.view, &area);
                     const double ms =
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                             .count();
                     worstMs = std::max(worstMs, ms);
                 }
                 state.counters["worst_ms"] = worstMs;
                 state.counters["goal_ms"] = goalMs;
                 wxMouseEvent release(wxEVT_LEFT_UP);
                 f.view->GetEventHandler()->ProcessEvent(release);
             });
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);

// The reference: the same picture alone drawn over the same client area through the same kind of
// context, converted for it once, as a plain picture window would paint it.
void BM_ReferencePicturePaint(benchmark::State& state)
{
    const wxBitmap picture(MakePicture());
    wxBitmap target(viewSize, 24);
    wxMemoryDC memory(target);
    wxGraphicsBitmap painted;
    for (auto _ : state)
    {
        wxGCDC dc(memory);
        wxGraphicsContext* gc = dc.GetGraphicsContext();
        if (painted.IsNull())
            painted = gc->CreateBitmap(picture);
        gc->DrawBitmap(painted, 0, 0, picture.GetWidth(), picture.GetHeight());
    }
}
BENCHMARK(BM_ReferencePicturePaint)->Unit(benchmark::kMillisecond);
} // namespace
