// Text attributes of every text a chart draws (title, axis titles, tick labels, legend, line labels, free
// texts): font, colours, background mode and angle, with the measuring and drawing of aligned, rotated,
// multi-line blocks.
#pragma once

#include <wx/colour.h>
#include <wx/confbase.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/string.h>
#include <wx/window.h>

#include <map>

// Alignment bits of a text block and of a drawable object (no bit: left and top).
enum
{
    wxCURVA_ALIGN_LINE_CENTRE = 0x10, // each line centred within the block
    wxCURVA_ALIGN_LINE_RIGHT = 0x20,  // each line right-justified within the block
    wxCURVA_ALIGN_HCENTRE = 0x100,
    wxCURVA_ALIGN_RIGHT = 0x200,
    wxCURVA_ALIGN_BOTTOM = 0x400,
    wxCURVA_ALIGN_VCENTRE = 0x800
};

class wxCurvaTextAttr
{
public:
    wxCurvaTextAttr(const wxFont& font, const wxColour& background, const wxColour& foreground,
                    int backgroundMode, int angle);
    wxCurvaTextAttr(const wxCurvaTextAttr& other);

    virtual wxCurvaTextAttr& operator=(const wxCurvaTextAttr& other);
    virtual ~wxCurvaTextAttr();
    virtual bool Save();
    virtual bool Load();
    // Edits the attributes in the text attribute dialog; on OK they take the dialog's. Returns the modal
    // result.
    virtual int SetupDlg(wxWindow* parent, wxWindow* chart);
    // Measures text in these attributes; returns the number of lines. width0 and height0 (may be null) get
    // the unrotated size, width and height the bounding box of the rotated block.
    virtual int GetExtent(wxDC* dc, const wxString& text, int* width, int* height, int* width0 = nullptr,
                          int* height0 = nullptr) const;
    virtual void Draw(wxDC* dc, const wxString& text, const wxPoint& anchor, int alignment);

    wxFont& Font() { return m_font; }
    const wxFont& Font() const { return m_font; }
    const wxColour& GetForegroundColor() const { return m_foreground; }
    void SetForegroundColor(const wxColour& colour) { m_foreground = colour; }
    const wxColour& GetBackgroundColor() const { return m_background; }
    void SetBackgroundColor(const wxColour& colour) { m_background = colour; }
    int GetBackgroundMode() const { return m_backgroundMode; }
    void SetBackgroundMode(int mode) { m_backgroundMode = mode; }
    void SetBackgroundSolid() { m_backgroundMode = wxSOLID; }
    void SetBackgroundTransparent() { m_backgroundMode = wxTRANSPARENT; }
    int GetAngle() const { return m_angle; }
    void SetAngle(int angle) { m_angle = angle; }

protected:
    // The attribute keys at the current configuration path.
    void SaveAttributes(wxConfigBase* config) const;
    void LoadAttributes(wxConfigBase* config);

private:
    // The size of one line in these attributes on dc. Sizes are kept while the font and the kind and scale
    // of the DC stay: the toolkit lays a text out anew for every measurement, and a chart measures the same
    // tick labels at every redraw.
    wxSize MeasureLine(wxDC* dc, const wxString& line) const;

    wxFont m_font;
    wxColour m_background;
    wxColour m_foreground;
    int m_backgroundMode;
    int m_angle;

    // What the kept sizes were measured on.
    struct sMeasuredOn
    {
        const wxClassInfo* dc = nullptr;
        wxSize ppi;
        double scaleX = 0;
        double scaleY = 0;
        double contentScale = 0;
        bool operator==(const sMeasuredOn& other) const
        {
            return dc == other.dc && ppi == other.ppi && scaleX == other.scaleX && scaleY == other.scaleY &&
                   contentScale == other.contentScale;
        }
    };
    mutable sMeasuredOn m_measuredOn;
    mutable wxFont m_measuredFont;
    mutable std::map<wxString, wxSize> m_measured;
};
