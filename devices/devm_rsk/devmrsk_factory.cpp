/*
 * Makes a new collector on each call, with no port open yet.
 */
#include "devices/devm_rsk/devmrsk_factory.h"

#include "devices/devm_rsk/devmrsk.h"

wxDeviceMBase* wxDeviceMRSKFactory::Create()
{
    return new wxDeviceMRSK;
}
