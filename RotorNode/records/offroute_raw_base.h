// The base of the raw report records that instrument plug-ins fill and hand to the machine node, and the
// head that off-route and balancing records share. Host and plug-ins are built apart from this one
// definition and share one build of wxWidgets, since the records hold wx texts and dates.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>

struct OffrouteRawDataBase
{
    virtual ~OffrouteRawDataBase() = default;
};

// Set by the instrument plug-in.
struct sOffrouteRawHead : OffrouteRawDataBase
{
    // The report's file on the instrument, by which the plug-in deletes it; the machine node copies it
    // with the record but never stores or shows it.
    wxString sourceFile;
    // The instrument's title as its plug-in gives it.
    wxString device;
    std::int32_t deviceId = 0;
    wxString version;
    wxString reportId;
    wxString comment;
    // Invalid when unknown.
    wxDateTime time;
    std::int32_t kind = 0;
    // 1 in balancing records, 2 in off-route records; stored and restored.
    std::int32_t recordType = 0;
};
