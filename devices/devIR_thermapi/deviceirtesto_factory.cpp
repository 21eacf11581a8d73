/*
 * Creates TESTO cameras for callers that know only the wxDeviceIRBase interface.
 */
#include "devices/devIR_thermapi/deviceirtesto_factory.h"

#include "devices/devIR_thermapi/deviceirtesto.h"

wxDeviceIRBase* wxDeviceIRTESTOFactory::Create()
{
    return new wxDeviceIRTESTO;
}
