// The thermogram viewer's work on the display, each against NumPy computing the same from the same
// temperature matrix in the same run: one edit of a 640 x 480 thermogram with 20 markers of all shapes
// (re-render, the markers' statistics, paint; goal 100 ms), the statistics alone, and the histogram of a
// 1024 x 768 thermogram with colours and percentages. The reference's statistics and bins are compared with
// the viewer's: the same pixels and the same ties.

#include "RotorNode/thermo/line_pixel_walker.h"
#include "RotorNode/thermo/marker_stats.h"
#include "RotorNode/thermo/termo_histogram.h"
#include "RotorNode/thermo/termo_pict_frame.h"
#include "RotorNode/thermo/termo_pict_panel.h"
#include "RotorNode/thermo/termo_temperatures.h"
#include "testsupport/bench_reference.h"
#include "testsupport/camera_files.h"
#include "testsupport/memory_config.h"
#include "testsupport/private_tmpdir.h"
#include "wxUtils/art/artprovider.h"
#include "wxUtils/dllfactory.h"
#include "wxUtils/program_folder.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Divides the median time of an edit into the per_goal counter: a value of 1 or less meets the
// goal.
constexpr double kEditGoalSeconds = 0.1;
// The script both benchmarks start; its first argument, stats or hist, chooses what it computes.
const char* const kReference = KESTRON_SOURCE_DIR "/RotorNode/thermo/bench/reference_thermogram.py";

// A machine's thermogram: warm bearings and a hot spot on a cooler casing, 15 to 95 degrees.
HxCameraFile Scene(int width, int height)
{
    HxCameraFile file;
    file.width = width;
    file.height = height;
    // Temperatures are appended row by row, the order in which the file is filled and in which a
    // pixel has the index row * width + column.
    for (int row = 0; row < height; ++row)
    {
        for (int column = 0; column < width; ++column)
        {
            // Positions are fractions of the size, so the scene looks the same at both sizes used
            // here. The hot spot at (0.6, 0.4) falls on column 384 and row 192 of 640 x 480, and
            // its bump drops to about a third at 0.16 of the width from there.
            const double x = static_cast<double>(column) / width;
            const double y = static_cast<double>(row) / height;
            file.temperatures.push_back(55 + 25 * std::sin(7 * x) * std::cos(5 * y) +
                                        15 * std::exp(-40 * ((x - 0.6) * (x - 0.6) + (y - 0.4) * (y - 0.4))));
        }
    }
    return file;
}

// Four markers of each shape spread over a 640 x 480 thermogram, boxes of about 100 x 80 pixels.
std::vector<sIRMarker> Markers()
{
    std::vector<sIRMarker> markers;
    for (int i = 0; i < 4; ++i)
    {
        // The columns start at 20, 170, 320 and 470. The farthest reach is 470 + 110 = 580 and the
        // lowest vertex is at 430, so no marker is cut by the edge of a 640 x 480 picture.
        const int x = 20 + 150 * i;
        sIRMarker point(TERMO_MARKER_POINT, x, 30, "P", 0, "", *wxBLACK);
        sIRMarker line(TERMO_MARKER_LINE, x, 60, "L", 0, "", *wxBLACK);
        // For a line, w and h are the offset from its start to its end, as MarkerPixels uses them,
        // not the size of a box.
        line.w = 110;
        line.h = 40;
        sIRMarker rect(TERMO_MARKER_RECT, x, 120, "R", 0, "", *wxBLACK);
        rect.w = 100;
        rect.h = 80;
        sIRMarker ellipse(TERMO_MARKER_ELLIPSE, x, 220, "E", 0, "", *wxBLACK);
        ellipse.w = 100;
        ellipse.h = 80;
        sIRMarker polygon(wxPoint(x, 320), "Rg", 0, "", *wxBLACK);
        // The constructor was given the first point; vertices 1 to 4 are set here and count has to
        // cover all five. Vertex 3 lies above its two neighbours, which makes the polygon concave,
        // so its region differs from its hull.
        polygon.count = 5;
        polygon.vertices[1] = {x + 100, 330};
        polygon.vertices[2] = {x + 80, 420};
        polygon.vertices[3] = {x + 40, 380};
        polygon.vertices[4] = {x + 5, 430};
        // The copies are taken after the sizes and vertices are set. The order repeats every five
        // entries: index 7 in this list is the second rectangle.
        for (sIRMarker* m : {&point, &line, &rect, &ellipse, &polygon})
            markers.push_back(*m);
    }
    return markers;
}

// The matrix as the camera gives it, for the reference.
std::string MatrixFile(wxDeviceIRBase& camera, int width, int height)
{
    // The file begins with width and height as 4-byte integers, followed by one 4-byte float per
    // pixel, row by row, in the machine's own byte order. For 640 x 480 that is 8 + 1228800 bytes.
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &width, 4);
    std::memcpy(bytes.data() + 4, &height, 4);
    for (int row = 0; row < height; ++row)
    {
        for (int column = 0; column < width; ++column)
        {
            const float t = camera.GetTemperature(column, row, 0);
            bytes.append(reinterpret_cast<const char*>(&t), 4);
        }
    }
    return bytes;
}

// Each marker's pixels in the order its statistics scan them.
std::string MarkerPixels(const std::vector<sIRMarker>& markers, int width, int height)
{
    std::string bytes;
    // Writes one 4-byte integer. A marker's record is its pixel count followed by that many
    // indexes: the point at (20, 30) in a picture 640 wide gives 1, then 30 * 640 + 20 = 19220.
    const auto put = [&bytes](std::int32_t v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    for (const sIRMarker& marker : markers)
    {
        std::vector<std::int32_t> pixels;
        if (marker.type == TERMO_MARKER_POINT)
            pixels.push_back(marker.y * width + marker.x);
        else if (marker.type == TERMO_MARKER_LINE)
        {
            LinePixelWalker walker;
            walker.Init(marker.x, marker.y, marker.x + marker.w, marker.y + marker.h);
            std::int32_t x = 0;
            std::int32_t y = 0;
            // A line that misses the picture adds no pixels, and its record is then just the count
            // 0.
            if (walker.ClipTo(width, height, x, y))
            {
                // ClipTo has already put the first pixel inside the picture into x and y. Calling
                // Next before storing it would lose that pixel.
                do
                    pixels.push_back(y * width + x);
                while (walker.Next(x, y));
            }
        }
        else
        {
            const wxRegion region = MarkerRegion(marker, width, height);
            // Rows outside, columns inside: where several pixels share the lowest or highest
            // temperature, the scan order decides which position is reported, and the positions
            // are compared later. Asking the region about each pixel is slow, but this runs before
            // the timing starts.
            for (int row = 0; row < height; ++row)
                for (int column = 0; column < width; ++column)
                    if (region.Contains(column, row) == wxInRegion)
                        pixels.push_back(row * width + column);
        }
        put(static_cast<std::int32_t>(pixels.size()));
        for (const std::int32_t p : pixels)
            put(p);
    }
    return bytes;
}

std::vector<double> ReadDoubles(const std::string& path)
{
    // A file that cannot be opened gives an empty vector, and a partial value at the end is
    // dropped. The callers notice either through the number of values.
    std::ifstream in(path, std::ios::binary);
    std::vector<double> values;
    double v = 0;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v))
        values.push_back(v);
    return values;
}

// The viewer of file on an owner frame, as the page opens it.
struct sViewer
{
    sViewer(const HxCameraFile& file, const std::vector<sIRMarker>& markers)
    {
        SetProgramFolder(KESTRON_PROGRAM_DIR);
        // Created ahead of the early return below, because the destructor destroys the owner
        // without a check.
        owner = new wxFrame(nullptr, wxID_ANY, "Owner");
        // The factory is declared before the device, so on the early return the device is
        // destroyed first, while the factory that made it still exists.
        auto loader = std::make_unique<wxDeviceIRBaseFactory>(MakePluginFileName("devIR_hxfile"));
        std::unique_ptr<wxDeviceIRBase> device(loader->CreateObject());
        const std::string bytes = file.Bytes();
        // On this return viewer and camera stay null; the benchmark tests viewer to report the
        // failure.
        if (!device || !device->OpenBuffer(bytes.data(), static_cast<int>(bytes.size())))
            return;
        // Taken now because device is moved into the frame below and is empty afterwards. The
        // pointer is for use while the viewer exists.
        camera = device.get();
        std::vector<sIRMarker> all = markers;
        for (sIRMarker& marker : all)
            TermoMarkerStats(camera, marker);
        viewer = new wxTermoPictFrame(std::move(loader), std::move(device), &params, owner,
                                      "Thermogram: bench", wxDefaultPosition, 1, all);
        viewer->Show();
        // Lets pending events run for at least about 100 ms, so that the work of opening and first
        // showing the window does not fall into the first timed edit.
        for (int i = 0; i < 20; ++i)
        {
            wxYield();
            wxMilliSleep(5);
        }
    }
    // Destroy puts a top-level window on the list of windows to delete when idle. ProcessIdle
    // deletes them here, before the members are destroyed: the viewer was given the address of
    // params.
    ~sViewer()
    {
        if (viewer)
            viewer->Destroy();
        owner->Destroy();
        wxTheApp->ProcessIdle();
    }

    PrivateTmpDir tmp;
    MemoryConfig config;
    TermoParams params;
    wxFrame* owner = nullptr;
    wxTermoPictFrame* viewer = nullptr;
    wxDeviceIRBase* camera = nullptr;
};

// Checks the viewer's markers against the reference's statistics; false with the reason in state.
bool SameStatistics(benchmark::State& state, const std::vector<sIRMarker>& markers, const std::string& path,
                    int width)
{
    const std::vector<double> ref = ReadDoubles(path);
    // The reference writes five doubles per marker: mean, minimum, maximum, and the pixel indexes
    // of the minimum and the maximum.
    if (ref.size() != 5 * markers.size())
    {
        state.SkipWithError("the reference wrote no statistics");
        return false;
    }
    for (size_t i = 0; i < markers.size(); ++i)
    {
        const sIRMarker& m = markers[i];
        const double* r = &ref[5 * i];
        // The mean has a tolerance because the order of summation can change its last digits.
        // Minimum and maximum are picked from the matrix, so they must be equal, and so must their
        // positions, which shows that ties were settled the same way. A NaN on either side counts
        // as a difference.
        const bool same = std::fabs(m.mean - r[0]) < 1e-6 && m.min == r[1] && m.max == r[2] &&
                          m.minPos.y * width + m.minPos.x == static_cast<int>(r[3]) &&
                          m.maxPos.y * width + m.maxPos.x == static_cast<int>(r[4]);
        if (!same)
        {
            state.SkipWithError(("marker " + std::to_string(i) + " differs from the reference").c_str());
            return false;
        }
    }
    return true;
}

// One edit of the distance: the camera renders again, every marker is computed again, the panel paints.
// The statistics alone are the markers computed again from the temperatures the viewer keeps, as after a
// marker was moved; the edit asks the camera again for every pixel the markers hold.
void BM_ViewerEdit(benchmark::State& state, bool statisticsOnly)
{
    // wx takes ownership of the provider and deletes it at Pop. The inner block ends the viewer
    // before the Pop that follows it.
    wxArtProvider::Push(new MyArtProvider(nullptr));
    {
        sViewer bench(Scene(640, 480), Markers());
        if (!bench.viewer)
        {
            state.SkipWithError("the camera module did not open the thermogram");
            wxArtProvider::Pop();
            return;
        }
        auto* distance = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("distance", bench.viewer));
        const std::string folder = bench.tmp.Path().string();
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the reference reads it. The matrix is taken before an edit changes the distance.
        std::ofstream(folder + "/matrix", std::ios::binary) << MatrixFile(*bench.camera, 640, 480);
        std::vector<sIRMarker> markers = bench.viewer->Markers();
        std::ofstream(folder + "/markers", std::ios::binary) << MarkerPixels(markers, 640, 480);
        // Holds the temperatures for the statistics-only run, so that the timed loop works from
        // them and not from the camera.
        TermoTemperatures temperatures(bench.camera);
        std::vector<double> own;
        std::vector<double> reference;
        int step = 0;
        const auto edit = [&]
        {
            const auto start = std::chrono::steady_clock::now();
            if (statisticsOnly)
            {
                // Written in place: the results of the last timed run are the ones compared with
                // the reference below.
                for (sIRMarker& marker : markers)
                    TermoMarkerStats(temperatures, marker);
            }
            else
            {
                // Alternates between 2 and 3, since % binds tighter than +, so that one edit
                // differs from the next. SetValue sends the text event before it returns, which
                // puts the viewer's reaction inside the measured time.
                distance->SetValue(wxString::Format("%d", 2 + step++ % 2));
                // Paints at once. Without it the repaint would wait for the event loop and fall
                // outside the measured time.
                bench.viewer->Panel()->Update();
            }
            return SecondsSince(start);
        };
        // Reads the two files written above and leaves its statistics in out, which SameStatistics
        // reads after the runs.
        const auto numpy = [&]
        {
            return RunReference("/usr/bin/python3", {kReference, "stats", folder + "/matrix",
                                                     folder + "/markers", folder + "/out", "5"});
        };
        // Results are compared and reported only when the runs succeeded; the medians follow only
        // if the statistics agree, so a fast but wrong result gets no time.
        if (RunAlternated(state, edit, numpy, own, reference))
        {
            // The matrix is the thermogram's at the opening distance: the edit's markers are compared there.
            if (!statisticsOnly)
            {
                // An even number of edits leaves 3 in the field. The markers are fetched again
                // because the local copies date from before the edits.
                distance->SetValue("2");
                markers = bench.viewer->Markers();
            }
            if (SameStatistics(state, markers, folder + "/out", 640))
            {
                ReportMedians(state, own, reference);
                if (!statisticsOnly)
                    state.counters["per_goal"] = Median(own) / kEditGoalSeconds;
            }
        }
    }
    wxArtProvider::Pop();
}

void BM_Histogram(benchmark::State& state)
{
    wxArtProvider::Push(new MyArtProvider(nullptr));
    {
        PrivateTmpDir tmp;
        MemoryConfig config;
        SetProgramFolder(KESTRON_PROGRAM_DIR);
        wxDeviceIRBaseFactory loader(MakePluginFileName("devIR_hxfile"));
        std::unique_ptr<wxDeviceIRBase> camera(loader.CreateObject());
        const std::string bytes = Scene(1024, 768).Bytes();
        if (!camera || !camera->OpenBuffer(bytes.data(), static_cast<int>(bytes.size())))
        {
            state.SkipWithError("the camera module did not open the thermogram");
            wxArtProvider::Pop();
            return;
        }
        sIRIsotherm isotherm{};
        sIRPalette palette{};
        sIRDewPoint dewPoint{};
        // The settings are read first so that the palette goes back unchanged; with isotherm and
        // dew point off, the colours depend on the palette alone, which is what the reference
        // receives.
        camera->GetDisplaySettings(&isotherm, &palette, &dewPoint);
        isotherm.use = false;
        dewPoint.use = false;
        camera->SetDisplaySettings(&isotherm, &palette, &dewPoint);
        const std::string folder = tmp.Path().string();
        std::ofstream(folder + "/matrix", std::ios::binary) << MatrixFile(*camera, 1024, 768);
        const wxImage strip = camera->GetPaletteImage(palette.index, 0);
        // wxImage keeps three bytes per pixel, top row first, so 3 * width bytes are exactly the
        // first row of the strip.
        std::ofstream(folder + "/strip", std::ios::binary)
            << std::string(reinterpret_cast<const char*>(strip.GetData()), 3 * strip.GetWidth());
        char low[32];
        char high[32];
        // 17 significant digits carry a double through text without loss, so the reference works
        // with the same limits. The longest such text is 24 characters and fits the buffer.
        std::snprintf(low, sizeof low, "%.17g", palette.minimum);
        std::snprintf(high, sizeof high, "%.17g", palette.maximum);

        TermoParams options;
        // Declared outside the lambda: the runs share these, and the bins of the last run remain
        // for the comparison.
        std::vector<double> buffer;
        sTermoBins bins;
        std::vector<double> own;
        std::vector<double> reference;
        const auto histogram = [&]
        {
            const auto start = std::chrono::steady_clock::now();
            // Keeps the compiler from dropping a result that nothing else here uses.
            benchmark::DoNotOptimize(TermoHistogram(camera.get(), options, buffer, bins, nullptr, 0));
            return SecondsSince(start);
        };
        const auto numpy = [&]
        {
            return RunReference("/usr/bin/python3",
                                {kReference, "hist", folder + "/matrix", folder + "/strip", low, high,
                                 std::to_string(options.HistSize), folder + "/out", "5"});
        };
        if (RunAlternated(state, histogram, numpy, own, reference))
        {
            const std::vector<double> ref = ReadDoubles(folder + "/out");
            // The sizes are compared first, so the loop can index both vectors by the same i; it
            // stops at the first difference, and a NaN counts as one.
            bool same = ref.size() == buffer.size();
            for (size_t i = 0; same && i < ref.size(); ++i)
                same = std::fabs(ref[i] - buffer[i]) < 1e-9;
            if (!same)
                state.SkipWithError("the bins differ from the reference's");
            else
                ReportMedians(state, own, reference);
            // The buffer holds two doubles per bin, hence the half.
            state.counters["bins"] = static_cast<double>(buffer.size() / 2);
        }
    }
    wxArtProvider::Pop();
}

bool Register()
{
    wxInitAllImageHandlers();
    // The last argument becomes statisticsOnly, so the first two benchmarks share one function.
    // With manual time, the reported figure is the time handed to the state and not that of the
    // whole loop, in which the reference runs too.
    benchmark::RegisterBenchmark("BM_ViewerEdit/640x480/20_markers", BM_ViewerEdit, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("BM_MarkerStatistics/640x480/20_markers", BM_ViewerEdit, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("BM_Histogram/1024x768/grad_percent", BM_Histogram)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    return true;
}

// The initialiser runs during static initialisation, which registers the benchmarks before main
// starts; the value itself is not used.
const bool registered = Register();
} // namespace
