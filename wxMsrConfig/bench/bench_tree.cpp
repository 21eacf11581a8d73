// Filling an equipment tree of 10,000 nodes from the database through the fixture node plug-in, against a
// plain tree control filled in the same run, alternated, with the same rows read by one query (goal: the
// fill of 10,000 nodes <= 0.6 s). Needs the private server and a display: source DIR/env of
// scripts/dbserver and run under xvfb-run.

#include "platform/odbc/connection.h"
#include "platform/odbc/statement.h"
#include "testsupport/bench_reference.h"
#include "testsupport/bench_server.h"
#include "wxDbVibro/tree/db_nodetypes.h"
#include "wxDbVibro/tree/db_trees.h"
#include "wxDbVibro/tree/db_treetable.h"
#include "wxDbVibro/ui/db_images.h"
#include "wxMsrConfig/dbtree.h"
#include "wxUtils/program_folder.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/treectrl.h>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace
{
constexpr int benchTree = 9001;
// Groups of 99 pumps under one plant: 100 nodes per group.
constexpr int pumpsPerGroup = 99;

// The benchmark's tree, its rows and its node types leave the database as they came.
bool RemoveTree(wxDb& db)
{
    return BenchRun(db, wxString::Format("DELETE FROM treetable WHERE TreeID=%d", benchTree)) &&
           BenchRun(db, "DELETE FROM nodetypes WHERE ID IN (9001, 9002)") &&
           BenchRun(db, wxString::Format("DELETE FROM trees WHERE ID=%d", benchTree));
}

bool StoreTree(wxDb& db, int groupCount)
{
    if (!RemoveTree(db))
        return false;
    PlantRows plant;
    plant.Tree(benchTree, "Bench").Set("HasState", 1);
    plant.NodeType(9001, 0, "Group", "container", "fixture_node");
    plant.NodeType(9002, 9001, "Pump", "fixturenodes", "fixture_node");
    const int firstId = 900000;
    plant.Node(firstId, 0, 9001, "Plant", benchTree);
    int id = firstId;
    for (int g = 0; g < groupCount; ++g)
    {
        const int group = ++id;
        plant.Node(group, firstId, 9001, wxString::Format("Group %d", g), benchTree);
        for (int p = 0; p < pumpsPerGroup; ++p)
            plant.Node(++id, group, 9002, wxString::Format("Pump %d", p), benchTree);
    }
    return BenchStore(db, plant);
}

// The reference: the tree's rows by one query, each added under its parent with its name to a plain tree
// control. The number of items added.
size_t FillPlainTree(wxDb& db, wxTreeCtrl& tree)
{
    std::map<SQLUINTEGER, std::vector<std::pair<SQLUINTEGER, wxString>>> byParent;
    if (!db.ExecSql(
            wxString::Format("SELECT ID, ParentID, ShortName FROM treetable WHERE TreeID=%d", benchTree)))
        return 0;
    while (db.GetNext())
    {
        SQLUINTEGER id = 0, parent = 0;
        SQLLEN length = 0;
        wxString name;
        db.GetData(1, SQL_C_ULONG, &id, sizeof(id), &length);
        db.GetData(2, SQL_C_ULONG, &parent, sizeof(parent), &length);
        db.GetStatement().GetText(3, name);
        byParent[parent].emplace_back(id, name);
    }
    size_t added = 0;
    std::vector<std::pair<SQLUINTEGER, wxTreeItemId>> pending{{0, tree.AddRoot(wxString())}};
    while (!pending.empty())
    {
        const auto [id, item] = pending.back();
        pending.pop_back();
        for (const auto& [child, name] : byParent[id])
        {
            pending.emplace_back(child, tree.AppendItem(item, name));
            ++added;
        }
    }
    return added;
}

void BM_FillTree(benchmark::State& state)
{
    wxDb* db = BenchConnection(state);
    if (!db)
        return;
    if (!StoreTree(*db, static_cast<int>(state.range(0)) / (pumpsPerGroup + 1)))
    {
        state.SkipWithError("the tree rows could not be stored");
        return;
    }
    SetProgramFolder(KESTRON_TEST_PLUGIN_DIR);
    size_t nodes = 0;
    std::vector<double> own, reference;
    {
        wxDbVibroNT nodeTypes(db, false);
        wxDbVibroImg images(db, false);
        wxDbVibroTrees row(db, false);
        row.SetWhereClause(wxString::Format("ID=%d", benchTree));
        row.Query();
        row.GetNext();
        // Deleted at once rather than at idle time, which never comes here: the nodes of one fill must
        // not stay alive into the next.
        const std::unique_ptr<wxFrame> frame = std::make_unique<wxFrame>(nullptr, wxID_ANY, "bench");
        const auto fill = [&]
        {
            const auto start = std::chrono::steady_clock::now();
            auto* tree =
                new wxDbTree(&row, &nodeTypes, &images, std::make_unique<wxDbVibroTr>(db, "treetable", false),
                             frame.get(), benchTree, 16);
            const double seconds = SecondsSince(start);
            nodes = tree->GetCount();
            frame->DestroyChildren();
            db->CommitTrans();
            return seconds;
        };
        const auto plain = [&]
        {
            const auto start = std::chrono::steady_clock::now();
            auto* tree = new wxTreeCtrl(frame.get(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT);
            FillPlainTree(*db, *tree);
            const double seconds = SecondsSince(start);
            frame->DestroyChildren();
            db->CommitTrans();
            return seconds;
        };
        RunAlternated(state, fill, plain, own, reference);
    }
    RemoveTree(*db);
    state.counters["nodes"] = static_cast<double>(nodes);
    ReportMedians(state, own, reference);
}
BENCHMARK(BM_FillTree)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();
} // namespace
