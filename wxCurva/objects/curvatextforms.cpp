/*
 * Turns colours, pens and fonts into short texts for the settings and back. The readers accept
 * damaged or partial text and put a usable default in place of what they cannot read, so callers
 * get an object rather than an error. Fonts take the longest way: StringToFont tries the Windows
 * description, then the toolkit's own, and falls back to the GUI font.
 */
#include "wxCurva/objects/curvatextforms.h"

#include <wx/arrstr.h>
#include <wx/crt.h>
#include <wx/fontenum.h>
#include <wx/settings.h>
#include <wx/tokenzr.h>

#include <climits>
#include <cstdlib>

namespace
{
// Windows describes a font height in pixels of a 96 dpi screen.
constexpr double kPointsPerWindowsPixel = 72.0 / 96.0;

// Takes the plain number from the settings, so that it is checked before it is cast to wxPenStyle.
bool IsDrawableStyle(unsigned style)
{
    switch (style)
    {
        case wxPENSTYLE_SOLID:
        case wxPENSTYLE_DOT:
        case wxPENSTYLE_LONG_DASH:
        case wxPENSTYLE_SHORT_DASH:
        case wxPENSTYLE_DOT_DASH:
        case wxPENSTYLE_TRANSPARENT:
        case wxPENSTYLE_BDIAGONAL_HATCH:
        case wxPENSTYLE_CROSSDIAG_HATCH:
        case wxPENSTYLE_FDIAGONAL_HATCH:
        case wxPENSTYLE_CROSS_HATCH:
        case wxPENSTYLE_HORIZONTAL_HATCH:
        case wxPENSTYLE_VERTICAL_HATCH:
            return true;
        default:
            return false;
    }
}

wxFontFamily FamilyFromPitchAndFamily(long pitchAndFamily)
{
    // The family sits in the upper four bits and the pitch in the lowest, which is ignored: 34 is
    // 0x22, so the family is 2, Swiss.
    switch ((pitchAndFamily >> 4) & 0x0F)
    {
        case 1:
            return wxFONTFAMILY_ROMAN;
        case 2:
            return wxFONTFAMILY_SWISS;
        case 3:
            return wxFONTFAMILY_TELETYPE;
        case 4:
            return wxFONTFAMILY_SCRIPT;
        case 5:
            return wxFONTFAMILY_DECORATIVE;
        default:
            return wxFONTFAMILY_DEFAULT;
    }
}

// version;height;width;escapement;orientation;weight;italic;underline;strikeout;charset;outprecision;
// clipprecision;quality;pitchandfamily;facename, version 0.
bool FontFromWindowsDescription(const wxString& text, wxFont& font)
{
    // Positions of the fields that are used, with jumps over the others: kWeight is 5, kFaceName
    // 14 and kFields 15.
    enum
    {
        kVersion,
        kHeight,
        kWeight = 5,
        kItalic,
        kUnderline,
        kStrikeout,
        kPitchAndFamily = 13,
        kFaceName,
        kFields
    };
    // The '\0' turns escaping off, so a backslash in a face name is kept as it is.
    const wxArrayString fields = wxSplit(text, ';', '\0');
    if (fields.size() != kFields)
        return false;
    // Each field before the face must be a whole number, even those not used afterwards; one empty
    // or malformed field rejects the description.
    long numbers[kFaceName];
    for (int i = 0; i < kFaceName; ++i)
        if (!fields[i].ToLong(&numbers[i]))
            return false;
    // The limits come before the arithmetic and casts below, so these work on small numbers.
    if (numbers[kVersion] != 0 || numbers[kHeight] < -4096 || numbers[kHeight] > 4096 ||
        numbers[kWeight] < 0 || numbers[kWeight] > 1000)
        return false;

    // Starting from the GUI font gives meaning to zeros: height 0 keeps its size and weight 0 its
    // weight.
    wxFont result = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // The sign of the height is dropped, so -11 and 11 both give 11 * 0.75 = 8.25 points.
    if (numbers[kHeight] != 0)
        result.SetFractionalPointSize(std::abs(numbers[kHeight]) * kPointsPerWindowsPixel);
    result.SetFamily(FamilyFromPitchAndFamily(numbers[kPitchAndFamily]));
    if (numbers[kWeight] != 0)
        result.SetNumericWeight(static_cast<int>(numbers[kWeight]));
    result.SetStyle(numbers[kItalic] ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    result.SetUnderlined(numbers[kUnderline] != 0);
    result.SetStrikethrough(numbers[kStrikeout] != 0);
    // A face the toolkit does not have gives way to the family's, as in the toolkit's own descriptions.
    SetKnownFaceName(result, fields[kFaceName]);
    font = result;
    return font.IsOk();
}

// The toolkit reads any text as some font, so only a description that ends in a size, as the toolkit writes
// them ("Sans Bold 9", "DejaVu Sans 10.5", "Arial 12px"), counts as one.
bool LooksLikeToolkitDescription(const wxString& text)
{
    // Without a space this is the whole text, so "12" alone counts too. "Arial 12px" leaves "12",
    // while a bare "px" leaves nothing and is refused. ToCDouble expects a decimal point whatever
    // the locale.
    wxString size = text.AfterLast(' ');
    if (size.EndsWith("px", &size) && size.empty())
        return false;
    double points = 0;
    return size.ToCDouble(&points) && points > 0 && points < 4096;
}
} // namespace

wxString ColourToString(const wxColour& colour)
{
    // An invalid colour has no components to ask for, so it is written as black, which reads back
    // as a valid colour.
    if (!colour.IsOk())
        return "0,0,0";
    return wxString::Format("%u,%u,%u", colour.Red(), colour.Green(), colour.Blue());
}

wxColour StringToColour(const wxString& text)
{
    unsigned red = 0, green = 0, blue = 0;
    // Fields are filled from the left until one does not match, the rest staying 0: "10,20" gives
    // 10, 20, 0.
    wxSscanf(text, "%u,%u,%u", &red, &green, &blue);
    return wxColour(static_cast<unsigned char>(red), static_cast<unsigned char>(green),
                    static_cast<unsigned char>(blue), wxALPHA_OPAQUE);
}

wxString PenToString(const wxPen& pen)
{
    // An invalid pen is written as a transparent one, so that it still draws nothing after being
    // read back.
    if (!pen.IsOk())
        return wxString::Format("0,0,0,0,%u,%u", unsigned(wxPENSTYLE_TRANSPARENT), unsigned(wxCAP_BUTT));
    return wxString::Format("%s,%u,%u,%u", ColourToString(pen.GetColour()), unsigned(pen.GetWidth()),
                            unsigned(pen.GetStyle()), unsigned(pen.GetCap()));
}

wxPen StringToPen(const wxString& text)
{
    unsigned red = 0, green = 0, blue = 0, style = 0, cap = wxCAP_BUTT;
    // Wider than an int, so that a huge stored width arrives intact and can be cut to INT_MAX
    // below: 3000000000 would not fit in 32 bits.
    long long width = 0;
    wxSscanf(text, "%u,%u,%u,%lld,%u,%u", &red, &green, &blue, &width, &style, &cap);
    // A negative width is damage, not a very wide pen: it reads as the thin pen every default has.
    if (width < 0)
        width = 1;
    // This also covers a text that ends before the style: 0 is not a listed style, so "10,20,30,2"
    // gives a solid pen 2 wide.
    if (!IsDrawableStyle(style))
        style = wxPENSTYLE_SOLID;
    if (cap != wxCAP_ROUND && cap != wxCAP_PROJECTING && cap != wxCAP_BUTT)
        cap = wxCAP_BUTT;
    wxPen pen(wxColour(static_cast<unsigned char>(red), static_cast<unsigned char>(green),
                       static_cast<unsigned char>(blue), wxALPHA_OPAQUE),
              width > INT_MAX ? INT_MAX : static_cast<int>(width), static_cast<wxPenStyle>(style));
    pen.SetCap(static_cast<wxPenCap>(cap));
    return pen;
}

wxString FontToString(const wxFont& font)
{
    return font.IsOk() ? font.GetNativeFontInfoDesc() : wxString();
}

wxFont StringToFont(const wxString& text)
{
    wxFont font;
    // The stricter test goes first: fifteen fields are unmistakable, whereas the toolkit test
    // looks just at the last word and would also accept a Windows description whose face name ends
    // in a number.
    if (FontFromWindowsDescription(text, font))
        return font;
    if (LooksLikeToolkitDescription(text) && font.SetNativeFontInfo(text) && font.IsOk())
        return font;
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
}

void SetKnownFaceName(wxFont& font, const wxString& face)
{
    // A refused face is not reported; the font simply stays as it was.
    if (!face.empty() && wxFontEnumerator::IsValidFacename(face))
        font.SetFaceName(face);
}
