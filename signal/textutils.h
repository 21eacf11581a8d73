// Text forms of rectangles and the splitting of texts into words and identifier lists.
#pragma once

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/vector.h>

// "x,y,width,height".
wxString RectToString(const wxRect& rect);

// Reads "x,y,width,height"; fields that cannot be read stay 0.
wxRect StringToRect(const wxString& text);

// Appends the tokens of text to out, split as wxStringTokenizer does by default: whitespace delimiters
// behave like strtok, other delimiters also yield the empty tokens between adjacent delimiters. Returns the
// number of strings in out.
size_t SplitString(const wxString& text, wxArrayString& out, const wxString& delimiters);

// Splits as SplitString and appends every token that is a whole base-10 integer; returns the size of out.
size_t SplitToLongs(const wxString& text, wxVector<int>& out, const wxString& delimiters);
