// The camera of the HX family over HXFileSDK: JPEG files with a radiometric gray image, the camera's
// parameters as texts, an optional visual picture and an optional voice note. The only camera with a voice
// note and a version text of its own library.
#pragma once

#include "devices/camera_frame/deviceirframe.h"

#include <memory>

class wxSound;

class wxDeviceIRULIRHX final : public wxDeviceIRFrame
{
public:
    // The first live object of the module initialises the library with the temporary folder, the last one
    // releases it.
    wxDeviceIRULIRHX();
    ~wxDeviceIRULIRHX() override;

    wxString GetSDKVersion() override;
    void SetInfo(const sIRInfo& info) override;
    wxBitmap GetVisualBitmap(int zoom, int quality) override;
    float GetTemperature(int column, int row, double emissivity) override;
    // The voice note is the sound file "UserWave" names: inside the library's folder (where it extracts the
    // notes it carries) or, as a plain name, beside the image; any other path is ignored.
    bool LoadVoice() override;
    bool PlayVoice() override;
    bool PauseVoice() override;
    bool ResumeVoice() override;
    bool StopVoice() override;
    bool OpenImage(const wxString& path) override;

protected:
    bool IsImageOpen() const override { return m_handle != -1; }
    void CloseImage() override;
    float BitmapTemperature(int column, int row) override { return GetTemperature(column, row, 0); }

private:
    // The text of parameter name (UTF-8, else the camera's GB2312); found tells whether the library has it.
    wxString Text(const char* name, bool* found = nullptr) const;
    // A decimal integer, 0 for none.
    long Integer(const char* name) const;
    // A decimal number: in C notation when it holds a ".", else in the user's; 0 for none.
    double Number(const char* name) const;
    // Gray image, size and parameters of the image just opened; false when the image cannot be used.
    bool ReadImage(const wxString& path);
    wxString VoicePath(bool& present) const;
    // The folder the library was initialised with, where it extracts voice notes.
    static wxString LibraryFolder();

    int m_handle = -1;
    double m_transmission = 1;
    // The library's gray values, width x height of them while the image is open.
    const short* m_gray = nullptr;
    std::unique_ptr<wxSound> m_voice;
};
