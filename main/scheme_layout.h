// How a label's layout is kept in a tree-table row: colours as one integer with red in the low byte, the
// font as its native description cut to what the Font column holds, and the statement that writes them.
#pragma once

#include <sql.h>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

class wxDbVibroTr;

// The longest font description the Font column holds (VARCHAR(58)); a longer one would fail the whole
// row's statement.
constexpr size_t maxStoredFontText = 58;

wxColour StoredColour(SQLUINTEGER value, unsigned char alpha);
// The colour without its alpha.
SQLUINTEGER StoredColourValue(const wxColour& colour);
// The description of font without the underline that marks a selected label, cut to maxStoredFontText.
wxString StoredFontText(const wxFont& font);

// Writes PosX, PosY, PtrX, PtrY, BgColor and FgColor of row and font (a description of at most
// maxStoredFontText characters) into the row of its ID in the row's own tree table; whether the statement
// succeeded.
bool SavePosition(const wxDbVibroTr& row, const wxString& font);
