// wxAlarmSetCommands: the list of alarm level sets, and the views refreshed when the levels of a set in use
// changed.
#include "main/alarm_set_commands.h"

#include "main/alarms/levelsdlg.h"
#include "main/dbconfigframe.h"
#include "wxDbVibro/archive/db_vectlevels.h"
#include "wxDbVibro/connection/db_vibro.h"

wxAlarmSetCommands::wxAlarmSetCommands(wxDbConfigFrame& frame) : m_frame(frame)
{
}

void wxAlarmSetCommands::ShowAlarmSets()
{
    wxDbVibroVL sets(m_frame.GetConnection()->GetDb(), true);
    bool changed = false;
    {
        wxLevelsDlg dialog(&m_frame, &sets);
        changed = dialog.ShowModal() == ID_LEVELS_OK && dialog.levelsChanged;
    }
    if (!changed)
        return;
    wxCommandEvent refresh(wxEVT_MENU, ID_MAIN_DATA_CHANGED);
    if (wxWindow* view = m_frame.GetCurrentView())
        view->GetEventHandler()->ProcessEvent(refresh);
    else
        m_frame.GetEventHandler()->QueueEvent(refresh.Clone());
}
