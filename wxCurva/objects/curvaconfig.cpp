#include "wxCurva/objects/curvaconfig.h"

#include <locale>
#include <sstream>

wxConfigBase* wxCurvaConfig()
{
    return wxConfigBase::Get();
}

wxString DoubleToText(double value)
{
    // A stream in the classic locale with 16 digits in the default notation prints as "%.16g" does there.
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.precision(16);
    text << value;
    return wxString(text.str());
}

bool TextToDouble(const wxString& text, double& value)
{
    double read = 0;
    if (!text.ToCDouble(&read))
        return false;
    value = read;
    return true;
}
