// A camera whose thermogram is a matrix of temperatures given by the test, exact to the float the camera
// interface returns: the histogram, temperature-line and export cases count on values no camera file
// rounds. Its colour of a temperature is the temperature in hundredths of a degree, so a bin's colour
// tells which pixel was counted last. It records the emissivity of the last request.
#pragma once

#include "devices/camera/deviceirbase.h"

#include <vector>

class MatrixCamera : public wxDeviceIRBase
{
public:
    MatrixCamera(int width, int height, std::vector<double> temperatures, double emissivity = 0.95)
        : m_width(width), m_height(height), m_temperatures(std::move(temperatures)), m_emissivity(emissivity)
    {
    }

    double lastEmissivity = -1;
    int requests = 0;

    wxString GetName() override { return "Matrix"; }
    wxString GetModel() override { return "M-1"; }
    wxString GetTitle() override { return "Matrix"; }
    wxString GetLocation() override { return wxEmptyString; }
    wxArrayString ChooseFiles(wxWindow*, const wxString&) override { return {}; }
    bool OpenBuffer(const void*, int) override { return false; }
    bool OpenFile(const wxString&) override { return false; }
    void Close() override {}
    bool GetInfo(sIRInfo& info) override
    {
        info.width = m_width;
        info.height = m_height;
        info.emissivity = m_emissivity;
        return true;
    }
    void SetInfo(const sIRInfo&) override {}
    wxBitmap GetVisualBitmap(int, int) override { return wxBitmap(); }
    wxBitmap GetThermalBitmap(int, int, int) override { return wxBitmap(); }
    float GetTemperature(int column, int row, double emissivity) override
    {
        lastEmissivity = emissivity;
        ++requests;
        return static_cast<float>(m_temperatures[static_cast<size_t>(row) * m_width + column]);
    }
    wxUint32 GetColour(double temperature) override { return static_cast<wxUint32>(temperature * 100 + 0.5); }
    bool GetRawData(void*, int*) override { return false; }
    float GetDewPoint() override { return 0; }
    bool ReservedA() override { return false; }
    int GetDisplaySettings(sIRIsotherm*, sIRPalette*, sIRDewPoint*) override { return 0; }
    void SetDisplaySettings(const sIRIsotherm*, const sIRPalette*, const sIRDewPoint*) override {}
    wxImage GetPaletteImage(int, int) override { return wxImage(); }
    bool LoadVoice() override { return false; }
    int ReservedB() override { return 0; }
    bool PlayVoice() override { return false; }
    bool PauseVoice() override { return false; }
    bool ResumeVoice() override { return false; }
    bool StopVoice() override { return false; }
    bool ShowOptions(wxWindow*, const wxString&) override { return false; }
    void LoadSettings() override {}
    void SaveSettings() override {}

private:
    int m_width;
    int m_height;
    std::vector<double> m_temperatures;
    double m_emissivity;
};
