// The display settings a stored thermogram is shown with: those of its zone when it has one, else its own
// row's (isotherm, palette and dew point).
#pragma once

#include "devices/camera/ir_records.h"

class wxDbMechTermoConf;
class wxDbMechTermoData;

struct sThermogramDisplay
{
    sIRIsotherm isotherm;
    sIRPalette palette;
    sIRDewPoint dewPoint;
};

// zone: the thermogram's zone, null without one.
sThermogramDisplay ThermogramDisplay(const wxDbMechTermoData& data, const wxDbMechTermoConf* zone);
