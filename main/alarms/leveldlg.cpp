// The set editor's layout, its settings, the controls filled from the record and the level factors.
#include "main/alarms/leveldlg.h"

#include "main/alarms/level_bands.h"
#include "wxCurva/windows/curvawindow.h"
#include "wxCurva/windows/help_key.h"
#include "wxCurva/windows/window_place.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/archive/db_vectlevels.h"
#include "wxDbVibro/archive/wxvector.h"
#include "wxDbVibro/plant/db_decibels.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/ui/wxdbvector.h"
#include "wxUtils/column_widths.h"
#include "wxUtils/number_text.h"
#include "wxUtils/resource_bitmap.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/grid.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// clang-format off
wxBEGIN_EVENT_TABLE(wxLevelDlg, wxDialog)
    EVT_GRID_CMD_SELECT_CELL(ID_LEVELDLG_MEASUREMENTS, wxLevelDlg::OnMeasurementSelect)
    EVT_CHOICE(ID_LEVELDLG_QUANTIZING, wxLevelDlg::OnQuantizing)
    EVT_TEXT(ID_LEVELDLG_WARNING_DB, wxLevelDlg::OnLevelChange)
    EVT_TEXT(ID_LEVELDLG_WARNING_PERCENT, wxLevelDlg::OnLevelChange)
    EVT_TEXT(ID_LEVELDLG_ALARM_DB, wxLevelDlg::OnLevelChange)
    EVT_TEXT(ID_LEVELDLG_ALARM_PERCENT, wxLevelDlg::OnLevelChange)
    EVT_BUTTON(ID_LEVELDLG_RECALC, wxLevelDlg::OnRecalc)
    EVT_GRID_CMD_CELL_CHANGED(ID_LEVELDLG_RESULTS, wxLevelDlg::OnResultChanged)
    EVT_BUTTON(ID_LEVELDLG_APPLY, wxLevelDlg::OnShowChart)
    EVT_BUTTON(ID_LEVELDLG_UNDO, wxLevelDlg::OnUndo)
    EVT_BUTTON(ID_LEVELDLG_OK, wxLevelDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// Both grids: centred column labels 20 high, row labels 30 wide, rows of fixed height.
void StyleGrid(wxGrid& grid)
{
    grid.SetColLabelSize(20);
    grid.SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    grid.SetRowLabelSize(30);
    grid.DisableDragRowSize();
    // Selecting whole rows does not stop the cell cursor: moving it still raises the event that
    // OnMeasurementSelect handles.
    grid.SetSelectionMode(wxGrid::wxGridSelectRows);
}

wxTextCtrl* LevelField(wxWindow* parent, int id)
{
    return new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(50, -1));
}
} // namespace

// The order of the calls at the end matters. BuildLayout creates the controls that the others
// fill, LoadSettings needs the chart and must set the factors before InitControls shows them, and
// the results and the chart come last, drawn from the record.
wxLevelDlg::wxLevelDlg(wxWindow* parent, wxDbVibroVL* set, const wxString& description)
    : wxDialog(parent, wxID_ANY, _("Alarm set"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_set(set)
{
    wxDb* db = set->GetDb();
    m_archive = std::make_unique<wxDbVibroAv>(db, false);
    m_tags = std::make_unique<wxDbVibroTg>(db, false);
    m_groups = std::make_unique<wxDbVibroGrEx>(db, false, TAG_GROUP_VECTOR, 0);
    m_decibels = std::make_unique<wxDbVibroDb>(db, false);
    // Takes plain pointers to the tag and group tables. It is declared after them in the class, so
    // it is destroyed before them.
    m_vector = std::make_unique<wxDbVectorData>(m_tags.get(), m_groups.get(), nullptr);
    // Without a vector group for this set the id stays 0.
    if (m_groups->FindByLevel(static_cast<int>(set->ID)))
        m_groupId = m_groups->ID;

    wxIcon icon;
    icon.CopyFromBitmap(GetResourceBitmap("IDC_ICO_PROPALRT", wxART_WARNING));
    if (icon.IsOk())
        SetIcon(icon);
    BuildLayout(description);
    InitChart();
    LoadSettings();
    FillMeasurements();
    InitControls();
    FillResults();
    UpdateChart();
}

// Runs however the dialog was closed, so a cancel keeps the factors and the size too. The chart
// can still be saved here, because child windows are destroyed later, by the base class.
wxLevelDlg::~wxLevelDlg()
{
    SaveSettings();
}

// Builds two columns, measurements and settings on the left, chart and results on the right, above
// the standard buttons. Only the right column takes extra width. Controls inside a static box have
// that box as parent, and their command events climb from there to the dialog's event table.
void wxLevelDlg::BuildLayout(const wxString& description)
{
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* measurementsBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Measurements"));
    m_measurements = new wxGrid(measurementsBox->GetStaticBox(), ID_LEVELDLG_MEASUREMENTS);
    m_measurements->CreateGrid(0, 5);
    StyleGrid(*m_measurements);
    const wxString labels[] = {_("V"), _("TAG"), _("Date"), _("Description"), "ID"};
    const int widths[] = {20, 100, 120, 200, 0};
    for (int col = 0; col < 5; ++col)
    {
        m_measurements->SetColLabelValue(col, labels[col]);
        m_measurements->SetColSize(col, widths[col]);
    }
    WidenColumnsToLabels(*m_measurements);
    // Hidden after the widening, so the width given there does not bring it into view. The cells
    // of a hidden column can still be read and written by code.
    m_measurements->HideCol(LEVELDLG_COL_ID);
    // Shows the column as tick boxes; the cells hold their state as text, "1" for ticked and empty
    // for not.
    m_measurements->SetColFormatBool(LEVELDLG_COL_USE);
    m_measurements->SetMinSize(wxSize(280, 200));
    measurementsBox->Add(m_measurements, 1, wxEXPAND | wxALL, 5);
    left->Add(measurementsBox, 1, wxEXPAND | wxALL, 5);

    auto* settingsBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Settings"));
    wxWindow* box = settingsBox->GetStaticBox();
    auto* fields = new wxFlexGridSizer(2, 5, 5);
    fields->AddGrowableCol(1);
    const auto addRow = [fields, box](const wxString& label, wxWindow* control)
    {
        fields->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        fields->Add(control, 1, wxEXPAND);
    };
    m_name = new wxTextCtrl(box, ID_LEVELDLG_NAME, m_set->GetShortName());
    addRow(_("Name:"), m_name);
    m_description = new wxTextCtrl(box, ID_LEVELDLG_NAME, description);
    addRow(_("Description:"), m_description);
    // The positions carry the meaning: InitControls and OnQuantizing take 0 as linear and 1 as
    // logarithmic.
    const wxString quantizing[] = {_("Linear"), _("Logariphmic")};
    m_quantizing = new wxChoice(box, ID_LEVELDLG_QUANTIZING, wxDefaultPosition, wxDefaultSize, 2, quantizing);
    addRow(_("Quantizing:"), m_quantizing);
    // GTK draws a spin control's buttons beside its text: 80 pixels would leave the text no room.
    m_bands = new wxSpinCtrl(box, ID_LEVELDLG_BANDS, wxString(), wxDefaultPosition, wxDefaultSize,
                             wxSP_ARROW_KEYS, 1, 30, 1);
    const wxString octaves[] = {_("1/1 Octave"), _("1/2 Octave"), _("1/3 Octave")};
    m_octave = new wxChoice(box, ID_LEVELDLG_OCTAVE, wxDefaultPosition, wxDefaultSize, 3, octaves);
    // The band count and the octave choice share one row without a label, the count standing in
    // the label column. One of the two is enabled at a time, depending on the quantizing.
    fields->Add(m_bands, 0);
    fields->Add(m_octave, 1, wxEXPAND);
    m_fMin = new wxTextCtrl(box, ID_LEVELDLG_FMIN);
    addRow(_("F min (Hz):"), m_fMin);
    m_fMax = new wxTextCtrl(box, ID_LEVELDLG_FMAX);
    addRow(_("F max (Hz):"), m_fMax);
    // Acceleration, velocity and displacement letters in the order A, V, S, which InitControls
    // relies on when it turns the record's letter into a position.
    const wxString quantities[] = {wxVectorData::GetQuantityName('A', 'R'),
                                   wxVectorData::GetQuantityName('V', 'R'),
                                   wxVectorData::GetQuantityName('S', 'R')};
    m_avs = new wxChoice(box, ID_LEVELDLG_AVS, wxDefaultPosition, wxDefaultSize, 3, quantities);
    addRow(_("AVS:"), m_avs);
    m_byMax = new wxCheckBox(box, ID_LEVELDLG_BYMAX, _("By max"));
    m_inDb = new wxCheckBox(box, ID_LEVELDLG_INDB, _("In dB"));
    fields->Add(m_byMax);
    fields->Add(m_inDb);
    settingsBox->Add(fields, 0, wxEXPAND | wxALL, 5);

    auto* levelsBox = new wxStaticBoxSizer(wxVERTICAL, box, _("Alarm levels"));
    wxWindow* levels = levelsBox->GetStaticBox();
    // Five columns make one line per level: label, dB field, its unit, percent field, its unit.
    auto* levelFields = new wxFlexGridSizer(5, 5, 5);
    m_warningDb = LevelField(levels, ID_LEVELDLG_WARNING_DB);
    m_warningPercent = LevelField(levels, ID_LEVELDLG_WARNING_PERCENT);
    m_alarmDb = LevelField(levels, ID_LEVELDLG_ALARM_DB);
    m_alarmPercent = LevelField(levels, ID_LEVELDLG_ALARM_PERCENT);
    const auto addLevels = [levelFields, levels](const wxString& label, wxTextCtrl* db, wxTextCtrl* percent)
    {
        levelFields->Add(new wxStaticText(levels, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        levelFields->Add(db);
        levelFields->Add(new wxStaticText(levels, wxID_ANY, "dB"), 0, wxALIGN_CENTER_VERTICAL);
        levelFields->Add(percent);
        levelFields->Add(new wxStaticText(levels, wxID_ANY, "%"), 0, wxALIGN_CENTER_VERTICAL);
    };
    addLevels(_("Warning:"), m_warningDb, m_warningPercent);
    addLevels(_("Alarm:"), m_alarmDb, m_alarmPercent);
    levelsBox->Add(levelFields, 0, wxALL, 5);
    settingsBox->Add(levelsBox, 0, wxEXPAND | wxALL, 5);
    settingsBox->Add(new wxButton(box, ID_LEVELDLG_RECALC, _("Recalc")), 0, wxALIGN_RIGHT | wxALL, 5);
    left->Add(settingsBox, 0, wxEXPAND | wxALL, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* chartBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Chart representation"));
    m_chart = new wxCurvaWindow(chartBox->GetStaticBox(), nullptr, wxID_ANY);
    chartBox->Add(m_chart, 1, wxEXPAND | wxALL, 5);
    right->Add(chartBox, 2, wxEXPAND | wxALL, 5);
    auto* resultsBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Results"));
    m_results = new wxGrid(resultsBox->GetStaticBox(), ID_LEVELDLG_RESULTS);
    m_results->CreateGrid(0, 3);
    StyleGrid(*m_results);
    const wxString resultLabels[] = {_("Fbands"), _("Warning value"), _("Alarm value")};
    for (int col = 0; col < 3; ++col)
    {
        m_results->SetColLabelValue(col, resultLabels[col]);
        m_results->SetColSize(col, 140);
    }
    WidenColumnsToLabels(*m_results);
    resultsBox->Add(m_results, 1, wxEXPAND | wxALL, 5);
    auto* resultButtons = new wxBoxSizer(wxVERTICAL);
    m_apply = new wxButton(resultsBox->GetStaticBox(), ID_LEVELDLG_APPLY, _("Apply"));
    m_undo = new wxButton(resultsBox->GetStaticBox(), ID_LEVELDLG_UNDO, _("Undo"));
    resultButtons->Add(m_apply, 0, wxALL, 5);
    resultButtons->Add(m_undo, 0, wxALL, 5);
    resultsBox->Add(resultButtons, 0);
    right->Add(resultsBox, 1, wxEXPAND | wxALL, 5);
    // Nothing in the grid differs from the record yet. From here on the enabled Apply button also
    // marks edits not yet read, which OnOK asks for.
    EnableEdits(false);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(left, 0, wxEXPAND);
    columns->Add(right, 1, wxEXPAND);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(columns, 1, wxEXPAND);
    // The standard OK button has the id wxID_OK, 5100, the same number as ID_LEVELDLG_OK, so it
    // reaches OnOK. Cancel has no entry in the table and is left to wxDialog.
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    SetSizerAndFit(top);
    BindHelpKey(*this, kAlarmSetHelpTopic);
}

void wxLevelDlg::LoadSettings()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (!config)
        return;
    // Switches the shared configuration to the group and puts the old path back when the function
    // ends. The later changer for the chart is relative to this one, giving Levels/Chart, and is
    // undone first.
    const wxConfigPathChanger inLevels(config, "Levels/");
    // Only the size is stored, not the position; without a stored size both values are 0.
    PlaceWindow(*this, wxRect(wxDefaultCoord, wxDefaultCoord, static_cast<int>(config->ReadLong("W", 0)),
                              static_cast<int>(config->ReadLong("H", 0))));
    // With nothing stored, warning starts at 3 times and alarm at 6 times the base level.
    m_warningFactor = config->ReadDouble("Prev", 3);
    m_alarmFactor = config->ReadDouble("Alarm", 6);
    const wxConfigPathChanger inChart(config, "Chart/");
    m_chart->Load();
}

// Writes the keys that LoadSettings reads, under the same paths; a key renamed in one must be
// renamed in the other. Without a configuration object nothing is kept.
void wxLevelDlg::SaveSettings()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (!config)
        return;
    const wxConfigPathChanger inLevels(config, "Levels/");
    config->Write("W", static_cast<long>(GetSize().GetWidth()));
    config->Write("H", static_cast<long>(GetSize().GetHeight()));
    config->Write("Prev", m_warningFactor);
    config->Write("Alarm", m_alarmFactor);
    const wxConfigPathChanger inChart(config, "Chart/");
    m_chart->Save();
}

void wxLevelDlg::InitControls()
{
    const std::vector<double>& edges = m_set->GetLevels().edges;
    bool logarithmic = false;
    int octave = 0;
    GuessQuantizing(edges, logarithmic, octave);
    m_quantizing->SetSelection(logarithmic ? 1 : 0);
    m_bands->Enable(!logarithmic);
    m_octave->Enable(logarithmic);
    m_octave->SetSelection(octave);
    // Converted before the subtraction, so a record without edges gives -1 and the range fields
    // stay empty.
    const int bands = static_cast<int>(edges.size()) - 1;
    m_bands->SetValue(bands);
    if (bands >= 1)
    {
        m_fMin->SetValue(NumberToText(edges.front(), 1));
        m_fMax->SetValue(NumberToText(edges.back(), 1));
    }
    const char letter = m_set->AVS[0];
    // A letter other than V or S selects the first entry, A.
    m_avs->SetSelection(letter == 'V' ? 1 : letter == 'S' ? 2 : 0);
    m_byMax->SetValue(m_set->IsByMax != 0);
    m_inDb->SetValue(m_set->InDb != 0);
    // Each goes through the change handler, so the factors end as their percent texts give them.
    const double warning = m_warningFactor;
    const double alarm = m_alarmFactor;
    // The copies are needed because each SetValue runs OnLevelChange, which overwrites the factor.
    // With 3, the dB text "10" makes the factor 3.16 and the percent text "216"; the copy then
    // sets "200", which brings the factor back to 3. Setting dB last would leave the rounded 3.16.
    m_warningDb->SetValue(DecibelText(warning));
    m_warningPercent->SetValue(PercentText(warning));
    m_alarmDb->SetValue(DecibelText(alarm));
    m_alarmPercent->SetValue(PercentText(alarm));
}

// The description is not written to the record here; the caller fetches it from the field through
// this method.
wxString wxLevelDlg::GetDescription() const
{
    return m_description->GetValue();
}

// Only switches which field can be edited; the record keeps its bands until Recalc. Setting the
// selection from code raises no event, so InitControls sets the same two states itself.
void wxLevelDlg::OnQuantizing(wxCommandEvent&)
{
    const bool linear = m_quantizing->GetSelection() == 0;
    m_bands->Enable(linear);
    m_octave->Enable(!linear);
}

// Serves all four level fields: the id tells which factor is meant and in which unit. Typing 6
// into the warning dB field makes the factor 1.995 and puts "100" into the percent field.
void wxLevelDlg::OnLevelChange(wxCommandEvent& event)
{
    const int id = event.GetId();
    auto* field = wxDynamicCast(FindWindow(id), wxTextCtrl);
    if (!field)
        return;
    const bool warning = id == ID_LEVELDLG_WARNING_DB || id == ID_LEVELDLG_WARNING_PERCENT;
    const bool decibels = id == ID_LEVELDLG_WARNING_DB || id == ID_LEVELDLG_ALARM_DB;
    double& factor = warning ? m_warningFactor : m_alarmFactor;
    // Read into a copy, so text that is not a number leaves the last good factor and the partner
    // field as they were.
    double value = factor;
    const bool read = decibels ? FactorFromDecibelText(field->GetValue(), value)
                               : FactorFromPercentText(field->GetValue(), value);
    if (!read)
    {
        wxLogError(_("Invalid level value!"));
        field->SetFocus();
        return;
    }
    factor = value;
    wxTextCtrl* partner =
        warning ? (decibels ? m_warningPercent : m_warningDb) : (decibels ? m_alarmPercent : m_alarmDb);
    // ChangeValue raises no text event. SetValue would call this handler again for the partner,
    // and its rounded text would replace the factor just typed.
    partner->ChangeValue(decibels ? PercentText(factor) : DecibelText(factor));
}

// Both buttons switch together, since they stand for one state: the grid holds edits that the
// record does not.
void wxLevelDlg::EnableEdits(bool enable)
{
    m_apply->Enable(enable);
    m_undo->Enable(enable);
}

void wxLevelDlg::OnRecalc(wxCommandEvent&)
{
    // The result is not needed: on failure the record is unchanged, and the steps below show it
    // again. Either way, grid edits not yet applied are dropped, hence the disabled buttons.
    ComputeBaseLevel();
    FillResults();
    UpdateChart();
    EnableEdits(false);
}

// Comes only from editing by the user; cells set by code do not raise it, so FillResults does not
// enable the buttons. Skip lets further handlers see the event.
void wxLevelDlg::OnResultChanged(wxGridEvent& event)
{
    EnableEdits(true);
    event.Skip();
}

void wxLevelDlg::OnShowChart(wxCommandEvent&)
{
    // Checked before reading, so refused edges never reach the record; the edits stay in the grid
    // with both buttons enabled, to be corrected or undone.
    if (!CheckEdges())
    {
        wxLogError(_("Invalid frequency bounds value!"));
        return;
    }
    ReadResults();
    UpdateChart();
    EnableEdits(false);
}

void wxLevelDlg::OnUndo(wxCommandEvent&)
{
    // Goes back to the record, that is to the last Apply or Recalc. The chart needs no update,
    // since unapplied edits were never drawn.
    FillResults();
    EnableEdits(false);
}

void wxLevelDlg::OnOK(wxCommandEvent&)
{
    // Refused edges keep the dialog open, and as the test comes first, the name in the record is
    // not changed either.
    if (!CheckEdges())
    {
        wxLogError(_("Invalid frequency bounds value!"));
        return;
    }
    m_set->SetShortName(m_name->GetValue());
    // Takes over edits that were not applied. Without any, the record already has its values, and
    // they are not read again from the text of the cells.
    if (m_apply->IsEnabled())
        ReadResults();
    // The caller sees 5100, equal to wxID_OK, as the result of ShowModal.
    EndModal(ID_LEVELDLG_OK);
}
