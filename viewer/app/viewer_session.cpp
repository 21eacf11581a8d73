/*
 * Holds what one run of the viewer needs: the login, the updater that feeds the charts and the
 * configuration kept in the database. Open settles the login, chooses between archive and current
 * data, starts the updater and installs the configuration as the global one. ShowFrame needs an
 * Open that succeeded, and Close undoes Open in reverse order.
 */
#include "viewer/app/viewer_session.h"

#include "platform/odbc/connection.h"
#include "viewer/data/archive_updater.h"
#include "viewer/data/db_provider.h"
#include "viewer/data/strip_updater.h"
#include "viewer/frame/mainframe.h"
#include "wxDbVibro/config/db_config.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxDbVibro/dialogs/db_login_dlg.h"
#include "wxUtils/resource_bitmap.h"

#include <wx/config.h>
#include <wx/log.h>

bool PromptViewerLogin(wxString& dsn, wxString& user, wxString& password)
{
    wxDbLoginDlg dialog(nullptr, _("Data Base Login"), wxString());
    wxIcon icon;
    icon.CopyFromBitmap(GetResourceBitmap("IDC_ICO_STRIP", wxART_REPORT_VIEW, 16));
    dialog.SetIcon(icon);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dsn = dialog.GetDSN();
    user = dialog.GetUser();
    password = dialog.GetPassword();
    return true;
}

// Looks through a connection of its own that ends on return. A failed connection counts as lacking
// the table too, so Open then tries the archive updater, whose Start decides.
bool LacksCurrentValues(const wxString& dsn, const wxString& user, const wxString& password)
{
    const wxDbVibro probe(dsn, user, password);
    return !probe.GetDb() || !probe.GetDb()->TableExists("invalues");
}

ViewerSession::ViewerSession() = default;

ViewerSession::~ViewerSession()
{
    Close();
}

bool ViewerSession::Open(ViewerOptions options, ViewerLoginPrompt prompt)
{
    m_options = std::move(options);
    // A user name from the command line skips the prompt, even when the password is empty. The
    // prompt writes into m_options, so the probe and the updater use the same login.
    if (m_options.user.empty() && !prompt(m_options.dsn, m_options.user, m_options.password))
        return false;
    // With the archive switch set, the probe connection is never made.
    m_archive = m_options.archive || LacksCurrentValues(m_options.dsn, m_options.user, m_options.password);
    if (m_archive)
        m_updater = std::make_unique<wxCurvaUpdater>(m_options.dsn, m_options.user, m_options.password);
    else
        m_updater = std::make_unique<wxStripUpdater>(m_options.dsn, m_options.user, m_options.password);
    if (!m_updater->Start())
    {
        wxLogError("%s", _("Can not start data provider!"));
        m_updater.reset();
        return false;
    }
    auto* provider = dynamic_cast<wxDbDataProvider*>(m_updater->GetProvider());
    // The configuration works on the provider's connection, so the updater must have started
    // first.
    delete wxConfigBase::Set(new wxDbConfig(*provider->GetDb(), "wxCurvaView")); // Set hands back the old one
    m_config = true;
    return true;
}

wxMainFrame* ViewerSession::ShowFrame()
{
    // The frame gets a plain pointer; the session goes on owning the updater.
    auto* frame = new wxMainFrame(m_updater.get(), m_archive ? kChartWindowClass : kStripWindowClass,
                                  m_options.setName);
    frame->Show();
    return frame;
}

void ViewerSession::Close()
{
    // The configuration is written through the provider's connection, so it goes first.
    if (m_config)
        delete wxConfigBase::Set(nullptr); // Set hands back the one it drops
    // The destructor calls Close again after an explicit call; the cleared flag keeps that second
    // call from dropping a configuration that the session did not set.
    m_config = false;
    m_updater.reset();
}
