// The scheme page over the private server: labels of points and parameters at their stored places or in
// the default diagonal, each stored row on the label of its own tag, the background alpha of the setting,
// values and states, the menus by the vector kinds a point keeps, a drag in edit mode and the layout
// written back all or nothing.

#include "RotorNode/tests/machine_views_case.h"
#include "RotorNode/views/mapictwindow.h"
#include "testsupport/log_capture.h"
#include "wxDbVibro/ui/indicator_text.h"

#include <wx/config.h>
#include <wx/menu.h>

namespace
{
// Each test stores what the machine needs, builds the page last, and then reads labels from the
// page or rows back from mnemo. The labels come in a fixed order that the tests index by: the
// machine's points first, in their own order, then its parameters.
class SchemePage : public MachineViewsCase
{
protected:
    // The page has no picture and is a child of parent, so a test that doesn't destroy it leaves
    // it to that window. Rows and parameters have to be stored before this call, as the tests read
    // the labels straight after it.
    MaPictWindow* Page() { return new MaPictWindow(parent, &Node(), wxNullBitmap); }

    // Goes by the loaded machine, so a test that stores another machine calls Reload before asking
    // for its tags.
    SQLUINTEGER PointTag(size_t i) { return Machine().GetPoint(i).tagId; }

    // Every row gets the same look, so that a stored label can be told from a default one. The
    // colours keep red in the low byte: 255 is red text, and 16711680 (0xFF0000) is a blue
    // background. A pointer left at (0, 0) means that the label has none.
    void StoreLabel(SQLUINTEGER tag, const wxString& name, int x, int y, int ptrX = 0, int ptrY = 0)
    {
        Sql("INSERT INTO mnemo (ID, TagID, ShortName, PosX, PosY, PtrX, PtrY, Format, Font, FgColor, "
            "BgColor) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, '%.2f', '', 255, 16711680)",
            wxDbParams()
                .AddULong(machineId)
                .AddULong(tag)
                .AddText(name)
                .AddLong(x)
                .AddLong(y)
                .AddLong(ptrX)
                .AddLong(ptrY));
    }

    // A parameter of the machine in a new analog group; its tag ID.
    SQLUINTEGER Parameter(const wxString& name)
    {
        // The format of the group is what makes a value of 55 read "55.0" on the label.
        Sql("INSERT INTO taggroups (ShortName, LongName, Type, Format) VALUES (?, 'Temperature', 0, '%.1f')",
            wxDbParams().AddText(name + "_G"));
        // Read before the next insert, because both the limits and the tag refer to this group by
        // its ID.
        const SQLUINTEGER group = LastId("taggroups");
        Sql("INSERT INTO taganaloggroups (GroupID, UnitID, MinV, MaxV, Hi, HiHi) VALUES (?, 2, 0, 100, 50, "
            "70)",
            wxDbParams().AddULong(group));
        // The label shows the short name, while GetInfo gives the long one; the suffix keeps the
        // two apart in the checks.
        Sql("INSERT INTO tags (EquipmentID, GroupID, ShortName, LongName) VALUES (?, ?, ?, ?)",
            wxDbParams().AddULong(machineId).AddULong(group).AddText(name).AddText(name + " long"));
        return LastId("tags");
    }

    // Takes the highest ID, which is the row just inserted only as long as IDs ascend and nothing
    // else writes to the table. The name is joined into the text because SQL can't bind a table
    // name as a parameter.
    SQLUINTEGER LastId(const wxString& table)
    {
        SQLUINTEGER id = 0;
        SQLLEN length = 0;
        EXPECT_TRUE(db->ExecSql("SELECT MAX(ID) FROM " + table) && db->GetNext());
        db->GetData(1, SQL_C_ULONG, &id, sizeof(id), &length);
        return id;
    }

    // Holds only the layout part of a row, so comparisons ignore name, format and colours. The
    // equality operator lets EXPECT_EQ compare whole vectors of rows.
    struct StoredRow
    {
        SQLUINTEGER tag;
        int x, y, ptrX, ptrY;
        bool operator==(const StoredRow& other) const
        {
            return tag == other.tag && x == other.x && y == other.y && ptrX == other.ptrX &&
                   ptrY == other.ptrY;
        }
    };
    // Sorted by tag, so the result doesn't depend on the order in which the page wrote its rows.
    // Expected lists have to be given in ascending tag order too.
    std::vector<StoredRow> StoredRows()
    {
        std::vector<StoredRow> rows;
        EXPECT_TRUE(db->ExecSql("SELECT TagID, PosX, PosY, PtrX, PtrY FROM mnemo WHERE ID=? ORDER BY TagID",
                                wxDbParams().AddULong(machineId)));
        while (db->GetNext())
        {
            StoredRow row{};
            SQLLEN length = 0;
            // Columns count from 1 in the order of the SELECT. The tag is read as unsigned, the
            // coordinates as signed.
            db->GetData(1, SQL_C_ULONG, &row.tag, sizeof(row.tag), &length);
            db->GetData(2, SQL_C_SLONG, &row.x, sizeof(row.x), &length);
            db->GetData(3, SQL_C_SLONG, &row.y, sizeof(row.y), &length);
            db->GetData(4, SQL_C_SLONG, &row.ptrX, sizeof(row.ptrX), &length);
            db->GetData(5, SQL_C_SLONG, &row.ptrY, sizeof(row.ptrY), &length);
            rows.push_back(row);
        }
        return rows;
    }

    // Handles the event before it returns, so a test can check the labels right after the call.
    // The real mouse pointer isn't moved.
    static void Mouse(MaPictWindow& page, wxEventType type, const wxPoint& at)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        // The button counts as held during a motion as well, otherwise wxWidgets wouldn't report
        // the motion as dragging. On release it is up.
        event.m_leftDown = type == wxEVT_LEFT_DOWN || type == wxEVT_MOTION;
        event.SetEventObject(&page);
        page.ProcessWindowEvent(event);
    }

    // Lists the top level only, in menu order, so comparing with a vector checks the order as
    // well. Separators are left out, as they have no command of their own.
    static std::vector<int> MenuIds(const wxMenu& menu)
    {
        std::vector<int> ids;
        for (const wxMenuItem* item : menu.GetMenuItems())
        {
            if (!item->IsSeparator())
                ids.push_back(item->GetId());
        }
        return ids;
    }
};

TEST_F(SchemePage, PointsWithoutRowsStandDiagonallyAndAreWrittenAtClose)
{
    machineId = StoreMachine("P3", {Point("1"), Point("2"), Point("3")});
    Reload();
    MaPictWindow* page = Page();
    ASSERT_EQ(page->GetLabelCount(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        const wxIndicatorText& label = page->GetLabel(i);
        // The diagonal steps by 20 in both directions: the points stand at 0, 20 and 40.
        const int c = 20 * static_cast<int>(i);
        EXPECT_EQ(wxPoint(label.x, label.y), wxPoint(c, c)) << i;
        EXPECT_EQ(wxPoint(label.ptrX, label.ptrY), wxPoint(0, 0)) << i;
        EXPECT_EQ(label.GetBgColour(), *wxYELLOW) << i;
        EXPECT_EQ(label.GetTextColour(), *wxBLACK) << i;
        EXPECT_EQ(label.GetName(), Machine().GetPoint(i).textId) << i;
    }
    // Labels without rows count as a change from the start, though nobody has moved them. Building
    // the page alone writes nothing, as the next check shows.
    EXPECT_TRUE(page->IsModified());
    EXPECT_TRUE(StoredRows().empty());
    page->Destroy();
    // Idle processing completes a deletion that is still pending, so the rows are read only after
    // the page has closed.
    wxTheApp->ProcessIdle();
    EXPECT_EQ(StoredRows(),
              (std::vector<StoredRow>{
                  {PointTag(0), 0, 0, 0, 0}, {PointTag(1), 20, 20, 0, 0}, {PointTag(2), 40, 40, 0, 0}}));
}

TEST_F(SchemePage, StoredRowsGoToTheLabelsOfTheirOwnTags)
{
    machineId = StoreMachine("P3", {Point("1"), Point("2"), Point("3")});
    Reload();
    // The middle point has no row: no other label may move into its place.
    StoreLabel(PointTag(0), "first", 100, 110, 5, 6);
    StoreLabel(PointTag(2), "third", 300, 310);
    // The machine isn't reloaded after this insert, and the page shows the parameter all the same.
    const SQLUINTEGER parameter = Parameter("Temp");
    MaPictWindow* page = Page();
    ASSERT_EQ(page->GetLabelCount(), 4u);
    // Label "2" keeps the diagonal place of its own index, 20 * 1, even though its neighbours have
    // stored places. The parameter stands at (0, 0) because parameters count along the diagonal
    // from zero again, apart from the points.
    const struct
    {
        const char* name;
        wxPoint position, pointer;
    } expected[] = {{"first", {100, 110}, {5, 6}},
                    {"2", {20, 20}, {0, 0}},
                    {"third", {300, 310}, {0, 0}},
                    {"Temp", {0, 0}, {0, 0}}};
    for (size_t i = 0; i < 4; ++i)
    {
        const wxIndicatorText& label = page->GetLabel(i);
        EXPECT_EQ(label.GetName(), expected[i].name) << i;
        EXPECT_EQ(wxPoint(label.x, label.y), expected[i].position) << i;
        EXPECT_EQ(wxPoint(label.ptrX, label.ptrY), expected[i].pointer) << i;
    }
    EXPECT_EQ(page->GetLabel(0).GetFormat(), "%.2f") << "the stored look";
    EXPECT_EQ(page->GetLabel(0).GetTextColour(), *wxRED);
    EXPECT_EQ(page->GetInfo(3).tagId, parameter);
    EXPECT_EQ(page->GetInfo(3).name, "Temp long");
    // Comes from the unit with ID 2, to which Parameter ties the group.
    EXPECT_EQ(page->GetInfo(3).unit, "mm/s");
    EXPECT_TRUE(page->IsModified()) << "two labels had no row";
}

// Unlike a point, a parameter without a row gets a pointer equal to its own position. The first
// parameter can't show this, since its corner (0, 0) looks the same as no pointer; the second, at
// (20, 20), can.
TEST_F(SchemePage, ParameterWithoutRowPointsAtItsOwnCorner)
{
    Parameter("A");
    Parameter("B");
    MaPictWindow* page = Page();
    ASSERT_EQ(page->GetLabelCount(), 4u);
    const wxIndicatorText& second = page->GetLabel(3);
    EXPECT_EQ(wxPoint(second.x, second.y), wxPoint(20, 20));
    EXPECT_EQ(wxPoint(second.ptrX, second.ptrY), wxPoint(20, 20));
}

// The setting is a percentage, held to 0 to 100 and scaled to 255 with the fraction dropped: 50
// gives 127.5 and so 127, 150 counts as 100 and -20 as 0. Without the setting the background is
// opaque.
TEST_F(SchemePage, OpacitySettingGivesTheStoredBackgroundsAlpha)
{
    const struct
    {
        const char* setting;
        unsigned char alpha;
    } cases[] = {{nullptr, 255}, {"100", 255}, {"50", 127}, {"0", 0}, {"150", 255}, {"-20", 0}};
    StoreLabel(PointTag(0), "first", 10, 10);
    for (const auto& c : cases)
    {
        // Clears the value of the previous case, so that the null case really runs without a
        // setting.
        wxConfigBase::Get()->DeleteGroup("SettingsUI");
        if (c.setting)
            wxConfigBase::Get()->Write("SettingsUI/Indicator opaque", c.setting);
        MaPictWindow* page = Page();
        EXPECT_EQ(page->GetLabel(0).GetBgColour().Alpha(), c.alpha) << (c.setting ? c.setting : "absent");
        EXPECT_EQ(page->GetLabel(0).GetBgColour().Blue(), 255) << "the stored colour";
        EXPECT_EQ(page->GetLabel(1).GetBgColour(), *wxYELLOW) << "a label without a row stays opaque";
        page->Destroy();
        wxTheApp->ProcessIdle();
        // Closing the page has just written a row for the second point. It has to go, or label 1
        // would count as stored in the next case and no longer test the default look.
        Sql("DELETE FROM mnemo WHERE TagID<>?", wxDbParams().AddULong(PointTag(0)));
    }
}

TEST_F(SchemePage, ValuesAndStatesFollowTheMachineAndTheParameters)
{
    const SQLUINTEGER parameter = Parameter("Temp");
    Measure(Day(2), {1.25, 7.5});
    Sql("INSERT INTO archivescalar (TAGID, Time, Value, StateID) VALUES (?, '2026-03-02 10:00:00', 55, 2)",
        wxDbParams().AddULong(parameter));
    // The measurement is already in the database, but the loaded machine learns of it only here.
    Reload();
    MaPictWindow* page = Page();
    // 1.25 is exact in binary, so one decimal leaves a tie, which goes to the even digit: 1.2. The
    // unit text carries the name of the state.
    EXPECT_EQ(page->GetLabel(0).GetValueText(), "1.2");
    EXPECT_EQ(page->GetLabel(0).GetUnitText(), "Normal");
    EXPECT_EQ(page->GetLabel(1).GetUnitText(), "Alarm");
    EXPECT_EQ(page->GetLabel(2).GetValueText(), "55.0");
    EXPECT_EQ(page->GetLabel(2).GetUnitText(), "Warning");
}

TEST_F(SchemePage, MenusOfferWhatTheLabelKeeps)
{
    Parameter("Temp");
    MaPictWindow* page = Page();
    // The two points share their first four commands and differ in the last two, by the vectors
    // each one keeps. The parameter has only the first two.
    const struct
    {
        int label;
        std::vector<int> ids;
    } cases[] = {
        {0, {4000, 4001, 4002, 4004, 4003, 4005}},
        {1, {4000, 4001, 4002, 4004, 4012, 4014}},
        {2, {4000, 4001}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuIds(*page->CreateLabelMenu(c.label)), c.ids) << c.label;
    const std::vector<int> nodeMenu = MenuIds(*page->CreatePictureMenu());
    EXPECT_EQ(std::count(nodeMenu.begin(), nodeMenu.end(), 3027), 1)
        << "Documents where the database keeps them";
    // Renaming keeps the table's contents. The name is restored before the checks, and the menu is
    // built anew on each call, so the second one sees the table missing.
    Sql("RENAME TABLE docs TO docs_away");
    const std::vector<int> withoutDocs = MenuIds(*page->CreatePictureMenu());
    Sql("RENAME TABLE docs_away TO docs");
    EXPECT_EQ(std::count(withoutDocs.begin(), withoutDocs.end(), 3027), 0) << "no docs table, no Documents";
    EXPECT_FALSE(nodeMenu.empty()) << "the node's own menu";
}

TEST_F(SchemePage, DragInEditModeRewritesTheRows)
{
    StoreLabel(PointTag(0), "first", 10, 10);
    StoreLabel(PointTag(1), "second", 200, 10);
    MaPictWindow* page = Page();
    // Both points have rows, so the page starts unmodified and a later change can only come from
    // the drag.
    EXPECT_FALSE(page->IsModified());
    page->SetEditMode(true);
    // The press is 2 pixels inside the label's corner in both directions, and the label keeps that
    // offset. The mouse moves by (50, 30), so the corner goes from (10, 10) to (60, 40).
    Mouse(*page, wxEVT_LEFT_DOWN, {12, 12});
    Mouse(*page, wxEVT_MOTION, {62, 42});
    Mouse(*page, wxEVT_LEFT_UP, {62, 42});
    EXPECT_EQ(wxPoint(page->GetLabel(0).x, page->GetLabel(0).y), wxPoint(60, 40));
    EXPECT_TRUE(page->IsModified());
    ASSERT_TRUE(page->SavePositions());
    EXPECT_EQ(StoredRows(),
              (std::vector<StoredRow>{{PointTag(0), 60, 40, 0, 0}, {PointTag(1), 200, 10, 0, 0}}));
    EXPECT_FALSE(page->IsModified());
}

// The drag takes hold of the pointer's end at (150, 150), not of the box. Dropped at (12, 12),
// inside the box that starts at (10, 10), the pointer becomes (0, 0) instead of the place of
// release.
TEST_F(SchemePage, PointerReleasedInsideItsOwnBoxIsRemoved)
{
    StoreLabel(PointTag(0), "first", 10, 10, 150, 150);
    MaPictWindow* page = Page();
    page->SetEditMode(true);
    Mouse(*page, wxEVT_LEFT_DOWN, {150, 150});
    Mouse(*page, wxEVT_MOTION, {12, 12});
    Mouse(*page, wxEVT_LEFT_UP, {12, 12});
    EXPECT_EQ(wxPoint(page->GetLabel(0).ptrX, page->GetLabel(0).ptrY), wxPoint(0, 0));
}

// Repeats the drag of the edit mode test without SetEditMode, so it also shows that a new page
// starts in navigation mode.
TEST_F(SchemePage, NavigationModeMovesNothing)
{
    StoreLabel(PointTag(0), "first", 10, 10);
    StoreLabel(PointTag(1), "second", 200, 10);
    MaPictWindow* page = Page();
    Mouse(*page, wxEVT_LEFT_DOWN, {12, 12});
    Mouse(*page, wxEVT_MOTION, {62, 42});
    Mouse(*page, wxEVT_LEFT_UP, {62, 42});
    EXPECT_EQ(wxPoint(page->GetLabel(0).x, page->GetLabel(0).y), wxPoint(10, 10));
    EXPECT_FALSE(page->IsModified());
}

TEST_F(SchemePage, RefusedInsertKeepsTheStoredLayout)
{
    StoreLabel(PointTag(0), "first", 10, 10);
    StoreLabel(PointTag(1), "second", 200, 10);
    const std::vector<StoredRow> before = StoredRows();
    MaPictWindow* page = Page();
    page->SetEditMode(true);
    Mouse(*page, wxEVT_LEFT_DOWN, {12, 12});
    Mouse(*page, wxEVT_MOTION, {62, 42});
    Mouse(*page, wxEVT_LEFT_UP, {62, 42});
    // Refuses the second point's tag alone, so that the save fails partway. It is created after
    // StoreLabel, whose own insert it would refuse as well.
    Sql(wxString::Format(
        "CREATE TRIGGER refuse_label BEFORE INSERT ON mnemo FOR EACH ROW BEGIN IF NEW.TagID = %u "
        "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END",
        PointTag(1)));
    {
        // The capture ends with this block, so only the failed save is held to exactly one error.
        LogCapture log;
        EXPECT_FALSE(page->SavePositions());
        EXPECT_EQ(log.Errors().size(), 1u);
    }
    db->ExecSql("DROP TRIGGER refuse_label");
    EXPECT_EQ(StoredRows(), before) << "the second insert failed: nothing of the new layout is kept";
    EXPECT_TRUE(page->IsModified()) << "the layout is still to be written";
    // The page still holds the dragged layout after the failure, so saving again without a new
    // drag is enough. The first row is the first point's, now at 60.
    ASSERT_TRUE(page->SavePositions());
    EXPECT_EQ(StoredRows().front().x, 60);
}
} // namespace
