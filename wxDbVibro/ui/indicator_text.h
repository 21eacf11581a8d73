// An indicator label over a scheme picture: the state icon, the value in bold and a name in a box, with an
// optional pointer line to a spot of the picture. A plain object that measures and draws itself on any
// context.
#pragma once

#include <sql.h>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class wxDC;
class wxWindow;
class wxDb;
class wxDbVibroMnemo;

// Final because the destructor is not virtual: owners delete labels through this type only.
class wxIndicatorText final
{
public:
    wxIndicatorText(const wxString& name, const wxString& valueText, const wxFont& font,
                    const wxColour& bgColour, const wxColour& textColour, const wxColour& stateColour,
                    const wxBitmap* stateIcon);
    // The copy starts without a state text.
    wxIndicatorText(const wxIndicatorText& other);
    ~wxIndicatorText() = default;

    // Copies everything except the state text, which this label keeps.
    virtual wxIndicatorText& operator=(const wxIndicatorText& other);
    virtual void Measure(wxDC& dc, int* width, int* height) const;
    virtual void Draw(wxDC& dc, bool selected);
    virtual void DrawPointer(wxDC& dc) const;

    // The same copy under the name the machine scheme uses.
    void Assign(const wxIndicatorText& other) { *this = other; }
    // The copy of an edited look: this label keeps its box and pointer places.
    void AssignLook(const wxIndicatorText& other);

    // Box and pointer end, for refreshing and for the scroll size.
    wxRect GetBoundingRect(wxDC& dc) const;

    // A new state text brings its colour and icon; a colour or icon alone changes nothing. Whether anything
    // changed.
    bool SetValue(const wxString& valueText, const wxColour& stateColour, wxString stateText,
                  const wxBitmap* stateIcon);
    // The value text by the label's format: one numeric conversion for an int (d, i, o, u, x, X) or a double
    // (f, g); any other format is shown as it stands. NaN, and a number out of the int range for an int
    // conversion, show no value.
    bool FormatValue(double value, const wxColour& stateColour, wxString stateText,
                     const wxBitmap* stateIcon);

    // Format, font and colours of a stored label (table mnemo); the background takes the view's alpha.
    void ApplyStoredLook(const wxDbVibroMnemo& row, unsigned char alpha);
    // Deletes every stored label of the node's scheme.
    static bool DeleteNodeLabels(wxDb* db, SQLUINTEGER nodeId);

    wxString GetName() const { return m_name; }
    wxString GetFormat() const { return m_format; }
    wxString GetStateText() const { return m_stateText; }
    // The state text under the name the machine scheme uses.
    wxString GetUnitText() const { return m_stateText; }
    wxString GetValueText() const { return m_valueText; }
    double GetValue() const { return m_value; }
    wxColour GetBgColour() const { return m_bgColour; }
    wxColour GetTextColour() const { return m_textColour; }
    wxColour GetStateColour() const { return m_stateColour; }
    const wxBitmap* GetStateIcon() const { return m_stateIcon; }
    const wxFont& GetFont() const { return m_font; }

    void SetName(const wxString& name) { m_name = name; }
    void SetFormat(const wxString& format) { m_format = format; }
    void SetFont(const wxFont& font) { m_font = font; }
    void SetBgColour(const wxColour& colour) { m_bgColour = colour; }
    void SetTextColour(const wxColour& colour) { m_textColour = colour; }

    // Bit 0x100 set: square corners.
    wxUint32 style = 0;
    // Top-left corner of the box in picture coordinates.
    wxInt32 x = 0;
    wxInt32 y = 0;
    // End of the pointer in picture coordinates; (0, 0) is no pointer.
    wxInt32 ptrX = 0;
    wxInt32 ptrY = 0;

    static constexpr wxUint32 kSquareCorners = 0x100;

private:
    bool HasPointer() const { return ptrX != 0 || ptrY != 0; }
    bool IsEmpty() const { return m_valueText.empty() && m_name.empty(); }

    // Draw changes weight and underline in place, so the font keeps the settings of the last text drawn.
    wxFont m_font;
    wxColour m_bgColour;
    wxColour m_textColour;
    wxString m_name;
    wxColour m_stateColour;
    // Owned by the states map.
    const wxBitmap* m_stateIcon = nullptr;
    wxString m_format;
    wxString m_valueText;
    wxString m_stateText;
    double m_value = 0.0;
};

// The labels of a scheme in drawing order, each hit test's subject.
using wxIndicatorTexts = std::vector<std::unique_ptr<wxIndicatorText>>;
// The first label whose box (measured on dc) holds point, in picture coordinates; -1 when none.
int HitTestLabels(const wxIndicatorTexts& labels, wxDC& dc, const wxPoint& point);
// The first label whose pointer end lies within a squared distance below 5 of point; -1 when none.
int HitTestPointers(const wxIndicatorTexts& labels, const wxPoint& point);
// Every pointer, then every box over them, the box at selected drawn as selected.
void DrawLabels(wxDC& dc, const wxIndicatorTexts& labels, int selected);
// A label's tip: its name, the unit in brackets when there is one, and the state text, a line each.
wxString LabelToolTip(const wxString& name, const wxString& unit, const wxString& stateText);
// Sets the window's tip to text unless shown holds it already (and then keeps it in shown); an empty text
// takes the tip away.
void ShowLabelToolTip(wxWindow& window, wxString& shown, const wxString& text);
