// The bindings of the report readers' devices rows: off-route (Type 4), balancing (Type 1) and alignment
// (Type 2) instruments.
#pragma once

#include "RotorNode/records/offroute_client_data_base.h"
#include "devices/report/offroutedevice_factory.h"

using wxOffrouteClientData = wxOffrouteClientDataBase<wxDeviceOffrouteBaseFactory, wxDeviceOffrouteBase>;
using wxBalancingClientData = wxOffrouteClientDataBase<wxDeviceBalancingBaseFactory, wxDeviceBalancingBase>;
using wxCenteringClientData = wxOffrouteClientDataBase<wxDeviceCenteringBaseFactory, wxDeviceCenteringBase>;
