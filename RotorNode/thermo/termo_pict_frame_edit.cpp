// The viewer's edits of the thermogram's values, its view options, zoom, Save and closing.
#include "RotorNode/thermo/hist_chart.h"
#include "RotorNode/thermo/marker_stats.h"
#include "RotorNode/thermo/picture_frame.h"
#include "RotorNode/thermo/termo_export.h"
#include "RotorNode/thermo/termo_pict_frame.h"
#include "RotorNode/thermo/termo_pict_panel.h"
#include "RotorNode/views/rangectrl.h"
#include "wxUtils/number_text.h"

#include <wx/bmpcbox.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>

namespace
{
// The distance is held within this span, metres.
constexpr double distanceMax = 100;
// Zoom is in percent. One wheel step moves it by this much, and OnScroll rounds the zoom it takes
// to a multiple of it, so a slider left at 87 gives 90.
constexpr int zoomStep = 10;
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxTermoPictFrame, wxFrame)
    EVT_CLOSE(wxTermoPictFrame::OnClose)
    EVT_SIZE(wxTermoPictFrame::OnSize)
    EVT_BUTTON(ID_TERMO_STORE_INFO, wxTermoPictFrame::OnSave)
    EVT_COMBOBOX(wxID_ANY, wxTermoPictFrame::OnPalette)
    EVT_CHECKBOX(ID_TERMO_USE_ISOTHERM, wxTermoPictFrame::OnUseColour)
    EVT_CHECKBOX(ID_TERMO_USE_DEWPOINT, wxTermoPictFrame::OnUseColour)
    EVT_CHECKBOX(ID_TERMO_HIGH_QUALITY, wxTermoPictFrame::OnHighQuality)
    EVT_CHECKBOX(ID_TERMO_SHOW_TEMPERATURE, wxTermoPictFrame::OnShowTemperature)
    EVT_CHECKBOX(wxID_ANY, wxTermoPictFrame::OnCheck)
    EVT_COLOURPICKER_CHANGED(wxID_ANY, wxTermoPictFrame::OnColour)
    EVT_BUTTON(ID_TERMO_PALETTE_RANGE, wxTermoPictFrame::OnRangeButton)
    EVT_BUTTON(ID_TERMO_REAL_RANGE, wxTermoPictFrame::OnRangeButton)
    EVT_BUTTON(ID_TERMO_RESET_ZOOM, wxTermoPictFrame::OnResetZoom)
    EVT_BUTTON(ID_TERMO_PICTURE, wxTermoPictFrame::OnPicture)
    EVT_BUTTON(ID_TERMO_HISTOGRAM, wxTermoPictFrame::OnHistogram)
    EVT_BUTTON(ID_TERMO_TO_FILE, wxTermoPictFrame::OnSaveAsText)
    wx__DECLARE_EVT1(wxEVT_RANGE_CHANGED, ID_TERMO_PALETTE_RANGE_CTRL,
                     wxEventHandler(wxTermoPictFrame::OnPaletteRange))
    wx__DECLARE_EVT1(wxEVT_RANGE_CHANGED, ID_TERMO_ISOTHERM_RANGE_CTRL,
                     wxEventHandler(wxTermoPictFrame::OnIsothermRange))
    EVT_SCROLL(wxTermoPictFrame::OnScroll)
    EVT_COMMAND_RANGE(ID_TERMO_ADD_POINT, ID_TERMO_ADD_POLYGON, wxEVT_BUTTON, wxTermoPictFrame::OnAddMarkerButton)
    EVT_LIST_ITEM_FOCUSED(wxID_ANY, wxTermoPictFrame::OnMarkerFocused)
    EVT_LIST_ITEM_ACTIVATED(wxID_ANY, wxTermoPictFrame::OnMarkerActivated)
    EVT_BUTTON(ID_TERMO_MARKER_HISTOGRAM, wxTermoPictFrame::OnShowMarkerHistogram)
    EVT_MENU(ID_TERMO_MARKER_HISTOGRAM, wxTermoPictFrame::OnShowMarkerHistogram)
    EVT_BUTTON(ID_TERMO_EDIT_MARKER, wxTermoPictFrame::OnEditMarker)
    EVT_MENU(ID_TERMO_EDIT_MARKER, wxTermoPictFrame::OnEditMarker)
    EVT_BUTTON(ID_TERMO_DELETE_MARKER, wxTermoPictFrame::OnDeleteMarker)
    EVT_MENU(ID_TERMO_DELETE_MARKER, wxTermoPictFrame::OnDeleteMarker)
    EVT_BUTTON(ID_TERMO_DELETE_ALL, wxTermoPictFrame::OnDeleteAllMarkers)
    EVT_MENU(ID_TERMO_DELETE_ALL, wxTermoPictFrame::OnDeleteAllMarkers)
    EVT_BUTTON(ID_TERMO_VOICE_PLAY, wxTermoPictFrame::OnVoice)
    EVT_BUTTON(ID_TERMO_VOICE_PAUSE, wxTermoPictFrame::OnVoice)
    EVT_BUTTON(ID_TERMO_VOICE_RESUME, wxTermoPictFrame::OnVoice)
    EVT_BUTTON(ID_TERMO_VOICE_STOP, wxTermoPictFrame::OnVoice)
    EVT_MENU(ID_TERMO_MARKER_INDEX, wxTermoPictFrame::OnMarkerIndex)
    EVT_TEXT(wxID_ANY, wxTermoPictFrame::OnText)
    EVT_SPINCTRL(wxID_ANY, wxTermoPictFrame::OnSpin)
wxEND_EVENT_TABLE()
// clang-format on

void wxTermoPictFrame::UpdateThermogram()
{
    const wxBusyCursor busy;
    // The edited values go to the camera first and are read back at once, so the minimum and
    // maximum kept below are the ones the camera reports for these values.
    m_device->SetInfo(m_block.info);
    m_device->GetInfo(m_block.info);
    m_tmin = static_cast<float>(m_block.info.minimum);
    m_tmax = static_cast<float>(m_block.info.maximum);
    // The display settings follow the values and must come before GetThermalBitmap, or the picture
    // would be rendered with the previous palette range and colours.
    m_device->SetDisplaySettings(&m_block.isotherm, &m_block.palette, &m_block.dewPoint);
    m_thermal = m_device->GetThermalBitmap(m_zoom, m_highQuality->IsChecked() ? 4 : 0, m_fusion->IsChecked());
    // ChangeValue sends no text event, unlike SetValue, so filling in the result does not run
    // OnText.
    m_dewPoint->ChangeValue(NumberToText(m_device->GetDewPoint(), 1));
    // The panel gets the address of the member, not of a local bitmap, so the pointer still holds
    // after this method returns.
    m_panel->SetPicture(&m_thermal, m_zoom);
    m_panel->Refresh(false);
}

// Renders nothing: callers set m_zoom and run UpdateThermogram themselves. This part only brings
// the slider and the panel's size into step with the zoom.
void wxTermoPictFrame::ApplyZoom()
{
    m_zoomSlider->SetValue(m_zoom);
    // Multiplying before dividing keeps the integer arithmetic exact to the pixel: 320 wide at 150
    // gives 480, while 150 / 100 taken first would give 320. The new minimum size takes effect
    // through the Layout of the middle column.
    m_panel->SetMinSize(wxSize(m_width * m_zoom / 100, m_height * m_zoom / 100));
    m_middle->Layout();
}

// The flag is set even when the page is gone, but Save then stays disabled because nobody is left
// to store the change. Save carries the same id as the store event sent to the page.
void wxTermoPictFrame::SetInfoChanged()
{
    m_infoChanged = true;
    if (wxWindow* save = FindWindow(ID_TERMO_STORE_INFO))
        save->Enable(m_page != nullptr);
}

bool wxTermoPictFrame::StoreThroughPage(int id, void* data)
{
    if (!m_page)
        return false;
    // The event is processed synchronously, so data may point straight at the viewer's members and
    // needs to live only for this call.
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(this);
    event.SetExtraLong(m_thermogramId);
    event.SetClientData(data);
    // Zero means not stored. A page that does not handle the event, or handles it without
    // AnswerTermoStored, leaves it so, and the caller keeps its changed flag.
    event.SetInt(0);
    // The event goes to the page's handler and not to this frame, whose own table binds the number
    // of ID_TERMO_STORE_MARKERS to the text export, as ID_TERMO_TO_FILE has the same value.
    m_page->GetEventHandler()->ProcessEvent(event);
    return event.GetInt() == 1;
}

void wxTermoPictFrame::SaveChanges()
{
    if (m_infoChanged)
    {
        // The block is filled from the controls again before it is sent. For the comment this is
        // the only place that copies it, as OnText merely marks it changed.
        sIRInfo& info = m_block.info;
        // The spin controls hold whole percent and the block holds fractions: 95 becomes 0.95.
        info.emissivity = m_emissivity->GetValue() / 100.0;
        info.humidity = m_humidity->GetValue() / 100.0;
        double value = 0;
        // Text that is not a number leaves the last valid distance in the block, and the same goes
        // for the ambient temperature below.
        if (TextToNumber(m_distance->GetValue(), value))
            info.distance = value;
        if (TextToNumber(m_ambient->GetValue(), value))
            info.ambient = value;
        info.comment = m_comment->GetValue();
        if (StoreThroughPage(ID_TERMO_STORE_INFO, &m_block))
            m_infoChanged = false;
    }
    // Values and markers are stored separately, so a refusal of one does not hold back the other,
    // and each flag clears only on its own answer.
    if (m_markersChanged && StoreThroughPage(ID_TERMO_STORE_MARKERS, &m_markers))
        m_markersChanged = false;
    if (wxWindow* save = FindWindow(ID_TERMO_STORE_INFO))
        save->Enable(m_page && (m_infoChanged || m_markersChanged));
}

void wxTermoPictFrame::OnSave(wxCommandEvent&)
{
    SaveChanges();
}

void wxTermoPictFrame::OnClose(wxCloseEvent& event)
{
    // The close notice of a chart window of this viewer: forget it.
    if (event.GetEventObject() && event.GetEventObject() != this)
    {
        // The pointer must be dropped here, or the next UpdateHistograms would reach a window that
        // has closed.
        if (event.GetEventObject() == m_histogram)
            m_histogram = nullptr;
        for (sIRMarker& marker : m_markers)
        {
            if (marker.chart == event.GetEventObject())
                marker.chart = nullptr;
        }
        // Only the chart goes. Falling through would ask about changes and destroy the viewer.
        return;
    }
    // Without a page there is nowhere to store changes, so the question is skipped.
    if (m_page && (m_infoChanged || m_markersChanged))
    {
        // A close that cannot be vetoed cannot be cancelled either, so Cancel is not offered then.
        const long buttons = event.CanVeto() ? wxYES_NO | wxCANCEL : wxYES_NO;
        const int answer = wxMessageBox(_("Do you want to save changes to the Thermogram?"), _("Warning"),
                                        buttons | wxICON_EXCLAMATION, this);
        if (answer == wxCANCEL)
        {
            event.Veto();
            return;
        }
        if (answer == wxYES)
        {
            SaveChanges();
            // What the page could not store is not thrown away: the viewer stays open with it.
            if ((m_infoChanged || m_markersChanged) && event.CanVeto())
            {
                event.Veto();
                return;
            }
        }
    }
    // Reached with nothing to store, after No, after a successful Yes, and also after a failed
    // store when the close could not be vetoed; the changes are lost in that last case.
    Destroy();
}

void wxTermoPictFrame::OnSize(wxSizeEvent& event)
{
    // Skipping lets the frame's default handling lay out its children as well.
    event.Skip();
    // The width starts at 0, so size events that arrive before it is set are ignored.
    if (m_sideWidth <= 0)
        return;
    const wxSize client = GetClientSize();
    // The largest zoom that fits is the smaller of the two ratios. With 640 pixels left beside the
    // side columns, a height of 600 and a 320 by 240 picture, a is 200, b is 250 and m is 200. The
    // floor of 1 covers a window narrower than its side columns.
    const int a = (client.x - m_sideWidth) * 100 / m_width;
    const int b = client.y * 100 / m_height;
    const int m = std::max(std::min(a, b), 1);
    // The lower end is 50 when the picture fits only at 100 or less, otherwise 100, but never
    // above m: if m is 30 the range is 30 to 30. std::clamp below requires this order.
    const int minimum = std::min(m <= 100 ? 50 : 100, m);
    m_zoomSlider->SetRange(minimum, m);
    const std::int32_t zoom = std::clamp(m_zoom, minimum, m);
    // Rendering is costly, so a resize that leaves the zoom within the range stops here.
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    UpdateThermogram();
    ApplyZoom();
}

void wxTermoPictFrame::OnScroll(wxScrollEvent& event)
{
    // EVT_SCROLL delivers every kind of scroll event. Taking only the final change avoids
    // rendering the picture for each position passed during a drag.
    if (event.GetEventType() != wxEVT_SCROLL_CHANGED)
        return;
    int p = event.GetPosition();
    const int value = m_zoomSlider->GetValue();
    // A wheel step over the picture comes as +1 or -1, below any zoom the slider offers.
    if (p == 1)
    {
        if (value >= m_zoomSlider->GetMax())
            return;
        p = value + zoomStep;
    }
    else if (p == -1)
    {
        if (m_zoomSlider->GetMin() >= value)
            return;
        p = value - zoomStep;
    }
    // Rounds to the nearest step: a wheel step up from 97 gives 107 and so 110. Positions 2 to 4
    // round to 0, which the next check rejects because a picture cannot have zero size.
    const auto zoom = static_cast<std::int32_t>(std::lround(p / static_cast<double>(zoomStep)) * zoomStep);
    if (zoom == m_zoom || zoom <= 0)
        return;
    // The zoom is set before both calls, since each reads m_zoom.
    m_zoom = zoom;
    UpdateThermogram();
    ApplyZoom();
}

void wxTermoPictFrame::OnResetZoom(wxCommandEvent&)
{
    if (m_zoom == 100)
        return;
    m_zoom = 100;
    UpdateThermogram();
    ApplyZoom();
}

void wxTermoPictFrame::OnPalette(wxCommandEvent& event)
{
    if (event.GetEventObject() != m_palettes)
        return;
    // The row number is used directly as the palette index, so the rows of the combo box must stay
    // in the camera's palette order.
    m_block.palette.index = m_palettes->GetSelection();
    UpdateThermogram();
    UpdateHistograms();
    SetInfoChanged();
}

void wxTermoPictFrame::OnPaletteRange(wxEvent& event)
{
    // The cast relies on the event table, which binds this handler to wxEVT_RANGE_CHANGED alone.
    const auto& range = static_cast<wxRangeEvent&>(event);
    m_block.palette.minimum = range.m_low;
    m_block.palette.maximum = range.m_high;
    UpdateThermogram();
    UpdateHistograms();
    SetInfoChanged();
}

void wxTermoPictFrame::OnRangeButton(wxCommandEvent& event)
{
    // One button returns to the range kept in m_openLow and m_openHigh, the other spans the
    // thermogram's own minimum and maximum as last read by UpdateThermogram.
    const bool opening = event.GetId() == ID_TERMO_PALETTE_RANGE;
    const double low = opening ? m_openLow : m_tmin;
    const double high = opening ? m_openHigh : m_tmax;
    m_paletteRange->SetValues(low, high, true);
    m_paletteRange->Refresh();
    m_block.palette.minimum = low;
    m_block.palette.maximum = high;
}

void wxTermoPictFrame::OnIsothermRange(wxEvent& event)
{
    const auto& range = static_cast<wxRangeEvent&>(event);
    m_block.isotherm.low = range.m_low;
    m_block.isotherm.high = range.m_high;
    // With the isotherm switched off its limits do not show, so rendering is saved. The limits
    // still belong to the stored block, hence the change is marked either way.
    if (static_cast<wxCheckBox*>(FindWindow(ID_TERMO_USE_ISOTHERM))->IsChecked())
    {
        UpdateThermogram();
        UpdateHistograms();
    }
    SetInfoChanged();
}

void wxTermoPictFrame::OnUseColour(wxCommandEvent& event)
{
    if (event.GetId() == ID_TERMO_USE_ISOTHERM)
        m_block.isotherm.use = event.IsChecked();
    else
        m_block.dewPoint.use = event.IsChecked();
    UpdateThermogram();
    UpdateHistograms();
    SetInfoChanged();
}

void wxTermoPictFrame::OnColour(wxColourPickerEvent& event)
{
    // Both colour pickers arrive here, and any id other than the isotherm's counts as the dew
    // point.
    const bool isotherm = event.GetId() == ID_TERMO_ISOTHERM_COLOUR;
    (isotherm ? m_block.isotherm.colour : m_block.dewPoint.colour) = event.GetColour();
    const auto* use =
        static_cast<wxCheckBox*>(FindWindow(isotherm ? ID_TERMO_USE_ISOTHERM : ID_TERMO_USE_DEWPOINT));
    if (use->IsChecked())
    {
        UpdateThermogram();
        UpdateHistograms();
    }
    SetInfoChanged();
}

void wxTermoPictFrame::OnHighQuality(wxCommandEvent& event)
{
    // A viewing preference kept in the parameters, not in the thermogram, so Save is not enabled.
    m_params->HighQuality = event.IsChecked();
    // At 100 nothing is resampled.
    if (m_zoom != 100)
        UpdateThermogram();
}

void wxTermoPictFrame::OnShowTemperature(wxCommandEvent& event)
{
    m_params->ShowMarkerTemp = event.IsChecked();
    // A repaint is enough, because the thermal bitmap does not depend on this option.
    m_panel->Refresh(false);
}

// Takes the check boxes without a row of their own. Event tables are searched in order, so the
// rows with specific ids must stay above the wxID_ANY row, or this handler would swallow their
// events.
void wxTermoPictFrame::OnCheck(wxCommandEvent& event)
{
    if (event.GetEventObject() == m_gradient)
    {
        m_params->HistGrad = event.IsChecked();
        UpdateHistograms();
    }
    else if (event.GetEventObject() == m_percent)
    {
        m_params->HistProc = event.IsChecked();
        UpdateHistograms();
    }
    else if (event.GetEventObject() == m_fusion)
    {
        const wxBusyCursor busy;
        // Fusion changes only the rendering, so the bitmap is fetched again without pushing the
        // values and display settings to the camera.
        m_thermal = m_device->GetThermalBitmap(m_zoom, m_highQuality->IsChecked() ? 4 : 0, event.IsChecked());
        m_panel->SetPicture(&m_thermal, m_zoom);
        m_panel->Refresh(false);
    }
}

void wxTermoPictFrame::ValuesChanged()
{
    // Comes first, because the statistics and charts below read temperatures that the camera works
    // out from the new values.
    UpdateThermogram();
    for (size_t i = 0; i < m_markers.size(); ++i)
    {
        // The statistics are computed before the row that shows them. The marker's position in the
        // vector is also its list row.
        TermoMarkerStats(m_temperatures, m_markers[i]);
        UpdateMarkerRow(m_markers[i], static_cast<std::int32_t>(i));
    }
    UpdateHistograms();
}

void wxTermoPictFrame::OnText(wxCommandEvent& event)
{
    // The table sends text events of any control here; those of other fields, such as
    // m_markerComment, match no branch and change nothing.
    const wxObject* source = event.GetEventObject();
    double value = 0;
    if (source == m_distance)
    {
        if (TextToNumber(m_distance->GetValue(), value))
        {
            // Typing 250 gives 100, and the field is rewritten to match. ChangeValue raises no
            // further text event, so the handler does not run again from within itself.
            const double held = std::clamp(value, 0.0, distanceMax);
            if (held != value)
                m_distance->ChangeValue(NumberToText(held, 2));
            m_block.info.distance = held;
            ValuesChanged();
        }
        // Marked even when the text is not yet a number, such as an emptied field; the block then
        // keeps its last valid distance.
        SetInfoChanged();
    }
    else if (source == m_ambient)
    {
        if (TextToNumber(m_ambient->GetValue(), value))
        {
            m_block.info.ambient = value;
            ValuesChanged();
        }
        SetInfoChanged();
    }
    else if (source == m_comment)
        SetInfoChanged();
}

void wxTermoPictFrame::OnSpin(wxSpinEvent& event)
{
    const wxObject* source = event.GetEventObject();
    if (source == m_emissivity || source == m_humidity)
    {
        (source == m_emissivity ? m_block.info.emissivity : m_block.info.humidity) =
            event.GetPosition() / 100.0;
        UpdateThermogram();
        UpdateHistograms();
        SetInfoChanged();
    }
    else if (source == m_histSize)
    {
        // Like the blending percentage below, this goes to the parameters and leaves the
        // thermogram unchanged. The percentage needs no redraw, as OnPicture reads the control
        // when it opens the picture.
        m_params->HistSize = event.GetPosition();
        UpdateHistograms();
    }
    else if (source == m_alpha)
        m_params->AlphaProc = event.GetPosition();
    else if (source == m_markerEmissivity)
        OnMarkerEmissivity();
}

void wxTermoPictFrame::OnVoice(wxCommandEvent& event)
{
    switch (event.GetId())
    {
        case ID_TERMO_VOICE_PLAY:
            // Stops a note that is still playing or paused before starting it again.
            m_device->StopVoice();
            // Without a sound device the note cannot be heard: the button and the status bar say so.
            if (!m_device->PlayVoice())
            {
                const wxString silent = _("The voice note cannot be played: no sound device");
                FindWindow(ID_TERMO_VOICE_PLAY)->SetToolTip(silent);
                SetStatusText(silent, 0);
            }
            break;
        case ID_TERMO_VOICE_PAUSE:
            m_device->PauseVoice();
            break;
        case ID_TERMO_VOICE_RESUME:
            m_device->ResumeVoice();
            break;
        // Only four buttons are bound to this handler, so what remains here is Stop.
        default:
            m_device->StopVoice();
            break;
    }
}

void wxTermoPictFrame::OnPicture(wxCommandEvent&)
{
    // Converts percent to an alpha of 0 to 255: 50 becomes 127.
    const int alpha = m_alpha->GetValue() * 255 / 100;
    wxBitmap visual = m_device->GetVisualBitmap(100, 4);
    // A thermogram without a visual picture ends here, which also protects the division by its
    // width below.
    if (!visual.IsOk() || visual.GetWidth() <= 0)
        return;
    // The first bitmap serves only to learn the full width. The second is fetched at the scale
    // that makes it as wide as the thermal picture: 640 against 1280 gives 50.
    const int scale = m_thermal.GetWidth() * 100 / visual.GetWidth();
    visual = m_device->GetVisualBitmap(scale, m_highQuality->IsChecked() ? 4 : 0);
    const wxPoint origin = ClientToScreen(wxPoint(wxSystemSettings::GetMetric(wxSYS_FRAMESIZE_X, this),
                                                  wxSystemSettings::GetMetric(wxSYS_FRAMESIZE_Y, this)));
    // The block keeps the offset at zoom 100, while the dialog works in zoomed pixels. At zoom 200
    // a DX of 10 is passed as 20, and a picture moved to 30 is stored as 15.
    wxPictureFrame picture(visual, m_thermal, alpha, m_block.info.DX * m_zoom / 100,
                           m_block.info.DY * m_zoom / 100, this, _("Visual+Thermo"), origin);
    // The result is not looked at: however the dialog is closed, its offsets are taken over.
    picture.ShowModal();
    const std::int32_t x = picture.OffsetX() * 100 / m_zoom;
    const std::int32_t y = picture.OffsetY() * 100 / m_zoom;
    if (x != m_block.info.DX || y != m_block.info.DY)
    {
        m_block.info.DX = x;
        m_block.info.DY = y;
        SetInfoChanged();
    }
}

void wxTermoPictFrame::OnSaveAsText(wxCommandEvent&)
{
    wxFileDialog dialog(this, _("Save the Thermogram as text ..."), wxEmptyString, wxEmptyString,
                        _("TXT files (*.txt)|*.txt|CSV files (*.csv)|*.csv"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The filter index follows the order in the dialog's pattern: 0 is TXT with blanks, 1 is CSV
    // with commas.
    SaveAsText(dialog.GetPath(), dialog.GetFilterIndex() == 1 ? "," : " ", 8, 4, wxPoint(0, 0),
               wxPoint(-1, -1));
}

bool wxTermoPictFrame::SaveAsText(const wxString& path, const wxString& separator, std::int32_t cellWidth,
                                  std::int32_t precision, const wxPoint& first, const wxPoint& end)
{
    const wxBusyCursor busy;
    // The writer reads from the camera, not from the zoomed bitmap. The camera already holds value
    // edits pushed by UpdateThermogram, even if they have not been saved.
    return WriteTermoText(m_device.get(), path, separator, cellWidth, precision, first, end);
}
