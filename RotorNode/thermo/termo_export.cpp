/*
 * Writes a rectangle of a thermogram's temperatures as padded text cells. The printf formats are
 * built once from the cell width and precision; Append then adds formatted cells to a line buffer
 * that is written row by row until the first short write.
 */
#include "RotorNode/thermo/termo_export.h"

#include "devices/camera/deviceirbase.h"

#include <wx/ffile.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <clocale>
#include <cstdio>
#include <locale.h>
#include <string>

namespace
{
// printf with the C notation's decimal point for as long as it lives, whatever the process locale is.
class CNumbers
{
public:
    // uselocale switches the calling thread alone, so other threads keep their number format.
    CNumbers() : m_old(uselocale(CLocale())) {}
    ~CNumbers() { uselocale(m_old); }
    CNumbers(const CNumbers&) = delete;
    CNumbers& operator=(const CNumbers&) = delete;

private:
    static locale_t CLocale()
    {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return c;
    }
    locale_t m_old;
};

// Formats into a small buffer first. A result of 64 characters or more, as with a cell width of
// 80, is formatted again into a string of the length snprintf reported, plus its zero.
template <class... Args>
void Append(std::string& line, const char* format, Args... args)
{
    char cell[64];
    const int n = std::snprintf(cell, sizeof cell, format, args...);
    if (n >= static_cast<int>(sizeof cell))
    {
        std::string wide(static_cast<size_t>(n) + 1, '\0');
        std::snprintf(wide.data(), wide.size(), format, args...);
        line.append(wide.data(), static_cast<size_t>(n));
    }
    else if (n > 0)
        line.append(cell, static_cast<size_t>(n));
}
} // namespace

bool WriteTermoText(wxDeviceIRBase* device, const wxString& path, const wxString& separator,
                    std::int32_t cellWidth, std::int32_t precision, const wxPoint& first, const wxPoint& end)
{
    wxFFile file;
    {
        wxLogNull quiet;
        file.Open(path, "wb");
    }
    if (!file.IsOpened())
    {
        wxLogError(_("Cannot write the file \"%s\"."), path);
        return false;
    }
    sIRInfo info;
    device->GetInfo(info);
    // With a width of 640, an end of 0 or 700 becomes 640, and an end of 100 makes 99 the last
    // column.
    const std::int32_t endColumn = end.x <= 0 || end.x >= info.width ? info.width : end.x;
    const std::int32_t endRow = end.y <= 0 || end.y >= info.height ? info.height : end.y;

    // Has to outlive the last Append, which relies on the decimal point it sets.
    const CNumbers cNumbers;
    const std::string sep(separator.ToStdString());
    // A cell width of 10 gives "%s%-7d", three letters and seven places. With precision 4 the
    // value format is "%#10.4g", where # keeps trailing zeros: 36.5 is written as 36.50.
    const std::string header = "%s%-" + std::to_string(cellWidth - 3) + "d";
    const std::string value = "%#" + std::to_string(cellWidth) + "." + std::to_string(precision) + "g";
    std::string line(static_cast<size_t>(std::max(cellWidth, 0)), ' ');
    line += sep;
    for (std::int32_t column = first.x; column < endColumn; ++column)
    {
        Append(line, header.c_str(), "Col", column + 1);
        line += sep;
    }
    line += '\n';
    bool ok = file.Write(line.data(), line.size()) == line.size();
    for (std::int32_t row = first.y; ok && row < endRow; ++row)
    {
        line.clear();
        Append(line, header.c_str(), "Row", row + 1);
        line += sep;
        for (std::int32_t column = first.x; column < endColumn; ++column)
        {
            Append(line, value.c_str(), static_cast<double>(device->GetTemperature(column, row, 0)));
            line += sep;
        }
        line += '\n';
        ok = file.Write(line.data(), line.size()) == line.size();
    }
    // Close comes first in the expression so that it runs even after a failed write; its own
    // result counts because buffered data may be written only then.
    ok = file.Close() && ok;
    if (!ok)
        wxLogError(_("Cannot write the file \"%s\"."), path);
    return ok;
}
