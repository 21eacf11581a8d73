/*
 * Fills a settings record from a live port or from the process configuration, writes it back and
 * formats its summary. Load and Save use relative key names, so the caller selects the
 * instrument's group before either call. A key added to one must be added to the other under the
 * same name.
 */
#include "devices/serial/comportsettings.h"

#include "devices/serial/comport.h"

#include <wx/config.h>

ComPortSettings::ComPortSettings(const ComPort* port)
{
    if (!port)
        return;
    Port = port->GetName();
    port->GetParams(*this);
    port->GetTimeouts(*this);
    // A trace handed to the port as an open file has no path, so Log is then empty.
    port->GetLog(Log, LogBin);
}

wxString ParityName(int parity)
{
    static const char* const names[] = {"None", "Odd", "Even", "Mark", "Space"};
    // The range check keeps a bad stored code from indexing past the table: 7 gives "None".
    return parity >= 0 && parity <= 4 ? names[parity] : names[0];
}

wxString ComPortSettings::ToString() const
{
    return wxString::Format("%s,%d,%s,%d,%d", Port, Rate, ParityName(Parity), Bits, Stop);
}

bool ComPortSettings::Load()
{
    wxConfigBase* config = wxConfigBase::Get(true);
    if (!config)
        return false;
    // These defaults repeat the member initialisers in the header; change both together.
    Port = config->Read("Port", "COM1");
    Rate = config->ReadLong("Rate", 19200);
    Parity = config->ReadLong("Parity", 0);
    Bits = config->ReadLong("Bits", 8);
    Stop = config->ReadLong("Stop", 0);
    RtsCts = config->ReadBool("RtsCts", false);
    XonXoff = config->ReadBool("XonXoff", false);
    Dtr = config->ReadLong("Dtr", 0);
    Rts = config->ReadLong("Rts", 0);
    Ito = config->ReadLong("Ito", 10);
    Cto = config->ReadLong("Cto", 50);
    Mto = config->ReadLong("Mto", 1);
    Log = config->Read("Log", wxString());
    LogBin = config->ReadBool("LogBin", false);
    return true;
}

bool ComPortSettings::Save() const
{
    wxConfigBase* config = wxConfigBase::Get(true);
    if (!config)
        return false;
    config->Write("Port", Port);
    config->Write("Rate", Rate);
    config->Write("Parity", Parity);
    config->Write("Bits", Bits);
    config->Write("Stop", Stop);
    config->Write("RtsCts", RtsCts);
    config->Write("XonXoff", XonXoff);
    config->Write("Dtr", Dtr);
    config->Write("Rts", Rts);
    config->Write("Ito", Ito);
    config->Write("Cto", Cto);
    config->Write("Mto", Mto);
    config->Write("Log", Log);
    config->Write("LogBin", LogBin);
    return true;
}
