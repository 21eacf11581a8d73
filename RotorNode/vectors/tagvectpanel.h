// The point panel: one archived vector of a measurement point with the point's level masks (signal, warning
// and alarm curves in steps), the fault-frequency state and preferred unit kept per vector, and a changed
// rotation frequency written back into the archive.
#pragma once

#include "RotorNode/vectors/multivectpanel.h"

#include <memory>

class wxDbVectorData;
class wxDbVibroAv;
class wxDbVibroGrEx;
class wxDbVibroSt;
class wxDbVibroTg;

class wxTagVectPanel : public wxMultiVectPanel
{
public:
    // The base panel on archive's connection, for the row archive stands on (its ID); Init shows it.
    wxTagVectPanel(wxDbVibroAv* archive, wxWindow* parent, const wxString& title,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~wxTagVectPanel() override;

    // Loads the row with its tag, group and levels, adds its vector, builds the tools and, for a point with
    // level masks, shows the vector in the masks' unit with the three mask plots. The stored fault-set
    // state follows after the current event, once the host has added its sets. False when the row, its data
    // or its tag group cannot be read, or the vector is refused; the panel is then of no use.
    bool Init();
    // The row archive stands on (its ID) shown in place of the vector shown, as a new panel for that row
    // would show it after Init, the tool row kept; what the panel's destruction stores for the vector shown
    // is stored first. False, the panel left as it was, when the row cannot be read or needs other tools
    // (SuitsTools).
    bool ShowRow(wxDbVibroAv* archive, const wxString& title);
    // "FaultsChck" and "FaultCur" of the vector, then its fault lines; hosts may call it again after adding
    // sets. A stored current set beyond the sets counts as none.
    void LoadFaultSettings();
    // Plots 1, 2 and 3 without data: the signal, warning and alarm masks, in steps.
    void AddMaskPlots();

    // The chart's settings, then the vector's preferred unit ("PreferredAVS": 'A', 'V' or 'S', anything
    // else ignored); an envelope has none.
    char LoadSettings(const wxString& unused) override;
    // The fault-set state and the tool row's unit, then the chart without the mask plots.
    bool SaveSettings(const wxString& unused) override;
    // The vector's new rotation frequency, stored into its archive row and committed when the account may
    // update (access level 2 or more); otherwise, or when storing fails, it stays in memory.
    void SetF0(double f0) override;
    // No vectors join a point that has level masks.
    bool CanAddVectors() override;
    // The base redraw, then the mask curves in unit and decibels and the Y range over all plots.
    void RefreshPlots(char unit, bool decibel, bool rescale) override;

    wxDbVectorData* GetVector() const { return m_vector.get(); }
    int GetTagVectorId() const { return m_tagVectorId; }

protected:
    // "TagVectData" + kind / the archive row's ID.
    wxString SettingsGroup() const;
    // The loaded vector added and shown as Init shows it, through BuildTools or, with the tools made,
    // ShowFirstVectors; false when it is refused.
    bool ShowVector(bool toolsMade);

    int m_tagVectorId = 0;
    std::unique_ptr<wxDbVibroTg> m_tags;
    std::unique_ptr<wxDbVibroAv> m_archive;
    std::unique_ptr<wxDbVibroGrEx> m_groups;
    std::unique_ptr<wxDbVibroSt> m_states;
    std::unique_ptr<wxDbVectorData> m_vector;
};
