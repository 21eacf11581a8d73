// The main frame's calibration and check commands.

#include "realtime/calibration/calibrdlg.h"
#include "realtime/calibration/checkdlg.h"
#include "realtime/frame/vectorframe.h"

#include <wx/ribbon/buttonbar.h>

// The checks are repeated here instead of relying on disabled buttons: the modal dialog works on
// the device and the queue, which a running measurement uses, and needs an open device with an
// output.
void wxVectorFrame::OnCalibration(wxRibbonButtonBarEvent&)
{
    if (!m_device || m_running || !m_device->IsOpened() || m_device->GetOutputCount() <= 0)
        return;
    wxCalibrDlg dialog(this, m_device, &m_queue, -1);
    dialog.ShowModal();
}

void wxVectorFrame::OnChecking(wxRibbonButtonBarEvent&)
{
    if (!m_device || m_running || !m_device->IsOpened() || m_device->GetOutputCount() <= 0)
        return;
    wxCheckDlg dialog(this, m_device, &m_queue);
    dialog.ShowModal();
}
