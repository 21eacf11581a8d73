// wxTemplateCommands: the list of machine templates over a table of its own.
#include "main/template_commands.h"

#include "RotorNode/templates/mechtemplate.h"
#include "RotorNode/templates/mechtemplatesdlg.h"
#include "main/dbconfigframe.h"
#include "wxDbVibro/connection/db_vibro.h"

#include <memory>

wxTemplateCommands::wxTemplateCommands(wxDbConfigFrame& frame) : m_frame(frame)
{
}

void wxTemplateCommands::ShowTemplates()
{
    // The row buffer holds a whole picture: on the heap rather than on the handler's stack.
    const auto templates = std::make_unique<wxDbMechTemplate>(m_frame.GetConnection()->GetDb(), true);
    wxMechTemplatesDlg dialog(&m_frame, templates.get());
    dialog.ShowModal();
}
