// The archive plug-in as the real-time program reaches it: the DLMS_Packu module through its export, with
// the zip and memory handlers of the file system registered by the host.

#include "DataFileMSPlugins/dlms_base.h"
#include "testsupport/log_capture.h"
#include "testsupport/temp_folder.h"
#include "wxUtils/dllfactory.h"
#include "wxUtils/program_folder.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/fs_arc.h>
#include <wx/fs_mem.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <sys/resource.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Drives the archive plug-in through its exported factory. Most tests either build a set in memory
// and save it, or write a zip by hand to get a layout that saving would not produce, such as
// repeated folders or a wrong checksum. The archive is then opened in a fresh set and checked
// through Seek, ReadNext and GetValue, or by the streams that were loaded. The file-system
// handlers are shared by the suite and are registered before any set is opened. Sets are objects
// of the loaded module, so they are locals of their tests and are gone before the fixture's
// loader.
class DLMS_Loader : public DLLFactory<FactoryBase<DLMS_Base>>
{
public:
    DLMS_Loader() : DLLFactory(MakePluginFileName("DLMS_Pack").c_str(), "DLMS_BaseFactory") {}
    DLMS_Base* CreateObject() { return CreateFromFactory(); }
};

// Entry names with their sizes.
std::map<wxString, wxFileOffset> Entries(const wxString& path)
{
    std::map<wxString, wxFileOffset> entries;
    wxFileInputStream file(path);
    wxZipInputStream zip(file);
    // GetNextEntry hands over ownership of the entry, and null ends the loop. Names are taken in
    // Unix form so that they compare with forward slashes on any platform.
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
        entries[entry->GetName(wxPATH_UNIX)] = entry->GetSize();
    return entries;
}

// Writes a zip archive of the given entries.
void WriteZip(const wxString& path, const std::map<wxString, std::string>& entries)
{
    wxFileOutputStream file(path);
    wxZipOutputStream zip(file);
    // Map order makes the entries sorted by name, whatever order the caller lists them in; the
    // damaged-checksum test relies on this to have "big/data.bin" first.
    for (const auto& entry : entries)
    {
        zip.PutNextEntry(entry.first);
        zip.Write(entry.second.data(), entry.second.size());
    }
    zip.Close();
}

// The meta of a DOUBLE stream of one tag with a regular argument, naming the child folders given.
std::string StreamMeta(const std::vector<std::string>& children = {})
{
    std::string meta =
        "{\"Type\": \"DOUBLE\", \"BinPath\": \"data.bin\", \"Tags\": {\"1\": {\"Name\": \"a\"}},"
        " \"Argument\": {\"Step\": \"1\"}";
    if (!children.empty())
    {
        meta += ", \"Streams\": {";
        // Children are numbered from 1, as the model's lists expect: {"a", "b"} gives "1":
        // {"Path": "a"}, "2": {"Path": "b"}. The outer brace stays open until the return so that
        // this group can be added.
        for (size_t i = 0; i < children.size(); ++i)
            meta += (i ? ", \"" : "\"") + std::to_string(i + 1) + "\": {\"Path\": \"" + children[i] + "\"}";
        meta += "}";
    }
    return meta + "}";
}

// Child paths here are relative to the top of the archive, while those in StreamMeta are relative
// to that stream's own folder. An empty list still gives valid JSON with an empty Streams group.
std::string RootMeta(const std::vector<std::string>& children)
{
    std::string meta = "{\"Name\": \"r\", \"Streams\": {";
    for (size_t i = 0; i < children.size(); ++i)
        meta += (i ? ", \"" : "\"") + std::to_string(i + 1) + "\": {\"Path\": \"" + children[i] + "\"}";
    return meta + "}}";
}

// Counts the streams of this level and, by recursion, those below them; the root is not a stream
// and is not counted. A chain of eight nested streams gives 8.
size_t CountStreams(const std::vector<std::unique_ptr<DLMS_StreamBase>>& streams)
{
    size_t count = streams.size();
    for (const auto& stream : streams)
        count += CountStreams(stream->streams);
    return count;
}

// The peak resident memory of this process so far, in bytes.
long long PeakResident()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports this figure in KiB. It is a high-water mark that does not fall when memory is
    // freed, so callers compare two readings.
    return static_cast<long long>(usage.ru_maxrss) * 1024;
}

// Amplitude and offset depend on the tag, so swapped columns show up: at record 0, tag 0 gives 0
// and tag 1 gives 0.25. Writer and checker both call this function, so equal bits can be demanded.
float WaveValue(int record, int tag)
{
    return std::sin(record * 0.1f) * (tag + 1) + 0.25f * tag;
}

class DLMSPackTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // What a wxWidgets program has, and what the real-time program adds at start-up.
        SetProgramFolder(KESTRON_PROGRAM_DIR);
        // wxFileSystem takes ownership of the handlers and keeps them in a global list, so they
        // are added once for the suite, not once per test.
        wxFileSystem::AddHandler(new wxLocalFSHandler);
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
        wxFileSystem::AddHandler(new wxMemoryFSHandler);
    }
    // Deletes the handlers that were handed over in SetUpTestSuite.
    static void TearDownTestSuite() { wxFileSystem::CleanUpHandlers(); }
    // A fatal failure in SetUp skips the test body, so no test asks a module that failed to load
    // for an object.
    void SetUp() override { ASSERT_TRUE(m_loader.IsOk()); }

    std::unique_ptr<DLMS_Base> NewSet() { return std::unique_ptr<DLMS_Base>(m_loader.CreateObject()); }
    wxString Path(const wxString& name) const { return m_folder + "/" + name; }

    // A FLOAT stream "Waveform" of two tags and 100 records, and a DOUBLE stream "Trend" of one tag.
    std::unique_ptr<DLMS_Base> BuildSet(const wxString& format = "json", bool withArgument = true)
    {
        auto set = NewSet();
        EXPECT_TRUE(set->Create(format));
        set->root->Name = "Run 1";
        set->root->Date = wxDateTime(24, wxDateTime::Aug, 2020, 10, 11, 12);
        // AddStream returns the index of the new stream. The list holds pointers, so this
        // reference stays valid when the second stream is added.
        DLMS_StreamBase& wave = *set->root->streams[set->root->AddStream("Waveform", 3, 0)];
        wave.Name = "wave";
        // Leaving the argument out gives a stream that cannot be saved, which the failed-save
        // tests need.
        if (withArgument)
            wave.SetArgument(0.001, 2.0);
        // Type -1 means the stream's own type, FLOAT here. A record is therefore x then y at 4
        // bytes each, the layout the loop below writes.
        wave.AddTag("x", -1);
        wave.AddTag("y", -1);
        wxMemoryOutputStream records;
        for (int k = 0; k < 100; ++k)
        {
            for (int t = 0; t < 2; ++t)
            {
                const float v = WaveValue(k, t);
                records.Write(&v, sizeof v);
            }
        }
        EXPECT_TRUE(wave.SetData(records, 100));
        DLMS_StreamBase& trend = *set->root->streams[set->root->AddStream("Trend", 4, 1)];
        trend.SetArgument(60.0, 0.0);
        trend.AddTag("t", -1);
        wxMemoryOutputStream trendRecords;
        for (int k = 0; k < 10; ++k)
        {
            const double v = k * 1.5;
            trendRecords.Write(&v, sizeof v);
        }
        EXPECT_TRUE(trend.SetData(trendRecords, 10));
        return set;
    }

    // Every value of every record of the stream, bit for bit as floats.
    static void ExpectWaveRecords(DLMS_StreamBase& wave)
    {
        ASSERT_EQ(wave.Length, 100);
        // Rewinds first, so the check does not depend on what has already been read from the
        // stream.
        wave.Seek(0);
        for (int k = 0; k < 100; ++k)
        {
            ASSERT_TRUE(wave.ReadNext()) << k;
            for (int t = 0; t < 2; ++t)
            {
                const float expected = WaveValue(k, t);
                const float got = static_cast<float>(wave.GetValue(t));
                // Compares bits because == would take 0 and -0 as equal and would reject matching
                // NaNs. Going from float to double and back loses nothing, so an exact match is a
                // fair demand.
                ASSERT_EQ(std::memcmp(&expected, &got, sizeof got), 0) << k << " " << t;
            }
        }
        EXPECT_FALSE(wave.ReadNext());
    }

    DLMS_Loader m_loader;
    // Declared above m_folder, which is initialised from it; members are initialised in the order
    // of their declaration.
    const TempFolder m_files{"dlmstest"};
    const wxString m_folder{m_files.Path()};
};
} // namespace

TEST_F(DLMSPackTest, SavesAndReopensEveryRecord)
{
    auto set = BuildSet();
    EXPECT_EQ(set->GetExt(), "dskz");
    EXPECT_EQ(set->GetName(), "DLMS_Pack Files");
    EXPECT_EQ(set->GetVersion(), "1.0");
    ASSERT_TRUE(set->SaveAs(Path("set.dskz")));
    const auto entries = Entries(Path("set.dskz"));
    EXPECT_EQ(entries.count("meta.json"), 1u);
    EXPECT_EQ(entries.count("Waveform/meta.json"), 1u);
    EXPECT_EQ(entries.count("Trend/meta.json"), 1u);
    ASSERT_EQ(entries.count("Waveform/data.bin"), 1u);
    // 100 records of two 4-byte floats make 800 bytes, and the trend's 10 doubles make 80.
    EXPECT_EQ(entries.at("Waveform/data.bin"), 800);
    EXPECT_EQ(entries.at("Trend/data.bin"), 80);

    // A fresh set has nothing in memory from the one that saved, so what it shows must come from
    // the archive.
    auto reopened = NewSet();
    ASSERT_TRUE(reopened->Open(Path("set.dskz")));
    EXPECT_TRUE(reopened->IsOpen());
    EXPECT_EQ(reopened->root->Name, "Run 1");
    EXPECT_EQ(reopened->root->Date, wxDateTime(24, wxDateTime::Aug, 2020, 10, 11, 12));
    ASSERT_EQ(reopened->root->streams.size(), 2u);
    DLMS_StreamBase& wave = *reopened->root->streams[0];
    EXPECT_EQ(wave.Path, "Waveform");
    EXPECT_EQ(wave.Type, 3);
    EXPECT_EQ(wave.Name, "wave");
    ExpectWaveRecords(wave);
    EXPECT_EQ(reopened->root->streams[1]->Index, 1);
    reopened->root->streams[1]->Seek(4);
    ASSERT_TRUE(reopened->root->streams[1]->ReadNext());
    // Record 4 of the trend holds 4 * 1.5.
    EXPECT_EQ(reopened->root->streams[1]->GetValue(0), 6.0);

    // Saved after reading: every record is still there.
    ASSERT_TRUE(reopened->SaveAs(Path("again.dskz")));
    auto third = NewSet();
    ASSERT_TRUE(third->Open(Path("again.dskz")));
    ASSERT_EQ(third->root->streams.size(), 2u);
    ExpectWaveRecords(*third->root->streams[0]);
}

TEST_F(DLMSPackTest, RecordAccessOfABoundStream)
{
    auto set = BuildSet();
    DLMS_StreamBase& wave = *set->root->streams[0];
    EXPECT_EQ(wave.Seek(5), 5);
    ASSERT_TRUE(wave.ReadNext());
    EXPECT_FLOAT_EQ(static_cast<float>(wave.GetValue(1)), WaveValue(5, 1));
    // The argument follows the position, which is 6 once record 5 has been read, so this is 2.006
    // and not 2.005.
    EXPECT_DOUBLE_EQ(wave.GetArgValue(), 6 * 0.001 + 2.0);
    // A tag index below 0 or past the last tag gives NaN rather than an error, so a caller has to
    // test for it.
    EXPECT_TRUE(std::isnan(wave.GetValue(-1)));
    EXPECT_TRUE(std::isnan(wave.GetValue(2)));
    const auto series = wave.ReadData({0}, 10, 5, 0, -1);
    ASSERT_EQ(series.size(), 1u);
    ASSERT_EQ(series[0].GetSize(), 5u);
    // ReadData pairs a value with the argument of its own record, here 2.01 for record 10, unlike
    // GetArgValue after a ReadNext.
    EXPECT_DOUBLE_EQ(series[0].GetX()->GetValue(0), 2.0 + 10 * 0.001);
}

TEST_F(DLMSPackTest, StartAtOrPastTheLastRecordReadsNothing)
{
    auto set = BuildSet();
    DLMS_StreamBase& wave = *set->root->streams[0];
    // The last start does not fit in an int: converted, it would become -294967296, which a
    // clamping seek would turn into record 0. The range has to be checked before any such
    // conversion.
    for (unsigned start : {100u, 150u, 4000000000u})
    {
        // Leaves records ahead of the position, so a read that merely failed to move would return
        // values and be noticed.
        wave.Seek(3);
        const auto series = wave.ReadData({0}, start, -1, 0, -1);
        // The selected tag still gets its series, with no points in it, so callers can index the
        // result as usual.
        ASSERT_EQ(series.size(), 1u) << start;
        EXPECT_EQ(series[0].GetSize(), 0u) << start;
    }
    const auto last = wave.ReadData({0}, 99, -1, 0, -1);
    ASSERT_EQ(last[0].GetSize(), 1u);
    EXPECT_FLOAT_EQ(static_cast<float>(last[0].GetValue(0)), WaveValue(99, 0));
}

TEST_F(DLMSPackTest, FailedSaveLeavesTheArchiveItWasToReplace)
{
    ASSERT_TRUE(BuildSet()->SaveAs(Path("set.dskz")));
    const auto before = Entries(Path("set.dskz"));
    // A stream without an argument cannot be saved.
    EXPECT_FALSE(BuildSet("json", false)->SaveAs(Path("set.dskz")));
    // This compares names and sizes only; reopening the archive below shows that the records are
    // intact too.
    EXPECT_EQ(Entries(Path("set.dskz")), before);
    auto reopened = NewSet();
    ASSERT_TRUE(reopened->Open(Path("set.dskz")));
    ExpectWaveRecords(*reopened->root->streams[0]);
    wxArrayString files;
    // Hidden files are included so that a temporary file with a leading dot would be counted as
    // well.
    wxDir::GetAllFiles(m_folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(files.size(), 1u) << "a temporary file was left behind";
    // Saved over the archive it was opened from, with its records read from there.
    ASSERT_TRUE(reopened->SaveAs(Path("set.dskz")));
    auto third = NewSet();
    ASSERT_TRUE(third->Open(Path("set.dskz")));
    ExpectWaveRecords(*third->root->streams[0]);
}

TEST_F(DLMSPackTest, RecordsAreReadFromTheEntryNotHeldInMemory)
{
    // 256 MiB of records, of which the last one is 7: a deflated entry of a few hundred KiB.
    constexpr long long kRecords = 32LL << 20;
    {
        wxFileOutputStream file(Path("big.dskz"));
        wxZipOutputStream zip(file);
        zip.PutNextEntry("meta.json");
        const std::string root = RootMeta({"big"});
        zip.Write(root.data(), root.size());
        zip.PutNextEntry("big/meta.json");
        const std::string meta = StreamMeta();
        zip.Write(meta.data(), meta.size());
        zip.PutNextEntry("big/data.bin");
        const std::vector<double> zeros(1 << 16, 0.0);
        // Writes whole blocks of 65536 zeros while leaving room for the last record: 511 blocks,
        // then a rest of 65535 values, then the 7, which adds up to 33554432 records.
        for (long long k = 0; k + static_cast<long long>(zeros.size()) <= kRecords - 1; k += zeros.size())
            zip.Write(zeros.data(), zeros.size() * sizeof(double));
        const long long rest = (kRecords - 1) % static_cast<long long>(zeros.size());
        zip.Write(zeros.data(), static_cast<size_t>(rest) * sizeof(double));
        const double last = 7.0;
        zip.Write(&last, sizeof last);
        ASSERT_TRUE(zip.Close());
    }
    // Taken after the archive is written, so the memory used for writing is not charged to opening
    // it.
    const long long peak = PeakResident();
    auto set = NewSet();
    ASSERT_TRUE(set->Open(Path("big.dskz")));
    ASSERT_EQ(set->root->streams.size(), 1u);
    DLMS_StreamBase& stream = *set->root->streams[0];
    EXPECT_EQ(stream.Length, kRecords);
    // The limit of 64 MiB is a quarter of the record data, which leaves room for buffers but not
    // for a full copy.
    EXPECT_LT(PeakResident() - peak, 64LL << 20) << "the records were read into memory";
    EXPECT_EQ(stream.Seek(static_cast<int>(kRecords - 1)), kRecords - 1);
    ASSERT_TRUE(stream.ReadNext());
    EXPECT_EQ(stream.GetValue(0), 7.0);
    EXPECT_FALSE(stream.ReadNext());
    // Back to the start, which the entry's stream reaches by reading it again.
    EXPECT_EQ(stream.Seek(0), 0);
    ASSERT_TRUE(stream.ReadNext());
    EXPECT_EQ(stream.GetValue(0), 0.0);
    // Checked again because the seeks have by now gone through the whole entry and started it
    // over.
    EXPECT_LT(PeakResident() - peak, 64LL << 20);
}

TEST_F(DLMSPackTest, ADamagedRecordEntryReadsShortAndLogsNothing)
{
    // The first entry, "big/data.bin", with its checksum changed in the local and the central header.
    WriteZip(Path("crc.dskz"), {{"meta.json", RootMeta({"big"})},
                                {"big/meta.json", StreamMeta()},
                                {"big/data.bin", std::string((1 << 16) + 8, '\1')}});
    std::string bytes;
    {
        wxFFile file(Path("crc.dskz"), "rb");
        ASSERT_TRUE(file.IsOpened());
        // The file is read whole in binary mode, since the header fields are changed at fixed byte
        // offsets.
        bytes.resize(static_cast<size_t>(file.Length()));
        file.Read(&bytes[0], bytes.size());
    }
    // Confirms that a local header starts at byte 0, because the checksum offset of 14 counts from
    // there.
    ASSERT_EQ(bytes.compare(0, 4, "PK\x03\x04"), 0);
    bytes[14] = static_cast<char>(bytes[14] ^ 0x55);
    // The central directory lists entries in the order they were written, so its first header
    // describes the same entry. Its checksum sits at offset 16, and the same XOR keeps the two
    // headers in agreement.
    const size_t central = bytes.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    bytes[central + 16] = static_cast<char>(bytes[central + 16] ^ 0x55);
    {
        // The block closes the file, which flushes the changed bytes before the archive is opened.
        wxFFile file(Path("crc.dskz"), "wb");
        file.Write(bytes.data(), bytes.size());
    }
    LogCapture log;
    auto set = NewSet();
    ASSERT_TRUE(set->Open(Path("crc.dskz")));
    ASSERT_EQ(set->root->streams.size(), 1u);
    DLMS_StreamBase& stream = *set->root->streams[0];
    int read = 0;
    while (stream.ReadNext())
        ++read;
    // The entry holds 65544 bytes, or 8193 doubles. This is an upper bound because how many
    // records arrive before the checksum fails is left open.
    EXPECT_LE(read, 8193);
    // Reaching the damaged end must not spoil the stream: going back to the start makes the first
    // record readable again.
    stream.Seek(0);
    EXPECT_TRUE(stream.ReadNext());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(DLMSPackTest, EachFolderIsLoadedOnceAndASetHasBoundedStreams)
{
    // Three namings of one folder at each of eight levels: a stream per folder, not 3 + 9 + ... + 6561.
    std::map<wxString, std::string> entries = {{"meta.json", RootMeta({"a", "a", "./a", "a/"})}};
    wxString folder;
    for (int depth = 0; depth < 8; ++depth)
    {
        folder += "a/";
        // Upper levels name the same child three times. The deepest one names "." and the empty
        // path, which lead back to its own folder and must not load it again.
        entries[folder + "meta.json"] = StreamMeta(depth < 7 ? std::vector<std::string>{"a", "a", "a"}
                                                             : std::vector<std::string>{".", ""});
        entries[folder + "data.bin"] = std::string(8, '\0');
    }
    WriteZip(Path("repeated.dskz"), entries);
    auto set = NewSet();
    ASSERT_TRUE(set->Open(Path("repeated.dskz")));
    // One stream for each of the eight folders, however many names lead to it.
    EXPECT_EQ(CountStreams(set->root->streams), 8u);

    std::vector<std::string> many;
    std::map<wxString, std::string> wide;
    // 300 distinct folders exceed the limit of 256 streams. The set still opens and keeps the
    // first 256 in the order of the meta, so the last one is s255.
    for (int i = 0; i < 300; ++i)
    {
        many.push_back("s" + std::to_string(i));
        wide["s" + std::to_string(i) + "/meta.json"] = StreamMeta();
        wide["s" + std::to_string(i) + "/data.bin"] = std::string(8, '\0');
    }
    wide["meta.json"] = RootMeta(many);
    WriteZip(Path("wide.dskz"), wide);
    auto wideSet = NewSet();
    ASSERT_TRUE(wideSet->Open(Path("wide.dskz")));
    EXPECT_EQ(wideSet->root->streams.size(), 256u);
    EXPECT_EQ(wideSet->root->streams[255]->Path, "s255");
}

TEST_F(DLMSPackTest, MetaEntriesAboveTheBoundAreRefused)
{
    // Spaces before "{}" are valid JSON, so size is the sole ground for refusal. They also
    // compress to very little, which means the limit has to apply to the unpacked text.
    WriteZip(Path("blank.dskz"), {{"meta.json", std::string(2 << 20, ' ') + "{}"}});
    EXPECT_FALSE(NewSet()->Open(Path("blank.dskz")));
    // A stream's meta likewise: the stream is left out, its root opens.
    WriteZip(Path("blankstream.dskz"), {{"meta.json", RootMeta({"w", "ok"})},
                                        {"w/meta.json", std::string(2 << 20, ' ') + StreamMeta()},
                                        {"w/data.bin", std::string(8, '\0')},
                                        {"ok/meta.json", StreamMeta()},
                                        {"ok/data.bin", std::string(8, '\0')}});
    auto set = NewSet();
    ASSERT_TRUE(set->Open(Path("blankstream.dskz")));
    ASSERT_EQ(set->root->streams.size(), 1u);
    EXPECT_EQ(set->root->streams[0]->Path, "ok");
}

TEST_F(DLMSPackTest, ComputedTagsTakeNoBytes)
{
    auto set = BuildSet();
    DLMS_StreamBase& wave = *set->root->streams[0];
    // The formula refers to the tags by name, and the new tag is appended after x and y, hence
    // index 2.
    EXPECT_EQ(wave.AddComputedTag("sum", "valm(x) + valm(y)"), 2);
    // The missing bracket makes the formula invalid; the call gives -1 and adds no tag, as the
    // count of 3 confirms.
    EXPECT_EQ(wave.AddComputedTag("bad", "valm(x"), -1);
    ASSERT_EQ(wave.tags.size(), 3u);
    wave.Seek(3);
    wave.ReadNext();
    EXPECT_FLOAT_EQ(static_cast<float>(wave.GetValue(2)), WaveValue(3, 0) + WaveValue(3, 1));
    ASSERT_TRUE(set->SaveAs(Path("set.dskz")));
    // Still two floats per record; a stored third column would have made it 1200 bytes.
    EXPECT_EQ(Entries(Path("set.dskz")).at("Waveform/data.bin"), 800);
    auto reopened = NewSet();
    ASSERT_TRUE(reopened->Open(Path("set.dskz")));
    DLMS_StreamBase& again = *reopened->root->streams[0];
    ASSERT_EQ(again.tags.size(), 3u);
    EXPECT_EQ(static_cast<DLMS_TagBin&>(*again.tags[2]).Type, 15);
    again.Seek(3);
    again.ReadNext();
    // The sum is not in the record data, so this value is computed again from the formula kept in
    // the meta.
    EXPECT_FLOAT_EQ(static_cast<float>(again.GetValue(2)), WaveValue(3, 0) + WaveValue(3, 1));
}

TEST_F(DLMSPackTest, StreamOfComputedTagsOnlyHasNoRecords)
{
    auto set = NewSet();
    ASSERT_TRUE(set->Create("json"));
    DLMS_StreamBase& stream = *set->root->streams[set->root->AddStream("C", 4, 0)];
    // Code 15 is the computed type, which has size 0, so a record of this stream has no bytes at
    // all.
    stream.AddTag("c", 15);
    wxMemoryOutputStream records;
    records.Write("abcdefgh", 8);
    // Offers 8 bytes with a count of 0. A length worked out as bytes over record size would divide
    // by zero here, so the stream has to settle on 0 records.
    EXPECT_TRUE(stream.SetData(records, 0));
    EXPECT_EQ(stream.Length, 0);
    EXPECT_FALSE(stream.ReadNext());
}

TEST_F(DLMSPackTest, StreamWithoutArgumentFailsTheSave)
{
    auto set = BuildSet("json", false);
    {
        // What the save wrote into its stream before it failed.
        wxFileOutputStream file(Path("set.dskz"));
        // Saves to an open stream instead of through SaveAs, which would leave no partial archive
        // to look at.
        EXPECT_FALSE(set->Save(file));
    }
    const auto entries = Entries(Path("set.dskz"));
    EXPECT_EQ(entries.count("Waveform/data.bin"), 0u);
    // The stream's meta entry was begun but nothing was written to it, and its data entry was not
    // reached: the argument is checked before either gets content.
    EXPECT_EQ(entries.at("Waveform/meta.json"), 0);
}

TEST_F(DLMSPackTest, XmlMetaOpensAndAnArchiveWithoutMetaDoesNot)
{
    auto set = BuildSet("xml");
    ASSERT_TRUE(set->SaveAs(Path("set.dskz")));
    const auto entries = Entries(Path("set.dskz"));
    EXPECT_EQ(entries.count("meta.xml"), 1u);
    EXPECT_EQ(entries.count("Waveform/meta.xml"), 1u);
    auto reopened = NewSet();
    ASSERT_TRUE(reopened->Open(Path("set.dskz")));
    // The opener is not told the format; it finds it from the meta entry present in the archive.
    EXPECT_EQ(reopened->root->GetFormat(), "xml");
    ASSERT_EQ(reopened->root->streams.size(), 2u);
    ExpectWaveRecords(*reopened->root->streams[0]);

    // A valid zip without a meta entry is not a set, and the failed Open leaves the object closed.
    WriteZip(Path("none.dskz"), {{"readme.txt", "no meta"}});
    auto none = NewSet();
    EXPECT_FALSE(none->Open(Path("none.dskz")));
    EXPECT_FALSE(none->IsOpen());
}

TEST_F(DLMSPackTest, PathsOfStreamsAndOpens)
{
    const std::string stream =
        "{\"Type\": \"DOUBLE\", \"BinPath\": \"data.bin\", \"Tags\": {\"1\": {\"Name\": \"a\"}},"
        " \"Argument\": {\"Step\": \"1\"}}";
    // Four of the five paths are dropped: one climbs out with "..", one is absolute, and two
    // contain ":" or "#", which have a meaning of their own in wxFileSystem locations. The folder
    // "up" does exist in the archive, so "../up" is not left out merely because nothing is there.
    WriteZip(Path("paths.dskz"),
             {{"meta.json",
               "{\"Name\": \"p\", \"Streams\": {\"1\": {\"Path\": \"../up\"}, \"2\": {\"Path\": \"ok\"},"
               " \"3\": {\"Path\": \"a:b\"}, \"4\": {\"Path\": \"/abs\"}, \"5\": {\"Path\": \"h#x\"}}}"},
              {"up/meta.json", stream},
              {"up/data.bin", std::string(16, '\0')},
              {"ok/meta.json", stream},
              {"ok/data.bin", std::string(16, '\0')}});
    wxFileName::Mkdir(Path("sub"));
    wxCopyFile(Path("paths.dskz"), Path("sub/paths.dskz"));
    auto set = NewSet();
    // Backslashes are accepted on opening, and GetPath reports the path with forward slashes.
    ASSERT_TRUE(set->Open(m_folder + "\\sub\\paths.dskz"));
    EXPECT_EQ(set->GetPath(), m_folder + "/sub/paths.dskz");
    ASSERT_EQ(set->root->streams.size(), 1u);
    EXPECT_EQ(set->root->streams[0]->Path, "ok");
    // 16 bytes of DOUBLE data with one tag make two records.
    EXPECT_EQ(set->root->streams[0]->Length, 2);

    wxFileInputStream first(Path("paths.dskz"));
    wxFileInputStream second(Path("paths.dskz"));
    auto one = NewSet();
    auto two = NewSet();
    ASSERT_TRUE(one->Open(first));
    ASSERT_TRUE(two->Open(second));
    // A set opened from a stream has no file name and gets a generated path starting with "$$$".
    // Two that are open together must not share it, even when their contents are the same.
    EXPECT_NE(one->GetPath(), two->GetPath());
    EXPECT_TRUE(one->GetPath().StartsWith("$$$"));
    EXPECT_EQ(two->root->streams.size(), 1u);
}

TEST_F(DLMSPackTest, ChildMetaNamedWithItsOwnFormat)
{
    auto set = NewSet();
    ASSERT_TRUE(set->Create("json"));
    DLMS_StreamBase& stream = *set->root->streams[set->root->AddStream("Trend", 4, 0)];
    // A stream whose meta is XML in a JSON set; its items are bound to it after the change.
    stream.configuration = CreateConfBase("wxConfXml");
    ASSERT_NE(stream.configuration, nullptr);
    // Creates an empty XML document, so the argument and tag added next have something to be
    // written into.
    ASSERT_TRUE(stream.configuration->Get()->New());
    stream.SetArgument(1.0, 0.0);
    stream.AddTag("t", -1);
    wxMemoryOutputStream records;
    const double value = 2.5;
    records.Write(&value, sizeof value);
    ASSERT_TRUE(stream.SetData(records, 1));
    ASSERT_TRUE(set->SaveAs(Path("mixed.dskz")));
    const auto entries = Entries(Path("mixed.dskz"));
    // The name of the meta entry follows the stream's own configuration, not the JSON format of
    // the root.
    EXPECT_EQ(entries.count("Trend/meta.xml"), 1u);
    EXPECT_EQ(entries.count("Trend/meta.json"), 0u);
    auto reopened = NewSet();
    ASSERT_TRUE(reopened->Open(Path("mixed.dskz")));
    ASSERT_EQ(reopened->root->streams.size(), 1u);
    // The format is found for each folder separately, so an XML child opens under a JSON root.
    EXPECT_EQ(reopened->root->streams[0]->GetFormat(), "xml");
    ASSERT_TRUE(reopened->root->streams[0]->ReadNext());
    EXPECT_EQ(reopened->root->streams[0]->GetValue(0), 2.5);
}

TEST_F(DLMSPackTest, ChildStreamsNestOnlySoDeep)
{
    const std::string stream =
        "{\"Type\": \"DOUBLE\", \"BinPath\": \"data.bin\", \"Tags\": {\"1\": {\"Name\": \"a\"}},"
        " \"Argument\": {\"Step\": \"1\"}, \"Streams\": {\"1\": {\"Path\": \"a\"}}}";
    std::map<wxString, std::string> entries = {{"meta.json", "{\"Streams\": {\"1\": {\"Path\": \"a\"}}}"}};
    wxString folder;
    // Each level is a new folder, "a/", "a/a/" and so on, so the rule that loads a folder once
    // does not end the descent; the depth limit has to.
    for (int depth = 0; depth < 40; ++depth)
    {
        folder += "a/";
        entries[folder + "meta.json"] = stream;
        entries[folder + "data.bin"] = std::string(8, '\0');
    }
    WriteZip(Path("deep.dskz"), entries);
    auto set = NewSet();
    ASSERT_TRUE(set->Open(Path("deep.dskz")));
    int depth = 0;
    // Follows the first child at each level, which is enough because every meta here names a
    // single child.
    for (auto* streams = &set->root->streams; !streams->empty(); streams = &(*streams)[0]->streams)
        ++depth;
    // Of the 40 levels, 16 are loaded and the deeper ones are left out without failing the open.
    EXPECT_EQ(depth, 16);
}
