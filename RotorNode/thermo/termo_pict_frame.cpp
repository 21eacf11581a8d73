// The viewer's construction, its three columns and its lifetime beside the page.
#include "RotorNode/thermo/termo_pict_frame.h"

#include "RotorNode/thermo/hist_chart.h"
#include "RotorNode/thermo/termo_pict_panel.h"
#include "RotorNode/views/rangectrl.h"
#include "wxUtils/number_text.h"
#include "wxUtils/resource_bitmap.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/bmpcbox.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/config.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

namespace
{
// The configuration group of the window position, read by the constructor and written by the
// destructor.
const char* const positionGroup = "TermoPict";
// The picture's side at the fitted zoom.
constexpr int fittedSide = 640;
const wxColour rangeBand(255, 64, 64);
const wxColour rangeTrack(64, 64, 255);

wxFont DetailsFont()
{
    return wxFont(8, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT);
}

// Rounds instead of truncating: 0.29 * 100 is slightly below 29 in binary and would otherwise show
// as 28.
int Percent(double fraction)
{
    return static_cast<int>(std::lround(fraction * 100));
}

wxStaticText* Label(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text);
}

wxBitmapButton* ArtButton(wxWindow* parent, int id, const char* bitmap, const wxString& tip)
{
    auto* button = new wxBitmapButton(parent, id, GetResourceBitmap(bitmap, wxART_MISSING_IMAGE));
    button->SetToolTip(tip);
    return button;
}

// A spin control of width pixels, or wider where the toolkit cannot draw one so narrow.
wxSpinCtrl* NarrowSpin(wxWindow* parent, int width, int min, int max, int value)
{
    auto* spin = new wxSpinCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, min, max, value);
    // The best size wins when larger: a width of 48 with a best width of 90 gives 90. The -1
    // leaves the height to the toolkit.
    spin->SetMinSize(wxSize(std::max(width, spin->GetBestSize().x), -1));
    return spin;
}

// A box of a colour overlay: its use box, then its colour picker at the right.
wxStaticBoxSizer* ColourBox(wxWindow* parent, const wxString& title, int useId, const wxString& useLabel,
                            bool used, int pickerId, const wxColour& colour)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, title);
    // The controls are children of the static box, as wxStaticBoxSizer expects. No pointer to them
    // is kept, so later code has to reach them by their ids.
    wxWindow* inner = box->GetStaticBox();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* use = new wxCheckBox(inner, useId, useLabel);
    use->SetValue(used);
    row->Add(use, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    row->AddStretchSpacer();
    row->Add(new wxColourPickerCtrl(inner, pickerId, colour), 0, wxALL, 2);
    box->Add(row, 0, wxEXPAND);
    return box;
}

// Gives the palette and the isotherm range controls the same look and one decimal, so that they
// differ just in limits and values.
void SetupRange(wxRangeCtrl* range, double min, double max, double low, double high)
{
    range->SetRange(min, max);
    range->SetValues(low, high, false);
    range->m_format = "%.1lf";
    range->m_colourRange = rangeBand;
    range->m_colourLow = rangeTrack;
    range->m_colourHigh = rangeTrack;
}
} // namespace

// Takes over loader and device, copies the markers, and borrows page and params, which belong to
// the page's side until DetachFromPage. m_temperatures is built from m_device.get(), so m_device
// has to be declared before it in the class.
wxTermoPictFrame::wxTermoPictFrame(std::unique_ptr<wxDeviceIRBaseFactory> loader,
                                   std::unique_ptr<wxDeviceIRBase> device, TermoParams* params,
                                   wxWindow* page, const wxString& title, const wxPoint& position,
                                   std::int32_t thermogramId, const std::vector<sIRMarker>& markers)
    : wxFrame(wxGetTopLevelParent(page), wxID_ANY, title, position, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR),
      m_page(page), m_params(params), m_markers(markers), m_thermogramId(thermogramId),
      m_loader(std::move(loader)), m_device(std::move(device)), m_temperatures(m_device.get())
{
    SetIcon(wxArtProvider::GetIcon("IDC_ICO_IR", wxART_FRAME_ICON));
    // The frame keeps a bare pointer to the page; this event tells it when that pointer is about
    // to become invalid.
    m_page->Bind(wxEVT_DESTROY, &wxTermoPictFrame::OnPageDestroyed, this);

    // The block is filled before the columns are built, since their controls take their first
    // values from it.
    m_device->GetInfo(m_block.info);
    m_paletteCount = m_device->GetDisplaySettings(&m_block.isotherm, &m_block.palette, &m_block.dewPoint);
    m_tmin = static_cast<float>(m_block.info.minimum);
    m_tmax = static_cast<float>(m_block.info.maximum);
    // The palette range as found on opening, held apart from m_block.
    m_openLow = static_cast<float>(m_block.palette.minimum);
    m_openHigh = static_cast<float>(m_block.palette.maximum);
    // A camera file always has pixels; a size of 0 is shown as one pixel rather than divided by.
    m_width = std::max(m_block.info.width, 1);
    m_height = std::max(m_block.info.height, 1);
    // The smaller percentage lets both sides fit into 640 pixels: 320 x 240 allows 200 and 266, so
    // 200 is taken and the picture is 640 x 480. A picture 1280 wide gets 50.
    m_fittedZoom = std::min(fittedSide * 100 / m_width, fittedSide * 100 / m_height);
    m_zoom = m_fittedZoom;
    // Made before BuildMiddle, which hands the panel the address of this bitmap.
    m_thermal = m_device->GetThermalBitmap(m_zoom, m_params->HighQuality ? 4 : 0, 0);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(BuildLeftColumn(this), 0, wxEXPAND, 0);
    columns->Add(BuildMiddle(this), 1, wxEXPAND, 0);
    columns->Add(BuildRightColumn(this), 0, wxEXPAND, 0);
    // The rows go into the list that BuildRightColumn creates, so this has to follow the columns.
    // A marker's index in the vector is passed as its row.
    for (size_t i = 0; i < m_markers.size(); ++i)
        UpdateMarkerRow(m_markers[i], static_cast<std::int32_t>(i));
    if (!m_markers.empty())
        SelectRow(0);

    wxStatusBar* status = CreateStatusBar(2);
    // The first field takes the remaining width, the second is fixed at 242 pixels.
    const int widths[] = {-1, 242};
    status->SetStatusWidths(2, widths);
    status->SetFont(DetailsFont());
    SetSizerAndFit(columns);

    // Comes after the layout, because the strips are sized from the combo box's client area.
    FillPalettes();

    wxConfigBase* config = wxConfigBase::Get();
    if (config)
    {
        // The stored position replaces the one passed to the constructor; a missing key reads as
        // 0.
        const wxConfigPathChanger inGroup(config, wxString(positionGroup) + "/");
        SetPosition(
            wxPoint(static_cast<int>(config->ReadLong("X", 0)), static_cast<int>(config->ReadLong("Y", 0))));
    }
    // What the client area has beyond the fitted picture: a client width of 1200 gives 560. It is
    // measured after SetSizerAndFit has set the frame's size.
    m_sideWidth = GetClientSize().x - fittedSide;
}

// Stores the window position, then cuts the links to the page and the charts before the device
// goes. The child windows are destroyed later, by the base class, when this class's members are
// already gone; the panel's destructor therefore must not use the device, bitmap or markers it was
// given.
wxTermoPictFrame::~wxTermoPictFrame()
{
    wxConfigBase* config = wxConfigBase::Get();
    // The position of an iconized window is not the one to restore, so the stored one is left as
    // it is.
    if (config && !IsIconized())
    {
        const wxConfigPathChanger inGroup(config, wxString(positionGroup) + "/");
        config->Write("X", static_cast<long>(GetPosition().x));
        config->Write("Y", static_cast<long>(GetPosition().y));
    }
    // The page is still alive here unless DetachFromPage has cleared the pointer; without the
    // unbinding its destroy event would call a deleted frame.
    if (m_page)
        m_page->Unbind(wxEVT_DESTROY, &wxTermoPictFrame::OnPageDestroyed, this);
    // The charts are windows of their own over this frame: they go first, telling nobody.
    m_histogram = nullptr;
    for (sIRMarker& marker : m_markers)
        marker.chart = nullptr;
    // The device goes before the loader that was handed over with it, whatever the order of the
    // members' declarations.
    m_device.reset();
    m_loader.reset();
}

// Builds the information, palette, isotherm, dew point and zoom boxes from m_block and the fitted
// zoom. Controls whose values are read or changed later are kept as members, while buttons are
// known by their ids.
wxWindow* wxTermoPictFrame::BuildLeftColumn(wxWindow* parent)
{
    auto* column = new wxPanel(parent);
    auto* box = new wxBoxSizer(wxVERTICAL);
    const sIRInfo& info = m_block.info;

    auto* infoBox = new wxStaticBoxSizer(wxVERTICAL, column, _("Information"));
    wxWindow* ib = infoBox->GetStaticBox();
    // Nine rows of label, control and unit. Both counts are fixed, so another row needs the first
    // number raised.
    auto* grid = new wxFlexGridSizer(9, 3, 2, 2);
    grid->AddGrowableCol(1);
    const auto row = [&grid, ib](const wxString& label, wxWindow* control, const wxString& unit, int align)
    {
        grid->Add(Label(ib, label), 0, align);
        grid->Add(control, 0, wxEXPAND);
        grid->Add(Label(ib, unit), 0, wxALIGN_CENTER_VERTICAL);
    };
    // A width of -1 leaves the size to the toolkit.
    const auto readOnly = [ib](const wxString& text, int width)
    {
        return new wxTextCtrl(ib, wxID_ANY, text, wxDefaultPosition, wxSize(width, -1),
                              wxTE_READONLY | wxTE_RIGHT);
    };
    const int middle = wxALIGN_CENTER_VERTICAL;
    // An invalid date is shown as empty text, because wxDateTime cannot format one.
    row(_("Date:"), readOnly(info.date.IsValid() ? info.date.Format() : wxString(), 120), wxEmptyString,
        middle);
    row(_("Model:"), readOnly(m_device->GetModel(), -1), wxEmptyString, middle);
    row(_("SN:"), readOnly(info.serial, -1), wxEmptyString, middle);
    // Fractions are edited as whole percents, 0.95 as 95. The lower limit is 1, unlike the
    // humidity's 0, so that an emissivity of 0 cannot be entered.
    m_emissivity = new wxSpinCtrl(ib, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxSP_ARROW_KEYS, 1, 100, Percent(info.emissivity));
    row(_("Emission:"), m_emissivity, "%", middle);
    m_distance = new wxTextCtrl(ib, wxID_ANY, NumberToText(info.distance, 2), wxDefaultPosition,
                                wxDefaultSize, wxTE_RIGHT);
    row(_("Distance:"), m_distance, _("m"), middle);
    m_humidity = new wxSpinCtrl(ib, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, 0, 100, Percent(info.humidity));
    row(_("Humidity:"), m_humidity, "%", middle);
    m_ambient = new wxTextCtrl(ib, wxID_ANY, NumberToText(info.ambient, 1), wxDefaultPosition, wxDefaultSize,
                               wxTE_RIGHT);
    row(_("Temperature:"), m_ambient, L"\u00B0C", middle);
    m_dewPoint = readOnly(NumberToText(m_device->GetDewPoint(), 1), -1);
    row(_("Dewpoint:"), m_dewPoint, L"\u00B0C", middle);
    m_comment = new wxTextCtrl(ib, wxID_ANY, info.comment, wxDefaultPosition, wxSize(-1, 40), wxTE_MULTILINE);
    row(_("Comment:"), m_comment, wxEmptyString, wxALIGN_TOP);
    // These controls have no fixed ids; the names, which are not displayed, tell them apart.
    m_emissivity->SetName("emissivity");
    m_distance->SetName("distance");
    m_ambient->SetName("ambient");
    m_comment->SetName("comment");
    infoBox->Add(grid, 0, wxEXPAND);
    box->Add(infoBox, 0, wxEXPAND | wxALL, 2);

    auto* paletteBox = new wxStaticBoxSizer(wxVERTICAL, column, _("Palette"));
    wxWindow* pb = paletteBox->GetStaticBox();
    m_palettes = new wxBitmapComboBox(pb, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                      nullptr, wxCB_READONLY);
    paletteBox->Add(m_palettes, 0, wxEXPAND);
    m_paletteRange =
        new wxRangeCtrl(pb, ID_TERMO_PALETTE_RANGE_CTRL, wxDefaultPosition, wxDefaultSize, 0, wxRANGE_EDITS);
    // The limits are widened to the picture's own extremes: a range of -20 to 120 with a maximum
    // of 135.5 becomes -20 to 135.5, so the hottest pixel stays within reach.
    SetupRange(m_paletteRange, std::min<double>(info.rangeLow, m_tmin),
               std::max<double>(info.rangeHigh, m_tmax), m_block.palette.minimum, m_block.palette.maximum);
    paletteBox->Add(m_paletteRange, 0, wxEXPAND);
    auto* rangeButtons = new wxBoxSizer(wxHORIZONTAL);
    rangeButtons->Add(new wxButton(pb, ID_TERMO_PALETTE_RANGE, _("PaletteRange")), 0, wxALL, 4);
    rangeButtons->Add(new wxButton(pb, ID_TERMO_REAL_RANGE, _("RealRange")), 0, wxALL, 4);
    paletteBox->Add(rangeButtons, 0, wxEXPAND);
    box->Add(paletteBox, 0, wxEXPAND | wxALL, 2);

    auto* isothermBox =
        ColourBox(column, _("Isothermic color"), ID_TERMO_USE_ISOTHERM, _("Use isothermic color"),
                  m_block.isotherm.use, ID_TERMO_ISOTHERM_COLOUR, m_block.isotherm.colour);
    // Placed in the static box that ColourBox made, below its row with the check box and colour
    // picker.
    m_isothermRange = new wxRangeCtrl(isothermBox->GetStaticBox(), ID_TERMO_ISOTHERM_RANGE_CTRL,
                                      wxDefaultPosition, wxDefaultSize, 0, wxRANGE_EDITS);
    // The isotherm's limits are the palette's current range, not the wider range of the control
    // above.
    SetupRange(m_isothermRange, m_block.palette.minimum, m_block.palette.maximum, m_block.isotherm.low,
               m_block.isotherm.high);
    isothermBox->Add(m_isothermRange, 0, wxEXPAND);
    box->Add(isothermBox, 0, wxEXPAND | wxALL, 2);
    box->Add(ColourBox(column, _("Dewpoint color"), ID_TERMO_USE_DEWPOINT, _("Use dewpoint color"),
                       m_block.dewPoint.use, ID_TERMO_DEWPOINT_COLOUR, m_block.dewPoint.colour),
             0, wxEXPAND | wxALL, 2);

    auto* zoomBox = new wxStaticBoxSizer(wxVERTICAL, column, _("Zooming"));
    wxWindow* zb = zoomBox->GetStaticBox();
    // Keeps the slider's minimum at or below its maximum: a fitted zoom of 200 gives 100, one of
    // 80 gives 50, and one of 40 gives 40, which leaves a single position.
    const int minimum = m_fittedZoom > 100 ? 100 : std::min(50, m_fittedZoom);
    m_zoomSlider = new wxSlider(zb, wxID_ANY, m_zoom, minimum, m_fittedZoom, wxDefaultPosition, wxDefaultSize,
                                wxSL_HORIZONTAL | wxSL_LABELS | wxSL_AUTOTICKS | wxSL_BOTTOM);
    m_zoomSlider->SetName("zoom");
    m_zoomSlider->SetLineSize(10);
    m_zoomSlider->SetPageSize(50);
    m_zoomSlider->SetTickFreq(10);
    zoomBox->Add(m_zoomSlider, 0, wxEXPAND);
    auto* zoomRow = new wxBoxSizer(wxHORIZONTAL);
    zoomRow->Add(new wxButton(zb, ID_TERMO_RESET_ZOOM, _("Reset")), 0, wxALL, 2);
    zoomRow->AddStretchSpacer();
    m_highQuality = new wxCheckBox(zb, ID_TERMO_HIGH_QUALITY, _("Use high quality"));
    m_highQuality->SetValue(m_params->HighQuality);
    zoomRow->Add(m_highQuality, 0, wxALL, 2);
    zoomBox->Add(zoomRow, 0, wxEXPAND);
    box->Add(zoomBox, 0, wxEXPAND | wxALL, 2);

    column->SetSizer(box);
    return column;
}

// Creates the panel that shows the picture, centred in the middle column, which takes the width
// the side columns leave.
wxWindow* wxTermoPictFrame::BuildMiddle(wxWindow* parent)
{
    m_middle = new wxPanel(parent);
    // Room for the 640-pixel picture and its border of one pixel on either side, so that a smaller
    // zoom does not shrink the column.
    m_middle->SetMinSize(wxSize(644, 644));
    // The panel receives addresses of members of this frame, so it works on the same bitmap and
    // marker list; these members must stay in place as long as the panel exists.
    m_panel = new wxTermoPictPanel(m_middle, m_device.get(), &m_thermal, m_params, m_zoom, &m_markers);
    // Multiplied before dividing, to keep whole pixels: 320 at zoom 200 is 64000 / 100 = 640.
    m_panel->SetMinSize(wxSize(m_width * m_zoom / 100, m_height * m_zoom / 100));
    // Two sizers are needed to centre both ways: the outer one centres the row horizontally and
    // gives it the full height, in which the inner one centres the panel vertically.
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(m_panel, 0, wxALIGN_CENTER | wxALL, 1);
    outer->Add(inner, 1, wxALIGN_CENTER);
    m_middle->SetSizer(outer);
    return m_middle;
}

// Builds the marker list with its tools, the voice buttons, and the fusion, export and histogram
// controls. The device is asked here for a voice note and a visual picture, which decide what is
// enabled.
wxWindow* wxTermoPictFrame::BuildRightColumn(wxWindow* parent)
{
    auto* column = new wxPanel(parent);
    auto* box = new wxBoxSizer(wxVERTICAL);

    auto* markerBox = new wxStaticBoxSizer(wxVERTICAL, column, _("Markers"));
    wxWindow* mb = markerBox->GetStaticBox();
    // Shapes and tips share one order, which is also that of the button ids counted from
    // ID_TERMO_ADD_POINT and of the images in the marker list. A change of order has to be made in
    // all of these places.
    static const char* const shapes[] = {"IDC_BMP_POINT16", "IDC_BMP_LINEA16", "IDC_BMP_RECT16",
                                         "IDC_BMP_ELLIP16", "IDC_BMP_POLYGON16"};
    const wxString tips[] = {_("Add point"), _("Add line"), _("Add rect"), _("Add ellipse"),
                             _("Add polygon")};
    auto* addRow = new wxBoxSizer(wxHORIZONTAL);
    // Relies on the five ids following one another without a gap.
    for (int i = 0; i < 5; ++i)
        addRow->Add(ArtButton(mb, ID_TERMO_ADD_POINT + i, shapes[i], tips[i]), 0, 0, 0);
    addRow->AddStretchSpacer();
    m_showTemperature = new wxCheckBox(mb, ID_TERMO_SHOW_TEMPERATURE, _("Show temperature"));
    m_showTemperature->SetValue(m_params->ShowMarkerTemp);
    addRow->Add(m_showTemperature, 0, wxALIGN_CENTER_VERTICAL);
    markerBox->Add(addRow, 0, wxEXPAND | wxALL, 4);

    m_markerList =
        new wxListCtrl(mb, wxID_ANY, wxDefaultPosition, wxSize(260, 200), wxLC_REPORT | wxLC_SINGLE_SEL);
    m_markerList->SetName("markers");
    m_markerList->InsertColumn(0, _("Name"), wxLIST_FORMAT_LEFT, 72);
    m_markerList->InsertColumn(1, _("T mean"), wxLIST_FORMAT_RIGHT, 60);
    m_markerList->InsertColumn(2, _("T min"), wxLIST_FORMAT_RIGHT, 60);
    m_markerList->InsertColumn(3, _("T max"), wxLIST_FORMAT_RIGHT, 60);
    auto* images = new wxImageList(16, 16);
    for (const char* shape : shapes)
        images->Add(GetResourceBitmap(shape, wxART_MISSING_IMAGE));
    // Assigning hands the image list over to the control, which deletes it; SetImageList would
    // leave that to the frame.
    m_markerList->AssignImageList(images, wxIMAGE_LIST_SMALL);
    markerBox->Add(m_markerList, 0, wxEXPAND | wxALL, 4);

    auto* markerRow = new wxBoxSizer(wxHORIZONTAL);
    markerRow->Add(Label(mb, _("Emission:")), 0, wxALIGN_CENTER_VERTICAL);
    m_markerEmissivity = NarrowSpin(mb, 48, 1, 100, 100);
    // Blanks the number the control was created with, since no marker is selected at this point.
    m_markerEmissivity->SetValue(wxEmptyString);
    m_markerEmissivity->SetName("marker emissivity");
    markerRow->Add(m_markerEmissivity, 0, wxALL, 4);
    markerRow->Add(Label(mb, "%"), 0, wxALIGN_CENTER_VERTICAL);
    markerRow->Add(ArtButton(mb, ID_TERMO_MARKER_HISTOGRAM, "IDC_BMP_LEVELS", _("Show histogram")), 0, wxALL,
                   4);
    markerRow->Add(ArtButton(mb, ID_TERMO_EDIT_MARKER, "IDC_BMP_PROP", _("Edit marker")), 0, wxALL, 4);
    markerRow->Add(ArtButton(mb, ID_TERMO_DELETE_MARKER, "IDC_BITMAP_DELITEM", _("Delete marker")), 0, wxALL,
                   4);
    wxWindow* deleteAll = ArtButton(mb, ID_TERMO_DELETE_ALL, "IDC_BITMAP_DELALL", _("Delete all markers"));
    // Enabled from three markers on; with one or two the button starts disabled.
    deleteAll->Enable(m_markers.size() > 2);
    markerRow->Add(deleteAll, 0, wxALL, 4);
    markerBox->Add(markerRow, 0, 0, 0);
    markerBox->Add(Label(mb, _("Comment:")));
    m_markerComment = new wxTextCtrl(mb, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, 60),
                                     wxTE_READONLY | wxTE_MULTILINE);
    markerBox->Add(m_markerComment, 0, wxEXPAND);
    markerBox->Add(Label(mb, _("Details:")));
    m_markerDetails = new wxTextCtrl(mb, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, 92),
                                     wxTE_READONLY | wxTE_MULTILINE);
    m_markerDetails->SetFont(DetailsFont());
    markerBox->Add(m_markerDetails, 0, wxEXPAND);
    box->Add(markerBox, 0, wxEXPAND | wxALL, 2);

    auto* voiceBox = new wxStaticBoxSizer(wxHORIZONTAL, column, _("Voice"));
    wxWindow* vb = voiceBox->GetStaticBox();
    // Loaded once for the four buttons. Without a voice note they stay visible but disabled, and
    // their tips say why.
    const bool voice = m_device->LoadVoice();
    const struct
    {
        int id;
        const char* bitmap;
        wxString tip;
    } voiceButtons[] = {{ID_TERMO_VOICE_PLAY, "IDC_BMP_PLAY", _("Play")},
                        {ID_TERMO_VOICE_PAUSE, "IDC_BMP_PAUSE", _("Pause")},
                        {ID_TERMO_VOICE_RESUME, "IDC_BMP_RESUME", _("Resume")},
                        {ID_TERMO_VOICE_STOP, "IDC_BMP_STOP", _("Stop")}};
    for (const auto& b : voiceButtons)
    {
        wxWindow* button = ArtButton(vb, b.id, b.bitmap, voice ? b.tip : b.tip + " - " + _("no voice note"));
        button->Enable(voice);
        voiceBox->Add(button, 0, 0, 0);
    }
    box->Add(voiceBox, 0, wxEXPAND | wxALL, 2);

    m_fusion = new wxCheckBox(column, wxID_ANY, _("Image fusion"));
    m_fusion->Enable(m_device->ReservedA());
    box->Add(m_fusion, 0, wxALL, 8);

    auto* pictureRow = new wxBoxSizer(wxHORIZONTAL);
    auto* picture = new wxButton(column, ID_TERMO_PICTURE, _("Visual+Thermo"));
    // Without a visual picture there is nothing to lay the thermogram over.
    picture->Enable(m_device->GetVisualBitmap(100, 0).IsOk());
    pictureRow->Add(picture, 0, wxALL, 2);
    // The limits are those LoadTermoParams holds the value to, so a loaded value fits the control
    // and the cast from long loses nothing.
    m_alpha = NarrowSpin(column, 48, 0, 100, static_cast<int>(m_params->AlphaProc));
    m_alpha->SetName("alpha");
    pictureRow->Add(m_alpha, 0, wxALIGN_CENTER_VERTICAL);
    pictureRow->AddStretchSpacer();
    pictureRow->Add(new wxButton(column, ID_TERMO_TO_FILE, _("ToFile")), 0, wxALL, 2);
    box->Add(pictureRow, 0, wxEXPAND | wxALL, 4);

    auto* histRow = new wxBoxSizer(wxHORIZONTAL);
    histRow->Add(new wxButton(column, ID_TERMO_HISTOGRAM, _("Histogram")), 0, wxALL, 2);
    // Same limits as in LoadTermoParams, 10 to 100, so a loaded size is shown unchanged.
    m_histSize = NarrowSpin(column, 48, 10, 100, static_cast<int>(m_params->HistSize));
    m_histSize->SetName("histogram size");
    histRow->Add(m_histSize, 0, wxALIGN_CENTER_VERTICAL);
    m_gradient = new wxCheckBox(column, wxID_ANY, _("Gradient"));
    m_gradient->SetName("gradient");
    m_gradient->SetValue(m_params->HistGrad);
    histRow->Add(m_gradient, 0, wxALIGN_CENTER_VERTICAL);
    m_percent = new wxCheckBox(column, wxID_ANY, "%");
    m_percent->SetName("percent");
    m_percent->SetValue(m_params->HistProc);
    histRow->Add(m_percent, 0, wxALIGN_CENTER_VERTICAL);
    box->Add(histRow, 0, wxALL, 2);

    // The spacer and the save row share the spare height equally; the button sits at the bottom of
    // its half, at the right.
    box->AddStretchSpacer();
    auto* saveRow = new wxBoxSizer(wxHORIZONTAL);
    auto* save = new wxButton(column, ID_TERMO_STORE_INFO, _("Save"));
    // Nothing has been edited on opening. DetachFromPage finds this button by its id to disable it
    // again.
    save->Disable();
    saveRow->Add(save, 0, wxALIGN_BOTTOM | wxALL, 4);
    box->Add(saveRow, 1, wxALIGN_RIGHT);

    column->SetSizer(box);
    return column;
}

// Adds one colour strip per palette of the device, in the device's order, so that a position in
// the combo box is the palette's index.
void wxTermoPictFrame::FillPalettes()
{
    const wxSize client = m_palettes->GetClientSize();
    // Leaves a margin for the control's own drawing: a client area of 200 x 25 gives a strip of
    // 174 x 16. The lower bound of 1 matters for a very small control, as an image cannot be
    // scaled to a size of 0 or less.
    const wxSize strip(std::max(client.x - 26, 1), std::max(client.y - 9, 1));
    for (int i = 0; i < m_paletteCount; ++i)
    {
        wxImage image = m_device->GetPaletteImage(i, 0);
        // A palette without an image still gets an entry, a black strip; leaving it out would
        // shift the indices of those after it.
        if (image.IsOk())
            image.Rescale(strip.x, strip.y, wxIMAGE_QUALITY_NORMAL);
        else
            image = wxImage(strip.x, strip.y);
        m_palettes->Append(wxEmptyString, wxBitmap(image, 24));
    }
    // An index outside the list leaves the combo box without a selection.
    if (m_block.palette.index >= 0 && m_block.palette.index < m_paletteCount)
        m_palettes->SetSelection(m_block.palette.index);
}

// Closes the viewers that belong to page, offering to save those with changes. It has to be called
// while the page can still store data; once the page is being destroyed, OnPageDestroyed closes
// the viewers without saving.
void wxTermoPictFrame::CloseViewersOf(wxWindow* page)
{
    // Collected first, because the message box below runs an event loop in which windows may be
    // added to or removed from the toolkit's list.
    std::vector<wxTermoPictFrame*> viewers;
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* viewer = dynamic_cast<wxTermoPictFrame*>(window);
        if (viewer && viewer->m_page == page)
            viewers.push_back(viewer);
    }
    for (wxTermoPictFrame* viewer : viewers)
    {
        // The question is put separately for each changed viewer; any answer but yes drops its
        // changes.
        if ((viewer->m_infoChanged || viewer->m_markersChanged) &&
            wxMessageBox(_("Do you want to save changes to the Thermogram?"), _("Warning"),
                         wxYES_NO | wxICON_EXCLAMATION, viewer) == wxYES)
            viewer->SaveChanges();
        // A top-level window is deleted some time after Destroy returns, when the page may already
        // be gone. Detaching first leaves the destructor a null page, so it does not unbind from a
        // dead window.
        viewer->DetachFromPage();
        viewer->Destroy();
    }
}

void wxTermoPictFrame::OnPageDestroyed(wxWindowDestroyEvent& event)
{
    // Lets the event go on to the page's other handlers.
    event.Skip();
    // Destroy events of the page's child windows propagate up to it, so the viewer must react just
    // to the page's own.
    if (event.GetEventObject() != m_page)
        return;
    // Too late to store: the page's tables are gone. The viewer goes too.
    DetachFromPage();
    Destroy();
}

// Makes the viewer independent of its page, so that it can live on until its deferred deletion.
// Called from CloseViewersOf and from OnPageDestroyed.
void wxTermoPictFrame::DetachFromPage()
{
    // A second call does nothing, which also protects m_params from being copied onto itself.
    if (!m_page)
        return;
    m_page->Unbind(wxEVT_DESTROY, &wxTermoPictFrame::OnPageDestroyed, this);
    m_page = nullptr;
    // Copied while the page's parameters still exist. From here on, changes made in this viewer no
    // longer reach the page.
    m_ownParams = *m_params;
    m_params = &m_ownParams;
    // The panel was given the old pointer when it was built, so it has to be told of the new one.
    m_panel->SetSettings(m_params);
    // Storing goes through the page, so there is nothing to save to any more.
    if (wxWindow* save = FindWindow(ID_TERMO_STORE_INFO))
        save->Disable();
}
