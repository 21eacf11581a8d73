/*
 * Reads the whole stream as bytes, searches them for a character set name, then converts the same
 * bytes again with that set.
 */
#include "wxUtils/html_charset.h"

#include <wx/filesys.h>
#include <wx/html/htmlpars.h>
#include <wx/regex.h>
#include <wx/strconv.h>

#include <vector>

bool wxHtmlFilterCharset::CanRead(const wxFSFile& file) const
{
    // A type such as "text/html; charset=utf-8" is refused here, while "text/html" alone is
    // accepted in any letter case.
    const wxString type = file.GetMimeType().Lower();
    return type.BeforeFirst(';').Trim() == "text/html" && !type.Contains("charset=");
}

wxString wxHtmlFilterCharset::ReadFile(const wxFSFile& file) const
{
    wxInputStream* stream = file.GetStream();
    if (!stream)
        return wxString();
    std::vector<char> bytes;
    char block[4096];
    while (stream->Read(block, sizeof block).LastRead() > 0)
        bytes.insert(bytes.end(), block, block + stream->LastRead());
    // ISO 8859-1 gives every byte a character, so this conversion cannot fail and the ASCII tag
    // can be searched before the real set is known.
    const wxString latin(bytes.data(), wxConvISO8859_1, bytes.size());
    wxString charset = wxHtmlParser::ExtractCharsetInformation(latin);
    if (charset.empty())
    {
        static const wxRegEx meta("<meta[[:space:]]+charset[[:space:]]*=[[:space:]]*[\"']?([-_.:A-Za-z0-9]+)",
                                  wxRE_ADVANCED | wxRE_ICASE);
        if (meta.Matches(latin))
            charset = meta.GetMatch(latin, 1);
    }
    if (charset.empty())
        return latin;
    const wxCSConv conversion(charset);
    if (!conversion.IsOk())
        return latin;
    // A failed conversion yields an empty text, which counts as failure only when there were bytes
    // to convert.
    const wxString text(bytes.data(), conversion, bytes.size());
    // Bytes that are not of the named set are read as the stock reader reads them.
    return text.empty() && !bytes.empty() ? latin : text;
}
