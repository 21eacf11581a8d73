// Texts from the database or the user made safe to stand in an HTML report: markup characters become
// entities, so a name holding markup is shown, never rendered or run.
#pragma once

#include <wx/string.h>

wxString HtmlEscape(const wxString& text);
