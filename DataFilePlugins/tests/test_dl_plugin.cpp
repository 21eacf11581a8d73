// What the reader base gives every reader: lookup, neutral results and the bulk read.

#include "DataFilePlugins/dl_plugin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A reader over records held in memory: channel c of record k is 100 * c + k; argument 0.5 + 0.25 * cursor.
class TableReader : public DL_Plugin
{
public:
    // The number of names sets the number of channels. Until Open is called, both counts are zero
    // and no channel is valid.
    TableReader(std::vector<wxString> names, int count) : m_names(std::move(names)), m_count(count) {}

    wxString GetExt() override { return "tab"; }
    // The path is only stored, never opened, so any string succeeds. Opening again rewinds to
    // record 0.
    bool Open(const wxString& path) override
    {
        m_fileName = path;
        m_open = true;
        m_cursor = 0;
        return true;
    }
    bool Close() override
    {
        m_open = false;
        return true;
    }
    double GetArgStart() override { return 0.5; }
    double GetArgStep() override { return 0.25; }
    int GetCount() override { return m_open ? m_count : 0; }
    int GetChanCount() override { return m_open ? static_cast<int>(m_names.size()) : 0; }
    wxString GetChanName(int ch) override { return Valid(ch) ? m_names[ch] : wxString(); }
    wxString GetChanFormat(int) override { return "%g"; }
    wxString GetChanUnit(int) override { return "V"; }
    wxString GetChanDescription(int) override { return wxString(); }
    int Seek(int record, int whence) override
    {
        // Zero counts from the first record, any other whence from the cursor. There is no upper
        // limit: a seek past the end succeeds and the next ReadNext returns -1. A refused seek
        // leaves the cursor where it was.
        const int target = whence == 0 ? record : m_cursor + record;
        if (!m_open || target < 0)
            return -1;
        return m_cursor = target;
    }
    int ReadNext() override
    {
        if (!m_open || m_cursor >= m_count)
            return -1;
        // Channel values belong to the record just read, while the cursor already points at the
        // next one. The first read after Open returns 1 and leaves m_record at 0.
        m_record = m_cursor;
        return ++m_cursor;
    }
    double GetValue(int ch) override { return Valid(ch) ? 100.0 * ch + m_record : 0.0; }
    // A negative channel means the regular argument, which follows the cursor and not m_record.
    // With the cursor at 90 it is 23.0; once record 90 has been read it is 23.25.
    double GetArgValue(int ch) override { return ch >= 0 ? GetValue(ch) : 0.5 + 0.25 * m_cursor; }

private:
    bool Valid(int ch) const { return m_open && ch >= 0 && ch < static_cast<int>(m_names.size()); }

    std::vector<wxString> m_names;
    int m_count;
    int m_cursor = 0;
    int m_record = 0;
};

// Takes the argument point by point, so it serves a regular step and a channel used as argument
// alike.
std::vector<double> Arguments(const vData& series)
{
    std::vector<double> x;
    for (unsigned i = 0; i < series.GetSize(); ++i)
        x.push_back(series.GetX()->GetValue(i));
    return x;
}

std::vector<double> Values(const vData& series)
{
    std::vector<double> y;
    for (unsigned i = 0; i < series.GetSize(); ++i)
        y.push_back(series.GetValue(i));
    return y;
}
} // namespace

TEST(DL_PluginBase, NeutralResultsWhileClosed)
{
    TableReader reader({"a", "b"}, 10);
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_TRUE(reader.GetAbout().StartsWith("Data File plugin library\n"));
    EXPECT_EQ(reader.FindChan("a"), -1);
    EXPECT_TRUE(reader.GetValues({0, 1}).empty());
    EXPECT_EQ(reader.GetArgName(-1), "");
    EXPECT_FALSE(reader.GetDate().IsValid());
    // Reading while closed gives an empty result and, as the next check shows, no error text.
    EXPECT_TRUE(reader.ReadData({}, 0, -1, 0, -1).empty());
    EXPECT_EQ(reader.GetError(), "");
    reader.Open("x.tab");
    EXPECT_EQ(reader.GetArgName(-1), "Time");
    EXPECT_EQ(reader.GetArgUnit(3), "Sec");
    EXPECT_EQ(reader.GetChanColour(0), wxColour(0, 0, 192));
    // Only channels 0 and 1 exist, so index 2 gets an invalid colour.
    EXPECT_FALSE(reader.GetChanColour(2).IsOk());
    EXPECT_FALSE(reader.IsChanHidden(0));
}

TEST(DL_PluginBase, FindChanIsCaseSensitiveOverTheNames)
{
    TableReader reader({"a", "B", "b"}, 1);
    reader.Open("x.tab");
    EXPECT_EQ(reader.GetChanKey(1), "B");
    // An exact match passes over "B" at index 1 and finds "b" at 2.
    EXPECT_EQ(reader.FindChan("b"), 2);
    EXPECT_EQ(reader.FindChan("c"), -1);
    reader.ReadNext();
    // Values come in the order asked for: 100 * 2 + 0 for channel 2, then 0 for channel 0.
    EXPECT_EQ(reader.GetValues({2, 0}), (std::vector<double>{200, 0}));
}

TEST(DL_PluginReadData, AllChannelsInChannelOrder)
{
    TableReader reader({"a", "b", "c"}, 100);
    reader.Open("x.tab");
    // An empty channel list means all channels, and a length of -1 means up to the last record.
    const auto series = reader.ReadData({}, 0, -1, 0, -1);
    ASSERT_EQ(series.size(), 3u);
    EXPECT_EQ(series[2].GetSize(), 100u);
    EXPECT_EQ(series[2].GetValue(99), 299);
    EXPECT_EQ(series[0].GetX()->GetStep(), 0.25);
}

TEST(DL_PluginReadData, FromStartToTheEndWithRegularArgument)
{
    TableReader reader({"a"}, 100);
    reader.Open("x.tab");
    const auto series = reader.ReadData({0}, 90, -1, 0, -1);
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(Values(series[0]), (std::vector<double>{90, 91, 92, 93, 94, 95, 96, 97, 98, 99}));
    // The first point has the argument of record 90, not that of record 0.
    EXPECT_DOUBLE_EQ(series[0].GetX()->GetValue(0), 23.0);
    // Record 99 gives 0.5 + 0.25 * 99 = 25.25.
    EXPECT_DOUBLE_EQ(series[0].GetX()->GetValue(9), 25.25);
}

TEST(DL_PluginReadData, OrderSkipsRecordsAndWidensTheStep)
{
    TableReader reader({"a"}, 10);
    reader.Open("x.tab");
    // Order is the number of records skipped between points. Order 1 takes every second one, so
    // ten records give five points and the step doubles from 0.25 to 0.5.
    const auto series = reader.ReadData({0}, 0, -1, 1, -1);
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(Values(series[0]), (std::vector<double>{0, 2, 4, 6, 8}));
    EXPECT_EQ(series[0].GetX()->GetStep(), 0.5);
    EXPECT_EQ(Arguments(series[0]), (std::vector<double>{0.5, 1.0, 1.5, 2.0, 2.5}));
}

TEST(DL_PluginReadData, ChannelAsArgument)
{
    TableReader reader({"a", "b"}, 4);
    reader.Open("x.tab");
    // Reads two records from record 1, with channel 0 as the argument. The arguments are then its
    // values 1 and 2, and the step is 0 because they are not regularly spaced by definition.
    const auto series = reader.ReadData({1}, 1, 2, 0, 0);
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].GetX()->GetStep(), 0.0);
    EXPECT_EQ(Arguments(series[0]), (std::vector<double>{1, 2}));
    EXPECT_EQ(Values(series[0]), (std::vector<double>{101, 102}));
}

TEST(DL_PluginReadData, NothingReadIsAnError)
{
    TableReader reader({"a"}, 10);
    reader.Open("x.tab");
    // Start 10 is just past the last record: Seek accepts it, but ReadNext has nothing to return.
    // The other start does not fit a 32-bit int, the type Seek takes. Both must end in the same
    // error.
    for (unsigned start : {10u, 4000000000u})
    {
        EXPECT_TRUE(reader.ReadData({0}, start, -1, 0, -1).empty());
        EXPECT_EQ(reader.GetError(),
                  "Was read nothing!\nPossible wrong file format, i/o error or invalid start point.");
    }
    // A length of 0 asks for no points, unlike -1, and also gives an empty result.
    EXPECT_TRUE(reader.ReadData({0}, 0, 0, 0, -1).empty());
}
