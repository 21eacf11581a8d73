// The device-control block of a serial line on termios.

#include "platform/serial/serial_line.h"

#include <cerrno>
#include <sys/ioctl.h>
#include <termios.h>

namespace
{
// Pairs a rate in bits per second with its termios constant, whose numeric value need not be the
// rate itself.
struct RateCode
{
    int rate;
    speed_t code;
};

// The rates termios names; the Windows rates between them (7200, 14400, 56000, 128000, 256000) have none.
constexpr RateCode kRates[] = {
    {50, B50},         {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},       {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800}, {500000, B500000},
    {576000, B576000}, {921600, B921600},
};

// Writes code only on a match; a rate outside the table leaves it untouched.
bool RateToCode(int rate, speed_t& code)
{
    for (const RateCode& entry : kRates)
    {
        if (entry.rate == rate)
        {
            code = entry.code;
            return true;
        }
    }
    return false;
}

int CodeToRate(speed_t code)
{
    for (const RateCode& entry : kRates)
    {
        if (entry.code == code)
            return entry.rate;
    }
    // A speed outside the table, B0 included, reads as 0.
    return 0;
}

bool BitsToSize(int bits, tcflag_t& size)
{
    switch (bits)
    {
        case 5:
            size = CS5;
            return true;
        case 6:
            size = CS6;
            return true;
        case 7:
            size = CS7;
            return true;
        case 8:
            size = CS8;
            return true;
        default:
            return false;
    }
}

int SizeToBits(tcflag_t size)
{
    // The mask lets a caller pass the whole c_cflag. Of the field's four values only CS8 is left
    // for the default.
    switch (size & CSIZE)
    {
        case CS5:
            return 5;
        case CS6:
            return 6;
        case CS7:
            return 7;
        default:
            return 8;
    }
}

// A pseudo-terminal has no modem lines and refuses their requests: that is no failure of the block.
bool SetModemLine(int fd, int line, bool on)
{
    // These requests change only the bits given in line, so DTR and RTS can be switched
    // independently.
    if (::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &line) == 0)
        return true;
    return errno == ENOTTY || errno == EINVAL;
}
} // namespace

bool SerialLine::IsSupportedRate(int rate)
{
    speed_t code = 0;
    return RateToCode(rate, code);
}

bool SerialLine::SetControl(const sLineControl& control)
{
    termios tio{};
    // Starting from the current settings keeps the raw mode that the constructor set.
    if (::tcgetattr(m_fd, &tio) != 0)
    {
        m_lastError = errno;
        return false;
    }
    speed_t speed = 0;
    tcflag_t size = 0;
    // All checks come before any change, so a block refused here leaves both the line and the
    // remembered fields as they were.
    if (!RateToCode(control.Rate, speed) || !BitsToSize(control.Bits, size) || control.Parity < 0 ||
        control.Parity > 4 || control.Stop < 0 || control.Stop > 2)
    {
        m_lastError = EINVAL;
        return false;
    }
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    // The size is a field of several bits, not a flag: without clearing it first, CS7 put over CS8
    // would still read as CS8.
    tio.c_cflag = (tio.c_cflag & ~CSIZE) | size;
    // Cleared together so that no parity, stop bit or flow control of an earlier block lingers.
    tio.c_cflag &= ~(PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    switch (control.Parity)
    {
        case 1:
            tio.c_cflag |= PARENB | PARODD;
            break;
        case 2:
            tio.c_cflag |= PARENB;
            break;
        case 3:
            // With CMSPAR the parity bit is constant: PARODD makes it 1 (mark), its absence 0
            // (space).
            tio.c_cflag |= PARENB | CMSPAR | PARODD;
            break;
        case 4:
            tio.c_cflag |= PARENB | CMSPAR;
            break;
        default:
            break;
    }
    if (control.ParityCheck)
        tio.c_iflag |= INPCK;
    else
        tio.c_iflag &= ~INPCK;
    // One and a half stop bits also set CSTOPB; m_oneAndHalfStop below tells them from two.
    if (control.Stop != 0)
        tio.c_cflag |= CSTOPB;
    // termios has one switch for both directions of hardware flow control.
    if (control.OutxCtsFlow || control.RtsControl == kRtsHandshake)
        tio.c_cflag |= CRTSCTS;
    tio.c_iflag &= ~(IXON | IXOFF);
    if (control.OutX)
        tio.c_iflag |= IXON;
    if (control.InX)
        tio.c_iflag |= IXOFF;
    // tcsetattr succeeds when it could make any of the changes, so a true result does not prove
    // that each field took; GetControl shows what the line holds.
    if (::tcsetattr(m_fd, TCSANOW, &tio) != 0)
    {
        m_lastError = errno;
        return false;
    }
    m_oneAndHalfStop = control.Stop == 1;
    m_dtrControl = control.DtrControl;
    m_rtsControl = control.RtsControl;
    bool ok = SetModemLine(m_fd, TIOCM_DTR, control.DtrControl != kDtrDisable);
    // Under handshake the driver moves RTS itself. Otherwise only kRtsEnable raises it, so
    // kRtsToggle leaves it low. The call stands before "&& ok" so that RTS is set even when DTR
    // failed.
    if (control.RtsControl != kRtsHandshake)
        ok = SetModemLine(m_fd, TIOCM_RTS, control.RtsControl == kRtsEnable) && ok;
    return ok;
}

sLineControl SerialLine::GetControl() const
{
    sLineControl control;
    termios tio{};
    // A line that cannot be queried gives the defaults of sLineControl, not an error.
    if (::tcgetattr(m_fd, &tio) != 0)
        return control;
    control.Rate = CodeToRate(::cfgetospeed(&tio));
    control.Bits = SizeToBits(tio.c_cflag);
    control.ParityCheck = (tio.c_iflag & INPCK) != 0;
    if (!(tio.c_cflag & PARENB))
        control.Parity = 0;
    else if (tio.c_cflag & CMSPAR)
        control.Parity = (tio.c_cflag & PARODD) ? 3 : 4;
    else
        control.Parity = (tio.c_cflag & PARODD) ? 1 : 2;
    control.Stop = (tio.c_cflag & CSTOPB) ? (m_oneAndHalfStop ? 1 : 2) : 0;
    // The shared switch loses which side asked for it: a block with only RtsControl =
    // kRtsHandshake reads back with OutxCtsFlow true as well.
    control.OutxCtsFlow = (tio.c_cflag & CRTSCTS) != 0;
    control.OutX = (tio.c_iflag & IXON) != 0;
    control.InX = (tio.c_iflag & IXOFF) != 0;
    control.DtrControl = m_dtrControl;
    control.RtsControl = m_rtsControl;
    return control;
}
