/*
 * Builds the chart set-up dialog and carries out its commands on a hidden clone, where the changes
 * stay until the caller takes them over. Button handlers call a public command or open the set-up
 * dialog of the chart, an axis or a plot. A row in a list box has the same index as its axis or
 * plot in the clone, so a command that changes one must change the other and renumber the rows
 * behind a removed one. The selected axis is also the one that newly added plots are bound to. OK
 * ends the dialog only after Accept has taken the name.
 */
#include "viewer/wizard/wizarddlg.h"

#include "viewer/data/base_provider.h"
#include "wxCurva/control/chartbase.h"
#include "wxCurva/control/curvachart.h"
#include "wxCurva/control/curvastrip.h"
#include "wxCurva/objects/curvaaxis.h"
#include "wxCurva/objects/curvaline.h"
#include "wxCurva/objects/curvaplot.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <utility>

// clang-format off
wxBEGIN_EVENT_TABLE(wxCurvaWizardDlg, wxDialog)
    EVT_BUTTON(ID_WIZARD_CHART, wxCurvaWizardDlg::OnChart)
    EVT_BUTTON(ID_WIZARD_AXIS_X, wxCurvaWizardDlg::OnAxisX)
    EVT_BUTTON(ID_WIZARD_AXIS_ADD, wxCurvaWizardDlg::OnAxisAdd)
    EVT_BUTTON(ID_WIZARD_AXIS_REMOVE, wxCurvaWizardDlg::OnAxisRemove)
    EVT_BUTTON(ID_WIZARD_AXIS_SETUP, wxCurvaWizardDlg::OnAxisSetup)
    EVT_BUTTON(ID_WIZARD_AXIS_COPY, wxCurvaWizardDlg::OnAxisCopy)
    EVT_BUTTON(ID_WIZARD_PLOT_ADD, wxCurvaWizardDlg::OnPlotAdd)
    EVT_BUTTON(ID_WIZARD_PLOT_REMOVE, wxCurvaWizardDlg::OnPlotRemove)
    EVT_BUTTON(ID_WIZARD_PLOT_SETUP, wxCurvaWizardDlg::OnPlotSetup)
    EVT_BUTTON(ID_WIZARD_PLOT_COPY, wxCurvaWizardDlg::OnPlotCopy)
    EVT_BUTTON(ID_WIZARD_PLOT_UP, wxCurvaWizardDlg::OnPlotUp)
    EVT_BUTTON(ID_WIZARD_PLOT_DOWN, wxCurvaWizardDlg::OnPlotDown)
    EVT_LISTBOX(ID_WIZARD_PLOTS, wxCurvaWizardDlg::OnPlotSelected)
    EVT_BUTTON(wxID_OK, wxCurvaWizardDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// Navy draws the axes; SetUpAxis uses yellow for the inner limits (lo, hi) and red for the outer
// ones (loLo, hiHi).
const wxColour kNavy(0, 0, 128);
const wxColour kYellow(255, 255, 0);
const wxColour kRed(255, 0, 0);

wxFont CourierFont()
{
    return wxFont(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Courier New");
}

// Labels come in as untranslated keys and are looked up here, so callers pass them without _().
// The row belongs to the sizer it is later added to.
wxSizer* ButtonRow(wxWindow* parent, std::initializer_list<std::pair<int, const char*>> buttons)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (const auto& [id, label] : buttons)
        row->Add(new wxButton(parent, id, wxGetTranslation(label)), 0, wxALL, 2);
    return row;
}
} // namespace

void wxCurvaWizardDlg::ApplyAxisXPreset(wxCurvaAxis& axis)
{
    axis.SetRange(0, 300);
    axis.TickLabels().SetFormat("%d.%m.%y");
    axis.TickLabels().SetAlignment(wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
    axis.TickLabels().Font() = CourierFont();
    axis.SetName(_("Date"));
    axis.Title().SetAlignment(wxALIGN_RIGHT);
    axis.Title().Font().SetPointSize(8);
    axis.Pen().SetColour(kNavy);
}

// Leaves name, unit and range alone, since these depend on the first plot put on the axis; see
// SetUpAxis. The title is turned by 90 degrees to run along the vertical axis.
void wxCurvaWizardDlg::ApplyAxisYPreset(wxCurvaAxis& axis)
{
    axis.TickLabels().SetAlignment(wxALIGN_BOTTOM);
    axis.TickLabels().Font() = CourierFont();
    axis.Title().SetAngle(90);
    axis.Title().Font().SetPointSize(8);
    axis.Pen().SetColour(kNavy);
}

// The name is empty and no unit is set; AddPlots takes an empty unit as the sign that the axis may
// still be set up from a TAG.
wxCurvaAxis wxCurvaWizardDlg::NewAxisY()
{
    wxCurvaAxis axis(wxString(), *wxBLACK_PEN, wxPen(*wxLIGHT_GREY, 1, wxPENSTYLE_DOT));
    ApplyAxisYPreset(axis);
    return axis;
}

wxCurvaWizardDlg::wxCurvaWizardDlg(wxCurvaBase* chart, wxCurvaPlotAttr* preset, wxBaseDataProvider* provider,
                                   wxWindow* parent, const wxString& title, const wxPoint& pos)
    : wxDialog(parent, wxID_ANY, title, pos), m_name(title), m_provider(provider), m_preset(preset)
{
    // As a child window the clone is destroyed together with the dialog, so what GetChart returns
    // must be used before that.
    m_chart = chart->Clone(this);
    m_chart->Hide();
    // Kept because AddPlots calls a different AddPlot for each chart type; a clone that is no
    // wxStripChart is treated there as a wxCurvaChart.
    m_strip = dynamic_cast<wxStripChart*>(m_chart) != nullptr;

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, _("General"));
    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    titleRow->Add(new wxStaticText(general->GetStaticBox(), wxID_ANY, _("Title")), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 2);
    m_title = new wxTextCtrl(general->GetStaticBox(), wxID_ANY, m_name);
    titleRow->Add(m_title, 1, wxEXPAND | wxALL, 2);
    general->Add(titleRow, 0, wxEXPAND);
    auto* settingsRow = new wxBoxSizer(wxHORIZONTAL);
    settingsRow->Add(new wxStaticText(general->GetStaticBox(), wxID_ANY, _("General settings ")), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, 2);
    settingsRow->Add(
        ButtonRow(general->GetStaticBox(), {{ID_WIZARD_CHART, "Chart..."}, {ID_WIZARD_AXIS_X, "Axis X..."}}));
    general->Add(settingsRow, 0, wxEXPAND);
    top->Add(general, 0, wxEXPAND | wxALL, 5);

    auto* axes = new wxStaticBoxSizer(wxVERTICAL, this, _("Axes Y"));
    m_axes = new wxListBox(axes->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxSize(300, 80));
    axes->Add(m_axes, 1, wxEXPAND | wxALL, 2);
    axes->Add(ButtonRow(axes->GetStaticBox(), {{ID_WIZARD_AXIS_ADD, "Add..."},
                                               {ID_WIZARD_AXIS_REMOVE, "Remove"},
                                               {ID_WIZARD_AXIS_SETUP, "Configure..."},
                                               {ID_WIZARD_AXIS_COPY, "Copy"}}));
    top->Add(axes, 1, wxEXPAND | wxALL, 5);

    auto* plots = new wxStaticBoxSizer(wxVERTICAL, this, _("Plots"));
    // This list needs its own ID for EVT_LISTBOX; the axes list has none because its selection is
    // only read when a command runs.
    m_plots = new wxListBox(plots->GetStaticBox(), ID_WIZARD_PLOTS, wxDefaultPosition, wxSize(300, 120));
    plots->Add(m_plots, 1, wxEXPAND | wxALL, 2);
    wxSizer* plotButtons = ButtonRow(plots->GetStaticBox(), {{ID_WIZARD_PLOT_ADD, "Add..."},
                                                             {ID_WIZARD_PLOT_REMOVE, "Remove"},
                                                             {ID_WIZARD_PLOT_SETUP, "Configure..."},
                                                             {ID_WIZARD_PLOT_COPY, "Copy"}});
    plotButtons->Add(new wxBitmapButton(plots->GetStaticBox(), ID_WIZARD_PLOT_UP,
                                        wxArtProvider::GetBitmap(wxART_GO_UP, wxART_BUTTON)),
                     0, wxALL, 2);
    plotButtons->Add(new wxBitmapButton(plots->GetStaticBox(), ID_WIZARD_PLOT_DOWN,
                                        wxArtProvider::GetBitmap(wxART_GO_DOWN, wxART_BUTTON)),
                     0, wxALL, 2);
    plots->Add(plotButtons);
    top->Add(plots, 1, wxEXPAND | wxALL, 5);

    top->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);
    // With a parent this overrides pos: a parent at (100, 80) puts the dialog at (120, 100).
    if (parent)
        SetPosition(parent->GetPosition() + wxPoint(20, 20));
    // Comes last because it needs both list boxes and the clone.
    FillLists();
}

// Numbers shown to the user start at 1: index 0 with the name "Speed" gives "1: Speed".
wxString wxCurvaWizardDlg::AxisText(unsigned i)
{
    return wxString::Format("%d: %s", static_cast<int>(i) + 1, m_chart->AxisY(i).GetName());
}

wxString wxCurvaWizardDlg::PlotText(unsigned i)
{
    const wxCurvaPlotAttr& plot = m_chart->Plot(i);
    return wxString::Format("%d: %s (%s)", static_cast<int>(i) + 1, plot.GetName(), plot.GetUnit());
}

// Discards the current selections. Setting a selection from code sends no list event, so
// SelectPlot does not run and the first axis is selected even if the first plot is bound to
// another one.
void wxCurvaWizardDlg::FillLists()
{
    m_axes->Clear();
    for (unsigned i = 0; i < m_chart->AxisYNums(); ++i)
        m_axes->Append(AxisText(i));
    m_plots->Clear();
    for (unsigned i = 0; i < m_chart->PlotNums(); ++i)
        m_plots->Append(PlotText(i));
    if (!m_axes->IsEmpty())
        m_axes->SetSelection(0);
    if (!m_plots->IsEmpty())
        m_plots->SetSelection(0);
}

void wxCurvaWizardDlg::AddAxis()
{
    m_chart->AddAxisY(NewAxisY());
    // The count already includes the new axis, so it is the number to show: with two axes before,
    // the row reads "3: ".
    m_axes->Append(wxString::Format("%d: ", static_cast<int>(m_chart->AxisYNums())));
    // Selecting the new row makes it the axis that OnAxisSetup opens and AddPlots binds to.
    m_axes->SetSelection(static_cast<int>(m_axes->GetCount()) - 1);
}

// The last remaining axis is never removed, and without a selection nothing happens.
void wxCurvaWizardDlg::RemoveAxis()
{
    const int selected = m_axes->GetSelection();
    if (selected == wxNOT_FOUND || m_axes->GetCount() < 2)
        return;
    // The chart decides first: when it refuses, the row must stay, or list and chart would no
    // longer share their indices.
    if (!m_chart->DelAxisY(static_cast<unsigned>(selected)))
    {
        wxMessageBox(_("You cannot remove the Axis. Unbind all plots before."), _("Error"),
                     wxOK | wxICON_ERROR, this);
        return;
    }
    m_axes->Delete(static_cast<unsigned>(selected));
    // Later axes have moved down by one index and need new numbers: after removing row 1 of four,
    // rows 1 and 2 change from "3:" and "4:" to "2:" and "3:".
    for (unsigned i = static_cast<unsigned>(selected); i < m_axes->GetCount(); ++i)
        m_axes->SetString(i, AxisText(i));
    // Keeps the position, or steps back when the last row went: removing row 3 of four selects
    // min(3, 2) = 2.
    m_axes->SetSelection(std::min(selected, static_cast<int>(m_axes->GetCount()) - 1));
}

void wxCurvaWizardDlg::CopyAxis()
{
    const int selected = m_axes->GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    // Copied by value first, so that AddAxisY is not handed a reference to an axis the chart
    // itself holds. The selection stays on the source axis.
    const wxCurvaAxis copy = m_chart->AxisY(static_cast<unsigned>(selected));
    m_chart->AddAxisY(copy);
    m_axes->Append(AxisText(m_chart->AxisYNums() - 1));
}

// Lets the user pick TAGs from the provider and appends one plot for each, all bound to the axis
// selected in the list. Without a provider, or when nothing is picked, the chart stays unchanged.
void wxCurvaWizardDlg::AddPlots()
{
    if (!m_provider)
        return;
    const int n = static_cast<int>(m_chart->PlotNums());
    if (m_provider->SelectTags(this, n) == 0)
        return;
    const int selectedAxis = m_axes->GetSelection();
    // Without a selection the plots go to axis 0.
    const unsigned axis = selectedAxis == wxNOT_FOUND ? 0 : static_cast<unsigned>(selectedAxis);
    const wxCurvaPlotAttr* first = nullptr;
    while (const wxCurvaPlotAttr* attr = m_provider->NextSelectedTag())
    {
        // The first TAG is used again after the loop to set up the axis, so its attribute has to
        // stay valid while the later ones are fetched.
        if (!first)
            first = attr;
        // A preset takes precedence over both chart types. Whichever branch runs, the new plot is
        // expected at the last index.
        if (m_preset)
            m_chart->AddPlot(*m_preset);
        else if (m_strip)
            static_cast<wxStripChart*>(m_chart)->AddPlot(attr->GetName(), *wxBLACK_PEN);
        else
            static_cast<wxCurvaChart*>(m_chart)->AddPlot(wxCurvaPlotAttr(attr->GetName(), *wxBLACK_PEN),
                                                         vData(2));
        const unsigned last = m_chart->PlotNums() - 1;
        wxCurvaPlotAttr& plot = m_chart->Plot(last);
        // These values replace those of the preset, so only attributes not set here, such as ones
        // the preset alone carries, remain from it.
        plot.SetID(attr->GetID());
        plot.SetName(attr->GetName());
        plot.SetUnit(attr->GetUnit());
        plot.SetDesc(attr->GetDesc());
        plot.SetStyle(attr->GetStyle());
        plot.Pen() = attr->Pen();
        // Must follow the setting of name and unit, which the text is made from.
        m_plots->Append(PlotText(last));
        m_chart->SetPlotAxisNumber(last, axis);
    }
    if (!m_plots->IsEmpty())
        m_plots->SetSelection(static_cast<int>(m_plots->GetCount()) - 1);
    // An axis that already has a unit keeps its name, range and lines when more plots are added.
    // The index test covers a chart without Y axes, where axis is 0 but does not exist.
    if (first && axis < m_chart->AxisYNums() && m_chart->AxisY(axis).GetUnit().empty())
        SetUpAxis(axis, *first);
}

// Uses m_provider unchecked; AddPlots has made sure of it. If the provider has no attributes for
// the TAG, the axis still gets the unit but keeps its name and range and gets no lines.
void wxCurvaWizardDlg::SetUpAxis(unsigned axis, const wxCurvaPlotAttr& first)
{
    wxCurvaAxis& y = m_chart->AxisY(axis);
    y.SetUnit(first.GetUnit());
    wxTagAttrEx attr;
    if (m_provider->GetTagAttr(first.GetID(), attr))
    {
        y.SetName(attr.text);
        y.SetRange(attr.min, attr.max);
        const int index = static_cast<int>(axis);
        const auto line = [&](double value, const wxColour& colour)
        { m_chart->AddLine(wxCurvaLine(value, index, wxPen(colour, 3, wxPENSTYLE_SOLID), wxString())); };
        // A limit is drawn only if it lies inside its end of the range; one equal to the end
        // counts as not set. With range 0 to 100, lo and loLo 0, hi 80 and hiHi 100, the only line
        // is the yellow one at 80.
        if (attr.lo > attr.min)
            line(attr.lo, kYellow);
        if (attr.loLo > attr.min)
            line(attr.loLo, kRed);
        if (attr.hi < attr.max)
            line(attr.hi, kYellow);
        if (attr.hiHi < attr.max)
            line(attr.hiHi, kRed);
    }
    if (axis < m_axes->GetCount())
        m_axes->SetString(axis, AxisText(axis));
}

// Unlike the axes, the last plot may be removed; Accept then refuses OK until another is added.
void wxCurvaWizardDlg::RemovePlot()
{
    const int selected = m_plots->GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    m_plots->Delete(static_cast<unsigned>(selected));
    m_chart->DelPlot(static_cast<unsigned>(selected));
    // Runs after both deletions, because PlotText reads the chart at the new indices.
    for (unsigned i = static_cast<unsigned>(selected); i < m_plots->GetCount(); ++i)
        m_plots->SetString(i, PlotText(i));
    if (!m_plots->IsEmpty())
        m_plots->SetSelection(std::min(selected, static_cast<int>(m_plots->GetCount()) - 1));
}

void wxCurvaWizardDlg::CopyPlot()
{
    const int selected = m_plots->GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    const unsigned source = static_cast<unsigned>(selected);
    const int axis = m_chart->GetPlotAxisNumber(source);
    m_chart->AddPlot(m_chart->Plot(source));
    const unsigned last = m_chart->PlotNums() - 1;
    // A negative number means no axis to carry over; converted to unsigned it would become a huge
    // index.
    if (axis >= 0)
        m_chart->SetPlotAxisNumber(last, static_cast<unsigned>(axis));
    m_plots->Append(PlotText(last));
}

// Swaps the selected plot with its neighbour in the direction of step; at either end of the list
// nothing happens.
void wxCurvaWizardDlg::MovePlot(int step)
{
    const int selected = m_plots->GetSelection();
    const int other = selected + step;
    // The test for no selection is needed besides the range: wxNOT_FOUND is -1, so a step of +1
    // would give row 0, which looks valid.
    if (selected == wxNOT_FOUND || other < 0 || other >= static_cast<int>(m_plots->GetCount()))
        return;
    const auto a = static_cast<unsigned>(selected);
    const auto b = static_cast<unsigned>(other);
    // Holds the first plot's attributes while its place is overwritten; the temporary is freed on
    // return.
    std::unique_ptr<wxCurvaPlotAttr> first(m_chart->Plot(a).Clone());
    m_chart->Plot(a) = m_chart->Plot(b);
    m_chart->Plot(b) = *first;
    m_plots->SetString(a, PlotText(a));
    m_plots->SetString(b, PlotText(b));
    // The selection follows the moved plot, so pressing the button again moves the same plot
    // further.
    m_plots->SetSelection(other);
}

// Selects the axis of the given plot in the axes list, which also makes it the target of the next
// AddPlots. A plot without a listed axis leaves the selection as it is.
void wxCurvaWizardDlg::SelectPlot(int index)
{
    if (index == wxNOT_FOUND)
        return;
    const int axis = m_chart->GetPlotAxisNumber(static_cast<unsigned>(index));
    if (axis >= 0 && axis < static_cast<int>(m_axes->GetCount()))
        m_axes->SetSelection(axis);
}

void wxCurvaWizardDlg::OnChart(wxCommandEvent&)
{
    m_chart->SetupDlg(this);
}

void wxCurvaWizardDlg::OnAxisX(wxCommandEvent&)
{
    m_chart->AxisX().SetupDlg(this, false);
}

// AddAxis has selected the new axis, so the set-up opens for it. Cancelling that set-up leaves the
// axis in the chart.
void wxCurvaWizardDlg::OnAxisAdd(wxCommandEvent& event)
{
    AddAxis();
    OnAxisSetup(event);
}

void wxCurvaWizardDlg::OnAxisRemove(wxCommandEvent&)
{
    RemoveAxis();
}

void wxCurvaWizardDlg::OnAxisSetup(wxCommandEvent&)
{
    const int selected = m_axes->GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    const auto axis = static_cast<unsigned>(selected);
    // The axis dialog can change the name, so the row is written anew after OK.
    if (m_chart->AxisY(axis).SetupDlg(this, true) == wxID_OK)
        m_axes->SetString(axis, AxisText(axis));
}

void wxCurvaWizardDlg::OnAxisCopy(wxCommandEvent&)
{
    CopyAxis();
}

void wxCurvaWizardDlg::OnPlotAdd(wxCommandEvent&)
{
    AddPlots();
}

void wxCurvaWizardDlg::OnPlotRemove(wxCommandEvent&)
{
    RemovePlot();
}

void wxCurvaWizardDlg::OnPlotSetup(wxCommandEvent&)
{
    const int selected = m_plots->GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    const auto plot = static_cast<unsigned>(selected);
    if (m_chart->Plot(plot).SetupDlg(this) == wxID_OK)
        m_plots->SetString(plot, PlotText(plot));
}

void wxCurvaWizardDlg::OnPlotCopy(wxCommandEvent&)
{
    CopyPlot();
}

void wxCurvaWizardDlg::OnPlotUp(wxCommandEvent&)
{
    // Row 0 is at the top, so up means a lower index.
    MovePlot(-1);
}

void wxCurvaWizardDlg::OnPlotDown(wxCommandEvent&)
{
    MovePlot(1);
}

// Reached by the user's choice in the list, not by the SetSelection calls of the commands.
void wxCurvaWizardDlg::OnPlotSelected(wxCommandEvent& event)
{
    SelectPlot(event.GetSelection());
}

// The event is not skipped, so the dialog's default handling of OK does not run and a failed check
// keeps the dialog open. EndModal requires that it was shown with ShowModal.
void wxCurvaWizardDlg::OnOK(wxCommandEvent&)
{
    if (Accept())
        EndModal(wxID_OK);
}

// Checks the plots before the name and shows one message at a time; m_name keeps its old value
// until both checks pass.
bool wxCurvaWizardDlg::Accept()
{
    if (m_plots->IsEmpty())
    {
        wxMessageBox(_("You MUST have one plot on the chart at least. Add any plot before."), _("Error"),
                     wxOK | wxICON_ERROR, this);
        return false;
    }
    const wxString name = m_title->GetValue();
    // wxConfig separates groups by "/", so a name like "A/B" would lead to a group B inside A
    // instead of one group.
    if (name.empty() || name.Contains("/"))
    {
        wxMessageBox(_("The name of a chart set must not be empty nor hold \"/\"."), _("Error"),
                     wxOK | wxICON_ERROR, this);
        return false;
    }
    m_name = name;
    return true;
}
