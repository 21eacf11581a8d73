/*
 * Answers temperature queries on a stored thermogram by passing them to the library through one
 * open handle, and keeps the image's parameters in m_info. OpenImage sets the order: load, read
 * size and parameters, take the extremes, then sum the mean. The library holds its own copy of the
 * parameters, so a change has to reach both it and m_info, or later temperatures would not fit the
 * record.
 */
#include "devices/devIR_irsdk/deviceirdali.h"

#include "devices/camera_frame/shot_date.h"
#include <wx/log.h>

#include <cstring>

namespace
{
const wxDeviceIRFrame::sFamily kFamily = {"ZOVEInfraRed", "Generic STORAGE DEVICE", "DCIM", "*.jpg"};

constexpr std::size_t kTextSize = 256;

// A device text of the library: at most its 256 bytes, which need not end in a zero.
wxString DeviceText(const char (&text)[kTextSize])
{
    return wxString::FromUTF8(text, strnlen(text, kTextSize));
}
} // namespace

wxDeviceIRDALI::wxDeviceIRDALI() : wxDeviceIRFrame(kFamily)
{
}

wxDeviceIRDALI::~wxDeviceIRDALI()
{
    // Called here because the base destructor can no longer reach this class's CloseImage.
    Close();
}

void wxDeviceIRDALI::CloseImage()
{
    IFR_CloseFile(m_handle);
    // Zero is what IsImageOpen takes as closed.
    m_handle = 0;
}

float wxDeviceIRDALI::BitmapTemperature(int column, int row)
{
    return IFR_GetPointTemp(m_handle, column, row);
}

bool wxDeviceIRDALI::GetBitmapSize(int& width, int& height)
{
    return IFR_GetImageWidthHeight(m_handle, &width, &height) == 0 && IsSupportedSize(width, height);
}

bool wxDeviceIRDALI::OpenImage(const wxString& path)
{
    LoadPalettes();
    // Stays -1, the value for no time, unless the library stores one.
    std::int64_t time = -1;
    std::int64_t unused = 0;
    m_handle = IFR_LoadFile(0, path.utf8_str(), 2, &time, &unused);
    if (m_handle == 0)
        return false;
    if (IFR_Next(m_handle) != 0 || !ReadImage())
    {
        // The handle is already set at this point, so a refused image must be closed to release
        // it.
        Close();
        return false;
    }
    // Comes before the display defaults, which are built from these extremes.
    ReadExtremes();
    SetDisplayDefaults(false, m_info.minimum, m_info.maximum, m_info.minimum, m_info.maximum);
    // Summed in double: a single-precision sum loses whole degrees once it passes 2^24.
    double sum = 0;
    for (int row = 0; row < m_info.height; ++row)
    {
        for (int column = 0; column < m_info.width; ++column)
            sum += GetTemperature(column, row, 0);
    }
    m_info.mean = sum / (static_cast<double>(m_info.width) * m_info.height);
    m_info.date = ShotDate(time);
    return true;
}

bool wxDeviceIRDALI::ReadImage()
{
    int width = 0;
    int height = 0;
    if (IFR_GetImageWidthHeight(m_handle, &width, &height) != 0 || !IsSupportedSize(width, height))
        return false;
    m_info.width = width;
    m_info.height = height;

    char type[kTextSize], firmware[kTextSize], serial[kTextSize], lens[kTextSize];
    // The two texts used below start out empty, so they read as empty if the library leaves them
    // alone.
    std::memset(type, 0, kTextSize);
    std::memset(serial, 0, kTextSize);
    unsigned char flags = 0;
    unsigned char spare = 0;
    int rangeLow = 0;
    int rangeHigh = 0;
    IFR_GetDeviceDate(m_handle, type, firmware, serial, lens, &flags, &rangeLow, &rangeHigh, &spare);
    // The library gives the range in hundredths of a degree: -2000 becomes -20.
    m_info.rangeLow = rangeLow / 100.0;
    m_info.rangeHigh = rangeHigh / 100.0;
    m_info.serial = DeviceText(serial);
    m_info.model = "KESTRON QTH-" + DeviceText(type);

    float emissivity = 0, distance = 0, ambient = 0, humidity = 0;
    IFR_GetEmissDis(m_handle, &emissivity, &distance);
    IFR_GetAmbHum(m_handle, &ambient, &humidity);
    m_info.emissivity = emissivity;
    m_info.distance = distance;
    m_info.ambient = ambient;
    m_info.humidity = humidity;
    return true;
}

void wxDeviceIRDALI::ReadExtremes()
{
    float minimum = 0;
    float maximum = 0;
    int minimumAt[2] = {};
    int maximumAt[2] = {};
    // Both corners belong to the rectangle, hence the - 1.
    IFR_GetRectMinMaxTemp(m_handle, 0, 0, m_info.width - 1, m_info.height - 1, &minimum, minimumAt, &maximum,
                          maximumAt);
    m_info.minimum = minimum;
    m_info.minimumColumn = minimumAt[0];
    m_info.minimumRow = minimumAt[1];
    m_info.maximum = maximum;
    m_info.maximumColumn = maximumAt[0];
    m_info.maximumRow = maximumAt[1];
}

float wxDeviceIRDALI::GetTemperature(int column, int row, double emissivity)
{
    if (!IsImageOpen() || !IsInside(column, row))
        return 0;
    // Zero or less means the image's own emissivity. The stored one was widened from float, so a
    // double 0.95 differs from a file's 0.95f and takes the longer way, with the same result.
    const bool foreign = emissivity > 0 && emissivity != m_info.emissivity;
    if (foreign)
        IFR_SetEmissDis(m_handle, static_cast<float>(emissivity), static_cast<float>(m_info.distance));
    const float temperature = IFR_GetPointTemp(m_handle, column, row);
    // The emissivity belongs to the handle, so without this every later query would use the
    // foreign one.
    if (foreign)
        IFR_SetEmissDis(m_handle, static_cast<float>(m_info.emissivity), static_cast<float>(m_info.distance));
    return temperature;
}

void wxDeviceIRDALI::SetInfo(const sIRInfo& info)
{
    if (!IsImageOpen())
        return;
    bool changed = false;
    if (TakeEmissivityAndDistance(info))
    {
        IFR_SetEmissDis(m_handle, static_cast<float>(info.emissivity), static_cast<float>(info.distance));
        changed = true;
    }
    if (TakeHumidityAndAmbient(info))
    {
        IFR_SetAmbHum(m_handle, static_cast<float>(info.ambient), static_cast<float>(info.humidity));
        changed = true;
    }
    TakeCommentAndOffsets(info);
    // Minimum and maximum follow the new parameters; the mean stays as computed on opening.
    if (changed)
        ReadExtremes();
}

wxBitmap wxDeviceIRDALI::GetVisualBitmap(int zoom, int quality)
{
    if (!IsImageOpen())
        return wxBitmap();
    wxImage picture;
    {
        // Keeps wxWidgets from reporting a file that holds no readable picture; the image then
        // simply stays invalid.
        const wxLogNull quiet;
        picture.LoadFile(SourcePath(), wxBITMAP_TYPE_ANY);
    }
    return VisualBitmap(picture, zoom, quality);
}
