/*
 * Stores a centering record as a header and one payload whose layout depends on the mounting, and
 * reads it back. Write and Read hand an encoder or a decoder to the same field templates, so both
 * follow one field order. The header comes first because its mounting value selects the size and
 * the layout of the payload, and that value is checked before it is used for either.
 */
#include "RotorNode/records/ccentering_data.h"

#include "RotorNode/records/report_blob.h"

#include <cstddef>

namespace
{
// The payload bytes of each mounting.
constexpr std::size_t kPayloadSize[] = {440, 520, 2460, 140};
// The largest entry above, so that one stack buffer fits every mounting. A longer payload has to
// raise it.
constexpr std::size_t kMaxPayloadSize = 2460;

// Guards the index into kPayloadSize and the choice in PayloadFields.
bool IsMounting(int mounting)
{
    return mounting >= MOUNTING_FOOT && mounting <= MOUNTING_SOFT_FOOT;
}

template <class Io, class Record>
void CenteringHeadFields(Io& io, Record& r)
{
    ReportHeadFields(io, r);
    io(r.method);
    io(r.mounting);
    io(r.recordType);
}

template <class Io, class Position>
void PositionFields(Io& io, Position& p)
{
    io(p.m1);
    io(p.m2);
    io(p.a1);
    io(p.a2);
}

template <class Io, class Result>
void ResultFields(Io& io, Result& r)
{
    io(r.hAngle);
    io(r.vAngle);
    io(r.hOffset);
    io(r.vOffset);
}

template <class Io, class Correction>
void CorrectionFields(Io& io, Correction& c)
{
    io(c.hFoot1);
    io(c.vFoot1);
    io(c.hFoot2);
    io(c.vFoot2);
}

// The part that foot and flange payloads share. It comes first in both, and the fields of the
// single mounting follow it.
template <class Io, class Payload>
void CoupledFields(Io& io, Payload& p)
{
    io(p.sizeA);
    io(p.sizeB);
    io(p.sizeC);
    io(p.sizeD);
    io(p.reserved);
    io(p.frot);
    io(p.offsetGood);
    io(p.offsetBad);
    io(p.angleGood);
    io(p.angleBad);
    io(p.couplingSize);
    for (auto& position : p.positions1)
        PositionFields(io, position);
    for (auto& position : p.positions2)
        PositionFields(io, position);
    ResultFields(io, p.result1);
    ResultFields(io, p.result2);
}

template <class Io, class Payload>
void TrainFields(Io& io, Payload& p)
{
    io(p.frot);
    io(p.offsetGood);
    io(p.offsetBad);
    io(p.angleGood);
    io(p.angleBad);
    io(p.couplingSize);
    io(p.couplingCount);
    io(p.referenceMode);
    io(p.referenceFootA);
    io(p.referenceFootB);
    // The sizes are stored entry by entry, a to e together, not as one run per letter.
    for (auto& size : p.sizes)
    {
        io(size.a);
        io(size.b);
        io(size.c);
        io(size.d);
        io(size.e);
        io(size.reserved);
    }
    for (auto& move : p.moves)
        CorrectionFields(io, move);
    for (auto& coupling : p.couplings)
        ResultFields(io, coupling);
}

template <class Io, class Payload>
void SoftFootFields(Io& io, Payload& p)
{
    io(p.sizeA);
    io(p.sizeB);
    io(p.sizeC);
    io(p.sizeD);
    io(p.reserved);
    for (auto& foot : p.softFeet)
        PositionFields(io, foot);
}

// The payload of the record's mounting, which is one of 0 to 3.
template <class Io, class Record>
void PayloadFields(Io& io, Record& r)
{
    // The default branch takes any other number for a soft foot, so callers must check the
    // mounting with IsMounting first.
    switch (r.mounting)
    {
        case MOUNTING_FOOT:
            CoupledFields(io, r.foot);
            CorrectionFields(io, r.foot.feet1);
            CorrectionFields(io, r.foot.feet2);
            break;
        case MOUNTING_FLANGE:
            CoupledFields(io, r.flange);
            io(r.flange.bolts1);
            io(r.flange.bolts2);
            break;
        case MOUNTING_TRAIN:
            TrainFields(io, r.train);
            break;
        default:
            SoftFootFields(io, r.softFoot);
            break;
    }
}
} // namespace

int cCenteringData::GetSize() const
{
    // The check comes before the table lookup; a foot mounting gives the header size plus 440.
    return IsMounting(mounting) ? static_cast<int>(kCenteringHeaderSize + kPayloadSize[mounting]) : 0;
}

wxString cCenteringData::GetTypeName() const
{
    return GetMountingName();
}

bool cCenteringData::Write(wxOutputStream& out) const
{
    unsigned char header[kCenteringHeaderSize];
    BlobEncoder headerEncoder(header);
    CenteringHeadFields(headerEncoder, *this);
    // With an unknown mounting the header has already been written when false is returned.
    if (!WriteExactly(out, header, sizeof(header)) || !IsMounting(mounting))
        return false;
    unsigned char payload[kMaxPayloadSize];
    BlobEncoder payloadEncoder(payload);
    PayloadFields(payloadEncoder, *this);
    // The buffer has room for the longest payload, but only the bytes of this mounting are filled
    // and written.
    return WriteExactly(out, payload, kPayloadSize[mounting]);
}

bool cCenteringData::Read(wxInputStream& in)
{
    Clear();
    unsigned char header[kCenteringHeaderSize];
    if (!ReadExactly(in, header, sizeof(header)))
        return false;
    sCenteringData& record = *this;
    BlobDecoder headerDecoder(header);
    CenteringHeadFields(headerDecoder, record);
    unsigned char payload[kMaxPayloadSize];
    // The mounting was just read from the stream, so it is checked before it picks a length. An
    // unknown mounting and a short payload both leave an empty record.
    if (!IsMounting(mounting) || !ReadExactly(in, payload, kPayloadSize[mounting]))
    {
        Clear();
        return false;
    }
    BlobDecoder payloadDecoder(payload);
    PayloadFields(payloadDecoder, record);
    return true;
}
