// The equipment tree of a large plant as the main program fills it: up to 10,000 machines of 10 points each,
// every machine with a measurement and a spectrum of each point at its time, made through RotorNodeu
// loaded from the program folder (one loader for the items, as the tree keeps one a module) and
// initialised on the row the tree read; and the state roll-up over them as the tree runs it in a batch of
// the connection (each machine's state refreshed from its measurements and stored, and the largest kept as
// the plant's), every state changed since the roll-up before. References in the same run, alternated: the
// mariadb client's one query of the same rows for the fill, and its one UPDATE of the same states for the
// roll-up. Goals: fill <= 1.5x its reference, roll-up <= 2x, both under 5 s at 10,000 machines and linear
// in the machines. Needs the private server: source DIR/env of scripts/dbserver first.

#include "RotorNode/nodebase/treenodebase.h"
#include "platform/odbc/batch.h"
#include "platform/odbc/connection.h"
#include "testsupport/bench_client.h"
#include "testsupport/bench_reference.h"
#include "testsupport/bench_server.h"
#include "wxUtils/dllfactory.h"
#include "wxUtils/program_folder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr unsigned largestPlant = 10000;
constexpr unsigned pointsPerMachine = 10;
// The bench plant's rows stay apart from anything else on the server by their ID ranges and tree: machines,
// their tree rows and vibration groups from firstId, point tags from firstTag, spectrum tags spectrumTags
// above their point's tag.
constexpr unsigned firstId = 900001;
constexpr unsigned lastId = firstId + largestPlant - 1;
constexpr unsigned firstTag = firstId * 10;
constexpr unsigned spectrumTags = largestPlant * pointsPerMachine;
constexpr unsigned lastTag = firstTag + 2 * spectrumTags - 1;
constexpr unsigned benchTree = 9901;
constexpr unsigned machineType = 9904;
// Every point keeps spectra: the newest measurement has one of each point, of an archive's usual size.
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
    std::shared_ptr<NodeLoader> loader;
    std::unique_ptr<wxTreeNodeBase> node;
};

wxString Range(const char* column, unsigned first, unsigned last)
{
    return wxString::Format("%s BETWEEN %u AND %u", column, first, last);
}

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
    for (const wxString& sql : {wxString::Format("DELETE FROM treetable WHERE TreeID=%u", benchTree),
                                wxString::Format("DELETE FROM nodetypes WHERE ID=%u", machineType),
                                "DELETE FROM archivescalar WHERE " + Range("TAGID", firstTag, lastTag),
                                "DELETE FROM archivevector WHERE " + Range("TAGID", firstTag, lastTag),
                                "DELETE FROM tags WHERE " + Range("ID", firstTag, lastTag),
                                "DELETE FROM mechpoints WHERE " + Range("mech_id", firstId, lastId),
                                "DELETE FROM mechmeasures WHERE " + Range("MechID", firstId, lastId),
                                "DELETE FROM machinery WHERE " + Range("ID", firstId, lastId),
                                "DELETE FROM taganaloggroups WHERE " + Range("GroupID", firstId, lastId),
                                "DELETE FROM taggroups WHERE " + Range("ID", firstId, lastId)})
        BenchRun(db, sql);
}

// Whether the server holds the whole bench plant, as a run before this one left it.
bool Seeded(wxDb& db)
{
    const long points = largestPlant * pointsPerMachine;
    return BenchCount(db, wxString::Format("SELECT COUNT(*) FROM treetable WHERE TreeID=%u", benchTree)) ==
               largestPlant &&
           BenchCount(db, wxString::Format("SELECT COUNT(*) FROM nodetypes WHERE ID=%u", machineType)) == 1 &&
           BenchCount(db, "SELECT COUNT(*) FROM tags WHERE " + Range("ID", firstTag, lastTag)) ==
               2 * points &&
           BenchCount(db, "SELECT COUNT(*) FROM archivescalar WHERE " + Range("TAGID", firstTag, lastTag)) ==
               points &&
           BenchCount(db, "SELECT COUNT(*) FROM archivevector WHERE " + Range("TAGID", firstTag, lastTag)) ==
               points &&
           BenchCount(db, "SELECT COUNT(*) FROM mechmeasures WHERE " + Range("MechID", firstId, lastId)) ==
               largestPlant;
}

// The bench plant, written when the server does not hold it whole.
bool Seed(wxDb& db)
{
    static bool seeded = false;
    if (seeded)
        return true;
    SetProgramFolder(KESTRON_PROGRAM_DIR);
    if (Seeded(db))
        return seeded = true;
    Clear(db);
    BenchRun(db, "INSERT IGNORE INTO units (ID, ShortName) VALUES (1, 'm/s^2'), (2, 'mm/s'), (3, 'um')");
    PlantRows plant;
    plant.NodeType(machineType, 0, "Machine", "machinery", "RotorNode").Set("IconID", 4);
    std::vector<wxString> groups, analog, scalars, measures;
    unsigned tagId = firstTag;
    for (unsigned m = firstId; m <= lastId; ++m)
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
    seeded = BenchStore(db, plant) &&
             InsertRows(db, "INSERT INTO taggroups (ID, ShortName, LongName, Type) VALUES", groups) &&
             InsertRows(db, "INSERT INTO taganaloggroups (GroupID, UnitID, MinV, MaxV, Hi, HiHi) VALUES",
                        analog) &&
             InsertRows(db, "INSERT INTO archivescalar (Time, TAGID, Value, StateID) VALUES", scalars) &&
             InsertRows(db, "INSERT INTO mechmeasures (MechID, Time, MaxVal, StateID) VALUES", measures);
    // The spectra in slices, so that no statement carries a large part of a gigabyte.
    for (unsigned m = firstId; seeded && m <= lastId; m += 500)
        seeded =
            BenchRun(db, wxString::Format("INSERT INTO archivevector (TAGID, Time, StateID, Size, Value) "
                                          "SELECT sp_tag_id, '2026-03-15 09:00:00', 0, %u, REPEAT('s', "
                                          "%u) FROM mechpoints WHERE %s",
                                          spectrumBytes, spectrumBytes,
                                          Range("mech_id", m, std::min(m + 499, lastId))));
    return seeded;
}

// The first count machines of the bench tree made as the tree makes its items; false when one failed.
bool FillTree(wxDb& db, wxDbVibroNT& nodeTypes, std::vector<sItem>& items, unsigned count)
{
    wxDbVibroTr host(&db, "treetable", false);
    host.SetWhereClause(wxString::Format("TreeID=%u AND ID<%u", benchTree, firstId + count));
    if (!host.QueryInBlocks())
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
    const auto loader = std::make_shared<NodeLoader>(nodeTypes.GetDllFileName());
    items.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        host.SetRow(rows[i]);
        sItem& item = items[i];
        item.loader = loader;
        item.node.reset(item.loader->CreateObject());
        if (!item.node || !item.node->Init(&nodeTypes, &host, static_cast<int>(rows[i].ID), nullptr))
            return false;
    }
    return true;
}

// The client with its statement; its output is dropped.
bool RunClientStatement(const wxString& sql)
{
    std::vector<std::string> client = ClientArguments();
    client.insert(client.end(), {"--batch", "--skip-column-names", "--execute", sql.ToStdString()});
    return RunClient(client, nullptr, "/dev/null");
}

// What the fill reads of the first count machines, as a client asks it in one query: the tree rows with their
// machines, points, newest measurement, the points' values and spectrum states at its time, and the unit of
// each machine's vibration group.
wxString FillQuery(unsigned count)
{
    const wxString measured = Range("MechID", firstId, firstId + count - 1);
    return wxString::Format(
        "SELECT t.*, m.*, p.*, mm.*, s.Value, s.StateID, v.StateID, u.ShortName FROM treetable t "
        "JOIN machinery m ON m.ID = t.ID JOIN mechpoints p ON p.mech_id = m.ID "
        "LEFT JOIN (SELECT MechID, MAX(Time) AS t FROM mechmeasures WHERE %s GROUP BY MechID) l "
        "ON l.MechID = m.ID "
        "LEFT JOIN mechmeasures mm ON mm.MechID = m.ID AND mm.Time = l.t "
        "LEFT JOIN archivescalar s ON s.TAGID = p.tag_id AND s.Time = l.t "
        "LEFT JOIN archivevector v ON v.TAGID = p.sp_tag_id AND v.Time = l.t AND v.Size > 0 "
        "LEFT JOIN (SELECT CAST(SUBSTRING_INDEX(ShortName, '_', 1) AS UNSIGNED) AS mid, MIN(ID) AS gid "
        "FROM taggroups WHERE ShortName LIKE '%%\\_V' GROUP BY mid) g ON g.mid = m.ID "
        "LEFT JOIN taganaloggroups a ON a.GroupID = g.gid LEFT JOIN units u ON u.ID = a.UnitID "
        "WHERE t.TreeID = %u AND t.ID < %u ORDER BY t.ID, p.ID",
        measured, benchTree, firstId + count);
}

// The roll-up as a client writes it in one statement: each machine's state, its newest measurement's raised
// to the highest level state of its points' spectra at that time, into its tree row.
wxString RollUpStatement(unsigned count)
{
    const wxString measured = Range("MechID", firstId, firstId + count - 1);
    return wxString::Format(
        "UPDATE treetable t JOIN (SELECT l.MechID, GREATEST(MAX(mm.StateID), COALESCE(MAX(v.StateID), 0)) "
        "AS state FROM (SELECT MechID, MAX(Time) AS t FROM mechmeasures WHERE %s GROUP BY MechID) l "
        "JOIN mechmeasures mm ON mm.MechID = l.MechID AND mm.Time = l.t "
        "JOIN mechpoints p ON p.mech_id = l.MechID "
        "LEFT JOIN archivevector v ON v.TAGID = p.sp_tag_id AND v.Time = l.t AND v.Size > 0 AND "
        "v.StateID < 16 GROUP BY l.MechID) x ON x.MechID = t.ID SET t.State = x.state "
        "WHERE t.TreeID = %u AND t.ID < %u; COMMIT",
        measured, benchTree, firstId + count);
}

// The states a run gives every machine's newest measurement: one that neither the tree rows hold (whoever
// wrote them last) nor, for the roll-up, its nodes, which write a state only where it differs from theirs,
// so that each run, the roll-up's and the client's, writes every row.
class StateCycle
{
public:
    // The state of a run of the roll-up (own) or of the client.
    int Next(bool own)
    {
        int next = 0;
        for (const int state : {0, 2, 8})
        {
            if (state != m_stored && (!own || state != m_nodes))
            {
                next = state;
                break;
            }
        }
        m_stored = next;
        if (own)
            m_nodes = next;
        return next;
    }

private:
    // The tree rows as seeded, and their nodes, hold a state that is not a level.
    int m_stored = 142;
    int m_nodes = 142;
};

bool ChangeStates(wxDb& db, int state)
{
    return BenchRun(db, wxString::Format("UPDATE mechmeasures SET StateID = %d WHERE ", state) +
                            Range("MechID", firstId, lastId));
}

// Arguments: machines in the tree.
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
    const auto count = static_cast<unsigned>(state.range(0));
    const wxString query = FillQuery(count);
    wxDbVibroNT nodeTypes(db, false);
    std::vector<double> own, reference;
    const auto fill = [&]
    {
        std::vector<sItem> items;
        const auto start = std::chrono::steady_clock::now();
        const bool filled = FillTree(*db, nodeTypes, items, count) && items.size() == count;
        return filled ? SecondsSince(start) : -1;
    };
    const auto client = [&]
    {
        const auto start = std::chrono::steady_clock::now();
        return RunClientStatement(query) ? SecondsSince(start) : -1;
    };
    if (!RunAlternated(state, fill, client, own, reference))
        return;
    state.counters["machines"] = count;
    ReportMedians(state, own, reference);
}
// From 250 to 10,000 machines: the curve of the fill's growth with the plant.
BENCHMARK(BM_MachineTreeFill)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(largestPlant)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();

// The roll-up of the tree's machines as the tree's state timer runs it; the plant's state in plantState.
void RollUp(wxDb& db, std::vector<sItem>& items, int& plantState)
{
    plantState = NODE_STATE_NO_DATA;
    wxDbBatch batch(db);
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
    batch.Close();
    db.CommitTrans();
}

// Arguments: machines in the tree.
void BM_MachineStateRollUp(benchmark::State& state)
{
    wxDb* db = BenchConnection(state);
    if (!db || !Seed(*db))
        return;
    const auto count = static_cast<unsigned>(state.range(0));
    // The tree rows as the seed wrote them, whatever a run before left.
    if (!BenchRun(*db, wxString::Format("UPDATE treetable SET State=142 WHERE TreeID=%u", benchTree)))
    {
        state.SkipWithError("cannot reset the tree's states");
        return;
    }
    wxDbVibroNT nodeTypes(db, false);
    std::vector<sItem> items;
    if (!FillTree(*db, nodeTypes, items, count))
    {
        state.SkipWithError("the tree did not fill");
        return;
    }
    const wxString update = RollUpStatement(count);
    int plantState = NODE_STATE_NO_DATA;
    std::vector<double> own, reference;
    StateCycle states;
    const auto rollUp = [&]
    {
        if (!ChangeStates(*db, states.Next(true)))
            return -1.0;
        const auto start = std::chrono::steady_clock::now();
        RollUp(*db, items, plantState);
        return SecondsSince(start);
    };
    const auto client = [&]
    {
        if (!ChangeStates(*db, states.Next(false)))
            return -1.0;
        const auto start = std::chrono::steady_clock::now();
        return RunClientStatement(update) ? SecondsSince(start) : -1;
    };
    if (!RunAlternated(state, rollUp, client, own, reference))
        return;
    state.counters["machines"] = count;
    state.counters["plant_state"] = plantState;
    ReportMedians(state, own, reference);
}
BENCHMARK(BM_MachineStateRollUp)
    ->Arg(1000)
    ->Arg(largestPlant)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();
} // namespace
