/*
 * Turns each stream of a measurement set into a page that holds its own copies of the series and
 * borrowed pointers to the set's tags. ReadSetPages separates the argument's tag from the plots'
 * tags, passes each series through HostCopy, and only then places the labels, since their x comes
 * from the first copied series.
 */
#include "realtime/files/set_pages.h"

#include "DataFileMSPlugins/dlms_containers.h"

#include <algorithm>

std::vector<SetPage> ReadSetPages(DLMS_RootBase& root)
{
    std::vector<SetPage> pages;
    for (const std::unique_ptr<DLMS_StreamBase>& stream : root.streams)
    {
        SetPage page;
        page.group = stream->Path;
        page.title = stream->Name.empty() ? stream->Path : stream->Name;
        page.name = stream->Name;
        const int argumentTag = stream->Argument ? stream->Argument->Tag : -1;
        for (size_t t = 0; t < stream->tags.size(); ++t)
        {
            if (static_cast<int>(t) != argumentTag)
                page.tags.push_back(stream->tags[t].get());
        }
        page.argument = argumentTag >= 0 && static_cast<size_t>(argumentTag) < stream->tags.size()
                            ? stream->tags[static_cast<size_t>(argumentTag)].get()
                            : stream->Argument.get();
        for (const vData& series : stream->ReadData({}, 0, -1, 0, -1))
            page.series.push_back(HostCopy(series));
        // The pointer is taken after the last push_back, which could have moved the series.
        const vData* first = page.series.empty() ? nullptr : &page.series.front();
        for (const DLMS_Label& label : stream->labels)
        {
            // A label outside the first series, such as index 100 of 100 records, is dropped.
            if (first && first->GetX() && label.Index >= 0 &&
                static_cast<unsigned>(label.Index) < first->GetSize())
                page.labels.push_back(
                    {label.Text, first->GetX()->GetValue(static_cast<unsigned>(label.Index))});
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

vData HostCopy(const vData& series)
{
    const unsigned n = series.GetSize();
    const unsigned columns = std::max(series.GetColumns(), 1u);
    const double* values = series.GetData();
    std::vector<double> y(values, values + static_cast<size_t>(n) * columns);
    const vDataArg* x = series.GetX();
    const double step = x ? x->GetStep() : 0.0;
    // A step other than 0 keeps the argument regular, as start and step; otherwise each argument
    // value is copied, and a series without an argument gets zeros.
    if (step != 0.0)
        return vData(step, n > 0 ? x->GetValue(0) : 0.0, std::move(y), columns);
    std::vector<double> arguments(n);
    for (unsigned k = 0; k < n && x; ++k)
        arguments[k] = x->GetValue(k);
    return vData(std::move(arguments), std::move(y), columns);
}
