// The main frame's measurement commands: one block on the user-interface thread, a continuous measurement
// on the acquisition thread, its stop, and the commands of the idle and running states.
#include "realtime/frame/vectorframe.h"

#include "realtime/acquisition/acquire_block.h"
#include "realtime/acquisition/mythread.h"
#include "realtime/frame/comppanel.h"
#include "realtime/frame/mychart.h"
#include "realtime/processing/block_chain.h"
#include "realtime/processing/chain_settings.h"

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/utils.h>

// Both start commands go through BeginMeasurement, which empties the queue, drops the average,
// relabels the charts and stores the channel names; the caller sets m_running afterwards. A
// continuous run gives the queue to MyThread and ends in Stop, while a single block is acquired in
// place, pushed to the same queue and announced with ID_RT_DATA_READY. While m_running is set,
// names come from m_runNames, so the labels stay those the run began with.
wxArrayString wxVectorFrame::GetChannelNames()
{
    if (m_running)
        return m_runNames;
    wxArrayString names;
    if (!m_device || !m_params)
        return names;
    for (const sMeasChannel& channel : m_params->Chans)
        names.Add(m_device->GetInputName(channel.ChNum));
    return names;
}

void wxVectorFrame::UpdateButtons(bool running)
{
    const bool open = !running && m_device && m_device->IsOpened();
    EnableCommand(ID_RT_START_ONCE, open);
    EnableCommand(ID_RT_START, open);
    EnableCommand(ID_RT_STOP, running);
    EnableCommand(ID_RT_SETUP_DEVICE, !running && m_device);
    EnableCommand(ID_RT_ADD_DEVICE, !running);
    EnableCommand(ID_RT_DELETE_DEVICE, !running && !m_drivers.empty());
    EnableCommand(ID_RT_DEVICE, !running);
    EnableCommand(ID_RT_SETTINGS, !running);
    // Since open is true only with a non-null device, the output count can be asked for without
    // another check.
    const bool outputs = open && m_device->GetOutputCount() > 0;
    EnableCommand(ID_RT_CALIBRATION, outputs);
    EnableCommand(ID_RT_CHECKING, outputs);
}

// A true result also proves m_device and m_params non-null, because names are found only with
// both; the callers dereference them on that ground. A false result leaves m_running as it was.
bool wxVectorFrame::BeginMeasurement()
{
    if (m_running)
        return false;
    m_queue.Clear();
    m_average.reset();
    m_averaging = false;
    if (!m_device || !m_device->IsOpened())
    {
        if (m_device)
            wxLogError("%s", m_device->GetLastMessage());
        return false;
    }
    const wxArrayString names = GetChannelNames();
    for (MyChart* chart : {m_waveform, m_spectrum, m_octave})
        SetChartPlots(chart, names, wxString(), wxString());
    m_comp->SetColumns(names);
    if (names.empty())
        return false;
    m_runNames = names;
    SetStatus(_(": Running..."));
    return true;
}

void wxVectorFrame::OnStart(wxRibbonButtonBarEvent&)
{
    if (!BeginMeasurement())
        return;
    m_averaging = true;
    m_averaged = 0;
    m_blocks = 0;
    // This must precede the failure path below: Stop returns at once while m_running is false and
    // would not restore the commands.
    m_running = true;
    UpdateButtons(true);
    m_thread = std::make_unique<MyThread>(this, m_queue, m_device, *m_params, ReadWindowType(),
                                          wxRibbonButtonBarEvent(wxEVT_RIBBONBUTTONBAR_CLICKED, ID_RT_STOP));
    if (m_thread->Run() != wxTHREAD_NO_ERROR)
    {
        wxLogError("%s", _("Cannot start the acquisition thread!"));
        // With the thread object gone, Stop skips its wait and only resets the state.
        m_thread.reset();
        Stop();
    }
}

void wxVectorFrame::OnStop(wxRibbonButtonBarEvent&)
{
    Stop();
}

void wxVectorFrame::Stop()
{
    if (!m_running)
        return;
    EnableCommand(ID_RT_STOP, false);
    if (m_thread)
    {
        m_thread->RequestStop();
        // A joinable thread has to finish before its object is deleted, so the user-interface
        // thread blocks here until the acquisition loop ends.
        m_thread->Wait();
        m_thread.reset();
    }
    m_running = false;
    UpdateButtons(false);
    SetStatus(m_device && m_device->IsOpened() ? _(": Ready!") : _(": Fail!"));
}

void wxVectorFrame::OnStartOnce(wxRibbonButtonBarEvent&)
{
    if (!BeginMeasurement())
        return;
    m_running = true;
    const wxBusyCursor busy;
    UpdateButtons(true);
    // The commands' new state shows before the block is taken.
    wxYieldIfNeeded();

    m_blocks = 0;
    const int window = ReadWindowType();
    sAcqSet set = MakeRunSet(*m_params, window);
    if (std::unique_ptr<ADCData> block = AcquireBlock(*m_device, set, *m_params, window))
    {
        m_queue.Push(std::move(block));
        // wxQueueEvent takes ownership of the event and leaves it for the event loop, so the block
        // is not processed inside this handler.
        wxQueueEvent(this, new wxCommandEvent(wxEVT_MENU, ID_RT_DATA_READY));
    }
    m_device->FreeData();
    m_running = false;
    UpdateButtons(false);
    SetStatus(_(": Ready!"));
}
