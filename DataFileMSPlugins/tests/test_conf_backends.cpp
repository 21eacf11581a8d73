// The configuration back-end modules: each keeps every key of the tree through its own text form.

#include "DataFileMSPlugins/wxconfbase.h"
#include "wxUtils/program_folder.h"

#include <gtest/gtest.h>
#include <wx/sstream.h>

#include <string>

namespace
{
struct BackendCase
{
    const char* base;
    const char* format;
    const char* expectedText; // a piece of the saved text
    const char* invalidText;
};

class Backends : public ::testing::TestWithParam<BackendCase>
{
protected:
    std::unique_ptr<wxConfBaseImpl> Create() const
    {
        SetProgramFolder(KESTRON_PROGRAM_DIR);
        return CreateConfBase(GetParam().base);
    }
};

INSTANTIATE_TEST_SUITE_P(
    Formats, Backends,
    ::testing::Values(BackendCase{"wxConfIni", "ini", "[Streams/1]\nPath=Waveform", "[x\n"},
                      BackendCase{"wxConfJson", "json", "\"Path\": \"Waveform\"", "{\"a\": "},
                      BackendCase{"wxConfXml", "xml", "<entry name=\"Path\">Waveform</entry>",
                                  "<meta><group>"}),
    [](const auto& info) { return std::string(info.param.format); });
} // namespace

TEST_P(Backends, KeepEveryKeyThroughTheirText)
{
    auto conf = Create();
    ASSERT_NE(conf, nullptr);
    EXPECT_EQ(conf->Get()->GetFormat(), GetParam().format);
    ASSERT_TRUE(conf->Get()->New());
    wxConfigBase* config = conf->Get()->m_config;
    config->Write("Name", wxString::FromUTF8("\xD0\x98\xD0\xBC\xD1\x8F \"set\""));
    config->Write("/Streams/1/Path", "Waveform");
    config->Write("/Streams/1/Index", 2L);
    config->Write("/Host/Own/Key", 1.5);
    wxString text;
    wxStringOutputStream output(&text);
    ASSERT_TRUE(conf->Get()->Save(output, wxConvUTF8));
    EXPECT_TRUE(text.Contains(GetParam().expectedText)) << text;

    auto again = Create();
    wxStringInputStream input(text);
    ASSERT_TRUE(again->Get()->Load(input, wxConvUTF8)) << text;
    wxConfigBase* read = again->Get()->m_config;
    EXPECT_EQ(read->Read("/Name", wxString()), wxString::FromUTF8("\xD0\x98\xD0\xBC\xD1\x8F \"set\""));
    EXPECT_EQ(read->Read("/Streams/1/Path", wxString()), "Waveform");
    EXPECT_EQ(read->ReadLong("/Streams/1/Index", 0), 2);
    EXPECT_EQ(read->ReadDouble("/Host/Own/Key", 0.0), 1.5);
}

// Every text is an INI text: only the others can refuse one.
class TextBackends : public Backends
{
};

INSTANTIATE_TEST_SUITE_P(Formats, TextBackends,
                         ::testing::Values(BackendCase{"wxConfJson", "json", "", "{\"a\": "},
                                           BackendCase{"wxConfXml", "xml", "", "<meta><group>"}),
                         [](const auto& info) { return std::string(info.param.format); });

TEST_P(TextBackends, RefuseTextsThatDoNotParse)
{
    auto conf = Create();
    ASSERT_NE(conf, nullptr);
    wxStringInputStream input(GetParam().invalidText);
    EXPECT_FALSE(conf->Get()->Load(input, wxConvUTF8));
}
