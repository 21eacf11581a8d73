// The QT-5810 collector module loaded as the main program loads it, over a fake system root that reports
// one removable USB disk as the instrument, with the route folder "reports" on it.
#pragma once

#include "platform/disks/fake_disk_root.h"
#include "testsupport/collector_loader.h"

#include "testsupport/memory_config.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class Qt5810Disk
{
public:
    explicit Qt5810Disk(const char* revision = "0003")
    {
        FakeDiskRoot::Disk disk;
        disk.Revision = revision;
        drive = root.AddDisk(disk);
        std::filesystem::create_directories(drive / "reports");
    }

    std::filesystem::path Reports() const { return drive / "reports"; }

    FakeDiskRoot root;
    std::filesystem::path drive;
    MemoryConfig config;
    LoadedCollector collector{KESTRON_PROGRAM_DIR, "devb_qt5810"};
};

// What the instrument writes into a point file once it measured: the header fields it fills and the data.
struct MeasuredPoint
{
    std::string machine = "M-1";
    std::string point = "P1";
    std::string date = "2412251430";
    std::uint16_t flags = 0;
    std::int32_t length = 8;
    std::int32_t rate = 1024;
    std::int16_t status = 0;
    std::int16_t averages = 1;
    float scale = 1.0f;
    std::vector<std::int16_t> samples;
    std::vector<std::uint16_t> speeds;
};

std::string PointFileBytes(const MeasuredPoint& point);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
