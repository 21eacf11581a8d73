// The configuration back-end modules: each keeps every key of the tree through its own text form.

#include "DataFileMSPlugins/wxconfbase.h"
#include "testsupport/scoped_locale.h"
#include "wxUtils/program_folder.h"

#include <gtest/gtest.h>
#include <wx/sstream.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
struct BackendCase
{
    const char* base;
    const char* format;
    const char* expectedText; // a piece of the saved text
    const char* invalidText;
    const char* oldNumberText; // the key Step = 0,001 as a host with a decimal comma wrote it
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
    ::testing::Values(BackendCase{"wxConfIni", "ini", "[Streams/1]\nPath=Waveform", "[x\n", "Step=0,001\n"},
                      BackendCase{"wxConfJson", "json", "\"Path\": \"Waveform\"",
                                  "{\"a\": ", "{\"Step\": \"0,001\"}"},
                      BackendCase{"wxConfXml", "xml", "<entry name=\"Path\">Waveform</entry>",
                                  "<meta><group>", "<meta><entry name=\"Step\">0,001</entry></meta>"}),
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

// A meta written under a decimal-comma locale opens under any other: numbers are written in the C notation
// whatever the locale, in as many digits as they need, and the old comma form is read too.
TEST_P(Backends, NumbersInTheCNotationWhateverTheLocale)
{
    const std::vector<double> numbers = {0.001, 1.5, -2.5e-300, 123456789.125, 1.0 / 3.0};
    for (const char* locale : {"de_DE.UTF-8", "ru_RU.UTF-8"})
    {
        wxString text;
        {
            const ScopedLocale comma(locale);
            auto conf = Create();
            ASSERT_TRUE(conf->Get()->New());
            for (size_t i = 0; i < numbers.size(); ++i)
                conf->Get()->m_config->Write(wxString::Format("/Argument/N%zu", i), numbers[i]);
            conf->Get()->m_config->Write("/Argument/Float", 0.25f);
            wxStringOutputStream output(&text);
            ASSERT_TRUE(conf->Get()->Save(output, wxConvUTF8));
        }
        EXPECT_TRUE(text.Contains("0.001")) << locale << "\n" << text;
        EXPECT_FALSE(text.Contains("0,001")) << locale << "\n" << text;
        for (const char* reader : {"C", locale})
        {
            const ScopedLocale reading(reader);
            auto again = Create();
            wxStringInputStream input(text);
            ASSERT_TRUE(again->Get()->Load(input, wxConvUTF8)) << text;
            for (size_t i = 0; i < numbers.size(); ++i)
                EXPECT_EQ(again->Get()->m_config->ReadDouble(wxString::Format("/Argument/N%zu", i), 0.0),
                          numbers[i])
                    << "written under " << locale << ", read under " << reader;
            EXPECT_EQ(again->Get()->m_config->ReadDouble("/Argument/Float", 0.0), 0.25);
        }
    }
    for (const char* reader : {"C", "de_DE.UTF-8", "ru_RU.UTF-8"})
    {
        const ScopedLocale reading(reader);
        auto old = Create();
        wxStringInputStream input(GetParam().oldNumberText);
        ASSERT_TRUE(old->Get()->Load(input, wxConvUTF8));
        EXPECT_EQ(old->Get()->m_config->ReadDouble("/Step", 0.0), 0.001) << reader;
    }
}

// A meta is a few KiB: a larger text is refused by the size its stream states and by what it gives.
TEST_P(Backends, RefuseATextAboveTheMetaBound)
{
    const std::string blanks = std::string(2 << 20, ' ') + GetParam().oldNumberText;
    auto conf = Create();
    wxStringInputStream stated(wxString::FromUTF8(blanks));
    EXPECT_FALSE(conf->Get()->Load(stated, wxConvUTF8));

    // A stream that states no size.
    class Unsized : public wxInputStream
    {
    public:
        explicit Unsized(size_t size) : m_left(size) {}
        wxFileOffset GetLength() const override { return wxInvalidOffset; }

    protected:
        size_t OnSysRead(void* buffer, size_t size) override
        {
            const size_t n = std::min(size, m_left);
            std::memset(buffer, ' ', n);
            m_left -= n;
            if (n == 0)
                m_lasterror = wxSTREAM_EOF;
            return n;
        }

    private:
        size_t m_left;
    } unsized(64 << 20);
    EXPECT_FALSE(conf->Get()->Load(unsized, wxConvUTF8));
}

// Every text is an INI text: only the others can refuse one.
class TextBackends : public Backends
{
};

INSTANTIATE_TEST_SUITE_P(Formats, TextBackends,
                         ::testing::Values(BackendCase{"wxConfJson", "json", "", "{\"a\": ", ""},
                                           BackendCase{"wxConfXml", "xml", "", "<meta><group>", ""}),
                         [](const auto& info) { return std::string(info.param.format); });

TEST_P(TextBackends, RefuseTextsThatDoNotParse)
{
    auto conf = Create();
    ASSERT_NE(conf, nullptr);
    wxStringInputStream input(GetParam().invalidText);
    EXPECT_FALSE(conf->Get()->Load(input, wxConvUTF8));
}

// Groups nested far deeper than a meta has them: refused while the text is read, before the toolkit builds
// (and frees, recursively) a tree of that depth.
TEST(XmlBackend, RefusesADeeplyNestedDocument)
{
    SetProgramFolder(KESTRON_PROGRAM_DIR);
    auto conf = CreateConfBase("wxConfXml");
    ASSERT_NE(conf, nullptr);
    std::string deep = "<meta>";
    for (int i = 0; i < 120000; ++i)
        deep += "<g>";
    for (int i = 0; i < 120000; ++i)
        deep += "</g>";
    deep += "</meta>";
    wxStringInputStream input(deep);
    EXPECT_FALSE(conf->Get()->Load(input, wxConvUTF8));

    // Markup inside comments, sections and attribute values does not count; a document type is no meta.
    wxStringInputStream quoted("<meta><!-- <a><a> --><![CDATA[<b>]]><?pi <c>?>"
                               "<entry name=\"a>b\">x</entry><group name='g'/></meta>");
    ASSERT_TRUE(conf->Get()->Load(quoted, wxConvUTF8));
    EXPECT_EQ(conf->Get()->m_config->Read("/a>b", wxString()), "x");
    wxStringInputStream typed(
        "<!DOCTYPE meta [<!ENTITY e \"x\">]><meta><entry name=\"a\">&e;</entry></meta>");
    EXPECT_FALSE(conf->Get()->Load(typed, wxConvUTF8));
}
