// The thermal camera interface: everything the host learns of a camera file (temperatures, colours,
// pictures, statistics, the voice note) comes through it, from one plug-in per camera family. Plug-ins are
// loaded at run time, so the order of the virtual operations is a contract between separately built
// libraries: nothing is inserted, new operations go after the last. Every operation is called on the
// user-interface thread. Operations that need an open image give their empty value without one (false, 0,
// an empty bitmap or image) and the setters then do nothing.
#pragma once

#include "devices/camera/ir_records.h"

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

class wxWindow;

// The factory export of every camera plug-in.
constexpr const char kCameraExport[] = "wxDeviceIRBaseFactory";

class wxDeviceIRBase
{
public:
    // Closes the open image (a temporary copy is deleted) and releases the palettes; the host deletes the
    // camera before its factory.
    virtual ~wxDeviceIRBase();
    // The camera family's fixed name, also the name of its configuration group.
    virtual wxString GetName() = 0;
    // The model text of the last image opened; empty before the first.
    virtual wxString GetModel() = 0;
    // GetModel, " - " and the translated "infraRed imager".
    virtual wxString GetTitle() = 0;
    // The version text of the camera library; here the translated "Unknown".
    virtual wxString GetSDKVersion();
    // DriveID + ":" + ReportDir + "\" + FileMask, as the settings stand.
    virtual wxString GetLocation() = 0;
    // The multi-file open dialog on the camera's drive, titled text + ": Load IR files ..."; the chosen
    // paths, empty when cancelled.
    virtual wxArrayString ChooseFiles(wxWindow* parent, const wxString& text) = 0;
    // Opens an image given as the bytes of a camera file, through a temporary copy that Close deletes.
    virtual bool OpenBuffer(const void* data, int size) = 0;
    virtual bool OpenFile(const wxString& path) = 0;
    virtual void Close() = 0;
    // Copies the open image's record; false, info untouched, without one.
    virtual bool GetInfo(sIRInfo& info) = 0;
    // Takes emissivity, distance, humidity, ambient, a comment that is not empty, DX and DY, and computes
    // the statistics again when a value that moves the temperatures changed.
    virtual void SetInfo(const sIRInfo& info) = 0;
    // The camera's visual picture scaled by zoom percent with quality as the resize quality; empty without
    // one.
    virtual wxBitmap GetVisualBitmap(int zoom, int quality) = 0;
    // The thermogram, each pixel in its GetColour, scaled as GetVisualBitmap; fusion is not used.
    virtual wxBitmap GetThermalBitmap(int zoom, int quality, int fusion) = 0;
    // The temperature of a pixel in degrees Celsius; an emissivity not above 0 means the image's own. 0 for
    // a pixel outside the image.
    virtual float GetTemperature(int column, int row, double emissivity) = 0;
    // The colour a temperature is drawn in, as 0x00BBGGRR (wxColour::GetRGB).
    virtual wxUint32 GetColour(double temperature) = 0;
    // The bytes of the open image's file. *size is the length of buffer on entry; with a null buffer only
    // the file's length is written to *size. False when no image is open, the file cannot be read or it is
    // longer than the buffer.
    virtual bool GetRawData(void* buffer, int* size) = 0;
    // The dew point of the open image's ambient temperature and humidity, not below 0.
    virtual float GetDewPoint() = 0;
    // Whether the thermal bitmap honours its fusion argument: false.
    virtual bool ReservedA() = 0;
    // Copies the display settings (null records are skipped); the number of palettes (12) with an open
    // image, else 0 with the records untouched.
    virtual int GetDisplaySettings(sIRIsotherm* isotherm, sIRPalette* palette, sIRDewPoint* dewPoint) = 0;
    virtual void SetDisplaySettings(const sIRIsotherm* isotherm, const sIRPalette* palette,
                                    const sIRDewPoint* dewPoint) = 0;
    // A copy of palette image index (0 to 11), its colours along the top row; empty for a palette never
    // loaded. The second argument is not used.
    virtual wxImage GetPaletteImage(int index, int) = 0;
    // Prepares the open image's voice note; true when there is one.
    virtual bool LoadVoice() = 0;
    // Not called: 0.
    virtual int ReservedB() = 0;
    // Play starts the loaded note without waiting and answers whether it plays; pause and stop end all
    // playback, resume plays it again from its start. False without a note.
    virtual bool PlayVoice() = 0;
    virtual bool PauseVoice() = 0;
    virtual bool ResumeVoice() = 0;
    virtual bool StopVoice() = 0;
    // The modal options dialog over DriveID, ReportDir and FileMask; true when closed with OK. The texts are
    // stored by the next SaveSettings.
    virtual bool ShowOptions(wxWindow* parent, const wxString& title) = 0;
    // Read and write "DriveID", "ReportDir" and "FileMask" in the current path of the process
    // configuration, which the host sets to GetName's group around the calls.
    virtual void LoadSettings() = 0;
    virtual void SaveSettings() = 0;
};
