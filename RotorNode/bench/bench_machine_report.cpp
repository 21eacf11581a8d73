// The machine's reports on the private server: the report of one measurement of a machine of 40 points
// with a spectrum and an envelope spectrum of 3,200 lines each, against the same 80 spectra read and drawn
// to PNG files by a bare chart control of the same picture size, in the same run (goal: at most 1.5 x); and
// the history report of 2,000 measurements with 20 parameters (goal: under 3 s). Needs the private server
// (source DIR/env of scripts/dbserver) and a display (xvfb-run -a bench_machine_report).

#include "RotorNode/machine/machine_report.h"
#include "RotorNode/machine/rotornode.h"
#include "testsupport/bench_reference.h"
#include "testsupport/bench_server.h"
#include "testsupport/memory_config.h"
#include "testsupport/temp_folder.h"
#include "wxCurva/control/curvachart.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/archive/vector_zip.h"
#include "wxDbVibro/archive/wxvector.h"
#include "wxDbVibro/tree/db_nodetypes.h"
#include "wxDbVibro/tree/db_treetable.h"
#include "wxUtils/program_folder.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr int kPoints = 40;
constexpr int kLines = 3200;
// Must be a multiple of 200, because StoreHistory writes whole batches of 200 measurements and
// would run past any other count.
constexpr int kMeasures = 2000;
constexpr int kParameters = 20;
// The bench rows stay apart from anything else on the server by their IDs.
constexpr unsigned kType = 990501;
constexpr unsigned kMachine = 990501;
constexpr unsigned kHistoryMachine = 990502;
// Four groups follow from this ID: overall values, spectra, envelopes and the history's
// parameters. Clear deletes up to 990510, so an added group has to stay within that range.
constexpr unsigned kGroup = 990501;
// Point tags take three IDs each from here, 9905000 to 9905119 for 40 points, and the history
// parameters start 500 above. Beyond 166 points the two ranges would overlap.
constexpr unsigned kTagBase = 9905000;
// A vector frame's stored size drawn 680 pixels wide.
constexpr int kPictureWidth = 680;
constexpr int kPictureHeight = 408;
// The rows are stored and the report is asked for at this one time, so both sides name the same
// measurement.
const wxDateTime& MeasureTime()
{
    static const wxDateTime time(15, wxDateTime::Jun, 2026, 9, 10, 0);
    return time;
}

wxString Stamp(const wxDateTime& time)
{
    return time.Format("%Y-%m-%d %H:%M:%S");
}

std::vector<double> Lines(int k)
{
    std::vector<double> lines(kLines);
    for (int i = 0; i < kLines; ++i)
        lines[i] = 0.02 + 0.01 * std::fabs(std::sin(0.013 * i * (k + 1))) + (i % 80 == 0 ? 1.0 : 0.0);
    return lines;
}

// The ID ranges are written out in the SQL, so a change to the ID constants has to be repeated
// here or old rows stay behind.
bool Clear(wxDb& db)
{
    // Each statement runs before the && looks at the earlier result, so one failure does not keep
    // the later tables from being cleared, yet the function still returns false.
    bool ok = true;
    for (const char* sql :
         {"DELETE FROM archivevector WHERE TAGID >= 9905000 AND TAGID < 9906000",
          "DELETE FROM archivescalar WHERE TAGID >= 9905000 AND TAGID < 9906000",
          "DELETE FROM tags WHERE ID >= 9905000 AND ID < 9906000",
          "DELETE FROM mechpoints WHERE mech_id IN (990501, 990502)",
          "DELETE FROM mechmeasures WHERE MechID IN (990501, 990502)",
          "DELETE FROM machinery WHERE ID IN (990501, 990502)",
          "DELETE FROM treetable WHERE ID IN (990501, 990502)", "DELETE FROM nodetypes WHERE ID = 990501",
          "DELETE FROM taggroups WHERE ID >= 990501 AND ID <= 990510",
          "DELETE FROM taganaloggroups WHERE GroupID >= 990501 AND GroupID <= 990510",
          "DELETE FROM tagvectorgroups WHERE GroupID >= 990501 AND GroupID <= 990510"})
        ok = BenchRun(db, sql) && ok;
    return ok;
}

// The machine of 40 points with their spectra at one measurement; the IDs of the 80 archived spectra.
const std::vector<unsigned>& Spectra(wxDb& db)
{
    // Filled once per process, since clearing and storing again would also remove the history
    // rows. A failed insert returns the list short, so callers compare its size with 2 * kPoints
    // before they use it.
    static std::vector<unsigned> ids;
    if (!ids.empty())
        return ids;
    if (!Clear(db))
        return ids;
    BenchRun(db,
             wxString::Format("INSERT INTO nodetypes (ID, TypeID, ParentID, ShortName, TableName, DllName) "
                              "VALUES (%u, 2, 0, 'Bench machine', 'machinery', 'RotorNode')",
                              kType));
    // The history machine gets its tree and machinery rows here too; StoreHistory adds only its
    // tags, measurements and values.
    for (const unsigned machine : {kMachine, kHistoryMachine})
    {
        BenchRun(
            db, wxString::Format("INSERT INTO treetable (ID, ParentID, NodeTypeID, ShortName, TreeID) VALUES "
                                 "(%u, 0, %u, 'Bench %u', 1)",
                                 machine, kType, machine));
        BenchRun(db, wxString::Format(
                         "INSERT INTO machinery (ID, TextID, AVS, Hi, HiHi) VALUES (%u, 'B%u', 2, 4.5, "
                         "7.1)",
                         machine, machine));
    }
    // The doubled percent signs pass through wxString::Format as single ones, so the stored
    // formats read %.1f, %d and %.2f. The groups of type 0 get their limits in taganaloggroups
    // below, those of type 2 a subtype in tagvectorgroups.
    BenchRun(db,
             wxString::Format("INSERT INTO taggroups (ID, ShortName, Type, Format) VALUES (%u, '%u_V', 0, "
                              "'%%.1f'), (%u, 'Bench spectra', 2, '%%d'), (%u, 'Bench envelopes', 2, '%%d'), "
                              "(%u, 'Bench parameters', 0, '%%.2f')",
                              kGroup, kMachine, kGroup + 1, kGroup + 2, kGroup + 3));
    BenchRun(db,
             wxString::Format("INSERT INTO taganaloggroups (GroupID, UnitID, MinV, MaxV, Hi, HiHi) VALUES "
                              "(%u, 0, 0, 20, 4.5, 7.1), (%u, 0, 0, 100, 70, 85)",
                              kGroup, kGroup + 3));
    BenchRun(db, wxString::Format("INSERT INTO tagvectorgroups (GroupID, SubType) VALUES (%u, 1), (%u, 3)",
                                  kGroup + 1, kGroup + 2));
    // The loop builds three multi-row statements side by side, so 40 points cost three inserts
    // instead of 200 single rows. The separator is left out for the first point only.
    wxString tags = "INSERT INTO tags (ID, EquipmentID, GroupID, ShortName) VALUES ";
    wxString points = "INSERT INTO mechpoints (mech_id, tag_id, Name, TextID, sp_tag_id, esp_tag_id) VALUES ";
    wxString values = "INSERT INTO archivescalar (Time, TAGID, Value, StateID) VALUES ";
    for (int i = 0; i < kPoints; ++i)
    {
        // Each point owns three tags in a row: its value, its spectrum and its envelope. Point 2
        // has 9905006, 9905007 and 9905008. The archive loop below works out the same numbers
        // again, so both must change together.
        const unsigned tag = kTagBase + 3 * i;
        tags +=
            wxString::Format("%s(%u, %u, %u, '%u_V_%d'), (%u, %u, %u, '%u_V_%dS'), (%u, %u, %u, '%u_V_%dSE')",
                             i ? ", " : "", tag, kMachine, kGroup, kMachine, i, tag + 1, kMachine, kGroup + 1,
                             kMachine, i, tag + 2, kMachine, kGroup + 2, kMachine, i);
        points += wxString::Format("%s(%u, %u, 'Point %d', '%d', %u, %u)", i ? ", " : "", kMachine, tag,
                                   i + 1, i + 1, tag + 1, tag + 2);
        // Values rise from 1 by 0.05 a point to 2.95 at the last one, all under the Hi limit of
        // 4.5, which fits the state 0 stored with them.
        values +=
            wxString::Format("%s('%s', %u, %g, 0)", i ? ", " : "", Stamp(MeasureTime()), tag, 1 + 0.05 * i);
    }
    BenchRun(db, tags);
    BenchRun(db, points);
    BenchRun(db, values);
    // MaxVal is the largest of the point values above, 1 + 0.05 * 39 = 2.95, written by hand;
    // another number of points or another step needs a new figure here.
    BenchRun(db, wxString::Format(
                     "INSERT INTO mechmeasures (MechID, Time, MaxVal, StateID) VALUES (%u, '%s', 2.95, "
                     "0)",
                     kMachine, Stamp(MeasureTime())));
    wxDbVibroAv archive(&db, true);
    // Even k is the spectrum and odd k the envelope of point k / 2, so the IDs are collected in
    // pairs, point by point.
    for (int k = 0; k < 2 * kPoints; ++k)
    {
        std::vector<double> lines = Lines(k);
        sCompBlock block{};
        // The block only points at the numbers, so lines has to live until the vector has been
        // written out below.
        block.data = lines.data();
        // With this step the peaks, 80 lines apart, lie 25 apart on the axis, and the 3,200 lines
        // span 1,000.
        block.DX = 0.3125;
        block.F0 = 24.5;
        block.Len = kLines;
        block.Navg = 1;
        block.unit = 'V';
        block.subtype = k % 2 ? 'E' : 'R';
        block.kind = 'S';
        block.flags = 1;
        wxVectorData vector;
        vector.SetData(block);
        // The vector is serialised in memory first, because InsertZipped takes its data from an
        // input stream.
        wxMemoryOutputStream entry;
        vector.Write(entry);
        wxMemoryInputStream in(entry);
        // For k = 5 this gives 9905000 + 3 * 2 + 1 + 1 = 9905008, the envelope tag of point 2.
        const unsigned tag = kTagBase + 3 * (k / 2) + 1 + k % 2;
        if (archive.InsertZipped(tag, MeasureTime(), 0, in, "Bench") != wxDB_SUCCESS || !db.CommitTrans())
            return ids;
        // LAST_INSERT_ID belongs to the connection and outlasts the commit, but another insert on
        // this connection would replace it, so it is read before the next pass.
        SQLUINTEGER id = 0;
        SQLLEN length = 0;
        if (db.ExecSql("SELECT LAST_INSERT_ID()") && db.GetNext())
            db.GetData(1, SQL_C_ULONG, &id, sizeof(id), &length);
        ids.push_back(id);
    }
    return ids;
}

// The history machine: 2,000 measurements and 20 parameters with a value at each.
bool StoreHistory(wxDb& db)
{
    // Set only after the last batch has gone in, so a second call in the same process does not
    // insert the rows twice.
    static bool stored = false;
    if (stored)
        return true;
    // Needs Spectra to have run before: it clears these tags and writes the machine and the
    // parameter group that they refer to.
    wxString tags = "INSERT INTO tags (ID, EquipmentID, GroupID, ShortName) VALUES ";
    for (int j = 0; j < kParameters; ++j)
        tags += wxString::Format("%s(%u, %u, %u, 'Par %d')", j ? ", " : "", kTagBase + 500 + j,
                                 kHistoryMachine, kGroup + 3, j + 1);
    if (!BenchRun(db, tags))
        return false;
    const wxDateTime first(1, wxDateTime::Jan, 2020, 8, 0, 0);
    // Ten rounds, each with one statement of 200 measurements and one of 4,000 values, keep the
    // SQL text of a statement bounded while 40,000 values are stored.
    for (int from = 0; from < kMeasures; from += 200)
    {
        wxString measures = "INSERT INTO mechmeasures (MechID, Time, MaxVal, StateID, Comment) VALUES ";
        wxString values = "INSERT INTO archivescalar (Time, TAGID, Value, StateID, Reason) VALUES ";
        for (int m = from; m < from + 200; ++m)
        {
            // Measurements are 24 hours apart, so no two share a time; the last, m = 1999, falls
            // on 22 June 2025.
            const wxString time = Stamp(first + wxTimeSpan::Hours(24 * m));
            // The maximum runs from 1 to 5.9 and starts again every 50 measurements.
            measures += wxString::Format("%s(%u, '%s', %g, 0, 'visit %d')", m > from ? ", " : "",
                                         kHistoryMachine, time, 1 + (m % 50) * 0.1, m);
            for (int j = 0; j < kParameters; ++j)
                values += wxString::Format("%s('%s', %u, %g, 0, '')", m > from || j ? ", " : "", time,
                                           kTagBase + 500 + j, 40.0 + (m + j) % 30);
        }
        if (!BenchRun(db, measures) || !BenchRun(db, values))
            return false;
    }
    stored = true;
    return true;
}

// A machine node on the bench machine, as the tree makes it, with the host's tables it was made from.
struct BenchNode
{
    // The node stays null when the type row is missing or Init fails, so users test it first. The
    // type row comes from Spectra, which therefore has to run before this.
    BenchNode(wxDb* db, unsigned machine) : types(db, false), host(db, "treetable", false)
    {
        types.SetWhereClause("ID = ?", wxDbParams().AddULong(kType));
        if (!types.Query() || !types.GetNext())
            return;
        node = std::make_unique<wxRotorNode>();
        if (!node->Init(&types, &host, static_cast<int>(machine), nullptr))
            node.reset();
    }

    // Both tables are declared before the node and so are destroyed after it, which keeps the
    // pointers given to Init valid for the node's whole life.
    wxDbVibroNT types;
    wxDbVibroTr host;
    std::unique_ptr<wxRotorNode> node;
};

// The reference: each spectrum read, unpacked and drawn by a bare chart control into a PNG file.
double DrawSpectra(wxDb* db, const std::vector<unsigned>& ids, const TempFolder& folder)
{
    // The clock starts before the frame and the archive are made, so their set-up counts for the
    // reference, just as the report's construction counts on the other side. A failed read or save
    // returns -1 instead of a time.
    const auto start = std::chrono::steady_clock::now();
    wxFrame frame(nullptr, wxID_ANY, "Bench");
    wxDbVibroAv archive(db, false);
    for (size_t k = 0; k < ids.size(); ++k)
    {
        archive.SetWhereClause("ID = ?", wxDbParams().AddULong(ids[k]));
        wxVectorData vector;
        if (!archive.Query() || !archive.GetNext() || !UnzipVector(archive.GetValue(), archive.Size, vector))
            return -1;
        std::vector<double> lines;
        vector.GetInstance('V', lines, 0);
        // A new chart for each spectrum carries no plot over from the one before, and it is
        // destroyed at the end of the pass, ahead of its parent frame.
        wxCurvaChart chart(&frame, wxID_ANY, wxDefaultPosition, wxSize(kPictureWidth, kPictureHeight));
        chart.AddPlot("Spectrum", static_cast<unsigned>(lines.size()), lines.data(), vector.GetBlock().DX,
                      0.0, *wxBLUE_PEN);
        const std::unique_ptr<wxBitmap> bitmap(chart.CreateBitmap(1, 1));
        if (!bitmap || !bitmap->SaveFile(folder.File("ref_" + std::to_string(k) + ".png"), wxBITMAP_TYPE_PNG))
            return -1;
    }
    return SecondsSince(start);
}

void BM_MeasurementReportAgainstBareCharts(benchmark::State& state)
{
    const MemoryConfig config;
    wxDb* db = BenchConnection(state);
    if (!db)
        return;
    SetProgramFolder(KESTRON_PROGRAM_DIR);
    // Saving the pictures as PNG needs the image handlers registered first.
    wxInitAllImageHandlers();
    const std::vector<unsigned>& ids = Spectra(*db);
    const BenchNode bench(db, kMachine);
    // Null unless all 80 spectra were stored and the node was made, so one test covers both
    // failures.
    wxRotorNode* node = ids.size() == 2 * kPoints ? bench.node.get() : nullptr;
    if (!node)
    {
        state.SkipWithError("the bench machine could not be stored or read");
        return;
    }
    // Both sides write to this folder; the reference puts ref_ before its file names.
    const TempFolder folder("kestron-bench-report");
    std::vector<double> own, reference;
    size_t pictures = 0;
    RunAlternated(
        state,
        [&]
        {
            const auto start = std::chrono::steady_clock::now();
            wxMachineReport report(*node, wxString::FromUTF8(folder.Path()));
            if (!report.WriteMeasurement(nullptr, MeasureTime()))
                return -1.0;
            const double seconds = SecondsSince(start);
            pictures = report.GetPictures().size();
            return seconds;
        },
        [&] { return DrawSpectra(db, ids, folder); }, own, reference);
    ReportMedians(state, own, reference);
    state.counters["pictures"] = static_cast<double>(pictures);
}
BENCHMARK(BM_MeasurementReportAgainstBareCharts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);

void BM_HistoryReportOf2000MeasurementsAnd20Parameters(benchmark::State& state)
{
    const MemoryConfig config;
    wxDb* db = BenchConnection(state);
    if (!db)
        return;
    SetProgramFolder(KESTRON_PROGRAM_DIR);
    // The order matters: Spectra clears the rows of both machines, so the history can only be
    // stored after it, and && skips StoreHistory when the spectra are incomplete.
    const bool stored = Spectra(*db).size() == 2 * kPoints && StoreHistory(*db);
    const BenchNode bench(db, kHistoryMachine);
    wxRotorNode* node = stored ? bench.node.get() : nullptr;
    if (!node)
    {
        state.SkipWithError("the bench machine could not be stored or read");
        return;
    }
    const TempFolder folder("kestron-bench-history");
    std::vector<double> times;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        wxMachineReport report(*node, wxString::FromUTF8(folder.Path()));
        if (!report.WriteHistory(nullptr, wxDefaultDateTime))
        {
            state.SkipWithError("the history report was not written");
            // SkipWithError does not end a range-based benchmark loop by itself, so the function
            // has to return.
            return;
        }
        times.push_back(SecondsSince(start));
        // UseManualTime makes the library count this figure, the same one that goes into the
        // median.
        state.SetIterationTime(times.back());
    }
    state.counters["median_ms"] = Median(times) * 1e3;
    // Shown beside the median for comparison only; a slower run does not fail.
    state.counters["goal_ms"] = 3000;
}
BENCHMARK(BM_HistoryReportOf2000MeasurementsAnd20Parameters)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
} // namespace
