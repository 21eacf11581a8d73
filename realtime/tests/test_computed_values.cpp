// Computed values: the argument record a user function is called with, the results of a block, the lists
// in the configuration, the row label, the finding of a value's function and the number formats.

#include "realtime/acquisition/adcdata.h"
#include "realtime/computed/comp_format.h"
#include "realtime/computed/comp_value.h"
#include "testsupport/log_capture.h"
#include "testsupport/memory_config.h"
#include "testsupport/scoped_locale.h"
#include "wxUtils/program_folder.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/dynlib.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Runs computed values against a real plug-in library and checks how they are stored, labelled and
// formatted. Function names an entry of the library, Value loads it and binds it to a domain, and
// Block supplies the channels that Compute passes to the entry one after another. The record the
// entry received is read back through LastRecord, so a test has to load, compute and then look.
// The list tests write functions and values to an in-memory configuration and read them again.
const wxString kLibrary = wxString(KESTRON_TEST_PLUGIN_DIR) + "/user_functions";

// Leaves the entry unresolved. Calling Load is up to the test, so the same helper also serves the
// cases of a function that was not found.
sCompFunction Function(const wxString& name, const wxString& entry, int domain = kDomainAny)
{
    sCompFunction f;
    f.DllName = kLibrary;
    f.FunName = entry;
    f.Name = name;
    f.Domain = domain;
    return f;
}

// The parameters are assigned after SetFunction because SetFunction replaces them with zeros, one
// per parameter name of the function. In the other order they would be lost.
sCompValue Value(const wxString& entry, int domain, const std::vector<double>& params = {})
{
    sCompValue value;
    sCompFunction f = Function("F", entry);
    EXPECT_TRUE(f.Load());
    value.SetFunction(f, domain, 'V');
    value.Params = params;
    return value;
}

// A block whose channel j has j as its first sample and 10 + j as its first line, states 40 + j and sensor
// letters A, V, S, A, ...
struct Block
{
    // length has to be at least 2: a block of 1 sample has 1 / 2 = 0 lines, and there would be no
    // first line to write to.
    Block(int channels, int length, double freq1)
    {
        params.Length = length;
        params.Freq1 = freq1;
        for (int j = 0; j < channels; ++j)
        {
            params.AddChannel(j, 0, "AVS"[j % 3]);
            params.Chans.back().State = 40 + j;
            waves.emplace_back(static_cast<size_t>(length), 0.5);
            lines.emplace_back(static_cast<size_t>(length / 2), 0.25);
            waves.back()[0] = j;
            lines.back()[0] = 10 + j;
        }
        // The pointers are taken in a second pass, when both outer vectors have stopped growing.
        for (int j = 0; j < channels; ++j)
        {
            wavePointers.push_back(waves[j].data());
            linePointers.push_back(lines[j].data());
        }
        // 6 is the window type and 24.5 the rotation frequency; the record tests look for both.
        data = std::make_unique<ADCData>(params, 6, 24.5, wavePointers.data(), linePointers.data());
    }
    sMeasParams params;
    std::vector<std::vector<double>> waves, lines;
    std::vector<double*> wavePointers, linePointers;
    // Declared last and so destroyed first, while the sample and line vectors it was built from
    // still exist.
    std::unique_ptr<ADCData> data;
};

const sUserFuncArg& LastRecord()
{
    // This handle is released on return, so the reference is good only while the library stays
    // loaded through another one, such as that of the function under test.
    wxDynamicLibrary library(UserLibraryPath(kLibrary), wxDL_NOW);
    auto last = reinterpret_cast<const void* (*)()>(library.GetSymbol("LastRecord"));
    EXPECT_NE(last, nullptr);
    return *static_cast<const sUserFuncArg*>(last());
}
} // namespace

TEST(UserFunctionRecord, KeepsTheDocumentedLayout)
{
    // What the README tells library writers: a 44-byte header on 64 bits, ten parameters.
    EXPECT_EQ(offsetof(sUserFuncArg, DX), 8u);
    EXPECT_EQ(offsetof(sUserFuncArg, Len), 24u);
    EXPECT_EQ(offsetof(sUserFuncArg, Navg), 28u);
    EXPECT_EQ(offsetof(sUserFuncArg, rangeUse), 31u);
    EXPECT_EQ(offsetof(sUserFuncArg, unit), 32u);
    EXPECT_EQ(offsetof(sUserFuncArg, kind), 34u);
    EXPECT_EQ(offsetof(sUserFuncArg, flags), 35u);
    EXPECT_EQ(offsetof(sUserFuncArg, outUnit), 36u);
    EXPECT_EQ(offsetof(sUserFuncArg, sourceKind), 38u);
    EXPECT_EQ(offsetof(sUserFuncArg, paramCount), 40u);
    EXPECT_EQ(offsetof(sUserFuncArg, params), 44u);
    // 44 + 10 * 8 = 124, with no padding. The doubles start at 44, which is no multiple of 8, so
    // the record has to stay packed. Libraries are built separately against these offsets, and a
    // moved field would make them read wrong values without any compile error.
    EXPECT_EQ(sizeof(sUserFuncArg), 124u);
}

// domain, length and params go in; the fields after them are what the record must show.
struct RecordCase
{
    const char* name;
    int domain;
    int length;
    size_t params;
    int count;
    // The line spacing for a spectrum, the sample interval for a waveform.
    double step;
    char kind;
    // The window type expected in flags, 0 for a waveform because no window applies to it.
    int window;
    int paramCount;
};

class UserFunctionCall : public ::testing::TestWithParam<RecordCase>
{
};

TEST_P(UserFunctionCall, FillsTheRecordForTheDomain)
{
    const RecordCase& c = GetParam();
    std::vector<double> params;
    // Each parameter carries its position in its value, so a shifted or swapped one is noticed.
    for (size_t k = 0; k < c.params; ++k)
        params.push_back(100.0 + k);
    const sCompValue value = Value("EchoFirst", c.domain, params);
    const Block block(3, c.length, 25600);
    double results[3] = {};
    ASSERT_TRUE(value.Compute(*block.data, results));
    const sUserFuncArg& last = LastRecord();
    // Copied to locals first: the EXPECT macros take their arguments by reference, and a reference
    // cannot be bound to a misaligned field of a packed record.
    const int count = last.Len, paramCount = last.paramCount, rows = last.Navg;
    EXPECT_EQ(count, c.count);
    const double step = last.DX, rotation = last.F0;
    EXPECT_DOUBLE_EQ(step, c.step);
    EXPECT_EQ(last.kind, c.kind);
    EXPECT_EQ(last.sourceKind, c.kind);
    EXPECT_EQ(last.flags, c.window);
    EXPECT_EQ(paramCount, c.paramCount);
    for (int k = 0; k < c.paramCount; ++k)
    {
        const double param = last.params[k]; // packed: read by value
        EXPECT_EQ(param, 100.0 + k);
    }
    EXPECT_DOUBLE_EQ(rotation, 24.5);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(last.outUnit, 'V');
    // The last channel's: its state and sensor letter.
    EXPECT_EQ(last.rangeUse, 42);
    EXPECT_EQ(last.unit, 'S');
    EXPECT_EQ(last.reserved, 0);
    EXPECT_EQ(last.pad0, 0);
    EXPECT_EQ(last.pad1, 0);
    // Each channel's own data.
    const bool spectrum = c.kind == 'S';
    // With 10 added to the first line of each channel, the results also tell whether the entry was
    // given the lines or the samples.
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(results[j], spectrum ? 10 + j : j) << j;
}

// 1025 samples give 1025 / 2 = 512 lines, but their spacing is still 25600 / 1025, not 25600 /
// 1024. 2048 samples give 25600 / 2048 = 12.5. Of twelve parameters the first ten are passed and
// counted, since the record has room for no more. The case names become part of the test names, so
// they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserFunctionCall,
    ::testing::Values(
        RecordCase{"OddLengthSpectrum", kDomainSpectrum, 1025, 0, 512, 25600.0 / 1025, 'S', 6, 0},
        RecordCase{"Waveform", kDomainTime, 1024, 3, 1024, 1.0 / 25600, 'T', 0, 3},
        RecordCase{"TwelveParametersPassTen", kDomainSpectrum, 2048, 12, 1024, 12.5, 'S', 6, 10}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(ComputedValue, StopsAtTheFirstChannelThatFails)
{
    // EchoFirst fails where the first sample equals its parameter: on channel 2 of four.
    const sCompValue value = Value("EchoFirst", kDomainTime, {2.0});
    const Block block(4, 64, 1000);
    // The -1 filling shows which results were written. Channels 0 and 1 return their first
    // samples, channel 2 starts with 2.0 and fails, and channel 3 is not reached.
    double results[4] = {-1, -1, -1, -1};
    EXPECT_FALSE(value.Compute(*block.data, results));
    EXPECT_EQ(results[0], 0);
    EXPECT_EQ(results[1], 1);
    EXPECT_EQ(results[2], -1);
    EXPECT_EQ(results[3], -1);
}

// A value that was given no function must report failure before it touches the caller's result.
TEST(ComputedValue, WithoutAnEntryFails)
{
    sCompValue value;
    const Block block(1, 64, 1000);
    double result = -1;
    EXPECT_FALSE(value.Compute(*block.data, &result));
    EXPECT_EQ(result, -1);
}

TEST(ComputedValue, ComputesAnRms)
{
    const sCompValue value = Value("Rms", kDomainTime);
    const Block block(1, 4, 1000); // samples 0, 0.5, 0.5, 0.5
    double result = 0;
    ASSERT_TRUE(value.Compute(*block.data, &result));
    // 3 * 0.25 = 0.75 is divided by all 4 samples, not by 3, which gives about 0.433.
    EXPECT_DOUBLE_EQ(result, std::sqrt(0.75 / 4));
}

TEST(UserFunction, LoadsRelativeNamesFromTheProgramFolderAndKeepsAnEarlierEntry)
{
    LogCapture log;
    SetProgramFolder(KESTRON_TEST_PLUGIN_DIR);
    sCompFunction f = Function("F", "Rms");
    f.DllName = "user_functions";
    ASSERT_TRUE(f.Load());
    // Kept for comparison: a Load that fails must leave the entry found earlier in place, so a
    // mistyped name does not disable a working function.
    const UserFunction entry = f.entry;
    // A library that does not exist, no name at all, and a name with an extension that does not
    // belong here.
    for (const char* name : {"no_such_library", "", "user_functions.dll"})
    {
        f.DllName = name;
        EXPECT_FALSE(f.Load()) << name;
        EXPECT_EQ(f.entry, entry) << name;
    }
    f.DllName = "user_functions";
    // The library is found this time and the lookup of the entry fails, so the error has to name
    // the function.
    f.FunName = "NoSuchFunction";
    EXPECT_FALSE(f.Load());
    EXPECT_EQ(f.entry, entry);
    EXPECT_TRUE(log.HasErrorContaining("NoSuchFunction"));
}

struct LabelCase
{
    const char* name;
    int functionDomain;
    int valueDomain;
    const char* label;
};

TEST(ComputedValue, LabelNamesTheDomainAndTheQuantity)
{
    // The function's own domain decides the letter. The value's domain counts only when the
    // function accepts any, as in the last two rows.
    const std::vector<LabelCase> cases = {{"Spectrum", kDomainSpectrum, kDomainTime, "RMS (S, V)"},
                                          {"Time", kDomainTime, kDomainSpectrum, "RMS (T, V)"},
                                          {"AnyAsSpectrum", kDomainAny, kDomainSpectrum, "RMS (S, V)"},
                                          {"AnyAsTime", kDomainAny, kDomainTime, "RMS (T, V)"}};
    for (const LabelCase& c : cases)
    {
        sCompValue value;
        value.Name = "RMS";
        value.AVS = 'V';
        value.function.Domain = c.functionDomain;
        value.Domain = c.valueDomain;
        EXPECT_EQ(value.GetLabel(), c.label) << c.name;
    }
}

TEST(ComputedValue, SetFunctionTakesTheFunctionsDomainUnlessAny)
{
    sCompValue value;
    // Three old parameters, while the function names two: SetFunction has to resize the list and
    // clear it, leaving {0, 0}.
    value.Params = {1, 2, 3};
    sCompFunction f = Function("T", "Rms", kDomainTime);
    f.Params.Add("a");
    f.Params.Add("b");
    // The result tells only whether the function has an entry. Domain, letter and parameters are
    // taken over even when it is false.
    EXPECT_FALSE(value.SetFunction(f, kDomainSpectrum, 'A')); // unresolved
    EXPECT_EQ(value.Domain, kDomainTime);
    EXPECT_EQ(value.GetLabel().Right(6), "(T, A)");
    EXPECT_EQ(value.Params, (std::vector<double>{0, 0}));
    f.Domain = kDomainAny;
    // Load comes before SetFunction because the value takes over the entry as it is at that
    // moment.
    ASSERT_TRUE(f.Load());
    EXPECT_TRUE(value.SetFunction(f, kDomainSpectrum, 'S'));
    EXPECT_EQ(value.Domain, kDomainSpectrum);
    EXPECT_EQ(value.AVS, 'S');
    EXPECT_EQ(value.function.entry, f.entry);
}

TEST(FindCompFunction, FindsByNameOrPicksOrAppends)
{
    std::vector<sCompFunction> list;
    sCompFunction unresolved = Function("U", "Rms");
    // An unresolved function is not appended, so an empty list has nothing to offer and the index
    // is -1.
    EXPECT_EQ(FindCompFunction(list, unresolved), -1);
    sCompFunction resolved = Function("R", "Rms");
    ASSERT_TRUE(resolved.Load());
    // No name matches, but this function has an entry, so it is added and its new index returned.
    EXPECT_EQ(FindCompFunction(list, resolved), 0);
    ASSERT_EQ(list.size(), 1u);
    // "U" is not in the list and cannot be added, so the index of an existing function is given
    // instead.
    EXPECT_EQ(FindCompFunction(list, unresolved), 0);
    list.push_back(Function("Second", "Rms"));
    // The name alone decides; the differing entry name "Other" does not prevent the match.
    EXPECT_EQ(FindCompFunction(list, Function("Second", "Other")), 1);
    EXPECT_EQ(FindCompFunction(list, Function("second", "Rms")), 0); // names compare exactly
    EXPECT_EQ(list.size(), 2u);
}

TEST(ComputedLists, ReadNumberedGroupsUpToAGapAndKeepAnEntryWhoseLibraryIsMissing)
{
    LogCapture log;
    const wxString lib = kLibrary;
    // Numbering starts at 1 and the first gap ends a list: with no group 3, "Unread" in group 4 is
    // not loaded. An empty parameter name ends the list in the same way, so the first function
    // keeps F1 and loses F3.
    const MemoryConfig config(
        "[Functions/1]\nDllName=" + lib +
        "\nFunName=Rms\nName=RMS\nDomain=2\n"
        "[Functions/1/Params/1]\nName=F1\n[Functions/1/Params/2]\nName=\n[Functions/1/Params/3]\nName=F3\n"
        "[Functions/2]\nDllName=missing_library\nFunName=Rms\nName=Lost\n"
        "[Functions/2/Params/1]\nName=Gain\n"
        "[Functions/4]\nDllName=" +
        lib +
        "\nFunName=Rms\nName=Unread\n"
        "[Computed/1]\nName=Gone\nFormat=%.2f\nDomain=2\nAVS=S\n"
        "[Computed/1/Function]\nDllName=missing_library\nFunName=Rms\nName=Lost\n"
        "[Computed/1/Params/1]\nValue=2.5\n"
        "[Computed/2]\nAVS=\n[Computed/2/Function]\nDllName=" +
        lib +
        "\nFunName=EchoFirst\nName=Echo\n"
        "[Computed/2/Params/1]\nValue=1.5\n[Computed/2/Params/2]\nValue=3\n");
    wxConfigBase* cfg = wxConfigBase::Get();
    std::vector<sCompFunction> functions;
    std::vector<sCompValue> values;
    LoadFunctions(cfg, functions);
    LoadComputed(cfg, values);
    // The loaders move through groups and have to return to the path they started from, or later
    // relative reads would look in the wrong place.
    EXPECT_EQ(cfg->GetPath(), "");
    ASSERT_EQ(functions.size(), 2u);
    EXPECT_EQ(functions[0].Name, "RMS");
    EXPECT_EQ(functions[0].Domain, kDomainTime);
    EXPECT_EQ(functions[0].Params, wxArrayString(1, "F1"));
    EXPECT_NE(functions[0].entry, nullptr);
    EXPECT_EQ(functions[1].Name, "Lost");
    // A missing library costs the function its entry but not its place, name or parameters, so it
    // can be saved again unharmed.
    EXPECT_EQ(functions[1].entry, nullptr);
    EXPECT_EQ(functions[1].Params, wxArrayString(1, "Gain"));
    EXPECT_TRUE(log.HasErrorContaining("missing_library"));

    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].Name, "Gone");
    EXPECT_EQ(values[0].Format, "%.2f");
    EXPECT_EQ(values[0].AVS, 'S');
    EXPECT_EQ(values[0].Params, std::vector<double>{2.5});
    EXPECT_EQ(values[0].function.entry, nullptr);
    // From here on the fallbacks: this group stores no name, format or domain, and its empty AVS
    // counts as 'A'.
    EXPECT_EQ(values[1].Name, "Name");
    EXPECT_EQ(values[1].Format, "%.3g");
    EXPECT_EQ(values[1].Domain, kDomainSpectrum);
    EXPECT_EQ(values[1].AVS, 'A');
    // The stored function lists no parameter names, yet both values are read: their number comes
    // from the Params groups of the value itself.
    EXPECT_EQ(values[1].Params, (std::vector<double>{1.5, 3}));
    EXPECT_NE(values[1].function.entry, nullptr);

    // Written back whole, the entry whose library is missing with its parameters, and read again alike.
    SaveFunctions(cfg, functions);
    SaveComputed(cfg, values);
    // Two functions are saved, so higher numbers must be gone. If group 4 stayed, a third function
    // saved later would close the gap and bring "Unread" back into the list.
    EXPECT_FALSE(cfg->HasGroup("Functions/3"));
    EXPECT_FALSE(cfg->HasGroup("Functions/4"));
    EXPECT_EQ(cfg->Read("Functions/2/Params/1/Name"), "Gain");
    EXPECT_EQ(cfg->Read("Computed/1/Function/DllName"), "missing_library");
    EXPECT_EQ(cfg->Read("Computed/2/AVS"), "A");
    std::vector<sCompFunction> functionsAgain;
    std::vector<sCompValue> valuesAgain;
    LoadFunctions(cfg, functionsAgain);
    LoadComputed(cfg, valuesAgain);
    ASSERT_EQ(functionsAgain.size(), 2u);
    EXPECT_EQ(functionsAgain[1].Params, wxArrayString(1, "Gain"));
    ASSERT_EQ(valuesAgain.size(), 2u);
    EXPECT_EQ(valuesAgain[0].Params, std::vector<double>{2.5});
    EXPECT_EQ(valuesAgain[1].Params, (std::vector<double>{1.5, 3}));
    EXPECT_EQ(valuesAgain[1].function.Name, "Echo");
}

TEST(ComputedLists, ValuesInTheConfigurationAreInTheCNotation)
{
    // In this locale plain number formatting would write "2,5", which a program running under
    // another locale could misread.
    const ScopedLocale comma("de_DE.UTF-8", LC_NUMERIC);
    const MemoryConfig config;
    sCompValue value;
    value.Params = {2.5};
    SaveComputed(wxConfigBase::Get(), {value});
    EXPECT_EQ(wxConfigBase::Get()->Read("Computed/1/Params/1/Value"), "2.5");
}

// applied is what IsValueFormat answers; text is the output in either case, from the format itself
// or from the replacement.
struct FormatCase
{
    const char* format;
    double value;
    bool applied;
    std::string text;
};

TEST(ValueFormat, AppliesOneFloatingConversionAndReplacesAnyOther)
{
    // An accepted format has at most one conversion, and that one must take a double. Text without
    // any is accepted too, and then the value is not shown. The rest would make printf read
    // arguments that are not passed (%*g, %.3g%g), take the double for another type (%s, %d, %Lf)
    // or write to memory (%n). They are replaced by %.3g, so 1234.5 under "%s" becomes "1.23e+03".
    const std::vector<FormatCase> cases = {
        {"%.3g", 1.5, true, "1.5"},
        {"%8.2f V", 2.0, true, "    2.00 V"},
        {"%+e", 1.0, true, "+1.000000e+00"},
        {"%#.4G", 0.5, true, "0.5000"},
        {"%lf", 0.25, true, "0.250000"},
        {"%.1f %%", 12.34, true, "12.3 %"},
        {"%%", 3.0, true, "%"},
        {"plain text", 3.0, true, "plain text"},
        {"", 3.0, true, ""},
        {"%s", 1234.5, false, "1.23e+03"},
        {"%n", 1.0, false, "1"},
        {"%*g", 2.0, false, "2"},
        {"%.3g%g", 2.0, false, "2"},
        {"%d", 2.0, false, "2"},
        {"%", 2.0, false, "2"},
        {"%.*f", 2.0, false, "2"},
        {"%Lf", 2.0, false, "2"},
        {"50%", 2.0, false, "2"},
    };
    for (const FormatCase& c : cases)
    {
        EXPECT_EQ(IsValueFormat(c.format), c.applied) << c.format;
        EXPECT_EQ(FormatValue(c.format, c.value), wxString(c.text)) << c.format;
    }
}

// Shown text follows the locale, unlike stored values, and the replacement for a refused format
// does so as well.
TEST(ValueFormat, ShowsTheLocalesNotation)
{
    const ScopedLocale comma("de_DE.UTF-8", LC_NUMERIC);
    EXPECT_EQ(FormatValue("%.2f", 1.5), "1,50");
    EXPECT_EQ(FormatValue("%s", 1.5), "1,5");
}
