/*
 * Reads the states together with the colour and icon rows they refer to. GetNext fetches a state,
 * then uses its ColorID and IconID as keys to position two helper tables, and GetColour answers
 * from the colour row left there. The number of columns found decides whether icons exist at all;
 * without them m_images stays null.
 */
#include "wxDbVibro/ui/db_scalarstates.h"

#include "platform/odbc/connection.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/plant/db_colors.h"
#include "wxDbVibro/ui/db_images.h"

#include <algorithm>

namespace
{
unsigned StateColumns(wxDb* db)
{
    // Never below the five columns bound unconditionally: a count of 0 gives 5, and 6 adds IconID.
    return std::max(5u, TableColumnCount(db, "scalarstates", 6));
}
} // namespace

const char* const kStateIcons = "ID in (select distinct IconID from scalarstates)";

wxColour ColourFromRgb(SQLUINTEGER rgb)
{
    // For example 0xFF8040 gives red 64, green 128 and blue 255.
    return wxColour(rgb & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff);
}

wxDbVibroSt::wxDbVibroSt(wxDb* db, bool updatable)
    : wxDbTable(db, "scalarstates", StateColumns(db), wxString(), !updatable)
{
    SetColDefs(0, "ID", DB_DATA_TYPE_INTEGER, &ID, SQL_C_ULONG, sizeof(ID), true, false);
    SetColDefs(1, "ShortName", DB_DATA_TYPE_VARCHAR, ShortName, SQL_C_CHAR, sizeof(ShortName));
    SetColDefs(2, "LongName", DB_DATA_TYPE_VARCHAR, LongName, SQL_C_CHAR, sizeof(LongName));
    SetColDefs(3, "ColorID", DB_DATA_TYPE_INTEGER, &ColorID, SQL_C_ULONG, sizeof(ColorID));
    SetColDefs(4, "IsValid", DB_DATA_TYPE_INTEGER, &IsValid, SQL_C_ULONG, sizeof(IsValid));
    const bool hasIcons = GetNumberOfColumns() > 5;
    if (hasIcons)
        SetColDefs(5, "IconID", DB_DATA_TYPE_INTEGER, &IconID, SQL_C_ULONG, sizeof(IconID));
    OpenTable(*this, "ScalarStates");
    m_colors = std::make_unique<wxDbVibroCl>(db, updatable);
    if (hasIcons)
        m_images = std::make_unique<wxDbVibroImg>(db, updatable);
}

wxDbVibroSt::~wxDbVibroSt() = default;

bool wxDbVibroSt::GetNext()
{
    if (!wxDbTable::GetNext())
        return false;
    // Cleared before the key is set, so a missing row leaves no values of the state before.
    m_colors->ClearMemberVars();
    m_colors->ID = ColorID;
    // Kept until the end, so the icon is looked up even when the colour is missing.
    const bool colour = m_colors->QueryOnKeyFields() && m_colors->GetNext();
    if (m_images)
    {
        m_images->ClearMemberVars();
        m_images->ID = IconID;
        // A missing icon is no failure: Size 0 makes GetBitmap return null.
        if (!m_images->QueryOnKeyFields() || !m_images->GetNextWithImage())
            m_images->Size = 0;
    }
    return colour;
}

std::unique_ptr<wxImageListEx> wxDbVibroSt::CreateIconList(int width, int height)
{
    if (!m_images)
        return nullptr;
    if (width <= 0)
        width = 16;
    if (height <= 0)
        height = 16;
    auto list = std::make_unique<wxImageListEx>(width, height, true, 1);
    // Added first, so the blank has index 0 and an IconID of 0 finds it.
    list->AddKeyed(wxBitmap(width, height), 0);
    // Keys are picture IDs, to be looked up by a state's IconID and not its ID. The run overwrites
    // the icon row that GetNext left in m_images.
    m_images->ForEachWithImage(kStateIcons,
                               [&]
                               {
                                   if (const std::unique_ptr<wxBitmap> bitmap =
                                           m_images->GetBitmap(width, height))
                                       list->AddKeyed(*bitmap, static_cast<int>(m_images->ID));
                               });
    return list;
}

wxString wxDbVibroSt::GetShortName() const
{
    return DbCharToString(*this, ShortName);
}

wxString wxDbVibroSt::GetLongName() const
{
    return DbCharToString(*this, LongName);
}

wxColour wxDbVibroSt::GetColour() const
{
    // After GetNextRow this is still the colour of an earlier state.
    return ColourFromRgb(m_colors->RGB);
}
