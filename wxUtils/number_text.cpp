#include "wxUtils/number_text.h"

wxString NumberToText(double value, int decimals)
{
    return wxString::Format("%.*f", decimals, value);
}

bool TextToNumber(const wxString& text, double& value)
{
    const wxString number = text.Strip(wxString::both);
    double read = 0;
    // A text is a whole number in at most one of the two notations: their decimal separators differ
    // under a comma locale, and under the C locale the two readings are the same.
    if (!number.ToDouble(&read) && !number.ToCDouble(&read))
        return false;
    value = read;
    return true;
}
