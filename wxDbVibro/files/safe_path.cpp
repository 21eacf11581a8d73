/*
 * Replaces unsuitable characters one by one, so "a/b:c" becomes "a_b_c", then deals with names
 * that are special as a whole.
 */
#include "wxDbVibro/files/safe_path.h"

wxString SafePathComponent(const wxString& text)
{
    wxString name;
    for (wxUniChar ch : text)
    {
        const bool bad =
            ch == '/' || ch == '\\' || ch == ':' || ch.GetValue() < 0x20 || ch.GetValue() == 0x7f;
        name += bad ? wxUniChar('_') : ch;
    }
    // Empty text gives "_" and ".." gives "_..".
    if (name.empty() || name == "." || name == "..")
        name = "_" + name;
    return name;
}
