/*
 * Hands the host a new camera through the base interface.
 */
#include "devices/devIR_hxfile/deviceirulirhx_factory.h"

#include "devices/devIR_hxfile/deviceirulirhx.h"

wxDeviceIRBase* wxDeviceIRULIRHXFactory::Create()
{
    return new wxDeviceIRULIRHX;
}
