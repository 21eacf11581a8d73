/*
 * Loads one measurement file into memory and serves it through the DL_Plugin interface. Open reads
 * the bytes, has DecodeQT5810 check and decode them, and copies the result into the members; while
 * no file is open, the counts and values read as zero, the texts as empty, and Seek and ReadNext
 * give -1. Records are walked with Seek and ReadNext, which share m_current, the number of records
 * passed so far. GetValue and GetArgValue refer to the record read last, so ReadNext has to come
 * before them.
 */
#include "DataFilePlugins/qt5810.h"

#include "DataFilePlugins/qt5810_file.h"
#include "wxUtils/codepage1251.h"

#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace
{
// The most the reader takes of a file: both headers and two inputs of 65535 samples, more than two spectra
// of 25600 lines; anything after that belongs to no value.
constexpr size_t kMaxFile = 64 + 40 + 2 * 2 * 65535;

wxString UnitText(char unit)
{
    switch (unit)
    {
        case 'V':
            return _("mm/sec");
        case 'S':
            return _("mkm");
        default:
            return _("m/sec^2");
    }
}
} // namespace

QT5810::QT5810() : m_step(0.0), m_unit('A'), m_spectrum(false), m_count(0), m_chanCount(0), m_current(0)
{
    m_name = _("QT-5810 File");
}

QT5810::~QT5810() = default;

wxString QT5810::GetExt()
{
    return "*";
}

bool QT5810::Close()
{
    m_values.clear();
    m_values.shrink_to_fit();
    m_count = 0;
    m_chanCount = 0;
    m_current = 0;
    m_open = false;
    return true;
}

bool QT5810::Open(const wxString& path)
{
    // Closing first means that a failed Open leaves no values of the previous measurement behind.
    Close();
    std::vector<unsigned char> bytes(kMaxFile);
    size_t size = 0;
    {
        // Silences the library's own message about a file that can't be opened, since the failure
        // is reported through m_error. The block ends the silence and closes the file before
        // decoding starts.
        wxLogNull quiet;
        wxFFile file(path, "rb");
        if (!file.IsOpened())
        {
            m_error = _("File doesn't exist");
            return false;
        }
        size = file.Read(bytes.data(), bytes.size());
    }
    sQT5810File decoded;
    if (!DecodeQT5810(bytes.data(), size, decoded))
    {
        m_error = _("File has invalid format");
        return false;
    }
    // wxDateTime counts months from 0, so month 3 of the file is passed as 2, March. DecodeQT5810
    // has already refused impossible dates.
    m_date = wxDateTime(static_cast<wxDateTime::wxDateTime_t>(decoded.day),
                        static_cast<wxDateTime::Month>(decoded.month - 1), decoded.year,
                        static_cast<wxDateTime::wxDateTime_t>(decoded.hour),
                        static_cast<wxDateTime::wxDateTime_t>(decoded.minute), 0);
    m_fileName = path;
    m_spectrum = decoded.IsSpectrum();
    m_unit = decoded.quantity == 0 ? 'A' : decoded.quantity == 1 ? 'V' : 'S';
    const char signal = decoded.kind == 3 || decoded.kind == 4 ? 'R' : 'E';
    m_expName = m_spectrum ? _("Spectra") : _("Waveforms");
    m_subName = wxString::Format("%s %c %c", m_spectrum ? "Spectrum" : "Waveform", m_unit, signal);
    // The serial number is unsigned 16 bits: numbers from 32768 on print as they are.
    m_description = wxString::Format("QT5810 S/N %03u, ", static_cast<unsigned>(decoded.serial)) +
                    FromCodePage1251(decoded.text1.data(), decoded.text1.size());
    const wxString text2 = FromCodePage1251(decoded.text2.data(), decoded.text2.size());
    if (!text2.empty())
        m_description += ", " + text2;
    m_step = decoded.Step();
    m_count = static_cast<int>(decoded.Count());
    m_chanCount = static_cast<short>(decoded.Channels());
    if (m_chanCount == 2)
    {
        m_chanNames[0] = wxString::Format(_("Input %d"), 1);
        m_chanNames[1] = wxString::Format(_("Input %d"), 2);
    }
    else
        m_chanNames[0] = wxString::Format(_("Input %d"), decoded.inputs);
    // The values keep the decoder's layout, channel after channel, which the index in GetValue
    // relies on.
    m_values = std::move(decoded.values);
    m_current = 0;
    m_open = true;
    return true;
}

double QT5810::GetArgStep()
{
    return m_open ? m_step : 0.0;
}

int QT5810::GetCount()
{
    return m_open ? m_count : 0;
}

wxString QT5810::GetArgName(int)
{
    if (!m_open)
        return wxString();
    return m_spectrum ? _("Frequency") : _("Time");
}

wxString QT5810::GetArgUnit(int)
{
    if (!m_open)
        return wxString();
    return m_spectrum ? _("Hz") : _("Sec");
}

wxString QT5810::GetArgFormat(int)
{
    return wxString();
}

int QT5810::GetChanCount()
{
    return m_open ? m_chanCount : 0;
}

wxString QT5810::GetChanName(int ch)
{
    return HasChannel(ch) ? m_chanNames[ch] : wxString();
}

wxString QT5810::GetChanFormat(int ch)
{
    return HasChannel(ch) ? wxString("%lg") : wxString();
}

wxString QT5810::GetChanUnit(int ch)
{
    return HasChannel(ch) ? UnitText(m_unit) : wxString();
}

wxString QT5810::GetChanDescription(int)
{
    return wxString();
}

int QT5810::Seek(int record, int whence)
{
    if (!m_open || (whence != 0 && whence != 1))
        return -1;
    // Widened before adding, so that a large relative step can't overflow int. A target equal to
    // m_count is accepted and leaves nothing for ReadNext.
    const long long target = whence == 0 ? record : static_cast<long long>(m_current) + record;
    if (target < 0 || target > m_count)
        return -1;
    m_current = static_cast<int>(target);
    return m_current;
}

int QT5810::ReadNext()
{
    if (!m_open || m_current >= m_count)
        return -1;
    // The result counts from 1: after Seek(5, 0) it is 6, and GetValue then reads index 5.
    return ++m_current;
}

double QT5810::GetValue(int ch)
{
    // m_current is 0 after Open or a rewind until ReadNext is called; without this check the index
    // below would start before the channel's data.
    if (!HasChannel(ch) || m_current < 1 || m_current > m_count)
        return 0.0;
    // With 100 records per channel, the first record of channel 1 lies at 1 * 100 + (1 - 1) = 100.
    return m_values[static_cast<size_t>(ch) * m_count + (m_current - 1)];
}

double QT5810::GetArgValue(int)
{
    // The first record read has the argument m_step, not 0, because m_current is already 1 by
    // then.
    return m_open ? m_current * m_step : 0.0;
}

wxString QT5810::ChooseFile(wxWindow* parent, const wxString& wildcard, const wxString& defaultDir)
{
    const wxString filter = wildcard.empty() ? _("QT-5810 files (*.*)|*.*") : wildcard;
    return wxFileSelector(_("Open QT-5810 file"), defaultDir, wxString(), wxString(), filter,
                          wxFD_OPEN | wxFD_FILE_MUST_EXIST, parent);
}
