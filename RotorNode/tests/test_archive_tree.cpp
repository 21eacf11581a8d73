// The archive tree in a real window: rows by index after expanding, collapsing and deleting, the selection by
// clicks and keys with ctrl and shift, the events' order and vetoes, tool tips, drags, buttons, state images,
// menus, scrolling to a selected last child and the search by typing.

#include "RotorNode/vectors/archivetree.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
// The fixture puts a filled tree into a shown frame, feeds it made-up mouse and key events and
// checks what comes back. Mouse and Key hand their events straight to the tree, and Record, bound
// to the tree's events, writes one line for each into a shared list. Positions come from the
// tree's own bounding rectangles, so an item must have a row on screen before it can be clicked.
// Tests read the outcome through Selected, Focused and the event list, which grows until a test
// clears it. Most steps start from the state the step before left, so their order matters.
class ArchiveTree : public ::testing::Test
{
protected:
    // Three tags, collapsed: "Alpha" of 20 vectors a00..a19, "Beta" of 10,000 b00000..b09999, "Gamma" of
    // three g0..g2; every vector with a state image.
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "archive tree", wxDefaultPosition, wxSize(400, 300));
        // With the root hidden, Alpha is row 0, Beta row 1 and Gamma row 2 while all are
        // collapsed. The expected rows in the tests count from there.
        tree = new wxArchiveTree(frame, wxID_ANY,
                                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_MULTIPLE | wxTR_HIDE_ROOT);
        for (wxImageList** list : {&images, &states})
        {
            *list = new wxImageList(16, 16);
            for (int i = 0; i < 3; ++i)
                (*list)->Add(wxBitmap(16, 16));
        }
        // Assigning, unlike setting, hands both lists to the tree, which deletes them. TearDown
        // therefore must not.
        tree->AssignImageList(images);
        tree->AssignStateImageList(states);
        const wxTreeItemId root = tree->AddRoot("root");
        const auto addTag = [&](const wxString& name, const char* format, int count)
        {
            const wxTreeItemId tag = tree->AppendItem(root, name, 1);
            // The vectors get state image 1 and the tags none, so a tag's label has one image to
            // its left and a vector's has two. The tests that aim left of a label count on this.
            for (int i = 0; i < count; ++i)
                tree->SetItemState(tree->AppendItem(tag, wxString::Format(format, i), 0), 1);
            return tag;
        };
        alpha = addTag("Alpha", "a%02d", 20);
        beta = addTag("Beta", "b%05d", 10000);
        gamma = addTag("Gamma", "g%d", 3);
        frame->Show();
        wxTheApp->ProcessIdle();
        // Bound after the tree is filled and shown, so that nothing from the setup lands in the
        // event list.
        for (const wxEventTypeTag<wxTreeEvent>& type :
             {wxEVT_TREE_ITEM_EXPANDING, wxEVT_TREE_ITEM_EXPANDED, wxEVT_TREE_ITEM_COLLAPSING,
              wxEVT_TREE_ITEM_COLLAPSED, wxEVT_TREE_SEL_CHANGING, wxEVT_TREE_SEL_CHANGED,
              wxEVT_TREE_BEGIN_DRAG, wxEVT_TREE_ITEM_GETTOOLTIP, wxEVT_TREE_STATE_IMAGE_CLICK,
              wxEVT_TREE_ITEM_RIGHT_CLICK, wxEVT_TREE_ITEM_MENU, wxEVT_TREE_ITEM_ACTIVATED,
              wxEVT_TREE_KEY_DOWN})
            tree->Bind(type, &ArchiveTree::Record, this);
    }
    void TearDown() override
    {
        // Destroying a top-level window is put off until idle time. The idle pass after it deletes
        // the frame and the tree before the next test makes its own.
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    void Record(wxTreeEvent& event)
    {
        const wxEventType type = event.GetEventType();
        // Names the type for the log. The last case needs no test of its own, as KEY_DOWN is the
        // one bound type left.
        const char* name = type == wxEVT_TREE_ITEM_EXPANDING      ? "expanding"
                           : type == wxEVT_TREE_ITEM_EXPANDED     ? "expanded"
                           : type == wxEVT_TREE_ITEM_COLLAPSING   ? "collapsing"
                           : type == wxEVT_TREE_ITEM_COLLAPSED    ? "collapsed"
                           : type == wxEVT_TREE_SEL_CHANGING      ? "changing"
                           : type == wxEVT_TREE_SEL_CHANGED       ? "changed"
                           : type == wxEVT_TREE_BEGIN_DRAG        ? "drag"
                           : type == wxEVT_TREE_ITEM_GETTOOLTIP   ? "tip"
                           : type == wxEVT_TREE_STATE_IMAGE_CLICK ? "state"
                           : type == wxEVT_TREE_ITEM_RIGHT_CLICK  ? "right"
                           : type == wxEVT_TREE_ITEM_MENU         ? "menu"
                           : type == wxEVT_TREE_ITEM_ACTIVATED    ? "activated"
                                                                  : "key";
        std::string entry = name;
        // A key event may carry no item, and then the entry is the bare name, such as "key"; with
        // an item it reads like "expanding Beta".
        if (event.GetItem().IsOk())
            entry += " " + tree->GetItemText(event.GetItem()).ToStdString();
        events.push_back(entry);
        if (type == wxEVT_TREE_ITEM_GETTOOLTIP)
            event.SetToolTip("tip of " + tree->GetItemText(event.GetItem()));
        if (type == wxEVT_TREE_BEGIN_DRAG)
            dragPoint = event.GetPoint();
        // The entry is written before the veto, so a vetoed attempt still shows in the list,
        // without the event that would have followed.
        if (vetoed.count(type))
            event.Veto();
        // The toggling on a double click is for an activation that no one handles.
        event.Skip(type == wxEVT_TREE_ITEM_ACTIVATED && !handleActivation);
    }

    // The item in a tag by its text's number.
    wxTreeItemId Child(const wxTreeItemId& tag, size_t index) const
    {
        wxTreeItemIdValue cookie;
        // Walks from the first child, so the index is a place among the children present now. It
        // equals the number in the text until an earlier sibling is deleted: without b00000, index
        // 0 gives b00001. An index past the end gives an invalid item.
        wxTreeItemId item = tree->GetFirstChild(tag, cookie);
        for (size_t i = 0; i < index && item.IsOk(); ++i)
            item = tree->GetNextChild(tag, cookie);
        return item;
    }
    // The item's row from its place on screen.
    int RowOnScreen(const wxTreeItemId& item) const
    {
        wxRect rect;
        // The rectangle is of the label alone and relative to the window. Without one the result
        // is -1, which matches no expected row.
        if (!tree->GetBoundingRect(item, rect, true))
            return -1;
        // The view start is taken as the number of rows scrolled past, to which the rows down from
        // the window's top are added. The integer division drops the label's offset within its
        // row. Scrolled by 7770 rows, a label in the tenth row on screen is at 7770 + 9 = 7779.
        return tree->GetViewStart().y + rect.y / tree->GetRowHeight();
    }
    wxPoint Label(const wxTreeItemId& item) const
    {
        wxRect rect;
        // A failure here is recorded but does not stop the test, and the point then comes from
        // whatever the rectangle holds.
        EXPECT_TRUE(tree->GetBoundingRect(item, rect, true)) << tree->GetItemText(item);
        return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
    }
    void Mouse(wxEventType type, const wxPoint& at, int modifiers = 0, bool leftIsDown = false)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetControlDown(modifiers & wxMOD_CONTROL);
        event.SetShiftDown(modifiers & wxMOD_SHIFT);
        // A press implies that the button is down. A motion has to say so through leftIsDown,
        // which is what makes it a drag rather than a hover.
        event.SetLeftDown(leftIsDown || type == wxEVT_LEFT_DOWN);
        event.SetEventObject(tree);
        // The event is handled before this returns, so a test can check the results on the next
        // line.
        tree->ProcessWindowEvent(event);
    }
    void Click(const wxTreeItemId& item, int modifiers = 0)
    {
        // The point is taken once, so press and release fall on the same spot even if the press
        // changes the layout.
        const wxPoint at = Label(item);
        Mouse(wxEVT_LEFT_DOWN, at, modifiers);
        Mouse(wxEVT_LEFT_UP, at, modifiers);
    }
    void Key(int code, int modifiers = 0)
    {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = code;
        // Letters, digits and signs carry their character too; codes from WXK_START on, such as
        // the arrows, carry none.
        event.m_uniChar = code < WXK_START ? static_cast<wxChar>(code) : WXK_NONE;
        event.SetControlDown(modifiers & wxMOD_CONTROL);
        event.SetShiftDown(modifiers & wxMOD_SHIFT);
        event.SetEventObject(tree);
        tree->ProcessWindowEvent(event);
    }
    std::vector<std::string> Selected() const
    {
        wxArrayTreeItemIds selected;
        // The tests compare this list in order and expect the rows' order from top to bottom, not
        // the order of the clicks.
        tree->GetSelections(selected);
        std::vector<std::string> texts;
        for (const wxTreeItemId& item : selected)
            texts.push_back(tree->GetItemText(item).ToStdString());
        return texts;
    }
    std::string Focused() const
    {
        // An empty text stands for no focused item, the state before anything is selected.
        return tree->GetFocusedItem().IsOk() ? tree->GetItemText(tree->GetFocusedItem()).ToStdString() : "";
    }

    wxFrame* frame = nullptr;
    wxArchiveTree* tree = nullptr;
    wxImageList* images = nullptr;
    wxImageList* states = nullptr;
    wxTreeItemId alpha, beta, gamma;
    std::vector<std::string> events;
    // Types that Record refuses. They stay refused until a test changes the set.
    std::set<wxEventType> vetoed;
    // While true, an activation counts as handled and the tree does not toggle the item.
    bool handleActivation = true;
    wxPoint dragPoint;
};
} // namespace

// Each step changes the rows about b07777, deep in Beta; the item, scrolled to, is then found at its row by
// its bounding rectangle and by the hit test, with its neighbour one row below.
TEST_F(ArchiveTree, RowsFollowExpandCollapseAndDelete)
{
    // Found before Beta is expanded. The same item is followed through each change below, while
    // its row moves.
    const wxTreeItemId deep = Child(beta, 7777);
    struct Step
    {
        const char* name;
        std::function<void()> change;
        int row;
        const char* below;
    } steps[] = {
        {"Beta expanded", [&] { tree->Expand(beta); }, 7779, "b07778"},
        {"Alpha expanded above it", [&] { tree->Expand(alpha); }, 7799, "b07778"},
        {"an item above deleted", [&] { tree->Delete(Child(alpha, 5)); }, 7798, "b07778"},
        {"the item below deleted", [&] { tree->Delete(Child(beta, 7778)); }, 7798, "b07779"},
        {"Alpha's children deleted", [&] { tree->DeleteChildren(alpha); }, 7779, "b07779"},
        {"Beta's first deleted", [&] { tree->Delete(Child(beta, 0)); }, 7778, "b07779"},
    };
    for (const Step& step : steps)
    {
        step.change();
        // The row can be measured and hit only on screen, and each change may have moved the item
        // out of the window.
        tree->ScrollTo(deep);
        wxTheApp->ProcessIdle();
        EXPECT_EQ(RowOnScreen(deep), step.row) << step.name;
        const wxPoint at = Label(deep);
        int flags = 0;
        EXPECT_EQ(tree->HitTest(at, flags), deep) << step.name;
        EXPECT_TRUE(flags & wxTREE_HITTEST_ONITEMLABEL) << step.name;
        const wxTreeItemId below = tree->HitTest(at + wxPoint(0, tree->GetRowHeight()), flags);
        // Stops the test here, because the text of an invalid item cannot be asked for.
        ASSERT_TRUE(below.IsOk()) << step.name;
        EXPECT_EQ(tree->GetItemText(below), step.below) << step.name;
    }
    tree->Collapse(beta);
    wxRect rect;
    EXPECT_FALSE(tree->GetBoundingRect(deep, rect)) << "no row under a collapsed tag";
    // Alpha has no children by now and Beta is collapsed, so Gamma is back at row 2.
    EXPECT_EQ(RowOnScreen(gamma), 2);
}

// A click selects one vector; ctrl adds or takes one away; shift selects the rows from the last one clicked,
// with ctrl keeping the others; a click on a selected vector of several selects it alone once the button goes
// up; the keys move the same way.
TEST_F(ArchiveTree, SelectionByClicksAndKeys)
{
    tree->Expand(alpha);
    wxTheApp->ProcessIdle();
    // Looked up when a step runs, not when the table is built.
    const auto a = [&](size_t i) { return Child(alpha, i); };
    struct Step
    {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> selected;
        std::string focused;
    } steps[] = {
        {"click", [&] { Click(a(3)); }, {"a03"}, "a03"},
        {"ctrl-click adds", [&] { Click(a(5), wxMOD_CONTROL); }, {"a03", "a05"}, "a05"},
        {"ctrl-click takes away", [&] { Click(a(3), wxMOD_CONTROL); }, {"a05"}, "a03"},
        {"ctrl-click again", [&] { Click(a(5), wxMOD_CONTROL); }, {}, "a05"},
        {"click", [&] { Click(a(5)); }, {"a05"}, "a05"},
        {"shift-click", [&] { Click(a(8), wxMOD_SHIFT); }, {"a05", "a06", "a07", "a08"}, "a08"},
        {"shift-click back over the anchor", [&] { Click(a(3), wxMOD_SHIFT); }, {"a03", "a04", "a05"}, "a03"},
        {"ctrl-shift-click keeps the others",
         [&] { Click(a(7), wxMOD_CONTROL | wxMOD_SHIFT); },
         {"a03", "a04", "a05", "a06", "a07"},
         "a07"},
        {"pressed on a selected one: nothing yet",
         [&] { Mouse(wxEVT_LEFT_DOWN, Label(a(4))); },
         {"a03", "a04", "a05", "a06", "a07"},
         "a07"},
        {"released: that one alone", [&] { Mouse(wxEVT_LEFT_UP, Label(a(4))); }, {"a04"}, "a04"},
        {"down", [&] { Key(WXK_DOWN); }, {"a05"}, "a05"},
        {"shift-down twice",
         [&] { Key(WXK_DOWN, wxMOD_SHIFT), Key(WXK_DOWN, wxMOD_SHIFT); },
         {"a05", "a06", "a07"},
         "a07"},
        {"ctrl-up moves the focus only", [&] { Key(WXK_UP, wxMOD_CONTROL); }, {"a05", "a06", "a07"}, "a06"},
        {"ctrl-space toggles the focused", [&] { Key(' ', wxMOD_CONTROL); }, {"a05", "a07"}, "a06"},
        {"home", [&] { Key(WXK_HOME); }, {"Alpha"}, "Alpha"},
        {"end", [&] { Key(WXK_END); }, {"Gamma"}, "Gamma"},
        {"up from the last", [&] { Key(WXK_UP); }, {"Beta"}, "Beta"},
    };
    for (const Step& step : steps)
    {
        step.act();
        EXPECT_EQ(Selected(), step.selected) << step.name;
        EXPECT_EQ(Focused(), step.focused) << step.name;
    }
}

TEST_F(ArchiveTree, PageKeysMoveByTheRowsOnScreen)
{
    tree->Expand(beta);
    tree->SelectItem(beta);
    wxTheApp->ProcessIdle();
    // A page is one row less than fits in the window, so a row of the old page stays in view.
    const int page = tree->GetClientSize().y / tree->GetRowHeight() - 1;
    ASSERT_GT(page, 2);
    Key(WXK_PAGEDOWN);
    // Beta is at row 1 and b00000 at row 2, so a page down lands on row 1 + page, which is vector
    // page - 1. With a page of 10 that is row 11 and b00009; the second goes to row 21 and b00019,
    // and page up returns to b00009.
    EXPECT_EQ(Focused(), wxString::Format("b%05d", page - 1).ToStdString());
    Key(WXK_PAGEDOWN);
    EXPECT_EQ(Focused(), wxString::Format("b%05d", 2 * page - 1).ToStdString());
    EXPECT_TRUE(tree->IsVisible(tree->GetFocusedItem())) << "scrolled along";
    Key(WXK_PAGEUP);
    EXPECT_EQ(Focused(), wxString::Format("b%05d", page - 1).ToStdString());
    EXPECT_EQ(Selected(), std::vector<std::string>{Focused()});
}

// Expanding, collapsing and selecting send their events in order, the first of each vetoable; the keys send
// KEY_DOWN and go left, right, +, - and * as a desktop tree's do.
TEST_F(ArchiveTree, EventsInOrderAndVetoes)
{
    struct Step
    {
        const char* name;
        wxEventType veto;
        std::function<void()> act;
        std::vector<std::string> events;
        bool betaExpanded;
        std::string focused;
    } steps[] = {
        {"expand vetoed",
         wxEVT_TREE_ITEM_EXPANDING,
         [&] { tree->Expand(beta); },
         {"expanding Beta"},
         false,
         ""},
        {"expand", 0, [&] { tree->Expand(beta); }, {"expanding Beta", "expanded Beta"}, true, ""},
        {"select vetoed",
         wxEVT_TREE_SEL_CHANGING,
         [&] { tree->SelectItem(Child(beta, 2)); },
         {"changing b00002"},
         true,
         ""},
        {"select",
         0,
         [&] { tree->SelectItem(Child(beta, 2)); },
         {"changing b00002", "changed b00002"},
         true,
         "b00002"},
        {"collapse vetoed",
         wxEVT_TREE_ITEM_COLLAPSING,
         [&] { tree->Collapse(beta); },
         {"collapsing Beta"},
         true,
         "b00002"},
        {"left goes to the parent",
         0,
         [&] { Key(WXK_LEFT); },
         {"changing Beta", "changed Beta"},
         true,
         "Beta"},
        {"left collapses", 0, [&] { Key(WXK_LEFT); }, {"collapsing Beta", "collapsed Beta"}, false, "Beta"},
        {"right expands", 0, [&] { Key(WXK_RIGHT); }, {"expanding Beta", "expanded Beta"}, true, "Beta"},
        {"right goes to the first child",
         0,
         [&] { Key(WXK_RIGHT); },
         {"changing b00000", "changed b00000"},
         true,
         "b00000"},
        {"collapsing moves the focus up",
         0,
         [&] { tree->Collapse(beta); },
         {"collapsing Beta", "collapsed Beta"},
         false,
         "Beta"},
        {"+ expands", 0, [&] { Key('+'); }, {"expanding Beta", "expanded Beta"}, true, "Beta"},
        {"- collapses", 0, [&] { Key('-'); }, {"collapsing Beta", "collapsed Beta"}, false, "Beta"},
        {"enter activates", 0, [&] { Key(WXK_RETURN); }, {"activated Beta"}, false, "Beta"},
    };
    for (const Step& step : steps)
    {
        events.clear();
        // A veto of 0 is the null event type, which matches none of the bound ones, so such a step
        // refuses nothing.
        vetoed = {step.veto};
        step.act();
        EXPECT_EQ(events, step.events) << step.name;
        EXPECT_EQ(tree->IsExpanded(beta), step.betaExpanded) << step.name;
        EXPECT_EQ(Focused(), step.focused) << step.name;
    }

    vetoed.clear();
    events.clear();
    // The key acts on the focused item, so Gamma is selected first.
    tree->SelectItem(gamma);
    Key('*');
    EXPECT_TRUE(tree->IsExpanded(gamma));
    // Key sends character events, while the tree's KEY_DOWN comes from a raw key press, so one is
    // built by hand.
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = WXK_F2;
    down.SetEventObject(tree);
    events.clear();
    tree->ProcessWindowEvent(down);
    EXPECT_EQ(events, std::vector<std::string>{"key"});
}

// The tool tip and drag events name the item under the mouse and the item pressed; a drag starts only past
// the system's threshold and keeps the selection it drags.
TEST_F(ArchiveTree, ToolTipsDragsButtonsStateImagesAndMenus)
{
    tree->Expand(alpha);
    wxTheApp->ProcessIdle();
    const wxTreeItemId a2 = Child(alpha, 2), a4 = Child(alpha, 4);
    events.clear();

    Mouse(wxEVT_MOTION, Label(a4));
    EXPECT_EQ(events, std::vector<std::string>{"tip a04"});
    EXPECT_EQ(tree->GetToolTipText(), "tip of a04");
    events.clear();
    Mouse(wxEVT_MOTION, Label(a4) + wxPoint(1, 0));
    EXPECT_TRUE(events.empty()) << "asked once per item";

    // Two selected items, so that the press on a02 must wait: it may start a drag of both, and
    // only a release without one would select a02 alone.
    Click(a2);
    Click(a4, wxMOD_CONTROL);
    events.clear();
    const wxPoint pressed = Label(a2);
    Mouse(wxEVT_LEFT_DOWN, pressed);
    const int threshold = wxSystemSettings::GetMetric(wxSYS_DRAG_Y, tree);
    // Half the threshold, so 2 pixels for a threshold of 4. The maximum keeps the distance from
    // going negative where the system reports -1. No tool tip is asked for either while the button
    // is held.
    Mouse(wxEVT_MOTION, pressed + wxPoint(0, std::max(threshold, 1) / 2), 0, true);
    EXPECT_TRUE(events.empty()) << "short of the threshold";
    Mouse(wxEVT_MOTION, pressed + wxPoint(0, threshold + 3 * tree->GetRowHeight()), 0, true);
    Mouse(wxEVT_LEFT_UP, pressed + wxPoint(0, threshold + 3 * tree->GetRowHeight()));
    // The pointer is now rows below, yet the event names the item pressed and carries the point of
    // the press. The release after a drag does not narrow the selection.
    EXPECT_EQ(events, std::vector<std::string>{"drag a02"});
    EXPECT_EQ(dragPoint, pressed);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"a02", "a04"})) << "the dragged selection stays";

    // On the state image: its event, and the vector is selected.
    wxRect label;
    ASSERT_TRUE(tree->GetBoundingRect(a4, label, true));
    int flags = 0;
    // Steps left from the label over the item's image and the state image, 16 wide each as made in
    // SetUp, and the gaps 4 and 2, then 8 back to the state image's middle: 30 pixels left in all.
    // The hit test below confirms the spot before it is clicked.
    const wxPoint state(label.x - 16 - 4 - 16 - 2 + 8, label.y + label.height / 2);
    ASSERT_EQ(tree->HitTest(state, flags), a4);
    ASSERT_TRUE(flags & wxTREE_HITTEST_ONITEMSTATEICON);
    events.clear();
    Mouse(wxEVT_LEFT_DOWN, state);
    Mouse(wxEVT_LEFT_UP, state);
    EXPECT_EQ(events, (std::vector<std::string>{"state a04", "changing a04", "changed a04"}));

    // The right button selects and asks for the item's menu where it was pressed.
    events.clear();
    Mouse(wxEVT_RIGHT_DOWN, Label(a2));
    EXPECT_EQ(events, (std::vector<std::string>{"changing a02", "changed a02", "right a02", "menu a02"}));

    // A double click activates; one that no one handles on a tag toggles it.
    events.clear();
    Mouse(wxEVT_LEFT_DCLICK, Label(a2));
    EXPECT_EQ(events, std::vector<std::string>{"activated a02"});
    // From here Record skips activations, which lets the tree do its own toggling.
    handleActivation = false;
    Mouse(wxEVT_LEFT_DCLICK, Label(alpha));
    EXPECT_FALSE(tree->IsExpanded(alpha));

    // On a tag's button: expanded, nothing selected.
    wxRect gammaLabel;
    // Alpha was just collapsed, which brings Gamma up to row 2 and into the window.
    ASSERT_TRUE(tree->GetBoundingRect(gamma, gammaLabel, true));
    // A tag has no state image, so the button lies half an indent left of the one image and its
    // gap.
    const wxPoint button(gammaLabel.x - 16 - 4 - static_cast<int>(tree->GetIndent()) / 2,
                         gammaLabel.y + gammaLabel.height / 2);
    ASSERT_EQ(tree->HitTest(button, flags), gamma);
    ASSERT_TRUE(flags & wxTREE_HITTEST_ONITEMBUTTON);
    events.clear();
    // The press alone expands; no release is sent.
    Mouse(wxEVT_LEFT_DOWN, button);
    EXPECT_EQ(events, (std::vector<std::string>{"expanding Gamma", "expanded Gamma"}));
    EXPECT_FALSE(tree->IsSelected(gamma));
}

// Selecting the last of 10,000 vectors scrolls it into the window; typing finds items in every tag, collapsed
// or not, the letters typed in a row making one prefix.
TEST_F(ArchiveTree, ScrollsToTheSelectedLastAndSearchesByTyping)
{
    const wxTreeItemId last = tree->GetLastChild(beta);
    // Beta is still collapsed; selecting a child has to open it before there is a row to scroll
    // to.
    tree->SelectItem(last);
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(tree->IsExpanded(beta));
    EXPECT_TRUE(tree->IsVisible(last));
    EXPECT_FALSE(tree->IsVisible(beta));
    wxRect rect;
    ASSERT_TRUE(tree->GetBoundingRect(last, rect, true));
    // Both edges are checked, so the last row must be in the window whole, not cut off at the
    // bottom.
    EXPECT_GE(rect.y, 0);
    EXPECT_LE(rect.GetBottom(), tree->GetClientSize().y);

    tree->Collapse(beta);
    // Puts the focus in Alpha with Beta closed, so the search has to leave one tag and open
    // another.
    tree->SelectItem(Child(alpha, 10));
    EXPECT_TRUE(tree->IsExpanded(alpha));
    const struct
    {
        int key;
        // The prefix grows from "b" to "b00042", and case does not count, so "b" finds Beta. "b0"
        // moves into the tag to b00000, which stays while it still fits "b00" and "b000". "b0004"
        // gives the first match, b00040, and the last digit the exact one.
        const char* focused;
    } typed[] = {{'b', "Beta"},   {'0', "b00000"}, {'0', "b00000"},
                 {'0', "b00000"}, {'4', "b00040"}, {'2', "b00042"}};
    std::string prefix;
    for (const auto& letter : typed)
    {
        prefix += static_cast<char>(letter.key);
        Key(letter.key);
        EXPECT_EQ(Focused(), letter.focused) << prefix;
    }
    EXPECT_TRUE(tree->IsExpanded(beta));
    EXPECT_TRUE(tree->IsVisible(tree->GetFocusedItem()));
    // Long enough for the typed prefix to lapse; otherwise the next letter would extend "b00042"
    // and find nothing.
    wxMilliSleep(600);
    Key('G');
    EXPECT_EQ(Focused(), "Gamma") << "a pause starts a new prefix";
    // The prefix is now "G0", which Gamma itself no longer fits, so the search goes on to its
    // first child although the tag was collapsed.
    Key('0');
    EXPECT_EQ(Focused(), "g0") << "from the focused item on";
}
