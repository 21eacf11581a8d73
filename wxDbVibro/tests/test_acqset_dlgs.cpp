// The acquisition-set editor and list over the private server's acquisitionsets table.

#include "platform/odbc/connection.h"
#include "testsupport/vibro_test_case.h"
#include "wxDbVibro/dialogs/acqset_dlg.h"
#include "wxDbVibro/dialogs/acqset_list_dlg.h"
#include "wxDbVibro/routes/db_acqset.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/timer.h>

#include <functional>

namespace
{
// The member order matches the column lists in Store and Read, and the tests fill it by position:
// {3, 1, 2560, 0, 2048, 4, 1} is type 3, sync 1, freq1 2560 and so on.
struct sStored
{
    int type, sync, freq1, freq2, length, avgNum, window;
};

class AcqsetDialogs : public VibroTestCase
{
protected:
    AcqsetDialogs() : VibroTestCase({"acquisitionsets"}) {}

    // Writes the row with plain SQL instead of wxDbVibroAcqset, so a test can store values that
    // match no entry of the editor. The backquotes matter because window is a reserved word in
    // newer MySQL servers.
    void Store(SQLUINTEGER id, const sStored& s)
    {
        Sql("INSERT INTO acquisitionsets (ID, ShortName, Type, Sync, Freq1, Freq2, Length, AvgNum, `window`) "
            "VALUES (?, 'Route set', ?, ?, ?, ?, ?, ?, ?)",
            wxDbParams()
                .AddULong(id)
                .AddLong(s.type)
                .AddLong(s.sync)
                .AddLong(s.freq1)
                .AddLong(s.freq2)
                .AddLong(s.length)
                .AddLong(s.avgNum)
                .AddLong(s.window));
    }

    // Returns -1 in every field when the row cannot be read, which is how a test recognizes a
    // deleted set.
    sStored Read(SQLUINTEGER id)
    {
        sStored s{-1, -1, -1, -1, -1, -1, -1};
        // Ends the open transaction so that the SELECT does not read from an older snapshot. It
        // also commits whatever is pending on this connection, so a row found here does not prove
        // that the tested code committed it.
        db->CommitTrans();
        if (!db->ExecSql(
                "SELECT Type, Sync, Freq1, Freq2, Length, AvgNum, `window` FROM acquisitionsets WHERE "
                "ID = ?",
                wxDbParams().AddULong(id)) ||
            !db->GetNext())
            return s;
        // The pointers stand in the order of the SELECT list; ODBC numbers columns from 1, hence c
        // + 1 below.
        int* fields[] = {&s.type, &s.sync, &s.freq1, &s.freq2, &s.length, &s.avgNum, &s.window};
        for (SQLUSMALLINT c = 0; c < 7; ++c)
        {
            // Reset for each column because ODBC leaves the buffer untouched for NULL, which
            // therefore reads as 0 and not as -1.
            SQLINTEGER value = 0;
            SQLLEN length = 0;
            db->GetData(c + 1, SQL_C_SLONG, &value, sizeof value, &length);
            *fields[c] = value;
        }
        db->CommitTrans();
        return s;
    }

    // The set of ID id in the table's buffers.
    static void Position(wxDbVibroAcqset& table, SQLUINTEGER id)
    {
        table.SetWhereClause("ID=?", wxDbParams().AddULong(id));
        // ASSERT in a helper returns from the helper only; the calling test goes on after a
        // failure here.
        ASSERT_TRUE(table.Query() && table.GetNext());
    }

    // Runs the dialog modally and lets act work inside it; the dialog's result.
    static int RunModal(wxDialog& dialog, std::function<void()> act)
    {
        // Ends a dialog that is still open after 10 seconds with wxID_ABORT, so a missed OK fails
        // the result check instead of hanging the run.
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { dialog.EndModal(wxID_ABORT); });
        guard.StartOnce(10000);
        // Queued before ShowModal blocks, so act runs inside the dialog's own event loop.
        dialog.CallAfter(act);
        return dialog.ShowModal();
    }

    // SetSelection sends no event, so for the input choice the handler is called by hand with the
    // same selection. The other choices are only set.
    static void Choose(wxAcqsetDlg& dialog, wxChoice* choice, int selection, bool isInput = false)
    {
        choice->SetSelection(selection);
        if (isInput)
        {
            wxCommandEvent event(wxEVT_CHOICE, ID_ACQSET_INPUT);
            event.SetInt(selection);
            dialog.OnInput(event);
        }
    }

    // Answers OK in the set editor that a list command opens, once it shows.
    static void ConfirmEditorWhenShown(wxTimer& timer)
    {
        // The list command blocks in the editor's modal loop, so the search has to run from a
        // timer started beforehand. The handler holds the timer by reference; the caller keeps it
        // alive until the command returns.
        timer.Bind(wxEVT_TIMER,
                   [&timer](wxTimerEvent&)
                   {
                       for (wxWindow* window : wxTopLevelWindows)
                       {
                           auto* editor = dynamic_cast<wxAcqsetDlg*>(window);
                           if (editor && editor->IsModal())
                           {
                               // Stopped before OK is queued, so a later tick cannot queue a
                               // second OK.
                               timer.Stop();
                               editor->GetEventHandler()->QueueEvent(
                                   new wxCommandEvent(wxEVT_BUTTON, ID_ACQSET_OK));
                           }
                       }
                   });
        timer.Start(20);
    }
};
} // namespace

// Starts from a raw set with 2560 / 2.56 = 1000 Hz. Switching to envelope and picking entry 1 has
// to store 500 x 2.56 = 1280, the 4000 Hz filter, 4096 samples instead of 2048 and sync 0 instead
// of 1, while the 4 averages stay.
TEST_F(AcqsetDialogs, EnvelopeOfFiveHundredHertzStoresItsSamplingAndFreeStart)
{
    Store(1, {3, 1, 2560, 0, 2048, 4, 1});
    wxDbVibroAcqset table(db, true);
    ASSERT_TRUE(table.HasWindow());
    Position(table, 1);
    wxAcqsetDlg dialog(nullptr, &table);
    EXPECT_EQ(dialog.GetRangeControl()->GetStringSelection(), "1000 Hz");
    EXPECT_EQ(dialog.GetLengthControl()->GetStringSelection(), "2048");
    EXPECT_TRUE(dialog.GetSyncControl()->GetValue());
    EXPECT_EQ(dialog.GetWindowControl()->GetSelection(), 1);

    const int result =
        RunModal(dialog,
                 [&dialog]
                 {
                     Choose(dialog, dialog.GetInputControl(), 1, true);
                     Choose(dialog, dialog.GetRangeControl(), 1);
                     dialog.GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_BUTTON, ID_ACQSET_OK));
                 });
    ASSERT_EQ(result, ID_ACQSET_OK);
    // The dialog's OK leaves the choices in the table's buffers; writing and committing them is up
    // to the caller.
    ASSERT_TRUE(table.Update());
    ASSERT_TRUE(db->CommitTrans());
    const sStored stored = Read(1);
    EXPECT_EQ(stored.type, 1);
    EXPECT_EQ(stored.freq1, 1280);
    EXPECT_EQ(stored.freq2, 4000);
    EXPECT_EQ(stored.length, 4096);
    EXPECT_EQ(stored.sync, 0);
    EXPECT_EQ(stored.avgNum, 4);
}

// Goes the other way, from an envelope set with a 6300 Hz filter to raw signal. Entry 6 gives
// 20000 x 2.56 = 51200, and the filter frequency has to fall to 0. The buffers are checked
// directly, without an update.
TEST_F(AcqsetDialogs, RawSetOfTwentyKilohertzHasNoFilter)
{
    Store(1, {1, 0, 1280, 6300, 4096, 2, 3});
    wxDbVibroAcqset table(db, true);
    Position(table, 1);
    wxAcqsetDlg dialog(nullptr, &table);
    EXPECT_EQ(dialog.GetFilterControl()->GetStringSelection(), "6300 Hz");
    const int result =
        RunModal(dialog,
                 [&dialog]
                 {
                     Choose(dialog, dialog.GetInputControl(), 0, true);
                     Choose(dialog, dialog.GetRangeControl(), 6);
                     dialog.GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_BUTTON, ID_ACQSET_OK));
                 });
    ASSERT_EQ(result, ID_ACQSET_OK);
    EXPECT_EQ(table.Type, 3);
    EXPECT_EQ(table.Freq1, 51200);
    EXPECT_EQ(table.Freq2, 0);
}

TEST_F(AcqsetDialogs, StoredValuesPickTheirEntries)
{
    struct sCase
    {
        const char* name;
        sStored stored;
        const char* range;
        const char* filter;
        const char* length;
    };
    // 100 / 2.56 is about 39 Hz, below the first range, so 200 Hz is shown, and 300 samples go up
    // to 512. A filter of 6299 falls to the entry below it, 6300 matches exactly, and an envelope
    // with 0 shows 4000 Hz. Raw signal shows no filter.
    const std::vector<sCase> cases = {
        {"range below the first", {3, 0, 100, 0, 300, 1, 3}, "200 Hz", "", "512"},
        {"envelope 6299", {1, 0, 2560, 6299, 4096, 1, 3}, "1000 Hz", "5000 Hz", "4096"},
        {"envelope 6300", {1, 0, 2560, 6300, 4096, 1, 3}, "1000 Hz", "6300 Hz", "4096"},
        {"envelope without filter", {1, 0, 1280, 0, 4096, 1, 3}, "500 Hz", "4000 Hz", "4096"},
    };
    wxDbVibroAcqset table(db, true);
    for (SQLUINTEGER id = 1; id <= cases.size(); ++id)
    {
        const sCase& c = cases[id - 1];
        Store(id, c.stored);
        Position(table, id);
        wxAcqsetDlg dialog(nullptr, &table);
        EXPECT_EQ(dialog.GetRangeControl()->GetStringSelection(), c.range) << c.name;
        EXPECT_EQ(dialog.GetFilterControl()->GetStringSelection(), c.filter) << c.name;
        EXPECT_EQ(dialog.GetLengthControl()->GetStringSelection(), c.length) << c.name;
    }
}

TEST_F(AcqsetDialogs, AddedSetTakesTheIdTheServerGives)
{
    // The server numbers on from its counter, not from the highest ID in the table (none here).
    Sql("ALTER TABLE acquisitionsets AUTO_INCREMENT = 1000");
    wxDbVibroAcqset table(db, true);
    wxAcqsetListDlg dialog(nullptr, &table);
    EXPECT_EQ(dialog.GetList()->GetItemCount(), 0);
    EXPECT_FALSE(dialog.FindWindow(ID_ACQSETLIST_DELETE)->IsEnabled());

    // Has to be running before OnAdd, which does not return until the editor closes.
    wxTimer editor;
    ConfirmEditorWhenShown(editor);
    wxCommandEvent add(wxEVT_BUTTON, ID_ACQSETLIST_ADD);
    dialog.OnAdd(add);

    ASSERT_EQ(dialog.GetList()->GetItemCount(), 1);
    EXPECT_EQ(dialog.GetList()->GetItemData(0), 1000);
    EXPECT_EQ(dialog.GetList()->GetItemText(0, 0), "Untitled");
    EXPECT_EQ(dialog.GetList()->GetItemText(0, 1), "Raw signal");
    EXPECT_EQ(dialog.GetList()->GetItemText(0, 3), "1000");
    EXPECT_TRUE(dialog.IsChanged());
    const sStored stored = Read(1000);
    EXPECT_EQ(stored.type, 3);
    EXPECT_EQ(stored.freq1, 2560);
    EXPECT_EQ(stored.length, 4096);
    EXPECT_EQ(stored.avgNum, 1);

    // OnDel works on the selected item, so the only row is selected first.
    dialog.GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxCommandEvent remove(wxEVT_BUTTON, ID_ACQSETLIST_DELETE);
    dialog.OnDel(remove);
    EXPECT_EQ(dialog.GetList()->GetItemCount(), 0);
    EXPECT_FALSE(dialog.FindWindow(ID_ACQSETLIST_CHANGE)->IsEnabled());
    EXPECT_EQ(Read(1000).type, -1);
}

TEST_F(AcqsetDialogs, TablesWithoutOrWithAnotherWindowColumn)
{
    // Older plant databases: no window column, or one named "windows". The table is put back afterwards.
    struct sRestore
    {
        // Restores the column from the destructor, so it also happens when a failed ASSERT leaves
        // the test early. The commit runs only if the statement succeeds.
        wxDb* db;
        const char* sql;
        ~sRestore() { db->ExecSql(sql) && db->CommitTrans(); }
    };
    {
        Sql("ALTER TABLE acquisitionsets DROP COLUMN `window`");
        // Declared before the table and the dialog and so destroyed after them: the column returns
        // once both are gone.
        const sRestore restore{db, "ALTER TABLE acquisitionsets ADD COLUMN `window` INT NOT NULL DEFAULT 3"};
        Sql("INSERT INTO acquisitionsets (ID, ShortName, Type, Freq1, Length, AvgNum) VALUES (1, 'Old', 3, "
            "2560, "
            "1024, 2)");
        // Built after the ALTER, because the constructor reads the column count and decides there
        // whether to bind window.
        wxDbVibroAcqset table(db, true);
        EXPECT_FALSE(table.HasWindow());
        Position(table, 1);
        EXPECT_EQ(table.window, 3);
        wxAcqsetDlg dialog(nullptr, &table);
        EXPECT_EQ(dialog.GetWindowControl(), nullptr);
        EXPECT_EQ(RunModal(dialog,
                           [&dialog] {
                               dialog.GetEventHandler()->QueueEvent(
                                   new wxCommandEvent(wxEVT_BUTTON, ID_ACQSET_OK));
                           }),
                  ID_ACQSET_OK);
        EXPECT_TRUE(table.Update());
        // Inserts the same buffers, still holding ID 1, as a second row; the server's number then
        // replaces the 1.
        EXPECT_TRUE(table.InsertNew());
        EXPECT_TRUE(db->CommitTrans());
        EXPECT_GT(table.ID, 1u);
    }
    {
        Sql("ALTER TABLE acquisitionsets CHANGE `window` `windows` INT NOT NULL DEFAULT 3");
        const sRestore restore{
            db, "ALTER TABLE acquisitionsets CHANGE `windows` `window` INT NOT NULL DEFAULT 3"};
        // Row 1 is left from the block above, where the restored column gave it the default 3. The
        // value 6 differs from that default, so reading 6 proves that the renamed column is bound.
        Sql("UPDATE acquisitionsets SET `windows` = 6 WHERE ID = 1");
        wxDbVibroAcqset table(db, true);
        EXPECT_TRUE(table.HasWindow());
        Position(table, 1);
        EXPECT_EQ(table.window, 6);
    }
}
