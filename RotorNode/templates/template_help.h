// The topics of the template dialogs in the help book: each dialog names its topic and hands help requests
// to its parent (ForwardHelp), so that they reach the main window's help controller.
#pragma once

constexpr long kTemplatesHelpTopic = 100710;
constexpr long kTemplateHelpTopic = 100711;
