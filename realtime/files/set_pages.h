// The pages a trend window makes of a measurement set: one per stream, with its plots' descriptions, its
// series copied by this program's code and its labels placed on the argument.
#pragma once

#include "signal/vdata.h"

#include <wx/string.h>

#include <vector>

class DLMS_RootBase;
class DLMS_TagBase;

struct SetPage
{
    wxString group; // the stream's Path: the page's settings group
    wxString title; // its Name, or its Path when it has none
    wxString name;
    // Every tag but the argument's, in order; they belong to the set.
    std::vector<const DLMS_TagBase*> tags;
    // The argument's description: the argument tag's, or the stream's regular argument; null for neither.
    const DLMS_TagBase* argument = nullptr;
    std::vector<vData> series;
    struct Label
    {
        wxString text;
        double x;
    };
    // Only the labels whose record the stream holds.
    std::vector<Label> labels;
};

// The pages of every stream of the root; the tags point into the set, which must outlive the pages.
std::vector<SetPage> ReadSetPages(DLMS_RootBase& root);

// A copy made by this program's code: the argument object of a series a plug-in read runs the plug-in's
// code, and the plug-in may be unloaded once the file is read.
vData HostCopy(const vData& series);
