// The base of the raw report records that instrument plug-ins fill and hand to the machine node: host and
// plug-ins are built apart from this one definition and share one build of wxWidgets, since the records
// hold wx texts and dates.
#pragma once

struct OffrouteRawDataBase
{
    virtual ~OffrouteRawDataBase() = default;
};
