// The equipments row through which a machine's record writes its equipment.
#pragma once

#include "wxDbVibro/plant/db_equipments.h"

class wxDbVibroEqEx : public wxDbVibroEq
{
public:
    using wxDbVibroEq::wxDbVibroEq;
};
