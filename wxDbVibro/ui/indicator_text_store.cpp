// The stored form of indicator labels: the rows of table mnemo.
#include "wxDbVibro/ui/indicator_text.h"

#include "wxCurva/objects/curvatextforms.h"
#include "wxDbVibro/plant/db_mnemo.h"

namespace
{
// A row keeps red, green and blue; whatever lies above them is damage, not colour.
constexpr wxUint32 kStoredRgb = 0xFFFFFF;
} // namespace

void wxIndicatorText::ApplyStoredLook(const wxDbVibroMnemo& row, unsigned char alpha)
{
    m_format = row.GetFormat();
    // The value text follows the new format; the state stays.
    FormatValue(m_value, m_stateColour, m_stateText, m_stateIcon);
    // Descriptions written on another platform read as the normal GUI font unless they can be converted.
    m_font = StringToFont(row.GetFont());
    m_bgColour.SetRGBA((static_cast<wxUint32>(alpha) << 24) | (row.BgColor & kStoredRgb));
    m_textColour.SetRGBA((static_cast<wxUint32>(wxALPHA_OPAQUE) << 24) | (row.FgColor & kStoredRgb));
}

bool wxIndicatorText::DeleteNodeLabels(wxDb* db, SQLUINTEGER nodeId)
{
    wxDbVibroMnemo labels(db, "mnemo", true);
    return labels.DeleteWhere("ID=?", wxDbParams().AddULong(nodeId));
}
