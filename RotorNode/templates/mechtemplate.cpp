/*
 * Reads and writes template rows together with their picture and points through one row buffer.
 * GetNext fills the buffer, fetching the picture with a statement of its own and the points
 * through the second table object m_points. Before a write BindPicture ties the Image column to
 * the picture buffer, and m_storedPictureLeftOut tells an update that the buffer lacks the stored
 * picture. A write touches the template row first and its points second, and leaves the
 * transaction open for the caller to end.
 */
#include "RotorNode/templates/mechtemplate.h"

#include "platform/odbc/connection.h"
#include "wxDbVibro/connection/db_columns.h"

#include <wx/ffile.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <vector>

namespace
{
// These positions are used both when the columns are defined and in BindPicture, so they must
// change together.
constexpr unsigned kSizeColumn = 3;
constexpr unsigned kImageColumn = 4;
// The editor's limit of a template name, below the column's own.
constexpr size_t kShortNameBytes = 62;
} // namespace

wxDbMechTemplate::wxDbMechTemplate(wxDb* db, bool updatable)
    : wxDbTable(db, "mechtemplates", 5, wxString(), !updatable)
{
    BindColumn(*this, 0, "ID", ID, ColumnUse::Key);
    BindColumn(*this, 1, "ShortName", ShortName);
    BindColumn(*this, 2, "LongName", LongName);
    BindColumn(*this, kSizeColumn, "Size", Size);
    // The column starts without a buffer: the picture is read separately once Size is known.
    SetColDefs(kImageColumn, "Image", DB_DATA_TYPE_BLOB, nullptr, SQL_C_BINARY, 0);
    if (OpenTable(*this, "mechtemplates"))
        m_points = std::make_unique<wxDbMechTemplatePoint>(db, true);
}

wxDbMechTemplate::~wxDbMechTemplate() = default;

// With Size 5000 the column takes 5000 bytes of the buffer, with Size 0 it is marked null, and
// with keepStored it gets no data and is not marked null.
void wxDbMechTemplate::BindPicture(bool keepStored)
{
    wxDbColDef& image = GetColDefs()[kImageColumn];
    image.ptrDataObj = keepStored || Size == 0 ? nullptr : m_picture.data();
    image.szDataObj = keepStored ? 0 : static_cast<SQLLEN>(Size);
    image.null = !keepStored && Size == 0;
    // Size follows the picture: for one left out the buffer holds 0, which must not replace the
    // stored length.
    GetColDefs()[kSizeColumn].updateable = !keepStored;
}

bool wxDbMechTemplate::GetNext()
{
    PointNames.Clear();
    PointIDs.Clear();
    m_storedPictureLeftOut = false;
    if (!wxDbTable::GetNext())
        return false;
    // Size is checked before the read because it is the number of bytes requested: 65536 still
    // fits, 65537 does not.
    if (Size > kTemplatePictureBytes)
    {
        wxLogError(
            _("The picture of template \"%s\" holds %u bytes, more than the %u bytes a template keeps; "
              "it is left out."),
            GetShortName(), static_cast<unsigned>(Size), static_cast<unsigned>(kTemplatePictureBytes));
        Size = 0;
        m_storedPictureLeftOut = true;
    }
    else if (Size != 0 && !ReadBlobById(*GetDb(), "SELECT Image FROM mechtemplates WHERE ID = ?", ID,
                                        m_picture.data(), Size))
    {
        Size = 0;
        m_storedPictureLeftOut = true;
    }
    if (!m_points)
        return true;
    // Points are inserted in the template's order, so their IDs keep it.
    m_points->SetWhereClause("scheme_id=?", wxDbParams().AddULong(ID));
    m_points->SetOrderByClause("ID");
    if (m_points->Query())
    {
        while (m_points->GetNext())
        {
            PointNames.Add(m_points->GetName());
            PointIDs.Add(m_points->GetTextID());
        }
    }
    return true;
}

int wxDbMechTemplate::InsertPoints()
{
    // Only complete pairs are stored: five names with four IDs give four points.
    const size_t count = std::min(PointNames.size(), PointIDs.size());
    for (size_t i = 0; i < count; ++i)
    {
        // One point buffer serves the whole loop, so its ID is reset for each insert.
        m_points->ID = 0;
        m_points->scheme_id = ID;
        m_points->SetName(PointNames[i]);
        m_points->SetTextID(PointIDs[i]);
        const int result = InsertRow(*m_points);
        if (result != wxDB_SUCCESS)
            return result;
    }
    return wxDB_SUCCESS;
}

int wxDbMechTemplate::InsertWithPoints()
{
    if (!m_points)
        return wxDB_FAILURE;
    ID = 0;
    // A picture left out of the buffer stays with its own row; the copy goes without it.
    BindPicture(false);
    const int result = InsertRow(*this);
    if (result != wxDB_SUCCESS)
        return result;
    // The points need this ID as their scheme_id, so it has to be known before they are inserted.
    ID = GetLastInsertedId(this);
    if (ID == 0)
        return wxDB_FAILURE;
    m_storedPictureLeftOut = false;
    return InsertPoints();
}

bool wxDbMechTemplate::UpdateWithPoints()
{
    if (!m_points)
        return false;
    BindPicture(m_storedPictureLeftOut);
    const bool updated = Update();
    // Size becomes updateable again whether or not the update worked, so later writes are not
    // affected.
    BindPicture(false);
    // The old points are deleted and the lists inserted anew, so the points get new IDs that
    // follow the list order.
    if (!updated || !m_points->DeleteWhere("scheme_id=?", wxDbParams().AddULong(ID)))
        return false;
    return InsertPoints() == wxDB_SUCCESS;
}

bool wxDbMechTemplate::DeleteWithPoints(SQLUINTEGER id)
{
    return m_points && DeleteWhere("ID=?", wxDbParams().AddULong(id)) &&
           m_points->DeleteWhere("scheme_id=?", wxDbParams().AddULong(id));
}

bool wxDbMechTemplate::LoadPictureFile(const wxString& path)
{
    wxFFile file;
    {
        // The wxWidgets message about a file that does not open is suppressed, since the false
        // result reports it.
        wxLogNull quiet;
        if (!file.Open(path, "rb"))
            return false;
    }
    // A length that cannot be determined is negative and fails the lower bound.
    const wxFileOffset length = file.Length();
    if (length < 1 || length > static_cast<wxFileOffset>(kTemplatePictureFileBytes))
        return false;
    // Reading into a separate vector keeps the current picture intact if the read falls short.
    std::vector<unsigned char> bytes(static_cast<size_t>(length));
    if (file.Read(bytes.data(), bytes.size()) != bytes.size())
        return false;
    std::copy(bytes.begin(), bytes.end(), m_picture.begin());
    Size = static_cast<SQLUINTEGER>(bytes.size());
    m_storedPictureLeftOut = false;
    return true;
}

void wxDbMechTemplate::Clear()
{
    ID = 0;
    ShortName[0] = '\0';
    LongName[0] = '\0';
    // The old picture bytes stay in the buffer, but Size 0 makes GetBitmap and BindPicture ignore
    // them.
    Size = 0;
    PointNames.Clear();
    PointIDs.Clear();
    m_storedPictureLeftOut = false;
}

wxString wxDbMechTemplate::GetShortName() const
{
    return DbCharToString(*this, ShortName);
}

wxString wxDbMechTemplate::GetLongName() const
{
    return DbCharToString(*this, LongName);
}

void wxDbMechTemplate::SetShortName(const wxString& text)
{
    StringToDbBuffer(GetDb()->GetConverter(), text, ShortName, kShortNameBytes);
}

void wxDbMechTemplate::SetLongName(const wxString& text)
{
    StringToDbBuffer(*this, text, LongName);
}
