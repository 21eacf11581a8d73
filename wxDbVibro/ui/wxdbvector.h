// The vector record bound to the archive: a stored vector with its tag, group, alarm level set and state,
// its band values and its judgement against the levels.
#pragma once

#include "wxDbVibro/archive/wxvector.h"

#include <wx/colour.h>

#include <sql.h>

#include <memory>
#include <vector>

class wxDbVibroAv;
class wxDbVibroDb;
class wxDbVibroGrEx;
class wxDbVibroSt;
class wxDbVibroTg;
class wxDbVibroVL;
struct sLevelSet;

class wxDbVectorData : public wxVectorData
{
public:
    // The tables stay the caller's; they must outlive the record.
    wxDbVectorData(wxDbVibroTg* tags, wxDbVibroGrEx* groups, wxDbVibroSt* states);
    ~wxDbVectorData() override;

    // The title, and the Reason of the archive row for the caller's next update.
    void SetTitle(const wxString& title) override;
    bool HasBands() const override;

    // The row whose ID the archive's ID buffer holds, with its tag, group, levels and state; archive stays
    // the caller's and becomes the record's archive row once the row is read.
    bool Load(wxDbVibroAv* archive);
    // The record as it stands (header, then Len x Navg values) into its archive row's Value and Size,
    // updated through the row object; false without an archive row or when the update fails. The caller
    // commits; the record is unchanged either way.
    bool Save();
    bool ApplyLevels(const wxDbVibroVL& levels);

    // Levels and band values in unit (as decibels with the flag), one per edge; empty with fewer than two
    // edges, and levels in a letter other than the levels' one.
    std::vector<double> GetWarningLevels(char unit, bool decibels);
    std::vector<double> GetAlarmLevels(char unit, bool decibels);
    std::vector<double> GetBandValues(char unit, bool decibels);
    int GetSpectrum(char unit, std::vector<double>& out, bool decibels, int instance);

    // The state of the band values against the levels into the archive row: 8 alarm, 2 warning, 0
    // normal. False when unchanged, when there are no sound band values to judge, or when the write fails.
    bool EvaluateState();

    SQLUINTEGER GetArchiveId() const { return m_archiveId; }
    // The archivevector object the record was loaded from, positioned on its row; null before a Load.
    wxDbVibroAv* GetArchiveRow() const { return m_archiveId ? m_archive : nullptr; }
    wxDbVibroTg* GetTags() const { return m_tags; }
    const wxString& GetTagPath() const { return m_tagPath; }
    SQLUINTEGER GetStateId() const { return m_stateId; }
    const wxString& GetStateText() const { return m_stateText; }
    const wxColour& GetStateColour() const { return m_stateColour; }
    bool IsInDecibels() const { return m_inDb; }
    char GetLevelsUnit() const { return m_levelsUnit; }
    int GetEdgeCount() const { return static_cast<int>(m_edges.size()); }
    const std::vector<double>& GetEdges() const { return m_edges; }

private:
    void ClearLevels();
    void TakeLevels(const sLevelSet& set, char unit);
    void ReadState();
    std::vector<double> Levels(const std::vector<double>& levels, char unit, bool decibels);
    void ToDecibels(std::vector<double>& values, char unit);

    wxDbVibroAv* m_archive = nullptr;
    wxDbVibroTg* m_tags;
    wxDbVibroGrEx* m_groups;
    wxDbVibroSt* m_states;
    std::unique_ptr<wxDbVibroDb> m_decibels;
    SQLUINTEGER m_archiveId = 0;
    wxString m_tagPath;
    SQLUINTEGER m_stateId = 0;
    wxString m_stateText;
    wxColour m_stateColour;
    bool m_inDb = false;
    char m_levelsUnit = 'A';
    std::vector<double> m_edges;
    std::vector<double> m_bandValues;
    std::vector<double> m_warning;
    std::vector<double> m_alarm;
    // Whether every band value was computed.
    bool m_bandsOk = false;
};
