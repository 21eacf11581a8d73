// The archive plug-in as the real-time program reaches it: the DLMS_Packu module through its export, with
// the zip and memory handlers of the file system registered by the host.

#include "DataFileMSPlugins/dlms_base.h"
#include "testsupport/temp_folder.h"
#include "wxUtils/dllfactory.h"
#include "wxUtils/program_folder.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/fs_arc.h>
#include <wx/fs_mem.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace
{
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
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
        entries[entry->GetName(wxPATH_UNIX)] = entry->GetSize();
    return entries;
}

// Writes a zip archive of the given entries.
void WriteZip(const wxString& path, const std::map<wxString, std::string>& entries)
{
    wxFileOutputStream file(path);
    wxZipOutputStream zip(file);
    for (const auto& entry : entries)
    {
        zip.PutNextEntry(entry.first);
        zip.Write(entry.second.data(), entry.second.size());
    }
    zip.Close();
}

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
        wxFileSystem::AddHandler(new wxLocalFSHandler);
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
        wxFileSystem::AddHandler(new wxMemoryFSHandler);
    }
    static void TearDownTestSuite() { wxFileSystem::CleanUpHandlers(); }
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
        DLMS_StreamBase& wave = *set->root->streams[set->root->AddStream("Waveform", 3, 0)];
        wave.Name = "wave";
        if (withArgument)
            wave.SetArgument(0.001, 2.0);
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
        wave.Seek(0);
        for (int k = 0; k < 100; ++k)
        {
            ASSERT_TRUE(wave.ReadNext()) << k;
            for (int t = 0; t < 2; ++t)
            {
                const float expected = WaveValue(k, t);
                const float got = static_cast<float>(wave.GetValue(t));
                ASSERT_EQ(std::memcmp(&expected, &got, sizeof got), 0) << k << " " << t;
            }
        }
        EXPECT_FALSE(wave.ReadNext());
    }

    DLMS_Loader m_loader;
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
    EXPECT_EQ(entries.at("Waveform/data.bin"), 800);
    EXPECT_EQ(entries.at("Trend/data.bin"), 80);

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
    EXPECT_DOUBLE_EQ(wave.GetArgValue(), 6 * 0.001 + 2.0);
    EXPECT_TRUE(std::isnan(wave.GetValue(-1)));
    EXPECT_TRUE(std::isnan(wave.GetValue(2)));
    const auto series = wave.ReadData({0}, 10, 5, 0, -1);
    ASSERT_EQ(series.size(), 1u);
    ASSERT_EQ(series[0].GetSize(), 5u);
    EXPECT_DOUBLE_EQ(series[0].GetX()->GetValue(0), 2.0 + 10 * 0.001);
}

TEST_F(DLMSPackTest, ComputedTagsTakeNoBytes)
{
    auto set = BuildSet();
    DLMS_StreamBase& wave = *set->root->streams[0];
    EXPECT_EQ(wave.AddComputedTag("sum", "valm(x) + valm(y)"), 2);
    EXPECT_EQ(wave.AddComputedTag("bad", "valm(x"), -1);
    ASSERT_EQ(wave.tags.size(), 3u);
    wave.Seek(3);
    wave.ReadNext();
    EXPECT_FLOAT_EQ(static_cast<float>(wave.GetValue(2)), WaveValue(3, 0) + WaveValue(3, 1));
    ASSERT_TRUE(set->SaveAs(Path("set.dskz")));
    EXPECT_EQ(Entries(Path("set.dskz")).at("Waveform/data.bin"), 800);
    auto reopened = NewSet();
    ASSERT_TRUE(reopened->Open(Path("set.dskz")));
    DLMS_StreamBase& again = *reopened->root->streams[0];
    ASSERT_EQ(again.tags.size(), 3u);
    EXPECT_EQ(static_cast<DLMS_TagBin&>(*again.tags[2]).Type, 15);
    again.Seek(3);
    again.ReadNext();
    EXPECT_FLOAT_EQ(static_cast<float>(again.GetValue(2)), WaveValue(3, 0) + WaveValue(3, 1));
}

TEST_F(DLMSPackTest, StreamOfComputedTagsOnlyHasNoRecords)
{
    auto set = NewSet();
    ASSERT_TRUE(set->Create("json"));
    DLMS_StreamBase& stream = *set->root->streams[set->root->AddStream("C", 4, 0)];
    stream.AddTag("c", 15);
    wxMemoryOutputStream records;
    records.Write("abcdefgh", 8);
    EXPECT_TRUE(stream.SetData(records, 0));
    EXPECT_EQ(stream.Length, 0);
    EXPECT_FALSE(stream.ReadNext());
}

TEST_F(DLMSPackTest, StreamWithoutArgumentFailsTheSave)
{
    auto set = BuildSet("json", false);
    EXPECT_FALSE(set->SaveAs(Path("set.dskz")));
    const auto entries = Entries(Path("set.dskz"));
    EXPECT_EQ(entries.count("Waveform/data.bin"), 0u);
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
    EXPECT_EQ(reopened->root->GetFormat(), "xml");
    ASSERT_EQ(reopened->root->streams.size(), 2u);
    ExpectWaveRecords(*reopened->root->streams[0]);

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
    ASSERT_TRUE(set->Open(m_folder + "\\sub\\paths.dskz"));
    EXPECT_EQ(set->GetPath(), m_folder + "/sub/paths.dskz");
    ASSERT_EQ(set->root->streams.size(), 1u);
    EXPECT_EQ(set->root->streams[0]->Path, "ok");
    EXPECT_EQ(set->root->streams[0]->Length, 2);

    wxFileInputStream first(Path("paths.dskz"));
    wxFileInputStream second(Path("paths.dskz"));
    auto one = NewSet();
    auto two = NewSet();
    ASSERT_TRUE(one->Open(first));
    ASSERT_TRUE(two->Open(second));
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
    ASSERT_TRUE(stream.configuration->Get()->New());
    stream.SetArgument(1.0, 0.0);
    stream.AddTag("t", -1);
    wxMemoryOutputStream records;
    const double value = 2.5;
    records.Write(&value, sizeof value);
    ASSERT_TRUE(stream.SetData(records, 1));
    ASSERT_TRUE(set->SaveAs(Path("mixed.dskz")));
    const auto entries = Entries(Path("mixed.dskz"));
    EXPECT_EQ(entries.count("Trend/meta.xml"), 1u);
    EXPECT_EQ(entries.count("Trend/meta.json"), 0u);
    auto reopened = NewSet();
    ASSERT_TRUE(reopened->Open(Path("mixed.dskz")));
    ASSERT_EQ(reopened->root->streams.size(), 1u);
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
    for (auto* streams = &set->root->streams; !streams->empty(); streams = &(*streams)[0]->streams)
        ++depth;
    EXPECT_EQ(depth, 16);
}
