/*
 * Moves the common parts of roots and streams between their members and the configuration, and
 * turns records into series. Load and Save work at the configuration's current path, so the caller
 * must have entered the container's group first and a configuration must exist. Lists go through
 * the numbered-group helpers, which enter an element's group before its item reads or writes its
 * keys. ReadData relies on the derived class for Seek, ReadNext and GetValue, and it moves the
 * stream's record position.
 */
#include "DataFileMSPlugins/dlms_containers.h"

#include "DataFileMSPlugins/dlms_groups.h"
#include "DataFileMSPlugins/dlms_types.h"

#include <algorithm>
#include <cstdint>

DLMS_ContBase::~DLMS_ContBase() = default;

wxString DLMS_ContBase::GetFormat() const
{
    return Conf() ? Conf()->GetFormat() : wxString();
}

void DLMS_ContBase::LoadLabels()
{
    ReadNumberedGroups(Conf()->m_config, "Labels", "Label",
                       [this]
                       {
                           DLMS_Label label(Conf());
                           if (label.Load())
                               labels.push_back(label);
                       });
}

void DLMS_ContBase::SaveLabels()
{
    WriteNumberedGroups(Conf()->m_config, "Labels", labels.size(), [this](size_t i) { labels[i].Save(); });
}

DLMS_RootBase::~DLMS_RootBase() = default;

bool DLMS_RootBase::Load()
{
    wxConfigBase* config = Conf()->m_config;
    Name = config->Read("Name", wxString());
    Desc = config->Read("Desc", wxString());
    Version = config->Read("Version", wxString());
    wxString date = config->Read("Date", wxString());
    // "2020-01-02T03:04:05" becomes "2020-01-02 03:04:05"; just the first T is replaced. Text
    // after the part that parses is ignored, since end is not examined.
    date.Replace("T", " ", false);
    wxString::const_iterator end;
    if (date.empty() || !Date.ParseDateTime(date, &end))
        Date = wxDateTime::Now();
    LoadLabels();
    ReadNumberedGroups(config, "Tags", "Tag",
                       [this]
                       {
                           auto tag = std::make_unique<DLMS_TagConst>(Conf());
                           if (tag->Load())
                               tags.push_back(std::move(tag));
                       });
    return true;
}

bool DLMS_RootBase::Save(wxZipOutputStream&, const wxString&)
{
    wxConfigBase* config = Conf()->m_config;
    config->Write("Name", Name);
    config->Write("Desc", Desc);
    config->Write("Version", Version);
    // An invalid date is stored as an empty text, which Load later turns into the current time.
    config->Write("Date", Date.IsValid() ? Date.Format("%Y-%m-%d %H:%M:%S") : wxString());
    SaveLabels();
    WriteNumberedGroups(config, "Tags", tags.size(), [this](size_t i) { tags[i]->Save(); });
    return true;
}

DLMS_StreamBase::~DLMS_StreamBase() = default;

bool DLMS_StreamBase::Load()
{
    wxConfigBase* config = Conf()->m_config;
    Name = config->Read("Name", wxString());
    Desc = config->Read("Desc", wxString());
    BinPath = config->Read("BinPath", wxString());
    Length = static_cast<int>(config->ReadLong("Length", -1));
    LoadLabels();
    // The tags are not read here: the derived class must have filled them before calling this, or
    // the load fails.
    if (!config->HasGroup("Argument") || tags.empty())
        return false;
    const wxConfigGroupScope inArgument(config, "Argument");
    Argument = std::make_unique<DLMS_TagArg>(Conf());
    Argument->Load();
    // With 3 tags, Tag 2 is valid while 3 and -1 are not. A Tag of 3 also leaves Step at 0,
    // because DLMS_TagArg::Load stops after a non-negative Tag, so the stream is refused.
    const bool validTag = Argument->Tag >= 0 && static_cast<size_t>(Argument->Tag) < tags.size();
    if (validTag)
        Argument->TakeDescription(*tags[static_cast<size_t>(Argument->Tag)]);
    return validTag || Argument->Step != 0.0;
}

bool DLMS_StreamBase::Save(wxZipOutputStream&, const wxString&)
{
    wxConfigBase* config = Conf()->m_config;
    config->Write("Type", DLMS_TypeName(Type));
    config->Write("Name", Name);
    config->Write("Desc", Desc);
    config->Write("BinPath", BinPath);
    config->Write("Length", Length);
    SaveLabels();
    WriteNumberedGroups(config, "Tags", tags.size(), [this](size_t i) { tags[i]->Save(); });
    if (!Argument)
        return false;
    const wxConfigGroupScope inArgument(config, "Argument");
    Argument->Save();
    return true;
}

int DLMS_StreamBase::AddComputedTag(const wxString&, const wxString&)
{
    return -1;
}

std::vector<double> DLMS_StreamBase::GetValues(const std::vector<int>& tagList)
{
    std::vector<double> values;
    values.reserve(tagList.size());
    for (int tag : tagList)
        values.push_back(GetValue(tag));
    return values;
}

bool DLMS_StreamBase::SetArgument(double step, double start)
{
    // A new object drops any earlier argument and starts with Tag -1, which marks the argument as
    // regular.
    Argument = std::make_unique<DLMS_TagArg>(Conf());
    Argument->Step = step;
    Argument->Start = start;
    return true;
}

bool DLMS_StreamBase::SetArgumentTag(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= tags.size())
        return false;
    Argument = std::make_unique<DLMS_TagArg>(Conf());
    // The copy brings the texts but no index, so Tag is set separately; saving then writes just
    // that index.
    Argument->TakeDescription(*tags[static_cast<size_t>(index)]);
    Argument->Tag = index;
    return true;
}

namespace
{
constexpr int kMaxReservedPoints = 1 << 20;
} // namespace

// Reads forward once and appends one point to each selected series per record read.
std::vector<vData> DLMS_StreamBase::ReadData(const std::vector<int>& tagList, unsigned start, int count,
                                             int order, int argTag)
{
    std::vector<int> selection = tagList;
    const int argumentTag = Argument ? Argument->Tag : -1;
    if (selection.empty())
    {
        for (int k = 0; k < static_cast<int>(tags.size()); ++k)
        {
            if (k != argumentTag)
                selection.push_back(k);
        }
    }
    // With Length 100, a count of 500 or -1 becomes 100. A count of 0 stays 0, which means no
    // limit and no reservation below.
    if (Length > 0 && (count > Length || count < 0))
        count = Length;
    order = std::max(order, 0);
    const double step = Argument ? Argument->Step : 0.0;
    // A regular argument starts at the argument of the first record read, not at that of record 0.
    const double first = (Argument ? Argument->Start : 0.0) + static_cast<double>(start) * step;
    std::vector<vData> series;
    series.reserve(selection.size());
    for (size_t i = 0; i < selection.size(); ++i)
    {
        // Evenly spaced series need a positive step and no explicit argument tag; otherwise the
        // series is created without a step.
        if (argTag < 0 && step > 0)
            series.emplace_back(step * (order + 1), first, nullptr, 0, 1);
        else
            series.emplace_back(nullptr, nullptr, 0, 1);
        // Never more room than the records present can fill, nor than an archive's stated size, which no
        // record has proved yet, could claim at once: series grow beyond it as records come.
        if (count > 0)
            series.back().Reserve(static_cast<unsigned>(
                std::min({count, std::max(Length, 0), kMaxReservedPoints}) / (order + 1)));
    }
    // start is unsigned but Seek takes an int, so larger values are clamped instead of turning
    // negative.
    Seek(static_cast<int>(std::min<unsigned>(start, static_cast<unsigned>(INT32_MAX))));
    long long n = start;
    while (ReadNext())
    {
        // n grows by one per record read, so count limits the records read, not the span they
        // cover when order skips some. The test follows ReadNext, so the stream has already moved
        // one record further when the loop stops here.
        if (count > 0 && n >= static_cast<long long>(start) + count)
            break;
        const double x = argTag >= 0 ? GetValue(argTag) : Argument ? GetArgValue() : static_cast<double>(n);
        for (size_t k = 0; k < selection.size(); ++k)
        {
            const double y = GetValue(selection[k]);
            series[k].Append(x, &y);
        }
        if (order > 0)
            Seek(GetPosition() + order);
        ++n;
    }
    return series;
}
