// The pixels of a marker's shape as runs along its rows, in the order of a row-by-row scan (rows top to
// bottom, columns left to right): statistics read them directly, and a toolkit region is made of them only
// where one is asked for.
#pragma once

#include <wx/region.h>

#include <cstdint>
#include <vector>

// Columns first to end - 1 of row.
struct sPixelRun
{
    std::int32_t row;
    std::int32_t first;
    std::int32_t end;
};

using PixelRuns = std::vector<sPixelRun>;

// Appends to runs the runs of pixels (column, row), firstColumn <= column < endColumn and
// firstRow <= row < endRow, for which isSet (column, row) holds, row by row from the top.
template <class IsSet>
void AppendRuns(std::int64_t firstColumn, std::int64_t endColumn, std::int64_t firstRow, std::int64_t endRow,
                IsSet isSet, PixelRuns& runs)
{
    for (std::int64_t row = firstRow; row < endRow; ++row)
    {
        std::int64_t column = firstColumn;
        while (column < endColumn)
        {
            if (!isSet(column, row))
            {
                ++column;
                continue;
            }
            const std::int64_t start = column;
            while (column < endColumn && isSet(column, row))
                ++column;
            runs.push_back({static_cast<std::int32_t>(row), static_cast<std::int32_t>(start),
                            static_cast<std::int32_t>(column)});
        }
    }
}

// The toolkit region of the runs' pixels.
wxRegion RegionOfRuns(const PixelRuns& runs);
