/*
 * Turns a label's colours and font into the values a tree-table row keeps, and writes them with
 * the label's positions in one UPDATE. The colour integer has no room for alpha, so whoever reads
 * a colour back supplies it again. The font text is passed to SavePosition separately, while
 * everything else comes from the row object.
 */
#include "main/scheme_layout.h"

#include "platform/odbc/connection.h"
#include "platform/odbc/identifier.h"
#include "wxDbVibro/tree/db_treetable.h"

wxColour StoredColour(SQLUINTEGER value, unsigned char alpha)
{
    // For example 0xFF8000 gives red 0, green 128 and blue 255.
    return wxColour(static_cast<unsigned char>(value & 0xff), static_cast<unsigned char>((value >> 8) & 0xff),
                    static_cast<unsigned char>((value >> 16) & 0xff), alpha);
}

SQLUINTEGER StoredColourValue(const wxColour& colour)
{
    return static_cast<SQLUINTEGER>(colour.Red()) | static_cast<SQLUINTEGER>(colour.Green()) << 8 |
           static_cast<SQLUINTEGER>(colour.Blue()) << 16;
}

wxString StoredFontText(const wxFont& font)
{
    if (!font.IsOk())
        return wxString();
    // Drawing underlines the selected label's font in place; the underline is the selection's, not the
    // label's look.
    wxFont plain = font;
    // Changes only the copy; the caller's font keeps its underline.
    plain.SetUnderlined(false);
    return plain.GetNativeFontInfoDesc().Left(maxStoredFontText);
}

bool SavePosition(const wxDbVibroTr& row, const wxString& font)
{
    // The values are bound by position, so their order must follow the question marks, with the ID
    // last.
    return row.GetDb()->ExecSql(
        "UPDATE " + QuoteSqlIdentifier(row.GetTableName()) +
            " SET PosX=?, PosY=?, PtrX=?, PtrY=?, Font=?, BGColor=?, FGColor=? WHERE id=?",
        wxDbParams()
            .AddLong(row.PosX)
            .AddLong(row.PosY)
            .AddLong(row.PtrX)
            .AddLong(row.PtrY)
            .AddText(font)
            .AddULong(row.BgColor)
            .AddULong(row.FgColor)
            .AddULong(row.ID));
}
