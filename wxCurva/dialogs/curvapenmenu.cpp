/*
 * Turns rows of the pen tables into menu items with a drawn sample, and a chosen item back into an
 * attribute of the caller's pen. The constructors number the items as the submenu's first id plus
 * the table index, and the handlers undo that sum to read the same table, so ids and table order
 * have to stay in step. A change to the pen is made before the command is forwarded, so the
 * receiver finds it done. Samples and check marks are drawn once, in the constructors, so a menu
 * kept after a change still marks the old value.
 */
#include "wxCurva/dialogs/curvapenmenu.h"

#include "wxCurva/dialogs/curvapentables.h"
#include "wxCurva/objects/curvaresource.h"
#include "wxCurva/windows/chartbasewind.h"

#include <wx/bitmap.h>
#include <wx/colordlg.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>
#include <wx/settings.h>

namespace
{
// The toolkit may not know a menu-bar height; the items then take this one.
constexpr int kFallbackItemHeight = 20;

wxBitmap SampleBitmap(const wxPen& pen, bool current, int width)
{
    int height = wxSystemSettings::GetMetric(wxSYS_MENU_Y);
    if (height <= 0)
        height = kFallbackItemHeight;
    if (width <= 0)
        width = 64;
    wxBitmap bitmap(width, height);
    wxMemoryDC dc(bitmap);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_MENU)));
    dc.DrawRectangle(0, 0, width, height);
    wxPen line = pen;
    // A round or projecting cap would lengthen a line of width 17 by about 8 pixels at each end,
    // into the check mark's square.
    line.SetCap(wxCAP_BUTT);
    dc.SetPen(line);
    const int mid = height / 2;
    // The first 20 pixels stay free for the check mark: at width 64 the line runs from 20 to 60.
    dc.DrawLine(20, mid, width - 4, mid);
    if (current)
    {
        // A check mark in the square (4, 4, 12, 12).
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_MENUTEXT), 2));
        dc.DrawLine(5, 10, 8, 14);
        dc.DrawLine(8, 14, 15, 5);
    }
    // The bitmap has to leave the DC before it is used elsewhere, so it is deselected before the
    // return.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// The changed pen reaches the invoking window as command 6000 carrying the menu's value.
void Forward(wxCommandEvent& event, int value)
{
    event.SetId(wxID_CURVA_PEN_CHANGED);
    event.SetInt(value);
    // Skip marks the event as not handled, so the search for a handler goes on with the new id and
    // value.
    event.Skip();
}

int WidthOf(int id)
{
    // The width ids start at 0, so the id is the index: 9 gives width 17, and 10 or more falls
    // back to width 1.
    return kCurvaPenWidths[id < static_cast<int>(kCurvaPenWidthNums) ? id : 0];
}

wxPenStyle StyleOf(int id)
{
    const int i = id - wxID_PEN_MENU_STYLE;
    // Id 19 gives i = 2, the long dash. Ids 22 to 33 lie in the event table's range but have no
    // style and fall back to solid.
    return kCurvaPenStyles[i >= 0 && i < static_cast<int>(kCurvaPenStyleNums) ? i : 0];
}
} // namespace

wxMenuItemLine::wxMenuItemLine(wxMenu* menu, int id, const wxPen& pen, bool current, int itemWidth)
    : wxMenuItem(menu, id, " "), m_pen(pen), m_current(current), m_itemWidth(itemWidth)
{
    // wxWidgets wants an item's bitmap in place before the item is appended, so it is set during
    // construction.
    SetBitmap(SampleBitmap(m_pen, m_current, m_itemWidth));
}

// clang-format off
wxBEGIN_EVENT_TABLE(wxMenuLineWidth, wxMenu)
    EVT_MENU_RANGE(0, 9, wxMenuLineWidth::OnSelect)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(wxMenuLineStyle, wxMenu)
    EVT_MENU_RANGE(17, 33, wxMenuLineStyle::OnSelect)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(wxMenuLineColor, wxMenu)
    EVT_MENU_RANGE(34, 51, wxMenuLineColor::OnSelect)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(wxMenuPlotStyle, wxMenu)
    EVT_MENU_RANGE(0, 51, wxMenuPlotStyle::OnSelect)
wxEND_EVENT_TABLE()
// clang-format on

wxMenuLineWidth::wxMenuLineWidth(wxPen* pen, int itemWidth, int value) : wxMenu(0), m_pen(pen), m_value(value)
{
    for (size_t i = 0; i < kCurvaPenWidthNums; ++i)
    {
        // Style and colour are fixed so that the samples differ in width alone. A pen of width 8
        // matches no row, and then no item is checked.
        wxPen sample = *pen;
        sample.SetWidth(kCurvaPenWidths[i]);
        sample.SetStyle(wxPENSTYLE_SOLID);
        sample.SetColour(*wxBLACK);
        Append(new wxMenuItemLine(this, wxID_PEN_MENU_WIDTH + static_cast<int>(i), sample,
                                  pen->GetWidth() == kCurvaPenWidths[i], itemWidth));
    }
}

void wxMenuLineWidth::OnSelect(wxCommandEvent& event)
{
    m_pen->SetWidth(WidthOf(event.GetId()));
    Forward(event, m_value);
}

wxMenuLineStyle::wxMenuLineStyle(wxPen* pen, int itemWidth, int value) : wxMenu(0), m_pen(pen), m_value(value)
{
    for (size_t i = 0; i < kCurvaPenStyleNums; ++i)
    {
        wxPen sample = *pen;
        sample.SetStyle(kCurvaPenStyles[i]);
        sample.SetColour(*wxBLACK);
        sample.SetWidth(1);
        Append(new wxMenuItemLine(this, wxID_PEN_MENU_STYLE + static_cast<int>(i), sample,
                                  pen->GetStyle() == kCurvaPenStyles[i], itemWidth));
    }
}

void wxMenuLineStyle::OnSelect(wxCommandEvent& event)
{
    m_pen->SetStyle(StyleOf(event.GetId()));
    Forward(event, m_value);
}

wxMenuLineColor::wxMenuLineColor(wxPen* pen, int itemWidth, int value) : wxMenu(0), m_pen(pen), m_value(value)
{
    // A colour outside the table gives -1, which equals no index below, so no item gets the check
    // mark.
    const int current = CurvaPenColourIndex(pen->GetColour());
    for (size_t i = 0; i < kCurvaPenColourNums; ++i)
    {
        wxPen sample = *pen;
        sample.SetColour(CurvaPenColour(i));
        sample.SetStyle(wxPENSTYLE_SOLID);
        sample.SetWidth(9);
        Append(new wxMenuItemLine(this, wxID_PEN_MENU_COLOUR + static_cast<int>(i), sample,
                                  current == static_cast<int>(i), itemWidth));
    }
    auto* custom = new wxMenuItem(this, wxID_PEN_MENU_CUSTOM, _("Custom..."));
    custom->SetBitmap(wxCurvaResources::GetBitmap("IDC_BMP_PROP", wxART_EXECUTABLE_FILE));
    Append(custom);
}

void wxMenuLineColor::OnSelect(wxCommandEvent& event)
{
    const int i = event.GetId() - wxID_PEN_MENU_COLOUR;
    if (i >= 0 && i < static_cast<int>(kCurvaPenColourNums))
        m_pen->SetColour(CurvaPenColour(static_cast<size_t>(i)));
    else
    {
        // The custom item arrives here with i = 50 - 34 = 16. The dialog opens on the pen's
        // present colour, and Cancel leaves the pen as it was.
        wxColourData data;
        data.SetColour(m_pen->GetColour());
        wxColourDialog dialog(GetWindow(), &data);
        if (dialog.ShowModal() == wxID_OK)
            m_pen->SetColour(dialog.GetColourData().GetColour());
    }
    Forward(event, m_value);
}

wxMenuPlotStyle::wxMenuPlotStyle(wxPen* pen, int value)
    : wxMenu(), m_width(new wxMenuLineWidth(pen, 64, value)), m_style(new wxMenuLineStyle(pen, 64, value)),
      m_colour(new wxMenuLineColor(pen, 64, value))
{
    // Appending hands the submenus over to this menu, which deletes them; the members are only
    // borrowed pointers for OnSelect.
    Append(1, _("Pen width"), m_width);
    Append(2, _("Pen style"), m_style);
    Append(3, _("Pen colour"), m_colour);
}

void wxMenuPlotStyle::OnSelect(wxCommandEvent& event)
{
    const int id = event.GetId();
    // Each submenu has a block of 17 ids: 16 / 17 is 0, 17 / 17 is 1 and 50 / 17 is 2. Id 51 gives
    // 3 and ends here, as its event is not skipped.
    switch (id / 17)
    {
        case 0:
            m_width->OnSelect(event);
            break;
        case 1:
            m_style->OnSelect(event);
            break;
        case 2:
            m_colour->OnSelect(event);
            break;
        default:
            break;
    }
}
