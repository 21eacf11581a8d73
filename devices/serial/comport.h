// The serial channel to an instrument: a port opened by its device path and configured from the port
// settings, synchronous reads and writes under fixed time-outs, and an optional trace of every transfer.
#pragma once

#include "devices/serial/comportsettings.h"

#include <cstdint>
#include <cstdio>
#include <memory>

class SerialLine;

class ComPort
{
public:
    // Opens path exclusively and applies the line parameters and read time-outs of settings (its Port is
    // not used); line parameters the port refuses are logged as an error. Writes give up after 10 ms + 10 ms
    // per byte. Throws the errno of a failed open (unsigned): ENOENT for a missing port, EBUSY for one that
    // another program holds.
    ComPort(const wxString& path, const ComPortSettings& settings);
    // Closes a trace file that OpenLog opened; one handed to SetLog stays open.
    virtual ~ComPort();
    ComPort(const ComPort&) = delete;
    ComPort& operator=(const ComPort&) = delete;

    // One read of up to n bytes under the time-outs: the count read, 0 when nothing came in time.
    int Read(void* buffer, int n);
    // Byte by byte until a read brings nothing, n bytes are stored or the stop byte was stored (and counted).
    int ReadUntil(void* buffer, int n, char stop);
    int Write(const void* buffer, int n);
    int WriteString(const char* text);
    // Drops what waits in the driver queues both ways.
    void Purge();
    // Bytes received and not read yet.
    int InQueue() const;

    // The line parameters (Rate, ParityCheck, Parity, Stop, Bits, RtsCts, XonXoff, Dtr, Rts) of settings.
    bool SetParams(const ComPortSettings& settings);
    // Read time-outs Ito, Cto and Mto of settings.
    bool SetTimeouts(const ComPortSettings& settings);
    bool SetTimeouts(int interval, int constant, int multiplier);
    // The same fields as the port has them now; Parity 0 when parity checking is off.
    void GetParams(ComPortSettings& settings) const;
    void GetTimeouts(ComPortSettings& settings) const;

    // An empty path ends tracing (hex mode on); a file that cannot be created leaves the trace as it was.
    void OpenLog(const wxString& path, bool hex);
    // Takes file (not owned: it stays open after the port) and writes the header line to it.
    void SetLog(FILE* file, bool hex);
    // The trace file (null when tracing is off); path is empty unless OpenLog opened it.
    FILE* GetLog(wxString& path, bool& hex) const;

    const wxString& GetName() const { return m_name; }
    std::uint32_t GetBytesRead() const { return m_bytesRead; }
    std::uint32_t GetBytesWritten() const { return m_bytesWritten; }

protected:
    // One transfer line, flushed; called only while a trace file is open.
    virtual void Trace(const char* label, const void* data, int size);

private:
    void CloseLog();
    void TraceError(const char* operation, int error);

    std::unique_ptr<SerialLine> m_line;
    FILE* m_trace = nullptr;
    bool m_ownsTrace = false;
    bool m_hex = true;
    wxString m_name;
    wxString m_tracePath;
    std::uint32_t m_bytesRead = 0;
    std::uint32_t m_bytesWritten = 0;
};
