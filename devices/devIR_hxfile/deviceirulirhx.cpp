/*
 * Reads thermal images through the HXFILE library. Opening takes a handle, fetches the gray values
 * and the text parameters, then scans the temperatures for the statistics and the display range.
 * Temperatures are converted on demand from a gray value and the object's own parameters, so a
 * changed parameter needs only a new scan. The handle and the gray pointer are usable together,
 * from a successful open until CloseImage, and a count shared by the objects keeps the library
 * initialised.
 */
#include "devices/devIR_hxfile/deviceirulirhx.h"

#include "platform/hxfilesdk/hxfilesdk.h"

#include <wx/filename.h>
#include <wx/sound.h>
#include <wx/strconv.h>

namespace
{
const wxDeviceIRFrame::sFamily kFamily = {"ULIRHXInfraRed", "HX Tech  Flash Disk", "", "*.jpg"};

// The library is process-wide: initialised while any camera object of the module lives.
struct sLibraryGuard
{
    int liveObjects = 0;
    wxString folder;
};

sLibraryGuard& Guard()
{
    static sLibraryGuard guard;
    return guard;
}

// The remark the library of version "V_2.0.8" writes for none: the GB2312 character for "none".
const char kNoRemark[] = "\xCE\xDE";

wxString FromCameraText(const char* text)
{
    // FromUTF8 gives an empty string for bytes that are not valid UTF-8, so an empty result from a
    // text that has bytes means the other encoding.
    wxString converted = wxString::FromUTF8(text);
    if (converted.empty() && text && *text)
        converted = wxString(text, wxCSConv("GB2312"));
    return converted;
}
} // namespace

wxDeviceIRULIRHX::wxDeviceIRULIRHX() : wxDeviceIRFrame(kFamily)
{
    sLibraryGuard& guard = Guard();
    if (guard.liveObjects++ == 0)
    {
        guard.folder = wxFileName::GetTempDir();
        HXFILE_InitSDK(guard.folder.utf8_str());
    }
}

wxDeviceIRULIRHX::~wxDeviceIRULIRHX()
{
    // Closing here still reaches this class's CloseImage, which a call from the base destructor
    // would not, and it releases the handle before the library goes.
    Close();
    m_voice.reset();
    if (--Guard().liveObjects == 0)
        HXFILE_UninitSDK();
}

wxString wxDeviceIRULIRHX::LibraryFolder()
{
    return Guard().folder;
}

wxString wxDeviceIRULIRHX::GetSDKVersion()
{
    return FromCameraText(HXFILE_GetFileSDKVersion());
}

wxString wxDeviceIRULIRHX::Text(const char* name, bool* found) const
{
    const char* value = nullptr;
    // A parameter reported with a null value counts as missing, while an empty text counts as
    // found.
    const bool has = HXFILE_GetParam(m_handle, name, &value) != 0 && value;
    if (found)
        *found = has;
    return has ? FromCameraText(value) : wxString();
}

long wxDeviceIRULIRHX::Integer(const char* name) const
{
    long value = 0;
    return Text(name).ToLong(&value) ? value : 0;
}

double wxDeviceIRULIRHX::Number(const char* name) const
{
    const wxString text = Text(name);
    double value = 0;
    // ToCDouble reads "0.95" alike in every locale.
    const bool parsed = text.Contains(".") ? text.ToCDouble(&value) : text.ToDouble(&value);
    return parsed ? value : 0;
}

void wxDeviceIRULIRHX::CloseImage()
{
    HXFILE_Close(m_handle);
    m_handle = -1;
    m_gray = nullptr;
}

bool wxDeviceIRULIRHX::OpenImage(const wxString& path)
{
    LoadPalettes();
    // The note of the image before is not this image's.
    m_voice.reset();
    m_handle = HXFILE_Open(path.utf8_str(), 0);
    if (m_handle == -1)
        return false;
    if (!ReadImage(path))
    {
        Close();
        return false;
    }
    // Passing 0 selects the emissivity ReadImage has just stored, so the scan has to come after
    // it.
    ScanStatistics([this](int column, int row) { return GetTemperature(column, row, 0); });
    // This also rejects an image whose conversions all fail, as each pixel then reads 0.
    if (m_info.minimum == m_info.maximum)
    {
        Close();
        return false;
    }
    SetDisplayDefaults(false, m_info.minimum, m_info.maximum, m_info.minimum, m_info.maximum);
    return true;
}

bool wxDeviceIRULIRHX::ReadImage(const wxString& path)
{
    m_info.model = "KESTRON";
    bool super = false;
    try
    {
        // The enlarged image is used only if the file has one and generating it succeeds;
        // otherwise the plain gray image serves.
        super = HXFILE_IsSuperImage(path.utf8_str()) != 0 && HXFILE_GenSuperImage(m_handle) != 0;
    }
    catch (...)
    {
        super = false;
    }
    const long width = Integer(super ? "SuperWidth" : "DevGrayWidth");
    const long height = Integer(super ? "SuperHeight" : "DevGrayHeight");
    // The size is in bytes, two per gray value: an 8 x 6 image needs 96.
    int size = 0;
    m_gray = nullptr;
    (super ? HXFILE_GetSuperGrayBuffer : HXFILE_GetGrayBuffer)(m_handle, &m_gray, &size);
    // A buffer shorter than its width and height say would be read past its end.
    if (!IsSupportedSize(width, height) || !m_gray ||
        static_cast<std::int64_t>(size) < static_cast<std::int64_t>(width) * height * 2)
        return false;
    m_info.width = static_cast<int>(width);
    m_info.height = static_cast<int>(height);

    const wxString type = Text("DevType");
    m_info.model = type.Contains("KESTRON") ? type : "KESTRON " + type;
    m_info.serial = Text("DevSerial");
    // Reset first, so the previous image's date cannot survive a text that fails to parse.
    m_info.date = wxDateTime();
    m_info.date.ParseDateTime(Text("FileDate") + " " + Text("FileTime"));
    m_info.comment = Text("UserRemark");
    if (GetSDKVersion() == "V_2.0.8" && m_info.comment == FromCameraText(kNoRemark))
        m_info.comment.clear();
    m_info.emissivity = Number("Emiss");
    m_info.distance = Number("Distance");
    m_info.ambient = Number("EnvTemp");
    // Percent becomes a fraction: 50 is kept as 0.5.
    m_info.humidity = Number("EnvHum") / 100;
    bool hasTransmission = false;
    Text("Transmission", &hasTransmission);
    // Number alone would turn a missing parameter into 0, so its presence is asked first.
    m_transmission = hasTransmission ? Number("Transmission") : 1;
    m_info.rangeLow = Number("DevTempRangDown");
    m_info.rangeHigh = Number("DevTempRangUp");
    return true;
}

float wxDeviceIRULIRHX::GetTemperature(int column, int row, double emissivity)
{
    if (!IsImageOpen() || !IsInside(column, row))
        return 0;
    const double e = emissivity > 0 ? emissivity : m_info.emissivity;
    float temperature = 0;
    // Gray values lie row by row: column 5 of row 1 in an image 8 wide is value 13.
    if (!HXFILE_Gray2Temp(m_handle, m_gray[column + static_cast<std::size_t>(row) * m_info.width],
                          static_cast<float>(e), static_cast<float>(m_info.distance),
                          static_cast<float>(m_info.ambient), static_cast<float>(m_info.humidity),
                          static_cast<float>(m_transmission), &temperature))
        return 0;
    return temperature;
}

void wxDeviceIRULIRHX::SetInfo(const sIRInfo& info)
{
    if (!IsImageOpen())
        return;
    // The library is given no values: every conversion passes the object's own.
    const bool moved = TakeEmissivityAndDistance(info);
    // The call stands left of the || so that it runs even when emissivity or distance has already
    // changed.
    const bool changed = TakeHumidityAndAmbient(info) || moved;
    TakeCommentAndOffsets(info);
    if (changed)
        ScanStatistics([this](int column, int row) { return GetTemperature(column, row, 0); });
}
