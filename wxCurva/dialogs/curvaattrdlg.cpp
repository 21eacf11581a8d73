/*
 * Edits a chart's looks on a clone that doubles as the sample, so the chart passed in is not
 * changed here. The constructor fills the controls from the clone; afterwards the handlers write
 * their settings to the clone and repaint it. Axes, plots and texts are found by their position in
 * a list and renderers by a quoted name, so the code that fills a list and the handler that reads
 * it must change together. Handlers look controls up by id rather than keeping pointers.
 */
#include "wxCurva/dialogs/curvaattrdlg.h"

#include "wxCurva/control/chartbase.h"
#include "wxCurva/control/curvarenderer.h"
#include "wxCurva/dialogs/curvapendlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/intl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// clang-format off
wxBEGIN_EVENT_TABLE(wxCurvaAttrDlg, wxDialog)
    EVT_TEXT(wxID_CHART_TITLE, wxCurvaAttrDlg::OnText)
    EVT_BUTTON(wxID_CHART_TITLE_CHANGE, wxCurvaAttrDlg::OnTitle)
    EVT_BUTTON(wxID_CHART_BACKGROUND, wxCurvaAttrDlg::OnWColor)
    EVT_CHECKBOX(wxID_CHART_FILL, wxCurvaAttrDlg::OnTransparent)
    EVT_BUTTON(wxID_CHART_BRUSH, wxCurvaAttrDlg::OnPColor)
    EVT_BUTTON(wxID_CHART_PEN, wxCurvaAttrDlg::OnPen)
    EVT_BUTTON(wxID_CHART_AXIS_CHANGE, wxCurvaAttrDlg::OnAxisChange)
    EVT_BUTTON(wxID_CHART_PLOT_CHANGE, wxCurvaAttrDlg::OnPlotChange)
    EVT_BUTTON(wxID_CHART_TEXT_CHANGE, wxCurvaAttrDlg::OnTextChange)
    EVT_CHOICE(wxID_CHART_ENGINE, wxCurvaAttrDlg::OnDrawEngine)
    EVT_CHECKBOX(wxID_CHART_BUFFERED, wxCurvaAttrDlg::OnDrawBuff)
    EVT_CHECKBOX(wxID_CHART_LEGEND_VISIBLE, wxCurvaAttrDlg::OnLegendVisible)
    EVT_CHOICE(wxID_CHART_LEGEND_POS, wxCurvaAttrDlg::OnLegendPos)
    EVT_BUTTON(wxID_CHART_LEGEND_CHANGE, wxCurvaAttrDlg::OnLegendChange)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
wxString RendererEntry(wxGraphicsRenderer& renderer)
{
    int major = 0, minor = 0, micro = 0;
    renderer.GetVersion(&major, &minor, &micro);
    // OnDrawEngine cuts the renderer's name out from between the quotes, so they must stay: an
    // entry Graphics ("abc" 1.2.3) yields abc.
    return _("Graphics ") + wxString::Format("(\"%s\" %d.%d.%d)", renderer.GetName(), major, minor, micro);
}

wxCheckBox* MakeCheck(wxWindow* parent, int id, const wxString& label, bool ticked)
{
    auto* check = new wxCheckBox(parent, id, label);
    check->SetValue(ticked);
    return check;
}

void SelectFirst(wxChoice* choice)
{
    // An empty list stays without a selection, which the change handlers see as wxNOT_FOUND.
    if (choice->GetCount() > 0)
        choice->SetSelection(0);
}
} // namespace

wxCurvaAttrDlg::wxCurvaAttrDlg(wxWindow* parent, wxCurvaBase& chart, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_clone(chart.Clone(this))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* sample = new wxStaticBoxSizer(wxVERTICAL, this, _("Sample"));
    m_clone->SetMinSize(wxSize(170, 100));
    sample->Add(m_clone, 1, wxEXPAND | wxALL, 4);
    // The sample is the only part with a share of the spare height, so a taller dialog enlarges
    // the sample and leaves the controls as they are.
    sizer->Add(sample, 1, wxEXPAND | wxALL, 4);

    auto* attributes = new wxStaticBoxSizer(wxVERTICAL, this, _("Attributes"));
    m_attributes = attributes;
    // Controls go in as children of the static box, not of the dialog, as wxWidgets advises for
    // this sizer. FindWindow searches all descendants, so lookups by id still reach them.
    wxWindow* box = attributes->GetStaticBox();
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;

    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    titleRow->Add(new wxStaticText(box, wxID_STATIC, _("Title")), 0, centred, 4);
    titleRow->Add(new wxTextCtrl(box, wxID_CHART_TITLE, m_clone->Title().GetText(), wxDefaultPosition,
                                 wxSize(-1, 48), wxTE_MULTILINE),
                  1, centred, 4);
    titleRow->Add(new wxButton(box, wxID_CHART_TITLE_CHANGE, _("Change")), 0, centred, 4);
    attributes->Add(titleRow, 0, wxEXPAND);

    // Any style but transparent counts as filled, and the brush button is enabled only then;
    // OnTransparent keeps to the same rule.
    const bool filled = m_clone->PlotArea().Brush().GetStyle() != wxBRUSHSTYLE_TRANSPARENT;
    auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
    colourRow->Add(new wxButton(box, wxID_CHART_BACKGROUND, _("Background")), 0, centred, 4);
    colourRow->AddStretchSpacer();
    colourRow->Add(MakeCheck(box, wxID_CHART_FILL, _("Use"), filled), 0, centred, 4);
    auto* brush = new wxButton(box, wxID_CHART_BRUSH, _("Brush"));
    brush->Enable(filled);
    colourRow->Add(brush, 0, centred, 4);
    colourRow->Add(new wxButton(box, wxID_CHART_PEN, _("Pen")), 0, centred, 4);
    attributes->Add(colourRow, 0, wxEXPAND);

    auto* axes = new wxChoice(box, wxID_CHART_AXES);
    // The x axis comes first and y axis k at k + 1. OnAxisChange hands the selected position
    // straight to Axis, so the list must be neither sorted nor reordered.
    axes->Append(AxisEntry(0), &m_clone->AxisX());
    for (unsigned k = 0; k < m_clone->AxisYNums(); ++k)
        axes->Append(AxisEntry(k + 1), &m_clone->AxisY(k));
    auto* plots = new wxChoice(box, wxID_CHART_PLOTS);
    // The position of an entry is the plot's index, which OnPlotChange relies on.
    for (unsigned i = 0; i < m_clone->PlotNums(); ++i)
        plots->Append(PlotEntry(i), &m_clone->Plot(i));
    auto* texts = new wxChoice(box, wxID_CHART_TEXTS);
    for (unsigned i = 0; i < m_clone->TextNums(); ++i)
        texts->Append(m_clone->Text(i).GetText());
    auto* lists = new wxFlexGridSizer(3, 4, 4);
    lists->AddGrowableCol(1);
    const auto listRow = [&](const wxString& label, wxChoice* choice, int changeId)
    {
        // This selects the first entry, so the choice has to be filled before it is passed in.
        SelectFirst(choice);
        lists->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        lists->Add(choice, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
        lists->Add(new wxButton(box, changeId, _("Change")), 0, wxALIGN_CENTER_VERTICAL);
    };
    listRow(_("Axes:"), axes, wxID_CHART_AXIS_CHANGE);
    listRow(_("Plots:"), plots, wxID_CHART_PLOT_CHANGE);
    listRow(_("Comments:"), texts, wxID_CHART_TEXT_CHANGE);
    attributes->Add(lists, 0, wxEXPAND | wxALL, 4);

    auto* drawing = new wxStaticBoxSizer(wxHORIZONTAL, box, _("Drawing"));
    wxWindow* drawingBox = drawing->GetStaticBox();
    auto* engine = new wxChoice(drawingBox, wxID_CHART_ENGINE);
    // Position 0 has no renderer behind it and stands for the default. It stays selected when the
    // clone's renderer is not among those listed.
    engine->Append(_("Default ") + _("(GTK)"));
    engine->SetSelection(0);
    for (wxGraphicsRenderer* renderer : wxCurvaRenderers())
    {
        const int item = engine->Append(RendererEntry(*renderer));
        if (renderer == m_clone->GetRenderer())
            engine->SetSelection(item);
    }
    drawing->Add(engine, 1, centred, 4);
    drawing->Add(MakeCheck(drawingBox, wxID_CHART_BUFFERED, _("Buffered"), m_clone->GetUseBufferedDC()), 0,
                 centred, 4);
    attributes->Add(drawing, 0, wxEXPAND | wxALL, 4);

    const bool legendVisible = m_clone->Legend().GetVisible();
    auto* legend = new wxStaticBoxSizer(wxHORIZONTAL, box, _("Legend"));
    wxWindow* legendBox = legend->GetStaticBox();
    legend->Add(MakeCheck(legendBox, wxID_CHART_LEGEND_VISIBLE, _("Visible"), legendVisible), 0, centred, 4);
    auto* position = new wxChoice(legendBox, wxID_CHART_LEGEND_POS);
    // The order is fixed: OnLegendPos takes position 1 as the right side and anything else as the
    // bottom.
    position->Append(_("Bottom"));
    position->Append(_("Right side"));
    position->SetSelection(m_clone->Legend().GetPosition() ? 1 : 0);
    position->Enable(legendVisible);
    legend->Add(position, 0, centred, 4);
    legend->AddStretchSpacer();
    legend->Add(new wxButton(legendBox, wxID_CHART_LEGEND_CHANGE, _("Change")), 0, centred, 4);
    attributes->Add(legend, 0, wxEXPAND | wxALL, 4);
    sizer->Add(attributes, 0, wxEXPAND | wxALL, 4);

    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(sizer);
    sizer->SetSizeHints(this);
}

wxString wxCurvaAttrDlg::AxisEntry(unsigned k)
{
    return (k == 0 ? _("Axis X: ") : _("Axis Y: ")) + m_clone->Axis(k).Title().GetText();
}

wxString wxCurvaAttrDlg::PlotEntry(unsigned i)
{
    const wxCurvaPlotAttr& plot = m_clone->Plot(i);
    return plot.GetName() + " (" + plot.GetUnit() + ") \"" + plot.GetDesc() + "\"";
}

wxChoice* wxCurvaAttrDlg::Choice(int id)
{
    // Null when no window has the id or it is not a wxChoice, so callers test the result.
    return dynamic_cast<wxChoice*>(FindWindow(id));
}

// colour goes in as the dialog's starting value and is overwritten only on OK; on false it still
// holds the old colour.
bool wxCurvaAttrDlg::ChooseColour(wxColour& colour)
{
    wxColourData data;
    data.SetColour(colour);
    wxColourDialog dialog(this, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    colour = dialog.GetColourData().GetColour();
    return true;
}

// Runs at each edit, so the sample follows the typing without a need for the Change button.
void wxCurvaAttrDlg::OnText(wxCommandEvent& event)
{
    m_clone->Title().SetText(event.GetString());
    m_clone->Refresh();
}

void wxCurvaAttrDlg::OnTitle(wxCommandEvent&)
{
    wxCurvaText& title = m_clone->Title();
    // The dialog works on the clone's title, so after OK only the text box is behind and has to be
    // brought up to date.
    if (title.SetupDlg(this, nullptr) == wxID_OK)
    {
        // Setting the box runs OnText with the same text.
        if (auto* box = dynamic_cast<wxTextCtrl*>(FindWindow(wxID_CHART_TITLE)))
            box->SetValue(title.GetText());
    }
    m_clone->Refresh();
}

void wxCurvaAttrDlg::OnWColor(wxCommandEvent&)
{
    wxColour colour = m_clone->GetBackgroundColour();
    if (ChooseColour(colour))
        m_clone->SetBackgroundColour(colour);
    m_clone->Refresh();
}

void wxCurvaAttrDlg::OnTransparent(wxCommandEvent& event)
{
    const bool use = event.IsChecked();
    // Only the style is switched, so the colour survives while the box is unticked. Ticking it
    // gives a solid brush whatever style was there before.
    m_clone->PlotArea().Brush().SetStyle(use ? wxBRUSHSTYLE_SOLID : wxBRUSHSTYLE_TRANSPARENT);
    if (wxWindow* brush = FindWindow(wxID_CHART_BRUSH))
        brush->Enable(use);
    m_clone->Refresh();
}

void wxCurvaAttrDlg::OnPColor(wxCommandEvent&)
{
    wxBrush& brush = m_clone->PlotArea().Brush();
    wxColour colour = brush.GetColour();
    if (ChooseColour(colour))
        brush.SetColour(colour);
    m_clone->Refresh();
}

void wxCurvaAttrDlg::OnPen(wxCommandEvent&)
{
    wxPen& pen = m_clone->PlotArea().Pen();
    wxPenAttrDlg dialog(this, pen, _("Set Pen Attributes"));
    if (dialog.ShowModal() == wxID_OK)
        pen = dialog.GetPen();
    m_clone->Refresh();
}

void wxCurvaAttrDlg::OnAxisChange(wxCommandEvent&)
{
    wxChoice* axes = Choice(wxID_CHART_AXES);
    const int k = axes ? axes->GetSelection() : wxNOT_FOUND;
    // The test for wxNOT_FOUND comes first, so -1 is never cast to an unsigned index. The second
    // argument tells the x axis, at position 0, from the y axes.
    if (k == wxNOT_FOUND || m_clone->Axis(static_cast<unsigned>(k)).SetupDlg(this, k > 0) != wxID_OK)
        return;
    // The entry is built from the axis title, so it is rebuilt in case the dialog changed it; its
    // position stays.
    axes->SetString(static_cast<unsigned>(k), AxisEntry(static_cast<unsigned>(k)));
    m_clone->Refresh();
}

void wxCurvaAttrDlg::OnPlotChange(wxCommandEvent&)
{
    wxChoice* plots = Choice(wxID_CHART_PLOTS);
    const int i = plots ? plots->GetSelection() : wxNOT_FOUND;
    if (i == wxNOT_FOUND || m_clone->Plot(static_cast<unsigned>(i)).SetupDlg(this) != wxID_OK)
        return;
    plots->SetString(static_cast<unsigned>(i), PlotEntry(static_cast<unsigned>(i)));
    m_clone->Refresh();
}

void wxCurvaAttrDlg::OnTextChange(wxCommandEvent&)
{
    wxChoice* texts = Choice(wxID_CHART_TEXTS);
    const int i = texts ? texts->GetSelection() : wxNOT_FOUND;
    if (i == wxNOT_FOUND)
        return;
    wxCurvaTextObj& text = m_clone->Text(static_cast<unsigned>(i));
    if (text.SetupDlg(this, m_clone) != wxID_OK)
        return;
    // The list holds its own copy of the text and does not follow the clone by itself.
    texts->SetString(static_cast<unsigned>(i), text.GetText());
    m_clone->Refresh();
}

void wxCurvaAttrDlg::OnDrawEngine(wxCommandEvent& event)
{
    wxGraphicsRenderer* renderer = nullptr;
    wxChoice* engines = Choice(wxID_CHART_ENGINE);
    // Position 0 skips the lookup and leaves renderer null, which selects the default.
    if (engines && event.GetInt() > 0 && event.GetInt() < static_cast<int>(engines->GetCount()))
    {
        const wxString entry = engines->GetString(static_cast<unsigned>(event.GetInt()));
        const int first = entry.Find('"');
        // Searching from the end keeps quotes inside a name as part of it; last > first rules out
        // an entry with a single quote.
        const int last = entry.Find('"', true);
        if (first != wxNOT_FOUND && last > first)
            renderer = wxCurvaFindRenderer(entry.Mid(first + 1, last - first - 1));
    }
    m_clone->SetRenderer(renderer);
    m_clone->Refresh();
}

void wxCurvaAttrDlg::OnDrawBuff(wxCommandEvent& event)
{
    m_clone->SetUseBufferedDC(event.IsChecked());
    m_clone->Refresh();
}

void wxCurvaAttrDlg::OnLegendVisible(wxCommandEvent& event)
{
    m_clone->Legend().SetVisible(event.IsChecked());
    // Keeps the position list enabled just while the legend shows, as the constructor set it up.
    if (wxChoice* position = Choice(wxID_CHART_LEGEND_POS))
        position->Enable(event.IsChecked());
    m_clone->Refresh();
}

void wxCurvaAttrDlg::OnLegendPos(wxCommandEvent& event)
{
    m_clone->Legend().SetPosition(event.GetInt() == 1);
    m_clone->Refresh();
}

void wxCurvaAttrDlg::OnLegendChange(wxCommandEvent&)
{
    // Cancel needs no repaint, as nothing else in this handler touches the clone.
    if (m_clone->Legend().SetupDlg(this, nullptr) == wxID_OK)
        m_clone->Refresh();
}
