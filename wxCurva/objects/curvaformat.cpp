#include "wxCurva/objects/curvaformat.h"

#include <wx/regex.h>

#include <cwchar>

namespace
{
constexpr size_t kTimeBuffer = 256;
constexpr int kMaxFieldDigits = 2;

// The C routines see a text only up to its first NUL character, and the date parser would read past it.
bool IsWholeCText(const wxString& text)
{
    return text.find(wxUniChar(0)) == wxString::npos;
}

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// Reads up to kMaxFieldDigits digits at i; false when more follow.
bool SkipField(const wxString& text, size_t& i)
{
    int digits = 0;
    while (i < text.size() && IsDigit(text[i]))
    {
        ++i;
        if (++digits > kMaxFieldDigits)
            return false;
    }
    return true;
}

// One conversion starting just after its '%' at i; on success i is past it and the text without the
// length modifier is appended to plain.
bool ReadConversion(const wxString& text, size_t& i, bool integer, wxString& plain)
{
    const size_t start = i;
    // Each flag once: wxWidgets' printf declines a conversion whose flags overrun its buffer.
    wxString flags;
    while (i < text.size() && wxString("-+ #0").Find(text[i]) != wxNOT_FOUND)
    {
        if (flags.Find(text[i]) != wxNOT_FOUND)
            return false;
        flags << text[i++];
    }
    const bool alternate = flags.Find('#') != wxNOT_FOUND;
    if (!SkipField(text, i))
        return false;
    if (i < text.size() && text[i] == '.')
    {
        ++i;
        if (!SkipField(text, i))
            return false;
    }
    const size_t modifier = i;
    if (i < text.size() && (text[i] == 'l' || text[i] == 'L'))
        ++i;
    if (i >= text.size())
        return false;
    const wxUniChar letter = text[i];
    const wxString letters = integer ? "iuoxX" : "eEfgG";
    if (letters.Find(letter) == wxNOT_FOUND)
        return false;
    // C leaves '#' undefined for the decimal integer conversions.
    if (alternate && (letter == 'i' || letter == 'u'))
        return false;
    plain << '%' << text.Mid(start, modifier - start) << letter;
    ++i;
    return true;
}

// The directives of the wide strftime of the Microsoft C run time, which refuses every other one.
bool IsKnownTimeDirective(const wxString& text, size_t& i)
{
    if (i < text.size() && text[i] == '#')
        ++i;
    if (i >= text.size())
        return false;
    const wxUniChar c = text[i++];
    if (c == 'E' || c == 'O')
    {
        if (i >= text.size())
            return false;
        const wxString allowed = c == 'E' ? "cCxXyY" : "deHImMSuUVwWy";
        return allowed.Find(text[i++]) != wxNOT_FOUND;
    }
    return wxString("aAbBcCdDeFgGhHIjmMnprRStTuUVwWxXyYzZ%").Find(c) != wxNOT_FOUND;
}
} // namespace

bool HasNumberDirective(const wxString& text, bool integer)
{
    static const wxRegEx floating("%[-+0 #]?[0-9]*(.[0-9]+)?[Ll]?[EefgG]", wxRE_EXTENDED | wxRE_NOSUB);
    static const wxRegEx whole("%[-+0 #]?[0-9]*[Ll]?[iuoxX]", wxRE_EXTENDED | wxRE_NOSUB);
    return (integer ? whole : floating).Matches(text);
}

bool CheckNumberFormat(const wxString& text, bool integer, wxString& plain)
{
    if (!IsWholeCText(text))
        return false;
    wxString result;
    int conversions = 0;
    for (size_t i = 0; i < text.size();)
    {
        if (text[i] != '%')
        {
            result << text[i++];
            continue;
        }
        ++i;
        if (i < text.size() && text[i] == '%')
        {
            result << "%%";
            ++i;
            continue;
        }
        if (++conversions > 1 || !ReadConversion(text, i, integer, result))
            return false;
    }
    if (conversions != 1)
        return false;
    plain = result;
    return true;
}

bool CheckTimeFormat(const wxString& text)
{
    if (!IsWholeCText(text))
        return false;
    for (size_t i = 0; i < text.size();)
    {
        if (text[i++] != '%')
            continue;
        if (!IsKnownTimeDirective(text, i))
            return false;
    }
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    if (!gmtime_r(&now, &utc))
        return false;
    wchar_t buffer[kTimeBuffer];
    return std::wcsftime(buffer, kTimeBuffer, text.wc_str(), &utc) > 0;
}

wxString FormatTime(const wxString& format, const std::tm& time)
{
    wchar_t buffer[4 * kTimeBuffer];
    const size_t length = std::wcsftime(buffer, WXSIZEOF(buffer), format.wc_str(), &time);
    return wxString(buffer, length);
}
