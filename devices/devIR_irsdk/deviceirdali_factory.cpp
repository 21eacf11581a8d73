/*
 * Makes each camera as a separate object with its own handle.
 */
#include "devices/devIR_irsdk/deviceirdali_factory.h"

#include "devices/devIR_irsdk/deviceirdali.h"

wxDeviceIRBase* wxDeviceIRDALIFactory::Create()
{
    return new wxDeviceIRDALI;
}
