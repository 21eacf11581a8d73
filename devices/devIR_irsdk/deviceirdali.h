// The camera of the maker's own QTH imagers over InfraredSDK: JPEG files whose library computes the
// temperatures and the extremes of a rectangle; the visual picture is the JPEG file itself.
#pragma once

#include "devices/camera_frame/deviceirframe.h"
#include "platform/infraredsdk/infraredsdk.h"

class wxDeviceIRDALI final : public wxDeviceIRFrame
{
public:
    wxDeviceIRDALI();
    ~wxDeviceIRDALI() override;

    void SetInfo(const sIRInfo& info) override;
    wxBitmap GetVisualBitmap(int zoom, int quality) override;
    float GetTemperature(int column, int row, double emissivity) override;
    bool OpenImage(const wxString& path) override;

protected:
    bool IsImageOpen() const override { return m_handle != 0; }
    void CloseImage() override;
    float BitmapTemperature(int column, int row) override;
    // The size the library reports.
    bool GetBitmapSize(int& width, int& height) override;

private:
    // Size, texts and parameters of the image just read; false when it cannot be used.
    bool ReadImage();
    // Minimum and maximum with their positions over the whole image, from the library.
    void ReadExtremes();

    IFR_HANDLE m_handle = 0;
};
