// The main window's alarm sets command: the list of alarm level sets, and the views refreshed when the
// levels of a set in use changed.
#include "main/dbconfigframe.h"

#include "main/alarms/levelsdlg.h"
#include "wxDbVibro/archive/db_vectlevels.h"
#include "wxDbVibro/connection/db_vibro.h"

void wxDbConfigFrame::OnAlarmSets(wxCommandEvent&)
{
    wxDbVibroVL sets(m_connection->GetDb(), true);
    bool changed = false;
    {
        wxLevelsDlg dialog(this, &sets);
        changed = dialog.ShowModal() == ID_LEVELS_OK && dialog.levelsChanged;
    }
    if (!changed)
        return;
    wxCommandEvent refresh(wxEVT_MENU, ID_MAIN_DATA_CHANGED);
    if (m_currentView)
        m_currentView->GetEventHandler()->ProcessEvent(refresh);
    else
        GetEventHandler()->QueueEvent(refresh.Clone());
}
