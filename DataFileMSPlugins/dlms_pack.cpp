/*
 * Opens, creates and saves a measurement set kept in a zip archive, reading through the wxWidgets
 * file system and writing through a zip output stream. Both ways of opening end in a location with
 * the suffix "#zip:", from which a new root loads itself; a stream is first copied into the memory
 * file system so that it has such a location too. Opened streams go on reading their records from
 * there, so the old root is released before the copy behind it is removed.
 */
#include "DataFileMSPlugins/dlms_pack.h"

#include "DataFileMSPlugins/dlms_zip.h"

#include <wx/filename.h>
#include <wx/fs_mem.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <atomic>
#include <ctime>
#include <vector>

namespace
{
// Marks m_path as the name of a memory copy, which is how ForgetMemoryCopy tells it from the path
// of a file on disk.
const wxString kMemoryPrefix = "$$$";

// Distinct for every copy this process makes, also for two in one second.
wxString NewMemoryName()
{
    static std::atomic<long> counter{0};
    return wxString::Format("%s%ld_%ld.zip", kMemoryPrefix, static_cast<long>(std::time(nullptr)), ++counter);
}
} // namespace

DLMS_Pack::~DLMS_Pack()
{
    root.reset();
    ForgetMemoryCopy();
}

void DLMS_Pack::ForgetMemoryCopy()
{
    if (m_path.StartsWith(kMemoryPrefix))
        wxMemoryFSHandler::RemoveFile(m_path);
}

wxString DLMS_Pack::GetExt()
{
    return "dskz";
}

wxString DLMS_Pack::GetName()
{
    return _("DLMS_Pack Files");
}

wxString DLMS_Pack::GetDescription()
{
    return _("DLMS_Pack Files implementation");
}

wxString DLMS_Pack::GetPath()
{
    return m_path;
}

bool DLMS_Pack::Create(const wxString& format)
{
    root.reset();
    auto created = std::make_unique<DLMS_RootZip>();
    created->configuration = CreateConfBase(ConfLibraryName(format));
    // The old set is gone by now, so a failure here leaves the pack without any set.
    if (!created->configuration || !created->configuration->Get()->New())
        return false;
    root = std::move(created);
    return true;
}

bool DLMS_Pack::OpenLocation(const wxString& location)
{
    // Failures are results: a damaged archive reports nothing through the host's log.
    wxLogNull quiet;
    wxFileSystem fs;
    // Makes the top of the archive the current folder, against which LoadFrom resolves "meta.json"
    // and the stream folders.
    fs.ChangePathTo(location, true);
    auto opened = std::make_unique<DLMS_RootZip>();
    if (!opened->LoadFrom(fs))
        return false;
    root = std::move(opened);
    return true;
}

bool DLMS_Pack::Open(const wxString& path)
{
    root.reset();
    ForgetMemoryCopy();
    m_path = path;
    m_path.Replace("\\", "/");
    return OpenLocation(wxFileSystem::FileNameToURL(wxFileName(m_path)) + "#zip:");
}

bool DLMS_Pack::Open(wxInputStream& stream)
{
    root.reset();
    ForgetMemoryCopy();
    std::vector<char> bytes;
    char block[65536];
    while (stream.IsOk())
    {
        stream.Read(block, sizeof block);
        // A last block shorter than the buffer is still appended; only a read that gives nothing
        // ends the copy.
        if (stream.LastRead() == 0)
            break;
        bytes.insert(bytes.end(), block, block + stream.LastRead());
    }
    m_path = NewMemoryName();
    wxMemoryFSHandler::AddFile(m_path, bytes.data(), bytes.size());
    return OpenLocation("memory:" + m_path + "#zip:");
}

bool DLMS_Pack::SaveAs(const wxString& path)
{
    // Written beside the target and renamed over it only when complete: a failed save leaves the archive
    // that was there, whose records this set may still be reading.
    wxTempFileOutputStream file(path);
    if (!file.IsOk() || !Save(file))
    {
        file.Discard();
        return false;
    }
    return file.Commit();
}

bool DLMS_Pack::Save(wxOutputStream& stream)
{
    if (!root)
        return false;
    wxZipOutputStream zip(stream, -1, wxConvUTF8);
    // The root's text goes into this entry; the entries of its streams are opened further down, by
    // the root's own Save.
    bool ok = zip.PutNextEntry("meta." + root->GetFormat()) && root->Save(zip, wxString());
    // Close writes the zip's central directory. It stands first in the expression so that it runs
    // after a failed save too.
    ok = zip.Close() && ok;
    return ok;
}

DLMS_Base* DLMS_PackFactory::Create()
{
    return new DLMS_Pack;
}
