// The settings of an instrument's serial port: port name, line parameters, flow control, the DTR and RTS
// lines, read time-outs and the trace file; stored under the instrument's configuration group.
#pragma once

#include <wx/string.h>

class ComPort;

struct ComPortSettings
{
    ComPortSettings() = default;
    // The live settings of an open port, its trace file included; the defaults without a port.
    explicit ComPortSettings(const ComPort* port);

    // "Port,Rate,parity name,Bits,Stop", for the instrument's location display.
    wxString ToString() const;
    // The keys of the current path of the process configuration, made when there is none; a missing key
    // gives its default and ParityCheck keeps its value. False only without a configuration object.
    bool Load();
    bool Save() const;

    // Device path ("/dev/ttyACM0"); the "COMn" names of settings written on Windows stay as they are.
    wxString Port = "COM1";
    int Rate = 19200;
    bool ParityCheck = false; // never stored
    int Parity = 0;           // 0 None, 1 Odd, 2 Even, 3 Mark, 4 Space
    int Stop = 0;             // 0 one, 1 one and a half, 2 two stop bits
    int Bits = 8;
    bool RtsCts = false;
    bool XonXoff = false;
    int Dtr = 0; // 0 off, 1 on, 2 handshake
    int Rts = 0; // 0 off, 1 on, 2 handshake, 3 toggle
    int Ito = 10;
    int Cto = 50;
    int Mto = 1;
    wxString Log;
    bool LogBin = false;
};

// "None", "Odd", "Even", "Mark", "Space" for codes 0 to 4, "None" for any other code; untranslated.
wxString ParityName(int parity);
