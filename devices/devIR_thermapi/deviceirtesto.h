// The camera of the TESTO family over ThermalImageApi: ".bmt" files whose library keeps the radiometric
// parameters of the open image and computes every temperature itself; the plug-in changes those parameters
// when the host asks for another emissivity or sets new values.
#pragma once

#include "devices/camera_frame/deviceirframe.h"

class wxDeviceIRTESTO final : public wxDeviceIRFrame
{
public:
    wxDeviceIRTESTO();
    ~wxDeviceIRTESTO() override;

    void SetInfo(const sIRInfo& info) override;
    wxBitmap GetVisualBitmap(int zoom, int quality) override;
    float GetTemperature(int column, int row, double emissivity) override;
    bool OpenImage(const wxString& path) override;

protected:
    bool IsImageOpen() const override { return m_handle >= 0; }
    void CloseImage() override;
    float BitmapTemperature(int column, int row) override;

private:
    // Size, names and range of the image just opened; false when it cannot be used.
    bool ReadImage();
    // The library's temperature of a pixel with its current parameters, 0 when it gives none.
    float LibraryTemperature(int column, int row) const;

    int m_handle = -1;
};
