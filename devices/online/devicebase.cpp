/*
 * Supplies plain answers for a device: inputs named by number, and false from the other calls.
 */
#include "devices/online/devicebase.h"

#include <wx/intl.h>

wxString cDeviceBase::GetInputName(int index)
{
    return wxString::Format(_("Input %d"), index + 1);
}

bool cDeviceBase::GetInputText(int, wxString&)
{
    return false;
}

bool cDeviceBase::GetInputValue(int, double*)
{
    return false;
}

bool cDeviceBase::SetInputValue(int, double*)
{
    return false;
}

bool cDeviceBase::SetOutput(int, sOutputParams*)
{
    return false;
}

bool cDeviceBase::GetOutput(int, sOutputParams*)
{
    return false;
}

bool cDeviceBase::StartOutput(double* out)
{
    // A null out is allowed; otherwise it receives 0.0 although the call fails.
    if (out)
        *out = 0.0;
    return false;
}
