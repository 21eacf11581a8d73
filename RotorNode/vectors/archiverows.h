// The archive frame's reading of one tag's archived vectors: one statement in time order, with the blobs,
// of which only each vector's header is unpacked, into the rows the archive tree keeps for its items.
#pragma once

#include "RotorNode/vectors/archiveitemdata.h"

#include <wx/string.h>

#include <vector>

class wxDb;
class wxDbParams;

// The tree images of a vector's state: in alarm (StateID 4 or more), warned (1 to 3), normal (0, the tag's
// group has levels) and unknown (0, no levels).
struct sArchiveStateImages
{
    int alarm = 0;
    int warning = 0;
    int normal = 0;
    int unknown = 0;
};

// Appends to rows the archived vectors that where selects (the text after "WHERE", its markers bound to
// params), in time order; a row whose blob is not what its Size says, or whose header does not read, is no
// vector and is left out. hasLevels: the tag's group has levels (state 0 is then "normal"). False when the
// statement cannot run (recorded by the connection).
bool ReadArchiveRows(wxDb& db, const wxString& where, const wxDbParams& params,
                     const sArchiveStateImages& images, bool hasLevels, std::vector<sArchiveRow>& rows);
