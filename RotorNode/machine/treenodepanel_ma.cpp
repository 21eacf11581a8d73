/*
 * Builds the tabbed editor of a machine's properties. The constructor creates the pages one by
 * one; each Build method lays out its controls, fills them from the node's record where it has a
 * value for them, and keeps those needed later in members. Building only reads the record, so what
 * the user types stays in the controls. The node must already hold a record, because the pages
 * dereference it unchecked. Naming the controls, sizing the notebook and filling the points grid
 * need the finished pages and come last. The event table ties choices and buttons to their
 * handlers by control id.
 */
#include "RotorNode/machine/treenodepanel_ma.h"

#include "RotorNode/machine/machine_settings.h"
#include "RotorNode/machine/rotornode.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxUtils/column_widths.h"
#include "wxUtils/number_text.h"
#include "wxUtils/resource_bitmap.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valnum.h>

#include <algorithm>
#include <utility>

// clang-format off
wxBEGIN_EVENT_TABLE(wxTreeNodePanelMa, wxTreeNodePanelBase)
    EVT_CHOICE(ID_MA_STANDARD, wxTreeNodePanelMa::OnStandard)
    EVT_CHOICE(ID_MA_AVS, wxTreeNodePanelMa::OnAVS)
    EVT_CHOICE(ID_MA_CLASS, wxTreeNodePanelMa::OnClass)
    EVT_CHOICE(ID_MA_SPEED_UNIT, wxTreeNodePanelMa::OnSpeedUnit)
    EVT_SPINCTRL(ID_MA_POINTS_COUNT, wxTreeNodePanelMa::OnPointsCount)
    EVT_BUTTON(ID_MA_POINT, wxTreeNodePanelMa::OnPoint)
    EVT_BUTTON(ID_MA_COPY_POINT, wxTreeNodePanelMa::OnCopyPoint)
    EVT_BUTTON(ID_MA_TEMPLATE, wxTreeNodePanelMa::OnTemplate)
    EVT_GRID_EDITOR_CREATED(wxTreeNodePanelMa::OnGridEditorCreated)
    EVT_BUTTON(ID_MA_IMAGE_CLEAR, wxTreeNodePanelMa::OnImageClear)
    EVT_BUTTON(ID_MA_IMAGE_FILE, wxTreeNodePanelMa::OnImageF)
    EVT_BUTTON(ID_MA_IMAGE_DB, wxTreeNodePanelMa::OnImageDB)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
constexpr int labelFlags = wxALIGN_CENTER_VERTICAL | wxALL;

// Input filters only: Validate reads the texts itself.
wxIntegerValidator<unsigned long> UnsignedFilter()
{
    wxIntegerValidator<unsigned long> filter;
    // The upper bound is the largest 32-bit unsigned number, so negative input is kept out and the
    // full unsigned range stays available.
    filter.SetRange(0, 4294967295UL);
    return filter;
}

wxFloatingPointValidator<double> DecimalFilter()
{
    // One decimal place, matching the precision with which the warning and alarm levels are put
    // into their fields: 7.1 can be typed, 7.15 cannot.
    wxFloatingPointValidator<double> filter(1);
    filter.SetRange(0, 1000000);
    return filter;
}

// Adds two cells, a label and its field. In a two-column grid that completes a row; in a grid of
// three columns the caller has to add the third cell itself. The field belongs to the parent
// window, and the returned pointer is only for access.
wxTextCtrl* AddTextRow(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label, const wxString& text,
                       long style = 0, const wxValidator& validator = wxDefaultValidator)
{
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, labelFlags, 2);
    auto* control =
        new wxTextCtrl(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, style, validator);
    grid->Add(control, 1, wxEXPAND | wxALL, 2);
    return control;
}

// What a notebook tab takes beside its label: the desktop theme's padding and borders.
constexpr int kTabPadding = 36;

// An invalid date is a legal argument here: wxDP_ALLOWNONE lets the picker stand empty, and it
// then reports an invalid date back.
wxDatePickerCtrl* AddDateRow(wxWindow* parent, wxSizer* grid, const wxString& label, const wxDateTime& date)
{
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, labelFlags, 2);
    // A date the database holds none for stays empty, rather than showing today as if it were stored.
    auto* picker = new wxDatePickerCtrl(parent, wxID_ANY, date, wxDefaultPosition, wxDefaultSize,
                                        wxDP_DROPDOWN | wxDP_SHOWCENTURY | wxDP_ALLOWNONE);
    grid->Add(picker, 1, wxEXPAND | wxALL, 2);
    return picker;
}

wxString Number(long value)
{
    return wxString::Format("%ld", value);
}

wxFlexGridSizer* TwoColumns()
{
    // Two columns with gaps of 4 pixels. Only the second one grows, so the labels keep their width
    // and the fields take the rest.
    auto* grid = new wxFlexGridSizer(2, 4, 4);
    grid->AddGrowableCol(1);
    return grid;
}
} // namespace

// The node is kept as a plain pointer and not owned, so it has to outlive the panel. It is set in
// the initialiser list because the Build calls in the body already read from it.
wxTreeNodePanelMa::wxTreeNodePanelMa(wxWindow* parent, wxRotorNode* node)
    : wxTreeNodePanelBase(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      m_node(node)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_notebook = new wxNotebook(this, wxID_ANY);
    // The order of these calls is the order of the tabs, as each one appends its page to the
    // notebook.
    BuildGeneralPage(m_notebook);
    BuildMastersPage(m_notebook);
    BuildLimitsPage(m_notebook);
    BuildPointsPage(m_notebook);
    BuildOrderPage(m_notebook);
    BuildServicePage(m_notebook);
    BuildImagePage(m_notebook);
    sizer->Add(m_notebook, 1, wxEXPAND);
    SetSizer(sizer);
    // Names by which assistive tools and the tests find the fields.
    const std::pair<wxWindow*, const char*> names[] = {
        {m_textId, "ID"},           {m_standard, "Standard"},      {m_avs, "AVS"},
        {m_class, "Machine class"}, {m_warning, "Warning level"},  {m_alarm, "Alarm level"},
        {m_speed, "Turning speed"}, {m_speedUnit, "Speed unit"},   {m_pointsCount, "Number of points"},
        {m_grid, "Points"},         {m_outputDate, "Output date"}, {m_lastRepairDate, "Date last repair"}};
    // The table above copied the member pointers, so it can only be set up once the pages have
    // created all these controls.
    for (const auto& name : names)
        name.first->SetName(name.second);
    m_notebook->Fit();
    // The pages are as wide as their row of tabs, so that no tab hides behind the notebook's arrows.
    int tabs = 0;
    // Adds up what the row of tabs needs: a label 50 pixels wide counts as 86 with its padding.
    // The texts are measured in translation, so the minimum follows the language.
    for (size_t page = 0; page < m_notebook->GetPageCount(); ++page)
        tabs += m_notebook->GetTextExtent(m_notebook->GetPageText(page)).x + kTabPadding;
    // The wider of content and tab row wins; -1 leaves the height without a minimum.
    m_notebook->SetMinSize(wxSize(std::max(m_notebook->GetBestSize().x, tabs), -1));
    FillPointsGrid();
}

// The controls are child windows that wxWidgets destroys with the panel, so there is nothing to
// delete here.
wxTreeNodePanelMa::~wxTreeNodePanelMa() = default;

void wxTreeNodePanelMa::BuildGeneralPage(wxNotebook* book)
{
    const wxDbMechanism& machine = *m_node->GetMachine();
    auto* page = new wxPanel(book);
    auto* grid = TwoColumns();
    // Keeps the id as it was when the panel opened, independent of what is typed into the field
    // later.
    m_initialTextId = machine.GetTextID();
    m_textId = AddTextRow(page, grid, _("ID:"), m_initialTextId);
    // The same limit that wxRotorNode::Insert applies when it asks for another id.
    m_textId->SetMaxLength(static_cast<unsigned long>(MachineTextIdLimit()));
    m_idNum = AddTextRow(page, grid, _("Ident num:"), machine.GetIdNum());
    m_idFac = AddTextRow(page, grid, _("Factory num:"), machine.GetIdFac());
    m_vendor = AddTextRow(page, grid, _("Vendor:"), machine.GetVendor());
    m_outputDate = AddDateRow(page, grid, _("Output date:"), machine.GetOutputDate());
    // The invalid first date leaves the range open towards the past; the upper end rules out an
    // output date in the future.
    m_outputDate->SetRange(wxDateTime(), wxDateTime::Today());
    // The range moves the picker's calendar into it: an empty date stays empty.
    if (!machine.GetOutputDate().IsValid())
        m_outputDate->SetValue(wxDateTime());
    m_lifeTime =
        AddTextRow(page, grid, _("Life time:"), Number(machine.life_time), wxTE_RIGHT, UnsignedFilter());
    // Counted in days: wxRotorNode::GetValue adds it to the last repair date to get the planned
    // one.
    m_repairPeriod = AddTextRow(page, grid, _("Repair period:"), Number(machine.repair_period), wxTE_RIGHT,
                                UnsignedFilter());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxEXPAND | wxALL, 5);
    page->SetSizer(sizer);
    book->AddPage(page, _("General"));
}

void wxTreeNodePanelMa::BuildMastersPage(wxNotebook* book)
{
    const wxDbMechanism& machine = *m_node->GetMachine();
    auto* page = new wxPanel(book);
    auto* grid = TwoColumns();
    // Labels and values are matched by position, and the same index goes into m_masters: 0 is the
    // general master, 4 the one for thermography. A change of order has to be made in both arrays
    // and wherever m_masters is read.
    const wxString labels[] = {_("General:"), _("Vibration:"), _("Alignment:"), _("Balancing:"),
                               _("Thermography:")};
    const wxString values[] = {machine.GetMaster(), machine.GetMasterVibro(), machine.GetMasterCenter(),
                               machine.GetMasterBalance(), machine.GetMasterTermo()};
    for (int i = 0; i < 5; ++i)
        m_masters[i] = AddTextRow(page, grid, labels[i], values[i]);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxEXPAND | wxALL, 5);
    page->SetSizer(sizer);
    book->AddPage(page, _("Masters"));
}

void wxTreeNodePanelMa::BuildLimitsPage(wxNotebook* book)
{
    const wxDbMechanism& machine = *m_node->GetMachine();
    auto* page = new wxPanel(book);
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    // The standard has a row of its own outside the grid, so its list can use the full width of
    // the page.
    auto* standardRow = new wxBoxSizer(wxHORIZONTAL);
    standardRow->Add(new wxStaticText(page, wxID_ANY, _("Standard:")), 0, labelFlags, 2);
    // Created without entries, like the two lists for AVS and machine class below.
    m_standard = new wxChoice(page, ID_MA_STANDARD);
    standardRow->Add(m_standard, 1, wxEXPAND | wxALL, 2);
    sizer->Add(standardRow, 0, wxEXPAND | wxALL, 3);

    // Three columns, because the turning speed has a unit list beside it. The other rows have
    // nothing for the third cell.
    auto* grid = new wxFlexGridSizer(3, 4, 4);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(page, wxID_ANY, _("AVS:")), 0, labelFlags, 2);
    m_avs = new wxChoice(page, ID_MA_AVS);
    grid->Add(m_avs, 1, wxEXPAND | wxALL, 2);
    // An empty third cell. Without it the next label would move up into this row and shift
    // everything after it.
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(page, wxID_ANY, _("Machine class:")), 0, labelFlags, 2);
    m_class = new wxChoice(page, ID_MA_CLASS);
    grid->Add(m_class, 1, wxEXPAND | wxALL, 2);
    grid->AddSpacer(0);
    m_warning =
        AddTextRow(page, grid, _("Warning level:"), NumberToText(machine.Hi, 1), wxTE_RIGHT, DecimalFilter());
    grid->AddSpacer(0);
    // Hi is the warning level and HiHi the alarm level, both shown with one decimal.
    m_alarm =
        AddTextRow(page, grid, _("Alarm level:"), NumberToText(machine.HiHi, 1), wxTE_RIGHT, DecimalFilter());
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(page, wxID_ANY, _("Turning speed:")), 0, labelFlags, 2);
    // The speed is kept beside the control because the number shown there depends on the unit
    // chosen; the stored value and the first display are in rpm.
    m_speedRpm = machine.rot_speed;
    m_speed = new wxSpinCtrlDouble(page, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxSP_ARROW_KEYS, 0, 100000, m_speedRpm, 1);
    // Set after creation, as the constructor used here has no argument for the number of decimals.
    m_speed->SetDigits(2);
    // The two decimals widen the text the control shows: its size follows them.
    m_speed->InvalidateBestSize();
    m_speed->SetInitialSize();
    grid->Add(m_speed, 1, wxEXPAND | wxALL, 2);
    // The position is the meaning: selection 0 is rpm, 1 is Hz. The initial selection below has to
    // agree with the rpm value already in the speed field.
    const wxString units[] = {_("Rpm"), _("Hz")};
    m_speedUnit = new wxChoice(page, ID_MA_SPEED_UNIT, wxDefaultPosition, wxDefaultSize, 2, units);
    m_speedUnit->SetSelection(0);
    grid->Add(m_speedUnit, 0, wxALL, 2);
    sizer->Add(grid, 0, wxEXPAND | wxALL, 3);

    // Read-only text for the user's information. Its height starts at 60 pixels, and as the only
    // item with a proportion it takes all the spare height of the page.
    m_classDescription = new wxTextCtrl(page, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, 60),
                                        wxTE_MULTILINE | wxTE_READONLY);
    sizer->Add(m_classDescription, 1, wxEXPAND | wxALL, 3);
    page->SetSizer(sizer);
    book->AddPage(page, _("Limits"));
}

void wxTreeNodePanelMa::BuildPointsPage(wxNotebook* book)
{
    auto* page = new wxPanel(book);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticText(page, wxID_ANY, _("Number of points:")), 0, labelFlags, 2);
    // Accepts 0 to 100 points. It starts at 0 here and does not take the record's count at this
    // place.
    m_pointsCount = new wxSpinCtrl(page, ID_MA_POINTS_COUNT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxSP_ARROW_KEYS, 0, 100, 0);
    top->Add(m_pointsCount, 0, wxALL, 2);
    auto* edit = new wxBitmapButton(page, ID_MA_POINT, GetResourceBitmap("IDC_BMP_PROP", wxART_EDIT, 16));
    edit->SetToolTip(_("Edit point properties"));
    top->Add(edit, 0, wxALL, 2);
    auto* copy =
        new wxBitmapButton(page, ID_MA_COPY_POINT, GetResourceBitmap("IDC_BITMAP_COPY", wxART_COPY, 16));
    copy->SetToolTip(_("Copy measuring point properties from current"));
    top->Add(copy, 0, wxALL, 2);
    top->AddStretchSpacer();
    top->Add(new wxButton(page, ID_MA_TEMPLATE, _("Template")), 0, wxALL, 2);
    sizer->Add(top, 0, wxEXPAND | wxALL, 2);

    // wxWANTS_CHARS lets the grid receive keys such as Tab and Enter, which the panel's keyboard
    // navigation would otherwise take.
    m_grid = new wxGrid(page, wxID_ANY, wxDefaultPosition, wxSize(560, 250), wxWANTS_CHARS);
    // Starts without rows; the constructor calls FillPointsGrid after all pages exist. A click
    // selects a whole row, so a selection stands for a point.
    m_grid->CreateGrid(0, POINT_COL_COUNT, wxGrid::wxGridSelectRows);
    m_grid->SetColLabelSize(30);
    m_grid->SetRowLabelSize(30);
    m_grid->SetRowLabelAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    m_grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    // One entry for each column, in the order of the column numbers. An entry too many does not
    // compile, but a missing one leaves the last column with an empty label and width 0, so a new
    // column needs its entry at the right place.
    const struct
    {
        wxString label;
        int width;
    } columns[POINT_COL_COUNT] = {
        {_("ID"), 50},
        {_("Point name"), 120},
        {_("Bearing"), 80},
        {_("RPM factor"), 80},
        {_("Waveform"), 100},
        {_("Spectrum"), 100},
        {_("Envelope waveform"), 140},
        {_("Envelope spectrum"), 140},
        {"BearID", 0},
        {_("Opt RPM factor"), 80},
        {_("Opt RPM factor name"), 80},
        {"RawAcqSet", 0},
        {"EnvAcqSet", 0},
    };
    for (int c = 0; c < POINT_COL_COUNT; ++c)
    {
        m_grid->SetColLabelValue(c, columns[c].label);
        // wxGrid hides a column of width 0. BearID, RawAcqSet and EnvAcqSet are set up that way:
        // their cells can hold values for a point without the user seeing them, which is why their
        // labels are not translated.
        m_grid->SetColSize(c, columns[c].width);
    }
    // Comes after the loop because it needs the labels and starting widths in place.
    WidenColumnsToLabels(*m_grid);
    sizer->Add(m_grid, 1, wxEXPAND | wxALL, 2);

    auto* sets = new wxStaticBoxSizer(wxHORIZONTAL, page, _("Acquisition parameter sets"));
    // The controls inside the frame are made children of the static box itself, as wxWidgets
    // advises, and not of the page.
    wxWindow* box = sets->GetStaticBox();
    sets->Add(new wxStaticText(box, wxID_ANY, _("Raw signal:")), 0, labelFlags, 2);
    m_rawSet = new wxChoice(box, wxID_ANY);
    sets->Add(m_rawSet, 1, wxEXPAND | wxALL, 2);
    sets->Add(new wxStaticText(box, wxID_ANY, _("Envelope:")), 0, labelFlags, 2);
    m_envSet = new wxChoice(box, wxID_ANY);
    sets->Add(m_envSet, 1, wxEXPAND | wxALL, 2);
    sizer->Add(sets, 0, wxEXPAND | wxALL, 2);
    page->SetSizer(sizer);
    book->AddPage(page, _("Control points"));

    const wxDbMechanism& machine = *m_node->GetMachine();
    // Three cases: a new machine (ID 0) can use the template but not edit or copy points; a stored
    // one with points can edit and copy but not use the template; a stored one without points has
    // all three buttons.
    if (machine.ID == 0)
    {
        edit->Disable();
        copy->Disable();
    }
    else if (machine.GetPointCount() > 0)
        page->FindWindow(ID_MA_TEMPLATE)->Disable();
}

void wxTreeNodePanelMa::BuildOrderPage(wxNotebook* book)
{
    const wxDbMechanism& machine = *m_node->GetMachine();
    auto* page = new wxPanel(book);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Laid out as box * 2 + row: days good and prev at 0 and 1, hours good and prev at 2 and 3.
    // The field for prev hours, for example, is box 1, row 1, index 3. Titles, units and m_periods
    // depend on the same order.
    const long values[] = {machine.good_period_d, machine.prev_period_d, machine.good_period_r,
                           machine.prev_period_r};
    const wxString titles[] = {_("Calendar date"), _("In-service")};
    const wxString units[] = {_("days"), _("hours")};
    for (int box = 0; box < 2; ++box)
    {
        auto* boxSizer = new wxStaticBoxSizer(wxVERTICAL, page, titles[box]);
        wxWindow* parent = boxSizer->GetStaticBox();
        auto* grid = new wxFlexGridSizer(3, 4, 4);
        grid->AddGrowableCol(1);
        grid->Add(new wxStaticText(parent, wxID_ANY, _("State mark")), 0, labelFlags, 2);
        grid->Add(new wxStaticText(parent, wxID_ANY, _("Period")), 0, labelFlags, 2);
        // Fills the cell above the units, so that the first period starts on a new row.
        grid->AddSpacer(0);
        const wxString rows[] = {_("Good:   every"), _("Prev:   every")};
        for (int r = 0; r < 2; ++r)
        {
            // A reference to the member slot, so the assignment below stores the new control in
            // m_periods and not in a local variable.
            wxTextCtrl*& field = m_periods[box * 2 + r];
            field =
                AddTextRow(parent, grid, rows[r], Number(values[box * 2 + r]), wxTE_RIGHT, UnsignedFilter());
            grid->Add(new wxStaticText(parent, wxID_ANY, units[box]), 0, labelFlags, 2);
        }
        boxSizer->Add(grid, 0, wxEXPAND);
        sizer->Add(boxSizer, 0, wxEXPAND | wxALL, 3);
    }
    m_continuous = new wxCheckBox(page, wxID_ANY, _("Continious operation"));
    // The record holds a number; any value other than 0 ticks the box.
    m_continuous->SetValue(machine.permanent_working != 0);
    sizer->Add(m_continuous, 0, wxALL, 5);
    page->SetSizer(sizer);
    book->AddPage(page, _("Control order"));
}

void wxTreeNodePanelMa::BuildServicePage(wxNotebook* book)
{
    const wxDbMechanism& machine = *m_node->GetMachine();
    auto* page = new wxPanel(book);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, page, _("Control dates"));
    wxWindow* parent = box->GetStaticBox();
    auto* grid = TwoColumns();
    m_lastRepairDate = AddDateRow(parent, grid, _("Date last repair:"), machine.GetLastRepairDate());
    // For display only: the date comes from the latest measurement, so the picker is disabled and
    // no member keeps it. It stays empty while there is no measurement.
    wxDatePickerCtrl* lastControl = AddDateRow(parent, grid, _("Date last control:"), machine.GetLastTime());
    lastControl->Disable();
    box->Add(grid, 0, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(box, 0, wxEXPAND | wxALL, 3);
    page->SetSizer(sizer);
    book->AddPage(page, _("Service"));
}

void wxTreeNodePanelMa::BuildImagePage(wxNotebook* book)
{
    auto* page = new wxPanel(book);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    // Starts with no bitmap but a size of 256 by 200, so the page keeps room for a picture even
    // when the machine has none.
    m_pictureCtrl = new wxStaticBitmap(page, wxID_ANY, wxNullBitmap, wxDefaultPosition, wxSize(256, 200));
    sizer->Add(m_pictureCtrl, 1, wxEXPAND | wxALL, 3);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(new wxButton(page, ID_MA_IMAGE_CLEAR, _("Clear")), 0, wxEXPAND | wxALL, 2);
    // Pushes the two load buttons to the bottom and leaves Clear alone at the top, away from them.
    buttons->AddStretchSpacer();
    // None of these buttons is kept in a member; their ids alone connect them to the handlers in
    // the event table.
    buttons->Add(new wxButton(page, ID_MA_IMAGE_FILE, _("Load\nfrom file")), 0, wxEXPAND | wxALL, 2);
    buttons->Add(new wxButton(page, ID_MA_IMAGE_DB, _("Load\nfrom DB")), 0, wxEXPAND | wxALL, 2);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 3);
    page->SetSizer(sizer);
    book->AddPage(page, _("Image"));
}
