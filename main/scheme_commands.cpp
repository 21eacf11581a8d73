// wxSchemeCommands: the scheme view in the canvas of the main window, and the edit mode.
#include "main/scheme_commands.h"

#include "main/dbconfigframe.h"
#include "main/pictwindow.h"

#include <wx/intl.h>

wxSchemeCommands::wxSchemeCommands(wxDbConfigFrame& frame, wxWindow* canvas)
    : m_frame(frame), m_canvas(canvas), m_scheme(new wxPictWindow(canvas, wxID_ANY, frame.GetConnection()))
{
    m_scheme->Hide();
}

void wxSchemeCommands::ShowNode(wxWindow* previous, wxDbTree* tree, const wxTreeItemId& item)
{
    // When the scheme view is already showing, only its node changes. A null previous also comes
    // in here, and LeaveView ignores it.
    if (previous != m_scheme)
    {
        LeaveView(previous);
        m_scheme->SetSize(m_canvas->GetClientSize());
        m_scheme->Show();
    }
    m_scheme->ShowNode(tree, item);
}

void wxSchemeCommands::LeaveView(wxWindow* view)
{
    if (!view)
        return;
    if (view != m_scheme)
    {
        // The caller's pointer must not be used after this.
        view->Destroy();
        return;
    }
    // The labels are written before the scheme is cleared. The view is only hidden, because
    // ShowNode and SetEditMode go on using it.
    m_scheme->SaveLabels();
    m_scheme->ClearScheme();
    m_scheme->Hide();
}

void wxSchemeCommands::SetEditMode(bool on)
{
    // Set first, because SendEditMode reads the member and not the argument.
    m_editMode = on;
    m_scheme->SetEditMode(on);
    m_frame.SetStatusText(on ? _("Edit mode") : _("Navigate mode"), 2);
    wxWindow* view = m_frame.GetCurrentView();
    if (view && view != m_scheme)
        SendEditMode(view);
}

void wxSchemeCommands::SendEditMode(wxWindow* panel) const
{
    wxCommandEvent mode(wxEVT_MENU, ID_MAIN_EDIT_MODE);
    mode.SetInt(m_editMode ? 1 : 0);
    // ProcessEvent runs the panel's handler before it returns, so the panel has handled the mode
    // by then.
    panel->GetEventHandler()->ProcessEvent(mode);
}
