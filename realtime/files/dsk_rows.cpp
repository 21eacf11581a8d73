/*
 * Turns channel series and an optional argument column into rows, as text or as binary records,
 * and sends them to a checked file or an output stream. WriteDskRows picks the form from the
 * format code, while WriteDskRecords sends binary only. Both binary paths share the WriteBinary
 * template, whose sink hides where the bytes go and answers whether to go on. Rows collect in a
 * memory buffer first, so the target gets blocks of about 64 KB instead of a call per value.
 */
#include "realtime/files/dsk_rows.h"

#include "realtime/files/checked_file.h"

#include <cstdio>

namespace
{
// Column 0 of a series, read without a call per value.
struct Column
{
    // The column keeps a raw pointer into the series, so the series must stay alive and unchanged
    // while it is used.
    explicit Column(const vData& series)
        : values(series.GetData()), size(series.GetSize()), columns(series.GetColumns())
    {
    }
    // Values lie row by row, so column 0 of row 2 in a series of 3 columns is values[6]; a row
    // past the end, or a series without data, gives 0.
    double At(size_t row) const { return row < size && values ? values[row * columns] : 0.0; }

    const double* values;
    size_t size;
    size_t columns;
};

std::vector<Column> Columns(const DskRows& rows)
{
    std::vector<Column> columns;
    columns.reserve(rows.columns.size());
    for (const vData* series : rows.columns)
        columns.emplace_back(*series);
    return columns;
}

double ArgumentAt(const vData& series, size_t row)
{
    const vDataArg* argument = series.GetX();
    return argument && row < series.GetSize() ? argument->GetValue(static_cast<unsigned>(row)) : 0.0;
}

// Rows printed into a buffer that goes to the file whenever it is nearly full.
void WriteText(CheckedFile& file, const DskRows& rows, bool lineFeeds)
{
    constexpr size_t kFlushAt = 1 << 16;
    std::string buffer;
    // The size is checked after a whole row, so the text may pass kFlushAt by one row; the extra
    // 4096 bytes hold 256 values of 16 characters before the buffer has to grow.
    buffer.reserve(kFlushAt + 4096);
    char number[64];
    const std::vector<Column> columns = Columns(rows);
    const ScopedCNotation inC;
    for (size_t k = rows.first; k < rows.first + rows.count && file.IsOk(); ++k)
    {
        if (rows.argument)
        {
            // The width of 15 is a minimum: the longest number in this format has 20 characters,
            // which with the tab still fits into number, so n is the length really written.
            const int n = std::snprintf(number, sizeof number, "%15.13g\t", ArgumentAt(*rows.argument, k));
            buffer.append(number, static_cast<size_t>(n));
        }
        for (const Column& column : columns)
        {
            const int n = std::snprintf(number, sizeof number, "%15.10g\t", column.At(k));
            buffer.append(number, static_cast<size_t>(n));
        }
        if (lineFeeds)
            buffer += '\n';
        if (buffer.size() >= kFlushAt)
        {
            file.Write(buffer);
            buffer.clear();
        }
    }
    file.Write(buffer);
}

// Binary records into sink, which takes (bytes, size) and answers whether it still writes.
template <class T, class A, class Sink>
void WriteBinary(const DskRows& rows, Sink&& sink)
{
    constexpr size_t kFlushAt = 1 << 16;
    std::vector<char> buffer;
    buffer.reserve(kFlushAt + 4096);
    auto put = [&buffer](const void* bytes, size_t size)
    {
        const char* begin = static_cast<const char*>(bytes);
        buffer.insert(buffer.end(), begin, begin + size);
    };
    const std::vector<Column> columns = Columns(rows);
    bool writing = true;
    for (size_t k = rows.first; k < rows.first + rows.count && writing; ++k)
    {
        if (rows.argument)
        {
            const A x = static_cast<A>(ArgumentAt(*rows.argument, k));
            put(&x, sizeof x);
        }
        for (const Column& column : columns)
        {
            const T value = static_cast<T>(column.At(k));
            put(&value, sizeof value);
        }
        if (buffer.size() >= kFlushAt)
        {
            // A failed block ends the loop, and the flag also keeps the remainder from being sent
            // after it.
            writing = sink(buffer.data(), buffer.size());
            buffer.clear();
        }
    }
    if (writing)
        sink(buffer.data(), buffer.size());
}

void WriteBinary(CheckedFile& file, const DskRows& rows, int format)
{
    auto sink = [&file](const void* bytes, size_t size)
    {
        file.Write(bytes, size);
        return file.IsOk();
    };
    // The data file keeps the argument as a double in both forms.
    if (format == kDskFloat)
        WriteBinary<float, double>(rows, sink);
    else
        WriteBinary<double, double>(rows, sink);
}
} // namespace

const char* DskFormatName(int format)
{
    return format == kDskFloat ? "FLOAT" : format == kDskDouble ? "DOUBLE" : "ASCII";
}

bool WriteDskRows(const wxString& path, const DskRows& rows, int format)
{
    CheckedFile file(path);
    if (format == kDskFloat || format == kDskDouble)
        WriteBinary(file, rows, format);
    else
    {
        if (format == kDskText && !rows.header.empty())
            file.Write(rows.header + "\n");
        WriteText(file, rows, format == kDskText);
    }
    // Close also reports a failed open or write, so the calls above need no checks of their own.
    return file.Close();
}

bool WriteDskRecords(wxOutputStream& out, const DskRows& rows, int format)
{
    auto sink = [&out](const void* bytes, size_t size)
    {
        out.Write(bytes, size);
        return out.IsOk();
    };
    // In a stream too the argument is a DOUBLE tag: time stamps lose whole seconds as floats.
    if (format == kDskFloat)
        WriteBinary<float, double>(rows, sink);
    else
        WriteBinary<double, double>(rows, sink);
    return out.IsOk();
}
