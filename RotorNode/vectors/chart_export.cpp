/*
 * Writes the visible rows of a chart as a descriptor and a table. WriteChartExport takes the step
 * and the row range from plot 0's argument and hands the same values to WriteDescriptor and
 * WriteTable, so the two files agree. A step of 0 means the argument has explicit values: the
 * descriptor then declares a hidden channel 0 and the table starts each row with the argument. The
 * descriptor comes first, and the table is not begun unless that succeeded.
 */
#include "RotorNode/vectors/chart_export.h"

#include <wx/filename.h>
#include <wx/strconv.h>

#include <fstream>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>

namespace
{
// The streams are opened in binary mode, so this pair reaches the file as it stands; text mode on
// Windows would expand the line feed once more.
constexpr char kEol[] = "\r\n";

// Each line of text but the last ended by a backslash, as a descriptor value that goes on.
wxString Continued(const wxString& text)
{
    wxString out = text;
    // "A\nB" becomes "A\" and "B" on two lines, and WriteLine then turns the line feed between
    // them into CR LF.
    out.Replace("\n", "\\\n");
    return out;
}

// A descriptor line "key=value" of a text that may hold line feeds: each ends a line with CR LF.
void WriteLine(std::ostream& out, const std::string& key, const wxString& value)
{
    std::string text = ToCodePage1251(value);
    out << key << '=';
    for (char c : text)
    {
        if (c == '\n')
            out << kEol;
        else
            out << c;
    }
    out << kEol;
}

// "%<width>.<precision>g" in the C notation.
std::string Number(double value, int width, int precision)
{
    std::ostringstream text;
    // The global C++ locale could bring a decimal comma or digit grouping, which would break the
    // table's numbers.
    text.imbue(std::locale::classic());
    // Width is a minimum and precision counts significant digits, so a long value is not cut: with
    // 15 and 13, -1.234567890123e-05 takes 19 characters.
    text << std::setw(width) << std::setprecision(precision) << value;
    return text.str();
}

// "%14.14s": cut to 14 characters, right-aligned in 14.
std::string Column(const wxString& name)
{
    // Cut after the conversion, so the limit counts bytes of the file, and the subtraction below
    // cannot go under 0. A name of 5 characters gets 9 spaces before it.
    const std::string text = ToCodePage1251(name).substr(0, 14);
    return std::string(14 - text.size(), ' ') + text;
}

bool WriteDescriptor(const wxString& path, const ChartExport& data, double step, int first)
{
    std::ofstream out(path.fn_str(), std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out << "[File]" << kEol;
    WriteLine(out, "Name", wxFileName(path).GetName() + ".dat");
    WriteLine(out, "Format", "ASCII");
    out << kEol << "[Exp]" << kEol;
    // A title "Trend\nA\nB" gives ExpNum "Trend" and ExpSubNum "A" continued by "B"; Description
    // repeats all three lines.
    WriteLine(out, "ExpNum", data.title.BeforeFirst('\n'));
    WriteLine(out, "ExpSubNum", Continued(data.title.AfterFirst('\n')));
    // Without a space in dateTime the whole text goes to Date and Time stays empty.
    WriteLine(out, "Date", data.dateTime.BeforeFirst(' '));
    WriteLine(out, "Time", data.dateTime.AfterFirst(' '));
    WriteLine(out, "Description", Continued(data.title));
    WriteLine(out, "ArgName", data.argName);
    WriteLine(out, "ArgUnit", data.argUnit);
    WriteLine(out, "ArgForm", data.argFormat);
    // An even argument is stored as step and offset instead of a column. The offset is the
    // argument at the first exported row, not data.min, as the visible range may begin between two
    // rows.
    if (step != 0)
    {
        const vDataArg* argument = data.argument->GetX();
        out << "Step=" << wxString::FromCDouble(step).ToStdString() << kEol;
        out << "Offset="
            << wxString::FromCDouble(argument->GetValue(static_cast<unsigned>(first))).ToStdString() << kEol
            << kEol;
    }
    else
        out << "Arg=0" << kEol << kEol;
    // The order of this list is the order of the table's columns: channel 0 first when the
    // argument is explicit, then data.channels as they stand.
    out << "[Chans]" << kEol;
    if (step == 0)
        out << "Chan=0" << kEol;
    for (const ExportChannel& channel : data.channels)
        out << "Chan=" << channel.number << kEol;
    if (step == 0)
    {
        out << kEol << "[0]" << kEol;
        WriteLine(out, "Name", data.argName);
        out << "Hide=true" << kEol;
    }
    for (const ExportChannel& channel : data.channels)
    {
        out << kEol << '[' << channel.number << ']' << kEol;
        WriteLine(out, "Name", channel.name);
        WriteLine(out, "Unit", channel.unit);
        WriteLine(out, "FormatStr", channel.format);
        WriteLine(out, "Description", channel.description);
        // Hex and the fill character stay set on the stream, so both are put back; otherwise
        // channel 10 would next be headed [A]. The width of 8 keeps leading zeros, as in
        // 0x00FF8000.
        out << "Color=0x" << std::uppercase << std::hex << std::setw(8) << std::setfill('0') << channel.colour
            << std::dec << std::setfill(' ') << kEol;
    }
    // Closing flushes the buffer, so a write that fails this late, as on a full disk, still shows
    // in the test below.
    out.close();
    return !out.fail();
}

bool WriteTable(const wxString& path, const ChartExport& data, double step, int first, int last)
{
    std::ofstream out(path.fn_str(), std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    const vDataArg* argument = data.argument->GetX();
    out << '!';
    if (step == 0)
        out << Column(data.argName) << '\t';
    for (const ExportChannel& channel : data.channels)
        out << Column(channel.name) << '\t';
    out << kEol;
    // Both ends are included: first equal to last writes one row.
    for (int row = first; row <= last; ++row)
    {
        const unsigned r = static_cast<unsigned>(row);
        if (step == 0)
            out << Number(argument->GetValue(r), 15, 13) << '\t';
        for (const ExportChannel& channel : data.channels)
        {
            // A channel may have fewer rows than plot 0's argument. Its missing values are written
            // as NaN, so the later columns keep their places.
            const double value = r < channel.data->GetSize() ? channel.data->GetValue(r)
                                                             : std::numeric_limits<double>::quiet_NaN();
            out << Number(value, 15, 10) << '\t';
        }
        out << kEol;
    }
    out.close();
    return !out.fail();
}
} // namespace

// The path changes only when it has no extension. The comparison minds case, so "DSK" gives false.
bool DskPathFromChoice(wxString& path)
{
    const wxFileName name(path);
    if (!name.HasExt())
    {
        path += ".dsk";
        return true;
    }
    return name.GetExt() == "dsk";
}

wxString DatPath(const wxString& dskPath)
{
    // Only the last extension is replaced: "run.1.dsk" gives "run.1.dat", the same name
    // WriteDescriptor puts in its [File] section.
    const wxFileName name(dskPath);
    return name.GetPathWithSep() + name.GetName() + ".dat";
}

bool WriteChartExport(const wxString& dskPath, const ChartExport& data)
{
    // Checked before either file is opened, so an export without an argument or rows leaves
    // existing files untouched.
    const vDataArg* argument = data.argument ? data.argument->GetX() : nullptr;
    if (!argument || data.argument->GetSize() == 0)
        return false;
    const double step = argument->GetStep();
    // The range is widened to whole rows: with arguments 0, 10, 20, 30 and a view from 12 to 18,
    // rows 1 and 2 are exported.
    const int first = argument->FindIndex(data.min, -1);
    const int last = argument->FindIndex(data.max, 1);
    return WriteDescriptor(dskPath, data, step, first) &&
           WriteTable(DatPath(dskPath), data, step, first, last);
}
