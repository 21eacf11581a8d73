// The drawable objects a chart keeps besides its plots: texts, poly-lines and bitmaps, and their forms placed
// by a layout in pixels of the plot area or in data units of an axis.
#pragma once

#include "wxCurva/objects/curvatext.h"

#include <wx/bitmap.h>
#include <wx/pen.h>

#include <cstdint>
#include <vector>

// Binding bits of a layout (no bit: pixels from the left and from the top of the plot area). 0x100, 0x200,
// 0x400 and 0x800 are the alignment bits: offsets from the centre, the right or the bottom edge.
enum
{
    wxCURVA_BIND_X_VALUE = 0x1000, // x is a value of the X axis
    wxCURVA_BIND_Y_VALUE = 0x2000  // y is a value of the layout's Y axis
};

class wxCurvaDrawObject
{
public:
    wxCurvaDrawObject(const wxPoint& anchor, int alignment);

    virtual ~wxCurvaDrawObject();
    // The base measures nothing: it returns 0 and leaves the outputs alone.
    virtual int GetExtent(wxDC* dc, int* width, int* height, int* width0 = nullptr,
                          int* height0 = nullptr) const;
    virtual void Draw(wxDC* dc);

    const wxPoint& GetPosition() const { return m_anchor; }
    void SetPosition(const wxPoint& anchor) { m_anchor = anchor; }
    void SetPosition(int x, int y) { m_anchor = wxPoint(x, y); }
    int GetAlignment() const { return m_alignment; }
    void SetAlignment(int alignment) { m_alignment = alignment; }
    bool GetVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }

protected:
    // The anchor moved so that a box of this size stands aligned on it.
    wxPoint AlignedOrigin(int width, int height) const;

private:
    wxPoint m_anchor;
    int m_alignment;
    bool m_visible;
};

class wxCurvaText : public wxCurvaDrawObject, public wxCurvaTextAttr
{
public:
    wxCurvaText(const wxCurvaTextAttr& attr, const wxString& text, const wxPoint& anchor, int alignment);
    wxCurvaText(const wxString& text, const wxPoint& anchor, const wxFont& font, const wxColour& background,
                const wxColour& foreground, int backgroundMode, int alignment, int angle);
    wxCurvaText(const wxCurvaText& other) = default;
    wxCurvaText& operator=(const wxCurvaText& other);

    // Drawable side: the block of its own text at its own anchor and alignment.
    int GetExtent(wxDC* dc, int* width, int* height, int* width0 = nullptr,
                  int* height0 = nullptr) const override;
    void Draw(wxDC* dc) override;
    using wxCurvaTextAttr::Draw;
    using wxCurvaTextAttr::GetExtent;

    // Attribute side: the attribute keys, then "Text" and "Alignment".
    bool Save() override;
    bool Load() override;
    int SetupDlg(wxWindow* parent, wxWindow* chart) override;

    const wxString& GetText() const { return m_text; }
    wxString& GetText() { return m_text; }
    wxString* GetTextPtr() { return &m_text; }
    void SetText(const wxString& text) { m_text = text; }

protected:
    void SaveText(wxConfigBase* config) const;
    void LoadText(wxConfigBase* config);

private:
    wxString m_text;
};

class wxCurvaCurve : public wxCurvaDrawObject
{
public:
    wxCurvaCurve(const std::vector<wxPoint>& points, const wxPoint& anchor, const wxPen& pen, int alignment);

    // The bounding box of the points; returns their number.
    int GetExtent(wxDC* dc, int* width, int* height, int* width0 = nullptr,
                  int* height0 = nullptr) const override;
    void Draw(wxDC* dc) override;

    void AddPoint(const wxPoint& point) { m_points.push_back(point); }
    std::vector<wxPoint>& Points() { return m_points; }
    wxPen& Pen() { return m_pen; }

private:
    wxPen m_pen;
    std::vector<wxPoint> m_points;
};

class wxCurvaImage : public wxCurvaDrawObject
{
public:
    wxCurvaImage(const wxBitmap& bitmap, const wxPoint& anchor, int alignment);

    int GetExtent(wxDC* dc, int* width, int* height, int* width0 = nullptr,
                  int* height0 = nullptr) const override;
    void Draw(wxDC* dc) override;

    wxBitmap& Bitmap() { return m_bitmap; }

private:
    wxBitmap m_bitmap;
};

class wxCurvaObjectLayout
{
public:
    wxCurvaObjectLayout(int binding, int axis, double x, double y);

    int GetBind() const { return m_binding; }
    void SetBind(int binding) { m_binding = binding; }
    int GetAxis() const { return m_axis; }
    void SetAxis(int axis) { m_axis = axis; }
    double GetX() const { return m_x; }
    void SetX(double x) { m_x = x; }
    double GetY() const { return m_y; }
    void SetY(double y) { m_y = y; }
    std::uint32_t GetID() const { return m_id; }
    void SetID(std::uint32_t id) { m_id = id; }

    // "Binding", "X", "Y" and "Axis"; the id is the host's and is not kept.
    bool Save(wxConfigBase* config) const;
    bool Load(wxConfigBase* config);

private:
    int m_binding;
    int m_axis;
    double m_x;
    double m_y;
    std::uint32_t m_id = 0;
};

class wxCurvaTextObj : public wxCurvaObjectLayout, public wxCurvaText
{
public:
    wxCurvaTextObj(const wxCurvaText& text, int binding, int axis, double x, double y);
    wxCurvaTextObj(const wxCurvaTextObj& other) = default;
    wxCurvaTextObj(wxCurvaTextObj&& other) = default;
    wxCurvaTextObj& operator=(const wxCurvaTextObj& other) = default;
    wxCurvaTextObj& operator=(wxCurvaTextObj&& other) = default;

    // The layout keys, then the text keys.
    bool Save() override;
    bool Load() override;
    int SetupDlg(wxWindow* parent, wxWindow* chart) override;
};

class wxCurvaCurveObj : public wxCurvaObjectLayout, public wxCurvaCurve
{
public:
    wxCurvaCurveObj(const wxCurvaCurve& curve, int binding, int axis, double x, double y);
    wxCurvaCurveObj(const wxCurvaCurveObj& other) = default;
    wxCurvaCurveObj(wxCurvaCurveObj&& other) = default;
    wxCurvaCurveObj& operator=(const wxCurvaCurveObj& other) = default;
    wxCurvaCurveObj& operator=(wxCurvaCurveObj&& other) = default;
};

class wxCurvaImageObj : public wxCurvaObjectLayout, public wxCurvaImage
{
public:
    wxCurvaImageObj(const wxCurvaImage& image, int binding, int axis, double x, double y);
    wxCurvaImageObj(const wxCurvaImageObj& other) = default;
    wxCurvaImageObj(wxCurvaImageObj&& other) = default;
    wxCurvaImageObj& operator=(const wxCurvaImageObj& other) = default;
    wxCurvaImageObj& operator=(wxCurvaImageObj&& other) = default;
};
