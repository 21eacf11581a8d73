/*
 * Passes bytes between a caller and a SerialLine and translates port settings to and from the
 * line's own records. The constructor opens the line first, then applies parameters and time-outs.
 * Each later transfer takes the count the line reports, traces it while a trace file is set, and
 * adds it to a running total.
 */
#include "devices/serial/comport.h"

#include "platform/serial/serial_line.h"

#include <wx/intl.h>
#include <wx/log.h>

namespace
{
// RtsCts switches only the CTS check on output; DSR is never watched. XonXoff sets both directions
// alike, which is why GetParams can read back OutX alone.
sLineControl ToControl(const ComPortSettings& settings)
{
    sLineControl control;
    control.Rate = settings.Rate;
    control.ParityCheck = settings.ParityCheck;
    control.Parity = settings.Parity;
    control.Stop = settings.Stop;
    control.Bits = settings.Bits;
    control.OutxCtsFlow = settings.RtsCts;
    control.OutxDsrFlow = false;
    // The mask keeps a mode within 0 to 3, so 6 becomes 2.
    control.DtrControl = settings.Dtr & 3;
    control.RtsControl = settings.Rts & 3;
    control.OutX = settings.XonXoff;
    control.InX = settings.XonXoff;
    return control;
}

// Negative values become 0; a bare cast would turn -1 into 4294967295 ms.
std::uint32_t Milliseconds(int value)
{
    return value > 0 ? static_cast<std::uint32_t>(value) : 0;
}
} // namespace

ComPort::ComPort(const wxString& path, const ComPortSettings& settings)
    : m_line(std::make_unique<SerialLine>(std::string(path.utf8_str()))), m_name(path)
{
    // The driver queues of a Windows port have no counterpart: the tty keeps its own.
    if (!SetParams(settings))
        wxLogError(_("The port %s refused the line settings %s; it keeps its own."), m_name,
                   settings.ToString().AfterFirst(','));
    // Applied even when the line settings were refused, as the port stays open.
    SetTimeouts(settings);
}

ComPort::~ComPort()
{
    if (m_ownsTrace)
        CloseLog();
    m_line->Purge();
}

int ComPort::Read(void* buffer, int n)
{
    const int count = m_line->Read(buffer, n);
    if (m_trace)
    {
        Trace("Read ", buffer, count);
        // A count of 0 without an error is an ordinary time-out and gets no error line.
        if (count == 0 && m_line->LastError() != 0)
            TraceError("Read ", m_line->LastError());
    }
    m_bytesRead += static_cast<std::uint32_t>(count);
    return count;
}

int ComPort::ReadUntil(void* buffer, int n, char stop)
{
    auto* bytes = static_cast<char*>(buffer);
    int count = 0;
    int error = 0;
    while (count < n)
    {
        // Single-byte reads leave everything after the stop byte in the queue for the next call.
        // The time-outs apply to each byte, not to the whole text.
        if (m_line->Read(bytes + count, 1) != 1)
        {
            error = m_line->LastError();
            break;
        }
        if (bytes[count++] == stop)
            break;
    }
    if (m_trace)
    {
        Trace("Read ", buffer, count);
        // After a partial read only the bytes are traced, not the error that ended it.
        if (count == 0 && error != 0)
            TraceError("Read ", error);
    }
    m_bytesRead += static_cast<std::uint32_t>(count);
    return count;
}

int ComPort::Write(const void* buffer, int n)
{
    const int count = m_line->Write(buffer, n);
    if (m_trace)
    {
        Trace("Write", buffer, count);
        if (count != n && m_line->LastError() != 0)
            TraceError("Write", m_line->LastError());
    }
    m_bytesWritten += static_cast<std::uint32_t>(count);
    return count;
}

int ComPort::WriteString(const char* text)
{
    // The closing zero is not sent: "AB" writes 2 bytes.
    return Write(text, static_cast<int>(std::char_traits<char>::length(text)));
}

void ComPort::Purge()
{
    m_line->Purge();
}

int ComPort::InQueue() const
{
    return m_line->InQueue();
}

bool ComPort::SetParams(const ComPortSettings& settings)
{
    return m_line->SetControl(ToControl(settings));
}

bool ComPort::SetTimeouts(const ComPortSettings& settings)
{
    return SetTimeouts(settings.Ito, settings.Cto, settings.Mto);
}

bool ComPort::SetTimeouts(int interval, int constant, int multiplier)
{
    sLineTimeouts timeouts;
    timeouts.ReadInterval = Milliseconds(interval);
    timeouts.ReadTotalConstant = Milliseconds(constant);
    timeouts.ReadTotalMultiplier = Milliseconds(multiplier);
    // Fixed, whatever the settings say: 20 bytes get 10 + 20 * 10 = 210 ms.
    timeouts.WriteTotalMultiplier = 10;
    timeouts.WriteTotalConstant = 10;
    return m_line->SetTimeouts(timeouts);
}

void ComPort::GetParams(ComPortSettings& settings) const
{
    const sLineControl control = m_line->GetControl();
    settings.Rate = control.Rate;
    settings.ParityCheck = control.ParityCheck;
    settings.Parity = control.ParityCheck ? control.Parity : 0;
    settings.Stop = control.Stop;
    settings.Bits = control.Bits;
    settings.Dtr = control.DtrControl;
    settings.Rts = control.RtsControl;
    settings.RtsCts = control.OutxCtsFlow;
    settings.XonXoff = control.OutX;
}

void ComPort::GetTimeouts(ComPortSettings& settings) const
{
    const sLineTimeouts timeouts = m_line->GetTimeouts();
    settings.Ito = static_cast<int>(timeouts.ReadInterval);
    settings.Cto = static_cast<int>(timeouts.ReadTotalConstant);
    settings.Mto = static_cast<int>(timeouts.ReadTotalMultiplier);
}
