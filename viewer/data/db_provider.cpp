/*
 * Answers TAG lookups, TAG selections and settings over one database connection that the object
 * owns. The constructor opens it and sets m_ok only when a database is there; only then does the
 * states map exist. SelectTags copies the dialog's picks, StoreSelection turns them into styled
 * attributes in a map keyed by TAG ID, and NextSelectedTag walks that map with a single stored
 * iterator. FindTag and GetTagAttr run their own SQL and end the transaction after it.
 */
#include "viewer/data/db_provider.h"

#include "RotorNode/vectors/selectdlg.h"
#include "platform/odbc/connection.h"
#include "wxCurva/objects/curvaplot.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxDbVibro/ui/scalar_states_map.h"

#include <wx/gdicmn.h>
#include <wx/intl.h>
#include <wx/utils.h>

namespace
{
// A setting as a number in the C notation, whatever the user's locale; fallback when it is no number.
double ReadNumber(const wxString& text, double fallback)
{
    double value = 0;
    return text.ToCDouble(&value) ? value : fallback;
}

long ReadLong(const wxString& text, long fallback)
{
    long value = 0;
    return text.ToLong(&value, 10) ? value : fallback;
}
} // namespace

wxDbDataProvider::wxDbDataProvider(const wxString& dsn, const wxString& user, const wxString& password,
                                   bool vector)
    : m_vector(vector)
{
    const wxBusyCursor busy;
    m_db = std::make_unique<wxDbVibro>(dsn, user, password);
    // Set before the early return, so that NextSelectedTag gives null even when the connection
    // failed.
    m_walk = m_selection.end();
    if (!m_db->GetDb())
        return;
    m_states = std::make_unique<wxScalarStatesMap>(m_db->GetDb(), 16);
    m_ok = true;
    // The text default stands in for a missing setting, the numeric one for a text that is no
    // number.
    m_plotStyle = ReadLong(m_db->GetGeneralValue("PlotStyle", "0"), 0);
    m_plotWidth = ReadLong(m_db->GetGeneralValue("PlotWidth", "2"), 2);
}

wxDbDataProvider::~wxDbDataProvider() = default;

double wxDbDataProvider::GetPeriod()
{
    const double period = ReadNumber(m_db->GetGeneralValue("Period", "1.0"), 1.0);
    return period < 1.0 ? 1.0 : period;
}

int wxDbDataProvider::GetAccess() const
{
    return m_db->GetAccessLevel();
}

bool wxDbDataProvider::Commit()
{
    return m_db->GetDb() && m_db->GetDb()->CommitTrans();
}

int wxDbDataProvider::StoreSelection(const std::vector<wxCurvaPlotAttr>& picked, int firstColourIndex)
{
    // This destroys the attributes of the previous selection, so pointers obtained from
    // NextSelectedTag end here.
    m_selection.clear();
    int k = 0;
    for (const wxCurvaPlotAttr& attr : picked)
    {
        auto copy = std::make_unique<wxCurvaPlotAttr>(attr);
        copy->SetStyle(static_cast<int>(m_plotStyle));
        copy->Pen() = wxPen(wxTheColourDatabase->Find(DefaultPlotColourName(firstColourIndex + k)),
                            static_cast<int>(m_plotWidth));
        // std::move is only a cast; the pointer is emptied inside the assignment, after GetID has
        // given the key.
        m_selection[copy->GetID()] = std::move(copy);
        // k counts picks, not map entries: picks 7, 9, 7 return 3 but leave two attributes, TAG 7
        // with the colour of the third pick.
        ++k;
    }
    // The walk goes by ascending ID: picks 9, 7 come back as 7, 9.
    m_walk = m_selection.begin();
    return k;
}

int wxDbDataProvider::SelectTags(wxWindow* parent, int firstColourIndex)
{
    m_selection.clear();
    // Clearing the map invalidated the iterator, which must be valid again before any return
    // below.
    m_walk = m_selection.end();
    std::vector<wxCurvaPlotAttr> picked;
    {
        // The dialog writes its filters back when it goes.
        SelectDlg dialog(m_db.get(), parent, m_vector, -1, _("Select some TAGs"));
        if (dialog.ShowModal() != wxID_OK)
            return 0;
        while (const wxCurvaPlotAttr* attr = dialog.NextSelected())
            picked.push_back(*attr);
    }
    return StoreSelection(picked, firstColourIndex);
}

wxCurvaPlotAttr* wxDbDataProvider::SelectTag(wxWindow* parent, int subType)
{
    SelectDlg dialog(m_db.get(), parent, m_vector, subType, _("Select some TAGs"), wxDefaultPosition, true);
    if (dialog.ShowModal() != wxID_OK)
        return nullptr;
    const wxCurvaPlotAttr* attr = dialog.NextSelected();
    return attr ? new wxCurvaPlotAttr(*attr) : nullptr;
}

wxCurvaPlotAttr* wxDbDataProvider::NextSelectedTag()
{
    if (m_walk == m_selection.end())
        return nullptr;
    wxCurvaPlotAttr* attr = m_walk->second.get();
    ++m_walk;
    return attr;
}

long wxDbDataProvider::FindTag(const wxString& fullName)
{
    wxDb* db = m_db->GetDb();
    if (!db)
        return 0;
    // A name without a colon is a TAG of an equipment without a short name.
    const bool qualified = fullName.Find(':') != wxNOT_FOUND;
    // Only the first colon separates: "P1:T:2" means equipment "P1" and TAG "T:2".
    const wxString equipment = qualified ? fullName.BeforeFirst(':') : wxString();
    const wxString tag = qualified ? fullName.AfterFirst(':') : fullName;
    SQLUINTEGER id = 0;
    SQLLEN length = 0;
    // When several TAGs match, the one with the smallest ID is taken. The id is used only if the
    // query, the fetch and the column read all succeed.
    const bool found = db->ExecSql("SELECT t.ID FROM tags t JOIN equipments e ON e.ID=t.EquipmentID "
                                   "WHERE t.ShortName=? AND e.ShortName=? ORDER BY t.ID LIMIT 1",
                                   wxDbParams().AddText(tag).AddText(equipment)) &&
                       db->GetNext() && db->GetData(1, SQL_C_ULONG, &id, sizeof(id), &length);
    // Runs after a failed lookup too, so that no read snapshot stays open on the connection.
    db->CommitTrans();
    return found ? static_cast<long>(id) : 0;
}

bool wxDbDataProvider::GetTagAttr(long tagId, wxTagAttrEx& out)
{
    wxDb* db = m_db->GetDb();
    if (!db)
        return false;
    double limits[6] = {};
    char quantity[256] = {};
    SQLLEN length = 0;
    // A group without a unit still gives a row, with an empty quantity, through the LEFT JOIN and
    // COALESCE; the inner joins drop a TAG without an analog group.
    bool found = db->ExecSql("SELECT COALESCE(u.Quantity, ''), a.MinV, a.MaxV, a.LoLo, a.Lo, a.Hi, a.HiHi "
                             "FROM tags t JOIN taggroups g ON g.ID=t.GroupID "
                             "JOIN taganaloggroups a ON a.GroupID=g.ID LEFT JOIN units u ON u.ID=a.UnitID "
                             "WHERE t.ID=? AND g.Type=0",
                             wxDbParams().AddLong(tagId)) &&
                 db->GetNext() && db->GetData(1, SQL_C_CHAR, quantity, sizeof(quantity), &length);
    // Column 1 was the quantity, so limit i comes from column i + 2: MinV from 2, HiHi from 7. The
    // first failing read ends the loop.
    for (SQLUSMALLINT i = 0; found && i < 6; ++i)
        found =
            db->GetData(static_cast<SQLUSMALLINT>(i + 2), SQL_C_DOUBLE, &limits[i], sizeof(double), &length);
    db->CommitTrans();
    // out is written only below this test, so a read that fails halfway leaves no mixture in it.
    if (!found)
        return false;
    out.text = DbCharToString(db->GetConverter(), quantity, sizeof(quantity));
    out.min = limits[0];
    out.max = limits[1];
    out.loLo = limits[2];
    out.lo = limits[3];
    out.hi = limits[4];
    out.hiHi = limits[5];
    return true;
}
