// The multi-vector frame on archived spectra, against a plain Cairo program drawing the same curves in the
// same run: a frame that loads 50 archived spectra of 3,200 lines by their ids and draws them (goal: at most
// 2 x the reference), and a switch of the shown unit with its redraw (goal: at most 1.5 x). Each pair runs
// alternately; ratio is the median of the pairs' ratios. Needs the private server (source DIR/env of
// scripts/dbserver) and a display (xvfb-run -a bench_vector_frame).

#include "RotorNode/vectors/multivectpanel.h"
#include "RotorNode/vectors/vectframes.h"
#include "platform/odbc/connection.h"
#include "testsupport/bench_reference.h"
#include "testsupport/bench_server.h"
#include "testsupport/memory_config.h"
#include "wxCurva/windows/curvawindow.h"
#include "wxDbChart/dataviewchart.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/archive/wxvector.h"
#include "wxUtils/program_folder.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <wx/dcmemory.h>
#include <wx/mstream.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr int kVectors = 50;
constexpr int kLines = 3200;
constexpr double kLineStep = 0.3125;
// The bench rows stay apart from anything else on the server by their IDs.
constexpr unsigned kGroup = 990401;
constexpr unsigned kTag = 990401;
constexpr int kWidth = 1400;
constexpr int kHeight = 800;

// Spectrum k: a velocity spectrum with its shaft line and harmonics over a floor that differs from
// spectrum to spectrum.
std::vector<double> Lines(int k)
{
    std::vector<double> lines(kLines);
    for (int i = 0; i < kLines; ++i)
        lines[i] =
            0.02 + 0.01 * std::fabs(std::sin(0.013 * i * (k + 1))) + (i % 80 == 0 ? 1.0 + 0.01 * k : 0.0);
    return lines;
}

// The bench's spectra, stored once: their archive ids.
const wxVector<int>& StoredIds(wxDb& db)
{
    static wxVector<int> ids;
    if (!ids.empty())
        return ids;
    BenchRun(db, wxString::Format("DELETE FROM archivevector WHERE TAGID = %u", kTag));
    BenchRun(db, wxString::Format("DELETE FROM tags WHERE ID = %u", kTag));
    BenchRun(db, wxString::Format("DELETE FROM taggroups WHERE ID = %u", kGroup));
    BenchRun(db, wxString::Format("DELETE FROM tagvectorgroups WHERE GroupID = %u", kGroup));
    BenchRun(db, wxString::Format(
                     "INSERT INTO taggroups (ID, ShortName, Type) VALUES (%u, 'Bench spectra', 2)", kGroup));
    BenchRun(db, wxString::Format("INSERT INTO tagvectorgroups (GroupID, SubType) VALUES (%u, 1)", kGroup));
    BenchRun(db,
             wxString::Format(
                 "INSERT INTO tags (ID, GroupID, ShortName, LongName) VALUES (%u, %u, 'B_V_0S', 'Bench (1)')",
                 kTag, kGroup));
    wxDbVibroAv archive(&db, true);
    for (int k = 0; k < kVectors; ++k)
    {
        std::vector<double> lines = Lines(k);
        sCompBlock block{};
        block.data = lines.data();
        block.DX = kLineStep;
        block.F0 = 24.5;
        block.Len = kLines;
        block.Navg = 1;
        block.unit = 'V';
        block.subtype = 'R';
        block.kind = 'S';
        block.flags = 1;
        wxVectorData vector;
        vector.SetData(block);
        wxMemoryOutputStream entry;
        vector.Write(entry);
        wxMemoryInputStream in(entry);
        const wxDateTime time = wxDateTime(1, wxDateTime::Jan, 2026) + wxDateSpan::Days(k);
        if (archive.InsertZipped(kTag, time, 0, in, "Bench") != wxDB_SUCCESS || !db.CommitTrans())
            return ids;
        SQLUINTEGER id = 0;
        SQLLEN length = 0;
        if (db.ExecSql("SELECT LAST_INSERT_ID()") && db.GetNext())
            db.GetData(1, SQL_C_ULONG, &id, sizeof(id), &length);
        ids.push_back(static_cast<int>(id));
    }
    return ids;
}

// The plain program: the same 50 curves as polylines over the chart's size, on a Cairo image surface.
class CairoCurves
{
public:
    CairoCurves()
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight), cairo_surface_destroy),
          m_cr(cairo_create(m_surface.get()), cairo_destroy)
    {
        for (int k = 0; k < kVectors; ++k)
            m_curves.push_back(Lines(k));
    }

    double Draw()
    {
        const auto start = std::chrono::steady_clock::now();
        cairo_t* cr = m_cr.get();
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_line_width(cr, 1);
        const double sx = static_cast<double>(kWidth) / (kLines - 1);
        const double sy = kHeight / 1.2;
        for (size_t k = 0; k < m_curves.size(); ++k)
        {
            cairo_set_source_rgb(cr, (k % 5) / 5.0, 0, 1 - (k % 5) / 5.0);
            const std::vector<double>& y = m_curves[k];
            cairo_move_to(cr, 0, kHeight - y[0] * sy);
            for (int i = 1; i < kLines; ++i)
                cairo_line_to(cr, i * sx, kHeight - y[i] * sy);
            cairo_stroke(cr);
        }
        cairo_surface_flush(m_surface.get());
        return SecondsSince(start);
    }

private:
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> m_surface;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> m_cr;
    std::vector<std::vector<double>> m_curves;
};

// A frame of the bench size with its panel's chart drawn into a bitmap of the chart's size.
struct BenchFrame
{
    explicit BenchFrame(wxDb* db) : frame(new wxMultiVectFrame(nullptr, "Bench", db))
    {
        frame->SetClientSize(kWidth, kHeight);
        frame->Layout();
    }
    ~BenchFrame() { delete frame; } // closed at once: each round times a whole frame
    BenchFrame(const BenchFrame&) = delete;
    BenchFrame& operator=(const BenchFrame&) = delete;

    void Draw()
    {
        wxDataViewChartEx& chart = frame->GetPanel()->Chart();
        const wxSize size = chart.GetClientSize();
        if (!bitmap.IsOk() || bitmap.GetSize() != size)
            bitmap = wxBitmap(std::max(size.x, 1), std::max(size.y, 1), 24);
        wxMemoryDC dc(bitmap);
        chart.DoDrawing(&dc);
    }

    wxMultiVectFrame* frame;
    wxBitmap bitmap;
};

// Rounds of ours (timed by itself, returning its seconds) and the Cairo reference, each pair in turns of
// order; the pairs' medians as counters: ours, the reference, and the ratio.
template <class Ours>
void RunPairs(benchmark::State& state, Ours ours)
{
    CairoCurves reference;
    std::vector<double> mine, theirs;
    if (RunAlternated(
            state, ours, [&reference] { return reference.Draw(); }, mine, theirs))
        ReportPairs(state, mine, theirs, "frame_ms", "cairo_ms");
}

// The server's connection with the bench spectra stored, or null with the benchmark skipped.
wxDb* Prepare(benchmark::State& state)
{
    wxDb* db = BenchConnection(state);
    if (!db)
        return nullptr;
    SetProgramFolder(KESTRON_PROGRAM_DIR);
    if (StoredIds(*db).size() != kVectors)
    {
        state.SkipWithError("the bench spectra could not be stored");
        return nullptr;
    }
    return db;
}

void BM_FrameLoadsAndDrawsAgainstPlainCairo(benchmark::State& state)
{
    const MemoryConfig config;
    wxDb* db = Prepare(state);
    if (!db)
        return;
    RunPairs(state,
             [db]
             {
                 const auto start = std::chrono::steady_clock::now();
                 BenchFrame bench(db);
                 bench.frame->GetPanel()->LoadVectors(StoredIds(*db));
                 bench.frame->GetPanel()->BuildTools();
                 bench.Draw();
                 return SecondsSince(start);
             });
}
BENCHMARK(BM_FrameLoadsAndDrawsAgainstPlainCairo)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_UnitSwitchAgainstPlainCairo(benchmark::State& state)
{
    const MemoryConfig config;
    wxDb* db = Prepare(state);
    if (!db)
        return;
    BenchFrame bench(db);
    wxMultiVectPanel* panel = bench.frame->GetPanel();
    panel->LoadVectors(StoredIds(*db));
    panel->BuildTools();
    const char units[] = {'A', 'V', 'S'};
    int next = 0;
    RunPairs(state,
             [&]
             {
                 const auto start = std::chrono::steady_clock::now();
                 panel->SetDisplayUnit(units[next++ % 3], false);
                 bench.Draw();
                 return SecondsSince(start);
             });
}
BENCHMARK(BM_UnitSwitchAgainstPlainCairo)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
