/*
 * Looks a device up among the mounted removable volumes, again after a pause if need be, and joins
 * its disk's trimmed vendor and model.
 */
#include "platform/devnotify/volume_text.h"

#include "platform/disks/removable_disks.h"

#include <chrono>
#include <thread>

namespace
{
std::string Trimmed(std::string text)
{
    const size_t end = text.find_last_not_of(" \t\r\n");
    text.resize(end == std::string::npos ? 0 : end + 1);
    return text;
}
} // namespace

std::string VolumeText(const std::string& device, int tries, int pauseMs)
{
    for (int attempt = 0; attempt < tries; ++attempt)
    {
        // No pause before the first try or after the last: 3 tries sleep twice.
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        for (const RemovableVolume& volume : ListRemovableVolumes())
        {
            if (volume.Device != device)
                continue;
            const std::string vendor = Trimmed(volume.Vendor);
            const std::string model = Trimmed(volume.Model);
            const std::string text =
                Trimmed(vendor.empty() || model.empty() ? vendor + model : vendor + " " + model);
            // A disk with both names blank counts as not found, and the search goes on.
            if (!text.empty())
                return text;
        }
    }
    return device;
}
