/*
 * Drives a settings page from stored text to its property grid, through its modal dialog and back
 * to stored text, and tests the hot key property, capture dialog and variant type that the page
 * relies on. Two configurations are in play: the one handed to Load, Save and ShowDialog holds the
 * values, and the process-wide one holds the dialog's layout. Modal dialogs are tested by queueing
 * a function with CallAfter before the dialog opens; its own event loop then runs the function,
 * which has to end the dialog or the test hangs.
 */
#include "wxUtils/accelkeydlg.h"
#include "wxUtils/accelproperty.h"
#include "wxUtils/accelvariant.h"
#include "wxUtils/settingsdlg.h"
#include "wxUtils/settingsui.h"

#include "testsupport/scoped_wx_locale.h"

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sstream.h>

#include <functional>
#include <memory>

namespace
{
// Without an argument the result is an empty configuration, so that every key counts as missing.
std::unique_ptr<wxFileConfig> Config(const wxString& text = wxString())
{
    wxStringInputStream stream(text);
    return std::make_unique<wxFileConfig>(stream);
}

// A page of every kind of property the suite's pages use.
class TestPage : public wxSettingsUI
{
public:
    TestPage() : wxSettingsUI(nullptr, "Settings", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {}

    void BuildPage() override
    {
        wxPropertyGrid* grid = GetGrid();
        grid->Append(new wxPropertyCategory("General"));
        Add(new wxBoolProperty("Flag (*)", "Flag"), true);
        Add(new wxUIntProperty("Count", "Count"), 12L);
        Add(new wxFloatProperty("Ratio", "Ratio"), 0.25);
        // The choices carry the values 3 and 7, which differ from their positions 0 and 1, so a
        // mix-up of index and value shows. The default 7 is the second choice, which keeps it
        // apart from the fallback to the first one.
        wxPGChoices devices;
        devices.Add("First", 3);
        devices.Add("Second", 7);
        Add(new wxEnumProperty("Default collector", "Collector", devices), 7L);
        Add(new wxAccelProperty("Delete node", "HotKey"), "Ctrl+Delete");
        grid->Append(new wxPropertyCategory("Other"));
        Add(new wxLongStringProperty("Note", "Note"), "hello");
    }

    using wxSettingsUI::GetDialog;
    using wxSettingsUI::GetGrid;

private:
    // The default is stored as an attribute of the property and is not yet its value; a Load that
    // finds no entry for the key puts it in place. The grid owns the property from Append on.
    void Add(wxPGProperty* property, wxVariant value)
    {
        GetGrid()->Append(property);
        property->SetDefaultValue(value);
    }
};

// The names of the properties BuildPage adds, without the two categories. A property added there
// belongs here too, or the checks of written keys pass it by.
const char* const kKeys[] = {"Flag", "Count", "Ratio", "Collector", "HotKey", "Note"};

// Gives each test a page loaded from an empty configuration, so it starts from the defaults, with
// the dialog built but not shown.
class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The dialog keeps its layout in the process-wide configuration: an empty one in memory.
        m_previous = wxConfigBase::Set(Config().release());
        // The page comes after the swap of configurations because its dialog takes the stored size
        // as soon as it is built.
        m_page = std::make_unique<TestPage>();
        m_page->BuildPage();
        m_page->Load(m_config.get());
    }

    // The page goes first: its dialog writes the layout into the process-wide configuration while
    // being destroyed, so that object must still exist.
    void TearDown() override
    {
        m_page.reset();
        delete wxConfigBase::Set(m_previous); // Set hands back the old one
    }

    wxPropertyGrid* Grid() const { return m_page->GetGrid(); }
    wxString Text(const char* name) const { return Grid()->GetPropertyValueAsString(name); }
    wxWindow* OkButton() const { return m_page->GetDialog()->FindWindow(wxID_OK); }

    // Shows the dialog and runs inside while it is up; inside ends it.
    int ShowWith(const wxString& category, std::function<void()> inside)
    {
        // Queued before ShowDialog blocks, so it runs in the dialog's own event loop. The result
        // is the id the dialog was ended with.
        wxTheApp->CallAfter(inside);
        return m_page->ShowDialog(nullptr, m_config.get(), category);
    }

    // ProcessEvent runs the handlers before it returns, so the effect of the click can be checked
    // on the next line. The event climbs from the button to the dialog, as a real click does.
    void Click(int id)
    {
        wxWindow* button = m_page->GetDialog()->FindWindow(id);
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    // Edits as the user does: through the grid, with its changed event.
    void Edit()
    {
        Grid()->ChangePropertyValue("Flag", false);
        Grid()->ChangePropertyValue("Count", 99L);
        Grid()->ChangePropertyValue("Ratio", 1.5);
        Grid()->ChangePropertyValue("Collector", 3L);
        Grid()->ChangePropertyValue("Note", "changed");
        // SetPropertyValue sends no changed event, unlike the calls above, so a test that needs
        // the OK button enabled by Edit depends on those.
        Grid()->SetPropertyValue("HotKey", "Shift+[");
    }

    // Separate from the process-wide configuration, so the dialog's layout never adds entries to
    // the ones counted and compared here.
    std::unique_ptr<wxFileConfig> m_config = Config();
    std::unique_ptr<TestPage> m_page;
    // The configuration that was installed before the test; TearDown puts it back.
    wxConfigBase* m_previous = nullptr;
};
} // namespace

TEST_F(SettingsTest, EmptyConfigurationGivesDefaultsAndSaveWritesEveryKey)
{
    EXPECT_TRUE(Grid()->GetPropertyValue("Flag").GetBool());
    EXPECT_EQ(Grid()->GetPropertyValue("Count").GetLong(), 12);
    EXPECT_DOUBLE_EQ(Grid()->GetPropertyValue("Ratio").GetDouble(), 0.25);
    EXPECT_EQ(Grid()->GetPropertyValue("Collector").GetLong(), 7);
    EXPECT_EQ(Text("HotKey"), "Ctrl+Delete");
    EXPECT_EQ(Text("Note"), "hello");

    // Collapsed and hidden properties are stored all the same.
    Grid()->Collapse("General");
    Grid()->HideProperty("Note");
    m_page->Save(m_config.get());
    for (const char* key : kKeys)
        EXPECT_TRUE(m_config->HasEntry(wxString("SettingsUI/") + key)) << key;
    // A category is a heading in the grid without a value of its own, so it leaves no entry.
    EXPECT_FALSE(m_config->HasEntry("SettingsUI/General"));
    // An empty path is the root: Save has to return from the group it wrote into, or later
    // relative keys would land in the wrong place.
    EXPECT_EQ(m_config->GetPath(), "");
    // Readers without the page get every value back from the stored text.
    EXPECT_TRUE(wxSettingsUI::GetValue("Flag", m_config.get()).GetBool());
    EXPECT_EQ(wxSettingsUI::GetValue("Count", m_config.get()).GetLong(), 12);
    EXPECT_DOUBLE_EQ(wxSettingsUI::GetValue("Ratio", m_config.get()).GetDouble(), 0.25);
    EXPECT_EQ(wxSettingsUI::GetValue("Collector", m_config.get()).GetLong(), 7);
    EXPECT_EQ(wxSettingsUI::GetValue("HotKey", m_config.get()).GetString(), "Ctrl+Delete");
}

TEST_F(SettingsTest, LoadTakesStoredValuesAndFallsBackWhereTheyDoNotFit)
{
    // Collector=99 matches neither 3 nor 7, and "no key" does not parse as an accelerator. The two
    // fall back differently: the enumeration takes its first choice, 3, rather than its default 7,
    // while the hot key shows Ctrl+Delete.
    auto stored = Config("[SettingsUI]\nFlag=False\nCount=5\nRatio=2.5\nCollector=99\nHotKey=no key\n"
                         "Note=stored\n");
    m_page->Load(stored.get());
    EXPECT_FALSE(Grid()->GetPropertyValue("Flag").GetBool());
    EXPECT_EQ(Grid()->GetPropertyValue("Count").GetLong(), 5);
    EXPECT_DOUBLE_EQ(Grid()->GetPropertyValue("Ratio").GetDouble(), 2.5);
    // A device that was removed: the first choice.
    EXPECT_EQ(Grid()->GetPropertyValue("Collector").GetLong(), 3);
    EXPECT_EQ(Text("HotKey"), "Ctrl+Delete");
    EXPECT_EQ(Text("Note"), "stored");

    // A hot key the user cleared stays cleared.
    auto cleared = Config("[SettingsUI]\nHotKey=\n");
    // An empty entry is not a missing one: without the HotKey line this Load would give
    // Ctrl+Delete again.
    m_page->Load(cleared.get());
    EXPECT_EQ(Text("HotKey"), "");
}

// Numbers are stored in the C notation under every language, and read back under any of them.
class SettingsNumbers : public SettingsTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(SettingsNumbers, AreStoredInTheCNotationAndReadInEither)
{
    // Stays active to the end of the test, so that writing and reading both happen under the same
    // language.
    const ScopedWxLocale locale(GetParam());
    ASSERT_TRUE(locale.Active());
    Grid()->ChangePropertyValue("Ratio", 1.5);
    m_page->Save(m_config.get());
    // Under the German or Russian locale 1.5 would be shown as 1,5; the stored text has the point
    // regardless.
    EXPECT_EQ(m_config->Read("SettingsUI/Ratio", wxString()).ToStdString(), "1.5");

    struct sStored
    {
        const char* text;
        double value;
    };
    // The locale's form is what an earlier version wrote under a comma locale; a text that is no number
    // leaves the value.
    const sStored cases[] = {{"0.125", 0.125}, {"2", 2}, {"no number", 2}};
    // The rows build on each other because they load into the same page: the last one expects the
    // 2 that the row before it left. Reordering them changes the expected values.
    for (const sStored& c : cases)
    {
        auto stored = Config(wxString("[SettingsUI]\nRatio=") + c.text + "\n");
        m_page->Load(stored.get());
        EXPECT_DOUBLE_EQ(Grid()->GetPropertyValue("Ratio").GetDouble(), c.value) << c.text;
    }
    // A missing entry resets the value to the default 0.25, whereas the unreadable text above left
    // the 2 standing.
    auto missing = Config();
    m_page->Load(missing.get());
    EXPECT_DOUBLE_EQ(Grid()->GetPropertyValue("Ratio").GetDouble(), 0.25);
}

// The locale is set before the page is built and outlives it, since locals are destroyed in
// reverse order. The fixture would have built its page before the test body could set the locale.
TEST(SettingsNumbersOfAnEarlierVersion, WrittenUnderACommaLocaleAreReadUnderIt)
{
    const ScopedWxLocale locale("de_DE.UTF-8");
    ASSERT_TRUE(locale.Active());
    TestPage page;
    page.BuildPage();
    auto stored = Config("[SettingsUI]\nRatio=0,75\n");
    page.Load(stored.get());
    EXPECT_DOUBLE_EQ(page.GetGrid()->GetPropertyValue("Ratio").GetDouble(), 0.75);
}

// The suffix of each test name is the first two characters of the locale: C, de and ru. GoogleTest
// allows no point or hyphen in it and wants the suffixes unique, so a second locale of the same
// language would need a longer one.
INSTANTIATE_TEST_SUITE_P(Locales, SettingsNumbers, ::testing::Values("C", "de_DE.UTF-8", "ru_RU.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& info)
                         { return std::string(info.param).substr(0, 2); });

// With no choices there is no first one to fall back on, so the stored 9 is ignored and the 4 set
// beforehand remains.
TEST_F(SettingsTest, EnumerationWithoutChoicesKeepsItsValue)
{
    auto* empty = new wxEnumProperty("Empty", "Empty");
    Grid()->Append(empty);
    empty->SetValue(4L);
    auto stored = Config("[SettingsUI]\nEmpty=9\n");
    m_page->Load(stored.get());
    EXPECT_EQ(empty->GetValue().GetLong(), 4);
}

TEST_F(SettingsTest, HotKeyButtonOpensTheCaptureDialog)
{
    ShowWith("",
             [this]
             {
                 // The button beside the value exists only while the property is selected, because
                 // the grid creates editor controls for the selected row.
                 Grid()->SelectProperty("HotKey", true);
                 wxWindow* button = Grid()->GetEditorControlSecondary();
                 EXPECT_NE(button, nullptr);
                 if (button)
                 {
                     // Queued before the click for the same reason as in ShowWith: the click opens
                     // a second modal dialog and does not return until that one ends.
                     wxTheApp->CallAfter(
                         []
                         {
                             // The test holds no pointer to the capture dialog, which the property
                             // creates itself, so it is looked up among the open top-level
                             // windows.
                             for (wxWindow* window : wxTopLevelWindows)
                             {
                                 if (auto* capture = dynamic_cast<wxAccelKeyDlg*>(window))
                                 {
                                     wxKeyEvent key(wxEVT_CHAR_HOOK);
                                     key.m_keyCode = 'K';
                                     key.SetControlDown(true);
                                     capture->GetEventHandler()->ProcessEvent(key);
                                     // Ending the inner dialog lets the ProcessEvent call of the
                                     // outer function return, after which the property already has
                                     // the new key.
                                     capture->EndModal(wxID_OK);
                                 }
                             }
                         });
                     wxCommandEvent click(wxEVT_BUTTON, button->GetId());
                     click.SetEventObject(button);
                     button->GetEventHandler()->ProcessEvent(click);
                 }
                 EXPECT_EQ(Text("HotKey"), "Ctrl+K");
                 EXPECT_TRUE(OkButton()->IsEnabled());
                 Click(wxID_OK);
             });
    // The captured key reaches the configuration through the OK click, not through the capture
    // dialog itself.
    EXPECT_EQ(m_config->Read("SettingsUI/HotKey"), "Ctrl+K");
}

// Edit changes all six values first, so a property left out of the restoring would show its edited
// value, such as 99 for Count instead of 12.
TEST_F(SettingsTest, CancelPutsBackEveryValueAndWritesNothing)
{
    const int result = ShowWith("",
                                [this]
                                {
                                    Edit();
                                    EXPECT_TRUE(OkButton()->IsEnabled());
                                    Click(wxID_CANCEL);
                                });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_TRUE(Grid()->GetPropertyValue("Flag").GetBool());
    EXPECT_EQ(Grid()->GetPropertyValue("Count").GetLong(), 12);
    EXPECT_DOUBLE_EQ(Grid()->GetPropertyValue("Ratio").GetDouble(), 0.25);
    EXPECT_EQ(Grid()->GetPropertyValue("Collector").GetLong(), 7);
    EXPECT_EQ(Text("HotKey"), "Ctrl+Delete");
    EXPECT_EQ(Text("Note"), "hello");
    // Counts through all groups, so even a single key written before the cancel would be noticed.
    EXPECT_EQ(m_config->GetNumberOfEntries(true), 0u);
}

TEST_F(SettingsTest, OkStaysDisabledUntilTheFirstChangeThenWritesEveryValue)
{
    int result = ShowWith("",
                          [this]
                          {
                              EXPECT_FALSE(OkButton()->IsEnabled());
                              Grid()->ChangePropertyValue("Count", 99L);
                              EXPECT_TRUE(OkButton()->IsEnabled());
                              Click(wxID_OK);
                          });
    EXPECT_EQ(result, wxID_OK);
    // Count alone was changed, yet every key is written: the stored values are complete after the
    // first OK, with 7 for the untouched Collector.
    for (const char* key : kKeys)
        EXPECT_TRUE(m_config->HasEntry(wxString("SettingsUI/") + key)) << key;
    EXPECT_EQ(m_config->ReadLong("SettingsUI/Count", 0), 99);
    EXPECT_EQ(m_config->ReadLong("SettingsUI/Collector", 0), 7);
    EXPECT_EQ(m_config->Read("SettingsUI/Note"), "hello");

    // Every value the user changed is written.
    result = ShowWith("",
                      [this]
                      {
                          // On the second showing of the same page the button is enabled before
                          // anything is edited.
                          EXPECT_TRUE(OkButton()->IsEnabled());
                          Edit();
                          Click(wxID_OK);
                      });
    EXPECT_EQ(result, wxID_OK);
    // A second page, built afresh and filled from the stored text alone, has to show the same
    // strings as the edited one. This covers the whole round trip, including the enumeration and
    // the hot key.
    auto reread = std::make_unique<TestPage>();
    reread->BuildPage();
    reread->Load(m_config.get());
    for (const char* key : kKeys)
        EXPECT_EQ(reread->GetGrid()->GetPropertyValueAsString(key), Text(key)) << key;
    EXPECT_EQ(Text("HotKey"), "Shift+[");
    EXPECT_EQ(m_config->ReadLong("SettingsUI/Collector", 0), 3);
}

TEST_F(SettingsTest, CategoryNameExpandsOnlyThatCategory)
{
    struct Case
    {
        wxString category;
        bool general;
        bool other;
    };
    // The same page is shown three times, so each showing has to set the expansion anew: General
    // is closed by the first case and open again in the second, where the empty name leaves both
    // categories open.
    for (const Case& c : {Case{"Other", false, true}, Case{"", true, true}, Case{"General", true, false}})
    {
        SCOPED_TRACE(c.category);
        ShowWith(c.category,
                 [this, c]
                 {
                     // Checked while the dialog is up, since the category is applied by ShowDialog
                     // and not by Load.
                     EXPECT_EQ(Grid()->IsPropertyExpanded("General"), c.general);
                     EXPECT_EQ(Grid()->IsPropertyExpanded("Other"), c.other);
                     Click(wxID_CANCEL);
                 });
    }
}

TEST_F(SettingsTest, DialogMovesToTheParentItIsShownFor)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Main window");
    wxTheApp->CallAfter(
        [this, frame]
        {
            EXPECT_EQ(m_page->GetDialog()->GetParent(), frame);
            Click(wxID_CANCEL);
        });
    EXPECT_EQ(m_page->ShowDialog(frame, m_config.get(), ""), wxID_CANCEL);
    // The dialog is now a child of the frame, and a window destroys its children with itself. The
    // page therefore has to let go of its dialog before the frame goes.
    m_page.reset();
    frame->Destroy();
}

TEST_F(SettingsTest, DialogSizeDefaultsAndIsKeptInTheProcessConfiguration)
{
    // Nothing stored: most of the screen's height, centred, so that the rows of a page show.
    const wxRect screen = wxDisplay().GetClientArea();
    const wxRect placed = m_page->GetDialog()->GetRect();
    EXPECT_TRUE(screen.Contains(placed)) << placed.x << "," << placed.y;
    EXPECT_GT(placed.height, screen.height * 3 / 4);
    // The size is written when the page is destroyed, so the reset comes before the entries are
    // read.
    m_page->GetDialog()->SetSize(500, 400);
    m_page.reset();
    wxConfigBase* process = wxConfigBase::Get();
    EXPECT_EQ(process->ReadLong("SettingsDlg/W", 0), 500);
    EXPECT_EQ(process->ReadLong("SettingsDlg/H", 0), 400);
    EXPECT_TRUE(process->HasEntry("SettingsDlg/Layout"));
    EXPECT_EQ(process->GetPath(), "");
    // Its dialog has the stored 500 by 400 straight from construction, without being shown or
    // loaded.
    TestPage again;
    EXPECT_EQ(again.GetDialog()->GetSize(), wxSize(500, 400));
}

// StringToValue reports false for text that is no accelerator, but accepts the empty text as "no
// hot key". The read-only flag keeps the user from typing into the row and does not stop this
// conversion.
TEST(AccelProperty, TextIsTheValueOnlyWhenItIsAnAccelerator)
{
    wxAccelProperty property("Delete node", "HotKey", "Ctrl+Delete");
    wxVariant value = property.GetValue();
    EXPECT_FALSE(property.StringToValue(value, "not a key"));
    EXPECT_TRUE(property.StringToValue(value, "Shift+["));
    EXPECT_EQ(property.ValueToString(value), "Shift+[");
    EXPECT_TRUE(property.StringToValue(value, ""));
    EXPECT_EQ(property.ValueToString(value), "");
    EXPECT_TRUE(property.HasFlag(wxPG_PROP_READONLY));
    EXPECT_STREQ(wxAccelProperty().GetClassInfo()->GetClassName(), L"wxAccelProperty");
}

namespace
{
// Hands the dialog a key press directly, so neither keyboard focus nor a shown window is needed.
void Press(wxAccelKeyDlg& dialog, int code, bool ctrl = false, bool shift = false, bool alt = false)
{
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = code;
    key.SetControlDown(ctrl);
    key.SetShiftDown(shift);
    key.SetAltDown(alt);
    key.SetEventObject(&dialog);
    dialog.GetEventHandler()->ProcessEvent(key);
}

// Turns the dialog's text back into flags and key code, so that a check does not depend on how
// wxWidgets spells or orders the names. EXPECT is used because ASSERT cannot stand in a function
// that returns a value.
wxAcceleratorEntry Parsed(const wxString& text)
{
    wxAcceleratorEntry entry;
    EXPECT_TRUE(entry.FromString(text)) << text;
    return entry;
}
} // namespace

TEST(AccelKeyDlg, ModifiersAloneAreIgnoredAndKeysAreCapturedWithTheirModifiers)
{
    wxAccelKeyDlg dialog(nullptr, "Ctrl+A", "Delete node");
    for (int modifier : {WXK_SHIFT, WXK_CONTROL, WXK_ALT})
    {
        // Pressing a modifier sets its own flag as well, as a keyboard does, and the text must
        // still be the initial Ctrl+A.
        Press(dialog, modifier, modifier == WXK_CONTROL, modifier == WXK_SHIFT, modifier == WXK_ALT);
        EXPECT_EQ(dialog.GetKeyText(), "Ctrl+A") << modifier;
    }
    Press(dialog, WXK_DELETE, true, true);
    const wxAcceleratorEntry entry = Parsed(dialog.GetKeyText());
    EXPECT_EQ(entry.GetFlags(), wxACCEL_CTRL | wxACCEL_SHIFT);
    EXPECT_EQ(entry.GetKeyCode(), WXK_DELETE);
    Press(dialog, '[', false, true);
    EXPECT_EQ(dialog.GetKeyText(), "Shift+[");
}

// A wxDialog normally takes Escape as cancel; here the dialog has to stay modal and record it as a
// key like others.
TEST(AccelKeyDlg, EscapeIsAKeyAndClearGivesNoHotKey)
{
    wxAccelKeyDlg dialog(nullptr, "Ctrl+A", "Delete node");
    wxTheApp->CallAfter(
        [&dialog]
        {
            Press(dialog, WXK_ESCAPE);
            EXPECT_TRUE(dialog.IsModal());
            EXPECT_EQ(Parsed(dialog.GetKeyText()).GetKeyCode(), WXK_ESCAPE);
            wxCommandEvent clear(wxEVT_BUTTON, 5034);
            // Sent to the dialog itself rather than to a button, so the id alone ties the event to
            // its handler.
            dialog.GetEventHandler()->ProcessEvent(clear);
            dialog.EndModal(wxID_OK);
        });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.GetKeyText(), "");
}

// An entry has to survive the way from wxAny to wxVariant, which wxPropertyGrid values may take,
// and keep its type.
TEST(AcceleratorEntryVariant, GenericValueConvertsAndAllFourFieldsCompare)
{
    const wxAcceleratorEntry entry(wxACCEL_CTRL, WXK_DELETE, 5119);
    const wxAny any = entry;
    const wxVariant variant(any);
    ASSERT_EQ(variant.GetType(), "wxAcceleratorEntry");
    // The cast is unchecked; the assertion on the type name before it is what makes it valid.
    auto* data = static_cast<wxAcceleratorEntryVariantData*>(variant.GetData());
    EXPECT_EQ(data->GetValue(), entry);

    wxVariant copy = variant;
    EXPECT_TRUE(copy == variant);
    // Differs from the first entry in the command alone, 5110 against 5119, which must be enough
    // to make the variants unequal.
    wxVariant other(new wxAcceleratorEntryVariantData(wxAcceleratorEntry(wxACCEL_CTRL, WXK_DELETE, 5110)));
    EXPECT_FALSE(other == variant);
    // Clone returns new data that the variant takes over, so equality here compares contents and
    // not one shared object.
    const wxVariant cloned(data->Clone());
    EXPECT_TRUE(cloned == variant);
}
