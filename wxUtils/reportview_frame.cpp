/*
 * Builds the viewer's frame around the report window and turns ribbon clicks into menu commands
 * that this window handles. The constructor creates the report window first, asks it which outside
 * programs it found, then fills the ribbon and places the frame. Size and position are read from
 * the configuration there and written back on closing, under the same group and keys.
 */
#include "wxUtils/reportview.h"

#include "wxCurva/windows/window_place.h"
#include "wxUtils/resource_bitmap.h"
#include "wxUtils/settingsui.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/sizer.h>

// Ribbon clicks reach the report window as menu commands of the same id.
#define EVT_RIBBON_COMMAND(id, handler)                                                                      \
    wx__DECLARE_EVT1(wxEVT_RIBBONBUTTONBAR_CLICKED, id, wxCommandEventHandler(handler))

// clang-format off
wxBEGIN_EVENT_TABLE(wxHTMLFrame, wxAdvFrame)
    EVT_RIBBON_COMMAND(wxID_ANY, wxHTMLFrame::OnRibbonButton)
    EVT_CLOSE(wxHTMLFrame::OnClose)
wxEND_EVENT_TABLE()
// clang-format on

wxHTMLFrame::wxHTMLFrame(wxWindow* parent, const wxString& title, const wxString& reportFile,
                         const wxArrayString& extraFiles, const wxPoint& pos, const wxSize& size)
    : wxAdvFrame(parent, wxID_ANY, title, pos, size),
      m_report(new wxHTMLWindow(this, reportFile, extraFiles, wxDefaultPosition, wxDefaultSize,
                                wxHW_SCROLLBAR_AUTO))
{
    SetIcons(wxArtProvider::GetIconBundle(wxART_PRINT, REPORT_ART_CLIENT));
    CreateStatusBar(2);
    // The second field takes the file name; wxWidgets shows help texts in the first by default.
    SetStatusText(wxFileName(reportFile).GetFullName(), 1);

    const int iconSize = static_cast<int>(wxSettingsUI::GetLong("Tools icon size", 16));
    const bool showText = wxSettingsUI::GetBool("Tools text show", false);
    const wxSize icon(iconSize, iconSize);
    m_ribbon = new wxRibbonBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxRIBBON_BAR_SHOW_PAGE_LABELS | wxRIBBON_BAR_SHOW_PANEL_EXT_BUTTONS |
                                   wxRIBBON_BAR_SHOW_HELP_BUTTON);
    // Any stored value other than 1 gives the MSW look. The ribbon owns the art provider it is
    // given.
    if (wxSettingsUI::GetLong("Ribbon bar style", 0) == 1)
        m_ribbon->SetArtProvider(new wxRibbonAUIArtProvider);
    else
        m_ribbon->SetArtProvider(new wxRibbonMSWArtProvider);
    auto* page = new wxRibbonPage(m_ribbon, wxID_ANY, _("Base functions"));
    // Each call adds a panel holding one button bar; the parent windows own both.
    auto bar = [page](const wxString& label)
    {
        auto* panel =
            new wxRibbonPanel(page, wxID_ANY, label, wxNullBitmap, wxDefaultPosition, wxDefaultSize, 0);
        return new wxRibbonButtonBar(panel);
    };
    auto add = [showText](wxRibbonButtonBar* b, int id, const wxString& label, const wxBitmap& bitmap)
    {
        // A picture that cannot be found means no button, since without "Tools text show" the
        // label is empty and the picture is all there is to see.
        if (bitmap.IsOk())
            b->AddButton(id, showText ? label : wxString(), bitmap, wxString());
    };
    wxRibbonButtonBar* file = bar(_("File"));
    add(file, wxID_SAVE, _("Save"), wxArtProvider::GetBitmap(wxART_FILE_SAVE, REPORT_ART_CLIENT, icon));
    add(file, wxID_SAVEAS, _("Save As"),
        wxArtProvider::GetBitmap(wxART_FILE_SAVE_AS, REPORT_ART_CLIENT, icon));
    wxRibbonButtonBar* open = bar(_("Open"));
    // The report window was created in the initializer list, so it can already tell whether the
    // program exists.
    if (m_report->HasOffice())
        add(open, ID_REPORT_WRITER, _("Writer"),
            GetResourceBitmap("x-office-document", wxART_NORMAL_FILE, iconSize));
    if (m_report->HasBrowser())
        add(open, ID_REPORT_BROWSER, _("Browser"), GetResourceBitmap("text-html", wxART_GO_HOME, iconSize));
    wxRibbonButtonBar* print = bar(_("Print"));
    add(print, wxID_PAGE_SETUP, _("Page"),
        wxArtProvider::GetBitmap(wxART_NORMAL_FILE, REPORT_ART_CLIENT, icon));
    add(print, wxID_PREVIEW, _("Preview"),
        wxArtProvider::GetBitmap(wxART_FIND_AND_REPLACE, REPORT_ART_CLIENT, icon));
    add(print, wxID_PRINT, _("Print"), wxArtProvider::GetBitmap(wxART_PRINT, REPORT_ART_CLIENT, icon));
    add(bar(wxString()), wxID_ABOUT, _("About"), GetResourceBitmap("IDC_ICO_HELP", wxART_HELP, iconSize));

    {
        wxConfigBase* config = wxConfigBase::Get();
        if (config)
        {
            // The trailing slash makes the whole text a path to enter; without it the name would
            // count as an entry and the path would stay. The destructor restores the old path, so
            // the inner block limits the change to these reads.
            const wxConfigPathChanger group(config, "HTMLReport/");
            // No stored size (a first report) or a place off the current displays: centred, most of the
            // screen.
            const wxRect stored(
                static_cast<int>(config->ReadLong("X", 0)), static_cast<int>(config->ReadLong("Y", 0)),
                static_cast<int>(config->ReadLong("W", 0)), static_cast<int>(config->ReadLong("H", 0)));
            PlaceWindow(*this, stored);
        }
    }
    // Realize lays out the pages, panels and buttons added so far, so it has to follow the last of
    // them and the choice of art provider.
    m_ribbon->Realize();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Proportion 0 keeps the ribbon at its own height, and the report takes all the remaining
    // space.
    sizer->Add(m_ribbon, 0, wxEXPAND);
    sizer->Add(m_report, 1, wxEXPAND);
    SetSizer(sizer);
}

void wxHTMLFrame::OnRibbonButton(wxCommandEvent& event)
{
    // The id is kept and only the event type changes. A command the report window leaves unhandled
    // travels up to this frame as a menu event, which does not match the ribbon entry of the
    // table, so this handler is not entered again.
    wxCommandEvent command(wxEVT_MENU, event.GetId());
    command.SetEventObject(m_report);
    m_report->GetEventHandler()->ProcessEvent(command);
}

void wxHTMLFrame::OnClose(wxCloseEvent& event)
{
    wxConfigBase* config = wxConfigBase::Get();
    // A minimized frame has no useful place to store, so the values of an earlier closing stay.
    if (config && !IsIconized())
    {
        const wxConfigPathChanger group(config, "HTMLReport/");
        config->Write("X", GetPosition().x);
        config->Write("Y", GetPosition().y);
        config->Write("W", GetSize().x);
        config->Write("H", GetSize().y);
    }
    // Skip passes the event on to the default handling, which destroys the frame; without it the
    // window would stay open.
    event.Skip();
}
