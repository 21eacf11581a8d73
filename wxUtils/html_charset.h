// A reader of HTML files in the character set that the file's <meta charset="..."> names, which the HTML
// window's stock reader takes only in the http-equiv form.
#pragma once

#include <wx/html/htmlfilt.h>

class wxHtmlFilterCharset : public wxHtmlFilter
{
public:
    // HTML files whose type names no character set.
    bool CanRead(const wxFSFile& file) const override;
    // The text in the character set that its first <meta> tag names, else in ISO 8859-1 as the stock
    // reader takes it.
    wxString ReadFile(const wxFSFile& file) const override;
};
