// The thermal bitmap of each camera module, loaded as the machine node loads it, with each of the twelve
// palettes, against NumPy converting the same pixels as the module's camera library does and looking them
// up in the same palette row (its bytes compared with the bitmap's), both as the median of single calls;
// and the HX camera's open of a stored 1024 x 768 thermogram with its statistics against its 100 ms goal.

#include "testsupport/bench_reference.h"
#include "testsupport/camera_files.h"
#include "testsupport/camera_loader.h"
#include "testsupport/memory_config.h"
#include "testsupport/private_tmpdir.h"
#include "wxUtils/art/artprovider.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr double kOpenGoalSeconds = 0.1;
constexpr int kPalettes = 12;

struct sCase
{
    const char* base;
    // The reference's name of the file form.
    const char* family;
    // The size of the file's image; an HX super-resolution image shows twice the size.
    int width;
    int height;
    bool super;
};

const sCase kCases[] = {
    {"devIR_hxfile", "hx", 640, 480, false},
    {"devIR_hxfile", "hx", 512, 384, true},
    {"devIR_thermapi", "bmt", 640, 480, false},
    {"devIR_irsdk", "qth", 640, 480, false},
};

// A machine's thermogram: warm bearings and a hot spot on a cooler casing, 15 to 95 degrees.
std::vector<double> Scene(int width, int height)
{
    std::vector<double> scene(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row)
    {
        for (int column = 0; column < width; ++column)
        {
            const double x = static_cast<double>(column) / width;
            const double y = static_cast<double>(row) / height;
            scene[static_cast<std::size_t>(row) * width + column] =
                55 + 25 * std::sin(7 * x) * std::cos(5 * y) +
                15 * std::exp(-40 * ((x - 0.6) * (x - 0.6) + (y - 0.4) * (y - 0.4)));
        }
    }
    return scene;
}

std::string CameraFileOf(const sCase& c)
{
    const std::vector<double> scene = Scene(c.width, c.height);
    if (std::string(c.family) == "hx")
    {
        HxCameraFile file;
        file.width = c.width;
        file.height = c.height;
        file.temperatures = scene;
        file.super = c.super;
        return file.Bytes();
    }
    if (std::string(c.family) == "bmt")
    {
        BmtCameraFile file;
        file.width = c.width;
        file.height = c.height;
        file.temperatures = scene;
        file.scaleLow = 15;
        file.scaleHigh = 95;
        return file.Bytes();
    }
    QthCameraFile file;
    file.width = c.width;
    file.height = c.height;
    file.temperatures = scene;
    return file.Bytes();
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One camera module with the program's art, on a configuration and a temporary folder of its own.
struct sBench
{
    explicit sBench(const char* base) : camera(KESTRON_PROGRAM_DIR, base) {}
    PrivateTmpDir tmp;
    MemoryConfig config;
    LoadedCamera camera;
};

void BM_ThermalBitmap(benchmark::State& state, const sCase& c, int palette)
{
    wxArtProvider::Push(new MyArtProvider(nullptr));
    {
        sBench bench(c.base);
        const std::string bytes = CameraFileOf(c);
        if (!bench.camera.IsOk() || !bench.camera->OpenBuffer(bytes.data(), static_cast<int>(bytes.size())))
        {
            state.SkipWithError("the camera module did not open its file");
            wxArtProvider::Pop();
            return;
        }
        sIRPalette span;
        bench.camera->GetDisplaySettings(nullptr, &span, nullptr);
        span.index = palette;
        bench.camera->SetDisplaySettings(nullptr, &span, nullptr);

        std::vector<double> seconds;
        wxBitmap bitmap;
        for (auto _ : state)
        {
            const auto start = std::chrono::steady_clock::now();
            bitmap = bench.camera->GetThermalBitmap(100, 0, 0);
            benchmark::DoNotOptimize(bitmap);
            seconds.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }

        const std::string folder = bench.tmp.Path().string();
        std::ofstream(folder + "/camera", std::ios::binary) << bytes;
        std::string strips;
        for (int i = 0; i < kPalettes; ++i)
        {
            const wxImage strip = bench.camera->GetPaletteImage(i, 0);
            strips.append(reinterpret_cast<const char*>(strip.GetData()), 3 * strip.GetWidth());
        }
        std::ofstream(folder + "/strips", std::ios::binary) << strips;
        char low[32];
        char high[32];
        std::snprintf(low, sizeof low, "%.17g", span.minimum);
        std::snprintf(high, sizeof high, "%.17g", span.maximum);
        const double reference = RunReference(
            "/usr/bin/python3", {KESTRON_SOURCE_DIR "/devices/camera_frame/bench/reference_thermal_bitmap.py",
                                 c.family, folder + "/camera", folder + "/strips", std::to_string(palette),
                                 low, high, folder + "/rgb", "30"});
        const wxImage image = bitmap.ConvertToImage();
        const std::string own(reinterpret_cast<const char*>(image.GetData()),
                              3 * static_cast<std::size_t>(image.GetWidth()) * image.GetHeight());
        if (reference > 0 && own != ReadAll(folder + "/rgb"))
            state.SkipWithError("the bitmap's bytes differ from the reference's");
        else
            ReportAgainstReference(state, Median(seconds), reference);
        state.counters["pixels"] = static_cast<double>(image.GetWidth()) * image.GetHeight();
    }
    wxArtProvider::Pop();
}

// The HX camera's open of a stored thermogram of 1024 x 768 pixels (the super-resolution image of a 512 x
// 384 file) with the scan of its statistics, as the viewer opens one; per_goal: the median over 100 ms.
void BM_HxOpenWithStatistics(benchmark::State& state)
{
    wxArtProvider::Push(new MyArtProvider(nullptr));
    {
        sBench bench("devIR_hxfile");
        const std::string bytes = CameraFileOf(kCases[1]);
        std::vector<double> seconds;
        bool opened = bench.camera.IsOk();
        for (auto _ : state)
        {
            const auto start = std::chrono::steady_clock::now();
            opened = opened && bench.camera->OpenBuffer(bytes.data(), static_cast<int>(bytes.size()));
            seconds.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        sIRInfo info;
        if (!opened || !bench.camera->GetInfo(info) || info.width != 1024 || info.height != 768)
            state.SkipWithError("the camera did not open the 1024 x 768 image");
        else
            state.counters["per_goal"] = Median(seconds) / kOpenGoalSeconds;
    }
    wxArtProvider::Pop();
}

bool Register()
{
    for (const sCase& c : kCases)
    {
        for (int palette = 0; palette < kPalettes; ++palette)
        {
            const int shown = c.super ? 2 : 1;
            const std::string name = std::string("BM_ThermalBitmap/") + c.base + "/" +
                                     std::to_string(shown * c.width) + "x" +
                                     std::to_string(shown * c.height) + "/palette:" + std::to_string(palette);
            benchmark::RegisterBenchmark(name.c_str(), BM_ThermalBitmap, c, palette)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark("BM_HxOpenWithStatistics/1024x768", BM_HxOpenWithStatistics)
        ->Unit(benchmark::kMillisecond);
    return true;
}

const bool registered = Register();
} // namespace
