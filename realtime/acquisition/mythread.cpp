#include "realtime/acquisition/mythread.h"

#include "realtime/acquisition/acquire_block.h"

MyThread::MyThread(wxEvtHandler* frame, ADCFifo& fifo, cDeviceBase* device, const sMeasParams& params,
                   int windowType, const wxEvent& stopEvent)
    : wxThread(wxTHREAD_JOINABLE), m_frame(frame), m_fifo(fifo), m_device(device), m_params(params),
      m_set(MakeRunSet(params, windowType)), m_stopEvent(stopEvent.Clone())
{
}

wxThread::ExitCode MyThread::Entry()
{
    // The flag is not cleared here: a stop asked before the thread got going would be lost, and the
    // frame would wait for ever.
    while (!m_stop)
    {
        const sAcqChannel* first = m_set.Chans.empty() ? nullptr : &m_set.Chans.front();
        std::unique_ptr<ADCData> block =
            AcquireBlock(*m_device, m_set, m_params, first && first->Active ? first->Window : 0);
        if (!block)
        {
            m_device->FreeData();
            wxQueueEvent(m_frame, m_stopEvent.release());
            break;
        }
        m_fifo.Push(std::move(block));
        wxQueueEvent(m_frame, new wxCommandEvent(wxEVT_MENU, kDataReadyCommand));
        m_device->FreeData();
    }
    return nullptr;
}
