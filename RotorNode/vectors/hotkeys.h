// The hot keys of the vector charts: an accelerator text of the settings ("Ctrl+/", "Shift+[") as the
// entries that fire its command.
#pragma once

#include <wx/accel.h>
#include <wx/string.h>

#include <vector>

// The entries of text for command id, none when the text names no key. GTK reports Shift with a digit or
// a punctuation key as the shifted character of the keyboard ("Shift+[" arrives as Shift and "{"), so
// such a key also gets the entry of that character.
std::vector<wxAcceleratorEntry> HotKeyEntries(const wxString& text, int id);
