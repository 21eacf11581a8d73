// The report record interface through which the machine node's pages and tables handle an off-route,
// balancing or alignment report alike: its stored form (the report blob), its names and its HTML report.
#pragma once

#include "wxUtils/htmlmaps.h"

#include <wx/datetime.h>
#include <wx/stream.h>
#include <wx/string.h>

#include <map>

class OffrouteDataBase
{
public:
    using ExtraValues = std::map<wxString, wxString>;

    virtual ~OffrouteDataBase() = default;
    // The exact number of bytes Write writes for the record as it stands.
    virtual int GetSize() const = 0;
    // The translated name of the record's kind (alignment: of its mounting).
    virtual wxString GetTypeName() const = 0;
    virtual wxString GetDevice() const = 0;
    virtual int GetDeviceId() const = 0;
    virtual wxString GetReportId() const = 0;
    virtual void SetReportId(const wxString& reportId) = 0;
    virtual wxString GetComment() const = 0;
    virtual void SetComment(const wxString& comment) = 0;
    // The blob: true when every byte of it was written.
    virtual bool Write(wxOutputStream& out) const = 0;
    // Replaces every stored field from a blob; false, with the record emptied, when the stream ends before
    // the blob does or its counts cannot be held. The source file of a raw record is not touched.
    virtual bool Read(wxInputStream& in) = 0;
    // Runs the report template into report with the record's values and then the extra pairs (replacing
    // same-named values; the caller escapes its own values for HTML). False, writing nothing, when either
    // stream is not usable; true otherwise, also when the template engine refuses the template.
    virtual bool FillReport(wxInputStream& reportTemplate, wxOutputStream& report,
                            const ExtraValues* extra = nullptr) const = 0;

protected:
    // The last steps of every FillReport: the extra pairs over the values, then the template engine.
    static bool RunTemplate(wxInputStream& reportTemplate, wxOutputStream& report, wxHTMLMaps& values,
                            const ExtraValues* extra);
};

// The report values of a record's head: DATE and TODAY ("%x %X", local time; DATE empty without a time),
// DEVICE, DEVICE_ID, DEVICE_VER, REPORT_ID and COMMENT, the texts escaped for HTML.
void SetReportHeadValues(wxHTMLMaps& values, const wxString& device, int deviceId, const wxString& version,
                         const wxString& reportId, const wxString& comment, const wxDateTime& time);

// How an off-route or balancing record was measured: QUANTITY ('V' "Velocity", 'S' "Displacement", else
// "Acceleration"), DETECTOR ('A' "Amplitude", 'P' "Peak-Peak", else "RMS"), UNITS ('M' the quantity's
// unit, 'G' "G", else "dB") and TACHO ('S' "Stroboscope", 'H' "By hand", else "Tachometer"), translated.
void SetMeasurementValues(wxHTMLMaps& values, char quantity, char detector, char units, char tacho);

// The accessors a report record shares with every other, over its raw record Raw.
template <class Raw>
class OffrouteData : public OffrouteDataBase, public Raw
{
public:
    wxString GetDevice() const override { return this->device; }
    int GetDeviceId() const override { return this->deviceId; }
    wxString GetReportId() const override { return this->reportId; }
    void SetReportId(const wxString& reportId) override { this->reportId = reportId; }
    wxString GetComment() const override { return this->comment; }
    void SetComment(const wxString& comment) override { this->comment = comment; }

protected:
    void SetHeadValues(wxHTMLMaps& values) const
    {
        SetReportHeadValues(values, this->device, this->deviceId, this->version, this->reportId,
                            this->comment, this->time);
    }
};
