/*
 * Turns a computation into one comma-separated line and back, and reads point indices out of
 * paths. ParseFormula reads what FormatFormula writes, and CNumber gives the values enough digits
 * for that round trip. PathPoint takes a single index from a stored path, PathPoints a whole list.
 */
#include "RotorNode/views/computation_text.h"

#include "signal/textutils.h"

#include <wx/arrstr.h>

#include <cmath>
#include <locale>
#include <sstream>

namespace
{
// The shortest C-notation text that reads back as value, whatever the program's locale.
wxString CNumber(double value)
{
    // Fifteen digits keep 0.1 as "0.1"; a sum such as 0.1 + 0.2 does not read back equal from them
    // and gets 17, which identify a double.
    for (const int precision : {15, 17})
    {
        std::ostringstream text;
        text.imbue(std::locale::classic());
        text.precision(precision);
        text << value;
        std::istringstream back(text.str());
        back.imbue(std::locale::classic());
        double read = 0;
        if (precision == 17 || ((back >> read) && read == value))
            return wxString::FromAscii(text.str().c_str());
    }
    return wxString();
}
} // namespace

bool ParseFormula(const wxString& formula, sComputation& computation)
{
    const wxArrayString fields = wxSplit(formula, ',', '\0');
    if (fields.size() < 4)
        return false;
    sComputation parsed;
    parsed.dll = fields[0];
    parsed.func = fields[1];
    parsed.kind = fields[2].empty() ? wxChar('T') : static_cast<wxChar>(fields[2][0]);
    parsed.quantity = fields[3].empty() ? wxChar('A') : static_cast<wxChar>(fields[3][0]);
    for (size_t i = 4; i < fields.size(); ++i)
    {
        double value = 0;
        // A bad value ends the list but does not fail the formula: "a.dll,f,S,V,1,x,3" gives the
        // single value 1.
        if (fields[i].empty() || !fields[i].ToCDouble(&value) || !std::isfinite(value))
            break;
        parsed.values.push_back(value);
    }
    computation = std::move(parsed);
    return true;
}

wxString FormatFormula(const sComputation& computation)
{
    wxString formula;
    formula << computation.dll << ',' << computation.func << ',' << computation.kind << ','
            << computation.quantity;
    for (const double value : computation.values)
        formula << ',' << CNumber(value);
    return formula;
}

int PathPoint(const wxString& path)
{
    const wxString last = path.AfterLast('_');
    size_t digits = 0;
    while (digits < last.length() && last[digits] >= '0' && last[digits] <= '9')
        ++digits;
    unsigned long point = 0;
    // From "12_V_3R" the last part is "3R", one digit, so 3. Seven or more digits give 0, which
    // keeps the result within an int.
    return digits > 0 && digits < 7 && last.Left(digits).ToULong(&point) ? static_cast<int>(point) : 0;
}

std::vector<int> PathPoints(const wxString& list)
{
    wxVector<int> points;
    SplitToLongs(list, points, " \t\r\n");
    return std::vector<int>(points.begin(), points.end());
}
