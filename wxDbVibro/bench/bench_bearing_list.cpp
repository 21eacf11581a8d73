// The bearing catalogue's list over 5,000 marks, filled again as for one keystroke in the find field (the
// goal is under 100 ms), beside the reference of the same query fetched without a list. Needs the private
// server (source DIR/env of scripts/dbserver first) and a display (run under xvfb-run). The seed replaces
// the bearing tables' rows.

#include "platform/odbc/connection.h"
#include "testsupport/bench_server.h"
#include "wxDbVibro/dialogs/db_bearing_dlg.h"
#include "wxDbVibro/plant/db_bearings.h"

#include <benchmark/benchmark.h>
#include <wx/textctrl.h>

namespace
{
constexpr int markCount = 5000;

bool Seed(wxDb& db)
{
    static bool seeded = false;
    if (seeded)
        return true;
    // ISO, GOST and unspecified marks in turn, with designations like 6205, 16207 and NU2209.
    seeded =
        BenchRun(db, "DELETE FROM bearnmarks") && BenchRun(db, "DELETE FROM beartypebasetogost") &&
        BenchRun(db,
                 "INSERT INTO beartypebasetogost (BaseType, GostType) VALUES ('6', 0), ('1', 1), ('NU', 2), "
                 "('7', 6), ('N', 2)") &&
        BenchRun(db, wxString::Format(
                         "INSERT INTO bearnmarks (ID, NameP, Din, Dout, Drol, Nrol, Angl, gost_name) "
                         "SELECT seq, CONCAT(ELT(1 + seq %% 4, '6', '16', 'NU', '7'), seq %% 97 + 200), "
                         "seq %% 50 + 10, seq %% 50 + 40, 5 + seq %% 7, 7 + seq %% 9, 0, seq %% 3 "
                         "FROM seq_1_to_%d",
                         markCount));
    return seeded;
}

void BM_FillListPerKeystroke(benchmark::State& state)
{
    wxDb* db = BenchConnection(state);
    if (!db)
        return;
    if (!Seed(*db))
    {
        state.SkipWithError("the marks could not be seeded");
        return;
    }
    wxDbVibroBearnM table(db, false);
    table.ClearMemberVars();
    auto* dialog = new wxDbBearnMsDlg(nullptr, &table);
    // "2" matches every mark: the whole table is listed on each keystroke.
    dialog->GetFindText()->ChangeValue("2");
    int rows = 0;
    for (auto _ : state)
        rows = dialog->FillList(1);
    db->RollbackTrans();
    state.counters["rows"] = rows;
    dialog->Destroy();
}
BENCHMARK(BM_FillListPerKeystroke)->Unit(benchmark::kMillisecond);

// Reference: the same query and fetch, without a list.
void BM_QueryMarksOnly(benchmark::State& state)
{
    wxDb* db = BenchConnection(state);
    if (!db || !Seed(*db))
        return;
    wxDbVibroBearnM table(db, false);
    int rows = 0;
    for (auto _ : state)
    {
        rows = 0;
        table.SetWhereClause("NameP LIKE ?", wxDbParams().AddText("%2%"));
        table.SetOrderByClause("LPAD(RIGHT(NameP, 4),4,'0')");
        if (table.Query())
        {
            while (table.GetNext())
                ++rows;
        }
    }
    db->RollbackTrans();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_QueryMarksOnly)->Unit(benchmark::kMillisecond);
} // namespace
