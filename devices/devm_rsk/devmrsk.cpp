/*
 * Talks to the instrument over a serial port in short text commands, reading a reply where one is
 * due. Open creates the port from the settings, and the commands fail while there is none. A route
 * load runs as BeforePut, one Put for each point, then AfterPut, with the points taken from the
 * first route held. The unload uses the same port and sending helper.
 */
#include "devices/devm_rsk/devmrsk.h"

#include "devices/devm_rsk/rsk_protocol.h"
#include "devices/serial/comport_open.h"
#include "devices/serial/comportdlg.h"

#include <wx/intl.h>
#include <wx/utils.h>

#include <cstring>
#include <string>

namespace
{
// The instrument's pauses: before it takes the ready command, and while it stores a point.
constexpr int kReadyPauseMs = 200;
constexpr int kPointPauseMs = 100;
// The identification line with its CR LF.
constexpr int kIdentificationSize = 15;
} // namespace

wxString wxDeviceMRSK::GetName()
{
    return "RSK";
}

wxString wxDeviceMRSK::GetTitle()
{
    return _("KESTRON QT-5800");
}

wxString wxDeviceMRSK::GetDescription()
{
    return GetTitle() + " - " + _("vibrometer-balancer");
}

wxString wxDeviceMRSK::GetLocation()
{
    return m_settings.ToString();
}

wxString wxDeviceMRSK::GetHelpText()
{
    return _(
        "1. Turn on the device\n2. Set mode \"Connection with PC\"\n\nIf there are some error, check:\n  "
        "1. Port number\n  2. Baude rate of the port\n  3. Connection cable\nRetry.\n");
}

bool wxDeviceMRSK::Open()
{
    // The old port is released first, so that the same device can be opened again.
    Close();
    m_port = OpenComPort(m_settings);
    if (!m_port)
        return false;
    return true;
}

bool wxDeviceMRSK::Close()
{
    m_port.reset();
    return true;
}

// Callers test m_port beforehand, as it is used here without a check.
bool wxDeviceMRSK::Send(const char* command)
{
    const int size = static_cast<int>(std::strlen(command));
    return m_port->Write(command, size) == size;
}

bool wxDeviceMRSK::Acknowledged()
{
    char reply = 0;
    return m_port->Read(&reply, 1) == 1 && reply == '*';
}

bool wxDeviceMRSK::CheckReady()
{
    if (!m_port)
        return false;
    // Bytes left over from an earlier exchange would otherwise be read as the identification.
    m_port->Purge();
    char identification[kIdentificationSize];
    if (!Send("#9988\r\n"))
        return false;
    const int size = m_port->ReadUntil(identification, kIdentificationSize, '\n');
    // Two bytes are the line end, so an identification has at least one character before them.
    if (size < 3)
        return false;
    wxMilliSleep(kReadyPauseMs);
    if (!Send("#9904\r\n") || !Acknowledged())
        return false;
    // The identification goes back without its line end, as a command of its own.
    const std::string echo = std::string(identification, static_cast<std::size_t>(size - 2)) + "\r\n";
    char confirmation[16];
    return Send(echo.c_str()) && m_port->Read(confirmation, sizeof confirmation) > 0 &&
           confirmation[0] == '1';
}

bool wxDeviceMRSK::DeleteRoutes(int)
{
    if (!BeforePut(0))
        return false;
    // With no Put between the two calls the upload ends empty; the 0 is a route number both
    // ignore.
    AfterPut(0);
    return true;
}

bool wxDeviceMRSK::BeforePut(int)
{
    return m_port && Send("#9905\r\n") && Acknowledged();
}

// Comes after a successful BeforePut, since the line is sent without a command of its own.
bool wxDeviceMRSK::Put(int, int point)
{
    if (!m_port || Routes.empty() || point < 0 || point >= static_cast<int>(Routes[0].Points.size()))
        return false;
    const sRoutePointData& record = Routes[0].Points[point];
    const std::string line = RskPointLine(Routes[0].ID, record.MachineText, record.PointText, record.RotFreq);
    // The instrument takes a point line one byte at a time.
    for (const char byte : line)
    {
        if (m_port->Write(&byte, 1) != 1)
            return false;
    }
    wxMilliSleep(kPointPauseMs);
    return Acknowledged();
}

bool wxDeviceMRSK::AfterPut(int)
{
    // No reply is awaited after the end mark.
    return m_port && Send("$\r\n");
}

bool wxDeviceMRSK::ShowOptions(wxWindow* parent, const wxString&)
{
    wxComPortDlg dialog(parent, m_settings, wxString(), wxString());
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // A port already open stays as it is; the new settings count from the next Open.
    m_settings = dialog.GetSettings();
    return true;
}

void wxDeviceMRSK::LoadSettings()
{
    m_settings.Load();
}

void wxDeviceMRSK::SaveSettings()
{
    m_settings.Save();
}
