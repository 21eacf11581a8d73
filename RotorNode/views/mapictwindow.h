// The "Scheme" page of a machine's view: the machine's picture with one value label per measurement point
// and per parameter of the machine, their states as text, colour and icon. In navigation mode it opens the
// trends, vectors and archives of the labels; in edit mode labels and pointer ends are dragged and their
// looks edited, and the layout goes to table mnemo when the page closes.
#pragma once

#include <wx/bitmap.h>
#include <wx/scrolwin.h>

#include <sql.h>

#include <functional>
#include <memory>
#include <vector>

class wxDbVibroAs;
class wxIndicatorText;
class wxMemoryDC;
class wxMenu;
class wxRotorNode;
class wxScalarStatesMap;
struct sMechPoint;

// Commands of the labels' menu.
enum
{
    ID_SCHEME_EDIT = 4000,
    ID_SCHEME_TREND = 4001,
    ID_SCHEME_SPECTRUM = 4002,
    ID_SCHEME_WAVEFORM = 4003,
    ID_SCHEME_SPECTRUM_ARCHIVE = 4004,
    ID_SCHEME_WAVEFORM_ARCHIVE = 4005,
    ID_SCHEME_ENVELOPE_SPECTRUM = 4012,
    ID_SCHEME_ENVELOPE_WAVEFORM = 4013,
    ID_SCHEME_ENVELOPE_SPECTRUM_ARCHIVE = 4014,
    ID_SCHEME_ENVELOPE_WAVEFORM_ARCHIVE = 4015
};

// What a label shows: the tag of its archived values, the point's display name or the parameter's
// LongName, and the machine's or the parameter group's unit.
struct IndicatorInfo
{
    SQLUINTEGER tagId = 0;
    wxString name;
    wxString unit;
};

class MaPictWindow : public wxScrolledWindow
{
public:
    // Shows a menu at the mouse; the tests replace it, since a shown menu waits for the user.
    using MenuFunction = std::function<void(wxWindow* window, wxMenu& menu)>;

    // picture may be invalid; the page keeps its own copy.
    MaPictWindow(wxWindow* parent, wxRotorNode* node, const wxBitmap& picture);
    // Writes the layout when it changed.
    ~MaPictWindow() override;

    // Re-reads the values and states of the labels (points from the machine record, which the caller
    // refreshed first; parameters from their latest archived value) and repaints when one changed.
    void Update() override;
    // Deletes the machine's stored labels and writes one row per label; commits when every row was
    // written, else rolls back (the stored layout stays) and keeps the layout pending. Whether it was
    // written.
    bool SavePositions();

    void SetEditMode(bool on) { m_editMode = on; }
    bool IsEditMode() const { return m_editMode; }
    bool IsModified() const { return m_modified; }

    size_t GetLabelCount() const { return m_indicators.size(); }
    wxIndicatorText& GetLabel(size_t index) { return *m_indicators.at(index); }
    const IndicatorInfo& GetInfo(size_t index) const { return m_infos.at(index); }
    int GetSelected() const { return m_selected; }
    unsigned char GetAlpha() const { return m_alpha; }

    // The first label whose box holds point (picture coordinates); -1 when none.
    int HitTestLabel(const wxPoint& point) const;
    // The first label whose pointer end lies within a squared distance below 5 of point; -1 when none.
    int HitTestPointer(const wxPoint& point) const;
    // Union of the labels' bounding rectangles and the picture's.
    wxRect GetContentRect() const;

    // The menu of label index (its trend, and a point's vectors and archives by the kinds it keeps).
    std::unique_ptr<wxMenu> CreateLabelMenu(int index) const;
    // The node's own menu, with "Documents" when the database keeps documents.
    std::unique_ptr<wxMenu> CreatePictureMenu() const;
    void SetMenuFunction(MenuFunction show) { m_showMenu = std::move(show); }

private:
    void LoadIndicators();
    // A label at position with its pointer end, in the default look; its index.
    size_t AddIndicator(const IndicatorInfo& info, const wxString& name, const wxPoint& position,
                        const wxPoint& pointer, const wxString& format);
    // Value and state of label index from the machine record (a point) or its tag's latest value.
    bool RefreshIndicator(size_t index);
    void FitVirtualSize();
    void Select(int index);
    void RefreshUnion(const wxRect& before, const wxRect& after);
    void UpdateToolTip(int index);
    // Client point near the selected label, in screen coordinates.
    wxPoint NearSelected() const;
    // The point of the selected label, null for a parameter or no label.
    const sMechPoint* SelectedPoint() const;

    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnEditIndicator(wxCommandEvent& event);
    void OnTrend(wxCommandEvent& event);
    void OnShowSpectrum(wxCommandEvent& event);
    void OnShowWaveform(wxCommandEvent& event);
    void OnSpectrumArchive(wxCommandEvent& event);
    void OnWaveformArchive(wxCommandEvent& event);
    // The selected point's vector tag that command id names; 0 when it has none.
    SQLUINTEGER VectorTagOf(int id) const;

    wxRotorNode* m_node;
    wxBitmap m_picture;
    bool m_modified = false;
    std::unique_ptr<wxScalarStatesMap> m_states;
    // The parameters' latest values are read through one record.
    std::unique_ptr<wxDbVibroAs> m_scalars;
    unsigned char m_alpha = 255;
    std::vector<IndicatorInfo> m_infos;
    std::vector<std::unique_ptr<wxIndicatorText>> m_indicators;
    // The first labels, this many, stand for the points.
    size_t m_points = 0;
    int m_selected = 0;
    wxStockCursor m_dragMode = wxCURSOR_ARROW;
    bool m_editMode = false;
    // Labels are measured on a context of their own, so that hit tests need no paint.
    std::unique_ptr<wxMemoryDC> m_measure;
    wxString m_toolTip;
    MenuFunction m_showMenu;

    // One drag at a time in the whole program: the dragged label and the press point minus its corner.
    static int s_dragged;
    static wxPoint s_dragOffset;

    wxDECLARE_EVENT_TABLE();
};
