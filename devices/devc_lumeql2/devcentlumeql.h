// The LUMEQ-L-II shaft-alignment instrument on a serial port: the up to ten reports it keeps, read as
// alignment records, deleted there one by one or all at once, and its picture.
#pragma once

#include "devices/report/centering_reader.h"
#include "devices/serial/comportsettings.h"

#include <memory>
#include <vector>

class ComPort;

class wxDeviceCenteringLumeqL : public wxDeviceCenteringReader
{
public:
    wxDeviceCenteringLumeqL();
    // Closes the connection when open.
    ~wxDeviceCenteringLumeqL() override;

    wxString GetName() override;
    wxString GetTitle() override;
    // The port settings: port, rate, parity name, bits, stop.
    wxString GetLocation() override;
    // Reads the reports of the occupied slots, at most ten; the connection stays open until Release. A
    // second Load before Release keeps the list and answers true at once. False when the port does not
    // open or the version word does not come; a reply that stops mid-record ends the list.
    bool Load(wxWindow* parent) override;
    // Closes the connection; true.
    bool Release() override;
    // The picture, 160 x 160 pixels of one bit: *buffer gets 3200 bytes from malloc, which the caller
    // frees, also when the result is false; true only when all of them came.
    bool GetImage(void** buffer, int* width, int* height) override;
    // Deletes the report in the slot it was read from and drops it from the list; false without opening
    // the port for an index out of range or a slot the command cannot name, false when the port does not
    // open or the instrument does not answer.
    bool DeleteRecord(int index) override;
    // Deletes every report on the instrument; true when it answered.
    bool ClearDevice() override;
    // The port dialog over a copy of the settings, titled title when it is not empty; OK takes the copy.
    bool ShowOptions(wxWindow* parent, const wxString& title) override;
    void LoadSettings() override;
    void SaveSettings() override;

    const ComPortSettings& GetPortSettings() const { return m_settings; }
    void SetPortSettings(const ComPortSettings& settings) { m_settings = settings; }

private:
    // Opens the port unless it is open, with its trace file when one is set; false when it does not open.
    bool Connect();
    void Disconnect();
    // Sends command and reads an answer of up to kLumeqLAckSize bytes; the count that came.
    int Command(const char* command);
    // One record's bytes, asked for again until a read brings nothing; false when fewer came.
    bool ReadRecord(std::uint8_t* record);

    ComPortSettings m_settings;
    std::unique_ptr<ComPort> m_port;
    // The instrument's slot of each record, in the order of the list.
    std::vector<int> m_slots;
};
