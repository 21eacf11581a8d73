/*
 * Builds a new reader on the heap at each call and keeps no pointer to it.
 */
#include "devices/devb_qt5810/devreportqt5810_factory.h"

#include "devices/devb_qt5810/devbalancingqt5810.h"
#include "devices/devb_qt5810/devoffrouteqt5810.h"

wxDeviceBalancingBase* wxDeviceBalancingQT5810Factory::Create()
{
    return new wxDeviceBalancingQT5810;
}

wxDeviceOffrouteBase* wxDeviceOffrouteQT5810Factory::Create()
{
    return new wxDeviceOffrouteQT5810;
}
