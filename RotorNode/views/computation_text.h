// The texts that define a computed parameter, as the parameter dialog writes them and the routes' unloading
// reads them: Formula, the library, the function, S (spectrum) or T (waveform), the quantity letter and the
// algorithm's values, comma-separated, numbers in the C notation; Path, "<machine ID>_V_<point>R" of a
// stored parameter or the list of chosen point indices of a new one.
#pragma once

#include <wx/string.h>

#include <vector>

struct sComputation
{
    wxString dll;
    wxString func;
    wxChar kind = 'T';
    wxChar quantity = 'A';
    std::vector<double> values;
};

// Formula's fields (empty ones between two commas count); false, computation untouched, with fewer than
// four. The values are the fields after the fourth up to the first that is empty or no finite number in the
// C notation; an empty kind or quantity field reads as 'T' or 'A'.
bool ParseFormula(const wxString& formula, sComputation& computation);
// The Formula of computation: "%s,%s,%c,%c" and "," with each value in the C notation.
wxString FormatFormula(const sComputation& computation);
// The point index of a stored computed parameter's Path: the leading decimal digits after its last "_", 0
// when there are none (or too many to be an index).
int PathPoint(const wxString& path);
// The point indices of a new parameter's list, separated by blanks, tabs or line ends; tokens that are not
// whole numbers are left out.
std::vector<int> PathPoints(const wxString& list);
