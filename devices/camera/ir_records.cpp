/*
 * Starts a thermogram record with every number at zero, so none is indeterminate.
 */
#include "devices/camera/ir_records.h"

sIRInfo::sIRInfo()
    : emissivity(0), distance(0), humidity(0), ambient(0), rangeLow(0), rangeHigh(0), minimum(0),
      minimumColumn(0), minimumRow(0), maximum(0), maximumColumn(0), maximumRow(0), mean(0), width(0),
      height(0), DX(0), DY(0)
{
}
