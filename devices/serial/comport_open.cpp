/*
 * Turns a failed open into a null pointer, and starts the trace only once the port is open.
 */
#include "devices/serial/comport_open.h"

std::unique_ptr<ComPort> OpenComPort(const ComPortSettings& settings)
{
    std::unique_ptr<ComPort> port;
    try
    {
        port = std::make_unique<ComPort>(settings.Port, settings);
    }
    catch (unsigned)
    {
        return nullptr;
    }
    if (!settings.Log.empty())
        port->OpenLog(settings.Log, settings.LogBin);
    return port;
}
