// The archive frame's tree fill and the tag trend on large archives, against the mariadb client querying the
// same rows in the same run: the tree of 100,000 archived vectors, unfiltered and filtered to a tenth
// ("Alarm"), against the client selecting those rows with their Value (goal: at most 1.5 x), and
// ShowTagTrend of a tag with 100,000 values against the client selecting them (goal: at most 2 x). The tree
// holds the vectors of one tag (all under the tag the fill opens) or of a machine's eight tags. Each pair
// runs alternately; ratio is the median of the pairs' ratios. The fill's tree_ms is the tree's own part of
// it: the same items (texts, images, states, backgrounds) appended to a bare archive tree of the same style,
// the first tag expanded and its last vector selected, and beyond_tree the fill's median less that, over the
// client's. BM_TreeControlItems shows what an item costs the toolkit's tree, BM_ArchiveTreeItems what it
// costs the archive tree; BM_ArchiveReadAgainstClient times the fill's reading alone (its statements, the
// headers and times into the rows the tree keeps) in the fill's cases. Needs the private server (source
// DIR/env of scripts/dbserver) and a display (xvfb-run -a bench_archive_trend).

#include "RotorNode/vectors/archiveframe.h"
#include "RotorNode/vectors/archiverows.h"
#include "RotorNode/vectors/archivetree.h"
#include "RotorNode/vectors/tagtrend.h"
#include "RotorNode/vectors/trendchartframe.h"
#include "platform/odbc/connection.h"
#include "testsupport/bench_client.h"
#include "testsupport/bench_reference.h"
#include "testsupport/bench_server.h"
#include "testsupport/memory_config.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/archive/wxvector.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxUtils/program_folder.h"

#include <benchmark/benchmark.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/mstream.h>
#include <wx/treectrl.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace
{
constexpr int kRows = 100000;
// The bench rows stay apart from anything else on the server by their IDs.
constexpr unsigned kMachine = 990431;
constexpr unsigned kVectorGroup = 990431;
constexpr unsigned kVectorTag = 990431;
constexpr unsigned kScalarGroup = 990432;
constexpr unsigned kScalarTag = 990432;
// The machine whose vectors are spread over eight tags, 990433 to 990440.
constexpr unsigned kSpreadMachine = 990433;
constexpr int kSpreadTags = 8;

// The rows 0 .. kRows - 1 of a recursive count, for INSERT ... SELECT.
std::string Count()
{
    return "WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < " +
           std::to_string(kRows - 1) + ") ";
}

// One archived spectrum of 400 lines, stored kRows times a minute apart, every tenth in alarm; and kRows
// scalar values of another tag with every hundredth commented. Once per run.
bool StoreRows(wxDb& db)
{
    static int stored = -1;
    if (stored >= 0)
        return stored == 1;
    stored = 0;
    for (
        const char* sql :
        {"DELETE FROM archivevector WHERE TAGID BETWEEN 990431 AND 990440",
         "DELETE FROM archivescalar WHERE TAGID = 990432",
         "DELETE FROM tags WHERE ID BETWEEN 990431 AND 990440",
         "DELETE FROM taggroups WHERE ID IN (990431, 990432)",
         "DELETE FROM tagvectorgroups WHERE GroupID = 990431",
         "DELETE FROM taganaloggroups WHERE GroupID = 990432",
         "DELETE FROM equipments WHERE ID IN (990431, 990433)",
         "INSERT INTO equipments (ID, ShortName, LongName) VALUES (990431, 'BENCH', 'Bench machine'), "
         "(990433, 'SPREAD', 'Bench machine of eight tags')",
         "INSERT INTO taggroups (ID, ShortName, Type) VALUES (990431, 'Bench spectra', 2), "
         "(990432, 'Bench values', 0)",
         "INSERT INTO tagvectorgroups (GroupID, SubType) VALUES (990431, 1)",
         "INSERT INTO taganaloggroups (GroupID, MinV, MaxV, Lo, Hi) VALUES (990432, 0, 20, 1, 7)",
         "INSERT INTO tags (ID, EquipmentID, GroupID, ShortName) VALUES (990431, 990431, 990431, 'B_S'), "
         "(990432, 990431, 990432, 'B_V'), (990433, 990433, 990431, 'S_1'), (990434, 990433, 990431, 'S_2'), "
         "(990435, 990433, 990431, 'S_3'), (990436, 990433, 990431, 'S_4'), (990437, 990433, 990431, 'S_5'), "
         "(990438, 990433, 990431, 'S_6'), (990439, 990433, 990431, 'S_7'), (990440, 990433, 990431, 'S_8')"})
    {
        if (!BenchRun(db, sql))
            return false;
    }
    std::vector<double> lines(400, 0.02);
    sCompBlock block{};
    block.data = lines.data();
    block.DX = 2.5;
    block.F0 = 24.5;
    block.Len = 400;
    block.Navg = 1;
    block.unit = 'V';
    block.subtype = 'R';
    block.kind = 'S';
    wxVectorData vector;
    vector.SetData(block);
    wxMemoryOutputStream entry;
    vector.Write(entry);
    wxMemoryInputStream in(entry);
    wxDbVibroAv archive(&db, true);
    if (archive.InsertZipped(kVectorTag, wxDateTime(1, wxDateTime::Jan, 2025), 0, in, "Bench") !=
            wxDB_SUCCESS ||
        !db.CommitTrans())
        return false;
    const std::string vectors =
        "INSERT INTO archivevector (TAGID, Time, StateID, Size, Value, Reason, Type) " + Count() +
        "SELECT 990431, TIMESTAMPADD(MINUTE, k + 1, '2025-01-01'), IF(k % 10 = 0, 8, 0), a.Size, a.Value, "
        "'Bench', k % 4 FROM n, (SELECT Size, Value FROM archivevector WHERE TAGID = 990431 LIMIT 1) a";
    // The same rows spread over the eight tags in turn, a tenth of each tag's in alarm.
    const std::string spread =
        "INSERT INTO archivevector (TAGID, Time, StateID, Size, Value, Reason, Type) " + Count() +
        "SELECT 990433 + k % 8, TIMESTAMPADD(MINUTE, k + 1, '2025-01-01'), IF(k DIV 8 % 10 = 0, 8, 0), "
        "a.Size, "
        "a.Value, 'Bench', k % 4 FROM n, (SELECT Size, Value FROM archivevector WHERE TAGID = 990431 LIMIT "
        "1) a";
    const std::string values = "INSERT INTO archivescalar (Time, TAGID, Value, StateID, Reason) " + Count() +
                               "SELECT TIMESTAMPADD(MINUTE, k, '2025-01-01'), 990432, 3 + SIN(k / 500.0), 0, "
                               "IF(k % 100 = 0, 'checked', '') FROM n";
    if (!BenchRun(db, "SET SESSION max_recursive_iterations = 1000000") || !BenchRun(db, vectors) ||
        !BenchRun(db, spread) || !BenchRun(db, values))
        return false;
    stored = 1;
    return true;
}

// Rounds of ours and the client's query, each pair in turns of order; the pairs' medians as counters.
template <class Ours>
void RunPairs(benchmark::State& state, const std::string& query, Ours ours)
{
    std::vector<std::string> arguments = ClientArguments();
    arguments.insert(arguments.end(), {"--batch", "--quick", "-e", query});
    std::vector<double> mine, theirs;
    const auto runClient = [&]
    {
        const auto start = std::chrono::steady_clock::now();
        return RunClient(arguments, nullptr, "/dev/null") ? SecondsSince(start) : -1.0;
    };
    if (RunAlternated(state, ours, runClient, mine, theirs))
        ReportPairs(state, mine, theirs, "ours_ms", "client_ms");
}

wxDb* Prepare(benchmark::State& state)
{
    wxDb* db = BenchConnection(state);
    if (!db)
        return nullptr;
    SetProgramFolder(KESTRON_PROGRAM_DIR);
    if (!StoreRows(*db))
    {
        state.SkipWithError("the bench rows could not be stored");
        return nullptr;
    }
    return db;
}

// The fill's cases: state.range(0) 0 unfiltered, 2 "Alarm" (a tenth of the rows); state.range(1) the tags,
// 1 or 8.
void FillCases(benchmark::internal::Benchmark* bench)
{
    bench->Args({0, 1})->Args({2, 1})->Args({0, kSpreadTags})->Args({2, kSpreadTags});
}

// The client's query of the rows of a fill's case, with their Value.
std::string ClientQuery(const benchmark::State& state)
{
    const bool spread = state.range(1) == kSpreadTags;
    return std::string(
               "SELECT ID, TAGID, Time, StateID, Size, Value, Reason, Type FROM archivevector WHERE ") +
           (spread ? "TAGID BETWEEN 990433 AND 990440" : "TAGID = 990431") +
           (state.range(0) > 0 ? " AND StateID > 3" : "") +
           (spread ? " ORDER BY TAGID, Time" : " ORDER BY Time");
}

// One item of a filled tree, as the tree takes it.
struct TreeItem
{
    wxString text;
    int image, state;
    wxColour background;
    bool isTag;
};

// The items the fill made.
std::vector<TreeItem> ItemsOf(wxTreeCtrlBase* tree)
{
    std::vector<TreeItem> items;
    wxTreeItemIdValue tags, vectors;
    for (wxTreeItemId tag = tree->GetFirstChild(tree->GetRootItem(), tags); tag.IsOk();
         tag = tree->GetNextChild(tree->GetRootItem(), tags))
    {
        items.push_back({tree->GetItemText(tag), tree->GetItemImage(tag), -1, wxColour(), true});
        for (wxTreeItemId item = tree->GetFirstChild(tag, vectors); item.IsOk();
             item = tree->GetNextChild(tag, vectors))
            items.push_back({tree->GetItemText(item), tree->GetItemImage(item), tree->GetItemState(item),
                             tree->GetItemBackgroundColour(item), false});
    }
    return items;
}

constexpr long kTreeStyle =
    wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_MULTIPLE | wxTR_HIDE_ROOT | wxBORDER_NONE;

// The archive tree's state images, and the image list images, for tree.
template <class Tree>
Tree* WithImages(Tree* tree, wxImageList* images)
{
    auto* states = new wxImageList(16, 16);
    for (int i = 0; i < 3; ++i)
        states->Add(wxBitmap(16, 16));
    tree->AssignStateImageList(states);
    tree->SetImageList(images);
    return tree;
}

// A toolkit tree of the archive tree's style and images, in frame.
wxTreeCtrl* BareTree(wxWindow* frame, wxImageList* images)
{
    return WithImages(new wxTreeCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, kTreeStyle), images);
}

// The layout measures the texts of every expanded item (the best size is worked out from it).
void LayOut(wxTreeCtrl* tree)
{
    tree->InvalidateBestSize();
    benchmark::DoNotOptimize(tree->GetBestSize());
}

// The seconds a bare archive tree takes for items, frozen as the fill freezes its tree, the first tag
// expanded and its last item selected as the fill does, and the rows on screen drawn.
double TreeAlone(wxArchiveTree* tree, const std::vector<TreeItem>& items)
{
    const auto start = std::chrono::steady_clock::now();
    {
        const wxWindowUpdateLocker frozen(tree);
        tree->DeleteAllItems();
        const wxTreeItemId root = tree->AddRoot(wxString());
        wxTreeItemId tag, first;
        for (const TreeItem& item : items)
        {
            if (item.isTag)
            {
                tag = tree->AppendItem(root, item.text, item.image);
                if (!first.IsOk())
                    first = tag;
                continue;
            }
            const wxTreeItemId child = tree->AppendItem(tag, item.text, item.image);
            tree->SetItemState(child, item.state);
            if (item.background.IsOk())
                tree->SetItemBackgroundColour(child, item.background);
        }
        if (first.IsOk())
        {
            tree->Expand(first);
            tree->SelectItem(tree->GetLastChild(first), true);
        }
    }
    tree->Update();
    return SecondsSince(start);
}

// The frame's fill, in the cases of FillCases.
void BM_ArchiveTreeFillAgainstClient(benchmark::State& state)
{
    const MemoryConfig config("[Analysis]\nStartTime=01.01.2024 00:00:00\nEndTime=01.01.2027 00:00:00\n");
    wxDb* db = Prepare(state);
    if (!db)
        return;
    const bool spread = state.range(1) == kSpreadTags;
    auto* frame = spread ? new wxMainFrame(nullptr, "Bench", db, 0, static_cast<int>(kSpreadMachine))
                         : new wxMainFrame(nullptr, "Bench", db, static_cast<int>(kVectorTag), 0);
    frame->GetStateChoice()->SetSelection(static_cast<int>(state.range(0)));
    const std::string query = ClientQuery(state);
    auto* bare = new wxFrame(nullptr, wxID_ANY, "Bench tree");
    wxArchiveTree* tree =
        WithImages(new wxArchiveTree(bare, wxID_ANY, kTreeStyle), frame->GetTree()->GetImageList());
    bare->Show();
    std::vector<double> treeAlone;
    RunPairs(state, query,
             [&]
             {
                 const auto start = std::chrono::steady_clock::now();
                 benchmark::DoNotOptimize(frame->FillTree());
                 const double seconds = SecondsSince(start);
                 treeAlone.push_back(TreeAlone(tree, ItemsOf(frame->GetTree())));
                 return seconds;
             });
    state.counters["tree_ms"] = Median(treeAlone) * 1e3;
    state.counters["beyond_tree"] =
        (state.counters["ours_ms"] - state.counters["tree_ms"]) / state.counters["client_ms"];
    delete bare;  // at once, as the frame below: no event loop runs to destroy it later
    delete frame; // closed at once, before the configuration it reads goes
}
BENCHMARK(BM_ArchiveTreeFillAgainstClient)->Apply(FillCases)->UseManualTime()->Unit(benchmark::kMillisecond);

// The fill's own reading alone, without its tree: the statements of the fill's tags (the same conditions,
// one statement a tag), the blobs' headers and the times into the rows the tree keeps, against the same
// client query as the fill's case, of the same cases.
void BM_ArchiveReadAgainstClient(benchmark::State& state)
{
    wxDb* db = Prepare(state);
    if (!db)
        return;
    const bool spread = state.range(1) == kSpreadTags;
    const wxString where =
        wxString("TAGID = ?") + (state.range(0) > 0 ? " and StateID > 3" : "") + " and Time > ? and Time < ?";
    const std::string query = ClientQuery(state);
    RunPairs(
        state, query,
        [&]
        {
            const auto start = std::chrono::steady_clock::now();
            std::vector<std::vector<sArchiveRow>> tags;
            for (unsigned tag = spread ? kSpreadMachine : kVectorTag,
                          last = spread ? kSpreadMachine + kSpreadTags - 1 : kVectorTag;
                 tag <= last; ++tag)
            {
                wxDbParams params;
                params.AddULong(tag).AddText("2024-01-01 00:00:00").AddText("2027-01-01 00:00:00");
                if (!ReadArchiveRows(*db, where, params, sArchiveStateImages{}, false, tags.emplace_back()))
                    return -1.0;
            }
            const double seconds = SecondsSince(start);
            benchmark::DoNotOptimize(tags.data());
            return tags.front().empty() ? -1.0 : seconds;
        });
}
BENCHMARK(BM_ArchiveReadAgainstClient)->Apply(FillCases)->UseManualTime()->Unit(benchmark::kMillisecond);

// What one item costs the toolkit's tree: kRows items of a tag with the archive tree's texts (times in the
// locale's form), images and backgrounds, in a frozen bare tree, in microseconds an item. state.range(0):
// 0 appended to a collapsed tag (no layout); 1 the tag expanded, so the layout measures every text; 2 each
// item's state set as it is appended, then expanded (the state measures the text at once, with a drawing
// context of its own); 3 expanded, laid out, then the states set (the archive tree's order: a state then
// costs a drawing context, no measuring).
void BM_TreeControlItems(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Bench tree");
    auto* images = new wxImageList(16, 16);
    for (int i = 0; i < 3; ++i)
        images->Add(wxBitmap(16, 16));
    wxTreeCtrl* tree = BareTree(frame, images);
    tree->AssignImageList(images);
    frame->Show();
    std::vector<wxString> texts;
    for (wxDateTime time(1, wxDateTime::Jan, 2025); texts.size() < kRows; time += wxTimeSpan::Minute())
        texts.push_back(time.Format("%c"));
    const wxColour background(232, 232, 255);
    std::vector<wxTreeItemId> items(kRows);
    std::vector<double> seconds;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        const wxWindowUpdateLocker frozen(tree);
        tree->DeleteAllItems();
        const wxTreeItemId tag = tree->AppendItem(tree->AddRoot(wxString()), "Tag", 1);
        for (int i = 0; i < kRows; ++i)
        {
            items[i] = tree->AppendItem(tag, texts[i], i % 3);
            tree->SetItemBackgroundColour(items[i], background);
            if (mode == 2)
                tree->SetItemState(items[i], 1 + i % 2);
        }
        if (mode > 0)
        {
            tree->Expand(tag);
            LayOut(tree);
        }
        if (mode == 3)
        {
            for (int i = 0; i < kRows; ++i)
                tree->SetItemState(items[i], 1 + i % 2);
        }
        seconds.push_back(SecondsSince(start));
        state.SetIterationTime(seconds.back());
    }
    state.counters["us_per_item"] = Median(seconds) * 1e6 / kRows;
    delete frame; // at once: no event loop runs to destroy it later
}
BENCHMARK(BM_TreeControlItems)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond);

// What one item costs the archive tree: kRows vectors of a tag, expanded, the last selected and the rows on
// screen drawn, in a shown frame, in microseconds an item. state.range(0): 0 through the toolkit's calls
// (AppendItem with the text, SetItemState, SetItemBackgroundColour), 1 as the fill appends them
// (AppendVectors: the time formatted only for the rows drawn).
void BM_ArchiveTreeItems(benchmark::State& state)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Bench tree", wxDefaultPosition, wxSize(400, 600));
    auto* images = new wxImageList(16, 16);
    for (int i = 0; i < 3; ++i)
        images->Add(wxBitmap(16, 16));
    wxArchiveTree* tree = WithImages(new wxArchiveTree(frame, wxID_ANY, kTreeStyle), images);
    tree->AssignImageList(images);
    frame->Show();
    std::vector<sArchiveRow> rows(kRows);
    std::vector<wxString> texts;
    wxDateTime time(1, wxDateTime::Jan, 2025);
    for (int i = 0; i < kRows; ++i, time += wxTimeSpan::Minute())
    {
        rows[i].time = time;
        rows[i].id = static_cast<SQLUINTEGER>(i + 1);
        rows[i].type = 1;
        rows[i].image = i % 3;
        rows[i].state = 1 + i % 2;
        texts.push_back(time.Format("%c"));
    }
    const wxColour background(232, 232, 255);
    std::vector<double> seconds;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        {
            const wxWindowUpdateLocker frozen(tree);
            tree->DeleteAllItems();
            const wxTreeItemId tag = tree->AppendItem(tree->AddRoot(wxString()), "Tag", 1, -1,
                                                      new wxTAGItemData(1, 1, 1, "Bench"));
            if (state.range(0) == 0)
            {
                for (int i = 0; i < kRows; ++i)
                {
                    const wxTreeItemId item = tree->AppendItem(tag, texts[i], i % 3);
                    tree->SetItemState(item, 1 + i % 2);
                    tree->SetItemBackgroundColour(item, background);
                }
            }
            else
                tree->AppendVectors(tag, rows);
            tree->Expand(tag);
            tree->SelectItem(tree->GetLastChild(tag), true);
        }
        tree->Update();
        seconds.push_back(SecondsSince(start));
        state.SetIterationTime(seconds.back());
    }
    state.counters["us_per_item"] = Median(seconds) * 1e6 / kRows;
    delete frame; // at once: no event loop runs to destroy it later
}
BENCHMARK(BM_ArchiveTreeItems)->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TagTrendAgainstClient(benchmark::State& state)
{
    const MemoryConfig config;
    wxDb* db = Prepare(state);
    if (!db)
        return;
    wxDbVibroTg tags(db, false);
    tags.ID = kScalarTag;
    if (!tags.QueryOnKeyFields() || !tags.GetNext())
    {
        state.SkipWithError("the bench tag is missing");
        return;
    }
    RunPairs(state,
             "SELECT Time, TAGID, ID, Value, StateID, Reason FROM archivescalar WHERE TAGID = 990432 "
             "ORDER BY Time",
             [&tags]
             {
                 const auto start = std::chrono::steady_clock::now();
                 wxTrendChartFrame* frame =
                     ShowTagTrend(nullptr, tags, "Bench", wxDefaultDateTime, wxString());
                 const double seconds = SecondsSince(start);
                 delete frame; // closed at once: each round times a whole frame
                 return seconds;
             });
}
BENCHMARK(BM_TagTrendAgainstClient)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
