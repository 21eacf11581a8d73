/*
 * Moves one report row at a time between a database table and the objects of its report and photo.
 * GetNext clears what the previous row left, fetches the plain columns, then loads the blobs by ID
 * with queries of their own and parses the report into m_record; Insert and Update go the other
 * way through BindForWrite. m_readable links the two directions: a row whose read failed leaves it
 * false, and Update then refuses. The blob buffers must stay unchanged between BindForWrite and
 * the write, since the column definitions point into them.
 */
#include "RotorNode/records/offroute_table.h"

#include "platform/odbc/timestamp.h"
#include "wxDbVibro/connection/db_columns.h"

#include <wx/mstream.h>

namespace
{
constexpr unsigned dataColumn = 5;
constexpr unsigned imageColumn = 7;
constexpr unsigned allColumns = 10;

// An empty vector is stored as NULL. Otherwise def keeps a pointer into bytes, so the vector must
// outlive the write and not be resized before it.
void PointColumn(wxDbColDef& def, std::vector<unsigned char>& bytes)
{
    def.ptrDataObj = bytes.empty() ? nullptr : bytes.data();
    def.szDataObj = static_cast<SQLLEN>(bytes.size());
    def.null = bytes.empty();
}

// A blob column that Insert and Update leave alone.
void Unbind(wxDbColDef& def)
{
    def.ptrDataObj = nullptr;
    def.szDataObj = 0;
    def.null = false;
}
} // namespace

OffrouteDbBase::OffrouteDbBase(wxDb* db, const wxString& tableName, bool updatable,
                               std::unique_ptr<OffrouteDataBase> record)
    : wxDbTable(db, tableName, TableColumnCount(db, tableName, allColumns), wxString(), !updatable),
      m_record(std::move(record))
{
    const unsigned columns = GetNumberOfColumns();
    // The column sets are nested: a table of 7 columns gets only the first six bound, and one of
    // fewer than 6 gets none, whereupon BindForWrite refuses to write.
    if (columns >= 6)
    {
        BindColumn(*this, 0, "ID", ID, ColumnUse::Key);
        BindColumn(*this, 1, "MechID", MechID, ColumnUse::Fixed);
        BindColumn(*this, 2, "Time", Time);
        BindColumn(*this, 3, "master", master);
        BindColumn(*this, 4, "size", size, ColumnUse::Fixed);
        SetColDefs(dataColumn, "data", DB_DATA_TYPE_BLOB, nullptr, SQL_C_BINARY, 0);
    }
    if (HasPhoto())
    {
        BindColumn(*this, 6, "image_size", image_size);
        SetColDefs(imageColumn, "image", DB_DATA_TYPE_BLOB, nullptr, SQL_C_BINARY, 0);
    }
    if (HasNames())
    {
        BindColumn(*this, 8, "ShortName", ShortName);
        BindColumn(*this, 9, "LongName", LongName);
    }
    // wxDbTable needs its column definitions before it is opened, so this call stays last.
    OpenTable(*this, "OffrouteData");
}

OffrouteDbBase::~OffrouteDbBase() = default;

bool OffrouteDbBase::GetNext()
{
    m_data.clear();
    m_image.clear();
    size = 0;
    image_size = 0;
    // An earlier Insert or Update may have left these definitions pointing into the buffers just
    // cleared.
    if (GetNumberOfColumns() > dataColumn)
        Unbind(GetColDefs()[dataColumn]);
    if (GetNumberOfColumns() > imageColumn)
        Unbind(GetColDefs()[imageColumn]);
    // Nothing of the previous row may pass for this one's report.
    ClearRecord();
    // False before the fetch, so that Update also refuses once the rows have run out.
    m_readable = false;
    if (!wxDbTable::GetNext())
        return false;
    m_readable = ReadReport();
    if (HasPhoto() && image_size > 0)
    {
        // Update writes the photo along with the report, so a photo that failed to load must block
        // it; the report itself stays in the record.
        if (!ReadBlobById(*GetDb(), "SELECT image FROM " + GetTableName() + " WHERE ID = ?", ID, image_size,
                          m_image))
            m_readable = false;
    }
    return true;
}

bool OffrouteDbBase::ReadReport()
{
    if (size == 0 ||
        !ReadBlobById(*GetDb(), "SELECT data FROM " + GetTableName() + " WHERE ID = ?", ID, size, m_data))
        return false;
    wxMemoryInputStream in(m_data.data(), m_data.size());
    if (!m_record->Read(in))
    {
        ClearRecord();
        return false;
    }
    // The columns win over the blob's texts. Copying them into the record makes its HTML report
    // show them, and the next Update writes them into the blob too.
    if (HasNames())
    {
        m_record->SetReportId(GetReportId());
        m_record->SetComment(GetComment());
    }
    return true;
}

bool OffrouteDbBase::BindForWrite()
{
    if (GetNumberOfColumns() <= dataColumn)
        return false;
    const int bytes = m_record->GetSize();
    if (bytes <= 0)
        return false;
    // The stream gets a fixed buffer of exactly GetSize bytes, so a record that needs more makes
    // Write fail.
    m_data.assign(static_cast<size_t>(bytes), 0);
    wxMemoryOutputStream out(m_data.data(), m_data.size());
    if (!m_record->Write(out))
        return false;
    size = static_cast<SQLUINTEGER>(m_data.size());
    PointColumn(GetColDefs()[dataColumn], m_data);
    if (HasPhoto())
    {
        image_size = static_cast<SQLUINTEGER>(m_image.size());
        PointColumn(GetColDefs()[imageColumn], m_image);
    }
    return true;
}

int OffrouteDbBase::Insert()
{
    if (!BindForWrite())
        return wxDB_FAILURE;
    const int result = wxDbTable::Insert();
    // The buffers now match a stored row, so an Update may follow.
    if (result == wxDB_SUCCESS)
        m_readable = true;
    return result;
}

bool OffrouteDbBase::Update()
{
    return m_readable && BindForWrite() && wxDbTable::Update();
}

void OffrouteDbBase::SetTime(const wxDateTime& time)
{
    SetTimeColumn(Time, time);
}

wxDateTime OffrouteDbBase::GetTime() const
{
    return DateTimeFromColumn(Time);
}

wxString OffrouteDbBase::GetMaster() const
{
    return DbCharToString(*this, master);
}

void OffrouteDbBase::SetMaster(const wxString& text)
{
    StringToDbBuffer(*this, text, master);
}

wxString OffrouteDbBase::GetReportId() const
{
    const wxString column = HasNames() ? DbCharToString(*this, ShortName) : wxString();
    return column.empty() ? m_record->GetReportId() : column;
}

wxString OffrouteDbBase::GetComment() const
{
    const wxString column = HasNames() ? DbCharToString(*this, LongName) : wxString();
    return column.empty() ? m_record->GetComment() : column;
}

void OffrouteDbBase::SetReportId(const wxString& reportId)
{
    // With name columns the record keeps its old id until the row is read again, while GetReportId
    // already returns a new one that is not empty.
    if (HasNames())
        StringToDbBuffer(*this, reportId, ShortName);
    else
        m_record->SetReportId(reportId);
}

void OffrouteDbBase::SetComment(const wxString& comment)
{
    if (HasNames())
        StringToDbBuffer(*this, comment, LongName);
    else
        m_record->SetComment(comment);
}
