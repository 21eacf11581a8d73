/*
 * Reads a binary measurement through its descriptor: fixed-size records, each holding one value
 * per entry of the Chans section. Open loads the descriptor, opens or converts the data file,
 * checks the sizes, then builds the channel list and the matching ScaleEx entries. From then on
 * ReadNext steps through the records, which arrive through a read-ahead block, and GetValue and
 * GetArgValue decode the record read last. Seek and ReadNext share m_position (a byte offset) and
 * m_cursor (a record number), which have to move together. Release drops the open state, both on
 * closing and after a failed Open.
 */
#include "DataFilePlugins/bin.h"

#include "DataFilePlugins/datatypes.h"
#include "wxUtils/codepage1251.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/strconv.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Read-ahead: about this many bytes of whole records at a time.
constexpr long long kBlockBytes = 1 << 20;
// The longest record a descriptor may describe: far more channels and extra bytes than any measurement has,
// and still a buffer a reader can hold.
constexpr long long kMaxRecordBytes = 1 << 24;

// The texts that writers put in Windows-1251, whatever the process locale is.
wxString From1251(const char* text)
{
    return FromCodePage1251(text);
}

// The data file for reading, or null when it cannot be opened or is no regular file: a FIFO or a device
// would hold the reader forever, so it is never waited on.
FilePtr OpenDataFile(const wxString& path, struct stat& info)
{
    // O_NONBLOCK serves the open alone: once the file proves to be regular, F_SETFL with 0 takes
    // the flag off again.
    const int fd = open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || fcntl(fd, F_SETFL, 0) != 0)
    {
        close(fd);
        return nullptr;
    }
    // fdopen takes the descriptor over only when it succeeds, so a null stream leaves fd to be
    // closed here.
    FilePtr file(fdopen(fd, "rb"));
    if (!file)
        close(fd);
    return file;
}

// The other texts in the narrow code page of the process; bytes it cannot take are kept as Latin-1 rather
// than losing the text.
wxString FromNarrow(const char* text)
{
    if (!text || !*text)
        return wxString();
    // A failed conversion yields an empty string. As text is known to be non-empty here, an empty
    // result can only mean failure.
    wxString converted(text, wxConvLibc);
    return converted.empty() ? wxString(text, wxConvISO8859_1) : converted;
}

// Asks the descriptor instead of seeking, so the stream position stays put. The -1 of a failure
// counts as no records in UpdateCount.
long long FileSize(std::FILE* file)
{
    struct stat info;
    return fstat(fileno(file), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}
} // namespace

// The scale engine is created once and serves every later Open; Release clears it but keeps the
// object.
Bin::Bin()
    : m_defaultType(DT_DOUBLE), m_count(0), m_startOffset(0), m_cycle(0), m_recordLength(0), m_argStart(0.0),
      m_argStep(0.0), m_argChan(0), m_cursor(0), m_extraBytes(0), m_scale(std::make_unique<ScaleEx>()),
      m_position(0), m_blockOffset(0), m_blockSize(0)
{
    m_name = _("Binary File");
}

Bin::~Bin()
{
    Close();
}

wxString Bin::GetExt()
{
    return "dsk";
}

// Called by Close for an open reader and by Fail for a half-built one, so each step has to cope
// with members that were not filled yet.
void Bin::Release()
{
    // The engine's channels point into the record buffer: they go first.
    m_scale->Clear();
    m_channels.clear();
    m_fields.clear();
    // It points into m_record or m_block, and both are emptied below.
    m_current = nullptr;
    m_ini.reset();
    m_data.reset();
    m_record.clear();
    // clear alone would keep the capacity, which can reach 16 MiB for the longest record.
    m_record.shrink_to_fit();
    m_block.clear();
    m_block.shrink_to_fit();
    m_blockSize = 0;
    m_count = 0;
    m_cursor = 0;
    m_open = false;
}

// Does nothing on a closed reader, so Open and the destructor can call it without a check.
bool Bin::Close()
{
    if (m_open)
        Release();
    return true;
}

// The common failure exit of Open. m_open is still false at that point, so Close would skip the
// half-built state and it is released here. The false result lets a caller return the call
// directly.
bool Bin::Fail(const wxString& message)
{
    Release();
    m_error = message;
    return false;
}

// Sums the value sizes of one record, without the extra bytes: FLOAT, FLOAT and SHORT give 4 + 4 +
// 2 = 10. An entry whose Format names no type counts with m_defaultType, so that has to be set
// first. AddChannels must choose types by the same rule, or its offsets would run past the record
// buffer.
long long Bin::DataSize() const
{
    long long size = 0;
    for (const IniFile::Entry* entry = m_ini->GetSection("Chans"); entry; entry = IniFile::NextEntry(entry))
    {
        const int type = DataTypeFromName(m_ini->GetString(entry->value.c_str(), "Format"));
        size += static_cast<long long>(DataTypeSize(type < 0 ? m_defaultType : type));
    }
    return size;
}

bool Bin::Open(const wxString& path)
{
    Close();
    const wxString invalid = _("File DSK has invalid format");
    m_ini = IniFile::Load(path, true);
    if (!m_ini)
        return Fail(invalid);
    const char* name = m_ini->GetString("File", "Name");
    if (!name)
        return Fail(_("File DSK hasn't binary file name"));

    // A relative name is resolved against the descriptor's directory, not the current one, so the
    // pair of files can be moved together.
    wxFileName dataName(wxString(name, *wxConvFileName));
    if (!dataName.IsAbsolute())
        dataName.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE,
                           wxFileName(path).GetPath());
    const wxString dataPath = dataName.GetFullPath();
    struct stat info;
    FilePtr raw = OpenDataFile(dataPath, info);
    if (!raw)
        return Fail(wxString::Format(_("Binary file \"%s\" doesn't exist"), dataPath));

    m_defaultType = DataTypeFromName(m_ini->GetString("File", "Format"));
    // A File Format that is missing or names no type marks text data. The numbers are converted
    // and m_data becomes the converted stream, whose default type is double. info is taken again
    // from that stream, because the size checks below have to measure the data that will be read.
    if (m_defaultType < 0)
    {
        m_data = ReadTextData(raw.get());
        raw.reset();
        m_defaultType = DT_DOUBLE;
        if (!m_data || fstat(fileno(m_data.get()), &info) != 0)
            return Fail(wxString::Format(_("Binary file \"%s\" hasn't any data"), dataPath));
    }
    else
        m_data = std::move(raw);
    const long long size = static_cast<long long>(info.st_size);

    long startOffset = 0, extraBytes = 0, length = 0, cycle = 0;
    m_ini->GetLong("File", "StartOffset", &startOffset);
    m_ini->GetLong("File", "ExtraBytes", &extraBytes);
    m_ini->GetLong("Exp", "Length", &length);
    m_ini->GetLong("Exp", "Cycle", &cycle);
    m_startOffset = startOffset;
    m_extraBytes = extraBytes;
    // These limits protect the arithmetic that follows: a StartOffset within the data keeps the
    // size difference from going negative, and the cap on ExtraBytes keeps the record length small
    // enough to add up.
    if (startOffset < 0 || startOffset > size || extraBytes < 0 || extraBytes > kMaxRecordBytes ||
        length < 0 || cycle < 0)
        return Fail(invalid);
    // Value offsets start at 0 in AddChannels, so the extra bytes lie at the end of each record.
    m_recordLength = DataSize() + m_extraBytes;
    // A descriptor with no channels and no extra bytes gives a length of 0, which would divide by
    // zero below.
    if (m_recordLength == 0 || m_recordLength > kMaxRecordBytes)
        return Fail(invalid);

    // Only whole records of the data count, whatever Length claims.
    const long long whole = (size - m_startOffset) / m_recordLength;
    // With 1000 bytes, a StartOffset of 100 and records of 40 bytes, whole is 22. A Length of 50
    // then gives 22 records, a Length of 10 gives 10, and a Length of 0 takes the 22 present.
    const long long count =
        std::min<long long>(length > 0 ? std::min<long long>(length, whole) : whole, INT_MAX);
    if (count == 0)
        return Fail(wxString::Format(_("Binary file \"%s\" has zero length"), dataPath));
    // Reading starts at record number cycle of the file, so that record has to exist.
    if (cycle >= count)
        return Fail(invalid);
    m_count = static_cast<int>(count);
    m_cycle = static_cast<int>(cycle);

    // At most the data's size, as a record is never longer than the data holding it, and never more than
    // kMaxRecordBytes.
    m_record.assign(static_cast<size_t>(m_recordLength), 0);
    // The block holds a whole number of records: for 10 bytes each, 1048576 / 10 * 10 = 1048570.
    // For a record longer than kBlockBytes the quotient is 0, and max makes room for one record.
    m_block.resize(
        static_cast<size_t>(std::max(m_recordLength, kBlockBytes / m_recordLength * m_recordLength)));
    // An empty block makes the first ReadRecord go to the file, whatever m_blockOffset still
    // holds.
    m_blockSize = 0;
    m_position = m_startOffset + m_cycle * m_recordLength;
    m_cursor = 0;

    const char* dateText = m_ini->GetString("Exp", "Date");
    const char* timeText = m_ini->GetString("Exp", "Time");
    wxDateTime date, time;
    // Both texts must be present and parse; a good date with a bad time also falls back to the
    // file's own time.
    if (dateText && timeText && date.ParseDate(FromNarrow(dateText)) && time.ParseTime(FromNarrow(timeText)))
        m_date = wxDateTime(date.GetDay(), date.GetMonth(), date.GetYear(), time.GetHour(), time.GetMinute(),
                            time.GetSecond());
    else
        // The file system keeps no creation time here; the time of the last status change stands for it.
        m_date = wxDateTime(static_cast<time_t>(info.st_ctime));

    m_expName = From1251(m_ini->GetString("Exp", "ExpNum"));
    m_subName = From1251(m_ini->GetString("Exp", "ExpSubNum"));
    m_description = From1251(m_ini->GetString("Exp", "Description"));
    m_fileName = path;

    const char* arg = m_ini->GetString("Exp", "Arg");
    wxString argKey;
    m_argName.clear();
    m_argUnit.clear();
    m_argFormat.clear();
    // With Arg, a channel supplies the argument, and a step of 0 marks that mode for GetArgValue.
    // Without it the argument is linear in the cursor. A descriptor Step of 0 leads to the channel
    // search as well, with ArgName as the key.
    if (arg)
    {
        argKey = FromNarrow(arg);
        m_argStep = 0.0;
        m_argStart = 0.0;
    }
    else
    {
        m_argStep = 1.0;
        m_argStart = 0.0;
        m_ini->GetDouble("Exp", "Step", &m_argStep);
        m_ini->GetDouble("Exp", "Offset", &m_argStart);
        m_argUnit = From1251(m_ini->GetString("Exp", "ArgUnit"));
        m_argName = From1251(m_ini->GetString("Exp", "ArgName"));
        m_argFormat = From1251(m_ini->GetString("Exp", "ArgForm"));
        argKey = m_argName;
    }

    // Must come after m_record has its final size, as the engine is given addresses inside that
    // buffer.
    AddChannels();

    // The search compares section keys, not display names. Without a match channel 0 becomes the
    // argument, and the chosen channel's name, unit and format replace those of the argument.
    if (m_argStep == 0.0)
    {
        m_argChan = 0;
        for (size_t i = 0; i < m_channels.size(); ++i)
        {
            if (m_channels[i].key == argKey)
            {
                m_argChan = static_cast<int>(i);
                break;
            }
        }
        if (!m_channels.empty())
        {
            m_argName = m_channels[m_argChan].name;
            m_argUnit = m_channels[m_argChan].unit;
            m_argFormat = m_channels[m_argChan].format;
        }
    }
    // Set last, so that the getters answer as closed until everything they use is in place.
    m_open = true;
    return true;
}

// Collects the texts from the section called key. Computed channels pass -1 as type, since they
// have no bytes of their own in the record.
Bin::sChannel Bin::ReadChannel(const char* key, const wxString& defaultName, int type) const
{
    sChannel channel;
    channel.key = FromNarrow(key);
    // A Name that is present but empty names nothing, as a missing one.
    const char* name = m_ini->GetString(key, "Name");
    channel.name = name && *name ? From1251(name) : defaultName;
    channel.unit = From1251(m_ini->GetString(key, "Unit"));
    channel.format = From1251(m_ini->GetString(key, "FormatStr"));
    channel.description = From1251(m_ini->GetString(key, "Description"));
    long colour = 0;
    // GetLong returns 0 on success. Red sits in the low byte, so 255 is pure red and 65280 pure
    // green; without a Color the default wxColour stays.
    if (m_ini->GetLong(key, "Color", &colour) == 0)
        channel.colour = wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    // Only the exact text "true" hides a channel; "True" and "1" do not.
    const char* hide = m_ini->GetString(key, "Hide");
    channel.hidden = hide && std::strcmp(hide, "true") == 0;
    channel.type = type;
    return channel;
}

// One engine entry per table entry: a measured channel whose formula the engine rejects is read raw, and a
// rejected computed channel is left out of both, so that every channel reads its own value.
void Bin::AddChannels()
{
    // Grows by the size of each value, so the entries are packed in descriptor order without
    // padding. FLOAT, SHORT, FLOAT lie at 0, 4 and 6.
    long long offset = 0;
    for (const IniFile::Entry* entry = m_ini->GetSection("Chans"); entry; entry = IniFile::NextEntry(entry))
    {
        const char* key = entry->value.c_str();
        int type = DataTypeFromName(m_ini->GetString(key, "Format"));
        if (type < 0)
            type = m_defaultType;
        const char* formula = m_ini->GetString(key, "Formula");
        // The engine keeps this address, so m_record must not be resized or reassigned while its
        // channels exist.
        void* address = m_record.data() + offset;
        if (m_scale->AddScaleChannel(key, type, address, formula) < 0)
        {
            wxLogError("%s", wxString::Format(_("Add scale channel error! Channel \"%s\" is read without its "
                                                "formula \"%s\"."),
                                              FromNarrow(key), FromNarrow(formula)));
            m_scale->AddScaleChannel(key, type, address, nullptr);
        }
        m_channels.push_back(ReadChannel(key, FromNarrow(key), type));
        m_channels.back().offset = offset;
        // The engine numbers its entries as m_channels does, so the entry just added is size() - 1
        // in both.
        m_channels.back().raw = m_scale->DeliversRaw(static_cast<unsigned>(m_channels.size() - 1));
        offset += static_cast<long long>(DataTypeSize(type));
    }
    for (const IniFile::Entry* entry = m_ini->GetSection("Compute"); entry; entry = IniFile::NextEntry(entry))
    {
        const char* key = entry->value.c_str();
        const char* formula = m_ini->GetString(key, "Formula");
        // An entry without a formula has nothing to compute and gets no channel number.
        if (!formula)
            continue;
        if (m_scale->AddComputedChannel(key, formula) < 0)
        {
            wxLogError("%s", wxString::Format(_("Add scale channel error! Computed channel \"%s\" with the "
                                                "formula \"%s\" is left out."),
                                              FromNarrow(key), FromNarrow(formula)));
            continue;
        }
        // Computed channels follow the measured ones. Their raw flag stays false, so a single one
        // is enough to keep m_fields empty below.
        m_channels.push_back(ReadChannel(key, wxString(), -1));
    }
    // Values with nothing to compute are read a record at a time.
    if (std::all_of(m_channels.begin(), m_channels.end(), [](const sChannel& c) { return c.raw; }))
    {
        // A filled m_fields is the switch that ReadRecord, GetValue and ReadNextValues go by: the
        // record then stays in the block instead of being copied.
        for (const sChannel& channel : m_channels)
            m_fields.push_back({channel.offset, channel.type});
    }
    // The buffer was zeroed in Open, so raw values asked for before the first ReadNext are 0.
    m_current = m_record.data();
}

double Bin::GetArgStart()
{
    return m_open ? m_argStart : 0.0;
}

double Bin::GetArgStep()
{
    return m_open ? m_argStep : 0.0;
}

int Bin::GetCount()
{
    return m_open ? m_count : 0;
}

// Counts the whole records again from the present file size, so data added since Open becomes
// readable; Length plays no part here. With a StartOffset of 100 and 40-byte records, 179 bytes
// give 1 record and 180 give 2.
int Bin::UpdateCount()
{
    if (!m_open)
        return 0;
    const long long size = FileSize(m_data.get());
    const long long whole = size > m_startOffset ? (size - m_startOffset) / m_recordLength : 0;
    m_count = static_cast<int>(std::min<long long>(whole, INT_MAX));
    return m_count;
}

// A negative ch asks for the argument itself, any other for that channel used as the argument.
// GetArgUnit and GetArgFormat follow the same rule.
wxString Bin::GetArgName(int ch)
{
    if (!m_open)
        return wxString();
    return ch < 0 ? m_argName : GetChanName(ch);
}

wxString Bin::GetArgUnit(int ch)
{
    if (!m_open)
        return wxString();
    return ch < 0 ? m_argUnit : GetChanUnit(ch);
}

wxString Bin::GetArgFormat(int ch)
{
    if (!m_open)
        return wxString();
    return ch < 0 ? m_argFormat : GetChanFormat(ch);
}

int Bin::GetChanCount()
{
    return m_open ? static_cast<int>(m_channels.size()) : 0;
}

const Bin::sChannel* Bin::Channel(int ch) const
{
    // The cast turns a negative ch into a huge number, so one comparison covers both ends of the
    // range.
    return m_open && static_cast<unsigned>(ch) < m_channels.size() ? &m_channels[static_cast<size_t>(ch)]
                                                                   : nullptr;
}

wxString Bin::GetChanKey(int ch)
{
    const sChannel* channel = Channel(ch);
    return channel ? channel->key : wxString();
}

wxString Bin::GetChanName(int ch)
{
    const sChannel* channel = Channel(ch);
    return channel ? channel->name : wxString();
}

wxString Bin::GetChanFormat(int ch)
{
    const sChannel* channel = Channel(ch);
    return channel ? channel->format : wxString();
}

wxString Bin::GetChanUnit(int ch)
{
    const sChannel* channel = Channel(ch);
    return channel ? channel->unit : wxString();
}

wxString Bin::GetChanDescription(int ch)
{
    const sChannel* channel = Channel(ch);
    return channel ? channel->description : wxString();
}

bool Bin::IsChanHidden(int ch)
{
    const sChannel* channel = Channel(ch);
    return channel && channel->hidden;
}

wxColour Bin::GetChanColour(int ch)
{
    const sChannel* channel = Channel(ch);
    return channel ? channel->colour : wxColour();
}

// Moves without reading: GetValue keeps giving the record read before, while a linear argument
// follows m_cursor at once. whence 0 counts from the first record, 1 from the cursor. An empty
// reader is refused because the modulo below needs a count above 0.
int Bin::Seek(int record, int whence)
{
    if (!m_open || m_count == 0)
        return -1;
    long long target = 0;
    if (whence == 0)
        target = record;
    else if (whence == 1)
        target = static_cast<long long>(m_cursor) + record;
    else
        return -1;
    if (target < 0 || target > INT_MAX)
        return -1;
    // Turns the logical record number into its place in the file. With 10 records and a cycle of
    // 3, record 0 lies at file record 3 and record 7 at (7 + 3) % 10 = 0.
    m_position = m_startOffset + ((target + m_cycle) % m_count) * m_recordLength;
    m_cursor = static_cast<int>(target);
    return m_cursor;
}

bool Bin::ReadRecord(long long offset)
{
    // The record has to lie in the block as a whole; one that is cut off at the block's end is
    // fetched again from its own start.
    if (offset < m_blockOffset || offset + m_recordLength > m_blockOffset + m_blockSize)
    {
        // The record read last stays as it was, whatever the next read brings.
        if (m_current != m_record.data())
        {
            std::memcpy(m_record.data(), m_current, m_record.size());
            m_current = m_record.data();
        }
        m_blockOffset = offset;
        m_blockSize = 0;
        // pread takes its own offset and bypasses the stream's buffer, so the stream position does
        // not matter.
        const int fd = fileno(m_data.get());
        while (m_blockSize < static_cast<long long>(m_block.size()))
        {
            const ssize_t got =
                pread(fd, m_block.data() + m_blockSize, m_block.size() - m_blockSize, offset + m_blockSize);
            if (got < 0 && errno == EINTR)
                continue;
            // End of file or an error ends the filling. A short block is still good as long as it
            // holds the requested record.
            if (got <= 0)
                break;
            m_blockSize += got;
        }
        // The short block does not cover this record, so a later call goes to the file again and
        // can succeed once more data is there.
        if (m_blockSize < m_recordLength)
            return false;
    }
    const unsigned char* record = m_block.data() + (offset - m_blockOffset);
    // With formulas the bytes must be in m_record, where the engine's addresses point. Without
    // them a pointer into the block saves the copy.
    if (m_fields.empty())
        std::memcpy(m_record.data(), record, m_record.size());
    else
        m_current = record;
    return true;
}

// Returns the new cursor, 1 after the first record, or -1 at the end or on failure. Position and
// cursor advance only after a successful read, so a failed call can be repeated.
int Bin::ReadNext()
{
    if (!m_open || m_cursor >= m_count)
        return -1;
    // Wraps to the start of the data for the last m_cycle records. With 10 records and a cycle of
    // 3, cursors 0 to 6 read file records 3 to 9, and cursor 7 jumps back to read 0 to 2.
    if (m_cycle > 0 && m_cursor == m_count - m_cycle)
        m_position = m_startOffset;
    if (!ReadRecord(m_position))
        return -1;
    m_position += m_recordLength;
    return ++m_cursor;
}

double Bin::GetValue(int ch)
{
    // Without formulas every value is read where the record lies (there are no fields while closed).
    if (static_cast<size_t>(ch) < m_fields.size())
    {
        const sField& field = m_fields[static_cast<size_t>(ch)];
        return ReadDataValue(m_current + field.offset, field.type);
    }
    // Closed readers and numbers past the last channel give 0.0.
    if (!m_open || ch >= static_cast<int>(m_channels.size()))
        return 0.0;
    // A channel without a formula is read from the record as the engine would read it (a formula's setv
    // writes there too), without the engine's calls for every value.
    if (ch >= 0 && m_channels[static_cast<size_t>(ch)].raw)
    {
        const sChannel& channel = m_channels[static_cast<size_t>(ch)];
        return ReadDataValue(m_record.data() + channel.offset, channel.type);
    }
    try
    {
        return m_scale->GetValue(static_cast<unsigned>(ch));
    }
    catch (const std::out_of_range&)
    {
        // A channel the engine does not know becomes NaN, so the exception does not reach the
        // caller.
        return std::numeric_limits<double>::quiet_NaN();
    }
}

int Bin::ReadNextValues(double* values, int count)
{
    // The qualified calls here skip virtual dispatch. On failure values is left untouched.
    const int cursor = Bin::ReadNext();
    if (cursor < 0)
        return cursor;
    // With 3 fields and a count of 5, the first three values are decoded directly and GetValue
    // fills the other two with 0.0. With formulas fields is 0 and each value goes through
    // GetValue.
    const int fields = std::min(count, static_cast<int>(m_fields.size()));
    for (int ch = 0; ch < fields; ++ch)
    {
        const sField& field = m_fields[static_cast<size_t>(ch)];
        values[ch] = ReadDataValue(m_current + field.offset, field.type);
    }
    for (int ch = fields; ch < count; ++ch)
        values[ch] = Bin::GetValue(ch);
    return cursor;
}

// A channel number takes that channel's value as the argument. Otherwise a step of 0 selects the
// argument channel, and any other step computes the argument from the cursor.
double Bin::GetArgValue(int ch)
{
    if (!m_open)
        return 0.0;
    if (ch >= 0)
        return GetValue(ch);
    if (m_argStep == 0.0)
        return GetValue(m_argChan);
    return m_argStart + m_argStep * m_cursor;
}

wxString Bin::ChooseFile(wxWindow* parent, const wxString& wildcard, const wxString& defaultDir)
{
    const wxString filter = wildcard.empty() ? _("Bin files (*.dsk)|*.dsk") : wildcard;
    // wxFileSelector returns an empty string when the user cancels.
    return wxFileSelector(_("Open Binary file"), defaultDir, wxString(), wxString(), filter,
                          wxFD_OPEN | wxFD_FILE_MUST_EXIST, parent);
}
