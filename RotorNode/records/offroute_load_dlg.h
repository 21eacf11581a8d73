// The report load dialogs: the user picks an instrument of the dialog's kind among the devices rows that
// bind one, reads the reports it holds, may delete some of them on the instrument, and selects the ones
// the page then stores. One dialog per kind of report: off-route, balancing and alignment.
#pragma once

#include "RotorNode/records/balancing_data.h"
#include "RotorNode/records/centering_data.h"
#include "RotorNode/records/offroute_client_data.h"
#include "RotorNode/records/offroute_data.h"

#include <wx/arrstr.h>
#include <wx/dialog.h>

#include <map>
#include <memory>
#include <vector>

class wxButton;
class wxChoice;
class wxClientData;
class wxDb;
class wxGrid;

// The dialog of every kind, over raw records of any kind.
class wxReportLoadDlg : public wxDialog
{
public:
    ~wxReportLoadDlg() override;

    // The instrument of the selected entry; null when there is none.
    OffrouteDeviceBase* GetInstrument() const;

protected:
    // How the kinds differ.
    struct Kind
    {
        wxString title;
        // The devices Type of the kind's instruments.
        long deviceType;
        // Label and width of grid column 3.
        wxString kindLabel;
        int kindWidth;
        // Whether a hidden seventh column keeps the instrument's text of each report.
        bool withText;
        // The setting naming the devices ID of the instrument selected first; empty, or no listed row of
        // that ID: the first entry.
        wxString defaultSetting;
    };
    // The texts of a listed report's columns 0 to 4.
    struct Row
    {
        wxString device;
        int deviceId;
        wxString reportId;
        wxString kind;
        wxString comment;
    };

    wxReportLoadDlg(wxWindow* parent, const Kind& kind);

    // Lists every devices row of the kind whose plug-in binds an instrument; the constructor of the
    // derived dialog calls it once its own part exists.
    void BindInstruments(wxDb* db);
    // The listed records of the selected rows, or of the current row when none is selected, in the grid's
    // order.
    std::vector<OffrouteRawDataBase*> ChosenRecords() const;
    // The instrument's texts of the same rows, in the same order.
    wxArrayString ChosenTexts() const;

private:
    // A binding of the kind's instruments to the plug-in file, or null when it yields no instrument.
    virtual std::unique_ptr<wxClientData> Bind(const wxString& file) const = 0;
    virtual OffrouteDeviceBase* InstrumentOf(wxClientData* binding) const = 0;
    // A new empty record of the kind.
    virtual std::unique_ptr<OffrouteRawDataBase> NewRecord() const = 0;
    // A listed copy of record, which takes over what the record owns alone.
    virtual std::unique_ptr<OffrouteRawDataBase> Take(OffrouteRawDataBase& record) const = 0;
    virtual Row RowOf(const OffrouteRawDataBase& record) const = 0;

    void OnChoice(wxCommandEvent& event);
    void OnConfigure(wxCommandEvent& event);
    void OnReadDevice(wxCommandEvent& event);
    void OnDeleteInDevice(wxCommandEvent& event);
    void OnClear(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    void Clear();
    void AppendRow(int index, std::unique_ptr<OffrouteRawDataBase> record, const wxString& text);
    // The selected rows, or the current row when none is selected, in the grid's order; only rows that
    // still list a record.
    std::vector<int> ChosenRows() const;
    OffrouteRawDataBase* RecordOfRow(int row) const;
    void EnableListed(bool listed);

    Kind m_kind;
    wxChoice* m_choice = nullptr;
    wxButton* m_configure = nullptr;
    wxButton* m_read = nullptr;
    wxGrid* m_grid = nullptr;
    // The listed records by the key in their row's hidden column.
    std::map<unsigned long, std::unique_ptr<OffrouteRawDataBase>> m_records;
    unsigned long m_nextKey = 1;

    wxDECLARE_EVENT_TABLE();
};

// The dialog over the bindings Binding and the raw records Record of one kind.
template <class Binding, class Record>
class wxReportLoadDlgOf : public wxReportLoadDlg
{
public:
    // Empties chosen, then appends a copy of each chosen record; each copy takes over its record's values.
    // The number of records appended.
    int GetChosen(std::vector<std::unique_ptr<Record>>& chosen)
    {
        chosen.clear();
        for (OffrouteRawDataBase* record : ChosenRecords())
            chosen.push_back(std::make_unique<Record>(static_cast<Record&>(*record)));
        return static_cast<int>(chosen.size());
    }

protected:
    wxReportLoadDlgOf(wxWindow* parent, wxDb* db, const Kind& kind) : wxReportLoadDlg(parent, kind)
    {
        BindInstruments(db);
    }

private:
    std::unique_ptr<wxClientData> Bind(const wxString& file) const override
    {
        auto binding = std::make_unique<Binding>(file);
        if (!binding->GetDevice())
            return nullptr;
        return binding;
    }
    OffrouteDeviceBase* InstrumentOf(wxClientData* binding) const override
    {
        return static_cast<Binding*>(binding)->GetDevice();
    }
    std::unique_ptr<OffrouteRawDataBase> NewRecord() const override { return std::make_unique<Record>(); }
    std::unique_ptr<OffrouteRawDataBase> Take(OffrouteRawDataBase& record) const override
    {
        return std::make_unique<Record>(static_cast<Record&>(record));
    }
    Row RowOf(const OffrouteRawDataBase& raw) const override
    {
        const auto& record = static_cast<const Record&>(raw);
        return {record.device, record.deviceId, record.reportId, KindName(record), record.comment};
    }

    static wxString KindName(const sOffrouteData& record) { return record.GetKindName(); }
    static wxString KindName(const sBalancingData& record) { return record.GetKindName(); }
    static wxString KindName(const sCenteringData& record) { return record.GetMountingName(); }
};

// Off-route reports of the instruments of devices Type 4.
class wxOffrouteLoadDlg : public wxReportLoadDlgOf<wxOffrouteClientData, sOffrouteData>
{
public:
    wxOffrouteLoadDlg(wxWindow* parent, wxDb* db);
};

// Balancing reports of the instruments of devices Type 1.
class wxBalanceLoadDlg : public wxReportLoadDlgOf<wxBalancingClientData, sBalancingData>
{
public:
    wxBalanceLoadDlg(wxWindow* parent, wxDb* db);
};

// Alignment reports of the instruments of devices Type 2, each with the instrument's text of it (the
// picture file that belongs to the report); the instrument of the setting "Default alignment" comes first.
class wxCentLoadDlg : public wxReportLoadDlgOf<wxCenteringClientData, sCenteringData>
{
public:
    wxCentLoadDlg(wxWindow* parent, wxDb* db);

    using wxReportLoadDlgOf::GetChosen;
    // As GetChosen, and texts emptied and then given the instrument's text of each chosen record: text i
    // belongs to record i.
    int GetChosen(std::vector<std::unique_ptr<sCenteringData>>& chosen, wxArrayString& texts);
};
