// The trace file of a port: a header line with the line parameters and one time-stamped line per transfer.

#include "devices/serial/comport.h"

#include <wx/datetime.h>

namespace
{
// "dd/mm/yyyy hh:mm:ss.mmm" in local time, the milliseconds left-aligned in three columns.
std::string TimeText()
{
    const wxDateTime now = wxDateTime::UNow();
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d.%-3d", now.GetDay(), now.GetMonth() + 1,
                  now.GetYear(), now.GetHour(), now.GetMinute(), now.GetSecond(), now.GetMillisecond());
    return text;
}
} // namespace

void ComPort::CloseLog()
{
    if (m_trace)
        std::fclose(m_trace);
    m_trace = nullptr;
    m_ownsTrace = false;
}

void ComPort::OpenLog(const wxString& path, bool hex)
{
    if (path.empty())
    {
        SetLog(nullptr, true);
        return;
    }
    FILE* file = std::fopen(path.utf8_str(), "wb");
    if (!file)
        return;
    SetLog(file, hex);
    m_tracePath = path;
    m_ownsTrace = true;
}

void ComPort::SetLog(FILE* file, bool hex)
{
    m_tracePath.clear();
    // A file that SetLog took belongs to its giver, but a replaced file is closed in either case.
    CloseLog();
    m_trace = file;
    m_hex = hex;
    if (!m_trace)
        return;
    ComPortSettings line;
    GetParams(line);
    std::fprintf(
        m_trace,
        "%s: (%s) Port parameters  : boudrate=%d,parity=%d,bits=%d,stop=%d,hard_ctrl=%d,soft_ctrl=%d\n",
        static_cast<const char*>(m_name.utf8_str()), TimeText().c_str(), line.Rate, line.Parity, line.Bits,
        line.Stop, line.RtsCts ? 1 : 0, line.XonXoff ? 1 : 0);
}

FILE* ComPort::GetLog(wxString& path, bool& hex) const
{
    path = m_tracePath;
    hex = m_hex;
    return m_trace;
}

void ComPort::Trace(const char* label, const void* data, int size)
{
    std::fprintf(m_trace, "%s: (%s) %s%6d bytes: ", static_cast<const char*>(m_name.utf8_str()),
                 TimeText().c_str(), label, size);
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (m_hex)
    {
        for (int i = 0; i < size; ++i)
            std::fprintf(m_trace, "%02X ", bytes[i]);
    }
    else
    {
        std::fputc('"', m_trace);
        std::fwrite(bytes, 1, static_cast<size_t>(size > 0 ? size : 0), m_trace);
        std::fputc('"', m_trace);
    }
    std::fputc('\n', m_trace);
    std::fflush(m_trace);
}

void ComPort::TraceError(const char* operation, int error)
{
    std::fprintf(m_trace, "Error %s operation: %d (%08x)\n", operation, error, static_cast<unsigned>(error));
    std::fflush(m_trace);
}
