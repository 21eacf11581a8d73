/*
 * Translates a gain in dB into the instrument's code and matches a device id against a notice
 * path.
 */
#include "devices/dev_qt5810/devqt5810_codes.h"

int GainCode(double& dB)
{
    static const double steps[] = {0, 6, 12, 14, 18, 20, 24, 30};
    for (int code = 8; code >= 1; --code)
    {
        // Code n stands for steps[n - 1]: 15 dB becomes 14 with code 4.
        if (dB >= steps[code - 1])
        {
            dB = steps[code - 1];
            return code;
        }
    }
    dB = -1;
    return 0;
}

bool MatchDeviceId(const wxString& id, const wxString& path)
{
    if (path.length() < 25)
        return false;
    wxString part = path.Mid(4, 21);
    part[3] = '\\';
    return part.CmpNoCase(id) == 0;
}
