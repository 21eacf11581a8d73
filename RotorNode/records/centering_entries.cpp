/*
 * Takes four consecutive floats from the decoder into an entry's doubles; the order of the calls
 * is the byte layout, so swapping two would silently swap values.
 */
#include "RotorNode/records/centering_entries.h"

void ReadFloatEntry(BlobDecoder& in, sClockPosition& entry)
{
    in.Float(entry.m1);
    in.Float(entry.m2);
    in.Float(entry.a1);
    in.Float(entry.a2);
}

void ReadFloatEntry(BlobDecoder& in, sAlignmentResult& entry)
{
    in.Float(entry.hAngle);
    in.Float(entry.vAngle);
    in.Float(entry.hOffset);
    in.Float(entry.vOffset);
}

void ReadFloatEntry(BlobDecoder& in, sFootCorrection& entry)
{
    in.Float(entry.hFoot1);
    in.Float(entry.vFoot1);
    in.Float(entry.hFoot2);
    in.Float(entry.vFoot2);
}
