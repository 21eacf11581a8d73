// The machine view on the private server: the selection switched round 100 machines as the main window
// switches it (the new machine's view made in the canvas, sized, its edit mode sent, the previous view
// destroyed, the canvas painted), each machine with 8 points and 2 parameters labelled on a 1,000 x 700
// picture, 120 route measurements and the 2 parameters at 120 times; the median per switch (goal: under
// 50 ms) and the statements one switch runs, against a notebook of three empty pages switched alike in the
// same run. Needs the private server (source DIR/env of scripts/dbserver) and a display (xvfb-run -a).

#include "RotorNode/machine/rotornode.h"
#include "testsupport/bench_reference.h"
#include "testsupport/bench_server.h"
#include "testsupport/memory_config.h"
#include "testsupport/statement_counter.h"
#include "wxDbVibro/tree/db_nodetypes.h"
#include "wxDbVibro/tree/db_treetable.h"
#include "wxUtils/program_folder.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/panel.h>

#include <memory>
#include <vector>

namespace
{
// These counts are tied to the literal ranges in Clear: 100 machines take the IDs 990601 to
// 990700. A larger count needs wider ranges there, or the added machines' rows would outlive a
// clear.
constexpr int kMachines = 100;
constexpr int kPoints = 8;
constexpr int kParameters = 2;
constexpr int kMeasures = 120;
// The bench rows stay apart from anything else on the server by their IDs.
constexpr unsigned kType = 990601;
constexpr unsigned kFirstMachine = 990601;
constexpr unsigned kGroup = 990601;
// Tags have a range of their own, ten to a machine: 9906000 to 9906999 with the counts above,
// inside the 9906000 to 9907999 that Clear deletes.
constexpr unsigned kTagBase = 9906000;

unsigned MachineId(int m)
{
    return kFirstMachine + static_cast<unsigned>(m);
}

// The points come first in k, 0 to 7, then the parameters, 8 and 9. Machine 3 with k 2 gives
// 9906000 + 3 * 10 + 2 = 9906032; a k of 10 would already be the next machine's first tag.
unsigned TagId(int m, int k)
{
    return kTagBase + static_cast<unsigned>(m * (kPoints + kParameters) + k);
}

wxString Stamp(int measure)
{
    const wxDateTime first(1, wxDateTime::Jan, 2025, 8, 0, 0);
    // The steps are one day, so measure 0 is 1 January 2025 and measure 119 is 30 April. Route
    // measurements and archive values both take their times from here, so a visit and its tag
    // values carry the same stamp.
    return (first + wxTimeSpan::Hours(24 * measure)).Format("%Y-%m-%d %H:%M:%S");
}

// Rows that refer to a machine, a tag or a group are deleted before the rows they refer to.
bool Clear(wxDb& db)
{
    bool ok = true;
    // BenchRun stands to the left of && in the loop body, so a failed statement does not keep the
    // later ones from running, while the result stays false.
    for (const char* sql : {"DELETE FROM archivescalar WHERE TAGID >= 9906000 AND TAGID < 9908000",
                            "DELETE FROM tags WHERE ID >= 9906000 AND ID < 9908000",
                            "DELETE FROM mnemo WHERE ID >= 990601 AND ID <= 990700",
                            "DELETE FROM mechpoints WHERE mech_id >= 990601 AND mech_id <= 990700",
                            "DELETE FROM mechmeasures WHERE MechID >= 990601 AND MechID <= 990700",
                            "DELETE FROM machinery WHERE ID >= 990601 AND ID <= 990700",
                            "DELETE FROM treetable WHERE ID >= 990601 AND ID <= 990700",
                            "DELETE FROM nodetypes WHERE ID = 990601",
                            "DELETE FROM taggroups WHERE ID >= 990601 AND ID <= 990602",
                            "DELETE FROM taganaloggroups WHERE GroupID >= 990601 AND GroupID <= 990602"})
        ok = BenchRun(db, sql) && ok;
    return ok;
}

// The 1,000 x 700 picture as PNG bytes.
wxMemoryBuffer Picture()
{
    // SaveFile needs a registered PNG handler, so wxInitAllImageHandlers has to run before Store
    // calls this.
    wxImage image(1000, 700);
    image.SetRGB(wxRect(0, 0, 1000, 700), 236, 236, 228);
    image.SetRGB(wxRect(100, 200, 350, 300), 70, 130, 90);
    image.SetRGB(wxRect(550, 180, 300, 340), 70, 100, 170);
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_PNG);
    wxMemoryBuffer bytes;
    // The stream's buffer goes with the stream at return, so the bytes are copied into a buffer of
    // their own.
    bytes.AppendData(out.GetOutputStreamBuffer()->GetBufferStart(), out.GetSize());
    return bytes;
}

bool Store(wxDb& db)
{
    // 0 means not tried yet, 1 stored, -1 failed. A further call in the same process gets the
    // first result back without touching the server; the rows stay there after the run, and the
    // next process clears them first.
    static int stored = 0;
    if (stored != 0)
        return stored > 0;
    // Failure is noted before the work starts, so the early return below leaves the right state
    // behind.
    stored = -1;
    if (!Clear(db))
        return false;
    const wxMemoryBuffer picture = Picture();
    // The chain stops at the first failed insert. Points use group kGroup and parameters kGroup +
    // 1, with matching limits in taganaloggroups; the doubled percent signs reach the table as
    // single ones.
    bool ok =
        BenchRun(db, wxString::Format("INSERT INTO nodetypes (ID, TypeID, ParentID, ShortName, TableName, "
                                      "DllName) VALUES (%u, 2, 0, 'Bench machine', 'machinery', "
                                      "'RotorNode')",
                                      kType)) &&
        BenchRun(db, wxString::Format("INSERT INTO taggroups (ID, ShortName, Type, Format) VALUES (%u, "
                                      "'Bench vibration', 0, '%%.1f'), (%u, 'Bench parameters', 0, "
                                      "'%%.2f')",
                                      kGroup, kGroup + 1)) &&
        BenchRun(db, wxString::Format("INSERT INTO taganaloggroups (GroupID, UnitID, MinV, MaxV, Hi, HiHi) "
                                      "VALUES (%u, 2, 0, 20, 4.5, 7.1), (%u, 2, 0, 100, 70, 85)",
                                      kGroup, kGroup + 1));
    for (int m = 0; ok && m < kMachines; ++m)
    {
        const unsigned machine = MachineId(m);
        // The picture goes in as a bound parameter with its length beside it, since raw PNG bytes
        // cannot stand in the SQL text. The machines share the one picture made before the loop.
        ok =
            BenchRun(db,
                     wxString::Format("INSERT INTO treetable (ID, ParentID, NodeTypeID, ShortName, TreeID) "
                                      "VALUES (%u, 0, %u, 'Bench %u', 1)",
                                      machine, kType, machine)) &&
            BenchRun(db,
                     wxString::Format("INSERT INTO machinery (ID, TextID, AVS, Hi, HiHi, Size, Image) VALUES "
                                      "(%u, 'B%d', 2, 4.5, 7.1, ?, ?)",
                                      machine, m),
                     wxDbParams()
                         .AddLong(static_cast<std::int64_t>(picture.GetDataLen()))
                         .AddBlob(picture.GetData(), picture.GetDataLen()));
        // The rows of a machine are gathered into one multi-row INSERT per table, which keeps the
        // number of round trips to the server low.
        wxString tags = "INSERT INTO tags (ID, EquipmentID, GroupID, ShortName) VALUES ";
        wxString points = "INSERT INTO mechpoints (mech_id, tag_id, Name, TextID) VALUES ";
        wxString labels = "INSERT INTO mnemo (ID, TagID, ShortName, PosX, PosY, PtrX, PtrY, Format) VALUES ";
        for (int k = 0; k < kPoints + kParameters; ++k)
        {
            const bool point = k < kPoints;
            // The first Format opens the name's quote and the second closes it: machine 990601
            // gets 990601_V_0 for k 0 and Par8 for k 8.
            tags += wxString::Format("%s(%u, %u, %u, '", k ? ", " : "", TagId(m, k), machine,
                                     point ? kGroup : kGroup + 1) +
                    (point ? wxString::Format("%u_V_%d')", machine, k) : wxString::Format("Par%d')", k));
            // Parameters get no row here. As the points are the lowest k, a k of 0 still marks the
            // first row, the one without a comma.
            if (point)
                points += wxString::Format("%s(%u, %u, 'Point %d', '%d')", k ? ", " : "", machine,
                                           TagId(m, k), k + 1, k + 1);
            // Labels step down the picture diagonally and point at the line y = 400. The last, k
            // 9, sits at 810, 490 and points at 870, 400, still inside 1,000 x 700.
            labels += wxString::Format("%s(%u, %u, 'L%d', %d, %d, %d, %d, '%%.1f')", k ? ", " : "", machine,
                                       TagId(m, k), k, 90 * k, 40 + 50 * k, 90 * k + 60, 400);
        }
        ok = ok && BenchRun(db, tags) && BenchRun(db, points) && BenchRun(db, labels);
        wxString measures = "INSERT INTO mechmeasures (MechID, Time, MaxVal, StateID, Comment) VALUES ";
        wxString values = "INSERT INTO archivescalar (Time, TAGID, Value, StateID, Reason) VALUES ";
        for (int t = 0; t < kMeasures; ++t)
        {
            measures += wxString::Format("%s(%u, '%s', %g, 0, 'visit %d')", t ? ", " : "", machine, Stamp(t),
                                         1 + (t % 30) * 0.1, t);
            // Values run in a cycle of 30 and stay under the groups' Hi limits: points from 1.0 to
            // 3.9 against 4.5, parameters from 40 to 69 against 70. For t 29 and k 2, 31 % 30 is
            // 1, which gives 1.1. One machine's statement carries 120 * 10 = 1,200 rows.
            for (int k = 0; k < kPoints + kParameters; ++k)
                values +=
                    wxString::Format("%s('%s', %u, %g, 0, '')", t || k ? ", " : "", Stamp(t), TagId(m, k),
                                     k < kPoints ? 1 + ((t + k) % 30) * 0.1 : 40.0 + (t + k) % 30);
        }
        ok = ok && BenchRun(db, measures) && BenchRun(db, values);
    }
    stored = ok ? 1 : -1;
    return ok;
}

// The bench machines as the tree makes them, with the host's tables they were made from.
struct BenchNodes
{
    // A constructor has no result to return, so a failed query or Init just ends it early; the
    // caller sees the failure by comparing the size of nodes with kMachines.
    explicit BenchNodes(wxDb* db) : types(db, false), host(db, "treetable", false)
    {
        types.SetWhereClause("ID = ?", wxDbParams().AddULong(kType));
        if (!types.Query() || !types.GetNext())
            return;
        for (int m = 0; m < kMachines; ++m)
        {
            auto node = std::make_unique<wxRotorNode>();
            if (!node->Init(&types, &host, static_cast<int>(MachineId(m)), nullptr))
                return;
            nodes.push_back(std::move(node));
        }
    }

    // Both tables are declared before nodes and so are destroyed after them; the nodes were given
    // pointers to these tables in Init.
    wxDbVibroNT types;
    wxDbVibroTr host;
    std::vector<std::unique_ptr<wxRotorNode>> nodes;
};

// One switch as the main window makes it: the new view in the canvas, sized, edit mode off sent, the
// previous view gone, the canvas painted; the seconds it took.
template <class Make>
double Switch(wxWindow* canvas, wxWindow*& current, Make make)
{
    const auto start = std::chrono::steady_clock::now();
    wxWindow* view = make();
    // A failed make leaves current as it was, and the negative time tells the caller to give up.
    if (!view)
        return -1;
    view->SetSize(canvas->GetClientSize());
    wxCommandEvent editMode(wxEVT_MENU, 20000);
    editMode.SetInt(0);
    view->GetEventHandler()->ProcessEvent(editMode);
    // A child window goes at once, as the main window's previous view does.
    if (current)
        current->Destroy();
    // current is the caller's own pointer, so the next switch finds this view there and destroys
    // it.
    current = view;
    // Update repaints what is invalid at once instead of leaving it to the event loop, which
    // brings the painting inside the measured time.
    canvas->Update();
    return SecondsSince(start);
}

void BM_MachineViewSwitchAgainstEmptyPages(benchmark::State& state)
{
    const MemoryConfig config;
    wxDb* db = BenchConnection(state);
    if (!db)
        return;
    SetProgramFolder(KESTRON_PROGRAM_DIR);
    wxInitAllImageHandlers();
    if (!Store(*db))
    {
        state.SkipWithError("the bench machines could not be stored");
        return;
    }
    const BenchNodes bench(db);
    if (bench.nodes.size() != kMachines)
    {
        state.SkipWithError("the bench machines could not be read");
        return;
    }
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Bench", wxDefaultPosition, wxSize(1200, 800));
    auto* canvas = new wxPanel(frame);
    frame->Show();
    // Pending events are handled here so that showing and laying out the frame does not fall into
    // the first switch.
    wxTheApp->Yield();
    // The two sides keep separate current views, so a switch destroys a view of its own kind and
    // not the other side's.
    wxWindow* view = nullptr;
    wxWindow* reference = nullptr;
    std::vector<double> own, empty, switches, emptySwitches;
    long statements = 0;
    int next = 0;
    RunAlternated(
        state,
        [&]
        {
            double seconds = 0;
            for (int m = 0; m < kMachines; ++m)
            {
                // next runs on across rounds and wraps at 100, so a full round visits each machine
                // once and the view being replaced belongs to another machine.
                wxRotorNode* node = bench.nodes[static_cast<size_t>(next++ % kMachines)].get();
                const StatementCounter counter;
                const double one = Switch(canvas, view, [&] { return node->CreateViewPanel(canvas); });
                if (one < 0)
                    return -1.0;
                // The count is overwritten at each switch, so the reported figure is that of the
                // last one, not a sum or a median.
                statements = counter.statements;
                switches.push_back(one);
                seconds += one;
            }
            // A round reports its mean per switch, while switches keeps the single times for the
            // median over all rounds.
            return seconds / kMachines;
        },
        [&]
        {
            double seconds = 0;
            for (int m = 0; m < kMachines; ++m)
            {
                const double one = Switch(canvas, reference,
                                          [&]
                                          {
                                              auto* book = new wxAuiNotebook(
                                                  canvas, wxID_ANY, wxDefaultPosition, wxSize(0, 0),
                                                  wxAUI_NB_TOP | wxAUI_NB_SCROLL_BUTTONS);
                                              for (const char* title : {"Scheme", "Routes", "Others"})
                                                  book->AddPage(new wxPanel(book), title, false);
                                              return book;
                                          });
                if (one < 0)
                    return -1.0;
                emptySwitches.push_back(one);
                seconds += one;
            }
            return seconds / kMachines;
        },
        own, empty);
    // Destroy on a top-level window just queues it; ProcessIdle then deletes it with its remaining
    // views, while the nodes they were made from still exist.
    frame->Destroy();
    wxTheApp->ProcessIdle();
    ReportMedians(state, own, empty);
    state.counters["switch_median_ms"] = Median(switches) * 1e3;
    state.counters["empty_switch_median_ms"] = Median(emptySwitches) * 1e3;
    // The goal is reported beside the medians for comparison; a slower run does not fail here.
    state.counters["goal_ms"] = 50;
    state.counters["statements"] = static_cast<double>(statements);
}
BENCHMARK(BM_MachineViewSwitchAgainstEmptyPages)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
} // namespace
