/*
 * Converts rectangles to and from comma-separated text and splits texts into words or integers,
 * where the integer split filters the tokens of the word split.
 */
#include "signal/textutils.h"

#include <wx/crt.h>
#include <wx/tokenzr.h>

#include <climits>

wxString RectToString(const wxRect& rect)
{
    return wxString::Format("%d,%d,%d,%d", rect.x, rect.y, rect.width, rect.height);
}

wxRect StringToRect(const wxString& text)
{
    wxRect rect(0, 0, 0, 0);
    wxSscanf(text, "%d,%d,%d,%d", &rect.x, &rect.y, &rect.width, &rect.height);
    return rect;
}

size_t SplitString(const wxString& text, wxArrayString& out, const wxString& delimiters)
{
    wxStringTokenizer tokens(text, delimiters);
    while (tokens.HasMoreTokens())
        out.Add(tokens.GetNextToken());
    return out.GetCount();
}

size_t SplitToLongs(const wxString& text, wxVector<int>& out, const wxString& delimiters)
{
    // A separate list keeps strings apart from out, whose earlier entries stay.
    wxArrayString words;
    SplitString(text, words, delimiters);
    for (const wxString& word : words)
    {
        long value = 0;
        // ToLong fails on leftover characters, and the range check keeps the cast from changing a
        // value where long is wider than int.
        if (word.ToLong(&value, 10) && value >= INT_MIN && value <= INT_MAX)
            out.push_back(static_cast<int>(value));
    }
    return out.size();
}
