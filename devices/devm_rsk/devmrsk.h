// The route collector of the KESTRON QT-5800 vibrometer-balancer ("RSK") on a serial line: a route load
// sends the points of one route as fixed-width lines; an unload reads the list of measured points, then
// point by point a block of raw samples, scaled to the listed overall value, with its spectrum.
#pragma once

#include "devices/route/devicembase.h"
#include "devices/serial/comport.h"

#include <memory>

class wxDeviceMRSK : public wxDeviceMBase
{
public:
    wxString GetName() override;
    wxString GetTitle() override;
    wxString GetDescription() override;
    // The port settings, such as "COM1,19200,None,8,0".
    wxString GetLocation() override;
    wxString GetHelpText() override;
    bool SupportsMultipleRoutes() override { return false; }
    bool HasEnvelope() override { return false; }
    int GetMaxMachinePoints() override { return 200; }
    int GetMaxPoints() override { return 200; }
    // Opens the port of the settings anew, with its trace file when the settings name one; false when the
    // port cannot be opened.
    bool Open() override;
    // Asks for the identification, the ready mark and the confirmation of the identification; false
    // without a port or when the instrument is silent or answers otherwise.
    bool CheckReady() override;
    bool Close() override;
    // An upload without points, which leaves the instrument empty; false when it refused the upload.
    bool DeleteRoutes(int routeId) override;
    // Opens and ends an upload; neither depends on the route.
    bool BeforePut(int route) override;
    // Sends point of the first route held, byte by byte; true when the instrument took it.
    bool Put(int route, int point) override;
    bool AfterPut(int route) override;
    // Replaces the routes held by one route built from the instrument's list of measured points, its
    // points not measured yet; false without a port.
    bool BeforeGet() override;
    // Reads the sample block of a point of route; a point the list gives a negative overall value (not
    // measured) is not asked for. false when an index is out of range or the block cannot be read (the
    // point then has status 1 and no buffers).
    bool Get(int route, int point) override;
    // The port dialog over a copy of the settings; true, the settings taken, when confirmed.
    bool ShowOptions(wxWindow* parent, const wxString& title) override;
    void LoadSettings() override;
    void SaveSettings() override;

private:
    // Writes the command whole; false when the port took less.
    bool Send(const char* command);
    // One byte of reply is the instrument's "*".
    bool Acknowledged();

    ComPortSettings m_settings;
    std::unique_ptr<ComPort> m_port;
};
