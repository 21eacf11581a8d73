/*
 * Builds and configures the window for browsing archived vectors: a ribbon with filters above a
 * splitter that holds the archive tree. The constructor creates the table objects on one
 * connection, then BuildControls runs the steps in a fixed order, since the ribbon creates the
 * choices that the fill methods populate and LoadSettings selects in. The table objects are shared
 * between methods and reused as cursors, so the queries here set their own where clause first. A
 * tag or equipment given by the caller fixes its choice, which is then disabled; that disabled
 * state also tells LoadSettings and SaveSettings to leave it alone.
 */
#include "RotorNode/vectors/archiveframe.h"

#include "RotorNode/vectors/tagvectpanel.h"
#include "platform/odbc/connection.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/connection/db_rights.h"
#include "wxDbVibro/plant/db_equipments.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/ui/db_images.h"
#include "wxDbVibro/ui/db_scalarstates.h"
#include "wxUtils/datetimepicker.h"
#include "wxUtils/resource_bitmap.h"
#include "wxUtils/settingsui.h"

#include <wx/choice.h>
#include <wx/config.h>
#include <wx/datectrl.h>
#include <wx/iconbndl.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/treectrl.h>

namespace
{
// The stored form of the pickers' times.
const char* const kTimeFormat = "%d.%m.%Y %H:%M:%S";

wxString ShownName(const wxString& longName, const wxString& shortName)
{
    return longName.empty() ? shortName : longName;
}

// The number itself is stored in the pointer, so the choice owns no memory through it. Whoever
// reads the client data must cast it back and never dereference it.
void* IdData(SQLUINTEGER id)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(id));
}

wxIcon IconOf(const wxString& name, int size)
{
    wxIcon icon;
    icon.CopyFromBitmap(GetResourceBitmap(name, wxART_MISSING_IMAGE, size));
    return icon;
}

// A stored selection beyond the entries leaves the choice without one.
void SelectStored(wxChoice* choice, long index)
{
    // With 3 entries, index 2 is selected while 3 or -1 clears the selection. The comparison is
    // done in long, before the value is narrowed to int.
    choice->SetSelection(index >= 0 && index < static_cast<long>(choice->GetCount()) ? static_cast<int>(index)
                                                                                     : wxNOT_FOUND);
}

// Accepts the text only if it is consumed to its end: a valid time followed by further characters
// gives the fallback, just as unreadable text does.
wxDateTime ParseTime(const wxString& text, const wxDateTime& fallback)
{
    wxDateTime time;
    wxString::const_iterator end;
    if (time.ParseFormat(text, kTimeFormat, &end) && end == text.end())
        return time;
    return fallback;
}
} // namespace

// Floating on the parent is possible only with a parent, so a frame without one gets the plain
// style and its own taskbar entry. The connection is not owned and has to outlive the frame.
wxMainFrame::wxMainFrame(wxWindow* parent, const wxString& title, wxDb* db, int tagId, int equipmentId)
    : wxAdvFrame(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                 parent ? wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR
                        : wxDEFAULT_FRAME_STYLE),
      m_archive(std::make_unique<wxDbVibroAv>(db, true)), m_tags(std::make_unique<wxDbVibroTg>(db, false)),
      m_groups(std::make_unique<wxDbVibroGrEx>(db, false, TAG_GROUP_VECTOR, 0)),
      m_equipments(std::make_unique<wxDbVibroEq>(db, false)),
      m_states(std::make_unique<wxDbVibroSt>(db, false))
{
    // Without that table m_machine stays null, so its users have to test it.
    if (db->TableExists("machinery"))
        m_machine = std::make_unique<wxDbMechanism>(db, "machinery", false);
    // Read before the controls are built, because BuildRibbon already asks CanDelete for the state
    // of the delete buttons.
    m_accessLevel = ReadAccessLevel(*db);
    BuildControls(tagId, equipmentId);
}

wxMainFrame::~wxMainFrame()
{
    // The chart panel reads through the archive table: it goes first.
    if (m_chart)
    {
        m_chart->Destroy();
        m_chart = nullptr;
    }
    // The remaining child windows are destroyed later, by the base class, and from here on have no
    // tables to read from.
    m_machine.reset();
    m_states.reset();
    m_groups.reset();
    m_tags.reset();
    m_equipments.reset();
    m_archive.reset();
}

void wxMainFrame::BuildControls(int tagId, int equipmentId)
{
    CreateStatusBar(2, wxSTB_SIZEGRIP);
    BuildRibbon();
    // A fixed tag decides the equipment: the result is the tag's own equipment, which replaces the
    // caller's value for the next call.
    const int equipment = FillTagChoice(tagId, equipmentId);
    FillEquipmentChoice(equipment);

    m_splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D);
    m_splitter->SetMinimumPaneSize(100);
    m_tree = new wxArchiveTree(m_splitter, ID_ARCHIVE_TREE,
                               wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_MULTIPLE | wxTR_HIDE_ROOT |
                                   wxBORDER_NONE);
    // Needs the tree, which takes over both image lists.
    BuildImages();
    // Serves as the splitter's second window, which the split requires.
    m_placeholder =
        new wxPanel(m_splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    m_splitter->SplitVertically(m_tree, m_placeholder, 100);

    wxIconBundle icons;
    icons.AddIcon(IconOf("IDC_ICO_ARCHIVEVECT", 16));
    icons.AddIcon(IconOf("IDC_ICO_ARCHIVEVECT", 32));
    SetIcons(icons);

    // A frame narrower than its ribbon folds filter panels into buttons (at the default width the start
    // picker's): the frame is never narrower than the ribbon's panels side by side.
    SetMinClientSize(wxSize(m_ribbon->GetBestSize().x, -1));
    // Comes after the choices are filled, because SelectStored checks the stored positions against
    // their entries, and after the split, because the sash position is restored too. The tree is
    // filled last, when the filters have their restored values.
    LoadSettings();
    FillTree();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_ribbon, 0, wxEXPAND);
    sizer->Add(m_splitter, 1, wxEXPAND);
    SetSizer(sizer);
    m_tree->Bind(wxEVT_CONTEXT_MENU, &wxMainFrame::OnContextMenu, this);
    // The frame opens in the tree, on the vector the fill chose, rather than where the chart window or the
    // window system would put the focus.
    m_tree->SetFocus();
}

void wxMainFrame::BuildRibbon()
{
    const int iconSize = static_cast<int>(wxSettingsUI::GetLong("Tools icon size", 16));
    m_ribbon = new wxRibbonBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxRIBBON_BAR_SHOW_PAGE_LABELS | wxRIBBON_BAR_SHOW_PANEL_EXT_BUTTONS |
                                   wxRIBBON_BAR_SHOW_HELP_BUTTON);
    // Value 1 selects the AUI look; any other value, and the default 0, gives the MSW look with
    // its own colours. The ribbon bar takes ownership of the art provider.
    if (wxSettingsUI::GetLong("Ribbon bar style", 0) == 1)
        m_ribbon->SetArtProvider(new wxRibbonAUIArtProvider);
    else
    {
        auto* art = new wxRibbonMSWArtProvider;
        art->SetColourScheme(wxColour(194, 216, 241), wxColour(255, 223, 114), wxColour(0, 0, 0));
        m_ribbon->SetArtProvider(art);
    }

    auto* filters = new wxRibbonPage(m_ribbon, wxID_ANY, _("Filters"));
    // A panel whose controls stack in a vertical box sizer.
    const auto stacked = [filters](const wxString& label)
    {
        auto* panel = new wxRibbonPanel(filters, wxID_ANY, label);
        panel->SetSizer(new wxBoxSizer(wxVERTICAL));
        return panel;
    };
    // Margins go on the outer edges only, so the two controls of a pair sit directly on each
    // other.
    const auto addPair = [](wxRibbonPanel* panel, wxWindow* upper, wxWindow* lower)
    {
        panel->GetSizer()->Add(upper, 0, wxLEFT | wxRIGHT | wxTOP, 2);
        panel->GetSizer()->Add(lower, 0, wxLEFT | wxRIGHT | wxBOTTOM, 2);
    };
    const wxSize choiceSize(120, -1);
    wxRibbonPanel* byTag = stacked(_("By TAG"));
    m_equipmentChoice = new wxChoice(byTag, ID_ARCHIVE_EQUIPMENT, wxDefaultPosition, choiceSize);
    m_tagChoice = new wxChoice(byTag, ID_ARCHIVE_TAG, wxDefaultPosition, choiceSize);
    addPair(byTag, m_equipmentChoice, m_tagChoice);

    wxRibbonPanel* byState = stacked(_("By state"));
    // SaveSettings stores the selected position, not the text. Reordering these entries or the
    // types below would change the meaning of settings already saved.
    const wxString states[] = {_("All"), _("Prevent"), _("Alarm")};
    m_stateChoice = new wxChoice(byState, ID_ARCHIVE_STATE, wxDefaultPosition, choiceSize, 3, states);
    m_stateChoice->SetToolTip(_("State filter"));
    const wxString types[] = {_("All"), _("Unknown"), _("Base"), _("Slow"), _("Advanced")};
    m_typeChoice = new wxChoice(byState, ID_ARCHIVE_TYPE, wxDefaultPosition, choiceSize, 5, types);
    m_typeChoice->SetToolTip(_("Type filter"));
    addPair(byState, m_stateChoice, m_typeChoice);

    // Just a starting value: LoadSettings replaces both times when there is a configuration.
    const wxDateTime today = wxDateTime::Today();
    const long pickerStyle = wxDP_DROPDOWN | wxDTP_VERTICAL;
    wxRibbonPanel* startPanel = stacked(_("Start date"));
    m_start = new wxDateTimePickerCtrlUniv(startPanel, ID_ARCHIVE_START, today, wxDefaultPosition,
                                           wxDefaultSize, wxBORDER_NONE, pickerStyle);
    startPanel->GetSizer()->Add(m_start, 0, wxALL, 2);
    wxRibbonPanel* endPanel = stacked(_("End date"));
    m_end = new wxDateTimePickerCtrlUniv(endPanel, ID_ARCHIVE_END, today, wxDefaultPosition, wxDefaultSize,
                                         wxBORDER_NONE, pickerStyle);
    endPanel->GetSizer()->Add(m_end, 0, wxALL, 2);

    auto* update = new wxRibbonButtonBar(new wxRibbonPanel(filters, wxID_ANY, _("Update")));
    update->AddButton(ID_ARCHIVE_UPDATE, _("Update"),
                      GetResourceBitmap("IDC_ICO_REFRESH", wxART_REDO, iconSize), _("Update tree"));

    auto* archivePage = new wxRibbonPage(m_ribbon, wxID_ANY, _("Archive"));
    auto* deletes = new wxRibbonButtonBar(new wxRibbonPanel(archivePage, wxID_ANY, _("Archive")));
    deletes->AddButton(ID_ARCHIVE_DELETE_UNKNOWN, _("Delete unknown"),
                       GetResourceBitmap("IDC_BMP_DELETE", wxART_DELETE, iconSize),
                       _("Delete unknown states"));
    deletes->AddButton(ID_ARCHIVE_DELETE_ALL, _("Delete all"),
                       wxArtProvider::GetBitmap(wxART_DELETE, wxART_OTHER, wxSize(iconSize, iconSize)),
                       _("Delete all vectors"));
    deletes->EnableButton(ID_ARCHIVE_DELETE_UNKNOWN, CanDelete());
    deletes->EnableButton(ID_ARCHIVE_DELETE_ALL, CanDelete());
    // Lays out the pages, panels and buttons added so far, so it has to follow the last of them.
    m_ribbon->Realise();
}

// Gives the tree its item icons and state icons and remembers the positions of the item icons in
// m_stateImages and m_kindImages. The item icons follow the "Tree icon size" setting, while the
// state icons are fixed at 16 pixels.
void wxMainFrame::BuildImages()
{
    const int size = static_cast<int>(wxSettingsUI::GetLong("Tree icon size", 16));
    std::unique_ptr<wxImageListEx> images = m_states->CreateIconList(size, size);
    // Without a list from the states table, a new one starts with an empty image, so that index 0
    // exists for the fallback below.
    if (!images)
    {
        images = std::make_unique<wxImageListEx>(size, size);
        wxBitmap empty(size, size);
        images->AddKeyed(empty, 0);
    }
    // The four state looks: the icons of the states alarm (8), warning (2), normal (0) and no data (142),
    // by their IconID keys; the empty image where a state or its icon is missing.
    const int looks[] = {8, 2, 0, 142};
    for (int i = 0; i < 4; ++i)
    {
        m_stateImages[i] = 0;
        m_states->SetWhereClause("ID = ?", wxDbParams().AddLong(looks[i]));
        // The maximum turns a negative index, the sign of an icon that is not in the list, into 0.
        // A failed query or a missing state keeps the 0 set above.
        if (m_states->Query() && m_states->GetNext())
            m_stateImages[i] = std::max(images->GetIndex(static_cast<int>(m_states->IconID)), 0);
    }
    const struct
    {
        const char* name;
        int key;
    } kinds[] = {
        {"IDC_ICO_TIME", 100}, {"IDC_ICO_SPECTR", 200}, {"IDC_ICO_TIMEE", 101}, {"IDC_ICO_SPECTRE", 201}};
    for (int i = 0; i < 4; ++i)
        m_kindImages[i] =
            images->AddKeyed(GetResourceBitmap(kinds[i].name, wxART_MISSING_IMAGE, size), kinds[i].key);
    // The tree becomes the owner and deletes the list. images is null afterwards, so all positions
    // must have been looked up before.
    m_tree->AssignImageList(images.release());

    // The blank image takes position 0, which makes the good mark 1 and the bad mark 2. This list
    // is owned by the tree as well.
    auto* adc = new wxImageList(16, 16);
    adc->Add(wxBitmap(16, 16));
    adc->Add(GetResourceBitmap("IDC_ICO_ADC_GOOD", wxART_TICK_MARK, 16));
    adc->Add(GetResourceBitmap("IDC_ICO_ADC_BAD", wxART_CROSS_MARK, 16));
    m_tree->AssignStateImageList(adc);
}

// With a tag ID, the choice holds that tag alone, selected and disabled, and the tag's equipment
// is returned. Without one, it offers "All" and the tags of the given equipment, or of every
// equipment for 0, and returns equipmentId unchanged. If the tag is not found, the choice stays
// empty and enabled and the caller's equipment is returned.
int wxMainFrame::FillTagChoice(int tagId, int equipmentId)
{
    if (tagId != 0)
    {
        m_tags->SetWhereClause("ID = ?", wxDbParams().AddLong(tagId));
        if (m_tags->Query())
        {
            while (m_tags->GetNext())
                m_tagChoice->Append(ShownName(m_tags->GetLongName(), m_tags->GetShortName()),
                                    IdData(m_tags->ID));
        }
        if (m_tagChoice->GetCount() > 0)
        {
            // The loop has moved the cursor past the last row, so the tag is read again for its
            // EquipmentID.
            m_tags->SetWhereClause("ID = ?", wxDbParams().AddLong(tagId));
            if (m_tags->Query() && m_tags->GetNext())
                equipmentId = static_cast<int>(m_tags->EquipmentID);
            m_tagChoice->SetSelection(0);
            m_tagChoice->Disable();
        }
    }
    else
    {
        // Has no client data, unlike the tags after it, which carry their ID.
        m_tagChoice->Append(_("All"));
        AppendVectorTags(equipmentId, true);
    }
    m_tagChoice->SetToolTip(_("TAG filter"));
    return equipmentId;
}

// Adds to what the choice already holds and does not clear it, so "All" has to be appended before.
// Equipment 0 leaves out the equipment condition. Without shortNameFallback a tag is listed by its
// long name even when that is empty. A failed query adds nothing.
void wxMainFrame::AppendVectorTags(int equipment, bool shortNameFallback)
{
    wxString where = "GroupID in (select ID from taggroups where Type = 2)";
    wxDbParams params;
    if (equipment != 0)
    {
        where += " AND EquipmentID = ?";
        params.AddLong(equipment);
    }
    m_tags->SetWhereClause(where, params);
    // m_tags is shared, so an order left by another query is removed here.
    m_tags->SetOrderByClause(wxString());
    if (!m_tags->Query())
        return;
    while (m_tags->GetNext())
        m_tagChoice->Append(shortNameFallback ? ShownName(m_tags->GetLongName(), m_tags->GetShortName())
                                              : m_tags->GetLongName(),
                            IdData(m_tags->ID));
}

// A nonzero ID narrows the choice to that equipment, selected and disabled, so the user cannot
// leave it. With 0, it offers "All" followed by the whole table, and the selection is left to
// LoadSettings.
void wxMainFrame::FillEquipmentChoice(int equipmentId)
{
    if (equipmentId != 0)
        m_equipments->SetWhereClause("ID = ?", wxDbParams().AddLong(equipmentId));
    else
    {
        m_equipmentChoice->Append(_("All"));
        m_equipments->SetWhereClause(wxString());
    }
    if (m_equipments->Query())
    {
        while (m_equipments->GetNext())
            m_equipmentChoice->Append(ShownName(m_equipments->GetLongName(), m_equipments->GetShortName()),
                                      IdData(m_equipments->ID));
    }
    if (equipmentId != 0 && m_equipmentChoice->GetCount() > 0)
    {
        m_equipmentChoice->SetSelection(0);
        m_equipmentChoice->Disable();
    }
    m_equipmentChoice->SetToolTip(_("Equipment filter"));
}

void wxMainFrame::LoadSettings()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (!config)
        return;
    // Switches to the group for the rest of the method and restores the previous path on return,
    // on which other users of the global configuration rely.
    const wxConfigPathChanger inGroup(config, "Analysis/");
    SetSize(static_cast<int>(config->ReadLong("X", 0)), static_cast<int>(config->ReadLong("Y", 0)),
            static_cast<int>(config->ReadLong("W", 600)), static_cast<int>(config->ReadLong("H", 400)),
            wxSIZE_AUTO);
    m_splitter->SetSashPosition(static_cast<int>(config->ReadLong("P", 100)));
    // A disabled choice was fixed by the constructor's arguments; a stored position must not
    // replace its single entry. The same holds for the tag below.
    if (m_equipmentChoice->IsEnabled())
        SelectStored(m_equipmentChoice, config->ReadLong("Equipment", 0));
    if (m_tagChoice->IsEnabled())
        SelectStored(m_tagChoice, config->ReadLong("TAG", 0));
    SelectStored(m_stateChoice, config->ReadLong("State", 0));
    SelectStored(m_typeChoice, config->ReadLong("Type", 0));
    const wxDateTime today = wxDateTime::Today();
    const wxDateTime now = wxDateTime::Now();
    // A missing entry yields the formatted default, and text that does not parse yields the
    // fallback itself: midnight today for the start, the current time for the end.
    m_start->SetValue(ParseTime(config->Read("StartTime", today.Format(kTimeFormat)), today));
    m_end->SetValue(ParseTime(config->Read("EndTime", now.Format(kTimeFormat)), now));
}

// Writes the keys LoadSettings reads, so names and formats must be changed in both together.
// Without a configuration nothing is saved.
void wxMainFrame::SaveSettings()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (!config)
        return;
    const wxConfigPathChanger inGroup(config, "Analysis/");
    // The rectangle of an iconized frame is not its normal one; skipping it keeps the position and
    // size stored before.
    if (!IsIconized())
    {
        const wxRect rect = GetRect();
        config->Write("X", rect.x);
        config->Write("Y", rect.y);
        config->Write("W", rect.width);
        config->Write("H", rect.height);
    }
    config->Write("P", m_splitter->GetSashPosition());
    // A fixed choice would store 0, the position of its only entry, and overwrite what the user
    // last chose in a window without fixed filters.
    if (m_equipmentChoice->IsEnabled())
        config->Write("Equipment", m_equipmentChoice->GetSelection());
    config->Write("State", m_stateChoice->GetSelection());
    config->Write("Type", m_typeChoice->GetSelection());
    if (m_tagChoice->IsEnabled())
        config->Write("TAG", m_tagChoice->GetSelection());
    config->Write("StartTime", m_start->GetValue().Format(kTimeFormat));
    config->Write("EndTime", m_end->GetValue().Format(kTimeFormat));
}
