// The acquisition thread of a continuous measurement: it asks the device for one block after another,
// queues each block and announces it to the frame, until it is told to stop or the device fails.
#pragma once

#include "devices/online/devicebase.h"
#include "realtime/acquisition/adcfifo.h"

#include <wx/event.h>
#include <wx/thread.h>

#include <atomic>
#include <memory>

// The menu command that announces a queued block.
constexpr int kDataReadyCommand = 5109;

class MyThread : public wxThread
{
public:
    // A joinable thread over its own copy of params and its own acquisition set with windowType. frame
    // receives, posted, the menu command 5109 for every block queued into fifo and a copy of stopEvent when
    // the device fails; the device is used, not owned, and no other thread calls it while this one runs.
    MyThread(wxEvtHandler* frame, ADCFifo& fifo, cDeviceBase* device, const sMeasParams& params,
             int windowType, const wxEvent& stopEvent);

    // Any thread: the loop ends after the acquisition in progress, whose block is still queued and
    // announced; then Wait returns.
    void RequestStop() { m_stop = true; }

protected:
    ExitCode Entry() override;

private:
    wxEvtHandler* m_frame;
    ADCFifo& m_fifo;
    cDeviceBase* m_device;
    sMeasParams m_params;
    sAcqSet m_set;
    std::unique_ptr<wxEvent> m_stopEvent;
    std::atomic<bool> m_stop{false};
};
