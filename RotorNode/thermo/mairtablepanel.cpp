// MaIRTablePanel: the page's layout, its camera label, the grid of thermograms and its preview, and the
// viewing parameters.
#include "RotorNode/thermo/mairtablepanel.h"

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/thermo/bitmap_popup.h"
#include "RotorNode/thermo/db_termoconf.h"
#include "RotorNode/thermo/db_termodata.h"
#include "RotorNode/thermo/ir_client_data.h"
#include "RotorNode/thermo/termo_limits.h"
#include "RotorNode/thermo/termo_pict_frame.h"
#include "RotorNode/thermo/zone_choice.h"
#include "RotorNode/views/row_selection.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/routes/db_resource.h"
#include "wxDbVibro/ui/scalar_states_map.h"
#include "wxUtils/settingsui.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace
{
// The comment column takes the page's width but this.
constexpr int kFixedWidth = 346;
// Counted from the moment the mouse enters a row; moving within that row does not restart it.
constexpr int kPreviewDelayMs = 1000;
constexpr int kPreviewSide = 320;
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(MaIRTablePanel, wxPanel)
    EVT_BUTTON(wxID_ADD, MaIRTablePanel::OnAddZone)
    EVT_BUTTON(wxID_REMOVE, MaIRTablePanel::OnDeleteZone)
    EVT_BUTTON(wxID_SETUP, MaIRTablePanel::OnEditZone)
    EVT_CHOICE(ID_IR_ZONES, MaIRTablePanel::OnZoneChoice)
    EVT_BUTTON(ID_IR_ADD, MaIRTablePanel::OnAddData)
    EVT_BUTTON(ID_IR_DELETE, MaIRTablePanel::OnDeleteData)
    EVT_BUTTON(ID_IR_CHANGE, MaIRTablePanel::OnEditData)
    EVT_GRID_CMD_CELL_LEFT_DCLICK(ID_IR_GRID, MaIRTablePanel::OnCellDClick)
    EVT_BUTTON(ID_IR_OPEN, MaIRTablePanel::OpenThermogram)
    EVT_BUTTON(ID_IR_REPORT, MaIRTablePanel::OnReport)
    EVT_BUTTON(ID_IR_TREND, MaIRTablePanel::OnTrendButton)
    EVT_MENU_RANGE(ID_IR_TREND_MIN, ID_IR_TREND_MEAN, MaIRTablePanel::OnTrendMenu)
    EVT_BUTTON(ID_IR_PHOTO, MaIRTablePanel::OnPhoto)
    EVT_MENU_RANGE(ID_IR_PHOTO_SHOW, ID_IR_PHOTO_DELETE, MaIRTablePanel::OnPhoto)
    EVT_BUTTON(ID_TERMO_STORE_MARKERS, MaIRTablePanel::OnSavePoints)
    EVT_BUTTON(ID_TERMO_STORE_INFO, MaIRTablePanel::OnUpdateInfo)
    EVT_GRID_CMD_CELL_LEFT_CLICK(ID_IR_GRID, MaIRTablePanel::OnCellClick)
    EVT_GRID_CMD_LABEL_LEFT_CLICK(ID_IR_GRID, MaIRTablePanel::OnCellClick)
    EVT_SIZE(MaIRTablePanel::OnSize)
    EVT_TIMER(wxID_ANY, MaIRTablePanel::OnPreviewTimer)
wxEND_EVENT_TABLE()
// clang-format on

MaIRTablePanel::MaIRTablePanel(wxWindow* parent, wxRotorNode* machine)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      m_machine(machine), m_previewTimer(this)
{
    // The row objects share the machine's connection, so a commit or rollback through one ends the
    // transaction of all. They are made before the controls because DeviceLabel and FillZoneChoice
    // already read through them.
    wxDb* const db = machine->GetMachine()->GetDb();
    m_devices = std::make_unique<wxDbDeviceM>(db, true);
    m_zone = std::make_unique<wxDbMechTermoConf>(db, true);
    m_data = std::make_unique<wxDbMechTermoData>(db, true);
    m_states = std::make_unique<wxScalarStatesMap>(db, 16);

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* header = new wxBoxSizer(wxHORIZONTAL);
    const auto bold = [this](const wxString& text, wxWindowID id)
    {
        auto* label = new wxStaticText(this, id, text);
        label->SetFont(label->GetFont().Bold());
        return label;
    };
    header->Add(new wxStaticText(this, wxID_ANY, _("Device:")), 0, wxALL, 4);
    header->Add(bold(DeviceLabel(), ID_IR_DEVICE_LABEL), 0, wxALL, 4);
    header->AddStretchSpacer();
    header->Add(new wxStaticText(this, wxID_ANY, _("Master:")), 0, wxALL, 4);
    header->Add(bold(" " + machine->GetMachine()->GetMasterTermo(), wxID_ANY), 0, wxALL, 4);
    top->Add(header, 0, wxEXPAND);

    auto* results = new wxStaticBoxSizer(wxVERTICAL, this, _("Results"));
    m_grid = new wxGrid(results->GetStaticBox(), ID_IR_GRID, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
    m_grid->CreateGrid(0, 8, wxGrid::wxGridSelectRows);
    m_grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_grid->SetRowLabelAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    m_grid->SetColLabelSize(20);
    m_grid->SetRowLabelSize(30);
    m_grid->SetColMinimalAcceptableWidth(0);
    m_grid->EnableDragGridSize(false);
    const wxString labels[] = {_("Date"), _("T min"), _("T max"), _("Thermography zones"), _("Comment")};
    const int widths[] = {80, 90, 90, 120, 480, 0, 0, 0};
    for (int c = 0; c < 8; ++c)
    {
        // labels has five entries, so the hidden columns 5 to 7 must not index it; they get an
        // empty label and width 0.
        m_grid->SetColLabelValue(c, c <= IR_COLUMN_COMMENT ? labels[c] : wxString());
        m_grid->SetColSize(c, widths[c]);
    }
    results->Add(m_grid, 1, wxEXPAND | wxALL, 4);

    auto* zones = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Thermography zones"));
    wxWindow* zoneBox = zones->GetStaticBox();
    m_zones = new wxChoice(zoneBox, ID_IR_ZONES);
    FillZoneChoice(*m_zones, *m_zone, machine->GetMachine()->ID);
    zones->Add(m_zones, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    for (const auto& [id, label] :
         {std::make_pair(int(wxID_ADD), _("Add")), std::make_pair(int(wxID_REMOVE), _("Delete")),
          std::make_pair(int(wxID_SETUP), _("Change"))})
        zones->Add(new wxButton(zoneBox, id, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 6);
    // SetSelection sends no event, so OnZoneChoice does not run here; the zone buttons are set by
    // hand below.
    m_zones->SetSelection(0);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    const auto add = [this, buttons](int id, const wxString& label)
    { buttons->Add(new wxButton(this, id, label), 0, wxALL | wxALIGN_BOTTOM, 6); };
    add(ID_IR_REPORT, _("Report"));
    add(ID_IR_OPEN, _("Thermal image"));
    add(ID_IR_TREND, _("Trend"));
    add(ID_IR_PHOTO, _("Photo"));
    buttons->AddStretchSpacer();
    add(ID_IR_ADD, _("Add"));
    add(ID_IR_DELETE, _("Delete"));
    add(ID_IR_CHANGE, _("Change"));
    // Finds the buttons by id, so it has to follow their creation.
    EnableZoneButtons(false);

    top->Add(results, 1, wxEXPAND | wxALL, 4);
    top->Add(zones, 0, wxEXPAND | wxALL, 4);
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizer(top);
    top->Fit(this);
    top->SetSizeHints(this);

    // An empty grid switches the thermogram buttons off, which also needs the buttons to exist.
    RefreshGrid();
    m_grid->SetFocus();
    // Mouse events do not propagate to parent windows, so the event table of the page would not
    // see them; they are bound on the grid's inner cell window.
    m_grid->GetGridWindow()->Bind(wxEVT_MOTION, &MaIRTablePanel::OnGridMouse, this);
    m_grid->GetGridWindow()->Bind(wxEVT_LEFT_DOWN, &MaIRTablePanel::OnGridMouse, this);
    m_grid->GetGridWindow()->Bind(wxEVT_LEAVE_WINDOW, &MaIRTablePanel::OnGridMouse, this);
    LoadParams();
}

MaIRTablePanel::~MaIRTablePanel()
{
    // The viewers may still store what they changed, through the page's handlers.
    wxTermoPictFrame::CloseViewersOf(this);
    DestroyPreview();
    m_previewTimer.Stop();
    // Saved after the viewers are closed, because they change m_params in place.
    SaveParams();
}

// Leaves the found row in devices for the caller. When "Default IR" names a device that is missing
// or of another type, nothing is found; there is no second try with the first camera.
bool MaIRTablePanel::FindCamera(wxDbDeviceM& devices)
{
    long id = 0;
    const wxVariant setting = wxSettingsUI::GetValue("Default IR");
    // A text that is not a whole number, such as "12a", counts as no setting.
    if (setting.IsNull() || !setting.GetString().ToLong(&id))
        id = 0;
    wxDbParams params = wxDbParams().AddLong(DEVICE_THERMAL_IMAGER);
    wxString where = "Type=?";
    if (id != 0)
    {
        where += " AND ID=?";
        // Parameters are bound in the order of the question marks: the type first, then the ID.
        params.AddLong(id);
    }
    devices.SetWhereClause(where, params);
    devices.SetOrderByClause("ID");
    const bool found = devices.Query() && devices.GetNext();
    // Only ends the read's transaction; the fetched row stays in the object.
    devices.GetDb()->RollbackTrans();
    return found;
}

wxString MaIRTablePanel::DeviceLabel()
{
    wxString label = " ";
    if (!FindCamera(*m_devices))
        return label;
    label += m_devices->GetShortName();
    // Bound for the label only: the camera saves its settings and its module is unloaded at once.
    const wxIRClientData binding(m_devices->GetPluginFileName());
    if (wxDeviceIRBase* camera = binding.GetDevice())
        label += ", SDK " + camera->GetSDKVersion();
    return label;
}

// Add is left out because an import needs no existing thermogram. Buttons not yet created are
// passed over.
void MaIRTablePanel::EnableThermogramButtons(bool enable)
{
    for (const int id : {int(ID_IR_OPEN), int(ID_IR_REPORT), int(ID_IR_PHOTO), int(ID_IR_TREND),
                         int(ID_IR_DELETE), int(ID_IR_CHANGE)})
    {
        if (wxWindow* button = FindWindow(id))
            button->Enable(enable);
    }
}

// Trend belongs to this group and to the thermogram buttons, so the later of the two calls decides
// its state.
void MaIRTablePanel::EnableZoneButtons(bool enable)
{
    for (const int id : {int(wxID_REMOVE), int(wxID_SETUP), int(ID_IR_TREND)})
    {
        if (wxWindow* button = FindWindow(id))
            button->Enable(enable);
    }
}

void MaIRTablePanel::RefreshMachine()
{
    if (wxWindow* parent = GetParent())
    {
        wxCommandEvent refresh(wxEVT_MENU, ID_IR_REFRESH);
        refresh.SetEventObject(this);
        // ProcessEvent runs the handlers before it returns, so the caller goes on only after they
        // have finished.
        parent->GetEventHandler()->ProcessEvent(refresh);
    }
}

// Overwrites m_data, which all commands of the page and the preview share: what it held before the
// call is gone, and after false it must not be taken for the row asked for.
bool MaIRTablePanel::ReadThermogram(SQLUINTEGER id)
{
    if (id == 0)
        return false;
    m_data->SetWhereClause("ID=?", wxDbParams().AddULong(id));
    const bool read = m_data->Query() && m_data->FetchNext();
    m_data->GetDb()->RollbackTrans();
    return read;
}

bool MaIRTablePanel::ReadThermogram(int row)
{
    return ReadThermogram(GridRowId(*m_grid, row, IR_COLUMN_ID));
}

bool MaIRTablePanel::ReadZone(SQLUINTEGER id)
{
    return m_zone->Read(id);
}

void MaIRTablePanel::RefreshGrid()
{
    if (m_grid->GetNumberRows() > 0)
        m_grid->DeleteRows(0, m_grid->GetNumberRows());
    // Starts from an empty row object and an empty module cache, so that nothing read before the
    // refresh shows up in the new rows.
    m_data->ClearMemberVars();
    m_modules.clear();
    m_data->SetWhereClause("mech_id=?", wxDbParams().AddULong(m_machine->GetMachine()->ID));
    m_data->SetOrderByClause("date");
    // The grid shows none of the camera files: rows are read without them.
    if (m_data->Query())
    {
        // m_data is the open cursor of this loop. FillRow may read zones and cameras meanwhile
        // because it does so through m_zone and m_devices, never by a new query on m_data.
        while (m_data->FetchNextRow())
        {
            m_grid->AppendRows(1);
            FillRow(m_grid->GetNumberRows() - 1, true);
        }
    }
    // One rollback after the loop ends this read and those FillRow made; inside the loop it could
    // close the cursor under FetchNextRow.
    m_data->GetDb()->RollbackTrans();
    if (m_grid->GetNumberRows() == 0)
        EnableThermogramButtons(false);
}

void MaIRTablePanel::FillRow(int row, bool firstTime)
{
    if (firstTime)
    {
        for (int c = 0; c <= IR_COLUMN_COMMENT; ++c)
            m_grid->SetReadOnly(row, c);
        m_grid->SetCellAlignment(row, 0, wxALIGN_CENTRE, wxALIGN_CENTRE);
        m_grid->SetCellAlignment(row, 1, wxALIGN_RIGHT, wxALIGN_CENTRE);
        m_grid->SetCellAlignment(row, 2, wxALIGN_RIGHT, wxALIGN_CENTRE);
    }
    const wxDbMechTermoData& data = *m_data;
    // m_zone serves as a cache of one zone: neighbouring rows of the same zone cost a single read.
    // It is left on the zone of the row filled last, so it does not tell which zone is chosen in
    // the list.
    if (data.conf_id != m_zone->ID)
        ReadZone(data.conf_id);
    // A zone that is gone leaves m_zone cleared, and the IDs differ. The test for 0 is needed as
    // well, since two IDs of 0 would otherwise pass for a zone.
    const bool inZone = data.conf_id != 0 && m_zone->ID == data.conf_id;
    const wxDateTime date = data.GetDate();
    m_grid->SetCellValue(row, 0, date.IsValid() ? date.FormatDate() : wxString());
    const double values[] = {data.Tmin, data.Tmax};
    for (int c = 1; c <= 2; ++c)
    {
        m_grid->SetCellValue(row, c, wxString::Format("%#.1lf", values[c - 1]));
        const wxColour colour =
            inZone ? TermoLimitColour(m_states.get(), values[c - 1], *m_zone, nullptr) : *wxWHITE;
        // White is set explicitly, since a refilled row would otherwise keep the colour of its
        // former value.
        m_grid->SetCellBackgroundColour(row, c, colour.IsOk() ? colour : *wxWHITE);
    }
    m_grid->SetCellValue(row, 3, inZone ? m_zone->GetLocation() : _("Without zone"));
    m_grid->SetCellValue(row, IR_COLUMN_COMMENT, data.GetComment());
    m_grid->SetCellValue(row, IR_COLUMN_ID, wxString::Format("%u", static_cast<unsigned>(data.ID)));
    // The quotes are part of the format, so the cell can be put into SQL as it stands. Unlike
    // column 0 it keeps the time of day.
    m_grid->SetCellValue(row, IR_COLUMN_DATE,
                         date.IsValid() ? date.Format("'%Y-%m-%d %H:%M:%S'") : wxString());
    auto module = m_modules.find(data.device_id);
    if (module == m_modules.end())
    {
        const bool found = m_devices->Find(data.device_id);
        // A missing camera is stored too, with an empty name, so each device_id is looked up once
        // per refresh: 200 rows from two cameras cost two reads.
        module = m_modules.emplace(data.device_id, found ? m_devices->GetPluginFileName() : wxString()).first;
    }
    if (!module->second.empty())
        m_grid->SetCellValue(row, IR_COLUMN_MODULE, module->second);
}

void MaIRTablePanel::LoadParams()
{
    // Get(true) creates the configuration object when there is none yet.
    LoadTermoParams(m_params, *wxConfigBase::Get(true));
}

void MaIRTablePanel::SaveParams()
{
    // Get(false) creates nothing: without a configuration object, as may happen while the program
    // shuts down, the parameters are not saved.
    if (wxConfigBase* config = wxConfigBase::Get(false))
        SaveTermoParams(m_params, *config);
}

void MaIRTablePanel::OnSize(wxSizeEvent& event)
{
    const int width = GetClientSize().x;
    // A client width of 1000 gives the comment column 654; at 346 or less it keeps its last width.
    // A size event may come before the grid is made, hence the null test.
    if (width > kFixedWidth && m_grid)
        m_grid->SetColSize(IR_COLUMN_COMMENT, width - kFixedWidth);
    // Without Skip the default handler would not lay out the sizer.
    event.Skip();
}

void MaIRTablePanel::OnCellClick(wxGridEvent& event)
{
    SelectRowsOnClick(*m_grid, event);
}

void MaIRTablePanel::OnCellDClick(wxGridEvent& event)
{
    // Calls the Change handler directly, so the button's enabled state is not consulted.
    wxCommandEvent change(wxEVT_BUTTON, ID_IR_CHANGE);
    OnEditData(change);
    event.Skip(false);
}

void MaIRTablePanel::DestroyPreview()
{
    // A wxWindow is released through Destroy, not delete. Clearing the pointer makes repeated
    // calls harmless and lets ShowPreview open the next popup.
    if (m_popup)
        m_popup->Destroy();
    m_popup = nullptr;
}

void MaIRTablePanel::OnGridMouse(wxMouseEvent& event)
{
    // Skipped first, so that the grid still gets each event for its own selection and scrolling.
    event.Skip();
    // Motion with a button held is ignored, so dragging over rows starts no preview.
    if (event.GetEventType() == wxEVT_MOTION && !event.ButtonIsDown(wxMOUSE_BTN_ANY))
    {
        // The event gives a position in the visible part, while YToRow counts from the top of the
        // whole grid: scrolled down by 200 pixels, y = 30 means 230.
        const wxPoint unscrolled = m_grid->CalcUnscrolledPosition(event.GetPosition());
        const int row = m_grid->YToRow(unscrolled.y);
        if (row == wxNOT_FOUND)
        {
            DestroyPreview();
            m_hoveredRow = -1;
        }
        else if (row != m_hoveredRow)
        {
            DestroyPreview();
            // StartOnce restarts a running timer, so sweeping over several rows previews only the
            // one where the mouse stops.
            m_previewTimer.StartOnce(kPreviewDelayMs);
            m_hoveredRow = row;
        }
    }
    else if (event.GetEventType() == wxEVT_LEFT_DOWN)
        DestroyPreview();
    else if (event.GetEventType() == wxEVT_LEAVE_WINDOW)
    {
        DestroyPreview();
        // A timer already running is not stopped; it finds row -1 and ShowPreview returns.
        m_hoveredRow = -1;
    }
}

void MaIRTablePanel::OnPreviewTimer(wxTimerEvent&)
{
    ShowPreview();
}

void MaIRTablePanel::ShowPreview()
{
    // The grid may have been refilled with fewer rows while the timer ran, so the row is checked
    // again.
    if (m_hoveredRow < 0 || m_hoveredRow >= m_grid->GetNumberRows() || m_popup)
        return;
    if (!ReadThermogram(m_hoveredRow))
        return;
    wxBitmap bitmap = m_data->GetImageBitmap(kPreviewSide);
    if (!bitmap.IsOk())
        return;
    const wxString name = m_data->GetFileName();
    if (!name.empty())
    {
        // The inner block ends the DC's life, and with it its hold on the bitmap, before the popup
        // is given the bitmap.
        wxMemoryDC dc(bitmap);
        dc.SetTextForeground(*wxWHITE);
        // Once turned, the width of the text runs along the edge: in a bitmap 240 high, a name 100
        // wide starts at y = 170 and ends at 70, leaving 70 on both sides.
        const wxSize text = dc.GetTextExtent(name);
        // Reading upwards, centred along the left edge.
        dc.DrawRotatedText(name, 0, (bitmap.GetHeight() + text.x) / 2, 90);
    }
    // CellToRect ignores scrolling, so the row's bottom is first scrolled and then turned into
    // screen coordinates. With rows 20 high, row 2 ends at 59 and the popup goes to 60; scrolled
    // by 30, that is 30 in the window. The x comes from the mouse, already in screen coordinates.
    const wxRect cell = m_grid->CellToRect(m_hoveredRow, 0);
    const wxPoint rowBottom = m_grid->CalcScrolledPosition(wxPoint(0, cell.GetBottom() + 1));
    const wxPoint at(wxGetMousePosition().x, m_grid->GetGridWindow()->ClientToScreen(rowBottom).y);
    m_popup = new wxBitmapPopup(m_grid, bitmap, at, &m_popup);
}
