/*
 * Maps rows of the docs table to fields and carries the document's bytes in m_data beside them.
 * Size tells the two kinds of row apart: nonzero means the bytes are stored, 0 means File holds a
 * path to link to. LoadFile fills the row before Insert or Update, and GetNext fetches one and
 * reads its bytes by a second query, after which Open can launch the document.
 */
#include "wxDbVibro/files/db_docs.h"

#include "platform/odbc/connection.h"
#include "wxDbVibro/connection/db_columns.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace
{
// Index of the Data column; it must match the column's place in the constructor, since
// PointBlobAtData and GetNext reach the definition through it.
constexpr unsigned dataColumn = 5;
} // namespace

wxDbNodeDocs::wxDbNodeDocs(wxDb* db, bool updatable) : wxDbTable(db, "docs", 9, wxString(), !updatable)
{
    SetColDefs(0, "ID", DB_DATA_TYPE_INTEGER, &ID, SQL_C_ULONG, sizeof(ID), true, false);
    SetColDefs(1, "NodeID", DB_DATA_TYPE_INTEGER, &NodeID, SQL_C_ULONG, sizeof(NodeID), false, false);
    SetColDefs(2, "Time", DB_DATA_TYPE_DATE, &Time, SQL_C_TIMESTAMP, sizeof(Time));
    SetColDefs(3, "File", DB_DATA_TYPE_VARCHAR, File, SQL_C_CHAR, sizeof(File));
    SetColDefs(4, "Size", DB_DATA_TYPE_INTEGER, &Size, SQL_C_ULONG, sizeof(Size));
    // Bound without a buffer because the length differs from row to row; PointBlobAtData supplies
    // pointer and size.
    SetColDefs(dataColumn, "Data", DB_DATA_TYPE_BLOB, nullptr, SQL_C_BINARY, 0);
    SetColDefs(6, "Author", DB_DATA_TYPE_VARCHAR, Author, SQL_C_CHAR, sizeof(Author));
    SetColDefs(7, "Comment", DB_DATA_TYPE_VARCHAR, Comment, SQL_C_CHAR, sizeof(Comment));
    SetColDefs(8, "Type", DB_DATA_TYPE_INTEGER, &Type, SQL_C_ULONG, sizeof(Type));
    OpenTable(*this, "Docs");
}

wxDbNodeDocs::~wxDbNodeDocs() = default;

// Must follow each change of m_data: resizing can move the vector's memory and leave the column
// pointing at freed bytes. Empty data is marked as null.
void wxDbNodeDocs::PointBlobAtData()
{
    wxDbColDef& def = GetColDefs()[dataColumn];
    def.ptrDataObj = m_data.empty() ? nullptr : m_data.data();
    def.szDataObj = static_cast<SQLLEN>(m_data.size());
    def.null = m_data.empty();
}

bool wxDbNodeDocs::GetNext()
{
    // The previous row's size and bytes are dropped before the fetch, so they cannot pass for the
    // new row's document.
    GetColDefs()[dataColumn].szDataObj = 0;
    Size = 0;
    m_data.clear();
    PointBlobAtData();
    if (!wxDbTable::GetNext())
        return false;
    // A linked document has no bytes, so the second query is skipped.
    if (Size == 0)
        return true;
    if (!ReadBlobById(*GetDb(), "SELECT Data FROM docs WHERE ID = ?", ID, Size, m_data))
    {
        PointBlobAtData();
        return false;
    }
    PointBlobAtData();
    return true;
}

bool wxDbNodeDocs::LoadFile(const wxString& path, bool linkOnly)
{
    wxFile file;
    if (!wxFileExists(path) || !file.Open(path, wxFile::read))
        return false;
    const wxFileOffset length = file.Length();
    // An empty file is refused because its Size of 0 would mark it as a link; the upper limit is
    // what the 32-bit Size can hold.
    if (length <= 0 || length > static_cast<wxFileOffset>(UINT32_MAX))
        return false;
    // Up to here a failure leaves the row as it was; from here on it leaves the row without data.
    m_data.clear();
    Size = 0;
    if (linkOnly)
    {
        // A cut path would link another file or none; refuse what the column cannot hold whole.
        if (path.utf8_str().length() > sizeof(File) - 2)
        {
            // The limit counts UTF-8 bytes, not characters: 238 still pass, so 120 two-byte
            // letters (240 bytes) are refused.
            wxLogError(_("The path is too long to be stored as a link: %s"), path);
            PointBlobAtData();
            return false;
        }
        SetFile(path);
    }
    else
    {
        m_data.resize(static_cast<size_t>(length));
        // A short read counts as failure, so a partly read file is not kept as the document.
        if (file.Read(m_data.data(), m_data.size()) != static_cast<ssize_t>(m_data.size()))
        {
            m_data.clear();
            PointBlobAtData();
            return false;
        }
        Size = static_cast<SQLUINTEGER>(m_data.size());
        SetFile(wxFileName(path).GetFullName());
    }
    SetTimeColumn(Time, wxDateTime::Now());
    PointBlobAtData();
    return true;
}

int wxDbNodeDocs::Insert()
{
    PointBlobAtData();
    return wxDbTable::Insert();
}

bool wxDbNodeDocs::Update()
{
    PointBlobAtData();
    return wxDbTable::Update();
}

bool wxDbNodeDocs::Open(const wxDocLauncher& launch)
{
    wxString path;
    if (Size != 0)
    {
        // Size is a public field and can differ from the bytes held, for example after GetNext
        // failed to read them; such a row is not opened.
        if (m_data.size() != Size)
            return false;
        path = WriteDocumentCopy(GetFile(), m_data.data(), m_data.size());
    }
    else
    {
        // A linked path is made absolute so that the launcher never takes it for an option.
        wxFileName linked(GetFile());
        linked.MakeAbsolute();
        path = linked.GetFullPath();
    }
    // The path is empty when the copy could not be written, and a linked file may have been moved
    // or deleted since.
    if (path.empty() || !wxFileExists(path))
        return false;
    return launch(path);
}

// After LoadFile this is the bare file name for a stored document and the path as given for a
// link.
wxString wxDbNodeDocs::GetFile() const
{
    return DbCharToString(*this, File);
}

wxString wxDbNodeDocs::GetAuthor() const
{
    return DbCharToString(*this, Author);
}

wxString wxDbNodeDocs::GetComment() const
{
    return DbCharToString(*this, Comment);
}

void wxDbNodeDocs::SetFile(const wxString& text)
{
    StringToDbBuffer(*this, text, File);
}

void wxDbNodeDocs::SetAuthor(const wxString& text)
{
    StringToDbBuffer(*this, text, Author);
}

void wxDbNodeDocs::SetComment(const wxString& text)
{
    StringToDbBuffer(*this, text, Comment);
}
