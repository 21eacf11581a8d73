/*
 * Turns the value of an axis tick into its label and a typed label back into a value. SetFormat
 * sorts the format text into floating, integer, time or none, or takes callbacks instead, and the
 * resulting kind steers both Format and Parse, so the format must change through SetFormat alone.
 * Measuring and drawing format the value first and leave the rest to the text attributes this
 * class builds on.
 */
#include "wxCurva/objects/curvaticks.h"

#include "wxCurva/dialogs/curvatextdlg.h"
#include "wxCurva/objects/curvaconfig.h"
#include "wxCurva/objects/curvaformat.h"

#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/textctrl.h>

#include <climits>
#include <cmath>
#include <ctime>
#include <exception>

namespace
{
// About three thousand years either side of 1970: beyond that no calendar label means anything.
constexpr double kLatestSeconds = 1e11;

// The toolkit's date parser reads %r through a copy of the text that it frees before going on, so the
// directive reaches it spelt out as strftime writes it.
wxString ParsableFormat(const wxString& format)
{
    wxString result;
    for (wxString::const_iterator i = format.begin(); i != format.end(); ++i)
    {
        // A percent sign and the character after it are taken as a pair, so in "%%r" the r is
        // plain text and is not expanded. A lone percent sign at the end is copied.
        if (*i != '%' || i + 1 == format.end())
        {
            result << *i;
            continue;
        }
        ++i;
        if (*i == 'r')
            result << "%I:%M:%S %p";
        else
            result << '%' << *i;
    }
    return result;
}

// Time zones that wxDateTime knows; any other stored number is taken as local time.
bool IsKnownTimeZone(int timeZone)
{
    return timeZone > wxDateTime::Local && timeZone <= wxDateTime::A_CST;
}
} // namespace

wxCurvaTickLabels::wxCurvaTickLabels(const wxFont& font, const wxColour& background,
                                     const wxColour& foreground, int backgroundMode, int angle)
    : wxCurvaTextAttr(font, background, foreground, backgroundMode, angle)
{
}

wxCurvaTickLabels::wxCurvaTickLabels(const wxCurvaTextAttr& attr, const wxString& format)
    : wxCurvaTextAttr(attr)
{
    SetFormat(format);
}

// The callbacks and their data pointer are shared with the other object, so what the pointer
// refers to must outlive both.
wxCurvaTickLabels& wxCurvaTickLabels::operator=(const wxCurvaTickLabels& other)
{
    wxCurvaTextAttr::operator=(other);
    m_alignment = other.m_alignment;
    m_kind = other.m_kind;
    m_timeZone = other.m_timeZone;
    m_format = other.m_format;
    m_printf = other.m_printf;
    m_formatFunc = other.m_formatFunc;
    m_parseFunc = other.m_parseFunc;
    m_data = other.m_data;
    return *this;
}

wxCurvaTickLabels& wxCurvaTickLabels::operator=(const wxCurvaTextAttr& other)
{
    // Assignment through a base reference still copies format, alignment and callbacks when the
    // other object has them. Plain text attributes change the look alone and leave the format in
    // force.
    if (const auto* labels = dynamic_cast<const wxCurvaTickLabels*>(&other))
        return *this = *labels;
    // Unqualified, this call would come back to this very operator and never end.
    wxCurvaTextAttr::operator=(other);
    return *this;
}

bool wxCurvaTickLabels::Save()
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    SaveAttributes(config);
    config->Write("TimeZone", m_timeZone);
    config->Write("Format", GetFormatString());
    config->Write("Alignment", m_alignment);
    return true;
}

bool wxCurvaTickLabels::Load()
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    LoadAttributes(config);
    // A missing zone reads as 0, wxDateTime::Local, which IsKnownTimeZone refuses, so times are
    // then shown in local time.
    m_timeZone = config->ReadLong("TimeZone", 0);
    // This also ends a custom format: the kind now comes from the text, and the callbacks are no
    // longer called.
    SetFormat(config->Read("Format", "%.1f"));
    m_alignment = config->ReadLong("Alignment", 0);
    return true;
}

// The format text is edited as the sample's string; a custom format is code, so it is shown read-only and
// kept.
int wxCurvaTickLabels::SetupDlg(wxWindow* parent, wxWindow*)
{
    const wxCurvaText text(*this, GetFormatString(), wxPoint(0, 0), m_alignment);
    const bool custom = m_kind == wxTICK_FORMAT_CUSTOM;
    wxTextAttrDlg dialog(parent, text, custom ? wxTE_MULTILINE | wxTE_READONLY : wxTE_MULTILINE,
                         _("Set Text Attributes"), nullptr);
    const int result = dialog.ShowModal();
    if (result == wxID_OK)
    {
        // The dialog must hand back the kind of object it was given; the cast of a reference
        // throws std::bad_cast otherwise.
        const auto& edited = dynamic_cast<const wxCurvaText&>(dialog.GetAttr());
        wxCurvaTextAttr::operator=(edited);
        m_alignment = edited.GetAlignment();
        // Skipped for a custom format, since SetFormat would replace its kind and so switch the
        // callbacks off.
        if (!custom)
            SetFormat(edited.GetText());
    }
    return result;
}

int wxCurvaTickLabels::GetExtent(wxDC* dc, double value, int* width, int* height, int* width0,
                                 int* height0) const
{
    return wxCurvaTextAttr::GetExtent(dc, Format(value), width, height, width0, height0);
}

void wxCurvaTickLabels::Draw(wxDC* dc, double value, int x, int y)
{
    wxCurvaTextAttr::Draw(dc, Format(value), wxPoint(x, y), m_alignment);
}

wxTickLabelFormat wxCurvaTickLabels::SetFormat(const wxString& format)
{
    m_format = format;
    m_printf.clear();
    // The order decides. A format with a floating directive that fails its check becomes
    // wxTICK_FORMAT_NONE at once and is not tried as an integer or a time. The checks fill
    // m_printf, which Format then uses in place of the original text.
    if (HasNumberDirective(format, false))
        m_kind = CheckNumberFormat(format, false, m_printf) ? wxTICK_FORMAT_FLOAT : wxTICK_FORMAT_NONE;
    else if (HasNumberDirective(format, true))
        m_kind = CheckNumberFormat(format, true, m_printf) ? wxTICK_FORMAT_INTEGER : wxTICK_FORMAT_NONE;
    else if (CheckTimeFormat(format))
        m_kind = wxTICK_FORMAT_TIME;
    else
        m_kind = wxTICK_FORMAT_NONE;
    return m_kind;
}

wxTickLabelFormat wxCurvaTickLabels::SetFormat(wxTickFormatFunc format, void* data, wxTickParseFunc parse)
{
    // The callbacks take the place of the format text.
    m_format.clear();
    m_printf.clear();
    m_formatFunc = format;
    m_data = data;
    m_parseFunc = parse;
    // A null callback gives the kind none with an empty format, so Format returns empty labels and
    // does not call it.
    m_kind = format ? wxTICK_FORMAT_CUSTOM : wxTICK_FORMAT_NONE;
    return m_kind;
}

bool wxCurvaTickLabels::CanParse() const
{
    // The kind none counts as parsable too, because Parse then reads a plain number.
    return m_kind != wxTICK_FORMAT_CUSTOM || m_parseFunc;
}

wxString wxCurvaTickLabels::FormatSeconds(double value) const
{
    // Written as a negated comparison so that NaN, which fails every comparison, is refused along
    // with infinities and values too large to cast.
    if (!(std::fabs(value) < kLatestSeconds))
        return "InvTime";
    std::time_t seconds = static_cast<std::time_t>(std::trunc(value));
    // -1 is the error value of the C time functions. As fractions are cut towards zero, values
    // from -1 down to just above -2 end here.
    if (seconds == -1)
        return "InvTime";
    std::tm broken{};
    if (IsKnownTimeZone(m_timeZone))
    {
        // Shifting by the offset of the zone and splitting as UTC gives the clock time there: with
        // an offset of 7200 seconds, 0 becomes 02:00.
        seconds += static_cast<std::time_t>(
            wxDateTime::TimeZone(static_cast<wxDateTime::TZ>(m_timeZone)).GetOffset());
        if (!gmtime_r(&seconds, &broken))
            return "InvTime";
    }
    else if (!localtime_r(&seconds, &broken))
        return "InvTime";
    return FormatTime(m_format, broken);
}

wxString wxCurvaTickLabels::Format(double value) const
{
    // Has to precede the test for an empty format, because setting callbacks clears the format
    // text.
    if (m_kind == wxTICK_FORMAT_CUSTOM)
        return m_formatFunc(value, m_data);
    if (m_format.empty())
        return wxString();
    switch (m_kind)
    {
        case wxTICK_FORMAT_FLOAT:
        {
            const wxString text = wxString::Format(m_printf, value);
            return text.empty() ? wxString("InvVal") : text;
        }
        case wxTICK_FORMAT_INTEGER:
        {
            // Fractions are cut towards zero, 2.9 to 2 and -2.9 to -2. The range test after it
            // also catches NaN; casting such values to int would be undefined.
            const double whole = std::trunc(value);
            if (!(whole >= INT_MIN && whole <= INT_MAX))
                return "InvVal";
            const wxString text = wxString::Format(m_printf, static_cast<int>(whole));
            return text.empty() ? wxString("InvVal") : text;
        }
        case wxTICK_FORMAT_TIME:
            return FormatSeconds(value);
        default:
            // A format without a usable directive is shown as it stands, the same at every tick.
            return m_format;
    }
}

bool wxCurvaTickLabels::Parse(const wxString& text, double& value) const
{
    if (m_kind == wxTICK_FORMAT_CUSTOM)
        return m_parseFunc && m_parseFunc(text, value, m_data);
    if (m_kind != wxTICK_FORMAT_TIME)
        return text.ToDouble(&value);
    wxDateTime time;
    wxString::const_iterator end;
    try
    {
        // The format must use up the whole text; anything left over makes it fail. Fields the
        // format lacks are taken from today, so a bare time of day means that time today.
        if (!time.ParseFormat(text, ParsableFormat(m_format), wxDefaultDateTime, &end) || end != text.end() ||
            !time.IsValid())
            return false;
    }
    catch (const std::exception&)
    {
        // The parser throws on some texts that the format does not describe.
        return false;
    }
    // Labels of a fixed zone were written in that zone, so read them back in it.
    if (IsKnownTimeZone(m_timeZone))
        time.MakeFromTimezone(wxDateTime::TimeZone(static_cast<wxDateTime::TZ>(m_timeZone)));
    // wxDateTime counts milliseconds since 1970 while axis values are seconds: 1500 becomes 1.5.
    value = static_cast<double>(time.GetValue().GetValue()) / 1000.0;
    return true;
}
