/*
 * Releases a removable volume in a fixed order: look it up, flush it, unmount it with retries and,
 * on request, power off its disk. Each step runs only when the one before succeeded. Unmounting
 * and powering off are left to the udisksctl program, run as a child process whose exit code
 * decides the result.
 */
#include "platform/disks/volume_release.h"

#include "platform/disks/disk_root.h"
#include "platform/disks/removable_disks.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

extern char** environ;

namespace
{
// Runs udisksctl with its arguments and no shell; true when it exited with 0.
bool RunUdisks(const std::string& program, std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), program);
    arguments.push_back("--no-user-interaction");
    std::vector<char*> argv;
    // The pointers are taken after the last insertion, since growing the vector could move the
    // strings they point into. The null after them ends the list for posix_spawn.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR means waiting again.
    while (::waitpid(pid, &status, 0) < 0)
    {
        if (errno != EINTR)
            return false;
    }
    // A child ended by a signal has no exit code and counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

bool SyncVolume(const std::string& mountPoint)
{
    const int fd = ::open(mountPoint.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // syncfs flushes the one file system that holds the open folder, not all of them.
    const bool synced = ::syncfs(fd) == 0;
    ::close(fd);
    return synced;
}

bool ReleaseRemovableVolume(const std::string& mountPoint, int waitMs, bool eject)
{
    RemovableVolume volume;
    if (!FindRemovableVolume(mountPoint, volume))
        return false;
    const std::string program = DiskRoot() + "/usr/bin/udisksctl";
    if (::access(program.c_str(), X_OK) != 0 || !SyncVolume(volume.MountPoint))
        return false;
    // A volume that another program still uses refuses the unmount for a while, as a lock would.
    bool unmounted = false;
    for (int attempt = 0; attempt < 20 && !unmounted; ++attempt)
    {
        unmounted = RunUdisks(program, {"unmount", "--block-device", volume.Device});
        // Whole milliseconds: a waitMs of 600 gives pauses of 30 ms, and anything below 20 gives
        // none.
        if (!unmounted)
            std::this_thread::sleep_for(std::chrono::milliseconds(waitMs / 20));
    }
    if (!unmounted)
        return false;
    return !eject || RunUdisks(program, {"power-off", "--block-device", volume.DiskDevice});
}
