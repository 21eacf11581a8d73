// What a thermogram viewer hands its page with the edited values (event 5102): the thermogram's info
// record and its three display records, one after the other.
#pragma once

#include "devices/camera/ir_records.h"

struct TermoBlock
{
    sIRInfo info;
    sIRPalette palette;
    sIRIsotherm isotherm;
    sIRDewPoint dewPoint;
};
