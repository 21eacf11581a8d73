/*
 * Edits a clone of a plot and previews it with the plot's own Draw. The preview control owns the
 * clone and the dialog reaches it through GetAttr, so there is a single copy of the edits. Style
 * and pen changes go into the clone at once and repaint the preview, whereas name, unit,
 * description and visibility wait in their controls until OnOK reads them. The clone is destroyed
 * with the dialog, so after OK the caller has to copy it while the dialog still exists.
 */
#include "wxCurva/dialogs/curvaplotdlg.h"

#include "wxCurva/dialogs/curvapendlg.h"
#include "wxCurva/objects/curvaaxis.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// clang-format off
wxBEGIN_EVENT_TABLE(wxPlotAttrCtrl, wxWindow)
    EVT_PAINT(wxPlotAttrCtrl::OnPaint)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(wxPlotAttrDlg, wxDialog)
    EVT_BUTTON(wxID_PLOT_PEN, wxPlotAttrDlg::OnPen)
    EVT_CHOICE(wxID_PLOT_STYLE, wxPlotAttrDlg::OnStyle)
    EVT_BUTTON(wxID_OK, wxPlotAttrDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
template <class T>
T* Control(wxWindow* dialog, int id)
{
    // FindWindow searches children recursively, which is needed because the fields sit inside
    // static boxes. An id that is not found, or a control of another type, gives null.
    return dynamic_cast<T*>(dialog->FindWindow(id));
}
} // namespace

wxPlotAttrCtrl::wxPlotAttrCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                               const wxCurvaPlotAttr& attr, const wxBrush& brush)
    : wxWindow(parent, id, pos, size), m_attr(attr.Clone()), m_brush(brush)
{
    SetMinSize(wxSize(-1, 60));
}

void wxPlotAttrCtrl::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    DrawSample(dc, GetClientSize());
}

void wxPlotAttrCtrl::DrawSample(wxDC& dc, const wxSize& size)
{
    const wxRect area(0, 0, size.x, size.y);
    dc.SetBrush(m_brush);
    dc.DrawRectangle(area);
    const vData& data = m_attr->Data();
    // Without values there is no range to map, so an empty plot shows just the frame.
    if (data.GetSize() == 0)
        return;
    // The axes only map the data onto the panel; they are not drawn. A range they refuse (all values
    // equal) leaves them at their default.
    wxCurvaAxis x(wxString(), *wxBLACK_PEN, wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
    wxCurvaAxis y(wxString(), *wxBLACK_PEN, wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
    // The horizontal range comes from the data's X object, the vertical one from the values
    // themselves.
    x.SetRange(data.GetX()->GetMin(), data.GetX()->GetMax());
    y.SetRange(data.GetMin(), data.GetMax());
    m_attr->Draw(&dc, area, x, y);
}

wxPlotAttrDlg::wxPlotAttrDlg(wxWindow* parent, const wxCurvaPlotAttr& attr, const wxString& title)
    : wxDialog(parent, wxID_ANY, title)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* sampleBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Sample"));
    // Controls laid out by a static box sizer are made children of its static box, here and in the
    // boxes below.
    m_sample = new wxPlotAttrCtrl(sampleBox->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize, attr,
                                  *wxWHITE_BRUSH);
    sampleBox->Add(m_sample, 1, wxEXPAND | wxALL, 4);
    sizer->Add(sampleBox, 1, wxEXPAND | wxALL, 4);

    auto* attrBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Attributes"));
    wxWindow* box = attrBox->GetStaticBox();

    auto* statsBox = new wxStaticBoxSizer(wxHORIZONTAL, box, wxString());
    wxWindow* stats = statsBox->GetStaticBox();
    const auto statistic = [&](const wxString& label, const wxString& value)
    {
        statsBox->Add(new wxStaticText(stats, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        statsBox->Add(
            new wxTextCtrl(stats, wxID_ANY, value, wxDefaultPosition, wxSize(60, -1), wxTE_READONLY), 0,
            wxRIGHT, 5);
    };
    // The format shows four significant digits and keeps trailing zeros: 1.5 reads 1.500.
    statistic(_("Min"), wxString::Format("%#.4g", attr.GetRealMin()));
    statistic(_("Max"), wxString::Format("%#.4g", attr.GetRealMax()));
    statistic(_("Len"), wxString::Format("%d", static_cast<int>(attr.Data().GetSize())));
    attrBox->Add(statsBox, 0, wxEXPAND);

    auto* visibleRow = new wxBoxSizer(wxHORIZONTAL);
    auto* visible = new wxCheckBox(box, wxID_PLOT_VISIBLE, _("Visible"));
    visible->SetValue(attr.GetVisible());
    visibleRow->Add(visible, 0, wxALL, 4);
    visibleRow->AddStretchSpacer();
    visibleRow->Add(new wxButton(box, wxID_PLOT_PEN, _("Pen")), 0, wxALL, 4);
    attrBox->Add(visibleRow, 0, wxEXPAND);

    auto* grid = new wxFlexGridSizer(4, 2, 4, 4);
    grid->AddGrowableCol(1);
    const auto row = [&](const wxString& label, wxWindow* control)
    {
        grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    };
    auto* styles = new wxChoice(box, wxID_PLOT_STYLE);
    // Names are appended in the order of the style numbers, so the index of an item is the number
    // OnStyle hands to SetStyle.
    for (unsigned style = 0; style < attr.GetStyleNums(); ++style)
        styles->Append(attr.GetStyleName(style));
    const int style = attr.GetStyle();
    // A style number beyond the names selects nothing: with three names, 3 gives wxNOT_FOUND.
    styles->SetSelection(style >= 0 && style < static_cast<int>(styles->GetCount()) ? style : wxNOT_FOUND);
    row(_("Plot style"), styles);
    row(_("Name"), new wxTextCtrl(box, wxID_PLOT_NAME, attr.GetName()));
    row(_("Unit"), new wxTextCtrl(box, wxID_PLOT_UNIT, attr.GetUnit()));
    row(_("Description"), new wxTextCtrl(box, wxID_PLOT_DESC, attr.GetDesc()));
    attrBox->Add(grid, 0, wxEXPAND | wxALL, 4);
    sizer->Add(attrBox, 0, wxEXPAND | wxALL, 4);

    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizer(sizer);
    // The minimum size is computed from the contents, so this comes after the last control has
    // been added.
    sizer->SetSizeHints(this);
    sizer->Fit(this);
}

void wxPlotAttrDlg::OnStyle(wxCommandEvent& event)
{
    GetAttr().SetStyle(event.GetSelection());
    m_sample->Refresh();
}

void wxPlotAttrDlg::OnPen(wxCommandEvent&)
{
    // The pen dialog works on its own copy, so leaving it with Cancel needs no undoing here.
    wxPenAttrDlg dialog(this, GetAttr().Pen(), _("Set Pen Attributes"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    // GetPen refers to a pen inside the local dialog, so it is copied before the dialog goes out
    // of scope.
    GetAttr().Pen() = dialog.GetPen();
    m_sample->Refresh();
}

void wxPlotAttrDlg::OnOK(wxCommandEvent&)
{
    wxCurvaPlotAttr& attr = GetAttr();
    attr.SetName(Control<wxTextCtrl>(this, wxID_PLOT_NAME)->GetValue());
    attr.SetUnit(Control<wxTextCtrl>(this, wxID_PLOT_UNIT)->GetValue());
    attr.SetDesc(Control<wxTextCtrl>(this, wxID_PLOT_DESC)->GetValue());
    attr.SetVisible(Control<wxCheckBox>(this, wxID_PLOT_VISIBLE)->GetValue());
    // The event is not skipped, so wxDialog's own OK handling, with its validation and data
    // transfer, does not run; this call is what closes the dialog.
    EndModal(wxID_OK);
}
