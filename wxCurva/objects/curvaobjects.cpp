/*
 * Draws texts, poly-lines and bitmaps at an anchor point according to their alignment bits, and
 * joins each kind with a layout that tells where on the chart it belongs. The layout only stores
 * its binding and coordinates; the drawing here uses the anchor alone, so whoever places an object
 * must set its position before calling Draw. Texts can also be edited in a dialog and kept in the
 * configuration, where Save and Load use the current group and the caller chooses it.
 */
#include "wxCurva/objects/curvaobjects.h"

#include "wxCurva/dialogs/curvatextdlg.h"
#include "wxCurva/objects/curvaconfig.h"

#include <wx/intl.h>
#include <wx/textctrl.h>

#include <algorithm>

wxCurvaDrawObject::wxCurvaDrawObject(const wxPoint& anchor, int alignment)
    : m_anchor(anchor), m_alignment(alignment), m_visible(true)
{
}

wxCurvaDrawObject::~wxCurvaDrawObject() = default;

int wxCurvaDrawObject::GetExtent(wxDC*, int*, int*, int*, int*) const
{
    return 0;
}

void wxCurvaDrawObject::Draw(wxDC*)
{
}

// Without alignment bits the anchor is the top left corner. For an anchor at (100, 50) and a box
// of 40 by 20, right and bottom give (60, 30), and both centre bits give (80, 40). Right wins over
// centre when both are set, and so does bottom.
wxPoint wxCurvaDrawObject::AlignedOrigin(int width, int height) const
{
    wxPoint origin = m_anchor;
    if (m_alignment & wxCURVA_ALIGN_RIGHT)
        origin.x -= width;
    else if (m_alignment & wxCURVA_ALIGN_HCENTRE)
        origin.x -= width / 2;
    if (m_alignment & wxCURVA_ALIGN_BOTTOM)
        origin.y -= height;
    else if (m_alignment & wxCURVA_ALIGN_VCENTRE)
        origin.y -= height / 2;
    return origin;
}

wxCurvaText::wxCurvaText(const wxCurvaTextAttr& attr, const wxString& text, const wxPoint& anchor,
                         int alignment)
    : wxCurvaDrawObject(anchor, alignment), wxCurvaTextAttr(attr), m_text(text)
{
}

wxCurvaText::wxCurvaText(const wxString& text, const wxPoint& anchor, const wxFont& font,
                         const wxColour& background, const wxColour& foreground, int backgroundMode,
                         int alignment, int angle)
    : wxCurvaDrawObject(anchor, alignment),
      wxCurvaTextAttr(font, background, foreground, backgroundMode, angle), m_text(text)
{
}

wxCurvaText& wxCurvaText::operator=(const wxCurvaText& other)
{
    // Both bases have to be assigned: this one brings anchor, alignment and visibility, the next
    // one the text attributes.
    wxCurvaDrawObject::operator=(other);
    wxCurvaTextAttr::operator=(other);
    m_text = other.m_text;
    return *this;
}

int wxCurvaText::GetExtent(wxDC* dc, int* width, int* height, int* width0, int* height0) const
{
    return wxCurvaTextAttr::GetExtent(dc, m_text, width, height, width0, height0);
}

void wxCurvaText::Draw(wxDC* dc)
{
    // The anchor is passed on unmoved together with the alignment, unlike in curves and images,
    // which shift it with AlignedOrigin first.
    if (GetVisible())
        wxCurvaTextAttr::Draw(dc, m_text, GetPosition(), GetAlignment());
}

// Takes the configuration from the caller, so that free and placed texts write the same keys and a
// placed one can add its layout to the same group. Anchor and visibility are not kept.
void wxCurvaText::SaveText(wxConfigBase* config) const
{
    SaveAttributes(config);
    config->Write("Text", m_text);
    config->Write("Alignment", GetAlignment());
}

void wxCurvaText::LoadText(wxConfigBase* config)
{
    LoadAttributes(config);
    m_text = config->Read("Text", wxString());
    SetAlignment(config->ReadLong("Alignment", 0));
}

bool wxCurvaText::Save()
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    SaveText(config);
    return true;
}

// Without a configuration the object stays as it was; with one, a missing text key gives an empty
// text and a missing alignment key 0.
bool wxCurvaText::Load()
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    LoadText(config);
    return true;
}

// A free text has no binding to edit, so the dialog gets no chart.
int wxCurvaText::SetupDlg(wxWindow* parent, wxWindow*)
{
    wxTextAttrDlg dialog(parent, *this, wxTE_MULTILINE, _("Set Text Attributes"), nullptr);
    const int result = dialog.ShowModal();
    // The edited values are copied back only after OK. The cast to a reference throws
    // std::bad_cast if the dialog's attributes are not a wxCurvaText.
    if (result == wxID_OK)
        wxCurvaText::operator=(dynamic_cast<const wxCurvaText&>(dialog.GetAttr()));
    return result;
}

wxCurvaCurve::wxCurvaCurve(const std::vector<wxPoint>& points, const wxPoint& anchor, const wxPen& pen,
                           int alignment)
    : wxCurvaDrawObject(anchor, alignment), m_pen(pen), m_points(points)
{
}

int wxCurvaCurve::GetExtent(wxDC*, int* width, int* height, int* width0, int* height0) const
{
    int w = 0, h = 0;
    if (!m_points.empty())
    {
        // The iterators are dereferenced below, so the points must not be empty here. The points
        // (0, 5), (10, 25) and (4, 8) give 10 by 20; a single point gives 0 by 0.
        const auto [minX, maxX] = std::minmax_element(
            m_points.begin(), m_points.end(), [](const wxPoint& a, const wxPoint& b) { return a.x < b.x; });
        const auto [minY, maxY] = std::minmax_element(
            m_points.begin(), m_points.end(), [](const wxPoint& a, const wxPoint& b) { return a.y < b.y; });
        w = maxX->x - minX->x;
        h = maxY->y - minY->y;
    }
    *width = w;
    *height = h;
    // Only the second pair of outputs may be null; width and height are written unconditionally.
    if (width0)
        *width0 = w;
    if (height0)
        *height0 = h;
    return static_cast<int>(m_points.size());
}

void wxCurvaCurve::Draw(wxDC* dc)
{
    if (!GetVisible() || m_points.empty())
        return;
    int w = 0, h = 0;
    GetExtent(dc, &w, &h);
    const wxPoint origin = AlignedOrigin(w, h);
    dc->SetPen(m_pen);
    // The points are offsets from the origin: with the origin at (60, 30), the point (3, 4) lands
    // on (63, 34).
    dc->DrawLines(static_cast<int>(m_points.size()), m_points.data(), origin.x, origin.y);
}

wxCurvaImage::wxCurvaImage(const wxBitmap& bitmap, const wxPoint& anchor, int alignment)
    : wxCurvaDrawObject(anchor, alignment), m_bitmap(bitmap)
{
}

int wxCurvaImage::GetExtent(wxDC*, int* width, int* height, int* width0, int* height0) const
{
    // An invalid bitmap must not be asked for its size, so it counts as 0 by 0.
    const int w = m_bitmap.IsOk() ? m_bitmap.GetWidth() : 0;
    const int h = m_bitmap.IsOk() ? m_bitmap.GetHeight() : 0;
    *width = w;
    *height = h;
    if (width0)
        *width0 = w;
    if (height0)
        *height0 = h;
    return m_bitmap.IsOk() ? 1 : 0;
}

void wxCurvaImage::Draw(wxDC* dc)
{
    if (!GetVisible() || !m_bitmap.IsOk())
        return;
    // The last argument makes masked pixels of the bitmap transparent.
    dc->DrawBitmap(m_bitmap, AlignedOrigin(m_bitmap.GetWidth(), m_bitmap.GetHeight()), true);
}

wxCurvaObjectLayout::wxCurvaObjectLayout(int binding, int axis, double x, double y)
    : m_binding(binding), m_axis(axis), m_x(x), m_y(y)
{
}

bool wxCurvaObjectLayout::Save(wxConfigBase* config) const
{
    if (!config)
        return false;
    config->Write("Binding", m_binding);
    config->Write("X", m_x);
    config->Write("Y", m_y);
    config->Write("Axis", m_axis);
    return true;
}

bool wxCurvaObjectLayout::Load(wxConfigBase* config)
{
    if (!config)
        return false;
    // An empty group thus gives pixel offsets of 0 from the left and the top of the plot area.
    m_binding = config->ReadLong("Binding", 0);
    m_x = config->ReadDouble("X", 0.0);
    m_y = config->ReadDouble("Y", 0.0);
    m_axis = config->ReadLong("Axis", 0);
    return true;
}

wxCurvaTextObj::wxCurvaTextObj(const wxCurvaText& text, int binding, int axis, double x, double y)
    : wxCurvaObjectLayout(binding, axis, x, y), wxCurvaText(text)
{
}

bool wxCurvaTextObj::Save()
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    // The configuration was checked above, so this call cannot fail for lack of one and its result
    // is not needed.
    wxCurvaObjectLayout::Save(config);
    SaveText(config);
    return true;
}

bool wxCurvaTextObj::Load()
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    wxCurvaObjectLayout::Load(config);
    LoadText(config);
    return true;
}

int wxCurvaTextObj::SetupDlg(wxWindow* parent, wxWindow* chart)
{
    wxTextAttrDlg dialog(parent, *this, wxTE_MULTILINE, _("Set Text Attributes"), chart);
    const int result = dialog.ShowModal();
    // Copies the whole object, so binding, axis, coordinates and id come back from the dialog
    // together with the text.
    if (result == wxID_OK)
        *this = dynamic_cast<const wxCurvaTextObj&>(dialog.GetAttr());
    return result;
}

wxCurvaCurveObj::wxCurvaCurveObj(const wxCurvaCurve& curve, int binding, int axis, double x, double y)
    : wxCurvaObjectLayout(binding, axis, x, y), wxCurvaCurve(curve)
{
}

// Copying a wxBitmap shares its reference-counted data, so placing an image does not duplicate the
// pixels.
wxCurvaImageObj::wxCurvaImageObj(const wxCurvaImage& image, int binding, int axis, double x, double y)
    : wxCurvaObjectLayout(binding, axis, x, y), wxCurvaImage(image)
{
}
