// Setting a node's parameter list in the tests that build the equipment node in-process.
#pragma once

#include "PlantNode/plantnode.h"
#include "PlantNode/tests/parameters.h"

#include <wx/arrstr.h>

// Replaces the node's list with parameters.
inline void SetParameterList(wxPlantNode& node, const Parameters& parameters)
{
    wxArrayString names;
    wxArrayString values;
    for (const auto& [name, value] : parameters)
    {
        names.Add(name);
        values.Add(value);
    }
    node.SetParameters(names, values);
}
