/*
 * Edits a pen through three drawn combo boxes and two plain lists, and shows the result as a line
 * in a sample window. The constructor hands the pen to the sample and selects the items that match
 * it. The handlers then change one attribute at a time through GetPen and refresh the sample,
 * which paints its line with the edited pen. The caller's pen is const here and is never written,
 * so the caller has to fetch the result itself after OK.
 */
#include "wxCurva/dialogs/curvapendlg.h"

#include "wxCurva/dialogs/curvalinestyle.h"
#include "wxCurva/dialogs/curvapentables.h"

#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

// clang-format off
wxBEGIN_EVENT_TABLE(wxPenAttrCtrl, wxWindow)
    EVT_PAINT(wxPenAttrCtrl::OnPaint)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(wxPenAttrDlg, wxDialog)
    EVT_CHOICE(wxID_PEN_CAP, wxPenAttrDlg::OnCap)
    EVT_CHOICE(wxID_PEN_JOIN, wxPenAttrDlg::OnJoin)
    EVT_COMBOBOX(wxID_PEN_COLOUR, wxPenAttrDlg::OnPen)
    EVT_COMBOBOX(wxID_PEN_STYLE, wxPenAttrDlg::OnPen)
    EVT_COMBOBOX(wxID_PEN_WIDTH, wxPenAttrDlg::OnPen)
wxEND_EVENT_TABLE()
// clang-format on

wxPenAttrCtrl::wxPenAttrCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                             const wxPen& pen, const wxBrush& brush)
    : wxWindow(parent, id, pos, size), m_pen(pen), m_brush(brush)
{
    SetMinSize(wxSize(-1, 60));
}

void wxPenAttrCtrl::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    // The background comes before SetPen, so its outline has the device context's default pen and
    // the edited pen draws the line alone. In a 200 x 60 window the line runs from (6, 30) to
    // (194, 30).
    dc.SetBrush(m_brush);
    dc.DrawRectangle(0, 0, size.x, size.y);
    dc.SetPen(m_pen);
    dc.DrawLine(6, size.y / 2, size.x - 6, size.y / 2);
}

wxPenAttrDlg::wxPenAttrDlg(wxWindow* parent, const wxPen& pen, const wxString& title)
    : wxDialog(parent, wxID_ANY, title)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* sampleBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Sample"));
    m_sample = new wxPenAttrCtrl(sampleBox->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize, pen,
                                 *wxWHITE_BRUSH);
    sampleBox->Add(m_sample, 1, wxEXPAND | wxALL, 4);
    sizer->Add(sampleBox, 1, wxEXPAND | wxALL, 4);

    auto* attrBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Attributes"));
    wxWindow* box = attrBox->GetStaticBox();
    auto* grid = new wxFlexGridSizer(5, 2, 4, 4);
    grid->AddGrowableCol(1);
    // Adds the two cells of one row, and the five calls fill the 5 x 2 grid. The controls are
    // created as children of box, like the labels, because they lie inside the static box.
    const auto row = [&](const wxString& label, wxWindow* control)
    {
        grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    };

    auto* colour =
        new wxChoiceLineStyle(box, wxID_PEN_COLOUR, wxDefaultPosition, wxDefaultSize, pen, wxPENATTR_COLOUR);
    const int colourIndex = CurvaPenColourIndex(pen.GetColour());
    // A colour outside the table selects the item after the last table colour, "Custom...". The
    // combo already holds the pen's colour and paints it there.
    colour->SetSelection(colourIndex < 0 ? static_cast<int>(kCurvaPenColourNums) : colourIndex);
    row(_("Pen colour"), colour);

    auto* style =
        new wxChoiceLineStyle(box, wxID_PEN_STYLE, wxDefaultPosition, wxDefaultSize, pen, wxPENATTR_STYLE);
    style->SetSelection(CurvaPenStyleIndex(pen.GetStyle()));
    row(_("Pen style"), style);

    auto* width =
        new wxChoiceLineStyle(box, wxID_PEN_WIDTH, wxDefaultPosition, wxDefaultSize, pen, wxPENATTR_WIDTH);
    width->SetSelection(CurvaPenWidthIndex(pen.GetWidth()));
    row(_("Pen width"), width);

    const wxString caps[] = {_("Round"), _("Projecting"), _("Butt")};
    auto* cap = new wxChoice(box, wxID_PEN_CAP, wxDefaultPosition, wxDefaultSize, 3, caps);
    // The item numbers have to match the order of kCurvaPenCaps, which OnCap indexes with the
    // selection. A cap that is neither projecting nor butt is shown as round.
    cap->SetSelection(pen.GetCap() == wxCAP_PROJECTING ? 1 : pen.GetCap() == wxCAP_BUTT ? 2 : 0);
    row(_("Pen cap"), cap);

    const wxString joins[] = {_("Round"), _("Bevel"), _("Miter")};
    auto* join = new wxChoice(box, wxID_PEN_JOIN, wxDefaultPosition, wxDefaultSize, 3, joins);
    // The same pairing holds for the joins: item 1 is bevel, 2 is miter and anything else 0, in
    // step with kCurvaPenJoins in OnJoin.
    join->SetSelection(pen.GetJoin() == wxJOIN_BEVEL ? 1 : pen.GetJoin() == wxJOIN_MITER ? 2 : 0);
    row(_("Pen join"), join);

    attrBox->Add(grid, 1, wxEXPAND | wxALL, 4);
    sizer->Add(attrBox, 0, wxEXPAND | wxALL, 4);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(sizer);
    sizer->SetSizeHints(this);
}

void wxPenAttrDlg::OnCap(wxCommandEvent& event)
{
    const int s = event.GetSelection();
    // The range test keeps a selection of -1 from indexing the table; round is the fallback, as in
    // the constructor.
    GetPen().SetCap(s >= 0 && s < 3 ? kCurvaPenCaps[s] : wxCAP_ROUND);
    m_sample->Refresh();
}

void wxPenAttrDlg::OnJoin(wxCommandEvent& event)
{
    const int s = event.GetSelection();
    GetPen().SetJoin(s >= 0 && s < 3 ? kCurvaPenJoins[s] : wxJOIN_ROUND);
    m_sample->Refresh();
}

// Arrives after the combo's own OnSelect has updated its pen and skipped the event; a cancelled
// custom colour never gets here. Only the attribute named by the id is copied, because the combo's
// pen is otherwise the stock black one. Choosing a new style for a red pen of width 3 keeps it red
// and 3 wide, whereas assigning the whole pen would lose both.
void wxPenAttrDlg::OnPen(wxCommandEvent& event)
{
    const auto* combo = dynamic_cast<wxChoiceLineStyle*>(event.GetEventObject());
    if (!combo)
        return;
    const wxPen chosen = combo->GetPen();
    switch (event.GetId())
    {
        case wxID_PEN_COLOUR:
            GetPen().SetColour(chosen.GetColour());
            break;
        case wxID_PEN_STYLE:
            GetPen().SetStyle(chosen.GetStyle());
            break;
        case wxID_PEN_WIDTH:
            GetPen().SetWidth(chosen.GetWidth());
            break;
    }
    m_sample->Refresh();
}
