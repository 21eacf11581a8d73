// The chart set-up dialog: the chart set's name, the chart's general attributes and X axis, its Y axes and
// its plots, each plot a TAG of the plant database. It works on a hidden clone of the chart, which the
// caller copies back after OK.
#pragma once

#include <wx/dialog.h>

class wxBaseDataProvider;
class wxCurvaAxis;
class wxCurvaBase;
class wxCurvaPlotAttr;
class wxListBox;
class wxTextCtrl;

enum
{
    ID_WIZARD_CHART = 3301,
    ID_WIZARD_AXIS_X = 3302,
    ID_WIZARD_AXIS_ADD = 3303,
    ID_WIZARD_AXIS_REMOVE = 3304,
    ID_WIZARD_AXIS_SETUP = 3305,
    ID_WIZARD_AXIS_COPY = 3306,
    ID_WIZARD_PLOT_ADD = 3307,
    ID_WIZARD_PLOT_REMOVE = 3308,
    ID_WIZARD_PLOT_SETUP = 3309,
    ID_WIZARD_PLOT_COPY = 3310,
    ID_WIZARD_PLOT_UP = 3311,
    ID_WIZARD_PLOT_DOWN = 3312,
    ID_WIZARD_PLOTS = 3313
};

class wxCurvaWizardDlg : public wxDialog
{
public:
    // preset (may be null, not owned): the attribute added plots start from. The provider is not owned.
    wxCurvaWizardDlg(wxCurvaBase* chart, wxCurvaPlotAttr* preset, wxBaseDataProvider* provider,
                     wxWindow* parent, const wxString& title, const wxPoint& pos = wxDefaultPosition);

    // The working chart, a hidden child of the dialog.
    wxCurvaBase* GetChart() const { return m_chart; }
    // The name of the chart set, as the field "Title" held at OK.
    const wxString& GetSetName() const { return m_name; }
    wxTextCtrl* GetTitleField() const { return m_title; }
    wxListBox* GetAxesList() const { return m_axes; }
    wxListBox* GetPlotsList() const { return m_plots; }

    // The presets of a new chart's X axis and of every new Y axis.
    static void ApplyAxisXPreset(wxCurvaAxis& axis);
    static void ApplyAxisYPreset(wxCurvaAxis& axis);
    // An empty Y axis with the preset.
    static wxCurvaAxis NewAxisY();

    // The commands, public for the tests to drive them as the buttons do.
    void AddAxis();
    void RemoveAxis();
    void CopyAxis();
    void AddPlots();
    void RemovePlot();
    void CopyPlot();
    // step -1: up, +1: down.
    void MovePlot(int step);
    void SelectPlot(int index);
    // OK's checks: at least one plot, and a name that can name a stored group (not empty, no "/"); then
    // the name is taken. false, with a message, otherwise.
    bool Accept();

    // Both lists anew from the working chart, their first entries selected.
    void FillLists();

private:
    wxString AxisText(unsigned i);
    wxString PlotText(unsigned i);
    // The unit, range and limit lines of the first TAG on an axis without a unit.
    void SetUpAxis(unsigned axis, const wxCurvaPlotAttr& first);

    void OnChart(wxCommandEvent& event);
    void OnAxisX(wxCommandEvent& event);
    void OnAxisAdd(wxCommandEvent& event);
    void OnAxisRemove(wxCommandEvent& event);
    void OnAxisSetup(wxCommandEvent& event);
    void OnAxisCopy(wxCommandEvent& event);
    void OnPlotAdd(wxCommandEvent& event);
    void OnPlotRemove(wxCommandEvent& event);
    void OnPlotSetup(wxCommandEvent& event);
    void OnPlotCopy(wxCommandEvent& event);
    void OnPlotUp(wxCommandEvent& event);
    void OnPlotDown(wxCommandEvent& event);
    void OnPlotSelected(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxString m_name;
    wxBaseDataProvider* m_provider;
    wxCurvaPlotAttr* m_preset;
    wxCurvaBase* m_chart;
    bool m_strip;
    wxTextCtrl* m_title = nullptr;
    wxListBox* m_axes = nullptr;
    wxListBox* m_plots = nullptr;

    wxDECLARE_EVENT_TABLE();
};
