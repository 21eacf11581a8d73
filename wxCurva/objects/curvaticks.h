// Tick labels: turning axis values into label texts and back by a number format, a date-time format for
// seconds since 1970, or host callbacks.
#pragma once

#include "wxCurva/objects/curvatext.h"

enum wxTickLabelFormat
{
    wxTICK_FORMAT_FLOAT = 0,   // printf with one double
    wxTICK_FORMAT_INTEGER = 1, // printf with one int
    wxTICK_FORMAT_TIME = 2,    // date and time of seconds since 1970
    wxTICK_FORMAT_CUSTOM = 3,  // host callbacks
    wxTICK_FORMAT_NONE = 4     // the format text itself is the label
};

typedef wxString (*wxTickFormatFunc)(double value, void* data);
typedef bool (*wxTickParseFunc)(const wxString& text, double& value, void* data);

class wxCurvaTickLabels : public wxCurvaTextAttr
{
public:
    wxCurvaTickLabels(const wxFont& font, const wxColour& background, const wxColour& foreground,
                      int backgroundMode, int angle);
    wxCurvaTickLabels(const wxCurvaTextAttr& attr, const wxString& format);
    wxCurvaTickLabels(const wxCurvaTickLabels& other) = default;
    wxCurvaTickLabels& operator=(const wxCurvaTickLabels& other);
    wxCurvaTickLabels& operator=(const wxCurvaTextAttr& other) override;

    // The attribute keys, then "TimeZone", "Format" and "Alignment".
    bool Save() override;
    bool Load() override;
    int SetupDlg(wxWindow* parent, wxWindow* chart) override;

    using wxCurvaTextAttr::Draw;
    using wxCurvaTextAttr::GetExtent;
    int GetExtent(wxDC* dc, double value, int* width, int* height, int* width0 = nullptr,
                  int* height0 = nullptr) const;
    void Draw(wxDC* dc, double value, int x, int y);

    // Stores and classifies the text. A number format that is anything but one conversion of its kind with
    // literal text is not recognised (its text is shown as it is).
    wxTickLabelFormat SetFormat(const wxString& format);
    wxTickLabelFormat SetFormat(wxTickFormatFunc format, void* data, wxTickParseFunc parse);
    wxTickLabelFormat GetFormatType() const { return m_kind; }
    wxString GetFormatString() const { return m_kind == wxTICK_FORMAT_CUSTOM ? wxString() : m_format; }
    int GetTimeZone() const { return m_timeZone; }
    void SetTimeZone(int timeZone) { m_timeZone = timeZone; }
    int GetAlignment() const { return m_alignment; }
    void SetAlignment(int alignment) { m_alignment = alignment; }

    bool CanParse() const;
    wxString Format(double value) const;
    bool Parse(const wxString& text, double& value) const;

private:
    wxString FormatSeconds(double value) const;

    int m_alignment = 0;
    wxTickLabelFormat m_kind = wxTICK_FORMAT_FLOAT;
    int m_timeZone = 0;
    wxString m_format = "%.1f";
    // The format text as it reaches printf: the checked format without its length modifier.
    wxString m_printf = "%.1f";
    wxTickFormatFunc m_formatFunc = nullptr;
    wxTickParseFunc m_parseFunc = nullptr;
    void* m_data = nullptr;
};
