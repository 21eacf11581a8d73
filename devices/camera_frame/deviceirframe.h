// What the three camera plug-ins share: the settings with the file choice on the camera's drive, opening a
// stored image through a temporary copy, the raw bytes, the palette table, the display settings, the
// statistics scan, the dew point and the colours and bitmaps drawn from them. A camera class adds its
// library's open, close, pixels and info.
#pragma once

#include "devices/camera/deviceirbase.h"
#include "devices/camera_frame/ir_palettes.h"

#include <cstdint>

class wxDeviceIRFrame : public wxDeviceIRBase
{
public:
    // The fixed name and the settings' defaults of a camera family.
    struct sFamily
    {
        const char* name;
        const char* driveId;
        const char* reportDir;
        const char* fileMask;
    };
    explicit wxDeviceIRFrame(const sFamily& family);
    // A camera class closes its image in its own destructor: the frame can no longer reach the library.
    ~wxDeviceIRFrame() override;

    wxString GetName() override;
    wxString GetModel() override;
    wxString GetTitle() override;
    wxString GetLocation() override;
    wxArrayString ChooseFiles(wxWindow* parent, const wxString& text) override;
    // Both close an image that is still open first, so neither its handle nor its temporary copy is left.
    bool OpenBuffer(const void* data, int size) override;
    bool OpenFile(const wxString& path) override;
    void Close() override;
    bool GetInfo(sIRInfo& info) override;
    wxBitmap GetThermalBitmap(int zoom, int quality, int fusion) override;
    wxUint32 GetColour(double temperature) override;
    bool GetRawData(void* buffer, int* size) override;
    float GetDewPoint() override;
    bool ReservedA() override;
    int GetDisplaySettings(sIRIsotherm* isotherm, sIRPalette* palette, sIRDewPoint* dewPoint) override;
    void SetDisplaySettings(const sIRIsotherm* isotherm, const sIRPalette* palette,
                            const sIRDewPoint* dewPoint) override;
    wxImage GetPaletteImage(int index, int) override;
    // No voice note: false.
    bool LoadVoice() override;
    int ReservedB() override;
    bool PlayVoice() override;
    bool PauseVoice() override;
    bool ResumeVoice() override;
    bool StopVoice() override;
    bool ShowOptions(wxWindow* parent, const wxString& title) override;
    void LoadSettings() override;
    void SaveSettings() override;

    // The library's open behind OpenFile and OpenBuffer, which have made path the source path; the image
    // becomes the current one. Not called by the host.
    virtual bool OpenImage(const wxString& path) = 0;

    // Thermal and visual images are refused outside 1 to 8192 pixels a side.
    static constexpr int kMaxImageSide = 8192;
    static bool IsSupportedSize(std::int64_t width, std::int64_t height);

protected:
    virtual bool IsImageOpen() const = 0;
    // Closes the image in the library and marks the object closed.
    virtual void CloseImage() = 0;
    // The temperature the thermal bitmap shows at pixel (column, row) of the bitmap's size.
    virtual float BitmapTemperature(int column, int row) = 0;
    // The thermal bitmap's size: the image's; false when there is none.
    virtual bool GetBitmapSize(int& width, int& height);

    // Whether (column, row) is a pixel of the open image.
    bool IsInside(int column, int row) const;
    void LoadPalettes() { m_palettes.Load(); }
    // After a successful open: isotherm in green over low .. high (in use as given), dew point off in blue,
    // palette 0 over paletteLow .. paletteHigh, DX and DY 0.
    void SetDisplayDefaults(bool isothermUse, double isothermLow, double isothermHigh, double paletteLow,
                            double paletteHigh);
    // SetInfo's pairs of values that move the temperatures, each taken when either of it differs from the
    // image's; whether it was taken.
    bool TakeEmissivityAndDistance(const sIRInfo& info);
    bool TakeHumidityAndAmbient(const sIRInfo& info);
    // What every SetInfo takes as it is: a comment that is not empty, DX and DY.
    void TakeCommentAndOffsets(const sIRInfo& info);
    // Minimum, maximum with the first positions in row order, and mean of the temperatures the function
    // gives each pixel of the image, widened from single precision and summed in double.
    template <class TemperatureOf>
    void ScanStatistics(TemperatureOf temperatureOf);
    // The visual picture's common tail: scaled by zoom percent with quality, as a 24-bit bitmap; the null
    // bitmap for an invalid picture.
    static wxBitmap VisualBitmap(const wxImage& picture, int zoom, int quality);
    // The file the open image was read from: the camera's file or the temporary copy.
    const wxString& SourcePath() const { return m_source; }

    sIRInfo m_info;
    sIRIsotherm m_isotherm;
    sIRPalette m_palette;
    sIRDewPoint m_dewPoint;

private:
    const sFamily m_family;
    // DriveID, ReportDir and FileMask, side by side for the options dialog.
    wxString m_settings[3];
    // The drive path ChooseFiles last found for DriveID.
    wxString m_drivePath;
    wxString m_source;
    bool m_temporary = false;
    IRPalettes m_palettes;
};

template <class TemperatureOf>
void wxDeviceIRFrame::ScanStatistics(TemperatureOf temperatureOf)
{
    double minimum = 10000;
    double maximum = -10000;
    double sum = 0;
    m_info.minimumColumn = m_info.minimumRow = m_info.maximumColumn = m_info.maximumRow = 0;
    for (int row = 0; row < m_info.height; ++row)
    {
        for (int column = 0; column < m_info.width; ++column)
        {
            const double t = static_cast<float>(temperatureOf(column, row));
            if (t < minimum)
            {
                minimum = t;
                m_info.minimumColumn = column;
                m_info.minimumRow = row;
            }
            if (t > maximum)
            {
                maximum = t;
                m_info.maximumColumn = column;
                m_info.maximumRow = row;
            }
            sum += t;
        }
    }
    m_info.minimum = minimum;
    m_info.maximum = maximum;
    m_info.mean = sum / (static_cast<double>(m_info.width) * m_info.height);
}
