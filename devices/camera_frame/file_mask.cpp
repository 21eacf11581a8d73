/*
 * Rewrites a mask in one pass, with a flag for being inside a bracket expression.
 */
#include "devices/camera_frame/file_mask.h"

wxString AnyCaseMask(const wxString& mask)
{
    wxString out;
    bool inBracket = false;
    for (const wxUniChar c : mask)
    {
        if (inBracket)
        {
            // Bracket contents are copied as they stand: "[a-c]x" becomes "[a-c][xX]".
            out += c;
            inBracket = c != ']';
            continue;
        }
        if (c == '[')
        {
            inBracket = true;
            out += c;
            continue;
        }
        const wxString lower = wxString(c).Lower();
        const wxString upper = wxString(c).Upper();
        // Characters without case, such as "*" and digits, pass unchanged.
        if (lower != upper)
            out << '[' << lower << upper << ']';
        else
            out += c;
    }
    return out;
}
