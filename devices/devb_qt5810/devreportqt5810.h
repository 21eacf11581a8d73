// The frame that both report readers of the QT-5810 share: the instrument's names, the reports found on
// its disk (or chosen by the user) read into a list of records in name order, handed out by copy and
// deleted, and the disk settings. A reader adds the title of its file dialog, its file reader and its copy.
#pragma once

#include "devices/disk/report_folder.h"
#include "devices/report/offroutedevicebase.h"

#include <cstddef>
#include <cstdint>
#include <vector>

template <class Interface, class Record>
class wxDeviceReportQT5810 : public Interface
{
public:
    wxDeviceReportQT5810();
    // Releases and powers off the disk when one was found.
    ~wxDeviceReportQT5810() override;
    wxDeviceReportQT5810(const wxDeviceReportQT5810&) = delete;
    wxDeviceReportQT5810& operator=(const wxDeviceReportQT5810&) = delete;

    wxString GetName() override;
    wxString GetTitle() override;
    wxString GetDescription() override;
    wxString GetLocation() override;
    // Reads every report of the disk's report folder that matches the mask, or of the files the user
    // chooses when the disk is missing, in name order; a file that is not a report of the reader's kind is
    // passed over. false when the folder is missing or a setting would leave the disk.
    bool Load(wxWindow* parent) override;
    // Syncs the disk; the disk stays mounted until the reader goes.
    bool Release() override;
    int GetCount() override;
    bool GetRecordName(int index, wxString& name) override;
    // false as well when record is not of the reader's record type.
    bool GetRecord(int index, OffrouteRawDataBase& record) override;
    // Deletes the report's file, on the disk or where the user chose it.
    bool DeleteRecord(int index) override;
    bool ClearDevice() override;
    bool ShowOptions(wxWindow* parent, const wxString& title) override;
    void LoadSettings() override;
    void SaveSettings() override;

    // Replaces the file dialog that Load shows without the disk.
    void SetChooser(ReportFolder::Chooser chooser) { m_disk.SetChooser(std::move(chooser)); }

protected:
    // The title of the file dialog, translated.
    virtual wxString LoadTitle() = 0;
    // The report of size bytes into record; false when it is not a readable report of the reader's kind.
    virtual bool ReadReport(const std::uint8_t* bytes, std::size_t size, Record& record) = 0;
    // The host's copy of a listed record.
    virtual void CopyRecord(const Record& from, Record& to) = 0;

private:
    bool Has(int index) const { return index >= 0 && static_cast<std::size_t>(index) < m_records.size(); }

    ReportFolder m_disk;
    std::vector<Record> m_records;
};
