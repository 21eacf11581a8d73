/*
 * Builds the context menus for a chart, an axis, a plot and a text. The functions read the chart's
 * state to set the check marks, but handle no command: what was picked reaches the window's
 * handlers as a menu id. Where there are several axes, plots or texts, the index is added to a
 * base id, and a handler gets it back by subtracting that base. The menus come from new and pass
 * to the caller.
 */
#include "wxCurva/dialogs/curvamenus.h"

#include "wxCurva/control/curvachart.h"
#include "wxCurva/dialogs/curvapenmenu.h"
#include "wxCurva/objects/curvaresource.h"
#include "wxCurva/windows/chartbasewind.h"

#include <wx/intl.h>

namespace
{
// The unnamed namespace hides these names from other sources, which can reach the items only by
// number or by label.
enum
{
    wxID_CURVA_CURSOR_SHOW = 9012,
    wxID_CURVA_CURSOR_SNAP = 9014,
    wxID_CURVA_CURSOR_MODE = 9015
};

void AppendWithBitmap(wxMenu* menu, int id, const wxString& label, const wxString& bitmap,
                      const wxArtID& fallback)
{
    // The menu owns the item once it is appended, so nothing here deletes it. The bitmap goes in
    // first, so that the item is complete when the menu takes it.
    auto* item = new wxMenuItem(menu, id, label);
    item->SetBitmap(wxCurvaResources::GetBitmap(bitmap, fallback));
    menu->Append(item);
}

void AppendSetup(wxMenu* menu, int id, const wxString& label)
{
    AppendWithBitmap(menu, id, label, "IDC_BMP_PROP", wxART_EXECUTABLE_FILE);
}

// Check items take their state by their label, as the menu's readers find them.
void CheckByLabel(wxMenu* menu, const wxString& label, bool on)
{
    // FindItem compares labels without mnemonics and accelerators. A label that is not found is
    // skipped, since Check needs an id that is in the menu.
    const int id = menu->FindItem(label);
    if (id != wxNOT_FOUND)
        menu->Check(id, on);
}
} // namespace

// A null cursors leaves out the whole cursor group with its separator; the other items are the
// same for both kinds of chart.
wxMenu* CurvaMenuChart(wxCurvaBase& chart, wxCurvaChart* cursors)
{
    auto* menu = new wxMenu;
    AppendWithBitmap(menu, wxID_CURVA_COPY, _("Copy\tCtrl-C"), "IDC_BMP_COPY", wxART_COPY);
    AppendWithBitmap(menu, wxID_CURVA_SAVE, _("Save..."), "IDC_BMP_SAVE", wxART_FILE_SAVE);
    menu->AppendSeparator();
    menu->Append(wxID_CURVA_RESET_SCALES, _("Reset scales\tCtrl-R"));
    menu->Append(wxID_CURVA_RESET_SCALE_Y, _("Reset Y scales\tCtrl-Y"));
    menu->Append(wxID_CURVA_UNIFY_SCALES, _("Unify Y scales\tCtrl-U"));
    menu->AppendSeparator();
    menu->Append(wxID_CURVA_PAGE, _("Page setup"));
    AppendWithBitmap(menu, wxID_CURVA_PREVIEW, _("Preview"), "IDC_BMP_PREVIEW", wxART_FIND);
    AppendWithBitmap(menu, wxID_CURVA_PRINT, _("Print...\tCtrl-P"), "IDC_BMP_PRINT", wxART_PRINT);
    menu->AppendSeparator();
    menu->AppendCheckItem(wxID_CURVA_ZOOM_MODE, _("Zoom along X axis only"));
    CheckByLabel(menu, _("Zoom along X axis only"), chart.GetZoomXmode());
    menu->AppendSeparator();
    if (cursors)
    {
        menu->AppendCheckItem(wxID_CURVA_CURSOR_SHOW, _("Show Cursor"));
        menu->AppendCheckItem(wxID_CURVA_CURSOR_BLOCK, _("Block Cursor\tCtrl-X"));
        menu->AppendCheckItem(wxID_CURVA_CURSOR_SNAP, _("Cursor snap to point"));
        menu->AppendCheckItem(wxID_CURVA_CURSOR_MODE, _("Cross Cursor"));
        // A host may have deleted every cursor: the cursor items then show nothing checked.
        const bool any = cursors->CursorNums() > 0;
        wxCurvaCursor* first = any ? &cursors->Cursor(0) : nullptr;
        // A cursor counts as hidden when its pen is transparent, so the pen style decides this
        // mark.
        CheckByLabel(menu, _("Show Cursor"), first && first->Pen().GetStyle() != wxPENSTYLE_TRANSPARENT);
        // The text to look for is the item's own translated label, stripped of its tab and
        // shortcut, which leaves "Block Cursor" in English. The blocked state belongs to the
        // chart, so it is shown even if there is no cursor.
        CheckByLabel(menu, wxStripMenuCodes(_("Block Cursor\tCtrl-X")), cursors->GetCursorBlock());
        CheckByLabel(menu, _("Cursor snap to point"), first && first->GetSnap());
        CheckByLabel(menu, _("Cross Cursor"), first && first->GetStyle() == wxCURSOR_STYLE_CROSS);
        menu->AppendSeparator();
    }
    AppendSetup(menu, wxID_CURVA_SETUP, _("Setup...\tCtrl-S"));
    menu->Append(wxID_CURVA_ADD_TEXT, _("Add another comment"));
    menu->AppendSeparator();
    menu->Append(wxID_CURVA_ABOUT, _("About wxCurva"));
    return menu;
}

wxMenu* CurvaMenuAxis(wxCurvaBase& chart, int axis)
{
    // Any negative axis means X. A Y axis adds its index to the base ids, so axis 2 sends
    // wxID_CURVA_SHOW_GRID_Y + 2.
    const bool x = axis < 0;
    auto* menu = new wxMenu;
    menu->AppendCheckItem(x ? wxID_CURVA_SHOW_GRID_X : wxID_CURVA_SHOW_GRID_Y + axis, _("Show Grid"));
    // The index is compared with AxisYNums before AxisY is called. A Y axis the chart does not
    // have still gets its menu, with the grid unchecked.
    const bool grid = x ? chart.AxisX().GetGridVisible()
                        : axis < static_cast<int>(chart.AxisYNums()) &&
                              chart.AxisY(static_cast<unsigned>(axis)).GetGridVisible();
    CheckByLabel(menu, _("Show Grid"), grid);
    menu->AppendSeparator();
    menu->Append(x ? wxID_CURVA_RESET_AXIS_X : wxID_CURVA_RESET_AXIS_Y + axis, _("Reset axis"));
    menu->AppendSeparator();
    AppendSetup(menu, x ? wxID_CURVA_AXIS_X : wxID_CURVA_AXIS_Y + axis, _("Setup..."));
    return menu;
}

// Returns null for a plot the chart does not have, so the caller must test the result before
// showing it.
wxMenu* CurvaMenuPlot(wxCurvaBase& chart, unsigned plot)
{
    if (plot >= chart.PlotNums())
        return nullptr;
    // The menu gets the address of the plot's own pen, not of a copy.
    wxMenu* menu = new wxMenuPlotStyle(&chart.Plot(plot).Pen(), static_cast<int>(plot));
    menu->AppendSeparator();
    AppendSetup(menu, wxID_CURVA_PLOT_SETUP + static_cast<int>(plot), _("Setup..."));
    return menu;
}

wxMenu* CurvaMenuText(unsigned text)
{
    // Text 3 gets wxID_CURVA_TEXT_SETUP + 3. No chart is at hand here, so the index goes into the
    // id as it came.
    auto* menu = new wxMenu;
    AppendSetup(menu, wxID_CURVA_TEXT_SETUP + static_cast<int>(text), _("Setup..."));
    return menu;
}
