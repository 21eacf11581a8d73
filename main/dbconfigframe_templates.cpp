// The main window's machine templates command: the list of templates over a table of its own.
#include "main/dbconfigframe.h"

#include "RotorNode/templates/mechtemplate.h"
#include "RotorNode/templates/mechtemplatesdlg.h"
#include "wxDbVibro/connection/db_vibro.h"

#include <memory>

void wxDbConfigFrame::OnTemplates(wxCommandEvent&)
{
    // The row buffer holds a whole picture: on the heap rather than on the handler's stack.
    const auto templates = std::make_unique<wxDbMechTemplate>(m_connection->GetDb(), true);
    wxMechTemplatesDlg dialog(this, templates.get());
    dialog.ShowModal();
}
