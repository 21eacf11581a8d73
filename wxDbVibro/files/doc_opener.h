// Opening a stored document with the desktop's default program, through a private temporary copy.
#pragma once

#include <wx/string.h>

#include <functional>

// Starts the default program for an existing file; true when it could be started.
using wxDocLauncher = std::function<bool(const wxString& path)>;

// The desktop's open action (xdg-open), started with an argument vector.
bool LaunchDocument(const wxString& path);

// A new file in the temporary folder for a document stored under fileText: named after fileText's base
// name only (no folders; characters other than letters, digits, space, '-', '_' and '.' replaced), with a
// unique part and fileText's extension when that is 1 to 16 letters or digits. Holds the size bytes of
// data and is made read-only; an empty text when it could not be written whole (nothing is left behind).
wxString WriteDocumentCopy(const wxString& fileText, const void* data, size_t size);
