/*
 * Keeps a row's blob bytes and the column definition that points at them in step, and decodes such
 * bytes into an image. The column holds a bare pointer into the vector, so a change of the vector
 * needs a new BindBlob.
 */
#include "RotorNode/thermo/stored_blob.h"

#include "wxDbVibro/connection/db_columns.h"

#include <wx/log.h>
#include <wx/mstream.h>

void ReleaseBlob(wxDbTable& table, unsigned column, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    bytes.shrink_to_fit();
    wxDbColDef& def = table.GetColDefs()[column];
    def.ptrDataObj = nullptr;
    def.szDataObj = 0;
    def.null = false;
}

void BindBlob(wxDbTable& table, unsigned column, std::vector<unsigned char>& bytes)
{
    wxDbColDef& def = table.GetColDefs()[column];
    def.ptrDataObj = bytes.empty() ? nullptr : bytes.data();
    def.szDataObj = static_cast<SQLLEN>(bytes.size());
    def.null = bytes.empty();
}

bool FetchWithBlob(wxDbTable& table, unsigned column, const wxString& sql, const SQLUINTEGER& id,
                   SQLUINTEGER& size, std::vector<unsigned char>& bytes, const wxString& what)
{
    size = 0;
    // Released before the fetch, so that neither the end of the query nor a row without a blob
    // leaves the previous row's bytes bound.
    ReleaseBlob(table, column, bytes);
    if (!table.GetNext())
        return false;
    if (size == 0)
        return true;
    std::vector<unsigned char> read;
    if (!ReadBlobById(*table.GetDb(), sql, id, size, read))
    {
        wxLogError("%s", wxString::Format(what, static_cast<unsigned long>(id)));
        size = 0;
        return true;
    }
    // Moved before binding, because BindBlob takes the address from bytes itself.
    bytes = std::move(read);
    BindBlob(table, column, bytes);
    return true;
}

wxImage DecodeStoredImage(const std::vector<unsigned char>& bytes)
{
    wxImage image;
    if (bytes.empty())
        return image;
    // Silences the image handlers; the caller sees a failure by IsOk.
    wxLogNull quiet;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    image.LoadFile(stream, wxBITMAP_TYPE_ANY);
    return image;
}
