// The node dialog driven inside its modal loop: what it shows for a node, what OK writes into the node's
// row (and nothing into the database), a properties panel that refuses, the keys that must not close it,
// and the picture libraries it opens.

#include "RotorNode/nodebase/nodedlg.h"
#include "RotorNode/nodebase/tests/node_test_case.h"
#include "testsupport/dialogs.h"
#include "testsupport/picture_bytes.h"
#include "wxDbVibro/dialogs/db_image_dlg.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bmpcbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

namespace
{

// Types count characters one by one at the end, each change settled as between two key presses.
void Type(wxTextCtrl& control, int count)
{
    // The caret is put at the end before each character, because WriteText inserts at the
    // insertion point and a handler that corrected the text may have moved it.
    for (int i = 0; i < count; ++i)
    {
        control.SetInsertionPointEnd();
        control.WriteText("x");
        wxTheApp->ProcessPendingEvents();
    }
}

SQLUINTEGER IdOf(const wxItemContainer& control, int index)
{
    // The client data pointer carries the ID itself as its value and is not dereferenced. The
    // index must be that of a real entry: the wxNOT_FOUND of an empty selection would turn into a
    // huge unsigned index.
    return static_cast<SQLUINTEGER>(reinterpret_cast<std::uintptr_t>(control.GetClientData(index)));
}

// What a test sees of the open node dialog.
struct DialogView
{
    // Tells the controls apart by the order in which they are found: name before description, node
    // type before picture. A changed order in the dialog swaps them here without an error. The
    // checks do not abort, since a constructor cannot use the fatal ASSERT macros; Complete
    // reports whether the pointers were filled.
    explicit DialogView(wxNodeDlg& d) : dialog(d)
    {
        const std::vector<wxTextCtrl*> texts = FindControls<wxTextCtrl>(dialog);
        const std::vector<wxChoice*> choices = FindControls<wxChoice>(dialog);
        const std::vector<wxBitmapComboBox*> combos = FindControls<wxBitmapComboBox>(dialog);
        EXPECT_EQ(texts.size(), 2u);
        EXPECT_EQ(combos.size(), 1u);
        EXPECT_GE(choices.size(), 1u);
        if (texts.size() == 2 && combos.size() == 1 && !choices.empty())
        {
            name = texts[0];
            description = texts[1];
            icons = combos[0];
            type = choices[0];
            // A node with a view panel of its own gets no picture control, so a lone wxChoice is
            // the type and this stays null.
            pictures = choices.size() > 1 ? choices[1] : nullptr;
        }
    }
    // The picture control is left out of the condition because its absence is a valid state that a
    // test checks for itself.
    bool Complete() const { return name && description && icons && type; }

    wxNodeDlg& dialog;
    wxTextCtrl* name = nullptr;
    wxTextCtrl* description = nullptr;
    wxBitmapComboBox* icons = nullptr;
    wxChoice* type = nullptr;
    wxChoice* pictures = nullptr;
};

class NodeDialog : public NodeTestCase
{
protected:
    // Image handlers are registered for the whole process, so once before the first test serves
    // the suite.
    static void SetUpTestSuite() { wxInitAllImageHandlers(); }

    void SetUp() override
    {
        NodeTestCase::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before the database is used.
        if (HasFatalFailure())
            return;
        gear = StoreImage("gear", Bmp(16), true);
        // An icon row whose 64 equal bytes form no picture; the icon list is expected to leave it
        // out.
        broken = StoreImage("broken", std::vector<unsigned char>(64, 0x5a), true);
        valve = StoreImage("valve", Bmp(20), true);
        scheme = StoreImage("scheme", Bmp(100), false);
        scheme2 = StoreImage("scheme 2", Bmp(80), false);
        StoreRow(1, 0, leafType, "pump");
    }

    SQLUINTEGER StoreImage(const char* name, const std::vector<unsigned char>& bytes, bool icon)
    {
        // The parameters follow the order of the placeholders: IsIcon, ShortName, Size, Image.
        // LastId is asked straight after the insert, before another statement runs on the
        // connection.
        Sql("INSERT INTO images (IsIcon, ShortName, Size, Image) VALUES (?, ?, ?, ?)",
            wxDbParams()
                .AddULong(icon ? 1 : 0)
                .AddText(name)
                .AddULong(static_cast<std::uint32_t>(bytes.size()))
                .AddBlob(bytes.data(), bytes.size()));
        return LastId();
    }

    static std::vector<unsigned char> Bmp(int size) { return MakeBmp(size, size, 200, 30, 10); }

    // Runs the node's configuration dialog with steps inside its modal loop; a dialog the steps leave
    // open is cancelled. The result of ShowConfigDialog.
    bool RunDialog(TestNode& node, const std::function<void(DialogView&)>& steps)
    {
        bool ran = false;
        // Queued before ShowConfigDialog blocks, so that the dialog's own modal loop runs it.
        // Capturing by reference works because this function is still waiting in that call while
        // the steps run.
        wxTheApp->CallAfter(
            [&]
            {
                wxNodeDlg* dialog = FindModalDialog<wxNodeDlg>();
                ASSERT_NE(dialog, nullptr);
                // Set only once the dialog was found, so the check after the loop tells a dialog
                // that was cancelled from one that did not open.
                ran = true;
                DialogView view(*dialog);
                if (view.Complete())
                    steps(view);
                // An ASSERT that fails inside the steps leaves just the steps, with the dialog
                // still open; without this the modal loop would wait for a user. A dialog that a
                // button has already ended must not be ended again.
                if (dialog->IsModal())
                    dialog->EndModal(wxID_CANCEL);
            });
        const bool result = node.ShowConfigDialog(nullptr, wxNullIcon);
        EXPECT_TRUE(ran);
        return result;
    }

    SQLUINTEGER gear = 0;
    SQLUINTEGER broken = 0;
    SQLUINTEGER valve = 0;
    SQLUINTEGER scheme = 0;
    SQLUINTEGER scheme2 = 0;
};

TEST_F(NodeDialog, OkWritesNamesAndPicturesIntoTheRowOnly)
{
    // The icon is set in the table before MakeNode, so that Init reads it into the node's row.
    // Valve is not the first icon stored, so its selection shows that the entry was looked up by
    // ID.
    Sql("UPDATE treetable SET IconID=? WHERE ID=1", wxDbParams().AddULong(valve));
    std::unique_ptr<TestNode> node = MakeNode(leafType, 1);
    ASSERT_TRUE(node);
    const bool ok = RunDialog(*node,
                              [&](DialogView& view)
                              {
                                  EXPECT_EQ(view.dialog.GetTitle(), "Configure \"Pump\"");
                                  EXPECT_EQ(view.type->GetStringSelection(), "Pump");
                                  EXPECT_EQ(view.name->GetValue(), "pump");
                                  EXPECT_EQ(view.description->GetValue(), "stored");
                                  EXPECT_EQ(IdOf(*view.icons, view.icons->GetSelection()), valve);
                                  ASSERT_NE(view.pictures, nullptr);
                                  // The stored ImageID is 0, which the picture control shows as
                                  // its first entry.
                                  EXPECT_EQ(view.pictures->GetSelection(), 0);
                                  EXPECT_EQ(view.pictures->GetStringSelection(), "Not selected");

                                  view.name->SetValue("new name");
                                  view.description->SetValue("new description");
                                  // The entry is searched by its ID. SetSelection sends no event,
                                  // so OK has to read the selection from the control itself.
                                  for (unsigned i = 0; i < view.icons->GetCount(); ++i)
                                  {
                                      if (IdOf(*view.icons, i) == gear)
                                          view.icons->SetSelection(i);
                                  }
                                  view.pictures->SetStringSelection("scheme");
                                  ClickButton(view.dialog, wxID_OK);
                              });
    ASSERT_TRUE(ok);
    EXPECT_EQ(node->GetShortName(), "new name");
    EXPECT_EQ(node->GetLongName(), "new description");
    EXPECT_EQ(node->m_treeRow->IconID, gear);
    EXPECT_EQ(node->m_treeRow->ImageID, scheme);
    // The stored row still has the old values, for example valve in IconID while the node in
    // memory already has gear.
    EXPECT_EQ(StoredText(1, "ShortName"), "pump");
    EXPECT_EQ(StoredText(1, "LongName"), "stored");
    EXPECT_EQ(StoredValue(1, "IconID"), valve);
    EXPECT_EQ(StoredValue(1, "ImageID"), 0);
}

TEST_F(NodeDialog, PanelThatRefusesKeepsTheDialogOpen)
{
    std::unique_ptr<TestNode> node = MakeNode(leafType, 1);
    ASSERT_TRUE(node);
    // Both flags are set before the dialog opens, because the panel is created with it. The panel
    // keeps a reference to panelValid, so changing the flag later alters its answer without a new
    // panel.
    node->withPanel = true;
    node->panelValid = false;
    const bool ok = RunDialog(*node,
                              [&](DialogView& view)
                              {
                                  const std::vector<TestPanel*> panels = FindControls<TestPanel>(view.dialog);
                                  ASSERT_EQ(panels.size(), 1u);
                                  // The panel's frame is reached through the sizer that holds it,
                                  // since its label names the node type.
                                  auto* box =
                                      dynamic_cast<wxStaticBoxSizer*>(panels[0]->GetContainingSizer());
                                  ASSERT_NE(box, nullptr);
                                  EXPECT_EQ(box->GetStaticBox()->GetLabel(), "Parameters for the \"Pump\"");

                                  view.name->SetValue("refused");
                                  ClickButton(view.dialog, wxID_OK);
                                  // The typed name has not reached the node, so the panel is asked
                                  // before any name is written; a refusal must not leave the node
                                  // half changed.
                                  EXPECT_TRUE(view.dialog.IsModal());
                                  EXPECT_EQ(node->GetShortName(), "pump");

                                  node->panelValid = true;
                                  ClickButton(view.dialog, wxID_OK);
                                  // The dialog stops being modal as soon as OK ends it, although
                                  // these steps are still running inside its loop.
                                  EXPECT_FALSE(view.dialog.IsModal());
                              });
    EXPECT_TRUE(ok);
    EXPECT_EQ(node->GetShortName(), "refused");
}

TEST_F(NodeDialog, PicturesShownAndStored)
{
    struct Case
    {
        const char* what;
        bool viewPanel;
        SQLUINTEGER iconId;
        SQLUINTEGER imageId;
        // An expected icon of 0 stands for the first entry of the icon list, whose ID is known
        // only once the dialog is open.
        SQLUINTEGER storedIcon;
        SQLUINTEGER storedImage;
    };
    // Scheme2 is the last image stored, so with IDs handed out upwards no image has this one.
    const SQLUINTEGER absent = scheme2 + 100;
    // An unknown icon falls back to the first one listed, while an unknown picture becomes 0, no
    // picture. The machine starts with scheme as its picture and ends with 0, since its dialog
    // offers no picture control.
    const Case cases[] = {
        {"equipment with both pictures", false, valve, scheme2, valve, scheme2},
        {"unknown icon and picture", false, absent, absent, 0, 0},
        {"machine with a view of its own", true, gear, scheme, gear, 0},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<TestNode> node = MakeNode(leafType, 1);
        ASSERT_TRUE(node);
        // The node is changed in memory before the dialog opens, as viewPanel decides which
        // controls are made. Each case loads the row anew, and OK stores nothing, so the cases do
        // not affect each other.
        node->viewPanel = c.viewPanel;
        node->m_treeRow->IconID = c.iconId;
        node->m_treeRow->ImageID = c.imageId;
        SQLUINTEGER firstIcon = 0;
        const bool ok =
            RunDialog(*node,
                      [&](DialogView& view)
                      {
                          // A set, so the check does not depend on the order of the entries. The
                          // broken icon and both schemes must be missing.
                          std::set<wxString> names;
                          for (unsigned i = 0; i < view.icons->GetCount(); ++i)
                              names.insert(view.icons->GetString(i));
                          EXPECT_EQ(names, (std::set<wxString>{"gear", "valve"})) << c.what;
                          firstIcon = IdOf(*view.icons, 0);
                          EXPECT_EQ(view.pictures == nullptr, c.viewPanel) << c.what;
                          EXPECT_EQ(view.dialog.FindWindow(ID_NODE_SELECT_IMAGE) == nullptr, c.viewPanel)
                              << c.what;
                          EXPECT_NE(view.dialog.FindWindow(ID_NODE_SELECT_ICON), nullptr) << c.what;
                          if (view.pictures)
                          {
                              // The three entries are "Not selected", "scheme" and "scheme 2";
                              // icons are not offered as pictures.
                              EXPECT_EQ(view.pictures->GetCount(), 3u) << c.what;
                          }
                          ClickButton(view.dialog, wxID_OK);
                      });
        ASSERT_TRUE(ok) << c.what;
        EXPECT_EQ(node->m_treeRow->IconID, c.storedIcon ? c.storedIcon : firstIcon) << c.what;
        EXPECT_EQ(node->m_treeRow->ImageID, c.storedImage) << c.what;
    }
}

TEST_F(NodeDialog, EscapeIsIgnoredAndTheCloseBoxCancels)
{
    std::unique_ptr<TestNode> node = MakeNode(leafType, 0);
    ASSERT_TRUE(node);
    // The ID of 0 makes this a new node. Its description of 80 characters is longer than the 68
    // the dialog lets the user type.
    node->SetLongName(wxString('y', 80));
    const bool ok = RunDialog(
        *node,
        [&](DialogView& view)
        {
            EXPECT_EQ(view.dialog.GetTitle(), "Create \"Pump\"");
            std::vector<wxString> boxes;
            for (wxStaticBox* box : FindControls<wxStaticBox>(view.dialog))
                boxes.push_back(box->GetLabel());
            // This node makes no properties panel, so there is no second box for parameters.
            EXPECT_EQ(boxes, std::vector<wxString>{"General information"});

            // A longer stored description can still be shortened.
            view.description->Remove(0, 1);
            wxTheApp->ProcessPendingEvents();
            // At 79 characters the text is still over 68, yet the change is kept because it made
            // the text shorter.
            EXPECT_EQ(view.description->GetValue(), wxString('y', 79));
            // Typing stops at the lengths of the fields.
            for (auto [control, limit] : {std::pair{view.name, 48u}, std::pair{view.description, 68u}})
            {
                // The field is emptied first, so that the count starts at zero: of the 80
                // characters typed, the name keeps 48 and the description 68.
                control->SetValue(wxString());
                Type(*control, 80);
                EXPECT_EQ(control->GetValue(), wxString('x', limit));
            }
            // A character typed inside a full description is refused where it was typed.
            view.description->SetInsertionPoint(10);
            view.description->WriteText("z");
            // Pending events run before the text is read, so a correction that the dialog
            // postponed is already in place.
            wxTheApp->ProcessPendingEvents();
            EXPECT_EQ(view.description->GetValue(), wxString('x', 68));
            // The z would have made 69 characters. The caret returns to position 10, where it
            // stood before the key, and not to the end.
            EXPECT_EQ(view.description->GetInsertionPoint(), 10);

            // A wxDialog normally answers Escape in this event by cancelling, which would lose
            // what was typed; the event is sent straight to the dialog's handler.
            wxKeyEvent escape(wxEVT_CHAR_HOOK);
            escape.m_keyCode = WXK_ESCAPE;
            view.dialog.GetEventHandler()->ProcessEvent(escape);
            EXPECT_TRUE(view.dialog.IsModal());
            view.dialog.Close();
            EXPECT_FALSE(view.dialog.IsModal());
        });
    EXPECT_FALSE(ok);
    // The name field held 48 typed characters when the dialog was closed, and none of them reached
    // the node.
    EXPECT_EQ(node->GetShortName(), "Pump");
}

TEST_F(NodeDialog, LibraryChoiceRefillsAndCancelKeepsTheLists)
{
    std::unique_ptr<TestNode> node = MakeNode(leafType, 1);
    ASSERT_TRUE(node);
    const bool ok =
        RunDialog(*node,
                  [&](DialogView& view)
                  {
                      // The picture library: choose "scheme 2".
                      wxTheApp->CallAfter(
                          [&]
                          {
                              // This runs inside the library's modal loop, nested in that of the
                              // node dialog. It was queued before the click, because the click
                              // does not return until the library closes.
                              auto* library = FindModalDialog<wxDbImageDlg>();
                              ASSERT_NE(library, nullptr);
                              wxListCtrl* list = library->GetList();
                              // The search starts before the first row and compares the whole
                              // text, so the entry "scheme" is not taken for "scheme 2".
                              const long item = list->FindItem(-1, "scheme 2");
                              ASSERT_NE(item, -1);
                              list->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                              ClickButton(*library, ID_IMAGE_OK);
                              // Reached with the library still open only if its OK button did not
                              // close it; ending it here keeps the test from hanging.
                              if (library->IsModal())
                                  library->EndModal(ID_IMAGE_CANCEL);
                          });
                      ClickButton(view.dialog, ID_NODE_SELECT_IMAGE);
                      // The library has closed by now and its choice is selected in the picture
                      // control, though the node's row changes only with OK.
                      EXPECT_EQ(view.pictures->GetStringSelection(), "scheme 2");

                      // The icon library, cancelled.
                      const int before = view.icons->GetSelection();
                      wxTheApp->CallAfter(
                          [&]
                          {
                              auto* library = FindModalDialog<wxDbIconDlg>();
                              ASSERT_NE(library, nullptr);
                              library->EndModal(ID_IMAGE_CANCEL);
                          });
                      ClickButton(view.dialog, ID_NODE_SELECT_ICON);
                      EXPECT_EQ(view.icons->GetSelection(), before);
                      ClickButton(view.dialog, wxID_OK);
                  });
    ASSERT_TRUE(ok);
    EXPECT_EQ(node->m_treeRow->ImageID, scheme2);
}
} // namespace
