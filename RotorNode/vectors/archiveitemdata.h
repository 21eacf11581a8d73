// What an item of the archive tree stands for: a tag (archive id 0) with its machine point, or one archived
// vector of that tag.
#pragma once

#include "platform/comp_1/comp_block.h"

#include <sql.h>
#include <wx/datetime.h>
#include <wx/treebase.h>

// Kind bits of a vector item: a spectrum, an envelope (so 0 waveform, 1 spectrum, 2 envelope waveform,
// 3 envelope spectrum); a tag item holds its group's vector SubType, which counts the same way.
constexpr int kArchiveKindSpectrum = 1;
constexpr int kArchiveKindEnvelope = 2;

// The fields of an archived vector's header that its item shows: its kind and its description.
struct sArchivedHead
{
    sArchivedHead() = default;
    explicit sArchivedHead(const sCompBlock& head)
        : f0(head.F0), dx(head.DX), len(head.Len), navg(head.Navg), unit(head.unit), subtype(head.subtype),
          kind(head.kind), flags(head.flags)
    {
    }
    double f0 = 0;
    double dx = 0;
    std::int32_t len = 0;
    std::int16_t navg = 0;
    char unit = 0;
    char subtype = 0;
    char kind = 0;
    std::uint8_t flags = 0;
};

// An archived vector that the fill read for a tag, as the tree makes its item.
struct sArchiveRow
{
    wxDateTime time;
    sArchivedHead head;
    SQLUINTEGER id = 0;
    // The archive's Type: 1 to 3 give the item a background of its own.
    SQLUINTEGER type = 0;
    // The tree image of the vector's state, and the state image of its input range.
    int image = 0;
    int state = 0;
};

class wxTAGItemData : public wxTreeItemData
{
public:
    // A tag item.
    wxTAGItemData(int tagId, int groupId, int subType, const wxString& equipmentName)
        : archiveId(0), tagId(tagId), groupId(groupId), kind(subType), m_equipmentName(equipmentName)
    {
    }
    // A vector item under the item of tag, which outlives it (the tree deletes children first): the
    // equipment name is the tag's, the tool tip is made from the vector's header when asked for, so that a
    // tree of many thousand vectors keeps no texts of its own for them.
    wxTAGItemData(int archiveId, const wxTAGItemData& tag, const sArchivedHead& head);

    wxString GetEquipmentName() const { return m_tag ? m_tag->m_equipmentName : m_equipmentName; }
    // A tag's equipment name; a vector's description: quantity, F0, DX, Len, Navg, the start and F0 flags
    // and the window.
    wxString GetToolTip() const;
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
    // The tag item's data for a vector item, else null.
    const wxTAGItemData* m_tag = nullptr;
    // The header fields of a vector item's description.
    sArchivedHead m_head;
    wxString m_equipmentName;
    wxString m_machineText;
    wxString m_pointText;
};
