/*
 * Supplies the defaults a reader inherits and the bulk operations built on its own Seek, ReadNext
 * and GetValue. The header texts and the date come out only while m_open is set, so what an
 * earlier file left in the members stays hidden once a reader clears it. SelectData asks the user
 * for channels and a range, and ReadData turns such a choice into one series per channel. ReadData
 * moves the reader's one cursor, so a host stepping through records must seek again afterwards.
 */
#include "DataFilePlugins/dl_plugin.h"

#include "DataFilePlugins/dl_chanseldlg.h"

#include <wx/filedlg.h>
#include <wx/intl.h>

#include <algorithm>
#include <climits>

DL_Plugin::DL_Plugin() : m_open(false)
{
    m_about = wxString("Data File plugin library") + "\n" + _("Reads measurement data files for the suite.");
}

DL_Plugin::~DL_Plugin() = default;

wxString DL_Plugin::GetName()
{
    // Empty until a derived reader sets m_name, as the constructor fills only m_about.
    return m_name;
}

wxString DL_Plugin::GetAbout()
{
    return m_about;
}

bool DL_Plugin::IsOpen()
{
    return m_open;
}

bool DL_Plugin::Close()
{
    // Leaves m_open alone; a reader that holds a file clears it in its own override.
    return true;
}

wxString DL_Plugin::GetError()
{
    return m_error;
}

wxString DL_Plugin::GetFileName()
{
    return m_open ? m_fileName : wxString();
}

wxString DL_Plugin::GetExpName()
{
    return m_open ? m_expName : wxString();
}

wxString DL_Plugin::GetSubName()
{
    return m_open ? m_subName : wxString();
}

wxString DL_Plugin::GetDescription()
{
    return m_open ? m_description : wxString();
}

void DL_Plugin::SetDescription(const wxString& description)
{
    // Stored even while closed, but GetDescription gives it back only while a file is open.
    m_description = description;
}

wxDateTime DL_Plugin::GetDate()
{
    return m_open ? m_date : wxDateTime();
}

double DL_Plugin::GetArgStart()
{
    return 0.0;
}

double DL_Plugin::GetArgStep()
{
    // Zero makes ReadData ask for the argument of each record instead of computing it from a start
    // and a step.
    return 0.0;
}

int DL_Plugin::GetCount()
{
    return 0;
}

int DL_Plugin::UpdateCount()
{
    return GetCount();
}

wxString DL_Plugin::GetArgName(int)
{
    return m_open ? wxString("Time") : wxString();
}

wxString DL_Plugin::GetArgUnit(int)
{
    return m_open ? wxString("Sec") : wxString();
}

wxString DL_Plugin::GetArgFormat(int)
{
    return wxString();
}

int DL_Plugin::FindChan(const wxString& key)
{
    if (!IsOpen())
        return -1;
    const int count = GetChanCount();
    for (int i = 0; i < count; ++i)
    {
        // Asks through the virtual GetChanKey, so a reader with keys of its own is searched by
        // those, others by channel name.
        if (GetChanKey(i) == key)
            return i;
    }
    return -1;
}

wxString DL_Plugin::GetChanKey(int ch)
{
    return GetChanName(ch);
}

bool DL_Plugin::IsChanHidden(int)
{
    return false;
}

wxColour DL_Plugin::GetChanColour(int ch)
{
    if (!IsOpen() || ch < 0 || ch >= GetChanCount())
        return wxColour();
    return wxColour(0, 0, 192);
}

std::vector<double> DL_Plugin::GetValues(const std::vector<int>& chans)
{
    std::vector<double> values;
    if (!IsOpen())
        return values;
    values.reserve(chans.size());
    for (int ch : chans)
        values.push_back(GetValue(ch));
    return values;
}

int DL_Plugin::ReadNextValues(double* values, int count)
{
    // count is used as given, so values must have room for that many numbers.
    const int cursor = ReadNext();
    if (cursor < 0)
        return cursor;
    for (int ch = 0; ch < count; ++ch)
        values[ch] = GetValue(ch);
    return cursor;
}

wxString DL_Plugin::ChooseFile(wxWindow* parent, const wxString& wildcard, const wxString& defaultDir)
{
    const wxString filter = wildcard.empty() ? _("All files (*.*)|*.*") : wildcard;
    return wxFileSelector(wxString(), defaultDir, wxString(), wxString(), filter,
                          wxFD_OPEN | wxFD_FILE_MUST_EXIST, parent);
}

std::vector<int> DL_Plugin::SelectData(wxWindow* parent, int* start, int* length, int* order, int* argChan)
{
    if (!IsOpen())
        return {};
    wxDL_ChanSelDlg dialog(parent, this, argChan != nullptr, _("Select data"));
    if (dialog.ShowModal() != wxID_OK)
        return {};
    std::vector<int> chans = dialog.GetSelection(argChan);
    // An accepted dialog with no channel picked leaves the range outputs as they were.
    if (!chans.empty())
    {
        if (start)
            *start = dialog.GetStart();
        if (length)
            *length = dialog.GetLength();
        if (order)
            *order = dialog.GetOrder();
    }
    return chans;
}

std::vector<vData> DL_Plugin::ReadData(const std::vector<int>& chans, unsigned start, int length, int order,
                                       int argChan)
{
    std::vector<int> list = chans;
    if (list.empty())
    {
        for (int i = 0; i < GetChanCount(); ++i)
            list.push_back(i);
    }
    if (!IsOpen())
        return {};
    const int count = GetCount();
    // With 100 records, lengths of -1 and 500 both become 100.
    if (length < 0 || length > count)
        length = count;
    order = std::max(order, 0);
    // Widened before adding, as an order of INT_MAX plus one would overflow an int.
    const long long every = static_cast<long long>(order) + 1;
    const bool regular = argChan < 0 && GetArgStep() > 0;

    // A regular argument starts at the argument of the first record read.
    const double x0 = GetArgStart() + static_cast<double>(start) * GetArgStep();
    // Room for the points the records present can give, whatever length a descriptor claims. The values
    // gather in plain vectors that become the series at the end: appended row by row, each series would
    // widen its limits and its argument's at every value.
    const long long available = std::max(0LL, static_cast<long long>(count) - static_cast<long long>(start));
    // Only a capacity, not a limit: with 100 records, start 40, length 80 and order 2, 60 records
    // are left and 60 / 3 reserves 20 points.
    const auto points = static_cast<size_t>(std::min<long long>(length, available) / every);
    std::vector<std::vector<double>> values(list.size()), arguments(regular ? 0 : list.size());
    for (size_t i = 0; i < list.size(); ++i)
    {
        values[i].reserve(points);
        if (!regular)
            arguments[i].reserve(points);
    }

    // r goes up by one per point, not per record, so start 10 and length 5 stop at 15 after five
    // points, even when order skips records in between.
    long long r = start;
    const long long end = static_cast<long long>(start) + length;
    // Seek takes an int, so a start above INT_MAX is refused before the cast. The first ReadNext
    // loads a record ahead of the loop, which takes values first and moves on afterwards.
    if (start <= static_cast<unsigned>(INT_MAX) && Seek(static_cast<int>(start), 0) >= 0 && ReadNext() >= 0)
    {
        while (r < end)
        {
            for (size_t i = 0; i < list.size(); ++i)
            {
                values[i].push_back(GetValue(list[i]));
                // After the value: a formula may set the argument channel's value in the record.
                if (!regular)
                    arguments[i].push_back(GetArgValue(argChan));
            }
            if (order > 0 && Seek(order, 1) < 0)
            {
                // The point just taken still counts; without this, a single point followed by a
                // failed skip would pass for nothing read below.
                ++r;
                break;
            }
            ++r;
            if (ReadNext() < 0)
                break;
        }
    }
    if (r > static_cast<long long>(start))
    {
        std::vector<vData> series;
        series.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i)
        {
            // Skipped records widen the spacing: a step of 0.5 with order 2 gives points 1.5
            // apart.
            if (regular)
                series.emplace_back(GetArgStep() * static_cast<double>(every), x0, std::move(values[i]), 1);
            else
                series.emplace_back(std::move(arguments[i]), std::move(values[i]), 1);
        }
        return series;
    }
    // Also reached when length is 0 or the file holds no records, since r then stays at start.
    m_error = _("Was read nothing!\nPossible wrong file format, i/o error or invalid start point.");
    return {};
}
