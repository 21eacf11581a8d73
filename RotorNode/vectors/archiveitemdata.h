// What an item of the archive tree stands for: a tag (archive id 0) with its machine point, or one archived
// vector of that tag.
#pragma once

#include <wx/treebase.h>

// Kind bits of a vector item: a spectrum, an envelope (so 0 waveform, 1 spectrum, 2 envelope waveform,
// 3 envelope spectrum); a tag item holds its group's vector SubType, which counts the same way.
constexpr int kArchiveKindSpectrum = 1;
constexpr int kArchiveKindEnvelope = 2;

class wxTAGItemData : public wxTreeItemData
{
public:
    wxTAGItemData(int archiveId, int tagId, int groupId, int kind, const wxString& equipmentName,
                  const wxString& toolTip)
        : archiveId(archiveId), tagId(tagId), groupId(groupId), kind(kind), m_equipmentName(equipmentName),
          m_toolTip(toolTip)
    {
    }

    wxString GetEquipmentName() const { return m_equipmentName; }
    wxString GetToolTip() const { return m_toolTip; }
    wxString GetMachineText() const { return m_machineText; }
    wxString GetPointText() const { return m_pointText; }
    void SetMachine(int id, const wxString& text)
    {
        machineId = id;
        m_machineText = text;
    }
    void SetPoint(int index, const wxString& text)
    {
        pointIndex = index;
        m_pointText = text;
    }
    bool IsTag() const { return archiveId == 0; }

    int archiveId;
    int tagId;
    int groupId;
    // The machine's ID when its row was found (tag items), else 0.
    int machineId = 0;
    int kind;
    // The tag's point among the machine's points, -1 when none.
    int pointIndex = -1;

private:
    wxString m_equipmentName;
    wxString m_toolTip;
    wxString m_machineText;
    wxString m_pointText;
};
