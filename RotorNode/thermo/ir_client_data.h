// The binding of a thermal camera's devices row (Type 3): the camera module loaded by its export
// "wxDeviceIRBaseFactory", one camera made with its settings restored, saved when the binding goes.
#pragma once

#include "RotorNode/records/offroute_client_data_base.h"
#include "devices/camera/deviceir_factory.h"

using wxIRClientData = wxOffrouteClientDataBase<wxDeviceIRBaseFactory, wxDeviceIRBase>;
