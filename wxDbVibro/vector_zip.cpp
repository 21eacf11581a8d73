/*
 * Compresses a stream into a ZIP held in memory and fills the caller's archive only after every
 * check has passed.
 */
#include "wxDbVibro/vector_zip.h"

#include <wx/datetime.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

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
        // Close writes the ZIP's central directory, so memory holds a readable archive only after
        // it.
        if (!zip.Close())
            return false;
    }
    archive.resize(memory.GetLength());
    memory.CopyTo(archive.data(), archive.size());
    return true;
}
