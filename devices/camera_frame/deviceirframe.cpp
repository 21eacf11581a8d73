/*
 * Holds the state a camera object shows its host: the info record, the three display settings, the
 * palette strips and the option strings. GetInfo, GetDisplaySettings and SetDisplaySettings work
 * only while IsImageOpen holds, so values left by a closed image are not handed out. The colour
 * code reads the same members at each call, so a changed setting shows in the next bitmap.
 */
#include "devices/camera_frame/deviceirframe.h"

#include "devices/disk/devoptionsdlg.h"

#include <wx/config.h>
#include <wx/intl.h>

namespace
{
// The index ties each key to its place in m_settings and in the defaults of LoadSettings, so all
// three must keep the same order.
const char* const kSettingKeys[] = {"DriveID", "ReportDir", "FileMask"};
} // namespace

// Filling m_settings from the family gives GetLocation usable text before LoadSettings runs. Only
// the family's pointers are copied, so its strings must outlive the object.
wxDeviceIRFrame::wxDeviceIRFrame(const sFamily& family)
    : m_isotherm{false, wxColour(0, 255, 0), 0, 0}, m_palette{0, 0, 0}, m_dewPoint{false,
                                                                                   wxColour(0, 0, 255)},
      m_family(family), m_settings{family.driveId, family.reportDir, family.fileMask}
{
}

wxDeviceIRFrame::~wxDeviceIRFrame() = default;

wxString wxDeviceIRFrame::GetName()
{
    return m_family.name;
}

wxString wxDeviceIRFrame::GetModel()
{
    return m_info.model;
}

wxString wxDeviceIRFrame::GetTitle()
{
    return GetModel() + " - " + _("infraRed imager");
}

wxString wxDeviceIRFrame::GetLocation()
{
    // Settings "CAM", "DCIM" and "*.jpg" give "CAM:DCIM\*.jpg".
    return m_settings[0] + ":" + m_settings[1] + "\\" + m_settings[2];
}

bool wxDeviceIRFrame::GetInfo(sIRInfo& info)
{
    if (!IsImageOpen())
        return false;
    info = m_info;
    return true;
}

bool wxDeviceIRFrame::ReservedA()
{
    return false;
}

// A null pointer skips that setting. The result is the number of palette slots, whether or not
// each strip loaded; 0 means no image is open.
int wxDeviceIRFrame::GetDisplaySettings(sIRIsotherm* isotherm, sIRPalette* palette, sIRDewPoint* dewPoint)
{
    if (!IsImageOpen())
        return 0;
    if (isotherm)
        *isotherm = m_isotherm;
    if (palette)
        *palette = m_palette;
    if (dewPoint)
        *dewPoint = m_dewPoint;
    return IRPalettes::kSlots;
}

// Null leaves a setting as it was. The palette index and span are stored unchecked: TopRow refuses
// a bad index and PaletteColumn handles an empty span.
void wxDeviceIRFrame::SetDisplaySettings(const sIRIsotherm* isotherm, const sIRPalette* palette,
                                         const sIRDewPoint* dewPoint)
{
    if (!IsImageOpen())
        return;
    if (isotherm)
        m_isotherm = *isotherm;
    if (palette)
        m_palette = *palette;
    if (dewPoint)
        m_dewPoint = *dewPoint;
}

void wxDeviceIRFrame::SetDisplayDefaults(bool isothermUse, double isothermLow, double isothermHigh,
                                         double paletteLow, double paletteHigh)
{
    m_isotherm = {isothermUse, wxColour(0, 255, 0), isothermLow, isothermHigh};
    m_dewPoint = {false, wxColour(0, 0, 255)};
    m_palette = {0, paletteLow, paletteHigh};
    m_info.DX = 0;
    m_info.DY = 0;
}

bool wxDeviceIRFrame::TakeEmissivityAndDistance(const sIRInfo& info)
{
    // The comparison is exact, so values handed back unchanged from GetInfo count as no change.
    if (info.emissivity == m_info.emissivity && info.distance == m_info.distance)
        return false;
    m_info.emissivity = info.emissivity;
    m_info.distance = info.distance;
    return true;
}

bool wxDeviceIRFrame::TakeHumidityAndAmbient(const sIRInfo& info)
{
    if (info.humidity == m_info.humidity && info.ambient == m_info.ambient)
        return false;
    m_info.humidity = info.humidity;
    m_info.ambient = info.ambient;
    return true;
}

void wxDeviceIRFrame::TakeCommentAndOffsets(const sIRInfo& info)
{
    // An empty comment keeps the stored one, while DX and DY are taken even when 0.
    if (!info.comment.empty())
        m_info.comment = info.comment;
    m_info.DX = info.DX;
    m_info.DY = info.DY;
}

wxImage wxDeviceIRFrame::GetPaletteImage(int index, int)
{
    return m_palettes.Image(index);
}

bool wxDeviceIRFrame::LoadVoice()
{
    return false;
}

int wxDeviceIRFrame::ReservedB()
{
    return 0;
}

bool wxDeviceIRFrame::PlayVoice()
{
    return false;
}

bool wxDeviceIRFrame::PauseVoice()
{
    return false;
}

bool wxDeviceIRFrame::ResumeVoice()
{
    return false;
}

bool wxDeviceIRFrame::StopVoice()
{
    return false;
}

bool wxDeviceIRFrame::ShowOptions(wxWindow* parent, const wxString& title)
{
    DevOptionsDlg dialog(parent, title, m_settings);
    return dialog.ShowModal() == wxID_OK;
}

void wxDeviceIRFrame::LoadSettings()
{
    wxConfigBase* config = wxConfigBase::Get();
    // A key missing from the configuration gets the family's default, not the value m_settings
    // holds now.
    const wxString defaults[] = {m_family.driveId, m_family.reportDir, m_family.fileMask};
    for (int i = 0; i < 3; ++i)
        m_settings[i] = config->Read(kSettingKeys[i], defaults[i]);
}

void wxDeviceIRFrame::SaveSettings()
{
    wxConfigBase* config = wxConfigBase::Get();
    for (int i = 0; i < 3; ++i)
        config->Write(kSettingKeys[i], m_settings[i]);
}

bool wxDeviceIRFrame::IsSupportedSize(std::int64_t width, std::int64_t height)
{
    // The 64-bit parameters take an unsigned 32-bit size without it turning negative. At the
    // limit, 8192 x 8192 x 3 bytes is 201,326,592, which still fits an int.
    return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide;
}

bool wxDeviceIRFrame::IsInside(int column, int row) const
{
    return column >= 0 && row >= 0 && column < m_info.width && row < m_info.height;
}

// An override that gives another size needs a BitmapTemperature that accepts every pixel of it.
// Both outputs are written even when the result is false.
bool wxDeviceIRFrame::GetBitmapSize(int& width, int& height)
{
    width = m_info.width;
    height = m_info.height;
    return IsSupportedSize(width, height);
}
