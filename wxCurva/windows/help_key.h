// Help requests of frames and dialogs: F1 asks for help as the help key of the desktop would, and a window
// that has a topic of the help book names it and hands the request to the window above it, whose help
// controller shows the topic.
#pragma once

class wxHelpEvent;
class wxWindow;

// The topic of the chart windows in the help book.
constexpr long kChartHelpTopic = 100400;

// F1 without modifiers, in window or in any window inside it, sends window a help event (origin keyboard,
// no topic yet). With a topic other than 0, window also answers every help event that reaches it with
// ForwardHelp(window, event, topic).
void BindHelpKey(wxWindow& window, long topic = 0);

// Gives event the topic unless a window opened from this one named its own already, and lets the parent of
// window process it.
void ForwardHelp(wxWindow& window, wxHelpEvent& event, long topic);
