// The zip form of a measurement set: every container's meta one text entry of its back-end's format, every
// stream's records one entry of raw records, read through the wxWidgets file system and written with a zip
// output stream.
#pragma once

#include "DataFileMSPlugins/dlms_containers.h"
#include "DataFilePlugins/scaleex.h"

#include <wx/filesys.h>

#include <cstddef>
#include <memory>
#include <set>
#include <vector>

// Child streams nest at most this deep in an opened set; deeper ones are left out.
constexpr int kMaxStreamDepth = 16;
// An opened set holds at most this many streams and this many bytes of meta; streams beyond are left out.
constexpr int kMaxSetStreams = 256;
constexpr std::size_t kMaxSetMetaBytes = 16 << 20;

// What the load of one set has taken so far: each folder of the archive gives one stream at most, however
// many streams name it.
struct DLMS_ZipLoad
{
    std::set<wxString> folders;
    int streams = 0;
    std::size_t metaBytes = 0;
};

// A stored tag of a zip stream.
class DLMS_TagBinZip : public DLMS_TagBin
{
public:
    using DLMS_TagBin::DLMS_TagBin;
};

class DLMS_StreamZip;

// Makes a container's child streams and writes their list; shared by the root and the streams.
struct DLMS_ZipStreams
{
    // The streams of group "Streams" under the folder (of the set, "" or ending in "/"); a stream whose Path
    // is not a plain relative name, names a folder the set has loaded already, or whose meta, tags,
    // argument or records fail, is left out, and so is every stream beyond the set's bounds.
    static void Load(wxConfigBase* config, wxFileSystem& fs, const wxString& folder, DLMS_ZipLoad& load,
                     int depth, std::vector<std::unique_ptr<DLMS_StreamBase>>& streams);
    // Group "Streams" with each stream's Path and Index.
    static void WriteList(wxConfigBase* config, const std::vector<std::unique_ptr<DLMS_StreamBase>>& streams);
    // Each stream's meta entry (named with its own format) and its records; false when one fails.
    static bool SaveAll(wxZipOutputStream& zip, const wxString& folder,
                        const std::vector<std::unique_ptr<DLMS_StreamBase>>& streams);
    // A new stream with a back-end of the same format; appended; its index.
    static int Add(const wxString& format, const wxString& path, int type, int index,
                   std::vector<std::unique_ptr<DLMS_StreamBase>>& streams);
};

// Reads "meta.json", or else "meta.xml", of the file system's current folder into a new back-end; null
// when neither is there, it does not load, or it would take the set beyond its meta bytes.
std::unique_ptr<wxConfBaseImpl> LoadZipMeta(wxFileSystem& fs, DLMS_ZipLoad& load);

// A name of a folder or an entry inside the set: not empty, not absolute, without "..", ":", "#" or "\".
bool IsPlainRelativeName(const wxString& name);

class DLMS_RootZip : public DLMS_RootBase
{
public:
    // The meta and the streams from the file system's current folder.
    bool LoadFrom(wxFileSystem& fs);
    bool Load() override;
    bool Save(wxZipOutputStream& zip, const wxString& folder) override;
    int AddStream(const wxString& path, int type, int index) override;

private:
    wxFileSystem* m_fs = nullptr;
    DLMS_ZipLoad* m_load = nullptr;
};

class DLMS_StreamZip : public DLMS_StreamBase
{
public:
    DLMS_StreamZip() = default;
    ~DLMS_StreamZip() override;
    // Meta, tags, argument, child streams and records from the file system's current folder, which is
    // folder of the set.
    bool LoadFrom(wxFileSystem& fs, const wxString& folder, DLMS_ZipLoad& load, int depth);
    bool Load() override;
    bool Save(wxZipOutputStream& zip, const wxString& folder) override;
    int AddStream(const wxString& path, int type, int index) override;
    int AddTag(const wxString& name, int type) override;
    bool SetData(wxMemoryOutputStream& records, int count) override;
    bool SetDataStream(wxMemoryInputStream* records, int count) override;
    int AddComputedTag(const wxString& name, const wxString& formula) override;
    int GetPosition() override;
    // A record past the last one goes to the end, where ReadNext reads nothing.
    int Seek(int record) override;
    bool ReadNext() override;
    double GetValue(int tag) override;
    double GetArgValue() override;

    int RecordSize() const;

private:
    // Binds the tags to the record source through a new channel engine.
    bool DoInitScale();
    void ReleaseSource();

    wxFileSystem* m_fs = nullptr;
    wxInputStream* m_source = nullptr;
    std::vector<unsigned char> m_record;
    int m_recordSize = 0;
    unsigned m_current = 0;
    std::unique_ptr<ScaleEx> m_scale;
    int m_depth = 0;
    wxString m_folder;
    DLMS_ZipLoad* m_load = nullptr;
    // The records of SetData, which an owned memory source reads from.
    std::vector<char> m_bytes;
    // An owned source: over m_bytes, or the record entry of an opened archive.
    std::unique_ptr<wxInputStream> m_ownedSource;
};
