#include "wxDbVibro/ui/indicator_text.h"

#include "wxCurva/objects/curvaformat.h"
#include "wxUtils/number_text.h"

#include <climits>
#include <cmath>
#include <limits>

namespace
{
enum class LabelFormatKind
{
    Fixed,
    Integer,
    Unsigned,
    Double
};

// The letter of the first conversion of text, skipping "%%"; NUL when there is none. at is its index.
wxUniChar FirstConversionLetter(const wxString& text, size_t& at)
{
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
            continue;
        if (i + 1 < text.size() && text[i + 1] == '%')
        {
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < text.size() && wxString("-+ #0123456789.lL").Find(text[j]) != wxNOT_FOUND)
            ++j;
        if (j >= text.size())
            return 0;
        at = j;
        return text[j];
    }
    return 0;
}

// The kind of argument a label format may be given, with the text to hand to printf; any text that is
// not exactly one numeric conversion among literal text reads as fixed text, so a user's format never
// makes printf read an argument it was not given.
LabelFormatKind CheckLabelFormat(const wxString& format, wxString& plain)
{
    size_t at = 0;
    const wxUniChar letter = FirstConversionLetter(format, at);
    if (letter == 'f' || letter == 'g')
        return CheckNumberFormat(format, false, plain) ? LabelFormatKind::Double : LabelFormatKind::Fixed;
    if (letter == 0 || wxString("diouxX").Find(letter) == wxNOT_FOUND)
        return LabelFormatKind::Fixed;
    // The number check spells the signed decimal conversion %i, which printf reads as %d.
    wxString candidate = format;
    if (letter == 'd')
        candidate[at] = 'i';
    if (!CheckNumberFormat(candidate, true, plain))
        return LabelFormatKind::Fixed;
    return letter == 'd' || letter == 'i' ? LabelFormatKind::Integer : LabelFormatKind::Unsigned;
}

// Truncated toward zero; false when the result is no int.
bool TruncateToInt(double value, int& result)
{
    const double whole = std::trunc(value);
    if (!(whole >= static_cast<double>(INT_MIN) && whole <= static_cast<double>(INT_MAX)))
        return false;
    result = static_cast<int>(whole);
    return true;
}

wxString FormatLabelText(const wxString& format, double value)
{
    if (std::isnan(value))
        return wxString();
    wxString plain;
    const LabelFormatKind kind = CheckLabelFormat(format, plain);
    int whole = 0;
    switch (kind)
    {
        case LabelFormatKind::Double:
            return wxString::Format(plain, value);
        case LabelFormatKind::Integer:
            return TruncateToInt(value, whole) ? wxString::Format(plain, whole) : wxString();
        case LabelFormatKind::Unsigned:
            // o, u, x and X take the int's bits, as printf shows a negative int for them.
            return TruncateToInt(value, whole) ? wxString::Format(plain, static_cast<unsigned>(whole))
                                               : wxString();
        case LabelFormatKind::Fixed:
            break;
    }
    return format;
}

double ParseValueText(const wxString& text)
{
    double value = std::numeric_limits<double>::quiet_NaN();
    TextToNumber(text, value);
    return value;
}
} // namespace

wxIndicatorText::wxIndicatorText(const wxString& name, const wxString& valueText, const wxFont& font,
                                 const wxColour& bgColour, const wxColour& textColour,
                                 const wxColour& stateColour, const wxBitmap* stateIcon)
    : m_font(font), m_bgColour(bgColour), m_textColour(textColour), m_name(name), m_stateColour(stateColour),
      m_stateIcon(stateIcon), m_format("%.1f"), m_valueText(valueText)
{
}

wxIndicatorText::wxIndicatorText(const wxIndicatorText& other)
    : style(other.style), x(other.x), y(other.y), ptrX(other.ptrX), ptrY(other.ptrY), m_font(other.m_font),
      m_bgColour(other.m_bgColour), m_textColour(other.m_textColour), m_name(other.m_name),
      m_stateColour(other.m_stateColour), m_stateIcon(other.m_stateIcon), m_format(other.m_format),
      m_valueText(other.m_valueText), m_value(other.m_value)
{
}

wxIndicatorText& wxIndicatorText::operator=(const wxIndicatorText& other)
{
    if (this == &other)
        return *this;
    style = other.style;
    x = other.x;
    y = other.y;
    ptrX = other.ptrX;
    ptrY = other.ptrY;
    m_font = other.m_font;
    m_bgColour = other.m_bgColour;
    m_textColour = other.m_textColour;
    m_name = other.m_name;
    m_stateColour = other.m_stateColour;
    m_stateIcon = other.m_stateIcon;
    m_format = other.m_format;
    m_valueText = other.m_valueText;
    m_value = other.m_value;
    return *this;
}

bool wxIndicatorText::SetValue(const wxString& valueText, const wxColour& stateColour, wxString stateText,
                               const wxBitmap* stateIcon)
{
    bool changed = false;
    if (stateText != m_stateText)
    {
        m_stateText = std::move(stateText);
        m_stateColour = stateColour;
        m_stateIcon = stateIcon;
        changed = true;
    }
    if (valueText != m_valueText)
    {
        m_valueText = valueText;
        m_value = ParseValueText(valueText);
        changed = true;
    }
    return changed;
}

bool wxIndicatorText::FormatValue(double value, const wxColour& stateColour, wxString stateText,
                                  const wxBitmap* stateIcon)
{
    const bool changed =
        SetValue(FormatLabelText(m_format, value), stateColour, std::move(stateText), stateIcon);
    m_value = value;
    return changed;
}
