/*
 * Reads a thermogram through one library handle, m_handle, and copies what the host needs into
 * m_info. OpenImage opens the handle, lets ReadImage accept or refuse the file, then scans the
 * temperatures and takes over the display limits and shot parameters. SetInfo and GetTemperature
 * change parameters inside the library, so m_info and the library must stay in step: later
 * readings depend on whatever was set last.
 */
#include "devices/devIR_thermapi/deviceirtesto.h"

#include "devices/camera_frame/shot_date.h"
#include "platform/thermalimageapi/thermalimageapi.h"

#include <wx/filefn.h>
#include <wx/log.h>

namespace
{
const wxDeviceIRFrame::sFamily kFamily = {"TestoInfraRed", "Generic STORAGE DEVICE", "DCIM", "*.bmt"};

// Wide texts of the library: 256 characters for the camera name, 260 for a path; sizes are passed in bytes.
constexpr int kNameLength = 256;
constexpr int kPathLength = 260;
} // namespace

wxDeviceIRTESTO::wxDeviceIRTESTO() : wxDeviceIRFrame(kFamily)
{
}

wxDeviceIRTESTO::~wxDeviceIRTESTO()
{
    // Closed here while this class's overrides are still in force; from the base's destructor a
    // virtual call would no longer reach them.
    Close();
}

void wxDeviceIRTESTO::CloseImage()
{
    testo_irimage_close(m_handle);
    // IsImageOpen() tests this value, so the released handle cannot be used again.
    m_handle = -1;
}

float wxDeviceIRTESTO::LibraryTemperature(int column, int row) const
{
    float temperature = 0;
    testo_irimage_get_temperature(m_handle, column, row, &temperature);
    return temperature;
}

float wxDeviceIRTESTO::BitmapTemperature(int column, int row)
{
    return LibraryTemperature(column, row);
}

bool wxDeviceIRTESTO::OpenImage(const wxString& path)
{
    LoadPalettes();
    if (testo_irimage_open(&m_handle, path.wc_str()) != 0)
    {
        // Whatever the failed call left in the handle, IsImageOpen() must answer false.
        m_handle = -1;
        return false;
    }
    // The handle is already live here, so a refused file has to be closed and not just reported.
    if (!ReadImage())
    {
        Close();
        return false;
    }
    ScanStatistics([this](int column, int row) { return LibraryTemperature(column, row); });

    float isoLow = 0;
    float isoHigh = 0;
    int isoApplied = 0;
    testo_irimage_get_lower_iso_temperature(m_handle, &isoLow);
    testo_irimage_get_upper_iso_temperature(m_handle, &isoHigh);
    testo_irimage_iso_applied(m_handle, &isoApplied);
    float scaleLow = 0;
    float scaleHigh = 0;
    testo_irimage_get_min_scale(m_handle, &scaleLow);
    testo_irimage_get_max_scale(m_handle, &scaleHigh);
    SetDisplayDefaults(isoApplied != 0, isoLow, isoHigh, scaleLow, scaleHigh);

    double humidity = 0;
    testo_irimage_get_emissivity(m_handle, &m_info.emissivity);
    testo_irimage_get_reflected_temperature(m_handle, &m_info.ambient);
    testo_irimage_get_humidity(m_handle, &humidity);
    m_info.distance = 0;
    // The library counts in percent and m_info in fractions: 62 becomes 0.62. SetInfo multiplies
    // by 100 on the way back.
    m_info.humidity = humidity / 100;

    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    m_info.date = testo_irimage_get_datetime(m_handle, &year, &month, &day, &hour, &minute, &second) == 0
                      ? ShotDate(year, month, day, hour, minute, second)
                      : wxDateTime();
    return true;
}

bool wxDeviceIRTESTO::ReadImage()
{
    int width = 0;
    int height = 0;
    testo_irimage_get_width(m_handle, &width);
    testo_irimage_get_height(m_handle, &height);
    if (!IsSupportedSize(width, height))
        return false;
    m_info.width = width;
    m_info.height = height;

    wchar_t name[kNameLength] = {};
    unsigned int serial = 0;
    testo_irimage_get_devicename(m_handle, sizeof name, name);
    // A name that fills the buffer keeps 255 characters and still ends in a terminator.
    name[kNameLength - 1] = 0;
    testo_irimage_get_serialnumber(m_handle, &serial);
    m_info.model = "TESTO-" + wxString(name);
    m_info.serial = wxString::Format("%u", serial);

    float low = 0;
    float high = 0;
    // A file without a measurement range is refused.
    if (testo_irimage_get_measurement_range(m_handle, &low, &high) != 0)
        return false;
    m_info.rangeLow = low;
    m_info.rangeHigh = high;
    return true;
}

float wxDeviceIRTESTO::GetTemperature(int column, int row, double emissivity)
{
    if (!IsImageOpen() || !IsInside(column, row))
        return 0;
    // Zero, a negative value or the image's own emissivity reads with the current parameters. For
    // 0.6 on an image at 0.95 the library is set to 0.6, read once and set back to 0.95; otherwise
    // later readings and scans would use 0.6.
    const bool foreign = emissivity > 0 && emissivity != m_info.emissivity;
    if (foreign)
        testo_irimage_set_emissivity(m_handle, emissivity);
    const float temperature = LibraryTemperature(column, row);
    if (foreign)
        testo_irimage_set_emissivity(m_handle, m_info.emissivity);
    return temperature;
}

void wxDeviceIRTESTO::SetInfo(const sIRInfo& info)
{
    if (!IsImageOpen())
        return;
    bool changed = false;
    if (info.emissivity != m_info.emissivity)
    {
        m_info.emissivity = info.emissivity;
        testo_irimage_set_emissivity(m_handle, info.emissivity);
        changed = true;
    }
    if (info.humidity != m_info.humidity)
    {
        m_info.humidity = info.humidity;
        testo_irimage_set_humidity(m_handle, info.humidity * 100);
        changed = true;
    }
    if (info.ambient != m_info.ambient)
    {
        m_info.ambient = info.ambient;
        testo_irimage_set_reflected_temperature(m_handle, info.ambient);
        changed = true;
    }
    TakeCommentAndOffsets(info);
    // The statistics depend on the three parameters above, so a new comment or offset alone costs
    // no scan.
    if (changed)
        ScanStatistics([this](int column, int row) { return LibraryTemperature(column, row); });
}

wxBitmap wxDeviceIRTESTO::GetVisualBitmap(int zoom, int quality)
{
    if (!IsImageOpen())
        return wxBitmap();
    wchar_t path[kPathLength] = {};
    // The library hands the picture over as a file and gives its path; the file is removed below
    // whether or not it could be loaded.
    if (testo_irimage_visual_image(m_handle, sizeof path, path) != 0)
        return wxBitmap();
    path[kPathLength - 1] = 0;
    const wxString file(path);
    wxImage picture;
    {
        // Silences the log messages of a failed load, and only for this block.
        const wxLogNull quiet;
        picture.LoadFile(file, wxBITMAP_TYPE_ANY);
    }
    if (wxFileExists(file))
        wxRemoveFile(file);
    return VisualBitmap(picture, zoom, quality);
}
