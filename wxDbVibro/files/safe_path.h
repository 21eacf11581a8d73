// Names from outside (users, data sources, table columns) as one file or folder name of a path.
#pragma once

#include <wx/string.h>

// text as one path component: separators and control characters become "_", and "." or ".." never stays
// a name of its own.
wxString SafePathComponent(const wxString& text);
