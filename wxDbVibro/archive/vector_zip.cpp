#include "wxDbVibro/archive/vector_zip.h"

#include "wxDbVibro/archive/wxvector.h"

#include <wx/datetime.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <memory>

bool ZipVectorStream(wxInputStream& in, std::vector<unsigned char>& archive)
{
    wxMemoryOutputStream memory;
    {
        wxZipOutputStream zip(memory, -1, wxConvUTF8);
        if (!zip.PutNextEntry("Data", wxDateTime::Now()))
            return false;
        zip.Write(in);
        if (in.GetLastError() != wxSTREAM_EOF && in.GetLastError() != wxSTREAM_NO_ERROR)
            return false;
        if (!zip.Close())
            return false;
    }
    archive.resize(memory.GetLength());
    memory.CopyTo(archive.data(), archive.size());
    return true;
}

bool UnzipVector(const unsigned char* archive, size_t size, wxVectorData& record)
{
    // Reading only what the record needs, within the stated size, keeps an archive that inflates far
    // beyond its statement from ever being inflated.
    record.Clear();
    if (!archive || size == 0)
        return false;
    wxLogNull quiet;
    wxMemoryInputStream memory(archive, size);
    wxZipInputStream zip(memory, wxConvLocal);
    const std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
    if (!entry || !zip.IsOk())
        return false;
    size_t limit = maxVectorBytes;
    if (entry->GetSize() >= 0 && static_cast<unsigned long long>(entry->GetSize()) < limit)
        limit = static_cast<size_t>(entry->GetSize());
    if (limit < compHeaderSize)
        return false;
    return record.Read(zip, limit - compHeaderSize);
}
