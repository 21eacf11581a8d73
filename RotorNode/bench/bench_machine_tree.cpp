// The equipment tree of a large plant as the main program fills it: 1,000 machines of 10 points each, every
// machine with a measurement and a spectrum of each point at its time, made through RotorNodeu loaded from
// the program folder (one loader and node per item, initialised on the row the tree read); and one state
// roll-up over them (each machine's state refreshed from its measurements and stored, and the largest kept
// as the plant's). Goals: fill under 1 s, roll-up under 1 s. Needs the private server: source DIR/env of
// scripts/dbserver first.

#include "RotorNode/nodebase/treenodebase.h"
#include "platform/odbc/connection.h"
#include "testsupport/bench_server.h"
#include "wxUtils/dllfactory.h"
#include "wxUtils/program_folder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr unsigned machines = 1000;
constexpr unsigned pointsPerMachine = 10;
// The bench plant's rows stay apart from anything else on the server by their IDs and tree.
constexpr unsigned firstId = 900001;
constexpr unsigned benchTree = 9901;
constexpr unsigned machineType = 9904;
// Every point keeps spectra: the newest measurement has one of each point, of an archive's usual size.
constexpr unsigned spectrumTags = 100000;
constexpr unsigned spectrumBytes = 8192;

class NodeLoader : public DLLFactory<FactoryBase<wxTreeNodeBase>>
{
public:
    explicit NodeLoader(const wxString& file) : DLLFactory(file.utf8_str(), "wxTreeNodeBaseFactory") {}
    wxTreeNodeBase* CreateObject() { return CreateFromFactory(); }
};

// One tree item; members go in reverse order, so the node goes before its loader.
struct sItem
{
    std::unique_ptr<NodeLoader> loader;
    std::unique_ptr<wxTreeNodeBase> node;
};

// Rows of many values in statements of at most 500 rows.
bool InsertRows(wxDb& db, const wxString& head, const std::vector<wxString>& rows)
{
    for (size_t from = 0; from < rows.size(); from += 500)
    {
        wxString sql = head;
        for (size_t i = from; i < rows.size() && i < from + 500; ++i)
            sql << (i == from ? " " : ",") << rows[i];
        if (!BenchRun(db, sql))
            return false;
    }
    return true;
}

void Clear(wxDb& db)
{
    const wxString machinesOf = wxString::Format("BETWEEN %u AND %u", firstId, firstId + machines - 1);
    for (const wxString& sql :
         {wxString::Format("DELETE FROM treetable WHERE TreeID=%u", benchTree),
          wxString::Format("DELETE FROM nodetypes WHERE ID=%u", machineType),
          "DELETE FROM archivescalar WHERE TAGID IN (SELECT ID FROM tags WHERE EquipmentID " + machinesOf +
              ")",
          "DELETE FROM archivevector WHERE TAGID IN (SELECT ID FROM tags WHERE EquipmentID " + machinesOf +
              ")",
          "DELETE FROM tags WHERE EquipmentID " + machinesOf,
          "DELETE FROM mechpoints WHERE mech_id " + machinesOf,
          "DELETE FROM mechmeasures WHERE MechID " + machinesOf,
          "DELETE FROM machinery WHERE ID " + machinesOf,
          "DELETE FROM taganaloggroups WHERE GroupID " + machinesOf,
          "DELETE FROM taggroups WHERE ID " + machinesOf})
        BenchRun(db, sql);
}

// The bench plant, written once per program run.
bool Seed(wxDb& db)
{
    static bool seeded = false;
    if (seeded)
        return true;
    SetProgramFolder(KESTRON_PROGRAM_DIR);
    Clear(db);
    BenchRun(db, "INSERT IGNORE INTO units (ID, ShortName) VALUES (1, 'm/s^2'), (2, 'mm/s'), (3, 'um')");
    PlantRows plant;
    plant.NodeType(machineType, 0, "Machine", "machinery", "RotorNode").Set("IconID", 4);
    std::vector<wxString> groups, analog, scalars, measures;
    unsigned tagId = firstId * 10;
    for (unsigned m = firstId; m < firstId + machines; ++m)
    {
        plant.Node(m, 0, machineType, wxString::Format("M%u", m), benchTree).Set("State", 142);
        plant.Machine(m, wxString::Format("B%u", m))
            .Set("AVS", 2)
            .Set("Hi", 4.5)
            .Set("HiHi", 7.1)
            .Set("rot_speed", 1500);
        // The machine's vibration group takes the machine's ID, which no other group of the server has.
        groups.push_back(wxString::Format("(%u, '%u_V', 'Vibration', 0)", m, m));
        analog.push_back(wxString::Format("(%u, 2, 0, 14.2, 4.5, 7.1)", m));
        double largest = 0;
        for (unsigned p = 0; p < pointsPerMachine; ++p, ++tagId)
        {
            const double value = 1.0 + 0.4 * p + (m % 7) * 0.1;
            largest = std::max(largest, value);
            plant.Tag(m, wxString::Format("%u_V_%u", m, p)).Set("ID", tagId).Set("GroupID", m);
            plant.Tag(m, wxString::Format("%u_V_%uS", m, p))
                .Set("ID", tagId + spectrumTags)
                .Set("GroupID", 0);
            plant.Point(m, wxString::Format("%u", p + 1))
                .Set("tag_id", tagId)
                .Set("sp_tag_id", tagId + spectrumTags)
                .Set("Name", wxString::Format("Point %u", p + 1));
            scalars.push_back(wxString::Format("('2026-03-15 09:00:00', %u, %.2f, %d)", tagId, value,
                                               value > 7.1   ? 8
                                               : value > 4.5 ? 2
                                                             : 0));
        }
        measures.push_back(wxString::Format("(%u, '2026-03-15 09:00:00', %.2f, %d)", m, largest,
                                            largest > 7.1   ? 8
                                            : largest > 4.5 ? 2
                                                            : 0));
    }
    seeded =
        BenchStore(db, plant) &&
        InsertRows(db, "INSERT INTO taggroups (ID, ShortName, LongName, Type) VALUES", groups) &&
        InsertRows(db, "INSERT INTO taganaloggroups (GroupID, UnitID, MinV, MaxV, Hi, HiHi) VALUES",
                   analog) &&
        InsertRows(db, "INSERT INTO archivescalar (Time, TAGID, Value, StateID) VALUES", scalars) &&
        InsertRows(db, "INSERT INTO mechmeasures (MechID, Time, MaxVal, StateID) VALUES", measures) &&
        BenchRun(db, wxString::Format("INSERT INTO archivevector (TAGID, Time, StateID, Size, Value) SELECT "
                                      "sp_tag_id, '2026-03-15 09:00:00', 0, %u, REPEAT('s', %u) FROM "
                                      "mechpoints WHERE mech_id BETWEEN %u AND %u",
                                      spectrumBytes, spectrumBytes, firstId, firstId + machines - 1));
    return seeded;
}

// The first count machines of the bench tree made as the tree makes its items; false when one failed.
bool FillTree(wxDb& db, wxDbVibroNT& nodeTypes, std::vector<sItem>& items, unsigned count = machines)
{
    wxDbVibroTr host(&db, "treetable", false);
    host.SetWhereClause(wxString::Format("TreeID=%u AND ID<%u", benchTree, firstId + count));
    if (!host.Query())
        return false;
    std::vector<wxDbVibroTr::Row> rows;
    while (host.GetNext())
        rows.push_back(host.GetRow());
    if (nodeTypes.ID != machineType)
    {
        nodeTypes.SetWhereClause(wxString::Format("ID=%u", machineType));
        if (!nodeTypes.Query() || !nodeTypes.GetNext())
            return false;
    }
    const wxString file = nodeTypes.GetDllFileName();
    items.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        host.SetRow(rows[i]);
        sItem& item = items[i];
        item.loader = std::make_unique<NodeLoader>(file);
        item.node.reset(item.loader->CreateObject());
        if (!item.node || !item.node->Init(&nodeTypes, &host, static_cast<int>(rows[i].ID), nullptr))
            return false;
    }
    return true;
}

void BM_MachineTreeFill(benchmark::State& state)
{
    wxDb* db = BenchConnection(state);
    if (!db)
        return;
    if (!Seed(*db))
    {
        state.SkipWithError("cannot write the bench plant");
        return;
    }
    wxDbVibroNT nodeTypes(db, false);
    for (auto _ : state)
    {
        std::vector<sItem> items;
        const auto count = static_cast<unsigned>(state.range(0));
        if (!FillTree(*db, nodeTypes, items, count) || items.size() != count)
        {
            state.SkipWithError("the tree did not fill");
            return;
        }
        state.PauseTiming();
        items.clear();
        state.ResumeTiming();
    }
    state.counters["machines"] = static_cast<double>(state.range(0));
}
// The smaller tree shows how the time of one machine grows with the machines already in the tree.
BENCHMARK(BM_MachineTreeFill)->Arg(250)->Arg(machines)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MachineStateRollUp(benchmark::State& state)
{
    wxDb* db = BenchConnection(state);
    if (!db || !Seed(*db))
        return;
    wxDbVibroNT nodeTypes(db, false);
    std::vector<sItem> items;
    if (!FillTree(*db, nodeTypes, items))
    {
        state.SkipWithError("the tree did not fill");
        return;
    }
    int plantState = NODE_STATE_NO_DATA;
    for (auto _ : state)
    {
        plantState = NODE_STATE_NO_DATA;
        for (sItem& item : items)
        {
            wxTreeNodeBase& node = *item.node;
            node.RefreshState();
            const int own = node.GetState();
            node.SetState(own);
            // The higher level state wins; any level state replaces one that is not.
            if (own < 16 && (plantState >= 16 || own > plantState))
                plantState = own;
        }
        db->CommitTrans();
    }
    state.counters["plant_state"] = plantState;
}
BENCHMARK(BM_MachineStateRollUp)->Unit(benchmark::kMillisecond)->Iterations(3);

// References in the same run: one key query of a machine row per machine, and one schema query of a
// table's columns per machine, the two kinds of statement that the fill is made of.
void BM_Reference_KeyQueryPerMachine(benchmark::State& state)
{
    wxDb* db = BenchConnection(state);
    if (!db || !Seed(*db))
        return;
    for (auto _ : state)
    {
        for (unsigned m = firstId; m < firstId + machines; ++m)
        {
            if (!db->ExecSql("SELECT ID, TextID FROM machinery WHERE ID=?", wxDbParams().AddULong(m)) ||
                !db->GetNext())
            {
                state.SkipWithError("query failed");
                return;
            }
        }
    }
}
BENCHMARK(BM_Reference_KeyQueryPerMachine)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Reference_ColumnCountPerMachine(benchmark::State& state)
{
    wxDb* db = BenchConnection(state);
    if (!db || !Seed(*db))
        return;
    for (auto _ : state)
    {
        for (unsigned m = 0; m < machines; ++m)
            benchmark::DoNotOptimize(db->GetColumnCount("mechpoints"));
    }
}
BENCHMARK(BM_Reference_ColumnCountPerMachine)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
