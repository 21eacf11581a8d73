/*
 * Default answers for readers that keep neither texts nor images.
 */
#include "devices/report/offroutedevicebase.h"

wxString OffrouteDeviceBase::GetRecordText(int)
{
    return wxString();
}

bool OffrouteDeviceBase::GetImage(void**, int*, int*)
{
    return false;
}
