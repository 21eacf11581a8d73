// Help requests of the template dialogs: each dialog names its topic and hands the request to its parent,
// so that it reaches the main window's help controller.
#pragma once

class wxHelpEvent;
class wxWindow;

// Topics of the help book.
constexpr long kTemplatesHelpTopic = 100710;
constexpr long kTemplateHelpTopic = 100711;

// Gives event the topic unless a dialog opened from this one named its own already, and lets the parent of
// dialog process it.
void ForwardHelp(wxWindow& dialog, wxHelpEvent& event, long topic);
