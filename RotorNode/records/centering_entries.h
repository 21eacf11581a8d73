// The entries of the alignment record as alignment instruments write them: four binary32 values each, in
// the entry's own order, taken out of the instrument's bytes by the blob decoder.
#pragma once

#include "RotorNode/records/centering_data.h"
#include "RotorNode/records/report_blob.h"

#include <cstddef>

// m1, m2, a1, a2.
void ReadFloatEntry(BlobDecoder& in, sClockPosition& entry);
// hAngle, vAngle, hOffset, vOffset.
void ReadFloatEntry(BlobDecoder& in, sAlignmentResult& entry);
// hFoot1, vFoot1, hFoot2, vFoot2.
void ReadFloatEntry(BlobDecoder& in, sFootCorrection& entry);

// The first count entries, one after another; count is at most the array's length.
template <class Entry>
void ReadFloatEntries(BlobDecoder& in, Entry* entries, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        ReadFloatEntry(in, entries[i]);
}
