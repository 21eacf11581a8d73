// The main window's side of the scheme view: taking a view out of the canvas.
#include "main/dbconfigframe.h"

#include "main/pictwindow.h"

void wxDbConfigFrame::LeaveView(wxWindow* view)
{
    if (!view)
        return;
    if (view != m_scheme)
    {
        view->Destroy();
        return;
    }
    m_scheme->SaveLabels();
    m_scheme->ClearScheme();
    m_scheme->Hide();
}
