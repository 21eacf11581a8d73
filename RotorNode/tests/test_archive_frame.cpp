// The archive frame over the private server: two machines with archived vectors of varied state, type,
// time and input range; the tree under the filters, a frame of one tag, the fault sets of the shown vector,
// the deletes with their scope and rights, the drag text, the list chart, the ordered pickers and the
// equipment choice.

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/tests/machine_test_case.h"
#include "RotorNode/vectors/archiveframe.h"
#include "RotorNode/vectors/archiveitemdata.h"
#include "RotorNode/vectors/archivetree.h"
#include "RotorNode/vectors/tagvectpanel.h"
#include "RotorNode/vectors/vectframes.h"
#include "testsupport/log_capture.h"
#include "testsupport/memory_config.h"
#include "testsupport/modal_answers.h"
#include "testsupport/picture_bytes.h"
#include "testsupport/vector_blocks.h"
#include "wxDbChart/dataviewchart.h"
#include "wxUtils/datetimepicker.h"
#include "wxUtils/program_folder.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/dateevt.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/splitter.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Yields to the window system until window has the keyboard focus, for at most two seconds. Tests beside
// this one show windows on the same display, which take the display's focus from its frame: the frame is
// brought back, and gets the focus where it left it.
bool FocusReaches(wxWindow* window)
{
    auto* frame = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (wxWindow::FindFocus() != window && std::chrono::steady_clock::now() < until)
    {
        if (frame && !frame->IsActive())
            frame->Raise();
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return wxWindow::FindFocus() == window;
}

// What a vector item shows and carries.
struct ShownVector
{
    wxString text;
    int image, state;
    wxColour background;
    int archiveId, kind;
    wxString toolTip;
};

// The process's time zone for a scope: local times, their conversions and their texts follow it.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        m_had = std::getenv("TZ") != nullptr;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::string m_old;
    bool m_had = false;
};

// Tables this test fills beyond the machine test case's.
const char* const kOwnTables[] = {"bearnmarks", "scalarstates", "colors", "images"};

class ArchiveFrame : public MachineTestCase
{
protected:
    static void SetUpTestSuite() { SetProgramFolder(KESTRON_PROGRAM_DIR); }
    std::unique_ptr<wxTreeNodeBase> NewNode() override { return std::make_unique<wxRotorNode>(); }

    void SetUp() override
    {
        MachineTestCase::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* table : kOwnTables)
            Sql(wxString("DELETE FROM ") + table);
        Sql("INSERT INTO bearnmarks (ID, NameP, Din, Dout, Angl, Drol, Nrol) VALUES (3, '6312', 20, 52, 0, "
            "8, 9)");
        sMechPoint drive = Point("1");
        drive.bearId = 3;
        drive.optFactor = 12;
        drive.optName = "Gear mesh";
        sMechPoint free = Point("2");
        free.optName = "Gear mesh"; // no factor: no set
        first = StoreMachine("P1", {drive, free});
        second = StoreMachine("P2", {Point("1")});
        ASSERT_NE(first, 0u);
        ASSERT_NE(second, 0u);
        firstNode = MakeNode(first);
        secondNode = MakeNode(second);
        ASSERT_TRUE(firstNode && secondNode);
        const std::vector<sMechPoint>& points = MachineOf(*firstNode).GetPoints();
        driveSpectrum = points[0].spTagId;
        driveWaveform = points[0].trTagId;
        freeSpectrum = points[1].spTagId;
        otherSpectrum = MachineOf(*secondNode).GetPoints()[0].spTagId;

        // 30 vectors: the drive end's spectra over 20 days with states 0, 2, 8 and types 0 to 3 in turn,
        // four waveforms, the free end's three spectra and three of the other machine.
        for (int k = 0; k < 20; ++k)
            Store(driveSpectrum, 'S',
                  k % 3 == 0   ? 0
                  : k % 3 == 1 ? 2
                               : 8,
                  k % 4, Day(k),
                  k == 5   ? 110
                  : k == 6 ? 200
                           : 50);
        for (int k = 0; k < 4; ++k)
            Store(driveWaveform, 'T', 0, 1, Day(k), 50);
        for (int k = 0; k < 3; ++k)
            Store(freeSpectrum, 'S', 0, 0, Day(k), 50);
        for (int k = 0; k < 3; ++k)
            Store(otherSpectrum, 'S', 0, 0, Day(k), 50);
        config = std::make_unique<MemoryConfig>("[Analysis]\nStartTime=01.01.2026 00:00:00\n"
                                                "EndTime=31.12.2026 00:00:00\n");
        parent = new wxFrame(nullptr, wxID_ANY, "Machine");
    }

    void TearDown() override
    {
        for (wxWindow* window : wxTopLevelWindows)
            window->Destroy();
        wxTheApp->ProcessIdle();
        firstNode.reset();
        secondNode.reset();
        for (const char* table : kOwnTables)
        {
            if (db)
                db->ExecSql(wxString("DELETE FROM ") + table);
        }
        MachineTestCase::TearDown();
        accounts.clear();
    }

    static wxDateTime Day(int k)
    {
        return wxDateTime(1, wxDateTime::Mar, 2026, 12, 0, 0) + wxTimeSpan::Days(k);
    }

    SQLUINTEGER Store(SQLUINTEGER tag, char kind, SQLUINTEGER state, int type, const wxDateTime& time,
                      int range)
    {
        std::vector<double> values(kind == 'S' ? 400 : 1000, 0.01);
        sCompBlock block = AccelerationBlock(values, kind, 'R');
        block.DX = kind == 'S' ? 2.5 : 0.0005;
        block.F0 = 25;
        block.rangeUse = static_cast<std::uint8_t>(range);
        const SQLUINTEGER id = StoreArchivedVector(db, block, tag, state, time);
        Sql("UPDATE archivevector SET Type = ? WHERE ID = ?", wxDbParams().AddLong(type).AddULong(id));
        ids.push_back(id);
        return id;
    }

    wxMainFrame* Open(int tag, int equipment, wxDb* on = nullptr)
    {
        auto* frame = new wxMainFrame(parent, "Vectors archive. P1", on ? on : db, tag, equipment);
        frame->Show();
        wxTheApp->ProcessPendingEvents();
        return frame;
    }

    // Vector items under each tag item, in tree order.
    static std::vector<size_t> Counts(wxTreeCtrlBase* tree)
    {
        std::vector<size_t> counts;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId tag = tree->GetFirstChild(tree->GetRootItem(), cookie); tag.IsOk();
             tag = tree->GetNextChild(tree->GetRootItem(), cookie))
            counts.push_back(tree->GetChildrenCount(tag, false));
        return counts;
    }

    static wxTreeItemId Child(wxTreeCtrlBase* tree, const wxTreeItemId& parent, size_t index)
    {
        wxTreeItemIdValue cookie;
        wxTreeItemId item = tree->GetFirstChild(parent, cookie);
        for (size_t i = 0; i < index && item.IsOk(); ++i)
            item = tree->GetNextChild(parent, cookie);
        return item;
    }

    static const wxTAGItemData* Data(wxTreeCtrlBase* tree, const wxTreeItemId& item)
    {
        return static_cast<const wxTAGItemData*>(tree->GetItemData(item));
    }

    static std::vector<ShownVector> Shown(wxTreeCtrlBase* tree, const wxTreeItemId& tag)
    {
        std::vector<ShownVector> shown;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(tag, cookie); item.IsOk();
             item = tree->GetNextChild(tag, cookie))
            shown.push_back({tree->GetItemText(item), tree->GetItemImage(item), tree->GetItemState(item),
                             tree->GetItemBackgroundColour(item), Data(tree, item)->archiveId,
                             Data(tree, item)->kind, Data(tree, item)->GetToolTip()});
        return shown;
    }

    wxDbVibro* Account(int level)
    {
        accounts.push_back(
            std::make_unique<wxDbVibro>(wxString::FromUTF8(GetTestDatabase().dataSource),
                                        wxGetenv(wxString::Format("KESTRON_DB_LEVEL%d_USER", level)),
                                        wxGetenv(wxString::Format("KESTRON_DB_LEVEL%d_PASSWORD", level))));
        EXPECT_EQ(accounts.back()->GetAccessLevel(), level);
        return accounts.back().get();
    }

    std::unique_ptr<MemoryConfig> config;
    SQLUINTEGER first = 0, second = 0;
    SQLUINTEGER driveSpectrum = 0, driveWaveform = 0, freeSpectrum = 0, otherSpectrum = 0;
    std::vector<SQLUINTEGER> ids;
    std::unique_ptr<wxTreeNodeBase> firstNode, secondNode;
    wxFrame* parent = nullptr;
    std::vector<std::unique_ptr<wxDbVibro>> accounts;
};
} // namespace

TEST_F(ArchiveFrame, TreeUnderTheFilters)
{
    wxMainFrame* frame = Open(0, static_cast<int>(first));
    wxArchiveTree* tree = frame->GetTree();
    EXPECT_FALSE(frame->GetEquipmentChoice()->IsEnabled()) << "fixed to the machine";
    EXPECT_TRUE(frame->GetTagChoice()->IsEnabled());
    EXPECT_EQ(frame->GetTagChoice()->GetCount(), 5u) << "All and the machine's four vector tags";
    EXPECT_EQ(Counts(tree), (std::vector<size_t>{20, 4, 3})) << "the other machine's vectors are not listed";

    struct Case
    {
        const char* name;
        int state, type;
        std::vector<size_t> counts;
    } cases[] = {
        {"Prevent: states above 0", 1, 0, {13}},
        {"Alarm: states above 3", 2, 0, {6}},
        {"Base type", 0, 2, {5, 4}},
        {"Unknown type", 0, 1, {5, 3}},
        {"Alarm of type Slow", 2, 3, {2}},
    };
    for (const Case& c : cases)
    {
        frame->GetStateChoice()->SetSelection(c.state);
        frame->GetTypeChoice()->SetSelection(c.type);
        frame->FillTree();
        EXPECT_EQ(Counts(tree), c.counts) << c.name;
    }

    // Both bounds are strict: a vector at the start or the end time is left out.
    frame->GetStateChoice()->SetSelection(0);
    frame->GetTypeChoice()->SetSelection(0);
    frame->GetStartPicker()->SetValue(Day(0));
    frame->GetEndPicker()->SetValue(Day(3));
    frame->FillTree();
    EXPECT_EQ(Counts(tree), (std::vector<size_t>{2, 2, 2}));

    // The item texts and images: states, types and the input range's byte.
    frame->GetStartPicker()->SetValue(Day(4));
    frame->GetEndPicker()->SetValue(Day(7));
    frame->FillTree();
    const wxTreeItemId tag = Child(tree, tree->GetRootItem(), 0);
    ASSERT_EQ(tree->GetChildrenCount(tag, false), 2u);
    EXPECT_EQ(tree->GetItemState(Child(tree, tag, 0)), 2) << "byte 23 at 110: a bad input range";
    EXPECT_EQ(tree->GetItemState(Child(tree, tag, 1)), 1) << "byte 23 at 200 counts as negative";
    EXPECT_EQ(tree->GetItemBackgroundColour(Child(tree, tag, 0)), wxColour(232, 232, 255)) << "type 1";
    EXPECT_EQ(Data(tree, Child(tree, tag, 0))->kind, kArchiveKindSpectrum);
    EXPECT_TRUE(
        Data(tree, Child(tree, tag, 0))->GetToolTip().StartsWith("Acceleration, F0=25.0, DX=2.5, Len=400"))
        << Data(tree, Child(tree, tag, 0))->GetToolTip();
}

// Item texts are the rows' clock times as the local calendar has them: rows of one hour on different days,
// several in one day and in one hour, times that the change to summer time skips, which the calendar moves
// on by the hour, and the day of the change back. A row whose blob is no archived vector gets no item.
TEST_F(ArchiveFrame, ItemTextsAreTheRowsLocalTimes)
{
    const SQLUINTEGER broken = Store(freeSpectrum, 'S', 0, 0, Day(1) + wxTimeSpan::Hours(1), 50);
    Sql("UPDATE archivevector SET Value = 'not an archive', Size = 14 WHERE ID = ?",
        wxDbParams().AddULong(broken));
    const ScopedTimeZone berlin("Europe/Berlin");
    for (const char* time :
         {"2026-03-01 18:30:15", "2026-03-01 23:59:59", "2026-03-29 01:59:30", "2026-03-29 02:30:00",
          "2026-03-29 02:45:10", "2026-03-29 03:05:00", "2026-03-29 03:50:59", "2026-10-25 01:30:00",
          "2026-10-25 02:30:00", "2026-10-25 04:00:00"})
    {
        const SQLUINTEGER id = Store(freeSpectrum, 'S', 0, 0, Day(0), 50);
        Sql("UPDATE archivevector SET Time = ? WHERE ID = ?", wxDbParams().AddText(time).AddULong(id));
    }
    wxMainFrame* frame = Open(static_cast<int>(freeSpectrum), 0);
    wxArchiveTree* tree = frame->GetTree();
    const wxTreeItemId tag = Child(tree, tree->GetRootItem(), 0);
    std::vector<wxString> texts;
    for (size_t i = 0; i < tree->GetChildrenCount(tag, false); ++i)
        texts.push_back(tree->GetItemText(Child(tree, tag, i)));
    EXPECT_EQ(texts, (std::vector<wxString>{
                         "Sun Mar  1 12:00:00 2026", "Sun Mar  1 18:30:15 2026", "Sun Mar  1 23:59:59 2026",
                         "Mon Mar  2 12:00:00 2026", "Tue Mar  3 12:00:00 2026", "Sun Mar 29 01:59:30 2026",
                         "Sun Mar 29 03:30:00 2026", "Sun Mar 29 03:45:10 2026", "Sun Mar 29 03:05:00 2026",
                         "Sun Mar 29 03:50:59 2026", "Sun Oct 25 01:30:00 2026", "Sun Oct 25 02:30:00 2026",
                         "Sun Oct 25 04:00:00 2026"}));
}

// A waveform whose archive is longer than the fill reads at once with each row (noisy samples deflate
// little) gets its item, and the rows after it theirs.
TEST_F(ArchiveFrame, AVectorOfALongArchiveGetsItsItem)
{
    std::vector<double> samples(40000);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<double>(i * 7919 % 10007) / 10007.0;
    sCompBlock block = AccelerationBlock(samples, 'T', 'R');
    block.DX = 0.0005;
    block.F0 = 25;
    const SQLUINTEGER id = StoreArchivedVector(db, block, driveWaveform, 0, Day(1) + wxTimeSpan::Hours(1));
    ASSERT_EQ(Count("archivevector", "ID = ? AND Size > 65536", wxDbParams().AddULong(id)), 1)
        << "the archive is not long";

    wxMainFrame* frame = Open(static_cast<int>(driveWaveform), 0);
    wxArchiveTree* tree = frame->GetTree();
    const wxTreeItemId tag = Child(tree, tree->GetRootItem(), 0);
    const std::vector<ShownVector> shown = Shown(tree, tag);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[2].archiveId, static_cast<int>(id));
    EXPECT_TRUE(shown[2].toolTip.StartsWith("Acceleration, F0=25.0, DX=0.0005, Len=40000"))
        << shown[2].toolTip;
    EXPECT_TRUE(shown[3].toolTip.StartsWith("Acceleration, F0=25.0, DX=0.0005, Len=1000"))
        << shown[3].toolTip;
}

// At the default width the filter panels would not fit side by side, and the ribbon would fold one into a
// button that opens it as a popup.
TEST_F(ArchiveFrame, NoFilterPanelFoldsAtTheDefaultWidth)
{
    wxMainFrame* frame = Open(0, static_cast<int>(first));
    frame->SetSize(600, 400);
    frame->Layout();
    wxRibbonPage* filters = frame->GetRibbon()->GetPage(0);
    ASSERT_NE(filters, nullptr);
    int panels = 0;
    for (wxWindow* child : filters->GetChildren())
    {
        if (auto* panel = dynamic_cast<wxRibbonPanel*>(child))
        {
            ++panels;
            EXPECT_FALSE(panel->IsMinimised()) << panel->GetLabel();
        }
    }
    EXPECT_EQ(panels, 5) << "By TAG, By state, Start date, End date, Update";
}

TEST_F(ArchiveFrame, FrameOfOneTagAndAStoredTagBeyondTheList)
{
    wxMainFrame* one = Open(static_cast<int>(driveWaveform), 0);
    EXPECT_FALSE(one->GetTagChoice()->IsEnabled());
    EXPECT_FALSE(one->GetEquipmentChoice()->IsEnabled());
    EXPECT_EQ(Counts(one->GetTree()), std::vector<size_t>{4});
    one->Close();
    wxTheApp->ProcessIdle();

    config.reset(); // the configuration it put aside comes back first
    config = std::make_unique<MemoryConfig>("[Analysis]\nTAG=9\nStartTime=01.01.2026 00:00:00\n");
    wxMainFrame* frame = Open(0, static_cast<int>(first));
    EXPECT_EQ(frame->GetTagChoice()->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(Counts(frame->GetTree()).empty());
}

TEST_F(ArchiveFrame, ShownVectorCarriesItsPointsFaultSets)
{
    wxMainFrame* frame = Open(0, static_cast<int>(first));
    wxArchiveTree* tree = frame->GetTree();
    struct Case
    {
        size_t tag;
        std::vector<wxString> labels;
    } cases[] = {{0, {"RPM", "FTF", "BSF", "BPFO", "BPFI", "GMF"}}, {2, {"RPM"}}};
    for (const Case& c : cases)
    {
        const wxTreeItemId vector = Child(tree, Child(tree, tree->GetRootItem(), c.tag), 0);
        tree->UnselectAll();
        tree->SelectItem(vector, true);
        wxTheApp->ProcessPendingEvents();
        ASSERT_NE(frame->GetChartPanel(), nullptr) << c.tag;
        std::vector<wxString> labels;
        for (const FaultFreqSet& set : frame->GetChartPanel()->GetFaultSets())
            labels.push_back(set.name);
        EXPECT_EQ(labels, c.labels) << c.tag;
    }
    EXPECT_TRUE(frame->GetChartPanel()->Chart().Title().GetText().Contains(" (P1) / "))
        << frame->GetChartPanel()->Chart().Title().GetText();
}

TEST_F(ArchiveFrame, DeleteCommitsOrRollsBackAndLogs)
{
    wxMainFrame* frame = Open(0, static_cast<int>(first));
    wxArchiveTree* tree = frame->GetTree();
    ModalAnswers answers;
    answers.Answer<wxMessageDialog>(wxID_YES);
    const wxTreeItemId vector = Child(tree, Child(tree, tree->GetRootItem(), 1), 0);
    const int id = Data(tree, vector)->archiveId;
    tree->SetFocusedItem(vector);
    wxCommandEvent del(wxEVT_MENU, ID_ARCHIVE_DELETE);
    frame->ProcessWindowEvent(del);
    EXPECT_EQ(Count("archivevector", "ID = ?", wxDbParams().AddLong(id)), 0);
    EXPECT_EQ(Counts(tree), (std::vector<size_t>{20, 3, 3}));
    ASSERT_FALSE(answers.Messages().empty());
    EXPECT_EQ(answers.Messages()[0], "This will delete vector data!\nAre You sure?");

    // A trigger that refuses the delete: rolled back, logged, the item stays.
    Sql("CREATE TRIGGER refuse_delete BEFORE DELETE ON archivevector FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
    const wxTreeItemId kept = Child(tree, Child(tree, tree->GetRootItem(), 1), 0);
    tree->SetFocusedItem(kept);
    LogCapture log;
    frame->ProcessWindowEvent(del);
    db->ExecSql("DROP TRIGGER refuse_delete");
    EXPECT_TRUE(log.HasErrorContaining("Error delete items"));
    EXPECT_EQ(Count("archivevector", "ID = ?", wxDbParams().AddLong(Data(tree, kept)->archiveId)), 1);
    EXPECT_EQ(Counts(tree), (std::vector<size_t>{20, 3, 3}));
}

TEST_F(ArchiveFrame, DeleteAllKeepsToTheFramesTagsAndNeedsDeleteRights)
{
    {
        wxMainFrame* reader = Open(0, static_cast<int>(first), Account(2)->GetDb());
        EXPECT_FALSE(reader->CanDelete());
        ModalAnswers answers;
        answers.Answer<wxMessageDialog>(wxID_YES);
        wxRibbonButtonBarEvent all(wxEVT_RIBBONBUTTONBAR_CLICKED, ID_ARCHIVE_DELETE_ALL);
        reader->ProcessWindowEvent(all);
        EXPECT_TRUE(answers.Messages().empty()) << "refused without asking";
        EXPECT_EQ(Count("archivevector", "1"), 30);
        reader->Destroy();
        wxTheApp->ProcessIdle();
    }
    wxMainFrame* frame = Open(0, static_cast<int>(first));
    ASSERT_TRUE(frame->CanDelete());
    ModalAnswers answers;
    answers.Answer<wxMessageDialog>(wxID_YES);
    wxRibbonButtonBarEvent unknown(wxEVT_RIBBONBUTTONBAR_CLICKED, ID_ARCHIVE_DELETE_UNKNOWN);
    frame->ProcessWindowEvent(unknown);
    EXPECT_EQ(Count("archivevector", "Type = 0"), 3) << "the other machine's unknown vectors stay";
    wxRibbonButtonBarEvent all(wxEVT_RIBBONBUTTONBAR_CLICKED, ID_ARCHIVE_DELETE_ALL);
    frame->ProcessWindowEvent(all);
    EXPECT_EQ(Count("archivevector", "1"), 3);
    EXPECT_EQ(Count("archivevector", "TAGID = ?", wxDbParams().AddULong(otherSpectrum)), 3);
    EXPECT_TRUE(Counts(frame->GetTree()).empty());
    EXPECT_EQ(frame->GetChartPanel(), nullptr) << "the empty pane again";
}

TEST_F(ArchiveFrame, DragTextListChartPickersAndEquipmentChoice)
{
    wxMainFrame* frame = Open(0, 0);
    wxArchiveTree* tree = frame->GetTree();
    ASSERT_EQ(Counts(tree).size(), 4u);
    const wxTreeItemId spectra = Child(tree, tree->GetRootItem(), 0);
    tree->UnselectAll();
    tree->SelectItem(Child(tree, spectra, 0), true);
    tree->SelectItem(Child(tree, spectra, 1), true);
    EXPECT_EQ(frame->DragText(), wxString::Format("%u,%u,", ids[0], ids[1]));
    tree->SelectItem(spectra, true);
    EXPECT_EQ(frame->DragText(), wxString::Format("%u,%u,", ids[0], ids[1])) << "a tag item drags nothing";

    // The list chart takes the vectors of the first one's kind.
    tree->UnselectAll();
    tree->SelectItem(Child(tree, spectra, 0), true);
    tree->SelectItem(Child(tree, Child(tree, tree->GetRootItem(), 1), 0), true);
    tree->SelectItem(Child(tree, spectra, 2), true);
    wxCommandEvent list(wxEVT_MENU, ID_ARCHIVE_SHOW_LIST);
    frame->ProcessWindowEvent(list);
    wxMultiVectFrame* chart = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        chart = chart ? chart : dynamic_cast<wxMultiVectFrame*>(window);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->GetPanel()->GetVectors().size(), 2u);
    EXPECT_EQ(chart->GetPanel()->GetVectors()[0].m_name, "1") << "named by the point";

    // A start at or after the end rings and takes the end.
    frame->GetEndPicker()->SetValue(Day(5));
    wxDateEvent late(frame->GetStartPicker(), Day(9), wxEVT_DATE_CHANGED);
    frame->GetStartPicker()->SetValue(Day(9));
    frame->ProcessWindowEvent(late);
    EXPECT_EQ(frame->GetStartPicker()->GetValue(), Day(5));

    // The equipment choice refills the tags only.
    const size_t before = Counts(tree).size();
    frame->GetEquipmentChoice()->SetSelection(2);
    wxCommandEvent equipment(wxEVT_CHOICE, ID_ARCHIVE_EQUIPMENT);
    equipment.SetInt(2);
    frame->ProcessWindowEvent(equipment);
    EXPECT_EQ(frame->GetTagChoice()->GetSelection(), 0);
    EXPECT_EQ(frame->GetTagChoice()->GetCount(), 3u) << "All and P2's two vector tags";
    EXPECT_EQ(Counts(tree).size(), before) << "not refilled before Update";
}

TEST_F(ArchiveFrame, AVectorThatCannotBeShownKeepsThePaneAndSaysWhy)
{
    wxMainFrame* frame = Open(0, static_cast<int>(first));
    wxArchiveTree* tree = frame->GetTree();
    wxTagVectPanel* shown = frame->GetChartPanel();
    ASSERT_NE(shown, nullptr) << "the fill shows the first tag's last vector";
    const wxTreeItemId gone = Child(tree, Child(tree, tree->GetRootItem(), 1), 0);
    Sql("DELETE FROM archivevector WHERE ID = ?", wxDbParams().AddLong(Data(tree, gone)->archiveId));
    LogCapture log;
    tree->UnselectAll();
    tree->SelectItem(gone, true);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(frame->GetChartPanel(), shown);
    EXPECT_TRUE(log.HasErrorContaining("cannot be shown"));
}

TEST_F(ArchiveFrame, MachineMenuOpensTheArchiveOfAMachineWithVectors)
{
    wxMenu menu;
    ASSERT_TRUE(firstNode->BuildContextMenu(&menu));
    ASSERT_NE(menu.FindItem(10007), nullptr);
    EXPECT_EQ(menu.FindItem(10007)->GetItemLabelText(), "Vectors archive");
    firstNode->OnContextMenuCommand(parent, 10007);
    wxMainFrame* opened = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        opened = opened ? opened : dynamic_cast<wxMainFrame*>(window);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->IsShown());
    EXPECT_EQ(opened->GetTitle(), "Vectors archive. Machine P1");
    EXPECT_EQ(Counts(opened->GetTree()), (std::vector<size_t>{20, 4, 3}));
}

TEST_F(ArchiveFrame, TreeImagesComeFromTheStatesIconsAndTheKindsKeys)
{
    wxInitAllImageHandlers();
    const std::vector<unsigned char> icon = MakeIco({16});
    for (int id : {5, 6})
        Sql("INSERT INTO images (ID, IsIcon, ShortName, Size, Image) VALUES (?, 1, 'state', ?, ?)",
            wxDbParams()
                .AddLong(id)
                .AddULong(static_cast<std::uint32_t>(icon.size()))
                .AddBlob(icon.data(), icon.size()));
    Sql("INSERT INTO colors (ID, ShortName, RGB) VALUES (1, 'red', 255)");
    // Alarm and warning looks from their states' icons; no state 142, so vectors without levels get the
    // empty image.
    Sql("INSERT INTO scalarstates (ID, ShortName, ColorID, IconID) VALUES (8, 'HiHi', 1, 6), (2, 'Hi', 1, "
        "5), "
        "(0, 'Normal', 1, 0)");
    wxMainFrame* frame = Open(static_cast<int>(driveSpectrum), 0);
    wxArchiveTree* tree = frame->GetTree();
    const wxTreeItemId tag = Child(tree, tree->GetRootItem(), 0);
    // Images: 0 empty, 1 and 2 the icons 5 and 6, then the kinds waveform, spectrum, envelope waveform,
    // envelope spectrum.
    EXPECT_EQ(tree->GetImageList()->GetImageCount(), 7);
    EXPECT_EQ(tree->GetItemImage(tag), 4) << "a spectrum tag";
    EXPECT_EQ(tree->GetItemImage(Child(tree, tag, 0)), 0) << "state 0 without levels";
    EXPECT_EQ(tree->GetItemImage(Child(tree, tag, 1)), 1) << "state 2";
    EXPECT_EQ(tree->GetItemImage(Child(tree, tag, 2)), 2) << "state 8";
}

// A tag the fill leaves collapsed shows its button and, once expanded, the items it shows in a frame of that
// tag alone.
TEST_F(ArchiveFrame, ACollapsedTagShowsItsVectorsWhenExpanded)
{
    wxMainFrame* alone = Open(static_cast<int>(driveWaveform), 0);
    const std::vector<ShownVector> expected =
        Shown(alone->GetTree(), Child(alone->GetTree(), alone->GetTree()->GetRootItem(), 0));
    alone->Destroy();
    wxTheApp->ProcessIdle();
    ASSERT_EQ(expected.size(), 4u);
    EXPECT_EQ(expected[0].text, "Sun Mar  1 12:00:00 2026");
    EXPECT_EQ(expected[0].state, 1);
    EXPECT_EQ(expected[0].background, wxColour(232, 232, 255)) << "type 1";
    EXPECT_EQ(expected[0].kind, 0) << "a waveform";

    wxMainFrame* frame = Open(0, static_cast<int>(first));
    wxArchiveTree* tree = frame->GetTree();
    const wxTreeItemId opened = Child(tree, tree->GetRootItem(), 0);
    const wxTreeItemId waveforms = Child(tree, tree->GetRootItem(), 1);
    EXPECT_TRUE(tree->IsExpanded(opened));
    EXPECT_FALSE(tree->IsExpanded(waveforms));
    EXPECT_TRUE(tree->ItemHasChildren(waveforms)) << "the button shows";
    wxRect rect;
    EXPECT_FALSE(tree->GetBoundingRect(Child(tree, waveforms, 0), rect)) << "no row while collapsed";

    tree->Expand(waveforms);
    EXPECT_TRUE(tree->GetBoundingRect(Child(tree, waveforms, 0), rect));
    const std::vector<ShownVector> shown = Shown(tree, waveforms);
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i)
    {
        EXPECT_EQ(shown[i].text, expected[i].text) << i;
        EXPECT_EQ(shown[i].image, expected[i].image) << i;
        EXPECT_EQ(shown[i].state, expected[i].state) << i;
        EXPECT_EQ(shown[i].background, expected[i].background) << i;
        EXPECT_EQ(shown[i].archiveId, expected[i].archiveId) << i;
        EXPECT_EQ(shown[i].kind, expected[i].kind) << i;
        EXPECT_EQ(shown[i].toolTip, expected[i].toolTip) << i;
    }
    EXPECT_EQ(Data(tree, tree->GetItemParent(Child(tree, waveforms, 0)))->tagId,
              static_cast<int>(driveWaveform));

    // Collapse all; a collapsed tag's vectors are all deleted with it.
    wxCommandEvent collapse(wxEVT_MENU, ID_ARCHIVE_COLLAPSE_ALL);
    frame->ProcessWindowEvent(collapse);
    const wxTreeItemId spectra = Child(tree, tree->GetRootItem(), 2);
    EXPECT_FALSE(tree->IsExpanded(opened));
    EXPECT_FALSE(tree->IsExpanded(waveforms));
    EXPECT_FALSE(tree->IsExpanded(spectra));
    ModalAnswers answers;
    answers.Answer<wxMessageDialog>(wxID_YES);
    tree->UnselectAll();
    tree->SelectItem(spectra, true);
    wxCommandEvent del(wxEVT_MENU, ID_ARCHIVE_DELETE);
    frame->ProcessWindowEvent(del);
    EXPECT_EQ(Count("archivevector", "TAGID = ?", wxDbParams().AddULong(freeSpectrum)), 0);
    EXPECT_EQ(Counts(tree), (std::vector<size_t>{20, 4}));
}

// A vector item answers a click as it is drawn, on its input range's state image and up to the end of its
// time, whether its tag was opened by the fill (the tree frozen) or later by the user.
TEST_F(ArchiveFrame, VectorItemsAnswerClicksOnTheirStateImageAndText)
{
    wxMainFrame* frame = Open(0, static_cast<int>(first));
    wxArchiveTree* tree = frame->GetTree();
    // A tree wide enough for the texts.
    frame->SetSize(1000, 700);
    static_cast<wxSplitterWindow*>(tree->GetParent())->SetSashPosition(600);
    wxTheApp->ProcessIdle();
    const wxTreeItemId opened = Child(tree, tree->GetRootItem(), 0);
    const wxTreeItemId waveforms = Child(tree, tree->GetRootItem(), 1);
    int imageWidth = 0, stateWidth = 0, height = 0;
    tree->GetImageList()->GetSize(0, imageWidth, height);
    tree->GetStateImageList()->GetSize(0, stateWidth, height);
    const auto expectAnswers = [&](const wxTreeItemId& item, const char* name)
    {
        tree->EnsureVisible(item);
        wxTheApp->ProcessIdle();
        wxRect text;
        ASSERT_TRUE(tree->GetBoundingRect(item, text, true)) << name;
        const int middle = text.y + text.height / 2;
        int flags = 0;
        EXPECT_EQ(tree->HitTest(wxPoint(text.GetRight() - 1, middle), flags), item) << name;
        EXPECT_TRUE(flags & wxTREE_HITTEST_ONITEMLABEL) << name << ": the time's last pixels";
        // Left of the text: the tree image and 4 pixels, before that the state image and 2 pixels.
        const int state = text.x - (imageWidth + 4) - (stateWidth + 2) + stateWidth / 2;
        EXPECT_EQ(tree->HitTest(wxPoint(state, middle), flags), item) << name;
        EXPECT_TRUE(flags & wxTREE_HITTEST_ONITEMSTATEICON) << name << ": the state image";
    };
    expectAnswers(tree->GetLastChild(opened), "opened by the fill");
    tree->Collapse(opened);
    tree->Expand(waveforms);
    expectAnswers(Child(tree, waveforms, 0), "expanded by the user");
}

// The frame opens with the keyboard in the tree, on the vector that the fill chose; a vector chosen there by
// key leaves it in the tree, although its chart is a new window.
TEST_F(ArchiveFrame, TheKeyboardStartsAndStaysInTheTree)
{
    wxMainFrame* frame = Open(0, static_cast<int>(first));
    wxArchiveTree* tree = frame->GetTree();
    ASSERT_TRUE(FocusReaches(tree));
    const wxTagVectPanel* before = frame->GetChartPanel();
    ASSERT_NE(before, nullptr);
    const wxTreeItemId tag = Child(tree, tree->GetRootItem(), 0);
    ASSERT_EQ(tree->GetFocusedItem(), tree->GetLastChild(tag));
    EXPECT_TRUE(tree->IsVisible(tree->GetFocusedItem())) << "scrolled to the vector the fill chose";

    wxKeyEvent up(wxEVT_CHAR);
    up.m_keyCode = WXK_UP;
    up.SetEventObject(tree);
    tree->ProcessWindowEvent(up);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(tree->GetFocusedItem(), Child(tree, tag, 18));
    EXPECT_NE(frame->GetChartPanel(), before) << "the vector above is shown";
    EXPECT_TRUE(FocusReaches(tree));

    // Typing looks through the vectors of collapsed tags as well: the next item after the focused one that
    // starts with "s" is the waveforms' first, "Sun Mar  1 12:00:00 2026".
    const wxTreeItemId waveforms = tree->GetNextSibling(tag);
    ASSERT_FALSE(tree->IsExpanded(waveforms));
    wxKeyEvent letter(wxEVT_CHAR);
    letter.m_keyCode = 's';
    letter.m_uniChar = 's';
    letter.SetEventObject(tree);
    tree->ProcessWindowEvent(letter);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(tree->GetItemParent(tree->GetFocusedItem()), waveforms);
    EXPECT_EQ(tree->GetItemText(tree->GetFocusedItem()), "Sun Mar  1 12:00:00 2026");
}
