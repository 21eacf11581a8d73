// The product's name and version and the values every report of the suite opens with, whichever program or
// plug-in writes it.
#pragma once

#include "wxUtils/htmlmaps.h"

#include <wx/datetime.h>

// The program's version as the title, the about box and the reports show it.
constexpr const char* kVersion = "1.0";
// The product's name: the reports' PROG_NAME and the name of the user's report folder.
constexpr const char* kProductName = "KESTRON-Omnira";

// LANG (the interface language's first two letters, unless English or unknown), VENDOR, VENDOR_WWW,
// PROG_NAME, VERSION, an empty DATE and TODAY (now in the locale's date and time forms).
void SetReportHeader(wxHTMLMaps& maps, const wxDateTime& now);
