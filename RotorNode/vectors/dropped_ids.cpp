/*
 * Splits the text at commas and keeps the usable ids in their order, duplicates included.
 */
#include "RotorNode/vectors/dropped_ids.h"

#include <wx/tokenzr.h>

#include <limits>

namespace
{
bool IsUnsignedDecimal(const wxString& text)
{
    if (text.empty())
        return false;
    for (const wxUniChar c : text)
    {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}
} // namespace

wxVector<int> ParseDroppedIds(const wxString& text)
{
    wxVector<int> ids;
    wxStringTokenizer parts(text, ",", wxTOKEN_RET_EMPTY_ALL);
    while (parts.HasMoreTokens())
    {
        const wxString part = parts.GetNextToken().Strip(wxString::both);
        unsigned long id = 0;
        // The digit test comes first because ToULong also takes a sign. The range test precedes
        // the cast, as unsigned long can exceed int. " 12,0,x,15," gives 12 and 15.
        if (IsUnsignedDecimal(part) && part.ToULong(&id) && id > 0 &&
            id <= static_cast<unsigned long>(std::numeric_limits<int>::max()))
            ids.push_back(static_cast<int>(id));
    }
    return ids;
}
