// The channel selection dialog over a .dsk reader of the DL_Dsku module, on a real display.

#include "DataFilePlugins/dl_chanseldlg.h"
#include "DataFilePlugins/tests/dsk_fixture.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>

namespace
{
// Four channels, the first hidden; the argument has a name and no unit.
const char* const kDescriptor = "[File]\nName=data.bin\nFormat=DOUBLE\n[Exp]\nArgName=t\nDescription=old\n"
                                "[Chans]\nC=h\nC=a\nC=b\nC=c\n[h]\nHide=true\n[a]\nName=Alpha\nUnit=V\n"
                                "[b]\nName=Beta\n[c]\nName=Gamma\nDescription=third\n";

// Each test gets a reader opened on a fresh descriptor and data file, then builds the dialog over
// it and works the controls by id. The static helpers stand in for the user: they find a control,
// click it, select a row or read a text field. None of them needs the dialog to be shown; only
// RunModal does that.
class ChanSelDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string data;
        // Forty values shared by four channels make ten records, which is where the data length of
        // 10 in the tests comes from.
        for (int i = 0; i < 40; ++i)
            Put<double>(data, i);
        m_folder.Write("data.bin", data);
        m_loader = LoadDskPlugin();
        ASSERT_TRUE(m_loader->IsOk());
        m_reader.reset(m_loader->CreateObject());
        // The descriptor names data.bin, so the data file is written to the same folder before the
        // descriptor is opened.
        ASSERT_TRUE(m_reader->Open(m_folder.Write("set.dsk", kDescriptor))) << m_reader->GetError();
    }
    void TearDown() override
    {
        // The reader was created through the loader, so it is released first. Its destructor must
        // not run after the loader is gone.
        m_reader.reset();
        m_loader.reset();
    }

    template <class T>
    static T* Control(wxWindow& dialog, int id)
    {
        // A missing id and a control of another class both come out as null. The check is an
        // EXPECT because ASSERT can only be used in functions returning void.
        T* control = dynamic_cast<T*>(dialog.FindWindow(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    static void Click(wxWindow& dialog, int id)
    {
        wxWindow* button = dialog.FindWindow(id);
        ASSERT_NE(button, nullptr);
        // The event goes straight to the button's handler and is processed before Click returns,
        // so a test can check the outcome on the next line without an event loop.
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }
    static void Select(wxWindow& dialog, long row, bool on)
    {
        // The last argument is the mask of bits to change. With only the selected bit in it, a
        // state of 0 deselects the row and leaves its other state bits alone.
        Control<wxListCtrl>(dialog, wxDL_ChanSelDlg::ID_CHANS)
            ->SetItemState(row, on ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    }
    static wxString Text(wxWindow& dialog, int id) { return Control<wxTextCtrl>(dialog, id)->GetValue(); }

    // Shows the dialog modally and runs actions inside its loop; actions end it (a dialog left open is
    // ended with wxID_ABORT, so a failing test cannot hang the run).
    static int RunModal(wxDialog& dialog, std::function<void()> actions)
    {
        // Queued before ShowModal blocks, so it is the modal loop that runs it. The dialog is
        // captured by reference because it outlives that loop.
        dialog.CallAfter(
            [&dialog, actions]
            {
                actions();
                if (dialog.IsModal())
                    dialog.EndModal(wxID_ABORT);
            });
        return dialog.ShowModal();
    }

    // Members are destroyed in reverse order, so the folder outlives the loader and the reader
    // that use its files.
    TempFolder m_folder{"dsktest"};
    std::unique_ptr<DL_PluginLoader> m_loader;
    std::unique_ptr<DL_Plugin> m_reader;
};
} // namespace

TEST_F(ChanSelDlgTest, FilledFromTheReaderWithoutHiddenChannels)
{
    wxDL_ChanSelDlg dialog(nullptr, m_reader.get(), false, "Select data");
    auto* list = Control<wxListCtrl>(dialog, wxDL_ChanSelDlg::ID_CHANS);
    ASSERT_EQ(list->GetItemCount(), 3);
    // The first column counts channels from one. Hidden h is channel 0 of the reader, so Alpha in
    // row 0 is channel 1 and is shown as 2.
    EXPECT_EQ(list->GetItemText(0, 0), "2");
    EXPECT_EQ(list->GetItemText(0, 1), "Alpha");
    EXPECT_EQ(list->GetItemText(0, 2), "V");
    EXPECT_EQ(list->GetItemText(2, 3), "third");
    // The item data holds the reader's zero-based channel, which differs from the row as soon as a
    // hidden channel comes before it.
    EXPECT_EQ(list->GetItemData(0), 1);
    // The total includes the hidden channel, hence 4 against three rows.
    EXPECT_EQ(Text(dialog, wxDL_ChanSelDlg::ID_ALL_CHANS), "4");
    EXPECT_EQ(Text(dialog, wxDL_ChanSelDlg::ID_SELECTED), "0");
    EXPECT_EQ(Text(dialog, wxDL_ChanSelDlg::ID_DATA_LENGTH), "10");
    EXPECT_EQ(Text(dialog, wxDL_ChanSelDlg::ID_STEP), "1");
    EXPECT_EQ(Text(dialog, wxDL_ChanSelDlg::ID_LENGTH), "10");
    EXPECT_EQ(Text(dialog, wxDL_ChanSelDlg::ID_DESCRIPTION), "old");
    EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled());
    auto* argument = Control<wxChoice>(dialog, wxDL_ChanSelDlg::ID_ARGUMENT);
    ASSERT_EQ(argument->GetCount(), 1u);
    EXPECT_EQ(argument->GetString(0), "t");
    // Starts at a value the dialog would not give, so the -1 below proves that it was written.
    int argChan = 5;
    EXPECT_TRUE(dialog.GetSelection(&argChan).empty());
    EXPECT_EQ(argChan, -1);
}

TEST_F(ChanSelDlgTest, ArgumentChoiceListsEveryChannel)
{
    wxDL_ChanSelDlg dialog(nullptr, m_reader.get(), true, "Select data");
    auto* argument = Control<wxChoice>(dialog, wxDL_ChanSelDlg::ID_ARGUMENT);
    // With the third constructor argument true, the choice holds the argument followed by all four
    // channels, hidden h included. Entry n is therefore channel n - 1, and entry 2 gives channel
    // 1.
    ASSERT_EQ(argument->GetCount(), 5u);
    EXPECT_EQ(argument->GetString(1), "h");
    EXPECT_EQ(argument->GetString(2), "Alpha (V)");
    argument->SetSelection(2);
    int argChan = -5;
    dialog.GetSelection(&argChan);
    EXPECT_EQ(argChan, 1);
}

TEST_F(ChanSelDlgTest, SelectInvAndSelectAllFollowTheCount)
{
    wxDL_ChanSelDlg dialog(nullptr, m_reader.get(), false, "Select data");
    Select(dialog, 0, true);
    Select(dialog, 2, true);
    // Rows 0 and 2 are selected, so inverting leaves only row 1; inverting again brings back two
    // rows.
    Click(dialog, wxDL_ChanSelDlg::ID_SELECT_INV);
    auto* list = Control<wxListCtrl>(dialog, wxDL_ChanSelDlg::ID_CHANS);
    EXPECT_EQ(list->GetItemState(0, wxLIST_STATE_SELECTED), 0);
    EXPECT_NE(list->GetItemState(1, wxLIST_STATE_SELECTED), 0);
    EXPECT_EQ(list->GetItemState(2, wxLIST_STATE_SELECTED), 0);
    EXPECT_EQ(Text(dialog, wxDL_ChanSelDlg::ID_SELECTED), "1");
    EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled());
    Click(dialog, wxDL_ChanSelDlg::ID_SELECT_INV);
    EXPECT_EQ(Text(dialog, wxDL_ChanSelDlg::ID_SELECTED), "2");
    Click(dialog, wxDL_ChanSelDlg::ID_SELECT_ALL);
    EXPECT_EQ(Text(dialog, wxDL_ChanSelDlg::ID_SELECTED), "3");
    Select(dialog, 0, false);
    Select(dialog, 1, false);
    Select(dialog, 2, false);
    // No event loop runs in this test, so events still queued by the changes above are processed
    // by hand before the count is read.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(Text(dialog, wxDL_ChanSelDlg::ID_SELECTED), "0");
    EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled());
}

TEST_F(ChanSelDlgTest, OkReadsTheLeadingDigitsAndWritesTheDescription)
{
    wxDL_ChanSelDlg dialog(nullptr, m_reader.get(), false, "Select data");
    const int result =
        RunModal(dialog,
                 [&]
                 {
                     // Selected in reverse on purpose: the result still comes in channel order,
                     // row 0 giving channel 1 and row 2 channel 3.
                     Select(dialog, 2, true);
                     Select(dialog, 0, true);
                     Control<wxTextCtrl>(dialog, wxDL_ChanSelDlg::ID_START)->SetValue("12x");
                     Control<wxTextCtrl>(dialog, wxDL_ChanSelDlg::ID_ORDER)->SetValue("");
                     Control<wxTextCtrl>(dialog, wxDL_ChanSelDlg::ID_LENGTH)->SetValue("-3");
                     Control<wxTextCtrl>(dialog, wxDL_ChanSelDlg::ID_DESCRIPTION)->SetValue("new");
                     Click(dialog, wxID_OK);
                 });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.GetSelection(nullptr), (std::vector<int>{1, 3}));
    // The start is not limited to the data: 12 is returned although there are only ten records. An
    // empty order gives 0, and a length of -3 gives the full 10.
    EXPECT_EQ(dialog.GetStart(), 12);
    EXPECT_EQ(dialog.GetOrder(), 0);
    EXPECT_EQ(dialog.GetLength(), 10);
    EXPECT_EQ(m_reader->GetDescription(), "new");
}

TEST_F(ChanSelDlgTest, CancelLeavesTheDescription)
{
    wxDL_ChanSelDlg dialog(nullptr, m_reader.get(), false, "Select data");
    const int result =
        RunModal(dialog,
                 [&]
                 {
                     Control<wxTextCtrl>(dialog, wxDL_ChanSelDlg::ID_DESCRIPTION)->SetValue("edited");
                     Click(dialog, wxID_CANCEL);
                 });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(m_reader->GetDescription(), "old");
}

TEST_F(ChanSelDlgTest, SelectDataStoresTheChoiceOnlyAfterOk)
{
    auto pressInNextDialog = [](bool ok)
    {
        // SelectData creates its dialog itself and blocks until it closes, so the action has to be
        // queued before the call.
        wxTheApp->CallAfter(
            [ok]
            {
                for (wxWindow* window : wxTopLevelWindows)
                {
                    // The test has no pointer to this dialog, so it is recognised among the
                    // top-level windows by being modal.
                    auto* dialog = dynamic_cast<wxDialog*>(window);
                    if (!dialog || !dialog->IsModal())
                        continue;
                    if (ok)
                    {
                        Select(*dialog, 1, true);
                        Control<wxTextCtrl>(*dialog, wxDL_ChanSelDlg::ID_START)->SetValue("3");
                        Control<wxTextCtrl>(*dialog, wxDL_ChanSelDlg::ID_ORDER)->SetValue("1");
                        Control<wxChoice>(*dialog, wxDL_ChanSelDlg::ID_ARGUMENT)->SetSelection(2);
                    }
                    Click(*dialog, ok ? wxID_OK : wxID_CANCEL);
                    if (dialog->IsModal())
                        dialog->EndModal(wxID_ABORT);
                }
            });
    };
    // The same variables serve both calls. After the cancelled one they must still hold these
    // starting values.
    int start = -1, length = -1, order = -1, argChan = -9;
    pressInNextDialog(false);
    EXPECT_TRUE(m_reader->SelectData(nullptr, &start, &length, &order, &argChan).empty());
    EXPECT_EQ(start, -1);
    EXPECT_EQ(argChan, -9);
    pressInNextDialog(true);
    EXPECT_EQ(m_reader->SelectData(nullptr, &start, &length, &order, &argChan), (std::vector<int>{2}));
    EXPECT_EQ(start, 3);
    // The length field was not edited, so this is the whole data length. Row 1 is Beta, channel 2,
    // and choice entry 2 is channel 1.
    EXPECT_EQ(length, 10);
    EXPECT_EQ(order, 1);
    EXPECT_EQ(argChan, 1);
}
