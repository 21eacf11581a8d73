// Machine nodes made as a tree makes them, from the rows of one query of the tree table: their machines
// are read together at the first node and equal what each node reads alone; a node made after its machine
// changed shows the change; and in a batch of the connection (the tree's roll-up) the nodes refresh from
// one read of the fill's machines and their changed states are written together.

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/tests/machine_test_case.h"
#include "platform/odbc/batch.h"
#include "platform/odbc/statement_cache.h"
#include "testsupport/statement_counter.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace
{
// What a node shows of its machine.
struct sShown
{
    wxString textId;
    std::vector<wxString> points;
    std::vector<double> values;
    std::vector<SQLINTEGER> states;
    int state = 0;
    wxString value;
    wxString unit;
    wxDateTime time;
    bool operator==(const sShown& other) const
    {
        return textId == other.textId && points == other.points && values == other.values &&
               states == other.states && state == other.state && value == other.value && unit == other.unit &&
               time.IsValid() == other.time.IsValid() && (!time.IsValid() || time == other.time);
    }
};

class MachineFill : public MachineTestCase
{
protected:
    std::unique_ptr<wxTreeNodeBase> NewNode() override { return std::make_unique<wxRotorNode>(); }

    static sShown Shown(wxTreeNodeBase& node)
    {
        sShown shown;
        wxDbMechanism& machine = MachineOf(node);
        shown.textId = node.GetValue("TextID");
        for (size_t i = 0; i < machine.GetPointCount(); ++i)
            shown.points.push_back(machine.GetPoint(i).name);
        for (const double value : machine.GetLastValues())
            shown.values.push_back(std::isnan(value) ? -1 : value);
        shown.states = machine.GetLastStates();
        shown.state = node.GetState();
        shown.value = node.GetValueText();
        shown.unit = node.GetUnitText();
        shown.time = machine.GetLastTime();
        return shown;
    }

    // The rows of one query of the host for tree treeId, with the machine type positioned.
    std::vector<wxDbVibroTr::Row> QueryHost(SQLUINTEGER treeId)
    {
        PositionType();
        host->SetWhereClause("TreeID=?", wxDbParams().AddULong(treeId));
        EXPECT_TRUE(host->Query());
        std::vector<wxDbVibroTr::Row> rows;
        while (host->GetNext())
            rows.push_back(host->GetRow());
        return rows;
    }

    // The node of row, made while the host stands on it as a tree makes it; null when Init failed.
    std::unique_ptr<wxTreeNodeBase> NodeOfRow(const wxDbVibroTr::Row& row)
    {
        host->SetRow(row);
        std::unique_ptr<wxTreeNodeBase> node = NewNode();
        if (!node->Init(nodeTypes.get(), host.get(), static_cast<int>(row.ID), nullptr))
            return nullptr;
        return node;
    }

    // The nodes of the rows of one query of the host for tree treeId, made in the order of the rows, by ID.
    std::map<SQLUINTEGER, std::unique_ptr<wxTreeNodeBase>> FillTree(SQLUINTEGER treeId)
    {
        std::map<SQLUINTEGER, std::unique_ptr<wxTreeNodeBase>> nodes;
        for (const wxDbVibroTr::Row& row : QueryHost(treeId))
        {
            nodes[row.ID] = NodeOfRow(row);
            EXPECT_NE(nodes[row.ID], nullptr);
        }
        return nodes;
    }

    void Measure(SQLUINTEGER id, const wxDateTime& time, const std::vector<double>& values)
    {
        std::unique_ptr<wxTreeNodeBase> node = MakeNode(id);
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(MachineOf(*node).AddMeasure(time, values, "route", "team", "Collector", 1));
        ASSERT_TRUE(db->CommitTrans());
    }

    // Five machines. A: measured, one point in warning; B: in alarm; C: no points, an own tag in alarm; D:
    // measured, in another tree; E: normal values, a spectrum in alarm and one without data in warning.
    struct sPlant
    {
        SQLUINTEGER a, b, c, d, e;
    };
    sPlant StoreMixedPlant()
    {
        sPlant plant{StoreMachine("A", {Point("1"), Point("2")}), StoreMachine("B", {Point("1")}),
                     StoreMachine("C", {}), StoreMachine("D", {Point("1")}),
                     StoreMachine("E", {Point("1"), Point("2")})};
        EXPECT_NE(plant.e, 0u);
        const wxDateTime march(15, wxDateTime::Mar, 2026, 9);
        // A's measurement with milliseconds, which the reads of many machines keep as a machine's own does.
        Measure(plant.a, wxDateTime(15, wxDateTime::Mar, 2026, 9, 0, 0, 250), {2.0, 5.0});
        Measure(plant.b, march, {8.0});
        Measure(plant.d, march, {1.0});
        Measure(plant.e, march, {1.0, 1.0});
        Sql("UPDATE treetable SET TreeID=2 WHERE ID=?", wxDbParams().AddULong(plant.d));
        Sql("INSERT INTO archivevector (TAGID, Time, StateID, Size, Value) VALUES (?, '2026-03-15 09:00:00', "
            "8, "
            "2, x'0102'), (?, '2026-03-15 09:00:00', 2, 0, NULL)",
            wxDbParams()
                .AddULong(TagId(wxString::Format("%u_V_0S", plant.e)))
                .AddULong(TagId(wxString::Format("%u_V_1S", plant.e))));
        // E's point 1 has a second value and a second raised spectrum at that time, stored later: the first
        // stored of each counts, and together they make one point row of the read of many machines.
        Sql("INSERT INTO archivescalar (Time, TAGID, Value, StateID) "
            "VALUES ('2026-03-15 09:00:00', ?, 6.5, 2)",
            wxDbParams().AddULong(TagId(wxString::Format("%u_V_0", plant.e))));
        Sql("INSERT INTO archivevector (TAGID, Time, StateID, Size, Value) VALUES (?, '2026-03-15 09:00:00', "
            "2, 1, x'03')",
            wxDbParams().AddULong(TagId(wxString::Format("%u_V_0S", plant.e))));
        Sql("INSERT INTO tags (ID, EquipmentID, ShortName) VALUES (7001, ?, 'Oil temperature')",
            wxDbParams().AddULong(plant.c));
        Sql("INSERT INTO archivescalar (Time, TAGID, Value, StateID) VALUES ('2026-03-01 00:00:00', 7001, "
            "90, "
            "8), ('2026-02-01 00:00:00', 7001, 40, 0)");
        return plant;
    }
};

TEST_F(MachineFill, NodesOfOneTreeQueryShowWhatEachMachineShowsAlone)
{
    const auto [a, b, c, d, e] = StoreMixedPlant();
    std::map<SQLUINTEGER, sShown> alone;
    for (const SQLUINTEGER id : {a, b, c, d, e})
    {
        std::unique_ptr<wxTreeNodeBase> node = MakeNode(id);
        ASSERT_NE(node, nullptr);
        alone[id] = Shown(*node);
    }
    EXPECT_EQ(alone[a].values, (std::vector<double>{2.0, 5.0}));
    EXPECT_EQ(alone[a].state, 2);
    EXPECT_EQ(alone[b].state, 8);
    EXPECT_EQ(alone[c].state, 8);
    EXPECT_EQ(alone[e].states, (std::vector<SQLINTEGER>{8, 0}));
    EXPECT_EQ(alone[e].state, 8);
    EXPECT_EQ(alone[a].unit, "mm/s");
    EXPECT_EQ(alone[a].time.GetMillisecond(), 250);

    auto nodes = FillTree(hostTreeId);
    ASSERT_EQ(nodes.size(), 4u);
    for (const SQLUINTEGER id : {a, b, c, e})
        EXPECT_TRUE(Shown(*nodes[id]) == alone[id]) << "machine " << alone[id].textId;

    // A machine outside the host's query is read alone, while the host still stands in it.
    std::unique_ptr<wxTreeNodeBase> other = NewNode();
    ASSERT_TRUE(other->Init(nodeTypes.get(), host.get(), static_cast<int>(d), nullptr));
    EXPECT_TRUE(Shown(*other) == alone[d]);
}

TEST_F(MachineFill, ABatchRefreshesEveryNodeFromOneReadAndWritesTheChangedStatesAtItsClose)
{
    const auto [a, b, c, d, e] = StoreMixedPlant();
    auto nodes = FillTree(hostTreeId);
    ASSERT_EQ(nodes.size(), 4u);
    // After the fill: A newly in alarm, B back to normal, C's own tag in warning, and E's spectrum of point 2
    // in warning at a newer measurement where the spectrum of point 1 is normal.
    const wxDateTime april(2, wxDateTime::Apr, 2026, 8);
    Measure(a, april, {9.0, 1.0});
    // A second measurement of A at that time, stored later: the newest of A, read alone and with the others.
    Sql("INSERT INTO mechmeasures (MechID, Time, MaxVal, StateID) VALUES (?, '2026-04-02 08:00:00', 9.5, 8)",
        wxDbParams().AddULong(a));
    Measure(b, april, {1.0});
    Measure(e, april, {1.0, 1.0});
    Sql("INSERT INTO archivescalar (Time, TAGID, Value, StateID) VALUES ('2026-04-01 00:00:00', 7001, 60, "
        "2)");
    Sql("INSERT INTO archivevector (TAGID, Time, StateID, Size, Value) VALUES (?, '2026-04-02 08:00:00', 0, "
        "2, "
        "x'0102'), (?, '2026-04-02 08:00:00', 2, 2, x'0304')",
        wxDbParams()
            .AddULong(TagId(wxString::Format("%u_V_0S", e)))
            .AddULong(TagId(wxString::Format("%u_V_1S", e))));

    struct sRefreshed
    {
        bool result;
        sShown shown;
    };
    std::map<SQLUINTEGER, sRefreshed> alone;
    for (const SQLUINTEGER id : {a, b, c, e})
    {
        std::unique_ptr<wxTreeNodeBase> node = MakeNode(id);
        ASSERT_NE(node, nullptr);
        const bool result = node->RefreshState();
        alone[id] = {result, Shown(*node)};
    }
    EXPECT_EQ(alone[a].shown.state, 8);
    EXPECT_EQ(alone[a].shown.value, "9.5");
    EXPECT_EQ(alone[b].shown.state, 0);
    EXPECT_EQ(alone[c].shown.state, 2);
    EXPECT_FALSE(alone[c].result);
    EXPECT_EQ(alone[e].shown.states, (std::vector<SQLINTEGER>{0, 2}));

    StatementCounter counter;
    wxDbBatch batch(*db);
    long afterFirst = -1;
    for (auto& [id, node] : nodes)
    {
        const bool result = node->RefreshState();
        if (afterFirst < 0)
            afterFirst = counter.statements;
        EXPECT_EQ(result, alone[id].result) << "machine " << alone[id].shown.textId;
        EXPECT_TRUE(Shown(*node) == alone[id].shown) << "machine " << alone[id].shown.textId;
        node->SetState(node->GetState());
    }
    EXPECT_EQ(afterFirst, 1);
    EXPECT_EQ(counter.statements, afterFirst)
        << "the later nodes read alone or the states were written one by one";
    EXPECT_TRUE(batch.Close());
    EXPECT_EQ(counter.statements, afterFirst + 1);
    for (const SQLUINTEGER id : {a, b, c, e})
        EXPECT_EQ(
            Count("treetable", "ID=? AND State=?", wxDbParams().AddULong(id).AddULong(alone[id].shown.state)),
            1)
            << "machine " << alone[id].shown.textId;
}

TEST_F(MachineFill, OnlyTheFirstNodeOfATreeReadsAndLaterNodesSeeChanges)
{
    std::vector<SQLUINTEGER> ids;
    for (const char* textId : {"A", "B", "C", "D", "E"})
        ids.push_back(StoreMachine(textId, {Point("1"), Point("2")}));
    ASSERT_NE(ids.back(), 0u);
    Measure(ids[0], wxDateTime(15, wxDateTime::Mar, 2026, 9), {1.0, 2.0});

    const std::vector<wxDbVibroTr::Row> rows = QueryHost(hostTreeId);
    ASSERT_EQ(rows.size(), ids.size());
    std::vector<std::unique_ptr<wxTreeNodeBase>> nodes;
    long afterFirst = -1;
    {
        StatementCounter counter;
        for (const wxDbVibroTr::Row& row : rows)
        {
            nodes.push_back(NodeOfRow(row));
            ASSERT_NE(nodes.back(), nullptr);
            if (afterFirst < 0)
                afterFirst = counter.statements;
        }
        EXPECT_GT(afterFirst, 0);
        EXPECT_EQ(counter.statements, afterFirst) << "the later nodes ran statements of their own";
    }

    // Changed after the fill: a node made again from the same query reads its machine anew, as does
    // every node of the next query.
    Sql("UPDATE machinery SET TextID='A2' WHERE ID=?", wxDbParams().AddULong(ids[0]));
    Measure(ids[0], wxDateTime(16, wxDateTime::Mar, 2026, 9), {9.0, 2.0});
    std::unique_ptr<wxTreeNodeBase> again = NodeOfRow(rows[0]);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Shown(*again).textId, "A2");
    EXPECT_EQ(Shown(*again).state, 8);
    auto refilled = FillTree(hostTreeId);
    EXPECT_EQ(Shown(*refilled[ids[0]]).textId, "A2");
    EXPECT_EQ(Shown(*refilled[ids[0]]).values, (std::vector<double>{9.0, 2.0}));
}

TEST_F(MachineFill, ARollUpWhoseReadFailsReadsEachMachineAloneAndKeepsNoStatementPerMachine)
{
    // More machines than the connection's statement cache holds: a statement kept per machine shows.
    const size_t machines = 2 * wxDbStatementCache::kCapacity + 16;
    for (size_t i = 0; i < machines; ++i)
        ASSERT_NE(StoreMachine(wxString::Format("M%zu", i), {}), 0u);
    Sql("INSERT INTO mechmeasures (MechID, Time, MaxVal, StateID) "
        "SELECT ID, '2026-03-15 09:00:00', 1, IF(ID % 2 = 0, 8, 2) FROM machinery");
    auto nodes = FillTree(hostTreeId);
    ASSERT_EQ(nodes.size(), machines);
    const long long preparedBefore = PreparedOnServer();
    // The server refuses the roll-up's one statement, and no read of a single machine.
    Sql("SET SESSION max_join_size=20");
    StatementCounter counter;
    {
        wxDbBatch batch(*db);
        for (auto& [id, node] : nodes)
        {
            node->RefreshState();
            EXPECT_EQ(node->GetState(), id % 2 == 0 ? 8 : 2) << "machine " << id;
            node->SetState(node->GetState());
        }
        EXPECT_TRUE(batch.Close());
    }
    Sql("SET SESSION max_join_size=DEFAULT");
    EXPECT_GT(counter.statements, static_cast<long>(machines)) << "the machines were not read one by one";
    EXPECT_LE(PreparedOnServer() - preparedBefore, static_cast<long long>(wxDbStatementCache::kCapacity))
        << "statements stay prepared on the server for the machines read alone";
    long long alarms = 0;
    for (const auto& [id, node] : nodes)
        alarms += id % 2 == 0 ? 1 : 0;
    EXPECT_EQ(Count("treetable", "NodeTypeID=? AND State=8", wxDbParams().AddULong(machineType)), alarms);
}
} // namespace
