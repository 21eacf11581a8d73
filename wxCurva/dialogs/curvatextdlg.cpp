/*
 * Edits three kinds of chart text through one working copy, a text object held by the sample
 * control. The constructor converts the given attributes with SampleOf, fills the controls from
 * the copy and leaves out or disables those the given kind has no use for. The handlers write
 * straight into the copy and repaint the sample, so no step on OK is needed to collect values. The
 * position fields depend on the binding choices: an axis item carries the axis's tick labels as
 * client data, with which ShowPosition formats a position and DoParse reads one.
 */
#include "wxCurva/dialogs/curvatextdlg.h"

#include "wxCurva/control/chartbase.h"
#include "wxCurva/objects/curvaticks.h"

#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/dcbuffer.h>
#include <wx/fontdlg.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valnum.h>

// clang-format off
wxBEGIN_EVENT_TABLE(wxCurvaTextAttrCtrl, wxWindow)
    EVT_PAINT(wxCurvaTextAttrCtrl::OnPaint)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(wxTextAttrDlg, wxDialog)
    EVT_BUTTON(wxID_TEXT_FONT, wxTextAttrDlg::OnFont)
    EVT_CHOICE(wxID_TEXT_BACKMODE, wxTextAttrDlg::OnBackMode)
    EVT_BUTTON(wxID_TEXT_BACKCOLOUR, wxTextAttrDlg::OnBackColor)
    EVT_TEXT(wxID_TEXT_STRING, wxTextAttrDlg::OnText)
    EVT_TEXT(wxID_TEXT_X, wxTextAttrDlg::OnText)
    EVT_TEXT(wxID_TEXT_Y, wxTextAttrDlg::OnText)
    EVT_CHOICE(wxID_TEXT_BINDH, wxTextAttrDlg::OnBindH)
    EVT_CHOICE(wxID_TEXT_BINDV, wxTextAttrDlg::OnBindV)
    EVT_CHOICE(wxID_TEXT_ALIGNH, wxTextAttrDlg::OnAlignH)
    EVT_CHOICE(wxID_TEXT_ALIGNV, wxTextAttrDlg::OnAlignV)
    EVT_CHOICE(wxID_TEXT_JUSTIFH, wxTextAttrDlg::OnJustifH)
    EVT_CHOICE(wxID_TEXT_JUSTIFV, wxTextAttrDlg::OnJustifV)
    EVT_CHOICE(wxID_TEXT_ANGLE, wxTextAttrDlg::OnAngle)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
enum
{
    // These masks gather the bits one binding choice can set. The handlers clear the whole mask
    // before they set one bit, so an old binding does not linger and the other direction stays
    // untouched.
    kBindH = wxCURVA_ALIGN_HCENTRE | wxCURVA_ALIGN_RIGHT | wxCURVA_BIND_X_VALUE,
    kBindV = wxCURVA_ALIGN_VCENTRE | wxCURVA_ALIGN_BOTTOM | wxCURVA_BIND_Y_VALUE,
    // Items of a binding choice from this one on name axes.
    kFirstAxisItem = 3,
    // Vertical justification: kept with the alignment, not used in drawing.
    kJustifyVCentre = 0x80,
    kJustifyBottom = 0x40
};

// A text object edits every kind of text: a text is centred in the plot area, plain attributes show a
// sample string.
wxCurvaTextObj SampleOf(const wxCurvaTextAttr& attr)
{
    // The text object is tested before the plain text because it is also a wxCurvaText: in the
    // other order its binding and position would be replaced by the centred defaults.
    if (const auto* obj = dynamic_cast<const wxCurvaTextObj*>(&attr))
        return *obj;
    const int centred = wxCURVA_ALIGN_HCENTRE | wxCURVA_ALIGN_VCENTRE;
    if (const auto* text = dynamic_cast<const wxCurvaText*>(&attr))
        return wxCurvaTextObj(*text, centred, 0, 0, 0);
    return wxCurvaTextObj(wxCurvaText(attr, _("Sample"), wxPoint(0, 0), 0), centred, 0, 0, 0);
}

// The item of an alignment choice: 1 for the first bit, 2 for the second, else 0.
int AlignItem(int bits, int first, int second)
{
    // The first bit wins if both are set. With neither, item 0 stands for left or top, which have
    // no bit of their own.
    return (bits & first) ? 1 : (bits & second) ? 2 : 0;
}

wxChoice* MakeChoice(wxWindow* parent, int id, const wxArrayString& items, int selection)
{
    auto* choice = new wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, items);
    // An index outside the items, such as -1, leaves the choice without a selection. The binding
    // choices rely on this, as their axis items are appended later and the selection is made after
    // that.
    if (selection >= 0 && selection < static_cast<int>(choice->GetCount()))
        choice->SetSelection(selection);
    return choice;
}

wxArrayString Items(std::initializer_list<wxString> texts)
{
    wxArrayString items;
    for (const wxString& text : texts)
        items.Add(text);
    return items;
}
} // namespace

wxCurvaTextAttrCtrl::wxCurvaTextAttrCtrl(wxWindow* parent, const wxCurvaTextObj& text)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize), m_text(text), m_brush(*wxWHITE_BRUSH)
{
    SetMinSize(wxSize(-1, 120));
    // wxBufferedPaintDC needs this style: the background is not erased before painting, so OnPaint
    // has to cover the whole client area, which the first rectangle in DrawSample does.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

void wxCurvaTextAttrCtrl::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    DrawSample(dc, GetClientSize());
}

void wxCurvaTextAttrCtrl::DrawSample(wxDC& dc, const wxSize& size)
{
    const int w = size.x, h = size.y;
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(m_brush);
    dc.DrawRectangle(0, 0, w, h);
    const wxColour grey(192, 192, 192);
    dc.SetPen(wxPen(grey, 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The inner frame stands for the plot area, 16 pixels in from each side; the binding edges
    // below lie on it.
    dc.DrawRectangle(16, 16, w - 32, h - 32);

    // The sample has no axes: positions in data units stay at the binding's edge.
    const int binding = m_text.GetBind();
    // The anchor starts at the binding's edge and a pixel position is added to it. At w = 200 the
    // left, centre and right edges are 16, 100 and 184, so a right binding with X = 5 puts the
    // anchor at 189.
    int x = (binding & wxCURVA_ALIGN_HCENTRE) ? w / 2 : (binding & wxCURVA_ALIGN_RIGHT) ? w - 16 : 16;
    if (!(binding & wxCURVA_BIND_X_VALUE))
        x += static_cast<int>(m_text.GetX());
    // This works as for x. Y is added in device coordinates, so a positive value moves the text
    // down.
    int y = (binding & wxCURVA_ALIGN_VCENTRE) ? h / 2 : (binding & wxCURVA_ALIGN_BOTTOM) ? h - 16 : 16;
    if (!(binding & wxCURVA_BIND_Y_VALUE))
        y += static_cast<int>(m_text.GetY());

    int tw = 0, th = 0;
    // The qualified calls here and below select the base classes' versions, which work from the
    // given text and point and need no axes or plot area.
    m_text.wxCurvaText::GetExtent(&dc, &tw, &th);
    const int alignment = m_text.GetAlignment();
    // The alignment says which part of the text sits on the anchor. With x = 100 and tw = 40 the
    // box starts at 80 when centred, at 60 when right aligned and at 100 when left aligned.
    const int left = (alignment & wxCURVA_ALIGN_HCENTRE) ? x - tw / 2
                     : (alignment & wxCURVA_ALIGN_RIGHT) ? x - tw
                                                         : x;
    const int top = (alignment & wxCURVA_ALIGN_VCENTRE)  ? y - th / 2
                    : (alignment & wxCURVA_ALIGN_BOTTOM) ? y - th
                                                         : y;
    dc.SetPen(wxPen(grey, 1, wxPENSTYLE_DOT));
    dc.DrawRectangle(left, top, tw, th);

    // The text gets the anchor and the alignment, not the corner computed above; the dotted box
    // follows the same rule, so a change to one has to be made in the other.
    m_text.wxCurvaTextAttr::Draw(&dc, m_text.GetText(), wxPoint(x, y), alignment);

    // The red cross marks the anchor and is drawn last to stay on top of the text. DrawLine leaves
    // out the end point, so x - 2 to x + 3 covers five pixels centred on x.
    dc.SetPen(*wxRED_PEN);
    dc.DrawLine(x - 2, y, x + 3, y);
    dc.DrawLine(x, y - 2, x, y + 3);
}

wxTextAttrDlg::wxTextAttrDlg(wxWindow* parent, const wxCurvaTextAttr& attr, long textStyle,
                             const wxString& title, wxWindow* chart)
    : wxDialog(parent, wxID_ANY, title)
{
    // The kind is taken from the caller's attributes, because the sample's copy is a text object
    // in every case.
    const bool isObj = dynamic_cast<const wxCurvaTextObj*>(&attr) != nullptr;
    const bool isText = dynamic_cast<const wxCurvaText*>(&attr) != nullptr;
    // The chart may be null or another kind of window; the binding choices then offer just the
    // three edges.
    auto* curva = dynamic_cast<wxCurvaBase*>(chart);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* sampleBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Sample"));
    m_sample = new wxCurvaTextAttrCtrl(sampleBox->GetStaticBox(), SampleOf(attr));
    sampleBox->Add(m_sample, 1, wxEXPAND | wxALL, 4);
    sizer->Add(sampleBox, 1, wxEXPAND | wxALL, 4);

    // This refers to the sample's own copy, from which the controls are filled; the caller's
    // attributes are not written to.
    wxCurvaTextObj& text = m_sample->Text();
    auto* attrBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Attributes"));
    wxWindow* box = attrBox->GetStaticBox();

    const wxSize stringSize(-1, (textStyle & wxTE_MULTILINE) ? 64 : -1);
    auto* string =
        new wxTextCtrl(box, wxID_TEXT_STRING, text.GetText(), wxDefaultPosition, stringSize, textStyle);
    // For plain attributes the string is the made-up sample text, so it cannot be edited.
    string->Enable(isText);
    auto* stringRow = new wxBoxSizer(wxHORIZONTAL);
    stringRow->Add(string, 1, wxALL | wxALIGN_CENTER_VERTICAL, 4);
    stringRow->Add(new wxButton(box, wxID_TEXT_FONT, _("Font")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 4);
    attrBox->Add(stringRow, 0, wxEXPAND);

    const bool transparent = text.GetBackgroundMode() == wxTRANSPARENT;
    auto* backRow = new wxBoxSizer(wxHORIZONTAL);
    backRow->Add(MakeChoice(box, wxID_TEXT_BACKMODE,
                            Items({_("Solid background"), _("Transparent background")}), transparent ? 1 : 0),
                 1, wxALL | wxALIGN_CENTER_VERTICAL, 4);
    m_backColour = new wxButton(box, wxID_TEXT_BACKCOLOUR, _("Background colour"));
    // The background colour has no effect while the background is transparent; OnBackMode keeps
    // the button in step later.
    m_backColour->Enable(!transparent);
    backRow->Add(m_backColour, 0, wxALL | wxALIGN_CENTER_VERTICAL, 4);
    attrBox->Add(backRow, 0, wxEXPAND);

    if (isObj)
    {
        const int binding = text.GetBind();
        auto* bindH = MakeChoice(box, wxID_TEXT_BINDH,
                                 Items({_("Left binding"), _("Centre binding"), _("Right binding")}), -1);
        auto* bindV = MakeChoice(box, wxID_TEXT_BINDV,
                                 Items({_("Top binding"), _("Centre binding"), _("Bottom binding")}), -1);
        if (curva)
        {
            // The client data is a borrowed pointer into the chart's axis, so the axes must
            // outlive the dialog. The three edge items carry none, which is why the readers ask
            // for it only from kFirstAxisItem on.
            bindH->Append(curva->AxisX().GetName(), &curva->AxisX().TickLabels());
            for (unsigned k = 0; k < curva->AxisYNums(); ++k)
                bindV->Append(curva->AxisY(k).GetName(), &curva->AxisY(k).TickLabels());
        }
        const int itemH = (binding & wxCURVA_BIND_X_VALUE)
                              ? kFirstAxisItem
                              : AlignItem(binding, wxCURVA_ALIGN_HCENTRE, wxCURVA_ALIGN_RIGHT);
        // Vertical axis k is item 3 + k, so a text bound to axis 2 selects item 5. OnBindV
        // reverses this sum.
        const int itemV = (binding & wxCURVA_BIND_Y_VALUE)
                              ? kFirstAxisItem + text.GetAxis()
                              : AlignItem(binding, wxCURVA_ALIGN_VCENTRE, wxCURVA_ALIGN_BOTTOM);
        // A binding to an axis the chart does not offer selects nothing.
        if (itemH < static_cast<int>(bindH->GetCount()))
            bindH->SetSelection(itemH);
        if (itemV < static_cast<int>(bindV->GetCount()))
            bindV->SetSelection(itemV);

        auto* grid = new wxFlexGridSizer(2, 4, 4, 4);
        grid->AddGrowableCol(1);
        const auto row = [&](const wxString& label, wxChoice* choice, int labelId, int fieldId)
        {
            grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
            grid->Add(choice, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
            grid->Add(new wxStaticText(box, labelId, wxString()), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
            grid->Add(new wxTextCtrl(box, fieldId, wxString(), wxDefaultPosition, wxSize(64, -1)), 0,
                      wxALIGN_CENTER_VERTICAL);
        };
        row(_("Horizontal binding"), bindH, wxID_TEXT_XLABEL, wxID_TEXT_X);
        row(_("Vertical binding"), bindV, wxID_TEXT_YLABEL, wxID_TEXT_Y);
        attrBox->Add(grid, 0, wxEXPAND | wxALL, 4);
        // ShowPosition finds its controls by id and reads the selected item, so it has to come
        // after the rows are built and the bindings selected.
        ShowPosition(wxID_TEXT_BINDH, wxID_TEXT_X, wxID_TEXT_XLABEL, text.GetX(),
                     (binding & wxCURVA_BIND_X_VALUE) != 0);
        ShowPosition(wxID_TEXT_BINDV, wxID_TEXT_Y, wxID_TEXT_YLABEL, text.GetY(),
                     (binding & wxCURVA_BIND_Y_VALUE) != 0);
    }

    // A text has four alignment and justification rows besides the angle; plain attributes have
    // the angle alone.
    auto* grid = new wxFlexGridSizer(isText ? 5 : 1, 2, 4, 4);
    grid->AddGrowableCol(1);
    const auto row = [&](const wxString& label, wxChoice* choice)
    {
        grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(choice, 1, wxEXPAND);
    };
    if (isText)
    {
        const int alignment = text.GetAlignment();
        row(_("Horizontal alignment"),
            MakeChoice(box, wxID_TEXT_ALIGNH,
                       Items({_("Left alignment"), _("Centre alignment"), _("Right alignment")}),
                       AlignItem(alignment, wxCURVA_ALIGN_HCENTRE, wxCURVA_ALIGN_RIGHT)));
        row(_("Vertical alignment"),
            MakeChoice(box, wxID_TEXT_ALIGNV,
                       Items({_("Top alignment"), _("Centre alignment"), _("Bottom alignment")}),
                       AlignItem(alignment, wxCURVA_ALIGN_VCENTRE, wxCURVA_ALIGN_BOTTOM)));
        row(_("Horizontal justification"),
            MakeChoice(box, wxID_TEXT_JUSTIFH,
                       Items({_("Left justify"), _("Centre justify"), _("Right justify")}),
                       AlignItem(alignment, wxCURVA_ALIGN_LINE_CENTRE, wxCURVA_ALIGN_LINE_RIGHT)));
        row(_("Vertical justification"),
            MakeChoice(box, wxID_TEXT_JUSTIFV,
                       Items({_("Top justify"), _("Centre justify"), _("Bottom justify")}),
                       AlignItem(alignment, kJustifyVCentre, kJustifyBottom)));
    }
    // The item index is the angle in quarter turns: 270 / 90 = 3. An angle of 360 would give 4 and
    // select nothing, while 45 is cut down to item 0.
    row(_("Angle (0, 90, 180, 270)"),
        MakeChoice(box, wxID_TEXT_ANGLE, Items({"0", "90", "180", "270"}), text.GetAngle() / 90));
    attrBox->Add(grid, 0, wxEXPAND | wxALL, 4);
    sizer->Add(attrBox, 0, wxEXPAND | wxALL, 4);

    sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(sizer);
    // The fitted size becomes the smallest one, so the user cannot shrink the dialog until
    // controls are cut off.
    SetMinSize(GetSize());
}

// Sets label, validator, text and enabled state of one position field to suit the binding. It runs
// at construction and after each change of binding, and does nothing if one of the three controls
// does not exist.
void wxTextAttrDlg::ShowPosition(int choiceId, int fieldId, int labelId, double value, bool units)
{
    auto* choice = dynamic_cast<wxChoice*>(FindWindow(choiceId));
    auto* field = dynamic_cast<wxTextCtrl*>(FindWindow(fieldId));
    auto* label = FindWindow(labelId);
    if (!choice || !field || !label)
        return;
    const bool isX = fieldId == wxID_TEXT_X;
    label->SetLabel(units ? (isX ? _("X (units)") : _("Y (units)")) : (isX ? _("X (pix)") : _("Y (pix)")));
    if (!units)
    {
        // Pixel positions are whole numbers, so the validator filters the typing and the value is
        // rounded for display: 12.6 reads 13.
        field->SetValidator(wxIntegerValidator<int>());
        // ChangeValue, unlike SetValue, sends no text event. Otherwise OnText would run, parse the
        // rounded text and overwrite the exact position.
        field->ChangeValue(wxString::Format("%.0f", value));
        field->Enable();
        return;
    }
    // The integer validator of an earlier pixel binding has to go, as it would reject fractions
    // and other text the tick labels may produce.
    field->SetValidator(wxDefaultValidator);
    const int item = choice->GetSelection();
    // Without an axis item there are no labels, for example when the text is bound to an axis the
    // chart does not offer. The value is then shown as a plain number and the field is disabled.
    const auto* labels =
        item >= kFirstAxisItem ? static_cast<const wxCurvaTickLabels*>(choice->GetClientData(item)) : nullptr;
    field->ChangeValue(labels ? labels->Format(value) : wxString::Format("%.6g", value));
    // The field accepts input only if the labels can turn text back into a value.
    field->Enable(labels && labels->CanParse());
}

bool wxTextAttrDlg::DoParse(int choiceId, const wxString& text, double& value)
{
    auto* choice = dynamic_cast<wxChoice*>(FindWindow(choiceId));
    if (!choice)
        return false;
    const int item = choice->GetSelection();
    // No selection counts as -1 and is read as a plain number too, like the three edge items.
    if (item < kFirstAxisItem)
        return text.ToDouble(&value);
    const auto* labels = static_cast<const wxCurvaTickLabels*>(choice->GetClientData(item));
    // An axis item accepts what its labels can parse, the counterpart of the Format call in
    // ShowPosition.
    return labels && labels->Parse(text, value);
}

void wxTextAttrDlg::OnFont(wxCommandEvent&)
{
    wxCurvaTextObj& text = m_sample->Text();
    wxFontData data;
    // The font dialog edits the text colour along with the font, so both are passed in and both
    // are taken back on OK.
    data.SetInitialFont(text.Font());
    data.SetColour(text.GetForegroundColor());
    wxFontDialog dialog(this, data);
    if (dialog.ShowModal() == wxID_OK)
    {
        text.Font() = dialog.GetFontData().GetChosenFont();
        text.SetForegroundColor(dialog.GetFontData().GetColour());
    }
    m_sample->Refresh();
}

void wxTextAttrDlg::OnBackMode(wxCommandEvent& event)
{
    // The event carries the item index; item 0 is the solid background, in the order the
    // constructor lists them.
    const bool solid = event.GetInt() == 0;
    m_sample->Text().SetBackgroundMode(solid ? wxSOLID : wxTRANSPARENT);
    m_backColour->Enable(solid);
    m_sample->Refresh();
}

void wxTextAttrDlg::OnBackColor(wxCommandEvent&)
{
    wxCurvaTextObj& text = m_sample->Text();
    wxColourData data;
    data.SetColour(text.GetBackgroundColor());
    wxColourDialog dialog(this, &data);
    if (dialog.ShowModal() == wxID_OK)
        text.SetBackgroundColor(dialog.GetColourData().GetColour());
    m_sample->Refresh();
}

// This runs on each change of the text, so half-typed numbers come through here as well. A lone
// minus sign does not parse: the bell sounds and the last valid position stays in force.
void wxTextAttrDlg::OnText(wxCommandEvent& event)
{
    wxCurvaTextObj& text = m_sample->Text();
    const wxString value = event.GetString();
    double position = 0;
    switch (event.GetId())
    {
        case wxID_TEXT_STRING:
            text.SetText(value);
            break;
        case wxID_TEXT_X:
            if (DoParse(wxID_TEXT_BINDH, value, position))
                text.SetX(position);
            else
                wxBell();
            break;
        case wxID_TEXT_Y:
            if (DoParse(wxID_TEXT_BINDV, value, position))
                text.SetY(position);
            else
                wxBell();
            break;
        default:
            break;
    }
    m_sample->Refresh();
}

void wxTextAttrDlg::OnBindH(wxCommandEvent& event)
{
    wxCurvaTextObj& text = m_sample->Text();
    static const int bits[] = {0, wxCURVA_ALIGN_HCENTRE, wxCURVA_ALIGN_RIGHT, wxCURVA_BIND_X_VALUE};
    const int item = event.GetInt();
    // The index doubles as a position in the table, where item 3 is the single horizontal axis;
    // anything outside falls back to left.
    const int bit = item >= 0 && item <= kFirstAxisItem ? bits[item] : 0;
    text.SetBind((text.GetBind() & ~kBindH) | bit);
    // The stored number is not converted between pixels and units: with X = 40, choosing the axis
    // turns 40 pixels into 40 units, and the field is rewritten to show it.
    ShowPosition(wxID_TEXT_BINDH, wxID_TEXT_X, wxID_TEXT_XLABEL, text.GetX(), bit == wxCURVA_BIND_X_VALUE);
    m_sample->Refresh();
}

void wxTextAttrDlg::OnBindV(wxCommandEvent& event)
{
    wxCurvaTextObj& text = m_sample->Text();
    static const int bits[] = {0, wxCURVA_ALIGN_VCENTRE, wxCURVA_ALIGN_BOTTOM};
    const int item = event.GetInt();
    const bool axis = item >= kFirstAxisItem;
    // The table covers the edge items alone, so axis items are handled before it is read, and a
    // missing selection, -1, gives the top binding.
    const int bit = axis ? wxCURVA_BIND_Y_VALUE : item > 0 ? bits[item] : 0;
    text.SetBind((text.GetBind() & ~kBindV) | bit);
    // Item 4 selects axis 1. An edge binding resets the axis to 0, so no old axis number stays
    // behind.
    text.SetAxis(axis ? item - kFirstAxisItem : 0);
    ShowPosition(wxID_TEXT_BINDV, wxID_TEXT_Y, wxID_TEXT_YLABEL, text.GetY(), axis);
    m_sample->Refresh();
}

// The reverse of AlignItem: item 1 sets the first bit, item 2 the second and item 0 neither. The
// mask has to contain both bits, or an earlier choice would survive. For vertical justification
// the mask is 0xC0, so going from centre to bottom turns 0x80 into 0x40 and keeps the other
// alignment bits.
void wxTextAttrDlg::SetAlignmentBits(int mask, int first, int second, int item)
{
    wxCurvaTextObj& text = m_sample->Text();
    const int bit = item == 1 ? first : item == 2 ? second : 0;
    text.SetAlignment((text.GetAlignment() & ~mask) | bit);
    m_sample->Refresh();
}

void wxTextAttrDlg::OnAlignH(wxCommandEvent& event)
{
    SetAlignmentBits(0x300, wxCURVA_ALIGN_HCENTRE, wxCURVA_ALIGN_RIGHT, event.GetInt());
}

void wxTextAttrDlg::OnAlignV(wxCommandEvent& event)
{
    SetAlignmentBits(0xC00, wxCURVA_ALIGN_VCENTRE, wxCURVA_ALIGN_BOTTOM, event.GetInt());
}

void wxTextAttrDlg::OnJustifH(wxCommandEvent& event)
{
    SetAlignmentBits(0x30, wxCURVA_ALIGN_LINE_CENTRE, wxCURVA_ALIGN_LINE_RIGHT, event.GetInt());
}

void wxTextAttrDlg::OnJustifV(wxCommandEvent& event)
{
    SetAlignmentBits(kJustifyVCentre | kJustifyBottom, kJustifyVCentre, kJustifyBottom, event.GetInt());
}

void wxTextAttrDlg::OnAngle(wxCommandEvent& event)
{
    // Item 3 gives 270 degrees, the inverse of the division by 90 in the constructor.
    m_sample->Text().SetAngle(event.GetInt() * 90);
    m_sample->Refresh();
}
