// The online acquisition device interface of the real-time program. Drivers are loaded at run time, so the
// order of the virtual operations is part of the contract: new operations go after the last one.
//
// Threads. A device holds no lock; the host serialises its calls, so no two operations on one device run at
// once. Operations marked "acquiring thread" run on the thread that acquires: the real-time program's
// acquisition thread, a calibration run's thread, or the user-interface thread for a single block; those
// marked "acquiring thread too" run there and on the user-interface thread. Every other operation runs on
// the user-interface thread, and only while no thread acquires from the device (the Disconnect of a removal
// notice included). The one overlap: a device with generator outputs is asked
// GetOutput and SetOutput on the user-interface thread while a calibration thread acquires from it, so its
// output state must not share what Acquire changes. Messages an implementation logs from Acquire reach the
// log from the acquiring thread.
#pragma once

#include "devices/online/acq_records.h"

#include <wx/string.h>

class wxConfigBase;
class wxWindow;

class cDeviceBase
{
public:
    virtual ~cDeviceBase() = default;
    // May be called on an open device; true when the instrument answered, else the reason is in
    // GetLastMessage. A failed Open leaves IsOpened false but may still hold the port: the host calls Close
    // after it, which releases whatever it holds.
    virtual bool Open() = 0;
    // Frees the block buffers, takes leave of the instrument and closes the port; fine on a closed device.
    virtual void Close() = 0;
    // The system reports the instrument removed; it may be gone already.
    virtual void Disconnect() { Close(); }
    virtual bool IsOpened() = 0;
    // The last failure, translated and with the model name filled in. Acquiring thread too, after a failed
    // Acquire.
    virtual wxString GetLastMessage() { return wxString(); }
    // Whether the device-interface path of an arrival or removal notice names this device's hardware.
    virtual bool IsMyDevice(const wxString&) { return false; }
    virtual wxString GetName() = 0;
    // One line about the connected instrument, the model name while it is not open. Acquiring thread too,
    // to name each block.
    virtual wxString GetInfo() = 0;
    // The modal setup dialog over params; 5100 when accepted, and only then params holds new values.
    virtual int ShowSetup(wxWindow* parent, sMeasParams* params) = 0;
    virtual int GetInputCount() = 0;
    // "Input %d" translated, with index + 1.
    virtual wxString GetInputName(int index);
    virtual bool GetInputText(int index, wxString& text);
    // Sensor sensitivity of an input (mV/g).
    virtual bool GetInputValue(int index, double* value);
    virtual bool SetInputValue(int index, double* value);
    // Places 15 to 20: kept so that the operations after them keep theirs.
    virtual int Reserved15() { return 0; }
    virtual bool Reserved16() { return false; }
    virtual bool Reserved17() { return false; }
    virtual bool Reserved18(void*) { return false; }
    virtual bool Reserved19(void*) { return false; }
    virtual bool Reserved20(void*) { return false; }
    // Generator outputs, for calibration; none by default. GetOutputCount is asked on the acquiring thread
    // too; GetOutput and SetOutput come from the user-interface thread also while a calibration thread
    // acquires (see Threads above).
    virtual int GetOutputCount() { return 0; }
    virtual bool SetOutput(int channel, sOutputParams* params);
    virtual bool GetOutput(int channel, sOutputParams* params);
    virtual bool StartOutput(double* out);
    virtual bool Reserved25() { return false; }
    virtual bool StopOutput() { return false; }
    // The configuration's current path is the device's group (GetName) when the host calls these.
    virtual void SaveSettings(wxConfigBase* config) = 0;
    virtual bool Reserved28(void*) = 0;
    virtual bool LoadSettings(wxConfigBase* config) = 0;
    // Acquiring thread: one block for set: 0 on success (set updated, one waveform and one spectrum buffer
    // per channel of set), nonzero on failure with the text in GetLastMessage.
    virtual int Acquire(sAcqSet* set) = 0;
    // Acquiring thread: indexed like the set's channels: Length samples, Length / 2 amplitudes; valid until
    // FreeData, Close or the next Acquire.
    virtual double** GetWaveforms() = 0;
    virtual double** GetSpectra() = 0;
    // Acquiring thread: releases the block buffers once the host has copied them.
    virtual void FreeData() = 0;
};
