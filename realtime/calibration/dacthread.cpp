/*
 * Acquires on a worker thread and passes each block to the dialog through a shared queue and a
 * posted event. Entry runs the loop; SetRate and GetRate share the acquisition set with it under
 * m_lock, while the atomic stop flag needs no lock. A block is pushed before its event is posted,
 * so it is already queued when the handler is called.
 */
#include "realtime/calibration/dacthread.h"

#include <wx/log.h>
#include <wx/tglbtn.h>

#include <memory>

ADCFifo& GetCalibrFifo()
{
    static ADCFifo fifo;
    return fifo;
}

DACThread::DACThread(wxEvtHandler* dialog, cDeviceBase* device, const sMeasParams& params, int window)
    : wxThread(wxTHREAD_JOINABLE), m_dialog(dialog), m_device(device), m_params(params),
      m_set(MakeAcqSet(params))
{
    for (sAcqChannel& channel : m_set.Chans)
    {
        if (channel.Active)
            channel.Window = window;
    }
}

void DACThread::SetRate(double rate)
{
    // Entry holds this lock throughout Acquire, so a new rate waits for the acquisition in
    // progress and never changes a set the device is using.
    const std::lock_guard<std::mutex> guard(m_lock);
    if (m_set.Freq1 != rate)
        m_set.Freq1 = rate;
}

double DACThread::GetRate()
{
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_set.Freq1;
}

wxThread::ExitCode DACThread::Entry()
{
    const wxString name = m_device->GetOutputCount() > 0 ? "DAC" : "ADC";
    while (!m_stop)
    {
        int result = 0;
        double rate = 0.0;
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            result = m_device->Acquire(&m_set);
            // Read under the same lock as the acquisition, so the block gets its own rate even if
            // SetRate follows at once.
            rate = m_set.Freq1;
        }
        if (result != 0)
        {
            wxLogError("%s", m_device->GetLastMessage());
            auto* stop = new wxCommandEvent(wxEVT_TOGGLEBUTTON, 5102);
            stop->SetInt(0);
            wxQueueEvent(m_dialog, stop);
            break;
        }
        m_params.Freq1 = rate;
        m_params.Length = m_set.Length;
        for (size_t j = 0; j < m_params.Chans.size() && j < m_set.Chans.size(); ++j)
            m_params.Chans[j].State = m_set.Chans[j].State;
        // The first channel's window stands for the whole block; 0 when there is no channel or the
        // first is inactive.
        const int window = !m_set.Chans.empty() && m_set.Chans[0].Active ? m_set.Chans[0].Window : 0;
        auto block = std::make_unique<ADCData>(m_params, window, m_set.F0, m_device->GetWaveforms(),
                                               m_device->GetSpectra());
        block->SetName(name);
        GetCalibrFifo().Push(std::move(block));
        wxQueueEvent(m_dialog, new wxCommandEvent(wxEVT_MENU, 5109));
        // Must come after the block is built, because its constructor is given the device's
        // waveforms and spectra.
        m_device->FreeData();
    }
    return 0;
}
