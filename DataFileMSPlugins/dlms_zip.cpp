/*
 * Loads a measurement set from the folders of an archive, plays its records back and writes it out
 * again. Loading goes down from the root: each container reads its meta and then its child
 * streams, all counted in one shared DLMS_ZipLoad that bounds the whole set. A stream then ties
 * its tags to a record buffer through the channel engine; ReadNext fills that buffer and GetValue
 * computes from it. Saving goes down the same tree, each stream writing its meta, its records and
 * then its children.
 */
#include "DataFileMSPlugins/dlms_zip.h"

#include "DataFileMSPlugins/dlms_groups.h"
#include "DataFileMSPlugins/dlms_types.h"

#include "DataFileMSPlugins/dlms_entry_source.h"

#include <wx/arrstr.h>
#include <wx/convauto.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A stream's folder as one name: its parts without empty and "." parts, joined by "/"; empty when nothing
// is left, which would be the container's own folder.
wxString FolderName(const wxString& path)
{
    wxString folder;
    // The '\0' turns off wxSplit's escape character, so a backslash is an ordinary character here.
    // "./a//b/" gives "a/b".
    for (const wxString& part : wxSplit(path, '/', '\0'))
    {
        if (part.empty() || part == ".")
            continue;
        folder += folder.empty() ? part : "/" + part;
    }
    return folder;
}

// Null while the container has no back-end.
wxConfigBase* ConfigOf(DLMS_ContBase& container)
{
    return container.Conf() ? container.Conf()->m_config : nullptr;
}
} // namespace

bool IsPlainRelativeName(const wxString& name)
{
    // ":" and "#" separate the parts of a wxFileSystem location, so a name with one of them could
    // lead out of the archive. ".." is refused anywhere, even inside a name such as "a..b".
    return !name.empty() && !name.StartsWith("/") && !name.Contains("..") && !name.Contains(":") &&
           !name.Contains("#") && !name.Contains("\\");
}

std::unique_ptr<wxConfBaseImpl> LoadZipMeta(wxFileSystem& fs, DLMS_ZipLoad& load)
{
    wxString format = "json";
    std::unique_ptr<wxFSFile> file(fs.OpenFile("meta.json"));
    if (!file)
    {
        format = "xml";
        file.reset(fs.OpenFile("meta.xml"));
    }
    std::string bytes;
    // metaBytes never passes the bound, because it grows only after this test, so the subtraction
    // cannot wrap below zero.
    if (!file || !file->GetStream() || !ReadMetaBytes(*file->GetStream(), bytes) ||
        bytes.size() > kMaxSetMetaBytes - load.metaBytes)
        return nullptr;
    // Counted before the text is parsed: a meta that then fails to load has still used up its
    // share.
    load.metaBytes += bytes.size();
    auto conf = CreateConfBase(ConfLibraryName(format));
    wxMemoryInputStream text(bytes.data(), bytes.size());
    if (!conf || !conf->Get()->Load(text, wxConvAuto()))
        return nullptr;
    return conf;
}

void DLMS_ZipStreams::Load(wxConfigBase* config, wxFileSystem& fs, const wxString& folder, DLMS_ZipLoad& load,
                           int depth, std::vector<std::unique_ptr<DLMS_StreamBase>>& streams)
{
    // The root passes 0 and each level below one more, so streams load at depths 0 to 15 and the
    // children of the last level are left out.
    if (depth >= kMaxStreamDepth)
        return;
    ReadNumberedGroups(config, "Streams", "Stream",
                       [&]
                       {
                           wxString path = config->Read("Path", wxString());
                           // A stream that gives no Path may name its folder in BinPath instead.
                           if (path.empty())
                               path = config->Read("BinPath", wxString());
                           const int index = static_cast<int>(config->ReadLong("Index", 0));
                           const wxString name = FolderName(path);
                           if (!IsPlainRelativeName(path) || name.empty() || load.streams >= kMaxSetStreams)
                               return;
                           const wxString child = folder + name + "/";
                           // The cleaned name is what counts, so "a" and "./a" are the same
                           // folder. It is entered before the load, so a folder that failed is not
                           // tried a second time.
                           if (!load.folders.insert(child).second)
                               return;
                           // Counts the attempt, not the success, which bounds the work of a set
                           // full of broken streams.
                           ++load.streams;
                           // The child opens its entries relative to the current folder, so that
                           // is moved for it and put back afterwards, whether it loaded or not;
                           // the next sibling starts from the same place.
                           const wxString current = fs.GetPath();
                           fs.ChangePathTo(current + name + "/", true);
                           auto stream = std::make_unique<DLMS_StreamZip>();
                           if (stream->LoadFrom(fs, child, load, depth + 1))
                           {
                               stream->Path = path;
                               stream->Index = index;
                               streams.push_back(std::move(stream));
                           }
                           fs.ChangePathTo(current, true);
                       });
}

void DLMS_ZipStreams::WriteList(wxConfigBase* config,
                                const std::vector<std::unique_ptr<DLMS_StreamBase>>& streams)
{
    WriteNumberedGroups(config, "Streams", streams.size(),
                        [&](size_t i)
                        {
                            config->Write("Path", streams[i]->Path);
                            // Load reads a missing Index as 0, so 0 need not be written.
                            if (streams[i]->Index != 0)
                                config->Write("Index", streams[i]->Index);
                        });
}

bool DLMS_ZipStreams::SaveAll(wxZipOutputStream& zip, const wxString& folder,
                              const std::vector<std::unique_ptr<DLMS_StreamBase>>& streams)
{
    bool ok = true;
    for (const auto& stream : streams)
    {
        // Named with the stream's own format, which is the form of its text.
        if (!zip.PutNextEntry(folder + stream->Path + "/meta." + stream->GetFormat()))
            return false;
        // Save stands first, so the streams after a failed one are still written while the failure
        // is kept in the result.
        ok = stream->Save(zip, folder + stream->Path + "/") && ok;
    }
    return ok;
}

int DLMS_ZipStreams::Add(const wxString& format, const wxString& path, int type, int index,
                         std::vector<std::unique_ptr<DLMS_StreamBase>>& streams)
{
    auto stream = std::make_unique<DLMS_StreamZip>();
    stream->configuration = CreateConfBase(ConfLibraryName(format));
    // A back-end that cannot start an empty store is dropped. The stream is appended all the same,
    // without a configuration, and its index returned.
    if (stream->configuration && !stream->configuration->Get()->New())
        stream->configuration.reset();
    stream->Path = path;
    stream->Type = type;
    stream->Index = index;
    // The entry, inside the stream's own folder, under which Save writes the records.
    stream->BinPath = "data.bin";
    streams.push_back(std::move(stream));
    return static_cast<int>(streams.size()) - 1;
}

bool DLMS_RootZip::LoadFrom(wxFileSystem& fs)
{
    DLMS_ZipLoad load;
    configuration = LoadZipMeta(fs, load);
    if (!configuration)
        return false;
    // Load takes no arguments, so the file system and the counters reach it through members. They
    // are cleared right after, as load ends with this call and fs belongs to the caller.
    m_fs = &fs;
    m_load = &load;
    const bool loaded = Load();
    m_fs = nullptr;
    m_load = nullptr;
    return loaded;
}

bool DLMS_RootZip::Load()
{
    if (!DLMS_RootBase::Load())
        return false;
    // Called outside LoadFrom, Load has no file system and leaves the child streams out.
    if (m_fs && m_load)
        DLMS_ZipStreams::Load(ConfigOf(*this), *m_fs, wxString(), *m_load, 0, streams);
    return true;
}

bool DLMS_RootZip::Save(wxZipOutputStream& zip, const wxString& folder)
{
    if (!Conf() || !DLMS_RootBase::Save(zip, folder))
        return false;
    // The list has to be in the configuration before its text is written, or streams added since
    // the load would be missing from the meta.
    DLMS_ZipStreams::WriteList(ConfigOf(*this), streams);
    if (!Conf()->Save(zip, wxConvUTF8))
        return false;
    return DLMS_ZipStreams::SaveAll(zip, folder, streams);
}

int DLMS_RootZip::AddStream(const wxString& path, int type, int index)
{
    return DLMS_ZipStreams::Add(GetFormat(), path, type, index, streams);
}

// Members are destroyed in reverse order of declaration, so an owned memory source goes before the
// m_bytes it reads from.
DLMS_StreamZip::~DLMS_StreamZip() = default;

void DLMS_StreamZip::ReleaseSource()
{
    // The owned source may read from m_bytes, so it goes before the bytes do. A source borrowed
    // through SetDataStream is only forgotten, not deleted.
    m_source = nullptr;
    m_ownedSource.reset();
    m_bytes.clear();
}

bool DLMS_StreamZip::LoadFrom(wxFileSystem& fs, const wxString& folder, DLMS_ZipLoad& load, int depth)
{
    configuration = LoadZipMeta(fs, load);
    if (!configuration)
        return false;
    m_fs = &fs;
    m_folder = folder;
    m_load = &load;
    m_depth = depth;
    const bool loaded = Load();
    m_fs = nullptr;
    m_load = nullptr;
    return loaded;
}

bool DLMS_StreamZip::Load()
{
    wxConfigBase* config = ConfigOf(*this);
    if (!config || !m_fs || !m_load)
        return false;
    // A missing Type means DOUBLE; a name that ParseType does not know gives -1 and fails the
    // stream.
    Type = DLMS_ParseType(config->Read("Type", "DOUBLE"));
    if (Type < 0)
        return false;
    ReadNumberedGroups(config, "Tags", "Tag",
                       [&]
                       {
                           auto tag = std::make_unique<DLMS_TagBinZip>(Conf());
                           // A tag that does not load is skipped; the stream fails only if no tag
                           // is left.
                           if (tag->Load(Type))
                               tags.push_back(std::move(tag));
                       });
    if (tags.empty() || !DLMS_StreamBase::Load())
        return false;
    // Children load before the records are opened. If the records then fail, the children go with
    // this stream, but their folders and counts stay used in the shared load.
    DLMS_ZipStreams::Load(config, *m_fs, m_folder, *m_load, m_depth, streams);
    // The records lie directly in the stream's folder, so this name, unlike a Path, may hold no
    // "/".
    if (!IsPlainRelativeName(BinPath) || BinPath.Contains("/"))
        return false;
    std::unique_ptr<wxFSFile> records(m_fs->OpenFile(BinPath));
    if (!records || !records->GetStream())
        return false;
    ReleaseSource();
    // The entry's stream stays the record source: the records are read when they are asked for.
    m_ownedSource = std::make_unique<DLMS_EntrySource>(std::move(records));
    m_source = m_ownedSource.get();
    return DoInitScale();
}

// Records are packed, without padding between values, and computed tags add 0. SHORT, FLOAT and
// DOUBLE tags together give 2 + 4 + 8 = 14 bytes.
int DLMS_StreamZip::RecordSize() const
{
    int size = 0;
    for (const auto& tag : tags)
        size += DLMS_TypeSize(static_cast<const DLMS_TagBin&>(*tag).Type);
    return size;
}

bool DLMS_StreamZip::DoInitScale()
{
    if (!m_source || tags.empty())
        return false;
    m_current = 0;
    m_source->SeekI(0);
    m_recordSize = RecordSize();
    // The channels added below get pointers into this buffer, so it takes its full size first and
    // must not be resized while they are in use.
    m_record.assign(static_cast<size_t>(m_recordSize), 0);
    // A stream of computed tags only has no records to count.
    const wxFileOffset size = m_source->GetLength();
    // An incomplete record at the end does not count: 100 bytes in records of 14 give a Length of
    // 7. Larger counts than an int holds are cut to its maximum.
    Length =
        m_recordSize > 0 && size > 0
            ? static_cast<int>(std::min<wxFileOffset>(size / m_recordSize, std::numeric_limits<int>::max()))
            : 0;
    m_scale = std::make_unique<ScaleEx>();
    size_t offset = 0;
    for (const auto& base : tags)
    {
        const auto& tag = static_cast<const DLMS_TagBin&>(*base);
        const int bytes = DLMS_TypeSize(tag.Type);
        const wxScopedCharBuffer id = tag.ID.utf8_str();
        const wxScopedCharBuffer formula = tag.Formula.utf8_str();
        // A size of 0 marks a computed tag, which has a formula but no place in the record. For
        // SHORT, FLOAT and DOUBLE the stored channels start at offsets 0, 2 and 6.
        const int num = bytes == 0 ? m_scale->AddComputedChannel(id.data(), formula.data())
                                   : m_scale->AddScaleChannel(id.data(), tag.Type, m_record.data() + offset,
                                                              formula.data());
        if (num < 0)
        {
            wxLogError("%s", wxString("Add scale channel error! ") + tag.ID + ": " + tag.Formula);
            // No half-filled engine is kept: without one, GetValue gives NaN and AddComputedTag
            // gives -1.
            m_scale.reset();
            return false;
        }
        offset += static_cast<size_t>(bytes);
    }
    return true;
}

bool DLMS_StreamZip::Save(wxZipOutputStream& zip, const wxString& folder)
{
    // A stream made by AddStream has no source yet, so it can be saved only after SetData or
    // SetDataStream.
    if (!m_source || !Conf() || !DLMS_StreamBase::Save(zip, folder))
        return false;
    DLMS_ZipStreams::WriteList(ConfigOf(*this), streams);
    if (!Conf()->Save(zip, wxConvUTF8))
        return false;
    if (!zip.PutNextEntry(folder + BinPath))
        return false;
    // Every record, whatever has been read already.
    const wxFileOffset position = m_source->TellI();
    m_source->SeekI(0);
    zip.Write(*m_source);
    // Puts the source back where the reader had it, so that ReadNext after a save goes on with the
    // next record.
    m_source->SeekI(position == wxInvalidOffset ? 0 : position);
    if (!zip.IsOk())
        return false;
    return DLMS_ZipStreams::SaveAll(zip, folder, streams);
}

int DLMS_StreamZip::AddStream(const wxString& path, int type, int index)
{
    return DLMS_ZipStreams::Add(GetFormat(), path, type, index, streams);
}

// Adds to the list only. The record size and the channels take the new tag in at the next
// DoInitScale, so tags are added before the records are set.
int DLMS_StreamZip::AddTag(const wxString& name, int type)
{
    auto tag = std::make_unique<DLMS_TagBinZip>(Conf());
    tag->ID = tag->Name = name;
    tag->StreamType = Type;
    tag->Type = type == -1 ? Type : type;
    tags.push_back(std::move(tag));
    return static_cast<int>(tags.size()) - 1;
}

bool DLMS_StreamZip::SetData(wxMemoryOutputStream& records, int)
{
    ReleaseSource();
    m_bytes.resize(records.GetSize());
    records.CopyTo(m_bytes.data(), m_bytes.size());
    // wxMemoryInputStream reads the buffer in place and does not copy it, so m_bytes must not
    // change while this source is in use.
    m_ownedSource = std::make_unique<wxMemoryInputStream>(m_bytes.data(), m_bytes.size());
    m_source = m_ownedSource.get();
    return DoInitScale();
}

bool DLMS_StreamZip::SetDataStream(wxMemoryInputStream* records, int)
{
    ReleaseSource();
    // Borrowed: the caller must keep the stream alive for as long as records are read or saved
    // from it.
    m_source = records;
    return DoInitScale();
}

int DLMS_StreamZip::AddComputedTag(const wxString& name, const wxString& formula)
{
    wxConfigBase* config = ConfigOf(*this);
    if (!m_scale || !config)
        return -1;
    // The engine judges the formula first, so a refused one leaves the configuration untouched.
    const int r = m_scale->AddComputedChannel(name.utf8_str().data(), formula.utf8_str().data());
    if (r < 0)
        return -1;
    const wxConfigGroupScope inTags(config, "Tags");
    // Groups count from 1 and channels from 0: channel 2 is written as "Tag3".
    const wxConfigGroupScope inTag(config, wxString::Format("Tag%d", r + 1));
    config->Write("Type", "COMP");
    config->Write("ID", name);
    config->Write("Name", name);
    config->Write("Formula", formula);
    auto tag = std::make_unique<DLMS_TagBinZip>(Conf());
    // Loaded while the tag's group is still the current one, as in Load.
    if (tag->Load(Type))
        tags.push_back(std::move(tag));
    return r;
}

int DLMS_StreamZip::GetPosition()
{
    return static_cast<int>(m_current);
}

int DLMS_StreamZip::Seek(int record)
{
    if (m_source && m_recordSize > 0 && record >= 0)
    {
        // Length itself is allowed, as the place behind the last record: with 7 records of 14
        // bytes, a request for 9 goes to record 7 at byte 98. A negative request moves nothing.
        const int to = std::min(record, std::max(Length, 0));
        const wxFileOffset offset = m_source->SeekI(static_cast<wxFileOffset>(to) * m_recordSize);
        // Taken from where the source really landed; a failed seek leaves the position as it was.
        if (offset != wxInvalidOffset)
            m_current = static_cast<unsigned>(offset / m_recordSize);
    }
    return static_cast<int>(m_current);
}

bool DLMS_StreamZip::ReadNext()
{
    if (!m_source || m_recordSize == 0 || m_current >= static_cast<unsigned>(std::max(Length, 0)))
        return false;
    m_source->Read(m_record.data(), m_record.size());
    // The position moves only after a whole record. It counts the records passed, so it is 1 once
    // the first has been read.
    if (m_source->LastRead() != m_record.size())
        return false;
    ++m_current;
    return true;
}

double DLMS_StreamZip::GetValue(int tag)
{
    // As unsigned, a negative tag becomes a very large number, so one comparison covers both ends
    // of the range.
    if (!m_source || !m_scale || static_cast<unsigned>(tag) >= tags.size())
        return kNaN;
    try
    {
        return m_scale->GetValue(static_cast<unsigned>(tag));
    }
    catch (const std::out_of_range&)
    {
        // AddTag lengthens the list without adding a channel, so an index can pass the test above
        // and still be unknown to the engine.
        return kNaN;
    }
}

double DLMS_StreamZip::GetArgValue()
{
    if (!Argument)
        return kNaN;
    // With a Step of 0 the argument is a tag's value in the current record; otherwise it follows
    // from the position alone.
    if (Argument->Step == 0.0)
        return GetValue(Argument->Tag);
    return m_current * Argument->Step + Argument->Start;
}
