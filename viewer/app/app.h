// The viewer's application: the start-up steps in their order, and the end of the run.
#pragma once

#include "viewer/app/viewer_session.h"

#include <wx/app.h>
#include <wx/intl.h>

class MyApp : public wxApp
{
public:
    MyApp();

    bool OnInit() override;
    int OnExit() override;

private:
    void SelectLanguage(const wxString& name);

    wxLocale m_locale;
    ViewerSession m_session;
};
