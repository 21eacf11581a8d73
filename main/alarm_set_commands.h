// The main window's alarm sets command: the list of alarm level sets, and the shown view, or without one
// the current tree's states, refreshed when the levels of a set in use changed.
#pragma once

class wxDbConfigFrame;

class wxAlarmSetCommands
{
public:
    explicit wxAlarmSetCommands(wxDbConfigFrame& frame);

    // The list dialog of the sets; after OK with changed levels, command 10101 to the shown view, or queued
    // to the frame without one.
    void ShowAlarmSets();

private:
    wxDbConfigFrame& m_frame;
};
