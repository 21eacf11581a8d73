// How a chart of a chart window tells its window what happened: command events to the event handler of
// the chart's parent's parent, the window when the chart sits in its splitter, with the chart as object.
#pragma once

class wxWindow;

// Processed at once, with value as the event's integer; nothing without a window.
void CurvaNotifyWindow(wxWindow* chart, int id, int value = 0);
// Queued.
void CurvaPostWindow(wxWindow* chart, int id);
