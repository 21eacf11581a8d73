// The archive vector ids of a text dropped onto a vector chart ("12,15,").
#pragma once

#include <wx/string.h>
#include <wx/vector.h>

// Every comma-separated part that reads as an unsigned decimal number from 1 to the largest id the id column
// holds; other parts, and numbers beyond that, are skipped.
wxVector<int> ParseDroppedIds(const wxString& text);
