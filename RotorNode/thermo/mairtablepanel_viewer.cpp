// MaIRTablePanel: the viewer of an opened thermogram.
#include "RotorNode/thermo/mairtablepanel.h"

#include "RotorNode/thermo/termo_pict_frame.h"

void MaIRTablePanel::ShowViewer(std::unique_ptr<wxDeviceIRBaseFactory> loader,
                                std::unique_ptr<wxDeviceIRBase> camera, const wxString& title, SQLUINTEGER id,
                                std::vector<sIRMarker> markers)
{
    // The toolkit destroys the frame once it is closed, so no owner is kept here. It gets m_params
    // by address, which therefore has to outlive it.
    auto* viewer = new wxTermoPictFrame(std::move(loader), std::move(camera), &m_params, this, title,
                                        wxDefaultPosition, static_cast<std::int32_t>(id), markers);
    viewer->Show();
}
