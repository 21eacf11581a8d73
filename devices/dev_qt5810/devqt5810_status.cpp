// The sensor status of the QT-5810 as the setup dialog's status box shows it.

#include "devices/dev_qt5810/devqt5810.h"
#include "devices/dev_qt5810/devqt5810dlg.h"

#include <wx/intl.h>

namespace
{
// The state of a sensor from its break bit and its short-circuit bit; the break wins.
wxString SensorState(int status, int breakBit, int shortBit)
{
    if (status < 0)
        return _("No status");
    if (status & (1 << breakBit))
        return _("OFF/Break");
    if (status & (1 << shortBit))
        return _("ShortCut");
    return _("OK");
}
} // namespace

wxString SensorStatusText(cDeviceQT5810& device)
{
    wxString info = device.GetInfo();
    info.Replace(", ", "\n");
    wxString text = info + "\n";
    const int status = device.ReadSensorStatus();
    wxString sensor[2];
    double sensitivity[2] = {0.0, 0.0};
    for (int input = 0; input < 2; ++input)
    {
        device.GetInputText(input, sensor[input]);
        device.GetInputValue(input, &sensitivity[input]);
    }
    text +=
        wxString::Format(_("Sensor #1: %s %s %.1f\n"), sensor[0], SensorState(status, 0, 2), sensitivity[0]);
    text +=
        wxString::Format(_("Sensor #2: %s %s %.1f\n"), sensor[1], SensorState(status, 1, 3), sensitivity[1]);
    return text;
}
