// The unload of the QT-5810 collector: the numbered route folders the user picks, their point files read
// into point records, and the spectra of the measured ones.

#include "devices/devb_qt5810/descript.h"
#include "devices/devb_qt5810/devmqt5810.h"
#include "devices/devb_qt5810/pnt_file.h"
#include "devices/disk/disk_folder.h"
#include "signal/spectra.h"

#include <wx/choicdlg.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <tuple>

namespace fs = std::filesystem;

namespace
{
// A folder or file name that is a decimal number of int range; -1 for anything else.
int NameNumber(const wxString& name)
{
    if (name.empty() || name.length() > 9 ||
        !std::all_of(name.begin(), name.end(), [](wxUniChar c) { return c >= '0' && c <= '9'; }))
        return -1;
    long number = 0;
    name.ToLong(&number);
    return static_cast<int>(number);
}

// A route folder's name: a decimal number from 1 on, as the collector writes it; -1 for anything else.
int RouteNumber(const wxString& name)
{
    const int number = NameNumber(name);
    return number > 0 && name[0] != '0' ? number : -1;
}

// The first size bytes of a regular file at most, the buffer no larger than the file; false when it cannot
// be read.
bool ReadFile(const wxString& path, size_t size, std::vector<std::uint8_t>& bytes)
{
    if (!wxFileName::FileExists(path))
        return false;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0)
        return false;
    bytes.resize(std::min(size, static_cast<size_t>(length)));
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    return !file.Error();
}

// Where a point file sorts: by the number of its machine folder (files of the route folder itself first),
// then by its own number; names that are no numbers after those that are, by name.
struct PointFileKey
{
    int machine;
    int number;
    wxString path;

    bool operator<(const PointFileKey& other) const
    {
        return std::tie(machine, number, path) < std::tie(other.machine, other.number, other.path);
    }
};

PointFileKey KeyOf(const wxString& routeFolder, const wxString& path)
{
    wxFileName name(path);
    name.MakeRelativeTo(routeFolder);
    const wxArrayString dirs = name.GetDirs();
    PointFileKey key;
    key.path = path;
    key.machine = dirs.empty() ? -1 : NameNumber(dirs[0]);
    if (!dirs.empty() && key.machine < 0)
        key.machine = INT_MAX;
    key.number = NameNumber(name.GetName());
    if (key.number < 0)
        key.number = INT_MAX;
    return key;
}
} // namespace

namespace
{
// Every "*.pnt" file below folder, hidden ones too, the extension in any case as a FAT disk may show it.
// Links to folders are not followed, so a disk cannot lead the search in circles or off itself.
std::vector<wxString> PointFiles(const wxString& folder)
{
    std::vector<wxString> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(fs::path(folder.utf8_string()), error), end; !error && it != end;
         it.increment(error))
    {
        const wxString name = wxString::FromUTF8(it->path().filename().string());
        if (it->is_regular_file(error) && name.Lower().EndsWith(".pnt"))
            files.push_back(wxString::FromUTF8(it->path().string()));
    }
    return files;
}
} // namespace

void wxDeviceMQT5810::ListRoutes(std::vector<int>& numbers, wxArrayString& names)
{
    if (!RouteBaseOnDrive())
        return;
    std::vector<std::pair<int, wxString>> found;
    {
        // Closed before anything else touches the drive.
        wxDir dir(RouteBase());
        wxString name;
        for (bool more = dir.IsOpened() && dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS | wxDIR_HIDDEN);
             more; more = dir.GetNext(&name))
        {
            const int number = RouteNumber(name);
            std::vector<std::uint8_t> bytes;
            if (number < 0 || !LiesOnDrive(m_drivePath, RouteFolder(number)) ||
                !ReadFile(RouteFolder(number) + "/descript.ini", 64 * 1024, bytes))
                continue;
            const sRouteDescription description =
                DecodeDescription(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            if (description.HasDeviceId)
                m_deviceId = description.DeviceId;
            found.emplace_back(number, description.DisplayName);
        }
    }
    // The listing's own order is arbitrary here; the user sees the routes by number.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [number, name] : found)
    {
        numbers.push_back(number);
        names.Add(name);
    }
}

void wxDeviceMQT5810::ReadRoute(int number)
{
    const wxString folder = RouteFolder(number);
    // The host groups consecutive records by machine, so the records keep the machines' order.
    std::vector<PointFileKey> keys;
    for (const wxString& file : PointFiles(folder))
        keys.push_back(KeyOf(folder, file));
    std::sort(keys.begin(), keys.end());

    sRouteData route;
    route.ID = number;
    for (const PointFileKey& key : keys)
    {
        std::vector<std::uint8_t> bytes;
        sRoutePointData point;
        if (ReadFile(key.path, kMaxPointFileSize, bytes) &&
            DecodePointFile(bytes.data(), bytes.size(), m_firmware, point))
            route.Points.push_back(std::move(point));
    }
    if (!route.Points.empty())
        AddRoute(route);
}

bool wxDeviceMQT5810::BeforeGet()
{
    m_selected.clear();
    Routes.clear();
    std::vector<int> numbers;
    wxArrayString names;
    ListRoutes(numbers, names);
    if (numbers.empty())
        return true;
    if (numbers.size() == 1)
        m_selected = numbers;
    else
    {
        wxArrayInt chosen;
        if (wxGetSelectedChoices(chosen, _("Select routes from the list"), _("Routes list"), names, nullptr,
                                 wxDefaultCoord, wxDefaultCoord, true, 200, 150) > 0)
        {
            for (int index : chosen)
                m_selected.push_back(numbers[index]);
        }
    }
    for (int number : m_selected)
        ReadRoute(number);
    return !Routes.empty();
}

bool wxDeviceMQT5810::Get(int route, int point)
{
    if (route < 0 || route >= static_cast<int>(Routes.size()) || point < 0 ||
        point >= static_cast<int>(Routes[route].Points.size()))
        return false;
    sRoutePointData& record = Routes[route].Points[point];
    if (record.Status != routePointMeasured || !record.Waveform)
        return true;
    record.Overall = 0;
    const int half = record.Length / 2;
    record.Spectrum = std::make_unique<double[]>(static_cast<size_t>(record.Averages) * half);
    for (int average = 0; average < record.Averages; ++average)
    {
        if (AmplitudeSpectrum(record.Waveform.get() + static_cast<size_t>(average) * record.Length,
                              record.Length, record.Flags & routeWindowMask,
                              record.Spectrum.get() + static_cast<size_t>(average) * half, record.Dt,
                              &record.Df) != 0)
        {
            // No spectrum is better than one never written.
            record.Spectrum.reset();
            record.Status = routePointReadFailed;
            return false;
        }
    }
    if (record.RotFreq > 0)
        record.Flags |= routeRotationMeasured;
    return true;
}
