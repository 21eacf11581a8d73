/*
 * Checks the strip and the archive data provider against the test database. Each test writes its
 * rows and settings through the fixture, then opens a provider and compares what it reads. Both
 * providers take their period from the general settings, while reading differs: the strip provider
 * gives the current value of a TAG, and the archive provider gives rows in time order, limited by
 * a range and by the last ID already read. TAG lookup, TAG attributes and the walk over a stored
 * selection are tested through the strip provider.
 */
#include "viewer/data/archive_provider.h"
#include "viewer/data/strip_provider.h"
#include "viewer/tests/viewer_case.h"
#include "wxCurva/objects/curvaplot.h"

#include "testsupport/log_capture.h"
#include "testsupport/scoped_locale.h"

#include <wx/colour.h>

#include <memory>

namespace
{
class ProviderTest : public ViewerCase
{
protected:
    // Makes a new provider at each call, so settings written just before are the ones it finds.
    std::unique_ptr<wxStripDataProvider> Strip()
    {
        return std::make_unique<wxStripDataProvider>(Dsn(), User(), Password());
    }
    std::unique_ptr<wxCurvaDataProvider> Archive()
    {
        return std::make_unique<wxCurvaDataProvider>(Dsn(), User(), Password());
    }
};

TEST_F(ProviderTest, WithoutDatabaseNotOk)
{
    // Catches the logged error, so the test can check that the failure was reported and not only
    // returned.
    const LogCapture log;
    wxStripDataProvider provider("no-such-source", User(), Password());
    EXPECT_FALSE(provider.IsOk());
    EXPECT_FALSE(log.Errors().empty());
}

struct PeriodCase
{
    const char* name;
    const char* key;
    const char* value; // null: no row
    double expected;
};

TEST_F(ProviderTest, PeriodsFromGeneralSettings)
{
    // A strip period below 1 second is raised to 1. An archive period that is zero, negative or
    // not a number falls back to 60, while 10.5 is kept.
    const PeriodCase cases[] = {
        {"strip default", "Period", nullptr, 1.0},
        {"strip below a second", "Period", "0.2", 1.0},
        {"strip slower", "Period", "2.5", 2.5},
        {"archive default", "ArchivePeriod", nullptr, 60.0},
        {"archive zero", "ArchivePeriod", "0", 60.0},
        {"archive negative", "ArchivePeriod", "-3", 60.0},
        {"archive faster", "ArchivePeriod", "10.5", 10.5},
        {"archive no number", "ArchivePeriod", "soon", 60.0},
    };
    // Settings are stored in the C notation whatever the user's locale.
    const ScopedLocale german("de_DE.UTF-8");
    for (const PeriodCase& c : cases)
    {
        // Clears the setting of the previous case; the cases with a null value need the row to be
        // absent.
        Sql("DELETE FROM general");
        if (c.value)
            SetGeneral(c.key, c.value);
        const bool strip = wxString(c.key) == "Period";
        const double period = strip ? Strip()->GetPeriod() : Archive()->GetPeriod();
        EXPECT_DOUBLE_EQ(period, c.expected) << c.name;
        Connect();
    }
}

TEST_F(ProviderTest, ReadCurrentOfFourAndFiveColumns)
{
    const wxDateTime at(14, wxDateTime::Mar, 2026, 10, 20, 30);
    // The table with the ms column comes first, because the second round drops it.
    for (bool withMs : {true, false})
    {
        if (!withMs)
            Sql("ALTER TABLE invalues DROP COLUMN ms");
        SetCurrent(7, 4.25, 3, at);
        {
            // The provider lives in its own block, so it is gone before the fixture connects again
            // and changes the table.
            auto provider = Strip();
            ASSERT_TRUE(provider->IsOk());
            double value = 0;
            double time = 0;
            int state = 0;
            ASSERT_TRUE(provider->ReadCurrent(7, &value, &time, &state)) << withMs;
            EXPECT_DOUBLE_EQ(value, 4.25);
            // The time comes back as whole seconds since the epoch, in a double.
            EXPECT_DOUBLE_EQ(time, static_cast<double>(at.GetTicks()));
            EXPECT_EQ(state, 3);
            // A caller that does not need the state may pass null for it.
            EXPECT_TRUE(provider->ReadCurrent(7, &value, &time, nullptr));
            EXPECT_FALSE(provider->ReadCurrent(8, &value, &time, &state)) << "a TAG without a row";
        }
        Connect();
        Sql("DELETE FROM invalues");
    }
    // Puts the column back for whatever uses the table next.
    Sql("ALTER TABLE invalues ADD COLUMN ms INT NOT NULL DEFAULT 0");
}

TEST_F(ProviderTest, ReadArchiveResumesAfterLargestId)
{
    const wxDateTime base(1, wxDateTime::Jun, 2026, 8, 0, 0);
    const long first = AddArchive(5, base + wxTimeSpan::Minutes(2), 2.0, 1);
    // The larger ID has the earlier time, so ordering by time and ordering by ID give different
    // results.
    const long second = AddArchive(5, base + wxTimeSpan::Minutes(1), 1.0, 2); // stored late, earlier time
    AddArchive(6, base, 9.0, 1);
    auto provider = Archive();
    std::vector<double> values;
    std::vector<double> times;
    int count = 0;
    long last = 0;
    ASSERT_TRUE(provider->ReadArchive(5, values, times, &count, &last));
    EXPECT_EQ(count, 2);
    // Two numbers per row in one flat list: minute 1 gives 1.0 and state 2, minute 2 gives 2.0 and
    // state 1. The row of TAG 6 does not appear.
    EXPECT_EQ(values, (std::vector<double>{1.0, 2.0, 2.0, 1.0})) << "in time order, value then state";
    EXPECT_EQ(times, (std::vector<double>{static_cast<double>((base + wxTimeSpan::Minutes(1)).GetTicks()),
                                          static_cast<double>((base + wxTimeSpan::Minutes(2)).GetTicks())}));
    // The resume point is the largest ID read, not the ID of the row latest in time. Otherwise the
    // row stored late would be read again.
    EXPECT_EQ(last, std::max(first, second));
    // last goes in as the starting point as well as out as the result. With nothing new the call
    // returns false, sets count to 0 and leaves last as it was.
    EXPECT_FALSE(provider->ReadArchive(5, values, times, &count, &last)) << "nothing after the largest ID";
    EXPECT_EQ(count, 0);
    EXPECT_EQ(last, std::max(first, second));
}

TEST_F(ProviderTest, ReadArchiveWithinRange)
{
    const wxDateTime base(1, wxDateTime::Jun, 2026, 8, 0, 0);
    // Each row's value is its minute, 0 to 4, so the result shows directly which rows were taken.
    for (int minute = 0; minute < 5; ++minute)
        AddArchive(5, base + wxTimeSpan::Minutes(minute), minute, 0);
    auto provider = Archive();
    // SetRange returns whether the range changed. A new provider starts with two invalid times, so
    // setting them again is no change.
    EXPECT_FALSE(provider->SetRange(wxDateTime(), wxDateTime())) << "two invalid times are the same";
    EXPECT_TRUE(provider->SetRange(base, base + wxTimeSpan::Minutes(4)));
    EXPECT_FALSE(provider->SetRange(base, base + wxTimeSpan::Minutes(4)));
    std::vector<double> values;
    std::vector<double> times;
    int count = 0;
    // Without a resume point the range alone limits the rows: minutes 1, 2 and 3, each followed by
    // state 0.
    ASSERT_TRUE(provider->ReadArchive(5, values, times, &count, nullptr));
    EXPECT_EQ(values, (std::vector<double>{1, 0, 2, 0, 3, 0})) << "both ends excluded";
}

TEST_F(ProviderTest, FindTagByFullName)
{
    // Both devices have the same TAG name, so the part before the colon has to count. The quote in
    // the name must reach the query as plain text.
    const long pump = AddTag("P-1", "Vib'A");
    AddTag("P-2", "Vib'A");
    auto provider = Strip();
    EXPECT_EQ(provider->FindTag("P-1:Vib'A"), pump);
    EXPECT_EQ(provider->FindTag("P-1:Vib'B"), 0);
    EXPECT_EQ(provider->FindTag("P-3:Vib'A"), 0);
    // Pasted unescaped into the SQL text, this name would change the condition. Expecting 0 means
    // that it is compared as a name.
    EXPECT_EQ(provider->FindTag("P-1' OR '1'='1:Vib'A"), 0);
}

TEST_F(ProviderTest, TagAttributesOfAnalogGroupsOnly)
{
    const long analog = AddTag("P-1", "V1", AddAnalogGroup("mm/s", "Velocity", 0, 20, 1, 2, 7.1, 11.2));
    const long discrete = AddTag("P-2", "S1", AddAnalogGroup("-", "State", 0, 1, 0, 0, 1, 1, 1));
    auto provider = Strip();
    wxTagAttrEx attr;
    ASSERT_TRUE(provider->GetTagAttr(analog, attr));
    EXPECT_EQ(attr.text, "Velocity");
    EXPECT_EQ(std::vector<double>({attr.min, attr.max, attr.loLo, attr.lo, attr.hi, attr.hiHi}),
              std::vector<double>({0, 20, 1, 2, 7.1, 11.2}));
    // A marked attribute shows that a failed call leaves the caller's structure unchanged.
    wxTagAttrEx untouched;
    untouched.text = "kept";
    EXPECT_FALSE(provider->GetTagAttr(discrete, untouched));
    EXPECT_FALSE(provider->GetTagAttr(analog + 100, untouched)) << "no TAG";
    EXPECT_EQ(untouched.text, "kept");
}

TEST_F(ProviderTest, SelectionKeepsEachTagOnceWithColoursFromTheFirstIndex)
{
    SetGeneral("PlotWidth", "3");
    auto provider = Strip();
    wxCurvaPlotAttr a("A", *wxBLACK_PEN);
    a.SetID(20);
    wxCurvaPlotAttr b("B", *wxBLACK_PEN);
    b.SetID(10);
    // Colours are counted by position in the list from index 3: a gets 3, b gets 4 and the second
    // a gets 5. The result is 3 although only two TAGs are kept.
    EXPECT_EQ(provider->StoreSelection({a, b, a}, 3), 3);
    std::vector<std::pair<long, wxColour>> walked;
    while (wxCurvaPlotAttr* attr = provider->NextSelectedTag())
    {
        walked.emplace_back(attr->GetID(), attr->Pen().GetColour());
        // The width comes from the PlotWidth setting and replaces that of the pens passed in.
        EXPECT_EQ(attr->Pen().GetWidth(), 3);
    }
    // By TAG ID; the second pick of A (index 3 + 2) replaced the first.
    ASSERT_EQ(walked.size(), 2u);
    EXPECT_EQ(walked[0].first, 10);
    EXPECT_EQ(walked[0].second, wxTheColourDatabase->Find("BROWN"));
    EXPECT_EQ(walked[1].first, 20);
    EXPECT_EQ(walked[1].second, wxTheColourDatabase->Find("MAROON"));
    // The loop has already met the end once; a further call still gives null.
    EXPECT_EQ(provider->NextSelectedTag(), nullptr);

    // Storing a selection starts a new walk. By ID, b comes first with index 4, then a with index
    // 3.
    provider->StoreSelection({a, b}, 3);
    EXPECT_EQ(provider->NextSelectedTag()->Pen().GetColour(), wxTheColourDatabase->Find("BROWN"));
    EXPECT_EQ(provider->NextSelectedTag()->Pen().GetColour(), wxTheColourDatabase->Find("SIENNA"));
}
} // namespace
