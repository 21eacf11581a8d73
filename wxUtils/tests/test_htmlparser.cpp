// Report templates filled from memory: text copying, value macros, conditions, repeated blocks, and the
// included files that need a folder of their own.

#include "wxUtils/htmlmaps.h"
#include "wxUtils/htmlparser.h"

#include "testsupport/log_capture.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Values = std::vector<std::pair<std::string, std::string>>;

// One template, the plain values to fill it and what must come out. The result is Parse's answer,
// true unless set. A null error means that nothing may be logged, so a false result without an
// error text stands for a report that ends silently.
struct Case
{
    const char* what;
    std::string text;
    Values values;
    std::string expected;
    bool result = true;
    const char* error = nullptr;
};

wxString Utf8(const std::string& text)
{
    return wxString::FromUTF8(text.data(), text.size());
}

// Plain values of the case, and tables every case may use: g has three rows by its first column a (b and
// c are shorter and longer), plants names a nested table per row, and the one row of self names self.
wxHTMLMaps MakeMaps(const Values& values)
{
    wxHTMLMaps maps;
    for (const auto& [name, value] : values)
        maps.SetValue(Utf8(name), Utf8(value));
    // Column a decides the row count, three. Column b then lacks rows 1 and 2, and c3 can be
    // fetched by index but belongs to no row of a repeated block.
    for (const char* a : {"a0", "a1", "a2"})
        maps.AddListValue("g", "a", a);
    maps.AddListValue("g", "b", "b0");
    for (const char* c : {"c0", "c1", "c2", "c3"})
        maps.AddListValue("g", "c", c);
    const std::pair<const char*, const char*> plants[] = {{"Pump", "pumps"}, {"Fan", "fans"}};
    for (const auto& [name, sub] : plants)
    {
        maps.AddListValue("plants", "name", name);
        maps.AddListValue("plants", "sub", sub);
    }
    maps.AddListValue("pumps", "n", "p1");
    maps.AddListValue("pumps", "n", "p2");
    maps.AddListValue("fans", "n", "f1");
    maps.AddListValue("fans", "n", Utf8("вентилятор"));
    // With one row, a block over self runs its body once, so nesting such blocks adds depth
    // without multiplying the output.
    maps.AddListValue("self", "sub", "self");
    return maps;
}

struct Rendered
{
    bool result;
    std::string text;
};

Rendered Render(wxInputStream& input, const wxHTMLMaps& maps)
{
    wxMemoryOutputStream output;
    wxHTMLParser parser;
    EXPECT_TRUE(parser.SetInput(&input));
    const bool result = parser.Parse(output, maps);
    std::string text(output.GetLength(), '\0');
    output.CopyTo(text.data(), text.size());
    return {result, text};
}

Rendered Render(const std::string& text, const wxHTMLMaps& maps)
{
    // The stream reads straight from the text without copying it, which holds because the text
    // outlives the call below.
    wxMemoryInputStream input(text.data(), text.size());
    return Render(input, maps);
}

void RunCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const LogCapture log;
        const Rendered rendered = Render(c.text, MakeMaps(c.values));
        EXPECT_EQ(rendered.text, c.expected);
        EXPECT_EQ(rendered.result, c.result);
        if (c.error != nullptr)
            EXPECT_TRUE(log.HasErrorContaining(c.error));
        else
            EXPECT_TRUE(log.Errors().empty());
    }
}

// Both are matched as substrings of the logged error; the second names repeated blocks and so
// tells their limit from the one on conditions.
const char* const kTooDeep = "deeper than 16 levels";
const char* const kBlocksTooDeep = "nests repeated blocks deeper than 16 levels";

std::string Repeat(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

std::string NestedIfs(int depth, const std::string& body)
{
    return Repeat("$(IF A)", depth) + body + Repeat("$(ENDIF)", depth);
}

// A template stream that can be read but not repositioned, like a pipe.
class ForwardOnlyStream : public wxInputStream
{
public:
    explicit ForwardOnlyStream(const std::string& text) : m_text(text) {}

protected:
    // Hands out what is left, at most size bytes, and reports the end only on a call that finds
    // nothing: for a text of 20 characters and a larger buffer the first call returns 20, the next
    // 0 with wxSTREAM_EOF. The position never passes the text's length, which keeps the start
    // given to copy valid.
    size_t OnSysRead(void* buffer, size_t size) override
    {
        const size_t n = std::min(size, m_text.size() - m_position);
        m_text.copy(static_cast<char*>(buffer), n, m_position);
        m_position += n;
        if (n == 0)
            m_lasterror = wxSTREAM_EOF;
        return n;
    }

private:
    std::string m_text;
    size_t m_position = 0;
};
} // namespace

TEST(HTMLMaps, MissingValuesAnswerWithTheirName)
{
    const wxHTMLMaps maps = MakeMaps({{"A", "1"}});
    EXPECT_EQ(maps.GetValue("A"), "1");
    EXPECT_EQ(maps.GetValue("Z"), "Z");
    // Row 3 exists in column c though the group has only rows 0 to 2. Past the end of column b, or
    // below zero, the column's name comes back.
    EXPECT_EQ(maps.GetListValue("g", "c", 3), "c3");
    EXPECT_EQ(maps.GetListValue("g", "b", 1), "b");
    EXPECT_EQ(maps.GetListValue("g", "a", -1), "a");
    EXPECT_EQ(maps.GetListValue("g", "z", 0), "z");
    EXPECT_EQ(maps.GetListValue("nogroup", "a", 0), "a");
    // Rows follow the column that sorts first by character code: "Z" before "a".
    wxHTMLMaps ordered;
    ordered.AddListValue("t", "a", "1");
    ordered.AddListValue("t", "Z", "1");
    ordered.AddListValue("t", "Z", "2");
    // Z sorts first and has two cells, so the count is 2; by order of adding it would be 1, from
    // column a.
    EXPECT_EQ(ordered.GetRowCount("t"), 2);
    EXPECT_EQ(maps.GetRowCount("g"), 3);
    EXPECT_EQ(maps.GetRowCount("nogroup"), 0);
}

TEST(HTMLMaps, SetValuesReplacesSameNamedValuesOnly)
{
    wxHTMLMaps maps = MakeMaps({{"A", "1"}, {"B", "2"}});
    maps.SetValues({{"B", "two"}, {"C", "3"}});
    EXPECT_EQ(maps.GetValue("A"), "1");
    EXPECT_EQ(maps.GetValue("B"), "two");
    EXPECT_EQ(maps.GetValue("C"), "3");
    // Groups are no plain values: a pair of a group's name leaves the group's rows.
    maps.SetValues({{"g", "x"}});
    EXPECT_EQ(maps.GetRowCount("g"), 3);
}

TEST(HTMLMaps, SetListValueReplacesOnlyAnExistingCell)
{
    wxHTMLMaps maps = MakeMaps({});
    EXPECT_TRUE(maps.SetListValue("g", "c", 3, "last"));
    EXPECT_EQ(maps.GetListValue("g", "c", 3), "last");
    EXPECT_EQ(maps.GetListValue("g", "c", 2), "c2");
    // Beyond a column, in a missing column or group: nothing is added, so no row count changes.
    EXPECT_FALSE(maps.SetListValue("g", "b", 1, "x"));
    EXPECT_FALSE(maps.SetListValue("g", "b", -1, "x"));
    EXPECT_FALSE(maps.SetListValue("g", "z", 0, "x"));
    EXPECT_FALSE(maps.SetListValue("nogroup", "a", 0, "x"));
    EXPECT_EQ(maps.GetListValue("g", "b", 1), "b");
    EXPECT_EQ(maps.GetRowCount("g"), 3);
    EXPECT_EQ(maps.FindGroup("nogroup"), nullptr);
}

TEST(HTMLParser, CopiesTextByteForByte)
{
    // A dollar starts a macro only directly before a bracket, and in $$(A) the first dollar takes
    // the second with it, so the rest is plain text. An empty macro ends the report there with the
    // result still true. A misspelt keyword is looked up whole, as the name INCLUD x, which has no
    // value.
    RunCases({
        {"bytes that are no UTF-8", "<p>\xff\xfe\x80 \xc3</p>\n", {}, "<p>\xff\xfe\x80 \xc3</p>\n"},
        {"dollar before other bytes and at the end", "$x $ 5$", {}, "$x $ 5$"},
        {"two dollars make no macro", "$$(A) x", {{"A", "1"}}, "$$(A) x"},
        {"empty macro ends the report", "x$()y$(A)", {{"A", "1"}}, "x"},
        {"misspelt keyword writes its text", "$(INCLUD x)", {}, "INCLUD x"},
    });
}

TEST(HTMLParser, ValueMacros)
{
    // An undefined name writes itself, and an empty default is no default: A= is then the name. A
    // byte sequence that is no character is dropped from the name together with the bytes it
    // takes. The overlong forms c1 81 and e0 81 81 would both decode to the letter A, making the
    // name AA with the value 2; the expected 1 shows that they were dropped.
    RunCases({
        {"defined", "[$(A)]", {{"A", "1"}}, "[1]"},
        {"undefined writes its name", "[$(A)]", {}, "[A]"},
        {"default", "[$(A=none)]", {}, "[none]"},
        {"default not used", "[$(A=none)]", {{"A", "1"}}, "[1]"},
        {"empty default", "[$(A=)]", {}, "[A=]"},
        {"leading space", "[$( A)]", {{"A", "1"}}, "[ A]"},
        {"unterminated at the end", "x$(A", {{"A", "1"}}, "x1"},
        {"END outside a block", "$(END)|", {}, "END|"},
        {"END outside a block, defined", "$(END)|", {{"END", "fin"}}, "fin|"},
        {"UTF-8 name and value", "$(Имя)", {{"Имя", "Насос №1"}}, "Насос №1"},
        // The ")" inside a three-byte sequence does not end the macro; the broken sequence adds nothing.
        {"bracket inside a sequence", "$(A\xe2)x)", {{"A", "1"}}, "1"},
        {"lone bytes above ASCII add nothing", "$(A\x80\xff)", {{"A", "1"}}, "1"},
        // Sequences that are no character add nothing either, whatever they would decode to.
        {"overlong form", "$(A\xc1\x81)", {{"A", "1"}, {"AA", "2"}}, "1"},
        {"overlong three bytes", "$(A\xe0\x81\x81)", {{"A", "1"}, {"AA", "2"}}, "1"},
        {"surrogate", "$(A\xed\xa0\x80)", {{"A", "1"}}, "1"},
        {"above U+10FFFF", "$(A\xf4\x90\x80\x80)", {{"A", "1"}}, "1"},
        {"lead byte beyond four bytes", "$(A\xf5\x80\x80\x80)", {{"A", "1"}}, "1"},
        {"continuation missing", "$(A\xc3x)", {{"A", "1"}}, "1"},
        {"largest code point", "$(A\xf4\x8f\xbf\xbf)", {{"A\xf4\x8f\xbf\xbf", "2"}}, "2"},
        {"values are not escaped", "$(A)", {{"A", "<b>&</b>"}}, "<b>&</b>"},
    });
}

TEST(HTMLParser, Conditions)
{
    const std::string chain = "$(IF A)1$(ELIF B)2$(ELSE)3$(ENDIF).";
    // A condition on a bare name holds when the value differs from the name. An undefined name
    // answers with itself and so is false, as is A with the value A. With an equals sign the texts
    // themselves are compared, so neither 01 nor a 1 after a space equals 1. In a chain the first
    // branch that holds wins: with both A and B set, only 1 is written.
    RunCases({
        {"undefined", "$(IF A)x$(ENDIF).", {}, "."},
        {"value is its own name", "$(IF A)x$(ENDIF).", {{"A", "A"}}, "."},
        {"defined", "$(IF A)x$(ENDIF).", {{"A", "1"}}, "x."},
        {"negated undefined", "$(IF !A)x$(ENDIF).", {}, "x."},
        {"dollar before the name", "$(IF $A)x$(ENDIF).", {{"A", "1"}}, "x."},
        {"comparison", "$(IF A=1)x$(ENDIF).", {{"A", "1"}}, "x."},
        {"comparison leading zero", "$(IF A=1)x$(ENDIF).", {{"A", "01"}}, "."},
        {"comparison leading space", "$(IF A=1)x$(ENDIF).", {{"A", " 1"}}, "."},
        {"negated comparison", "$(IF !A=1)x$(ENDIF).", {{"A", "2"}}, "x."},
        {"chain: A and B", chain, {{"A", "1"}, {"B", "1"}}, "1."},
        {"chain: A only", chain, {{"A", "1"}}, "1."},
        {"chain: B only", chain, {{"B", "1"}}, "2."},
        {"chain: neither", chain, {}, "3."},
        {"nested in a false branch", "$(IF !A)$(IF B)x$(ELSE)y$(ENDIF)$(ENDIF).", {{"A", "1"}}, "."},
        {"without ENDIF", "$(IF A)x$(A)", {{"A", "1"}}, "x1"},
    });
}

TEST(HTMLParser, NestingAndDirectivesWithoutBlock)
{
    // Levels count in switched-off branches too, so one false IF around 16 more makes 17 and stops
    // the report. Two runs of 16 side by side pass, as each ENDIF gives its level back. A stray
    // ELSE only silences what follows, with the result still true; a stray ENDIF at the top ends
    // the report and makes it false. After a stray ENDIF in a block, 17 levels still have to fail,
    // which they would not if the count had sunk below zero.
    RunCases({
        {"16 deep", NestedIfs(16, "x") + ".", {{"A", "1"}}, "x."},
        {"17 deep stops the report", NestedIfs(17, "x") + ".", {{"A", "1"}}, "", false, kTooDeep},
        {"17 deep in a switched-off branch",
         "$(IF B)" + NestedIfs(16, "x") + "$(ENDIF).",
         {{"A", "1"}},
         "",
         false,
         kTooDeep},
        {"16 deep twice in a row", NestedIfs(16, "x") + NestedIfs(16, "y") + ".", {{"A", "1"}}, "xy."},
        {"ENDIF ends the report", "a$(ENDIF)b", {}, "a", false},
        // The block ends at the ENDIF, so its END is read at the top, where it is a value.
        {"ENDIF leaves the depth at zero",
         "$(BEGIN g)$(ENDIF)$(END)" + NestedIfs(17, "x"),
         {{"A", "1"}},
         "END",
         false,
         kTooDeep},
        {"ELSE writes nothing after it", "a$(ELSE)b$(ENDIF)c", {}, "a", false},
        {"ELIF writes nothing of its branch", "a$(ELIF A)b$(ENDIF)c", {{"A", "1"}}, "a", false},
        {"ELSE after a closed block", "$(IF A)x$(ENDIF)$(ELSE)y", {{"A", "1"}}, "x"},
    });
}

// Blocks and branch chains as deep as a template of a few hundred kilobytes makes them: each level is
// bounded, and a long chain of branches is no deeper than one branch.
TEST(HTMLParser, DeepTemplatesEndWithoutExhaustingTheStack)
{
    const auto blocks = [](const std::string& begin, int depth)
    { return Repeat(begin, depth) + "x" + Repeat("$(END)", depth) + "."; };
    // Z is undefined, so the IF and each repeated ELIF are false and the outcome rests on A: y
    // with it, e without.
    const auto chain = [](int length)
    { return "$(IF Z)0" + Repeat("$(ELIF Z)z", length) + "$(ELIF A)y$(ELSE)e$(ENDIF)."; };
    // The limit is on nesting, so 20000 branches side by side pass while 17 blocks do not, whether
    // they are switched off or find their group through $sub. In the block over g the whole chain
    // runs for three rows and gives "y." three times.
    RunCases({
        {"16 blocks", blocks("$(BEGIN self)", 16), {}, "x."},
        {"17 blocks stop the report", blocks("$(BEGIN self)", 17), {}, "", false, kBlocksTooDeep},
        {"17 blocks in a switched-off branch",
         "$(IF Z)" + blocks("$(BEGIN self)", 17) + "$(ENDIF)",
         {},
         "",
         false,
         kBlocksTooDeep},
        {"group that names itself, 17 deep",
         "$(BEGIN self)" + blocks("$(BEGIN $sub)", 16),
         {},
         "",
         false,
         kBlocksTooDeep},
        {"20000 blocks", blocks("$(BEGIN self)", 20000), {}, "", false, kBlocksTooDeep},
        {"20000 branches", chain(20000), {{"A", "1"}}, "y."},
        {"20000 branches, none taken", chain(20000), {}, "e."},
        {"20000 branches in a block", "$(BEGIN g)" + chain(20000) + "$(END)", {{"A", "1"}}, "y.y.y."},
    });
}

TEST(HTMLParser, RepeatedBlocks)
{
    // A missing cell falls back to the plain value of that name, then to the default or the name
    // itself: column b gives b0, B, B with a plain b and b0, b, b without. A group written as $sub
    // takes its name from the current row, so the Pump row runs over pumps. In the chain, row 0
    // has b and gives 1, row 1 has neither b nor c2 and gives 3, row 2 gives 2. Without an END
    // only the first row is written.
    RunCases({
        {"rows by the first column",
         "$(BEGIN g)[$(a)$(b)$(c)]$(END).",
         {{"b", "B"}},
         "[a0b0c0][a1Bc1][a2Bc2]."},
        {"missing cell without value", "$(BEGIN g)$(b),$(END)", {}, "b0,b,b,"},
        {"plain value inside a block", "$(BEGIN g)$(A)$(END)", {{"A", "1"}}, "111"},
        {"default inside a block", "$(BEGIN g)$(b=-)$(END)", {}, "b0--"},
        {"no rows, nested blocks",
         "x$(BEGIN none)[$(BEGIN g)$(a)$(END)$(A)]$(END)y$(A)",
         {{"A", "1"}},
         "xy1"},
        {"group named by the row",
         "$(BEGIN plants)$(name):$(BEGIN $sub)$(n),$(END);$(END)",
         {},
         "Pump:p1,p2,;Fan:f1,вентилятор,;"},
        {"condition per row", "$(BEGIN g)$(IF c=c1)[$(a)]$(ELSE)$(c)$(ENDIF)$(END)", {}, "c0[a1]c2"},
        {"chain per row", "$(BEGIN g)$(IF b)1$(ELIF c=c2)2$(ELSE)3$(ENDIF)$(END)", {}, "132"},
        {"without END", "$(BEGIN g)$(a)", {}, "a0"},
        {"group name is not looked up outside a block", "$(BEGIN $g)x$(END)y", {}, "y"},
    });
}

TEST(HTMLParser, ParsingAgainStartsAtDepthZero)
{
    const wxHTMLMaps maps = MakeMaps({{"A", "1"}});
    // Sixteen levels are still open when the first template ends, just at the limit. Were they
    // still counted in the second run, its first IF would already be too deep.
    const std::string unclosed = Repeat("$(IF A)", 16);
    const std::string nested = NestedIfs(16, "x");
    wxMemoryInputStream first(unclosed.data(), unclosed.size());
    wxMemoryInputStream second(nested.data(), nested.size());
    wxMemoryOutputStream output;
    wxHTMLParser parser;
    ASSERT_TRUE(parser.SetInput(&first));
    EXPECT_TRUE(parser.Parse(output, maps));
    ASSERT_TRUE(parser.SetInput(&second));
    EXPECT_TRUE(parser.Parse(output, maps));
    EXPECT_EQ(output.GetLength(), 1);
}

TEST(HTMLParser, StreamsThatCannotServe)
{
    wxHTMLParser parser;
    wxMemoryInputStream readInput("x", 1);
    // The first read takes the only byte and the second meets the end, so the stream is no longer
    // in a good state when SetInput gets it.
    readInput.GetC();
    readInput.GetC();
    EXPECT_FALSE(parser.SetInput(&readInput));
    EXPECT_FALSE(parser.SetInput(nullptr));

    wxLogNull quiet;
    wxFFileOutputStream badOutput("/nonexistent-folder/report.html");
    const std::string text = "report";
    wxMemoryInputStream input(text.data(), text.size());
    ASSERT_TRUE(parser.SetInput(&input));
    EXPECT_FALSE(parser.Parse(badOutput, wxHTMLMaps()));
}

// The template is read once, so the rows of a block need no seeking back in it.
TEST(HTMLParser, BlocksOnAStreamThatCannotSeekBack)
{
    ForwardOnlyStream input("$(BEGIN g)$(a)$(END)");
    const Rendered block = Render(input, MakeMaps({}));
    EXPECT_TRUE(block.result);
    EXPECT_EQ(block.text, "a0a1a2");

    ForwardOnlyStream plain("$(A)$(IF A)x$(ENDIF)");
    const Rendered rendered = Render(plain, MakeMaps({{"A", "1"}}));
    EXPECT_TRUE(rendered.result);
    EXPECT_EQ(rendered.text, "1x");
}

namespace
{
// Templates and reports as files. Included templates are found relative to the current directory, so each
// test works in a folder of its own and returns to where it was.
class HTMLParserFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(m_folder.string()));
    }
    // Runs before the fixture's members are destroyed, so the process has left the folder by the
    // time m_files ends.
    void TearDown() override { wxSetWorkingDirectory(m_previous); }

    void Write(const std::string& name, const std::string& text)
    {
        // The temporary stream is closed at the end of the statement, so the file is complete when
        // a template is read.
        std::ofstream(m_folder / name, std::ios::binary) << text;
    }
    std::string Read(const std::string& name)
    {
        std::ifstream file(m_folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

private:
    const TempFolder m_files{"htmlparser"};
    const std::filesystem::path m_folder{m_files.Path()};
    wxString m_previous;
};
} // namespace

TEST_F(HTMLParserFiles, IncludedFiles)
{
    Write("part.html", "<$(A)>");
    Write("row.html", "<$(a)>");
    Write("deep.html", NestedIfs(16, "d"));
    Write("deeper.html", NestedIfs(17, "d"));
    Write("blocks.html", Repeat("$(BEGIN self)", 16) + "b" + Repeat("$(END)", 16));
    Write("self.html", "[$(INCLUDE self.html)]");
    // A file that is still being included is not entered again: ping opens pong, whose include of
    // ping adds nothing, which gives (ping(pong)).
    Write("ping.html", "(ping$(INCLUDE pong.html))");
    Write("pong.html", "(pong$(INCLUDE ping.html))");
    Write("twice.html", "{$(INCLUDE twice.html)}{$(INCLUDE twice.html)}");
    // Twenty files, each including the next. The sixteenth is the last to be read; its own include
    // adds nothing and the report goes on without an error.
    for (int i = 1; i <= 20; ++i)
        Write("chain" + std::to_string(i) + ".html", "<$(INCLUDE chain" + std::to_string(i + 1) + ".html)>");
    // Levels of conditions start anew in each file, so 16 around an included 16 pass. Repeated
    // blocks are counted across files, so one block around the 16 of blocks.html makes 17 and
    // stops the report.
    RunCases({
        {"plain", "x$(INCLUDE part.html)y", {{"A", "1"}}, "x<1>y"},
        {"quoted name with a space", "$(INCLUDE \"my part.html\")", {{"A", "1"}}, "<1>"},
        {"missing file", "x$(INCLUDE missing.html)y", {}, "xy"},
        {"switched-off branch", "$(IF A)$(INCLUDE part.html)$(ENDIF).", {}, "."},
        {"in a branch in a block", "$(BEGIN g)$(IF a)$(INCLUDE row.html)$(ENDIF)$(END)", {}, "<a0><a1><a2>"},
        {"each file has its own levels", NestedIfs(16, "$(INCLUDE deep.html)"), {{"A", "1"}}, "d"},
        {"repeated blocks count over included files",
         "$(BEGIN self)$(INCLUDE blocks.html)$(END)",
         {},
         "",
         false,
         kBlocksTooDeep},
        {"too deep inside an included file stops the report",
         "x$(INCLUDE deeper.html)y",
         {{"A", "1"}},
         "x",
         false,
         kTooDeep},
        {"including itself", "$(INCLUDE self.html)", {}, "[]"},
        {"including itself twice", "$(INCLUDE twice.html)", {}, "{}{}"},
        {"including each other", "$(INCLUDE ping.html)", {}, "(ping(pong))"},
        {"a chain deeper than 16 files", "$(INCLUDE chain1.html)", {}, Repeat("<", 16) + Repeat(">", 16)},
    });
}

TEST_F(HTMLParserFiles, ReportFromTemplateFile)
{
    Write("template.html", "<ul>$(BEGIN g)<li>$(IF c=c1)$(a)$(ELSE)$(c)$(ENDIF)</li>$(END)</ul>");
    {
        // Plain file streams read and write unbuffered: the rows must still seek back correctly.
        wxFileInputStream input("template.html");
        // Closed at the end of this scope, before Read opens the report.
        wxFileOutputStream output("report.html");
        wxHTMLParser parser;
        ASSERT_TRUE(parser.SetInput(&input));
        EXPECT_TRUE(parser.Parse(output, MakeMaps({})));
    }
    EXPECT_EQ(Read("report.html"), "<ul><li>c0</li><li>a1</li><li>c2</li></ul>");
}

// Inclusions that would run for minutes or for ever without limits: files that include each other over and
// over, one file under many names, and files that are no templates at all.
TEST_F(HTMLParserFiles, IncludesThatWouldNeverEnd)
{
    std::string all;
    for (int i = 1; i <= 8; ++i)
        all += "$(INCLUDE link" + std::to_string(i) + ".html)";
    // Names the same file through two spellings of its path and eight links. What counts is the
    // file and not the name it is reached by, so a single a is written.
    Write("one.html", "a$(INCLUDE ./one.html)$(INCLUDE .//one.html)" + all);
    for (int i = 1; i <= 8; ++i)
        std::filesystem::create_symlink("one.html", "link" + std::to_string(i) + ".html");
    // Opening a pipe that nobody writes to would normally wait for ever, so it has to be refused
    // without such an open.
    ASSERT_EQ(mkfifo("pipe.html", 0600), 0);
    std::filesystem::create_directory("folder.html");
    Write("large.html", std::string(16 * 1024 * 1024 + 1, 'x'));
    const char* const notRegular = "is no regular file";
    // A refused file costs only its own text: the rest of the report is written and the result
    // stays true. In a block the file is included once per row, as the inclusion of the row before
    // has ended by then.
    RunCases({
        {"one file under many names", "$(INCLUDE one.html)", {}, "a"},
        {"one file under many names in a block", "$(BEGIN g)$(INCLUDE link3.html)$(END)", {}, "aaa"},
        {"a device", "x$(INCLUDE /dev/zero)y", {}, "xy", true, notRegular},
        {"a pipe", "x$(INCLUDE pipe.html)y", {}, "xy", true, notRegular},
        {"a folder", "x$(INCLUDE folder.html)y", {}, "xy", true, notRegular},
        {"a file beyond the size limit", "x$(INCLUDE large.html)y", {}, "xy", true, "larger than 16 MiB"},
    });

    // Nine files that each include all nine: over 100,000 inclusions, stopped at that many.
    std::string each;
    // Since a file is not entered again while it is open, the inclusions from f0 number 1, 8, 56
    // and so on, up to 40320 at the ninth level, 109601 in all. Nesting stays at nine files, below
    // the limit of 16, so only the limit on the total can stop this.
    for (int i = 0; i < 9; ++i)
        each += "$(INCLUDE f" + std::to_string(i) + ".html)";
    for (int i = 0; i < 9; ++i)
        Write("f" + std::to_string(i) + ".html", "f" + each);
    const LogCapture log;
    const Rendered rendered = Render("$(INCLUDE f0.html)", MakeMaps({}));
    // Unlike a refused file, reaching this limit fails the whole report.
    EXPECT_FALSE(rendered.result);
    EXPECT_TRUE(log.HasErrorContaining("includes files more than 100000 times"));
}
