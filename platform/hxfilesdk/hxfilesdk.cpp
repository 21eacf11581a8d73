/*
 * Serves image files through integer handles from one library object that lives as long as the
 * process. HXFILE_InitSDK has to come before HXFILE_Open, which parses a file, unpacks its gray
 * values and voice note and stores the image in a slot; the other image calls look it up by
 * handle. Buffers and texts are handed out as pointers into that image, so they end with it. Apart
 * from HXFILE_Open, which answers -1, the calls that can fail return 0.
 */
#include "platform/hxfilesdk/hxfilesdk.h"

#include "platform/camera_file/camera_file_form.h"

#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr char kOwnVersion[] = "V_2.1.0";

// Owns all that the library hands out for one handle. Callers hold pointers into form, gray and
// super, so these must not be reallocated without need while the image is open.
struct Image
{
    camera_file::Form form;
    std::vector<short> gray;
    std::vector<short> super;
    // The extracted voice note, deleted with the image.
    std::string wavePath;

    ~Image()
    {
        if (!wavePath.empty())
            std::remove(wavePath.c_str());
    }
};

struct Library
{
    bool initialised = false;
    std::string folder;
    std::string version = kOwnVersion;
    unsigned extracted = 0;
    // Handle n is slot n.
    camera_file::Slots<Image> images;
};

// Built on the first call, so a call made during the start of the program finds it ready.
Library& TheLibrary()
{
    static Library library;
    return library;
}

Image* Find(int handle)
{
    Library& library = TheLibrary();
    return library.images.Find(handle);
}

bool ReadImage(const char* path, camera_file::Form& form)
{
    std::string bytes;
    return path && camera_file::ReadFileBytes(path, bytes) &&
           camera_file::ParseForm(bytes, camera_file::kHxMagic, sizeof(short), form);
}

// A voice note is optional: without the entry or a folder, or when writing fails, the image still
// opens and merely has no extracted file.
void ExtractVoice(Image& image)
{
    const auto wave = image.form.entries.find("WaveData");
    Library& library = TheLibrary();
    if (wave == image.form.entries.end() || library.folder.empty())
        return;
    // The process id keeps programs that share a folder apart, and the counter keeps the images of
    // one process apart, as in "hxwave-4711-2.wav" for the second note.
    const std::string path = library.folder + "/hxwave-" + std::to_string(getpid()) + "-" +
                             std::to_string(++library.extracted) + ".wav";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    const bool written =
        std::fwrite(wave->second.data(), 1, wave->second.size(), file) == wave->second.size();
    // fclose stands first so that the file is closed even after a short write. Its result matters
    // too, because buffered bytes may fail to reach the disk only then.
    if (std::fclose(file) == 0 && written)
    {
        image.wavePath = path;
        // Replaces a "UserWave" text that the file itself brought along.
        image.form.entries["UserWave"] = path;
    }
    else
        std::remove(path.c_str());
}

// Hands out the vector's own storage without a copy. Null arguments or a size that does not fit an
// int leave the outputs untouched, while an empty vector sets them to null and 0; both cases
// return 0.
int HandOut(const std::vector<short>& values, const short** buffer, int* size)
{
    if (!buffer || !size || values.size() * sizeof(short) > static_cast<size_t>(INT_MAX))
        return 0;
    *buffer = values.empty() ? nullptr : values.data();
    *size = static_cast<int>(values.size() * sizeof(short));
    return values.empty() ? 0 : 1;
}
} // namespace

int HXFILE_InitSDK(const char* folder)
{
    Library& library = TheLibrary();
    library.initialised = true;
    // Without a folder the path is empty, which turns the extraction of voice notes off.
    library.folder = folder ? folder : "";
    return 1;
}

int HXFILE_UninitSDK(void)
{
    Library& library = TheLibrary();
    // Ends all handles at once, along with the pointers handed out for them.
    library.images.Clear();
    library.initialised = false;
    return 1;
}

int HXFILE_Open(const char* path, int)
{
    Library& library = TheLibrary();
    auto image = std::make_unique<Image>();
    // The library's state is tested first, so no file is read before HXFILE_InitSDK.
    if (!library.initialised || !ReadImage(path, image->form))
        return -1;
    image->gray = image->form.Pixels<short>();
    ExtractVoice(*image);
    return static_cast<int>(library.images.Put(std::move(image)));
}

int HXFILE_Close(int handle)
{
    if (!Find(handle))
        return 0;
    TheLibrary().images.Free(handle);
    return 1;
}

int HXFILE_IsSuperImage(const char* path)
{
    camera_file::Form form;
    // Parses the file anew and keeps nothing, so no handle is needed or made.
    return TheLibrary().initialised && ReadImage(path, form) && form.Has("SuperImage") ? 1 : 0;
}

int HXFILE_GenSuperImage(int handle)
{
    Image* image = Find(handle);
    if (!image || !image->form.Has("SuperImage"))
        return 0;
    const size_t width = image->form.width;
    const size_t height = image->form.height;
    // Sizes are handed out as int.
    if (4 * width * height * sizeof(short) > static_cast<size_t>(INT_MAX))
        return 0;
    // Twice the width times twice the height: 640 by 480 becomes 1280 by 960, or 1,228,800 values
    // in 2,457,600 bytes.
    image->super.resize(4 * width * height);
    for (size_t row = 0; row < 2 * height; ++row)
    {
        // Halving the target place with integer division finds its source: row 3, column 5 takes
        // the value of row 1, column 2.
        for (size_t column = 0; column < 2 * width; ++column)
            image->super[row * 2 * width + column] = image->gray[(row / 2) * width + column / 2];
    }
    image->form.entries["SuperWidth"] = std::to_string(2 * width);
    image->form.entries["SuperHeight"] = std::to_string(2 * height);
    return 1;
}

int HXFILE_GetParam(int handle, const char* name, const char** value)
{
    Image* image = Find(handle);
    if (!image || !name || !value)
        return 0;
    const auto found = image->form.entries.find(name);
    if (found == image->form.entries.end())
        return 0;
    *value = found->second.c_str();
    return 1;
}

int HXFILE_GetGrayBuffer(int handle, const short** buffer, int* size)
{
    Image* image = Find(handle);
    return image ? HandOut(image->gray, buffer, size) : 0;
}

int HXFILE_GetSuperGrayBuffer(int handle, const short** buffer, int* size)
{
    Image* image = Find(handle);
    return image ? HandOut(image->super, buffer, size) : 0;
}

int HXFILE_GetVisBuffer(int handle, const unsigned char** buffer, int* size)
{
    Image* image = Find(handle);
    if (!image || !buffer || !size)
        return 0;
    const auto found = image->form.entries.find("VisBuffer");
    // An empty picture is treated like a missing one, and both outputs are cleared.
    if (found == image->form.entries.end() || found->second.empty())
    {
        *buffer = nullptr;
        *size = 0;
        return 0;
    }
    *buffer = reinterpret_cast<const unsigned char*>(found->second.data());
    *size = static_cast<int>(found->second.size());
    return 1;
}

int HXFILE_Gray2Temp(int handle, short gray, float emissivity, float distance, float ambient, float humidity,
                     float transmission, float* temperature)
{
    if (!Find(handle) || !temperature)
        return 0;
    const double e = emissivity;
    // humidity is a fraction, so 50 percent must arrive as 0.5. With transmission 1 and distance 1
    // that gives 1 / (1 + 0.006 * 2), about 0.988.
    const double tau = transmission / (1 + (0.001 + 0.01 * static_cast<double>(humidity)) *
                                               (1 + static_cast<double>(distance)));
    // Written as negations so that NaN, which fails every comparison, is refused as well.
    if (!(e > 0) || !(tau > 0))
        return 0;
    const double seen = camera_file::Radiance(gray / 50.0);
    const double around = camera_file::Radiance(ambient);
    // Takes the reflected surroundings and the air's own radiation off what the sensor saw, then
    // undoes the losses. With e and tau at 1 the object equals seen; when seen equals around, the
    // result is that same value for any valid e and tau.
    const double object = (seen - (1 - e) * tau * around - (1 - tau) * around) / (e * tau);
    const double celsius = camera_file::CelsiusOfRadiance(object);
    if (!std::isfinite(celsius))
        return 0;
    *temperature = static_cast<float>(celsius);
    return 1;
}

const char* HXFILE_GetFileSDKVersion(void)
{
    // The pointer holds until the version text is set again.
    return TheLibrary().version.c_str();
}

void HXFILE_SetFileSDKVersion(const char* version)
{
    TheLibrary().version = version ? version : kOwnVersion;
}
