/*
 * Builds an escaped copy in one pass over the input, so the ampersands it writes are not escaped
 * again, whereas an entity already present in the text has its ampersand escaped once more.
 */
#include "wxUtils/html_escape.h"

wxString HtmlEscape(const wxString& text)
{
    wxString escaped;
    escaped.reserve(text.length());
    for (const wxUniChar c : text)
    {
        switch (c.GetValue())
        {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}
