/*
 * Gives bodies to the interface's two members that are not pure virtual.
 */
#include "devices/camera/deviceirbase.h"

#include <wx/intl.h>

wxDeviceIRBase::~wxDeviceIRBase() = default;

wxString wxDeviceIRBase::GetSDKVersion()
{
    return _("Unknown");
}
