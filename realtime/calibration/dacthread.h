// A thread of a calibration or check run: it acquires from one device without pause, names each block
// "DAC" (a device with a generator output: the reference) or "ADC" (the device under test), queues it into
// the calibration queue and announces it to its dialog, until it is told to stop or the device fails.
#pragma once

#include "devices/online/devicebase.h"
#include "realtime/acquisition/adcfifo.h"

#include <wx/event.h>
#include <wx/thread.h>

#include <atomic>
#include <mutex>

// The queue of every calibration and check run, apart from the main window's: made at the first use,
// deleted with the blocks still in it at the program's end.
ADCFifo& GetCalibrFifo();

class DACThread : public wxThread
{
public:
    // A joinable thread over a copy of params and its acquisition set, every active channel of which takes
    // the window code window. dialog receives, posted, the menu command 5109 per block queued, and after a
    // failed acquisition the toggle event 5102 with integer 0 (its Stop). The device is used, not owned.
    DACThread(wxEvtHandler* dialog, cDeviceBase* device, const sMeasParams& params, int window);

    // User-interface thread, while the thread runs: the sampling rate of the next block.
    void SetRate(double rate);
    // Any thread: the loop ends after the acquisition in progress, whose block is still queued.
    void RequestStop() { m_stop = true; }
    // Hz, of the acquisition set now.
    double GetRate();

protected:
    ExitCode Entry() override;

private:
    wxEvtHandler* m_dialog;
    cDeviceBase* m_device;
    sMeasParams m_params;
    sAcqSet m_set;
    std::mutex m_lock;
    std::atomic<bool> m_stop{false};
};
