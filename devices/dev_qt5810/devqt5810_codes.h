// The QT-5810's codes: gain steps in dB and the USB identity that its arrival and removal notices carry.
#pragma once

#include <wx/string.h>

// Gain code 0 (automatic) to 8 for a gain in dB, which is snapped down to the code's own dB value (30, 24,
// 20, 18, 14, 12, 6 or 0; -1 for automatic below 0 dB).
int GainCode(double& dB);

// Whether the notice path names the device id ("USB\VID_04D8&PID_0057"): false for a path of fewer than 25
// characters; otherwise its 21 characters from position 4 (after the system prefix), the fourth of them
// taken for a backslash whatever separator the system wrote, equal the id ignoring case.
bool MatchDeviceId(const wxString& id, const wxString& path);
