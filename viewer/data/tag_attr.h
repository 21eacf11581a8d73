// What the plant database says of a TAG for setting up an axis: the physical quantity of its unit, its
// range and its alarm and warning limits.
#pragma once

#include <wx/string.h>

class wxTagAttrEx
{
public:
    virtual ~wxTagAttrEx() = default;

    wxString text;
    double min = 0;
    double max = 0;
    double loLo = 0;
    double lo = 0;
    double hi = 0;
    double hiHi = 0;
};
