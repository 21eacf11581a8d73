// The HTML reports of a machine: the report of one route measurement (points, values, states, parameters,
// the picture with its labels and the points' spectra) and the history report (every measurement from a
// day on, the trend of the largest value, the parameters as a table with their trends). Each report fills
// its values from the database, draws its pictures, expands its template of the program's Report folder
// into the report folder and ends in the report viewer, which owns the files from then on.
#pragma once

#include "platform/odbc/parameters.h"
#include "wxUtils/htmlmaps.h"
#include "wxUtils/report_output.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>

#include <sql.h>

#include <memory>
#include <vector>

class wxBitmap;
class wxCurvaBase;
class wxDb;
class wxDbMechanism;
class wxRotorNode;
class wxScalarStatesMap;
class wxTopLevelWindow;
class wxWindow;

class wxMachineReport
{
public:
    // Writes into reportDir (the user's report folder when empty).
    explicit wxMachineReport(wxRotorNode& node, const wxString& reportDir = wxString());
    ~wxMachineReport();
    wxMachineReport(const wxMachineReport&) = delete;
    wxMachineReport& operator=(const wxMachineReport&) = delete;

    // The report of the measurement at when (invalid: the latest one) from "Resource_Template_date". False,
    // and nothing left behind, without that measurement, its point values or the template. parent holds the
    // hidden chart frames while their pictures are drawn.
    bool WriteMeasurement(wxWindow* parent, const wxDateTime& when);
    // The history report of the measurements from the day of from (invalid: from the first one) from
    // "Resource_Template_hist". False, nothing left behind, with neither a measurement nor a date, or
    // without the template.
    bool WriteHistory(wxWindow* parent, const wxDateTime& from);
    // The viewer of the written report, shown, with the top-level window of parent as its parent; it
    // deletes the report and its pictures when it closes unless they were saved.
    void Show(wxWindow* parent);

    const wxHTMLMaps& GetMaps() const { return m_maps; }
    // The report file, and the full paths of its pictures, once written.
    const wxString& GetReportFile() const { return m_output.GetFile(); }
    const wxArrayString& GetPictures() const { return m_output.GetPictures(); }

    // The folder of the report templates: Report in the program folder.
    static wxString GetTemplateDir();

private:
    // The template's text (false when it cannot be read), the states map and a report file of a stamp that
    // no other report of the folder holds, created empty; common keys.
    bool Begin(const wxString& templateName);
    // The template expanded into the report file, the pictures the template shows beside it; false (the
    // file and pictures removed) when it fails.
    bool Finish();
    // Removes what was written so far.
    void Discard();

    // NAME, STANDARD, CLASS, LIMIT_PREV, LIMIT_ALARM.
    void SetMachineValues();
    // PLANT, OPER, OPER_TECH and TODAY.
    void SetClosingValues();
    // name and colour of state under stateKey and colourKey of group (a plain value when group is empty),
    // when the states map knows it.
    void AddState(const wxString& group, SQLUINTEGER state, const wxString& stateKey,
                  const wxString& colourKey);

    // The measurement report's parts.
    void AddPoints(const std::vector<double>& values, const std::vector<SQLINTEGER>& states);
    void AddParameters(bool latest, const wxDateTime& t, std::vector<double>& values,
                       std::vector<SQLINTEGER>& states);
    void AddScheme(bool latest, const wxDateTime& t, const std::vector<SQLINTEGER>& states);
    void AddSpectra(wxWindow* parent, const wxDateTime& t);
    // The history report's parts; the count of time rows of the parameters.
    void AddMaxTrend(wxWindow* parent, double largest);
    int AddParameterTable(const wxDateTime& from);
    void AddParameterTrends(wxWindow* parent);

    // The own tags' value of the report: the latest one, or the first one from t's day on; false when the
    // tag has none.
    bool FindParameterValue(SQLUINTEGER tag, bool latest, const wxDateTime& t, double& value,
                            SQLUINTEGER& state);
    // The chart of a hidden frame drawn about 680 pixels wide into stamp + suffix, listed; false when the
    // picture cannot be made. The frame must be laid out at its size.
    bool SaveChart(wxCurvaBase& chart, wxTopLevelWindow& frame, const wxString& suffix, wxString& fileName);
    bool SavePicture(const wxBitmap& bitmap, const wxString& suffix, wxString& fileName);

    wxRotorNode& m_node;
    wxDbMechanism* m_machine;
    wxDb* m_db;
    wxReportOutput m_output;
    wxHTMLMaps m_maps;
    std::unique_ptr<wxScalarStatesMap> m_states;
    wxString m_templateFile;
    // The own tags of the machine in the table's order; the history report's columns.
    std::vector<SQLUINTEGER> m_ownTags;
};

// The own tags of a machine (not those of its points) as a where text of table tags and its parameters.
wxString OwnTagsWhere();
void AddOwnTagsParams(wxDbParams& params, SQLUINTEGER machineId);
// The upper end of the history trend's range when the largest value exceeds twice the alarm limit: the
// multiple of hiHi above it (7.3 over 2.0 gives 8.0). False, the range left alone, otherwise and for a limit
// of 0 or less.
bool MaxTrendUpperRange(double largest, double hiHi, double& upper);
// A group's Format for a double, when it is one, else "%.1f"; text for the value.
wxString FormatParameter(const wxString& format, double value);
