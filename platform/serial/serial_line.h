// One opened serial line (a tty device) used as a Windows communication port: opened exclusively, raw, with
// the device-control block and the time-outs of that interface; failures keep errno as the last error.
#pragma once

#include "platform/serial/serial_types.h"

#include <string>

class SerialLine
{
public:
    // Opens path for reading and writing, raw and exclusively: a line that another opener holds fails with
    // EBUSY, as a held port does. Throws the errno of the failure (unsigned) and leaves no line.
    explicit SerialLine(const std::string& path);
    ~SerialLine();
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;

    // False when the line refuses a field (a rate or a bit count it does not know); the line then keeps the
    // fields it took. Modem-line requests are ignored by lines without modem lines (pseudo-terminals).
    bool SetControl(const sLineControl& control);
    // Whether SetControl can set the baud rate: the Windows rates between the standard ones (7200, 14400,
    // 56000, 128000, 256000) have no counterpart here.
    static bool IsSupportedRate(int rate);
    sLineControl GetControl() const;
    bool SetTimeouts(const sLineTimeouts& timeouts);
    sLineTimeouts GetTimeouts() const { return m_timeouts; }

    // Under the time-outs: the count read or written, 0 for nothing. The last error is then the errno of a
    // failing call, or 0 when only time ran out.
    int Read(void* buffer, int n);
    int Write(const void* buffer, int n);
    // Drops what waits in both directions.
    bool Purge();
    // Bytes received and not read yet.
    int InQueue() const;
    int LastError() const { return m_lastError; }

private:
    int m_fd = -1;
    sLineTimeouts m_timeouts;
    // The fields termios cannot hold: handshake and toggle modes of the lines, one and a half stop bits.
    int m_dtrControl = kDtrDisable;
    int m_rtsControl = kRtsDisable;
    bool m_oneAndHalfStop = false;
    int m_lastError = 0;
};
