// Speed of a report of one large group: 10,000 rows of 8 columns through a small template into memory.

#include "wxUtils/htmlmaps.h"
#include "wxUtils/htmlparser.h"

#include <benchmark/benchmark.h>
#include <wx/mstream.h>

#include <string>

namespace
{
const char* const kColumns[] = {"ID", "Name", "Type", "State", "Value", "Unit", "Date", "Note"};

wxHTMLMaps Rows(int rows)
{
    wxHTMLMaps maps;
    maps.SetValue("Title", "Plant");
    for (int row = 0; row < rows; ++row)
    {
        for (const char* column : kColumns)
            maps.AddListValue("1", column, wxString::Format("%s %d", column, row));
    }
    return maps;
}

std::string Template()
{
    std::string text = "<html><head><title>$(Title)</title></head><body><table>\n$(BEGIN 1)<tr>";
    for (const char* column : kColumns)
        text += std::string("<td>$(") + column + ")</td>";
    text += "$(IF State=State 0)<td>first</td>$(ENDIF)</tr>\n$(END)</table></body></html>\n";
    return text;
}

void BM_ReportOfOneGroup(benchmark::State& state)
{
    const wxHTMLMaps maps = Rows(static_cast<int>(state.range(0)));
    const std::string text = Template();
    size_t written = 0;
    for (auto _ : state)
    {
        wxMemoryInputStream input(text.data(), text.size());
        wxMemoryOutputStream output;
        wxHTMLParser parser;
        parser.SetInput(&input);
        if (!parser.Parse(output, maps))
            state.SkipWithError("the template did not parse");
        written = output.GetLength();
    }
    state.counters["bytes"] = static_cast<double>(written);
}
BENCHMARK(BM_ReportOfOneGroup)->Arg(10000)->Unit(benchmark::kMillisecond);
} // namespace
