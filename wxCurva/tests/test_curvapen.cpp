// The pen dialog and the line-style menus: the dialog selects what the pen holds and edits only its copy,
// the menus change the caller's pen and forward command 6000 with their value, a cancelled custom colour
// included, and ids beyond the menus change and forward nothing.

#include "testsupport/modal_answers.h"
#include "wxCurva/dialogs/curvalinestyle.h"
#include "wxCurva/dialogs/curvapendlg.h"
#include "wxCurva/dialogs/curvapenmenu.h"
#include "wxCurva/windows/chartbasewind.h"

#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// The native colour dialog runs its own loop, out of reach of the dialog helpers: it is answered with
// Cancel before it shows, and counted.
struct CancelColours : ModalAnswers
{
    CancelColours() { Answer<wxColourDialog>(wxID_CANCEL); }
};

wxChoiceLineStyle* Combo(wxDialog& dialog, int id)
{
    return dynamic_cast<wxChoiceLineStyle*>(dialog.FindWindow(id));
}

// Selects item s of a control as the user would: the selection, then its command from the control up.
template <class Control>
void Choose(Control* control, wxEventType type, int s)
{
    control->SetSelection(s);
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(s);
    control->GetEventHandler()->ProcessEvent(event);
}

TEST(PenDialog, SelectsWhatThePenHolds)
{
    const wxPen pen(wxColour(10, 20, 30), 8, wxPENSTYLE_LONG_DASH);
    wxPenAttrDlg dialog(nullptr, pen, "Set Pen Attributes");
    EXPECT_EQ(wxNOT_FOUND, Combo(dialog, wxID_PEN_WIDTH)->GetSelection());
    EXPECT_EQ(2, Combo(dialog, wxID_PEN_STYLE)->GetSelection());
    EXPECT_EQ(16, Combo(dialog, wxID_PEN_COLOUR)->GetSelection());
    EXPECT_EQ("Custom...", Combo(dialog, wxID_PEN_COLOUR)->GetString(16));
    EXPECT_EQ(17u, Combo(dialog, wxID_PEN_COLOUR)->GetCount());
    EXPECT_EQ(10u, Combo(dialog, wxID_PEN_WIDTH)->GetCount());
    // The combo's own face shows the pen's colour.
    EXPECT_EQ(wxColour(10, 20, 30), Combo(dialog, wxID_PEN_COLOUR)->GetPen().GetColour());

    const wxPen table(wxColour(0, 0, 128), 3);
    wxPenAttrDlg known(nullptr, table, "Set Pen Attributes");
    EXPECT_EQ(9, Combo(known, wxID_PEN_COLOUR)->GetSelection());
    EXPECT_EQ(2, Combo(known, wxID_PEN_WIDTH)->GetSelection());
    EXPECT_EQ(0, Combo(known, wxID_PEN_STYLE)->GetSelection());
}

TEST(PenDialog, EachChoiceChangesOneAttributeOfTheCopy)
{
    const wxPen pen(*wxBLACK, 1, wxPENSTYLE_SOLID);
    wxPenAttrDlg dialog(nullptr, pen, "Set Pen Attributes");
    Choose(dynamic_cast<wxChoice*>(dialog.FindWindow(wxID_PEN_CAP)), wxEVT_CHOICE, 1);
    EXPECT_EQ(wxCAP_PROJECTING, dialog.GetPen().GetCap());
    Choose(dynamic_cast<wxChoice*>(dialog.FindWindow(wxID_PEN_JOIN)), wxEVT_CHOICE, 2);
    EXPECT_EQ(wxJOIN_MITER, dialog.GetPen().GetJoin());
    Choose(Combo(dialog, wxID_PEN_WIDTH), wxEVT_COMBOBOX, 9);
    Choose(Combo(dialog, wxID_PEN_STYLE), wxEVT_COMBOBOX, 4);
    Choose(Combo(dialog, wxID_PEN_COLOUR), wxEVT_COMBOBOX, 4);
    EXPECT_EQ(17, dialog.GetPen().GetWidth());
    EXPECT_EQ(wxPENSTYLE_DOT_DASH, dialog.GetPen().GetStyle());
    EXPECT_EQ(wxColour(255, 0, 0), dialog.GetPen().GetColour());
    EXPECT_EQ(wxCAP_PROJECTING, dialog.GetPen().GetCap());
    EXPECT_EQ(1, pen.GetWidth());
}

TEST(PenDialog, CancelledCustomColourLeavesTheSample)
{
    const wxPen pen(wxColour(0, 255, 0), 2);
    wxPenAttrDlg dialog(nullptr, pen, "Set Pen Attributes");
    CancelColours colours;
    Choose(Combo(dialog, wxID_PEN_COLOUR), wxEVT_COMBOBOX, 16);
    EXPECT_EQ(1u, colours.Count<wxColourDialog>());
    EXPECT_EQ(wxColour(0, 255, 0), dialog.GetPen().GetColour());
}

// The window a menu pops up over: it records the commands that reach it.
class Invoker : public wxFrame
{
public:
    Invoker() : wxFrame(nullptr, wxID_ANY, "Menus")
    {
        Bind(wxEVT_MENU,
             [this](wxCommandEvent& event) {
                 received.push_back({event.GetId(), event.GetInt()});
             });
    }
    std::vector<std::pair<int, int>> received;
};

class PenMenus : public ::testing::Test
{
protected:
    void SetUp() override { invoker = new Invoker; }
    void TearDown() override { invoker->Destroy(); }
    Invoker* invoker = nullptr;
};

struct MenuCase
{
    const char* name;
    int id;
    bool fromSubmenu; // the toolkit sends it to the submenu that holds the item, else to the top menu
    int width;
    wxPenStyle style;
    wxColour colour;
};

const MenuCase kMenuCases[] = {
    {"WidthFromTop", 3, false, 4, wxPENSTYLE_DOT, wxColour(255, 0, 0)},
    {"WidthFromSubmenu", 9, true, 17, wxPENSTYLE_DOT, wxColour(255, 0, 0)},
    {"StyleFromTop", 19, false, 8, wxPENSTYLE_LONG_DASH, wxColour(255, 0, 0)},
    {"StyleFromSubmenu", 17, true, 8, wxPENSTYLE_SOLID, wxColour(255, 0, 0)},
    {"ColourFromTop", 40, false, 8, wxPENSTYLE_DOT, wxColour(0, 0, 255)},
    {"ColourFromSubmenu", 49, true, 8, wxPENSTYLE_DOT, wxColour(0, 255, 255)},
};

class PenMenuChoice : public PenMenus, public ::testing::WithParamInterface<MenuCase>
{
};

TEST_P(PenMenuChoice, ChangesThePenAndForwardsTheValue)
{
    const MenuCase& c = GetParam();
    wxPen pen(wxColour(255, 0, 0), 8, wxPENSTYLE_DOT);
    wxMenuPlotStyle menu(&pen, 7);
    menu.SetInvokingWindow(invoker);
    wxMenu* target = &menu;
    if (c.fromSubmenu)
        menu.FindItem(c.id, &target);
    ASSERT_NE(nullptr, target->FindItem(c.id));
    target->SendEvent(c.id);
    EXPECT_EQ(c.width, pen.GetWidth());
    EXPECT_EQ(c.style, pen.GetStyle());
    EXPECT_EQ(c.colour, pen.GetColour());
    ASSERT_EQ(1u, invoker->received.size());
    EXPECT_EQ(wxID_CURVA_PEN_CHANGED, invoker->received[0].first);
    EXPECT_EQ(7, invoker->received[0].second);
    menu.SetInvokingWindow(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Items, PenMenuChoice, ::testing::ValuesIn(kMenuCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PenMenus, CancelledCustomColourStillForwards)
{
    wxPen pen(wxColour(10, 20, 30), 1);
    wxMenuPlotStyle menu(&pen, 2);
    menu.SetInvokingWindow(invoker);
    CancelColours colours;
    menu.SendEvent(wxID_PEN_MENU_CUSTOM);
    EXPECT_EQ(1u, colours.Count<wxColourDialog>());
    EXPECT_EQ(wxColour(10, 20, 30), pen.GetColour());
    ASSERT_EQ(1u, invoker->received.size());
    EXPECT_EQ(wxID_CURVA_PEN_CHANGED, invoker->received[0].first);
    EXPECT_EQ(2, invoker->received[0].second);
    menu.SetInvokingWindow(nullptr);
}

TEST_F(PenMenus, IdBeyondTheMenusChangesAndForwardsNothing)
{
    wxPen pen(wxColour(10, 20, 30), 1);
    wxMenuPlotStyle menu(&pen, 2);
    menu.SetInvokingWindow(invoker);
    menu.SendEvent(51);
    EXPECT_EQ(wxColour(10, 20, 30), pen.GetColour());
    EXPECT_TRUE(invoker->received.empty());
    menu.SetInvokingWindow(nullptr);
}

// Items show the pen's present value; a width the table lacks shows none.
TEST_F(PenMenus, CurrentItemsFollowThePen)
{
    wxPen pen(wxColour(0, 0, 128), 8, wxPENSTYLE_SHORT_DASH);
    wxMenuPlotStyle menu(&pen, 0);
    const auto current = [&](int id)
    {
        auto* item = dynamic_cast<wxMenuItemLine*>(menu.FindItem(id));
        return item && item->IsCurrent();
    };
    for (int id = 0; id <= 9; ++id)
        EXPECT_FALSE(current(id)) << id;
    EXPECT_TRUE(current(20));
    EXPECT_FALSE(current(17));
    EXPECT_TRUE(current(43));
    EXPECT_FALSE(current(34));
    auto* item = dynamic_cast<wxMenuItemLine*>(menu.FindItem(36));
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(wxColour(192, 192, 192), item->GetPen().GetColour());
    EXPECT_EQ(9, item->GetPen().GetWidth());
    EXPECT_EQ(64, item->GetBitmap().GetWidth());
    EXPECT_GT(item->GetBitmap().GetHeight(), 0);
    EXPECT_EQ("Custom...", menu.FindItem(wxID_PEN_MENU_CUSTOM)->GetItemLabelText());
}
} // namespace
