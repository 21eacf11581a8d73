/*
 * Edits one axis through a dialog whose controls write to the copy held by the sample window. The
 * constructor makes the sample first and fills the controls from its copy; afterwards the event
 * handlers change that copy through GetAttr and have the sample painted again through Redraw. Some
 * controls drive others: the width check box writes to the width box, whose text event stores the
 * width, and the label setup writes to the format box in the same way. Cancel needs no undo here,
 * because the axis passed to the constructor is const and only its copy is edited.
 */
#include "wxCurva/dialogs/curvaaxisdlg.h"

#include "wxCurva/dialogs/curvapendlg.h"
#include "wxCurva/dialogs/curvatextdlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valnum.h>

#include <algorithm>

// clang-format off
wxBEGIN_EVENT_TABLE(wxAxisAttrCtrl, wxWindow)
    EVT_PAINT(wxAxisAttrCtrl::OnPaint)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(wxAxisAttrDlg, wxDialog)
    EVT_TEXT(wxID_AXIS_MIN, wxAxisAttrDlg::OnRange)
    EVT_TEXT(wxID_AXIS_MAX, wxAxisAttrDlg::OnRange)
    EVT_CHECKBOX(wxID_AXIS_POS, wxAxisAttrDlg::OnPos)
    EVT_CHECKBOX(wxID_AXIS_LOG, wxAxisAttrDlg::OnLog)
    EVT_BUTTON(wxID_AXIS_PEN, wxAxisAttrDlg::OnPen)
    EVT_CHECKBOX(wxID_AXIS_FIXEDW, wxAxisAttrDlg::OnFixedW)
    EVT_TEXT(wxID_AXIS_WIDTH, wxAxisAttrDlg::OnWidth)
    EVT_CHECKBOX(wxID_AXIS_DRAWGRID, wxAxisAttrDlg::OnDrawGrid)
    EVT_BUTTON(wxID_AXIS_GRIDPEN, wxAxisAttrDlg::OnGridPen)
    EVT_TEXT(wxID_AXIS_NAME, wxAxisAttrDlg::OnName)
    EVT_TEXT(wxID_AXIS_UNIT, wxAxisAttrDlg::OnName)
    EVT_TEXT(wxID_AXIS_FORMAT, wxAxisAttrDlg::OnName)
    EVT_BUTTON(wxID_AXIS_TITLE, wxAxisAttrDlg::OnTitle)
    EVT_BUTTON(wxID_AXIS_LABELS, wxAxisAttrDlg::OnLabels)
    EVT_CHOICE(wxID_AXIS_TZONE, wxAxisAttrDlg::OnTZone)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// The band width a ticked "Fixed width" starts with.
const int kFixedWidth = 50;

// The time-zone list: its item index is the wxDateTime::TZ value (Local, GMT-12 ... GMT+12).
wxArrayString TimeZoneItems()
{
    // The order of the Add calls is what makes the index a zone value. Local takes 0, hours -12
    // adds GMT_12 at 1, hours 0 adds GMT0 at 13 and hours 12 adds GMT12 at 25, 26 items in all. An
    // item inserted or sorted elsewhere would shift the zones that OnTZone stores.
    wxArrayString items;
    items.Add(_("Local"));
    for (int hours = -12; hours <= 12; ++hours)
        items.Add(wxGetTranslation(hours < 0 ? wxString::Format("GMT_%d", -hours)
                                             : wxString::Format("GMT%d", hours)));
    return items;
}

wxArrayString KindItems()
{
    // The items are selected by the numeric value of wxTickLabelFormat, so their order has to
    // follow that enum.
    wxArrayString items;
    for (const char* kind : {"Float", "Integer", "DateTime", "Custom", "Invalid"})
        items.Add(wxGetTranslation(kind));
    return items;
}

// Finds a control by id among all descendants of the dialog, which matters because the controls
// are children of the static boxes and not of the dialog itself. The result is null when no window
// has the id or when it is of another type than T.
template <class T>
T* Control(wxWindow* dialog, int id)
{
    return dynamic_cast<T*>(dialog->FindWindow(id));
}

// A stored value beyond the items selects none.
void SelectItem(wxChoice* choice, int item)
{
    choice->SetSelection(item >= 0 && item < static_cast<int>(choice->GetCount()) ? item : wxNOT_FOUND);
}
} // namespace

wxAxisAttrCtrl::wxAxisAttrCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               const wxCurvaAxis& axis, bool vertical, const wxBrush& background)
    : wxWindow(parent, id, pos, size, 0), m_axis(axis), m_vertical(vertical), m_background(background)
{
    // The width stays free (-1). A vertical axis needs more height for its labels to spread along,
    // 120 pixels against 60.
    SetMinSize(wxSize(-1, vertical ? 120 : 60));
}

void wxAxisAttrCtrl::OnPaint(wxPaintEvent&)
{
    // A paint handler has to create a wxPaintDC even if it drew nothing, since on Windows the area
    // otherwise stays invalid and paint events keep coming.
    wxPaintDC dc(this);
    DrawSample(dc, GetClientSize());
}

// Paints the background, then works out the plot rectangle that is left once the axis has its band
// and its label overhang. For a vertical axis in 200 x 120 with an extent of x 5, y 6 and width
// 40, the plot is 160 x 109 at (40, 6), so the band lies on its left. A horizontal axis in 200 x
// 60 with x 5, y 6 and width 20 gives 189 x 40 at (5, 0), with the band below.
void wxAxisAttrCtrl::DrawSample(wxDC& dc, const wxSize& size)
{
    const int w = size.x, h = size.y;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(m_background);
    dc.DrawRectangle(0, 0, w, h);

    // The extent's x and y are the labels' overhang beyond the min and max ends, its width the band.
    const wxRect extent = m_axis.GetExtent(&dc, m_vertical);
    // The inverse position moves the plot to the other edge, so the band changes sides: right
    // instead of left, or top instead of bottom. The plot's size stays the same.
    const bool inverse = m_axis.GetPosition();
    wxRect plot;
    if (m_vertical)
        plot = wxRect(inverse ? 0 : extent.width, extent.y, w - extent.width, h - extent.x - extent.y);
    else
        plot = wxRect(extent.x, inverse ? extent.width : 0, w - extent.x - extent.y, h - extent.width);
    // A sample squeezed below its band has no plot side to draw along.
    if (plot.width <= 0 || plot.height <= 0)
        return;
    m_axis.Draw(&dc, plot, 0, m_vertical);
}

wxAxisAttrDlg::wxAxisAttrDlg(wxWindow* parent, const wxCurvaAxis& axis, bool vertical, const wxString& title)
    : wxDialog(parent, wxID_ANY, title)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* sampleBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Sample"));
    // This has to come before the first GetAttr, which reaches the axis copy through m_sample.
    m_sample = new wxAxisAttrCtrl(sampleBox->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize, axis,
                                  vertical, *wxWHITE_BRUSH);
    sampleBox->Add(m_sample, 1, wxEXPAND | wxALL, 4);
    sizer->Add(sampleBox, 1, wxEXPAND | wxALL, 4);

    wxCurvaAxis& copy = GetAttr();
    // A reference into the sample's copy, not a snapshot, so the fields below show what the
    // handlers will later change.
    const wxCurvaTickLabels& labels = copy.TickLabels();
    const wxTickLabelFormat kind = labels.GetFormatType();
    auto* attrBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Attributes"));
    wxWindow* box = attrBox->GetStaticBox();

    // Range.
    auto* rangeBox = new wxStaticBoxSizer(wxHORIZONTAL, box, _("Range"));
    wxWindow* range = rangeBox->GetStaticBox();
    // The ends are shown as the tick labels format them. If that format cannot be parsed back into
    // a number, OnRange could not read an entry, so the fields are read-only.
    const long rangeStyle = wxTE_RIGHT | (labels.CanParse() ? 0 : wxTE_READONLY);
    const wxFloatingPointValidator<double> number;
    const auto rangeField = [&](const wxString& label, int id, double value)
    {
        rangeBox->Add(new wxStaticText(range, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
        rangeBox->Add(new wxTextCtrl(range, id, labels.Format(value), wxDefaultPosition, wxDefaultSize,
                                     rangeStyle, number),
                      1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    };
    rangeField(_("Min"), wxID_AXIS_MIN, copy.GetMin());
    rangeField(_("Max"), wxID_AXIS_MAX, copy.GetMax());
    attrBox->Add(rangeBox, 0, wxEXPAND | wxALL, 4);

    // Side, scale and axis pen.
    auto* scaleRow = new wxBoxSizer(wxHORIZONTAL);
    auto* position = new wxCheckBox(box, wxID_AXIS_POS, _("Inverse position"));
    position->SetValue(copy.GetPosition());
    scaleRow->Add(position, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    auto* log = new wxCheckBox(box, wxID_AXIS_LOG, _("Log scale"));
    log->SetValue(copy.GetLogScale());
    // A log scale needs a minimum above zero. An axis that already has the log scale keeps the box
    // enabled whatever its minimum, so that the scale can still be switched off.
    log->Enable(copy.GetLogScale() || copy.GetMin() > 0);
    scaleRow->Add(log, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    scaleRow->AddStretchSpacer();
    scaleRow->Add(new wxButton(box, wxID_AXIS_PEN, _("Axis pen")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    attrBox->Add(scaleRow, 0, wxEXPAND);

    // Band width and grid.
    auto* widthRow = new wxBoxSizer(wxHORIZONTAL);
    // A width above zero means a fixed band, and zero or less an automatic one. OnWidth keeps the
    // check box to the same rule.
    const bool fixed = copy.GetWidth() > 0;
    auto* fixedWidth = new wxCheckBox(box, wxID_AXIS_FIXEDW, _("Fixed width"));
    fixedWidth->SetValue(fixed);
    widthRow->Add(fixedWidth, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    auto* width = new wxTextCtrl(box, wxID_AXIS_WIDTH, wxString::Format("%d", copy.GetWidth()),
                                 wxDefaultPosition, wxSize(30, -1));
    width->Enable(fixed);
    widthRow->Add(width, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    widthRow->AddStretchSpacer();
    auto* grid = new wxCheckBox(box, wxID_AXIS_DRAWGRID, _("Draw grid"));
    grid->SetValue(copy.GetGridVisible());
    widthRow->Add(grid, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    widthRow->Add(new wxButton(box, wxID_AXIS_GRIDPEN, _("Grid pen")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    attrBox->Add(widthRow, 0, wxEXPAND);

    // Title from name and unit.
    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    titleRow->Add(new wxStaticText(box, wxID_ANY, _("Title")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    titleRow->Add(new wxTextCtrl(box, wxID_AXIS_NAME, copy.GetName()), 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    titleRow->Add(new wxTextCtrl(box, wxID_AXIS_UNIT, copy.GetUnit(), wxDefaultPosition, wxSize(50, -1)), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 4);
    titleRow->Add(new wxButton(box, wxID_AXIS_TITLE, _("Change")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    attrBox->Add(titleRow, 0, wxEXPAND);

    // Tick-label format. A custom format is code: its box shows nothing to edit.
    auto* labelRow = new wxBoxSizer(wxHORIZONTAL);
    labelRow->Add(new wxStaticText(box, wxID_ANY, _("Labels")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    auto* kinds = new wxChoice(box, wxID_AXIS_KIND, wxDefaultPosition, wxDefaultSize, KindItems());
    SelectItem(kinds, kind);
    // The kind only reports what the format string amounts to. It is disabled because it changes
    // through the format box or the label setup, never by the user's choice.
    kinds->Disable();
    labelRow->Add(kinds, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    labelRow->Add(new wxTextCtrl(box, wxID_AXIS_FORMAT, labels.GetFormatString(), wxDefaultPosition,
                                 wxDefaultSize, kind == wxTICK_FORMAT_CUSTOM ? wxTE_READONLY : 0),
                  0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    labelRow->AddStretchSpacer();
    labelRow->Add(new wxButton(box, wxID_AXIS_LABELS, _("Change")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    attrBox->Add(labelRow, 0, wxEXPAND);

    // Time zone of date-time labels.
    auto* zoneRow = new wxBoxSizer(wxHORIZONTAL);
    zoneRow->Add(new wxStaticText(box, wxID_ANY, _("Time zone")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    auto* zones = new wxChoice(box, wxID_AXIS_TZONE, wxDefaultPosition, wxDefaultSize, TimeZoneItems());
    SelectItem(zones, labels.GetTimeZone());
    // The zone has a meaning for date-time labels only; OnLabels sets this state again after a
    // setup.
    zones->Enable(kind == wxTICK_FORMAT_TIME);
    zoneRow->Add(zones, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    attrBox->Add(zoneRow, 0, wxEXPAND);

    sizer->Add(attrBox, 0, wxEXPAND | wxALL, 4);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    sizer->Fit(this);
    SetAutoLayout(true);
    // Set last, because OnWidth and OnName ignore text events until then. An event raised while
    // the controls are being built would otherwise work on a dialog that is not complete.
    m_ready = true;
}

// Only asks for a repaint. The sample reads its axis when it paints, so a handler must change the
// copy and needs to pass nothing on.
void wxAxisAttrDlg::Redraw()
{
    m_sample->Refresh(true);
}

// Applies an end of the range while it is being typed, so unfinished entries are normal and are
// left in the box without a message. With a minimum of 10, typing 250 as the maximum passes
// through 2, which is not above 10 and is ignored, then 25 and 250, which are both applied.
void wxAxisAttrDlg::OnRange(wxCommandEvent& event)
{
    auto* field = Control<wxTextCtrl>(this, event.GetId());
    if (!field)
        return;
    wxCurvaAxis& axis = GetAttr();
    const bool isMin = event.GetId() == wxID_AXIS_MIN;
    double value = 0;
    if (!axis.TickLabels().Parse(field->GetValue(), value))
        return;
    const double lo = isMin ? value : axis.GetMin();
    const double hi = isMin ? axis.GetMax() : value;
    // Written as a negation so that a NaN, which compares false with everything, is refused as
    // well.
    if (!(lo < hi))
        return;
    if (axis.GetLogScale() && lo <= 0)
    {
        // ChangeValue, unlike SetValue, sends no text event, so putting the old end back does not
        // call this handler again. On a log axis from 1 to 100, a minimum of 0 turns back into 1.
        field->ChangeValue(axis.TickLabels().Format(isMin ? axis.GetMin() : axis.GetMax()));
        wxBell();
        return;
    }
    // The scale refuses ends it cannot hold (beyond a double's range); the box then shows them unapplied.
    if (!axis.SetRange(lo, hi))
        return;
    // A log axis gets here only with lo above zero, so this never disables the box while the log
    // scale is on.
    Control<wxCheckBox>(this, wxID_AXIS_LOG)->Enable(lo > 0);
    Redraw();
}

void wxAxisAttrDlg::OnPos(wxCommandEvent& event)
{
    GetAttr().SetPosition(event.IsChecked());
    Redraw();
}

void wxAxisAttrDlg::OnLog(wxCommandEvent& event)
{
    wxCurvaAxis& axis = GetAttr();
    // The box can be enabled with a minimum of zero or less if the axis came with the log scale on
    // and the user has just switched it off. Ticking it again is refused here, and the box is then
    // disabled until OnRange gets a positive minimum.
    if (event.IsChecked() && !(axis.GetMin() > 0))
    {
        auto* log = Control<wxCheckBox>(this, wxID_AXIS_LOG);
        log->SetValue(false);
        log->Disable();
        wxBell();
        return;
    }
    axis.SetLogScale(event.IsChecked());
    Redraw();
}

// Stores no width itself: SetValue sends a text event and OnWidth does the rest. Ticking writes
// 50, which becomes the band width, and unticking writes 0, which brings back the automatic band.
// ChangeValue would send no event and leave the axis as it was.
void wxAxisAttrDlg::OnFixedW(wxCommandEvent& event)
{
    auto* width = Control<wxTextCtrl>(this, wxID_AXIS_WIDTH);
    width->Enable(event.IsChecked());
    // The new text is an entry of the width box like a typed one.
    width->SetValue(wxString::Format("%d", event.IsChecked() ? kFixedWidth : 0));
}

void wxAxisAttrDlg::OnWidth(wxCommandEvent& event)
{
    if (!m_ready)
        return;
    auto* field = Control<wxTextCtrl>(this, event.GetId());
    long number = 0;
    // An empty box or a lone minus sign is not a number, so the last width stays in force while
    // the user types.
    if (!field || !field->GetValue().ToLong(&number, 10))
        return;
    // Setting a check box from code sends no check event, so this does not lead back to OnFixedW.
    Control<wxCheckBox>(this, wxID_AXIS_FIXEDW)->SetValue(number > 0);
    // A zero switches the box off just as unticking does; ticking "Fixed width" enables it again.
    if (number == 0)
        field->Disable();
    // Zero or less is the automatic band; SetWidth bounds what a screen cannot show.
    GetAttr().SetWidth(static_cast<int>(std::clamp(number, long(-kCurvaMaxWidth), long(kCurvaMaxWidth))));
    Redraw();
}

void wxAxisAttrDlg::OnDrawGrid(wxCommandEvent& event)
{
    GetAttr().SetGridVisible(event.IsChecked());
    Control<wxButton>(this, wxID_AXIS_GRIDPEN)->Enable(event.IsChecked());
    Redraw();
}

// The reference points into the sample's axis, so the assignment after OK is the whole edit. The
// pen dialog works on a pen of its own, and Cancel leaves this one unchanged.
void wxAxisAttrDlg::EditPen(wxPen& pen)
{
    wxPenAttrDlg dialog(this, pen, _("Set Pen Attributes"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    pen = dialog.GetPen();
    Redraw();
}

void wxAxisAttrDlg::OnPen(wxCommandEvent&)
{
    EditPen(GetAttr().Pen());
}

void wxAxisAttrDlg::OnGridPen(wxCommandEvent&)
{
    EditPen(GetAttr().GridPen());
}

// Serves three text boxes and tells them apart by the event's id. Each change of text is stored at
// once, without waiting for OK.
void wxAxisAttrDlg::OnName(wxCommandEvent& event)
{
    if (!m_ready)
        return;
    auto* field = Control<wxTextCtrl>(this, event.GetId());
    if (!field)
        return;
    wxCurvaAxis& axis = GetAttr();
    switch (event.GetId())
    {
        case wxID_AXIS_NAME:
            axis.SetName(field->GetValue());
            break;
        case wxID_AXIS_UNIT:
            axis.SetUnit(field->GetValue());
            break;
        case wxID_AXIS_FORMAT:
            // The checks of SetFormat keep a refused format away from printf: it is shown as typed.
            SelectItem(Control<wxChoice>(this, wxID_AXIS_KIND),
                       axis.TickLabels().SetFormat(field->GetValue()));
            break;
        default:
            return;
    }
    Redraw();
}

// The title text is built from name and unit, so the text dialog shows it read-only.
void wxAxisAttrDlg::OnTitle(wxCommandEvent&)
{
    wxCurvaAxis& axis = GetAttr();
    wxTextAttrDlg dialog(this, axis.Title(), wxTE_READONLY, _("Set Text Attributes"), nullptr);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Only the text part is taken over. The cast to a reference throws std::bad_cast if the dialog
    // ever returns an object that is not a wxCurvaText.
    axis.Title() = dynamic_cast<const wxCurvaText&>(dialog.GetAttr());
    Redraw();
}

// The setup works directly on the labels of the copy, so after OK only the controls have to catch
// up. The kind is read before the format box is written, because SetValue sends an event that
// makes OnName pass the string to SetFormat and select a kind of its own; the selection made
// afterwards has the last word. Custom labels have no string to enter, so the controls are left
// alone.
void wxAxisAttrDlg::OnLabels(wxCommandEvent&)
{
    wxCurvaTickLabels& labels = GetAttr().TickLabels();
    if (labels.SetupDlg(this, nullptr) != wxID_OK)
        return;
    const wxTickLabelFormat kind = labels.GetFormatType();
    if (kind != wxTICK_FORMAT_CUSTOM)
    {
        // An entry of the format box like a typed one.
        Control<wxTextCtrl>(this, wxID_AXIS_FORMAT)->SetValue(labels.GetFormatString());
        SelectItem(Control<wxChoice>(this, wxID_AXIS_KIND), kind);
        Control<wxChoice>(this, wxID_AXIS_TZONE)->Enable(kind == wxTICK_FORMAT_TIME);
    }
    Redraw();
}

void wxAxisAttrDlg::OnTZone(wxCommandEvent& event)
{
    // The item index goes in unconverted: item 13, GMT0, is stored as 13.
    GetAttr().TickLabels().SetTimeZone(event.GetSelection());
    Redraw();
}
