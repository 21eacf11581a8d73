/*
 * Fetches the reports stored in the instrument over a serial port, along with its picture, and
 * deletes them there on request. Load keeps each decoded report in m_records and its slot in the
 * instrument at the same index of m_slots, so the two lists must change together. Load leaves the
 * port open until Release, while the picture and delete calls open it if needed and close it when
 * done.
 */
#include "devices/devc_lumeql2/devcentlumeql.h"

#include "devices/devc_lumeql2/lumeql2_record.h"
#include "devices/serial/comport_open.h"
#include "devices/serial/comportdlg.h"

#include <wx/intl.h>

#include <cstdlib>
#include <string>

wxDeviceCenteringLumeqL::wxDeviceCenteringLumeqL() = default;

wxDeviceCenteringLumeqL::~wxDeviceCenteringLumeqL()
{
    Disconnect();
}

wxString wxDeviceCenteringLumeqL::GetName()
{
    return "LUMEQ-L-II";
}

wxString wxDeviceCenteringLumeqL::GetTitle()
{
    return _("KESTRON MX-L");
}

wxString wxDeviceCenteringLumeqL::GetLocation()
{
    return m_settings.ToString();
}

bool wxDeviceCenteringLumeqL::Connect()
{
    if (!m_port)
        m_port = OpenComPort(m_settings);
    return m_port != nullptr;
}

void wxDeviceCenteringLumeqL::Disconnect()
{
    m_port.reset();
}

// A first read of nothing means the end of the reports. Later reads gather the rest of a record
// that arrives in pieces, and one that stays incomplete is dropped.
bool wxDeviceCenteringLumeqL::ReadRecord(std::uint8_t* record)
{
    int count = m_port->Read(record, kLumeqLRecordSize);
    if (count == 0)
        return false;
    while (count < kLumeqLRecordSize)
    {
        const int more = m_port->Read(record + count, kLumeqLRecordSize - count);
        if (more == 0)
            break;
        count += more;
    }
    return count == kLumeqLRecordSize;
}

bool wxDeviceCenteringLumeqL::Load(wxWindow*)
{
    // An open port means the reports are already loaded, so reading them again needs Release
    // first.
    if (m_port)
        return true;
    if (!Connect())
        return false;
    m_records.clear();
    m_slots.clear();
    m_port->Purge();
    m_port->WriteString(kLumeqLReadReports);
    std::uint8_t word[kLumeqLVersionSize];
    if (m_port->Read(word, kLumeqLVersionSize) < kLumeqLVersionSize)
    {
        m_port->Purge();
        Disconnect();
        return false;
    }
    // The low byte comes first: 0x34, 0x12 gives 0x1234.
    const auto version = static_cast<std::uint16_t>(word[0] | word[1] << 8);
    std::uint8_t unused = 0;
    // One byte stands between the version and the first record. Left unread, it would shift every
    // record by one.
    m_port->Read(&unused, 1);
    std::uint8_t record[kLumeqLRecordSize];
    // The slot also counts the empty ones: with slot 1 empty, reports in slots 0 and 2 give
    // m_slots 0, 2.
    for (int slot = 0; GetCount() < kLumeqLMaxReports && ReadRecord(record); ++slot)
    {
        if (IsEmptyLumeqLSlot(record))
            continue;
        m_records.push_back(DecodeLumeqLRecord(record, version, GetTitle()));
        m_records.back().time = wxDateTime::Now();
        m_slots.push_back(slot);
    }
    return true;
}

bool wxDeviceCenteringLumeqL::Release()
{
    Disconnect();
    return true;
}

// The buffer comes from malloc and belongs to the caller, even when a short read makes the result
// false.
bool wxDeviceCenteringLumeqL::GetImage(void** buffer, int* width, int* height)
{
    if (!Connect())
        return false;
    m_port->Purge();
    *width = kLumeqLPictureSide;
    *height = kLumeqLPictureSide;
    *buffer = std::malloc(kLumeqLPictureSize);
    m_port->WriteString(kLumeqLReadPicture);
    const int count = *buffer ? m_port->Read(*buffer, kLumeqLPictureSize) : 0;
    Disconnect();
    return count == kLumeqLPictureSize;
}

// Needs an open port. Returns the number of answer bytes, 0 when the instrument stays silent.
int wxDeviceCenteringLumeqL::Command(const char* command)
{
    m_port->Purge();
    m_port->WriteString(command);
    char answer[kLumeqLAckSize];
    return m_port->Read(answer, kLumeqLAckSize);
}

bool wxDeviceCenteringLumeqL::DeleteRecord(int index)
{
    // The instrument names its reports by slot, and empty slots are not listed.
    if (!HasRecord(index) || m_slots[index] >= kLumeqLMaxReports)
        return false;
    if (!Connect())
        return false;
    std::string command = kLumeqLDeleteReport;
    // The last character of the command is replaced by the slot's digit, so slot 3 sends '3'.
    command.back() = static_cast<char>('0' + m_slots[index]);
    const bool answered = Command(command.c_str()) > 0;
    Disconnect();
    if (!answered)
        return false;
    // The lists shrink only after the instrument has answered. The other reports keep their slots:
    // 0, 2, 3 without index 1 becomes 0, 3.
    m_records.erase(m_records.begin() + index);
    m_slots.erase(m_slots.begin() + index);
    return true;
}

bool wxDeviceCenteringLumeqL::ClearDevice()
{
    if (!Connect())
        return false;
    const bool answered = Command(kLumeqLClearReports) > 0;
    Disconnect();
    return answered;
}

bool wxDeviceCenteringLumeqL::ShowOptions(wxWindow* parent, const wxString& title)
{
    wxComPortDlg dialog(parent, m_settings, wxString(), wxString());
    if (!title.empty())
        dialog.SetTitle(title);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    m_settings = dialog.GetSettings();
    return true;
}

void wxDeviceCenteringLumeqL::LoadSettings()
{
    m_settings.Load();
}

void wxDeviceCenteringLumeqL::SaveSettings()
{
    m_settings.Save();
}
