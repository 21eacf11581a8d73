/*
 * Drives the instrument with short text commands over a serial port that Open creates and Close
 * releases. Open counts as successful only once the instrument has answered, and m_lastMessage
 * holds the text for the user about the latest state. The sensor and identity queries each send
 * one command and read its reply, so they rely on no other exchange running on the port. Port
 * settings, input mask and gain are kept in the configuration between sessions.
 */
#include "devices/dev_qt5810/devqt5810.h"

#include "devices/dev_qt5810/devqt5810_codes.h"
#include "devices/dev_qt5810/devqt5810dlg.h"
#include "devices/dev_qt5810/qt5810_reply.h"
#include "devices/serial/comport_open.h"
#include "wxUtils/codepage1251.h"

#include <wx/config.h>
#include <wx/intl.h>

#include <cmath>
#include <cstdio>

namespace
{
const char kModelName[] = "QT-5810";
const char kUsbId[] = "USB\\VID_04D8&PID_0057";

// Makes config the process-wide configuration for the lifetime of the object: the port settings read and
// write the process-wide one.
class ProcessConfigSwitch
{
public:
    // Set() returns the configuration that was active before; the destructor puts it back on every
    // way out of the caller's scope.
    explicit ProcessConfigSwitch(wxConfigBase* config) : m_previous(wxConfigBase::Set(config)) {}
    ~ProcessConfigSwitch() { wxConfigBase::Set(m_previous); }
    // A copy would restore the previous configuration a second time.
    ProcessConfigSwitch(const ProcessConfigSwitch&) = delete;
    ProcessConfigSwitch& operator=(const ProcessConfigSwitch&) = delete;

private:
    wxConfigBase* m_previous;
};

// The instrument writes its texts in code page 1251.
wxString InstrumentText(const std::string& text)
{
    return FromCodePage1251(text.data(), text.size());
}
} // namespace

cDeviceQT5810::cDeviceQT5810()
{
    SetMessage(_("Device \"%s\" isn't opened!"));
}

cDeviceQT5810::~cDeviceQT5810()
{
    Close();
}

// The format needs exactly one string placeholder, which takes the model name.
void cDeviceQT5810::SetMessage(const wxString& format)
{
    m_lastMessage = wxString::Format(format, kModelName);
}

void cDeviceQT5810::SetReplyMessage(const char* command)
{
    m_lastMessage = wxString::Format(_("Device \"%s\": Bad reply to \"%s\"!"), kModelName, command);
}

wxString cDeviceQT5810::GetName()
{
    return kModelName;
}

bool cDeviceQT5810::IsMyDevice(const wxString& path)
{
    return MatchDeviceId(kUsbId, path);
}

bool cDeviceQT5810::Open()
{
    Close();
    m_port = OpenComPort(m_settings);
    // The message is still the "isn't opened" one that Close has just set.
    if (!m_port)
        return false;
    // Bytes left over from earlier traffic would otherwise count towards the reply below.
    m_port->Purge();
    m_port->WriteString("$C#1");
    char reply[32];
    // Four bytes or more show that the instrument is there. With fewer, the port object stays
    // while m_opened is false, and the next Close releases it.
    if (m_port->Read(reply, sizeof reply) < 4)
    {
        SetMessage(_("Device \"%s\" is absent!"));
        return false;
    }
    m_lastMessage.clear();
    m_opened = true;
    return true;
}

void cDeviceQT5810::Close()
{
    {
        // The flag changes under the mutex of the wait, so a waiting thread cannot miss it between
        // its check and going to sleep.
        const std::lock_guard<std::mutex> lock(m_waitMutex);
        m_closing = true;
    }
    m_wake.notify_all();
    // From here on no acquisition is using the port or the buffers released below. Only now may
    // the flag be cleared, or the waiting thread might not see it.
    const std::lock_guard<std::mutex> busy(m_acquiring);
    {
        const std::lock_guard<std::mutex> lock(m_waitMutex);
        m_closing = false;
    }
    FreeData();
    if (m_port)
    {
        m_port->WriteString("$C#0");
        char reply[4];
        // Takes the answer to the closing command off the line before the port goes; its content
        // does not matter.
        m_port->Read(reply, sizeof reply);
        m_port.reset();
    }
    SetMessage(_("Device \"%s\" isn't opened!"));
    m_opened = false;
}

int cDeviceQT5810::AskText(const char* command, char* reply)
{
    // The caller must have checked m_port and must pass a buffer of at least 32 bytes.
    m_port->WriteString(command);
    return m_port->ReadUntil(reply, 32, '\0');
}

wxString cDeviceQT5810::GetInfo()
{
    if (!m_opened || !m_port)
        return kModelName;
    m_port->Purge();
    char reply[32];
    // Each answer becomes a string of its own before the next command overwrites the shared
    // buffer.
    const std::string product = ReplyText(reply, AskText("$P#", reply));
    const std::string serial = ReplyText(reply, AskText("$Q#", reply));
    const std::string version = ReplyText(reply, AskText("$R#", reply));
    return InstrumentText(product) + ", S/N: " + InstrumentText(serial) +
           ", Version: " + InstrumentText(version);
}

int cDeviceQT5810::ShowSetup(wxWindow* parent, sMeasParams* params)
{
    DevQT5810Dlg dialog(parent, this, params);
    return dialog.ShowModal();
}

bool cDeviceQT5810::AskSensor(char letter, int index, std::string& text)
{
    if (!m_port)
        return false;
    char command[16];
    std::snprintf(command, sizeof command, "$%c#%d", letter, index + 1);
    // Exactly four characters go out, such as "$a#1" for letter a and index 0, so index + 1 must
    // be a single digit.
    m_port->Write(command, 4);
    char reply[32];
    const int count = m_port->Read(reply, sizeof reply);
    // The expected start of the reply is the command without the sensor number, "$a#" for letter
    // a.
    const char echo[] = {'$', letter, '#', '\0'};
    return SensorReplyText(reply, count, echo, text);
}

bool cDeviceQT5810::GetInputText(int index, wxString& text)
{
    std::string sensor;
    // An empty text counts as a failure, and the caller's string is then left as it was.
    if (!AskSensor('a', index, sensor) || sensor.empty())
        return false;
    text = InstrumentText(sensor);
    return true;
}

bool cDeviceQT5810::GetInputValue(int index, double* value)
{
    std::string sensor;
    double sensitivity = 0.0;
    if (!value || !AskSensor('b', index, sensor) || !ParseSensorNumber(sensor, sensitivity))
        return false;
    *value = sensitivity;
    return true;
}

bool cDeviceQT5810::SetInputValue(int index, double* value)
{
    // The limit of 1e9 keeps the rounded value within a 32-bit int, and the finite check keeps NaN
    // and infinity away from the cast.
    if (!m_port || !value || !std::isfinite(*value) || std::fabs(*value) > 1e9)
        return false;
    // Halves go up: the ceiling, unless it lies more than half above the value.
    double rounded = std::ceil(*value);
    // 2.5 gives 3 - 2.5 = 0.5 and stays 3; 2.4 gives 0.6 and falls to 2; -2.5 becomes -2.
    if (rounded - *value > 0.5)
        rounded = std::floor(*value);
    char command[48];
    std::snprintf(command, sizeof command, "$d#%d %d", index + 1, static_cast<int>(rounded));
    m_port->WriteString(command);
    char reply[32];
    const int count = m_port->Read(reply, sizeof reply);
    std::string text;
    double written = 0.0;
    return SensorReplyText(reply, count, "$d#", text) && ParseSensorNumber(text, written);
}

int cDeviceQT5810::ReadSensorStatus()
{
    if (!m_port)
        return -1;
    m_port->Purge();
    m_port->WriteString("$B#");
    unsigned char reply[4];
    if (m_port->Read(reply, sizeof reply) < 4)
        return -1;
    // The status is the fourth byte. Being unsigned it gives 0 to 255 and cannot be confused with
    // the -1 of a failure.
    return reply[3];
}

bool cDeviceQT5810::LoadSettings(wxConfigBase* config)
{
    if (!config)
        return false;
    const ProcessConfigSwitch process(config);
    {
        // The path returns to the outer group at the end of this block, so the two keys below are
        // read beside "PortSetting" and not inside it.
        const wxConfigPathChanger inGroup(config, "PortSetting/");
        m_settings.Load();
    }
    m_mask = config->ReadLong("Chans", 1);
    m_gain = config->ReadLong("Ampl", 0);
    // Counts the two lowest bits: mask 3 gives 2 inputs, masks 1 and 2 give one each.
    m_channels = (m_mask & 1) + ((m_mask >> 1) & 1);
    return true;
}

void cDeviceQT5810::SaveSettings(wxConfigBase* config)
{
    if (!config)
        return;
    const ProcessConfigSwitch process(config);
    {
        const wxConfigPathChanger inGroup(config, "PortSetting/");
        m_settings.Save();
    }
    // The channel count is not written, since LoadSettings derives it from the mask.
    config->Write("Chans", m_mask);
    config->Write("Ampl", m_gain);
}
