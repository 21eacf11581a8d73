// The measurement-set model over the INI back-end module, as the archive and the hosts use it.

#include "DataFileMSPlugins/dlms_containers.h"
#include "DataFileMSPlugins/dlms_types.h"
#include "wxUtils/program_folder.h"

#include <gtest/gtest.h>
#include <wx/sstream.h>

#include <string>
#include <vector>

namespace
{
// Checks loading, saving and reading in the DLMS model without a real archive. INI text becomes a
// configuration, which is handed to a root, stream or tag; the tests then compare the fields it
// fills, or the text written back. Two small subclasses stand in for the archive's root and
// stream, the latter computing its values from tag and record numbers. A configuration must be in
// place before Load, Save or AddTag, because the objects work through it. A null result here means
// the back end could not be created or the text did not parse.
std::unique_ptr<wxConfBaseImpl> IniConf(const wxString& text = wxString())
{
    // Set before the back end is requested, so a test that uses this helper needs no set-up of its
    // own.
    SetProgramFolder(KESTRON_PROGRAM_DIR);
    auto conf = CreateConfBase("wxConfIni");
    if (!conf)
        return nullptr;
    wxStringInputStream input(text);
    // Empty text takes New() instead of the parser, which gives the saving tests a blank
    // configuration to write into.
    if (!(text.empty() ? conf->Get()->New() : conf->Get()->Load(input, wxConvUTF8)))
        return nullptr;
    return conf;
}

wxString SavedText(wxConfBaseImpl& conf)
{
    wxString text;
    wxStringOutputStream output(&text);
    // The output stream appends to text through its pointer, and its default UTF-8 conversion
    // matches the encoding passed to Save.
    conf.Get()->Save(output, wxConvUTF8);
    return text;
}

// Makes the base concrete so that its Load and Save can run; AddStream answers -1, so no child
// stream comes from it.
class TestRoot : public DLMS_RootBase
{
public:
    int AddStream(const wxString&, int, int) override { return -1; }
};

// A stream over records in memory: tag t of record k is 10 * t + k.
class TestStream : public DLMS_StreamBase
{
public:
    int AddStream(const wxString&, int, int) override { return -1; }
    int AddTag(const wxString& name, int) override
    {
        // The tag is bound to the stream's configuration when it is built, so tests assign the
        // configuration before adding tags.
        auto tag = std::make_unique<DLMS_TagBin>(Conf());
        tag->ID = tag->Name = name;
        tags.push_back(std::move(tag));
        return static_cast<int>(tags.size()) - 1;
    }
    bool SetData(wxMemoryOutputStream&, int) override { return false; }
    bool SetDataStream(wxMemoryInputStream*, int) override { return false; }
    int GetPosition() override { return m_position; }
    // The upper limit is the record count itself, so "after the last record" is a legal position:
    // Seek(12) over 10 records gives 10, and ReadNext then fails.
    int Seek(int record) override { return m_position = std::clamp(record, 0, m_records); }
    bool ReadNext() override
    {
        if (m_position >= m_records)
            return false;
        // Remembers the record just read while the position moves on; GetValue uses the former and
        // GetArgValue the latter.
        m_last = m_position++;
        return true;
    }
    double GetValue(int tag) override { return 10.0 * tag + m_last; }
    // Follows the position, so it belongs to the record about to be read: with step 0.5 and start
    // 1, position 6 gives 4.0, but once record 6 has been read it gives 4.5.
    double GetArgValue() override { return m_position * Argument->Step + Argument->Start; }

    int m_records = 10;

private:
    int m_position = 0;
    int m_last = 0;
};

std::vector<double> Values(const vData& series)
{
    std::vector<double> y;
    for (unsigned i = 0; i < series.GetSize(); ++i)
        y.push_back(series.GetValue(i));
    return y;
}
} // namespace

TEST(DLMSTypes, NamesSizesAndAliases)
{
    // Code 1 is accepted as INT16 but named SHORT on the way out, and parsing is case-sensitive,
    // so "short" yields -1.
    EXPECT_EQ(DLMS_ParseType("INT16"), 1);
    EXPECT_EQ(DLMS_ParseType("UINT32"), 12);
    EXPECT_EQ(DLMS_ParseType("COMP"), 15);
    EXPECT_EQ(DLMS_ParseType("short"), -1);
    EXPECT_EQ(DLMS_TypeName(1), "SHORT");
    EXPECT_EQ(DLMS_TypeName(7), "");
    EXPECT_EQ(DLMS_TypeSize(4), 8);
    // Size 0 covers both a computed tag, which stores no bytes, and an invalid code.
    EXPECT_EQ(DLMS_TypeSize(15), 0);
    EXPECT_EQ(DLMS_TypeSize(-1), 0);
    EXPECT_EQ(ConfLibraryName("conf"), "wxConfIni");
    EXPECT_EQ(ConfLibraryName("xml"), "wxConfXml");
    // An unknown format falls back to the JSON library name, whereas an unknown library name gives
    // no back end.
    EXPECT_EQ(ConfLibraryName("anything"), "wxConfJson");
    EXPECT_EQ(CreateConfBase("no_such_backend"), nullptr);
}

// Lists are read from groups numbered 1, 2, 3 and end at the first missing number, so Tags/4 is
// not reached when 3 is absent. If bare and prefixed numbers both exist, the bare ones win: a is
// loaded, x and y are not. A group without a Name is skipped but does not end the list.
TEST(DLMSRoot, NumberedGroupsByNumberOrPrefix)
{
    struct
    {
        const char* name;
        const char* tags;
        std::vector<wxString> expected;
    } cases[] = {
        {"Prefixed", "[Tags/Tag1]\nName=a\n[Tags/Tag2]\nName=b\n", {"a", "b"}},
        {"GapEndsTheList", "[Tags/1]\nName=a\n[Tags/2]\nName=b\n[Tags/4]\nName=d\n", {"a", "b"}},
        {"BareNumbersWin", "[Tags/1]\nName=a\n[Tags/Tag1]\nName=x\n[Tags/Tag2]\nName=y\n", {"a"}},
        {"TagWithoutNameDropped", "[Tags/1]\nName=a\n[Tags/2]\nDesc=no name\n[Tags/3]\nName=c\n", {"a", "c"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestRoot root;
        // Name comes before the groups because an INI key belongs to the last group header above
        // it.
        root.configuration = IniConf(wxString("Name=set\n") + c.tags);
        ASSERT_NE(root.configuration, nullptr);
        EXPECT_TRUE(root.Load());
        std::vector<wxString> names;
        for (const auto& tag : root.tags)
            names.push_back(tag->GetName());
        EXPECT_EQ(names, c.expected);
    }
}

TEST(DLMSRoot, DateKeysAndTheHostsOwnKeys)
{
    TestRoot root;
    root.configuration =
        IniConf("Name=set\nDate=2020-08-24T10:11:12\n[Labels/1]\nText=start\n[Tags/1]\nName=rpm\n"
                "Value=1500\n");
    ASSERT_NE(root.configuration, nullptr);
    ASSERT_TRUE(root.Load());
    EXPECT_EQ(root.Date, wxDateTime(24, wxDateTime::Aug, 2020, 10, 11, 12));
    ASSERT_EQ(root.labels.size(), 1u);
    EXPECT_EQ(root.labels[0].Text, "start");
    ASSERT_EQ(root.tags.size(), 1u);
    EXPECT_EQ(static_cast<DLMS_TagConst&>(*root.tags[0]).Value, 1500.0);
    // No ID is given in the text, so the tag's name serves as its ID.
    EXPECT_EQ(root.tags[0]->GetID(), "rpm");
    // A key the model does not know, written straight into the configuration; Save has to update
    // the existing tree rather than replace it.
    root.Conf()->m_config->Write("/Host/Kept", "yes");

    wxMemoryOutputStream sink;
    wxZipOutputStream zip(sink);
    ASSERT_TRUE(root.Save(zip, wxString()));
    const wxString text = SavedText(*root.configuration);
    EXPECT_TRUE(text.Contains("Date=2020-08-24 10:11:12")) << text;
    EXPECT_TRUE(text.Contains("Kept=yes")) << text;
    EXPECT_FALSE(text.Contains("Index=")) << text;

    TestRoot undated;
    undated.configuration = IniConf("Name=x\nDate=soon\n");
    // Now() has a resolution of one second and IsLaterThan is strict, so the margin keeps the
    // check from failing when both times fall in the same second.
    const wxDateTime before = wxDateTime::Now() - wxTimeSpan::Seconds(5);
    undated.Load();
    EXPECT_TRUE(undated.Date.IsLaterThan(before));
}

// A missing Type takes the stream type passed to Load (e becomes 4), while an unknown name gives
// -1 without failing the load. On saving, Type is written if it differs from the stream type.
TEST(DLMSTagBin, TypeAgainstTheStreamType)
{
    auto conf = IniConf("[a]\nType=INT16\nName=a\n[b]\nType=DOUBLE\nName=b\n[c]\nType=WORD\nName=c\n"
                        "[d]\nType=COMP\nName=d\nFormula=1\n[e]\nName=e\n[e/Tags/1]\nName=gain\nValue=2\n");
    ASSERT_NE(conf, nullptr);
    wxConfigBase* config = conf->Get()->m_config;
    const struct
    {
        const char* group;
        int type;
    } cases[] = {{"a", 1}, {"b", 4}, {"c", -1}, {"d", 15}, {"e", 4}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.group);
        DLMS_TagBin tag(conf->Get());
        // The changer drops what follows the last slash, so "/a/" enters group a; its destructor
        // restores the old path before the next case.
        const wxConfigPathChanger inGroup(config, wxString("/") + c.group + "/");
        EXPECT_TRUE(tag.Load(4));
        EXPECT_EQ(tag.Type, c.type);
    }
    DLMS_TagBin withConstant(conf->Get());
    const wxConfigPathChanger inE(config, "/e/");
    withConstant.Load(4);
    ASSERT_EQ(withConstant.Tags.size(), 1u);
    EXPECT_EQ(withConstant.Tags[0]->Value, 2.0);

    auto out = IniConf();
    DLMS_TagBin shortTag(out->Get());
    shortTag.StreamType = 4;
    shortTag.Type = 1;
    shortTag.Name = "s";
    DLMS_TagBin sameTag(out->Get());
    sameTag.Name = "d";
    {
        const wxConfigPathChanger inS(out->Get()->m_config, "/s/");
        shortTag.Save();
    }
    {
        const wxConfigPathChanger inD(out->Get()->m_config, "/d/");
        sameTag.Save();
    }
    const wxString text = SavedText(*out);
    EXPECT_TRUE(text.Contains("[s]\nType=SHORT")) << text;
    EXPECT_FALSE(text.Contains("[d]\nType")) << text;
}

TEST(DLMSStream, ArgumentFromATagOrAStep)
{
    const char* const tags =
        "[Tags/1]\nName=t\nUnit=s\n[Tags/2]\nName=a\n[Tags/3]\nName=b\nUnit=V\nDesc=probe\n";
    struct
    {
        const char* name;
        wxString argument;
        bool loads;
    } cases[] = {
        {"TagCopiesTheDescription", "[Argument]\nTag=2\nStep=5\n", true},
        {"RegularArgument", "[Argument]\nStep=0.5\nStart=1\nName=time\n", true},
        {"TagOutOfRangeWithoutStep", "[Argument]\nTag=7\n", false},
        {"NoArgumentGroup", "", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestStream stream;
        stream.configuration = IniConf(wxString("Name=w\n") + tags + c.argument);
        ASSERT_NE(stream.configuration, nullptr);
        stream.AddTag("t", -1);
        stream.AddTag("a", -1);
        stream.AddTag("b", -1);
        stream.tags[2]->Unit = "V";
        stream.tags[2]->Desc = "probe";
        EXPECT_EQ(stream.Load(), c.loads);
        if (std::string(c.name) == "TagCopiesTheDescription")
        {
            // Tag counts from 0 although the groups count from 1, so Tag=2 means the third tag, b.
            EXPECT_EQ(stream.Argument->Tag, 2);
            EXPECT_EQ(stream.Argument->Unit, "V");
            EXPECT_EQ(stream.Argument->Desc, "probe");
            // A valid Tag takes precedence over the Step=5 beside it, which comes out as 0.
            EXPECT_EQ(stream.Argument->Step, 0.0);
        }
    }
}

TEST(DLMSStream, SaveNeedsAnArgument)
{
    TestStream stream;
    stream.configuration = IniConf();
    stream.AddTag("a", -1);
    stream.Type = 3;
    wxMemoryOutputStream sink;
    wxZipOutputStream zip(sink);
    EXPECT_FALSE(stream.Save(zip, wxString()));
    // The failed save has already put the stream's own keys into the configuration.
    EXPECT_TRUE(SavedText(*stream.configuration).Contains("Type=FLOAT"));
    EXPECT_FALSE(stream.SetArgumentTag(1));
    EXPECT_TRUE(stream.SetArgumentTag(0));
    EXPECT_TRUE(stream.Save(zip, wxString()));
    EXPECT_TRUE(SavedText(*stream.configuration).Contains("[Argument]\nTag=0"));
}

TEST(DLMSStream, ReadDataSelectionRangeAndOrder)
{
    TestStream stream;
    stream.configuration = IniConf();
    for (const char* name : {"t", "a", "b"})
        stream.AddTag(name, -1);
    ASSERT_TRUE(stream.SetArgumentTag(0));
    // An empty selection means all tags except the argument, leaving a and b, and a count of 0
    // means all records.
    auto all = stream.ReadData({}, 0, 0, 0, -1);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].GetSize(), 10u);
    EXPECT_EQ(all[1].GetValue(3), 23.0);

    stream.SetArgument(0.5, 1.0);
    // Skipping 1 record after each one read gives records 0, 2, 4, 6 and 8, so the argument step
    // doubles from 0.5 to 1.0.
    auto skipped = stream.ReadData({1}, 0, -1, 1, -1);
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(Values(skipped[0]), (std::vector<double>{10, 12, 14, 16, 18}));
    EXPECT_EQ(skipped[0].GetX()->GetStep(), 1.0);

    // SetData stores nothing in this stream, so Length is set by hand to match its 10 records
    // before a read that starts at record 6.
    stream.Length = 10;
    auto tail = stream.ReadData({2}, 6, 3, 0, -1);
    ASSERT_EQ(tail.size(), 1u);
    EXPECT_EQ(Values(tail[0]), (std::vector<double>{26, 27, 28}));
    // The first point carries the argument of record 6.
    EXPECT_EQ(tail[0].GetX()->GetValue(0), 4.0);
}
