// The tag selection dialog over the private server: scalar or vector tags by group kind and vector subtype,
// service groups and their tags hidden below super-user rights while "All" groups is chosen, the equipment
// filter refilling the groups, the walk over the selected rows, and the filters kept by their texts.

#include "RotorNode/vectors/selectdlg.h"
#include "testsupport/memory_config.h"
#include "testsupport/vibro_test_case.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/listctrl.h>

#include <memory>
#include <vector>

namespace
{
// Keeps the order shown, so a position in an expected list is also the entry number to pass to
// Choose, with "All" at 0.
std::vector<wxString> Entries(const wxChoice* choice)
{
    std::vector<wxString> entries;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        entries.push_back(choice->GetString(i));
    return entries;
}

// Reads the texts as displayed, top to bottom. The tests use column 0 for equipment and tag, 1 for
// the unit, 2 for the description, 3 for the ID and 4 for the format.
std::vector<wxString> Column(const wxListCtrl* list, int column)
{
    std::vector<wxString> rows;
    for (long i = 0; i < list->GetItemCount(); ++i)
        rows.push_back(list->GetItemText(i, column));
    return rows;
}

// Each test builds its dialogs over the same small plant and reads the choices and the list
// without showing the window. Dialogs live inside the test body, so they are gone before TearDown
// ends the connections they use.
class TagSelection : public VibroTestCase
{
protected:
    TagSelection() : VibroTestCase({"equipments", "units", "taggroups", "taganaloggroups", "tagvectorgroups"})
    {
    }

    void SetUp() override
    {
        VibroTestCase::SetUp();
        // A failed ASSERT in the base leaves only the base's SetUp, so without this check the
        // inserts would run on a setup that isn't complete.
        if (HasFatalFailure())
            return;
        // E2 has no long name, so the equipment choice has to show its short one.
        Sql("INSERT INTO equipments (ID, ShortName, LongName) VALUES (1, 'E1', 'Pump'), (2, 'E2', '')");
        Sql("INSERT INTO units (ID, ShortName, Quantity) VALUES (2, 'mm/s', 'Velocity')");
        // Type 0 groups hold scalar tags, Type 2 groups vector tags. The service group has neither
        // a long name nor a format: it is listed as "b_serv", and its tag shows an empty format.
        Sql("INSERT INTO taggroups (ID, ShortName, LongName, Type, IsService, Format) VALUES "
            "(10, 'a_vib', 'Vibration', 0, 0, '%.2f'), (11, 'b_serv', '', 0, 1, ''), "
            "(20, 'v_spec', 'Spectra', 2, 0, ''), (21, 'v_wave', 'Waveforms', 2, 0, '')");
        Sql("INSERT INTO taganaloggroups (GroupID, UnitID) VALUES (10, 2), (11, 2)");
        // The subtype is what splits the vector groups: 1 for Spectra, 0 for Waveforms.
        Sql("INSERT INTO tagvectorgroups (GroupID, SubType) VALUES (20, 1), (21, 0)");
        // t2 is given before t1, so a list that starts with E1:t1 doesn't merely repeat the order
        // used here.
        plant.Tag(1, "t2").Set("ID", 2).Set("GroupID", 10).Long("Bearing velocity");
        plant.Tag(1, "t1").Set("ID", 1).Set("GroupID", 11).Long("Service counter");
        plant.Tag(1, "s1").Set("ID", 3).Set("GroupID", 20);
        plant.Tag(2, "t3").Set("ID", 4).Set("GroupID", 10);
        plant.Tag(2, "w1").Set("ID", 5).Set("GroupID", 21);
        StorePlant();
    }

    void TearDown() override
    {
        VibroTestCase::TearDown();
        // The end of any connection ends all of the process: the level accounts go last.
        accounts.clear();
    }

    // A connection of the account of access level.
    wxDbVibro* Account(int level)
    {
        const wxString user = wxGetenv(wxString::Format("KESTRON_DB_LEVEL%d_USER", level));
        EXPECT_FALSE(user.empty()) << "scripts/dbserver writes the level accounts into its environment";
        // The connection stays owned by the fixture until TearDown. The pointer handed out remains
        // valid when further accounts are added, because the vector moves only the owning
        // pointers.
        accounts.push_back(
            std::make_unique<wxDbVibro>(wxString::FromUTF8(GetTestDatabase().dataSource), user,
                                        wxGetenv(wxString::Format("KESTRON_DB_LEVEL%d_PASSWORD", level))));
        // Ensures that a group is hidden or shown because of the level asked for, not because the
        // account has other rights.
        EXPECT_EQ(accounts.back()->GetAccessLevel(), level);
        return accounts.back().get();
    }

    // SetSelection changes the choice without sending an event, so the event of a user's click is
    // sent by hand. It is handled before the call returns, and the lists can be checked at once.
    static void Choose(wxChoice* choice, int entry)
    {
        choice->SetSelection(entry);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetInt(entry);
        choice->GetEventHandler()->ProcessEvent(event);
    }

    MemoryConfig config;
    std::vector<std::unique_ptr<wxDbVibro>> accounts;
};
} // namespace

TEST_F(TagSelection, ServiceGroupsAndTheirTagsHiddenBelowSuperUserWhileAllIsChosen)
{
    // Level 3 is the highest one that still hides the service group, and level 4 the first to show
    // it. Hiding covers the tag as well as the group: E1:t1 is missing from the list under "All".
    struct Case
    {
        int level;
        std::vector<wxString> groups;
        std::vector<wxString> tags;
    } cases[] = {
        {1, {"All", "Vibration"}, {"E1:t2", "E2:t3"}},
        {3, {"All", "Vibration"}, {"E1:t2", "E2:t3"}},
        {4, {"All", "Vibration", "b_serv"}, {"E1:t1", "E1:t2", "E2:t3"}},
    };
    for (const Case& c : cases)
    {
        SelectDlg dialog(Account(c.level), nullptr, false, -1, "Select some TAGs");
        EXPECT_EQ(Entries(dialog.GetGroupChoice()), c.groups) << c.level;
        EXPECT_EQ(Column(dialog.GetList(), 0), c.tags) << c.level;
    }

    // A service group chosen by a super user lists its tags; the unit, description and id come along.
    SelectDlg dialog(Account(4), nullptr, false, -1, "Select some TAGs");
    EXPECT_EQ(Column(dialog.GetList(), 1), (std::vector<wxString>{"mm/s", "mm/s", "mm/s"}));
    EXPECT_EQ(Column(dialog.GetList(), 2),
              (std::vector<wxString>{"Service counter", "Bearing velocity", ""}));
    EXPECT_EQ(Column(dialog.GetList(), 3), (std::vector<wxString>{"1", "2", "4"}));
    EXPECT_EQ(Column(dialog.GetList(), 4), (std::vector<wxString>{"", "%.2f", "%.2f"}));
    // Entry 2 is "b_serv", which holds t1 alone.
    Choose(dialog.GetGroupChoice(), 2);
    EXPECT_EQ(Column(dialog.GetList(), 0), std::vector<wxString>{"E1:t1"});
}

TEST_F(TagSelection, VectorTagsBySubtypeOfTheirVectorGroup)
{
    // A subtype of -1 takes vector groups of both kinds. No group has subtype 2, so only "All"
    // remains and the list is empty, which isn't an error.
    struct Case
    {
        int subType;
        std::vector<wxString> groups;
        std::vector<wxString> tags;
    } cases[] = {
        {-1, {"All", "Spectra", "Waveforms"}, {"E1:s1", "E2:w1"}},
        {0, {"All", "Waveforms"}, {"E2:w1"}},
        {1, {"All", "Spectra"}, {"E1:s1"}},
        {2, {"All"}, {}},
    };
    for (const Case& c : cases)
    {
        SelectDlg dialog(vibro.get(), nullptr, true, c.subType, "Select");
        EXPECT_EQ(Entries(dialog.GetGroupChoice()), c.groups) << c.subType;
        EXPECT_EQ(Column(dialog.GetList(), 0), c.tags) << c.subType;
    }
    // Scalar groups of one Type.
    SelectDlg scalar(Account(1), nullptr, false, 0, "Select");
    EXPECT_EQ(Entries(scalar.GetGroupChoice()), (std::vector<wxString>{"All", "Vibration"}));
    EXPECT_EQ(Column(scalar.GetList(), 0), (std::vector<wxString>{"E1:t2", "E2:t3"}));
}

TEST_F(TagSelection, EquipmentChoiceRefillsTheGroupsThenTheTags)
{
    SelectDlg dialog(Account(4), nullptr, false, -1, "Select some TAGs");
    EXPECT_EQ(Entries(dialog.GetEquipmentChoice()), (std::vector<wxString>{"All", "Pump", "E2"}));
    // The chosen group "b_serv" has a tag only on E1. Choosing E2 next drops that group from the
    // choice, so the selection can't stay and the tags are listed for all groups of E2.
    Choose(dialog.GetGroupChoice(), 2);
    Choose(dialog.GetEquipmentChoice(), 2);
    EXPECT_EQ(Entries(dialog.GetGroupChoice()), (std::vector<wxString>{"All", "Vibration"}));
    EXPECT_EQ(dialog.GetGroupChoice()->GetSelection(), 0) << "back to All";
    EXPECT_EQ(Column(dialog.GetList(), 0), std::vector<wxString>{"E2:t3"});
}

TEST_F(TagSelection, WalkOverTheSelectedRowsAndFiltersKeptByText)
{
    {
        SelectDlg dialog(Account(4), nullptr, false, -1, "Select some TAGs");
        wxListCtrl* list = dialog.GetList();
        // Rows 0 and 2 hold the tags with IDs 1 and 4. The unselected row between them, ID 2,
        // shows that the walk skips rows.
        list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        list->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        std::vector<long> ids;
        std::vector<wxString> units;
        while (wxCurvaPlotAttr* attr = dialog.NextSelected())
        {
            ids.push_back(attr->GetID());
            units.push_back(attr->GetUnit());
        }
        EXPECT_EQ(ids, (std::vector<long>{1, 4}));
        EXPECT_EQ(units, (std::vector<wxString>{"mm/s", "mm/s"}));
        // Once the walk has ended it stays at null and doesn't start over from the first selected
        // row.
        EXPECT_EQ(dialog.NextSelected(), nullptr);
        // Equipment comes first, because choosing it refills the groups and sets them back to
        // "All"; the other way round the group would be lost.
        Choose(dialog.GetEquipmentChoice(), 1);
        Choose(dialog.GetGroupChoice(), 1);
    }
    // Read after the block has destroyed the dialog, by which time the filters have to be in the
    // configuration.
    EXPECT_TRUE(config.Text().Contains("Equipment=Pump")) << config.Text();
    SelectDlg again(Account(4), nullptr, false, -1, "Select some TAGs");
    EXPECT_EQ(again.GetEquipmentChoice()->GetStringSelection(), "Pump");
    EXPECT_EQ(again.GetGroupChoice()->GetStringSelection(), "Vibration");
    // Both restored filters act on the list: Pump leaves out E2:t3, and Vibration leaves out E1:t1
    // of the service group.
    EXPECT_EQ(Column(again.GetList(), 0), std::vector<wxString>{"E1:t2"});
}

TEST(PlotColours, EightNamesInTurn)
{
    // The index wraps after eight names, so 8 gives the same colour as 0.
    EXPECT_EQ(DefaultPlotColourName(0), "MEDIUM BLUE");
    EXPECT_EQ(DefaultPlotColourName(3), "SIENNA");
    EXPECT_EQ(DefaultPlotColourName(4), "BROWN");
    EXPECT_EQ(DefaultPlotColourName(7), "DARK GREEN");
    EXPECT_EQ(DefaultPlotColourName(8), "MEDIUM BLUE");
}
