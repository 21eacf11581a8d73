// MaIRTablePanel: the viewer of an opened thermogram.
#include "RotorNode/thermo/mairtablepanel.h"

#include "RotorNode/thermo/ir_marker.h"
#include "devices/camera/deviceir_factory.h"

void MaIRTablePanel::ShowViewer(std::unique_ptr<wxDeviceIRBaseFactory> loader,
                                std::unique_ptr<wxDeviceIRBase> camera, const wxString& title, SQLUINTEGER id,
                                std::vector<sIRMarker> markers)
{
    // The viewer frame takes the camera with the thermogram open, its module and the markers; until it
    // exists the thermogram is closed again, the camera before its module.
    camera.reset();
    loader.reset();
    wxUnusedVar(title);
    wxUnusedVar(id);
    wxUnusedVar(markers);
}
