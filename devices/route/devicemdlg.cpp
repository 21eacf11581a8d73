/*
 * Runs a whole transfer from a modal dialog. The constructor picks the direction once: routes
 * already held are sent to the collector, while an empty list means measurements are fetched from
 * it. A start opens the collector, checks that it is ready, works through the routes with yields
 * in between to refresh the window, and closes the collector again. A fetch ends in the host's
 * store, and only its success enables the Delete button, which then opens the collector anew for
 * clearing.
 */
#include "devices/route/devicemdlg.h"

#include "devices/route/devicembase.h"
#include "wxCurva/windows/help_key.h"
#include "wxUtils/resource_bitmap.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/config.h>
#include <wx/cshelp.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace
{
enum
{
    ID_DEVICE_SETUP = 5110
};

// The main window shows this topic of the help file.
constexpr long kHelpTopic = 100220;

// Changes a copy; the window shows the bold font only after the caller passes it to SetFont.
wxFont BoldFont(const wxWindow& window)
{
    wxFont font = window.GetFont();
    font.SetWeight(wxFONTWEIGHT_BOLD);
    return font;
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxDeviceMDlg, wxDialog)
    EVT_BUTTON(wxID_OK, wxDeviceMDlg::OnStart)
    EVT_BUTTON(wxID_CANCEL, wxDeviceMDlg::OnDone)
    EVT_BUTTON(wxID_REMOVE, wxDeviceMDlg::OnDelete)
    EVT_BUTTON(ID_DEVICE_SETUP, wxDeviceMDlg::OnOptions)
    EVT_HELP(wxID_ANY, wxDeviceMDlg::OnHelp)
wxEND_EVENT_TABLE()
// clang-format on

wxDeviceMDlg::wxDeviceMDlg(wxDeviceMBase* device, wxWindow* parent, const wxString& text)
    : wxDialog(parent, wxID_ANY, wxString()), m_device(device), m_loadMode(!device->Routes.empty())
{
    const wxString target = text.empty() ? m_device->GetTitle() : text;
    SetTitle((m_loadMode ? _("Load route to") : _("Unload")) + " \"" + target + "\"");
    {
        wxConfigBase* config = wxConfigBase::Get();
        // The trailing slash matters: the path changer enters what stands before the last slash,
        // so without it the settings would land outside the collector's group. Its destructor
        // restores the old path at the end of the block.
        const wxConfigPathChanger inGroup(config, m_device->GetName() + "/");
        // Must come before the controls are built, so that the location field shows the configured
        // place.
        m_device->LoadSettings();
    }

    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* properties = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Device properties"));
    wxWindow* propertiesBox = properties->GetStaticBox();
    m_location = new wxTextCtrl(propertiesBox, wxID_ANY, m_device->GetLocation(), wxDefaultPosition,
                                wxSize(250, -1), wxTE_READONLY);
    properties->Add(m_location, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    m_setup = new wxBitmapButton(propertiesBox, ID_DEVICE_SETUP,
                                 GetResourceBitmap("IDC_BMP_PROP", wxART_EXECUTABLE_FILE));
    properties->Add(m_setup, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    top->Add(properties, 0, wxEXPAND | wxALL, 4);

    auto* sequence = new wxStaticBoxSizer(wxVERTICAL, this, _("Sequence of operations"));
    auto* help = new wxStaticText(sequence->GetStaticBox(), wxID_ANY, m_device->GetHelpText());
    help->SetFont(BoldFont(*help));
    sequence->Add(help, 0, wxEXPAND | wxALL, 4);
    top->Add(sequence, 0, wxEXPAND | wxALL, 4);

    auto* state = new wxStaticBoxSizer(wxVERTICAL, this, _("State"));
    wxWindow* stateBox = state->GetStaticBox();
    m_state = new wxTextCtrl(stateBox, wxID_ANY, wxString(), wxDefaultPosition, wxSize(-1, 60),
                             wxTE_MULTILINE | wxTE_READONLY);
    m_state->SetFont(BoldFont(*m_state));
    state->Add(m_state, 0, wxEXPAND | wxALL, 4);
    // The range is 0 when fetching, as no routes are held yet; UnloadRoutes sets it once they are
    // known.
    m_gauge = new wxGauge(stateBox, wxID_ANY, static_cast<int>(m_device->Routes.size()), wxDefaultPosition,
                          wxDefaultSize, wxGA_HORIZONTAL | wxGA_SMOOTH);
    state->Add(m_gauge, 0, wxEXPAND | wxALL, 4);
    top->Add(state, 0, wxEXPAND | wxALL, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    if (!m_loadMode)
    {
        m_delete = new wxButton(this, wxID_REMOVE, _("Delete"));
        m_delete->Disable();
        buttons->Add(m_delete, 0, wxALL, 10);
        buttons->AddStretchSpacer();
    }
    auto* standard = new wxStdDialogButtonSizer;
    auto* start = new wxButton(this, wxID_OK, _("Start"));
    start->SetDefault();
    standard->AddButton(start);
    standard->AddButton(new wxButton(this, wxID_CANCEL, _("Done")));
    standard->Realize();
    buttons->Add(standard, 0, wxALL, 10);
    top->Add(buttons, 0, wxEXPAND | wxALL, 4);

    SetSizerAndFit(top);
    BindHelpKey(*this);
}

void wxDeviceMDlg::SetState(const wxString& text)
{
    m_state->SetValue(text);
}

// Lets pending events such as repaints through while user input to the program's windows is
// disabled, so no second command starts in the middle of a transfer. The true argument makes a
// nested yield do nothing instead of raising an error.
void wxDeviceMDlg::Yield()
{
    wxSafeYield(nullptr, true);
}

// Leaves the collector open or half open on failure; both callers therefore call Close whatever
// the result.
bool wxDeviceMDlg::OpenReady()
{
    if (!m_device->Open())
    {
        SetState(_("Open device error!!!"));
        return false;
    }
    SetState(_("Check device ..."));
    Yield();
    if (m_device->CheckReady())
        return true;
    SetState(_("Device isn't ready!!!"));
    return false;
}

// The event is not skipped, so the dialog's standard handling of wxID_OK does not close it and
// another start can follow.
void wxDeviceMDlg::OnStart(wxCommandEvent&)
{
    wxWindow* start = FindWindow(wxID_OK);
    m_setup->Disable();
    m_location->Disable();
    start->SetLabel(_("Stop"));
    m_gauge->SetValue(0);
    SetState(_("Open device ..."));
    // The label and state need this yield to be drawn before the pause blocks the thread.
    Yield();
    wxMilliSleep(100);
    if (OpenReady())
    {
        if (m_loadMode)
            LoadRoutes();
        else if (m_delete)
            // Clearing is offered only once the host holds the measurements, so a failed store loses none.
            m_delete->Enable(UnloadRoutes());
    }
    // Also reached after a failed Open, as the collector interface requires.
    m_device->Close();
    m_setup->Enable();
    m_location->Enable();
    start->SetLabel(_("Start"));
}

// Sends point by point and gives up at the first failed Put: later routes are not sent, and the
// error text stays in the state field.
void wxDeviceMDlg::LoadRoutes()
{
    for (int route = 0; route < static_cast<int>(m_device->Routes.size()); ++route)
    {
        // A skipped route does not move the gauge, but the next finished one sets it by its own
        // index: with route 1 of 0 to 2 skipped, it goes from 1 to 3.
        if (!m_device->BeforePut(route))
            continue;
        const int points = static_cast<int>(m_device->Routes[route].Points.size());
        for (int point = 0; point < points; ++point)
        {
            if (!m_device->Put(route, point))
            {
                // Indices start at 0, the numbers shown at 1.
                SetState(wxString::Format(_("Error transmitting of the %d record!!!"), point + 1));
                return;
            }
            SetState(wxString::Format(_("Record %d is transmitted!"), point + 1));
            Yield();
        }
        m_device->AfterPut(route);
        SetState(wxString::Format(_("Route of %d is succefully transmitted!"), points));
        m_gauge->SetValue(route + 1);
    }
}

// The result decides the Delete button, so a false here also disables one that an earlier run had
// enabled.
bool wxDeviceMDlg::UnloadRoutes()
{
    if (!m_device->BeforeGet())
        return false;
    // Read only after BeforeGet, which fills Routes.
    const int routes = static_cast<int>(m_device->Routes.size());
    m_gauge->SetRange(routes);
    for (int route = 0; route < routes; ++route)
    {
        SetState(wxString::Format(_("Record %d is transmitting..."), route + 1));
        Yield();
        // A route with any point that could not be read is broken, not only one whose last point failed.
        bool complete = true;
        const int points = static_cast<int>(m_device->Routes[route].Points.size());
        // Get stands left of && so that it runs for every point; the other way round, the first
        // failure would short-circuit the rest. Results true, false, true make three calls and
        // leave complete false.
        for (int point = 0; point < points; ++point)
            complete = m_device->Get(route, point) && complete;
        m_gauge->SetValue(route + 1);
        SetState(wxString::Format(complete ? _("Record %d is transmitted!") : _("Record %d is broken!"),
                                  route + 1));
        Yield();
    }
    m_device->AfterGet();
    if (m_device->Routes.empty())
    {
        SetState(_("No data in the device!"));
        return false;
    }
    int all = 0;
    int ok = 0;
    int failed = 0;
    m_device->GetCounts(&all, &ok, &failed);
    // The short form appears when no record failed. In the long form OK and Err may add up to less
    // than all, since a record can have another status.
    if (failed < 1)
        SetState(wxString::Format(_("By  Route: all %d"), all));
    else
        SetState(wxString::Format(_("By  Route: all %d, OK %d, Err %d"), all, ok, failed));
    // Without a store set this is false too, and Delete stays disabled.
    return m_device->StoreRoutes();
}

void wxDeviceMDlg::OnDone(wxCommandEvent&)
{
    // The code is the same after a transfer as without one; ShowTransferDialog ignores it.
    EndModal(wxID_CANCEL);
}

// Needs its own open and ready check because OnStart closed the collector when it ended.
void wxDeviceMDlg::OnDelete(wxCommandEvent&)
{
    m_setup->Disable();
    if (OpenReady())
        SetState(m_device->DeleteRoutes(0) ? _("Device was cleared!") : _("Device clearing error!!!"));
    m_device->Close();
    m_setup->Enable();
    // One attempt per fetch, whatever its outcome: only another start that stores its measurements
    // enables the button again.
    m_delete->Disable();
    m_location->Enable();
}

void wxDeviceMDlg::OnOptions(wxCommandEvent&)
{
    // A cancelled dialog leaves the stored configuration as it was.
    if (!m_device->ShowOptions(this, _("Configure") + " " + m_device->GetTitle()))
        return;
    {
        wxConfigBase* config = wxConfigBase::Get();
        const wxConfigPathChanger inGroup(config, m_device->GetName() + "/");
        m_device->SaveSettings();
    }
    // The new settings may name another place, so the field is filled again.
    m_location->SetValue(m_device->GetLocation());
}

void wxDeviceMDlg::OnHelp(wxHelpEvent& event)
{
    ForwardHelp(*this, event, kHelpTopic);
}
