/*
 * Copies, names and empties the raw alignment record. Copy construction goes through assignment,
 * which takes the head and then the one payload that the source's mounting selects. The other
 * payloads may therefore hold old data, and a reader must go by the mounting.
 */
#include "RotorNode/records/centering_data.h"

#include <wx/intl.h>

// The payloads start from their zero initialisers, so in a new copy the unselected ones are zeros.
sCenteringData::sCenteringData(const sCenteringData& other) : OffrouteRawDataBase(other)
{
    *this = other;
}

sCenteringData& sCenteringData::operator=(const sCenteringData& other)
{
    if (this == &other)
        return *this;
    device = other.device;
    deviceId = other.deviceId;
    version = other.version;
    reportId = other.reportId;
    comment = other.comment;
    time = other.time;
    method = other.method;
    mounting = other.mounting;
    recordType = other.recordType;
    CopyPayload(other);
    return *this;
}

void sCenteringData::CopyPayload(const sCenteringData& other)
{
    // Copying one payload spares a Foot record the more than 2 KB of the train arrays.
    switch (other.mounting)
    {
        case MOUNTING_FOOT:
            foot = other.foot;
            break;
        case MOUNTING_FLANGE:
            flange = other.flange;
            break;
        case MOUNTING_TRAIN:
            train = other.train;
            break;
        case MOUNTING_SOFT_FOOT:
            softFoot = other.softFoot;
            break;
        default:
            break;
    }
}

// The text is translated at each call, so it follows the language in force then.
wxString sCenteringData::GetMethodName() const
{
    switch (method)
    {
        case CENTERING_RIM_FACE:
            return _("Rim and Face");
        case CENTERING_REVERSE:
            return _("Reverse indicators");
        default:
            return _("Invalid");
    }
}

wxString sCenteringData::GetMountingName() const
{
    switch (mounting)
    {
        case MOUNTING_FOOT:
            return _("Foot");
        case MOUNTING_FLANGE:
            return _("Flange");
        case MOUNTING_TRAIN:
            return _("Machine Train");
        case MOUNTING_SOFT_FOOT:
            return _("Soft Foot");
        default:
            return _("Invalid");
    }
}

void sCenteringData::Clear()
{
    device.clear();
    deviceId = 0;
    version.clear();
    reportId.clear();
    comment.clear();
    time = wxDateTime();
    method = 0;
    // 0 is a valid mounting and method: a cleared record reads as Foot and Rim and Face, not as
    // Invalid.
    mounting = 0;
    recordType = 0;
    foot = sFootPayload();
    flange = sFlangePayload();
    train = sTrainPayload();
    softFoot = sSoftFootPayload();
}
