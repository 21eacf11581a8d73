// MaIRTablePanel: the zone commands, the photo of a thermogram and the trends of a zone's tags.
#include "RotorNode/thermo/mairtablepanel.h"

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/records/offroute_table.h"
#include "RotorNode/thermo/db_termoconf.h"
#include "RotorNode/thermo/db_termodata.h"
#include "RotorNode/thermo/db_termophoto.h"
#include "RotorNode/thermo/termo_limits.h"
#include "RotorNode/thermo/termoconfdlg.h"
#include "RotorNode/thermo/zone_choice.h"
#include "RotorNode/vectors/tagtrend.h"
#include "RotorNode/vectors/trendchartframe.h"
#include "RotorNode/views/row_selection.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/plant/db_tags.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <map>
#include <utility>

namespace
{
void ShowError(const wxString& text)
{
    wxMessageBox(text, _("Error"), wxOK | wxCENTRE);
}

// Returns an empty path when the user cancels, which OnPhoto takes as nothing to do.
wxString AskPhotoFile(wxWindow* parent)
{
    wxFileDialog ask(parent, _("Load picture ..."), wxString(), wxString(),
                     "BMP files (*.bmp)|*.bmp|PNG files (*.png)|*.png|JPG files (*.jpg)|*.jpg|GIF files "
                     "(*.gif)|*.gif",
                     wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return ask.ShowModal() == wxID_OK ? ask.GetPath() : wxString();
}

// Holds the one prompt shared by all panels. It is created on first use and returned by reference,
// so SetPhotoPrompt can assign to it.
wxPhotoPromptFunction& PhotoPrompt()
{
    static wxPhotoPromptFunction prompt = AskPhotoFile;
    return prompt;
}

// Below the button that sent event, in the page's coordinates.
wxPoint BelowButton(const wxCommandEvent& event)
{
    // A button at (10, 20) that is 25 high gives (10, 45). If the sender is no window, the default
    // position makes the menu open at the mouse.
    if (auto* button = wxDynamicCast(event.GetEventObject(), wxWindow))
        return button->GetPosition() + wxPoint(0, button->GetSize().y);
    return wxDefaultPosition;
}
} // namespace

void MaIRTablePanel::OnZoneChoice(wxCommandEvent&)
{
    // Item 0 stands for no zone, so there is nothing to edit or delete.
    EnableZoneButtons(m_zones->GetSelection() > 0);
}

void MaIRTablePanel::OnAddZone(wxCommandEvent&)
{
    {
        // The dialog writes straight into m_zone; the braces end its life before the database work
        // begins.
        wxTermoConfDlg dialog(this, m_zone.get(), true);
        if (dialog.ShowModal() != wxID_OK)
            return;
    }
    wxDb* const db = m_zone->GetDb();
    // The new zone is tied to the page's machine here, before the zone and its tags are stored.
    m_zone->mech_id = m_machine->GetMachine()->ID;
    // CreateZoneTags returns a database code, not a bool, hence the comparison. The list gets its
    // item only once the commit has succeeded.
    if (m_zone->CreateZoneTags() != wxDB_SUCCESS || !db->CommitTrans())
    {
        db->RollbackTrans();
        ShowError(_("Can not add the measurement"));
        return;
    }
    m_zones->SetSelection(AppendZoneItem(*m_zones, *m_zone));
    // Selecting an item from code sends no choice event, so OnZoneChoice does not run and the
    // buttons are switched here.
    EnableZoneButtons(true);
}

void MaIRTablePanel::OnEditZone(wxCommandEvent&)
{
    const int item = m_zones->GetSelection();
    // Reading the zone anew gives the dialog the database's values instead of whatever m_zone held
    // last.
    if (item == wxNOT_FOUND || !ReadZone(ZoneOfItem(*m_zones, item)))
        return;
    {
        wxTermoConfDlg dialog(this, m_zone.get(), false);
        if (dialog.ShowModal() != wxID_OK)
            return;
    }
    wxDb* const db = m_zone->GetDb();
    if (!m_zone->UpdateZoneLimits() || !db->CommitTrans())
    {
        db->RollbackTrans();
        ShowError(_("Can not update the measurement"));
        return;
    }
    m_zones->SetString(static_cast<unsigned>(item), ZoneItemText(*m_zone));
    m_zones->SetSelection(item);
    // The zone's thermograms under the new limits; the camera files are not needed for it.
    std::map<SQLUINTEGER, std::pair<double, double>> inZone;
    // The shared m_data is used for the query and no longer holds the cursor row's thermogram
    // afterwards; commands that need one read it again.
    m_data->SetWhereClause("conf_id=?", wxDbParams().AddULong(m_zone->ID));
    if (m_data->Query())
    {
        while (m_data->FetchNextRow())
            inZone[m_data->ID] = {m_data->Tmin, m_data->Tmax};
    }
    db->RollbackTrans();
    for (int row = 0; row < m_grid->GetNumberRows(); ++row)
    {
        const auto found = inZone.find(GridRowId(*m_grid, row, IR_COLUMN_ID));
        // Rows of other zones, or of none, keep their colours and text.
        if (found == inZone.end())
            continue;
        const double values[] = {found->second.first, found->second.second};
        // Column 1 shows the minimum and column 2 the maximum, so column c takes values[c - 1].
        for (int c = 1; c <= 2; ++c)
        {
            // Without a colour for the value, the cell is set to white; otherwise a warning colour
            // from the old limits would remain.
            const wxColour colour = TermoLimitColour(m_states.get(), values[c - 1], *m_zone, nullptr);
            m_grid->SetCellBackgroundColour(row, c, colour.IsOk() ? colour : *wxWHITE);
        }
        m_grid->SetCellValue(row, 3, m_zone->GetLocation());
    }
    m_grid->ForceRefresh();
    RefreshMachine();
}

void MaIRTablePanel::OnDeleteZone(wxCommandEvent&)
{
    const int item = m_zones->GetSelection();
    if (item == wxNOT_FOUND || !ReadZone(ZoneOfItem(*m_zones, item)))
        return;
    if (wxMessageBox(_("This will delete selected thermography zone\nand all related thermograms!\n") +
                         _("Are You sure?"),
                     _("Confirm deleting"), wxYES_NO | wxICON_EXCLAMATION) != wxYES)
        return;
    wxDb* const db = m_zone->GetDb();
    if (!m_zone->DeleteZone() || !db->CommitTrans())
    {
        db->RollbackTrans();
        ShowError(_("Can not delete the measurement"));
        return;
    }
    // Item positions are still those of the selection above, since the list is touched only after
    // the commit.
    m_zones->Delete(static_cast<unsigned>(item));
    EnableZoneButtons(false);
    m_zones->SetSelection(0);
    // The zone's thermograms went with it, so the whole grid is read again.
    RefreshGrid();
    RefreshMachine();
}

void MaIRTablePanel::SetPhotoPrompt(wxPhotoPromptFunction prompt)
{
    // An empty function brings back the file dialog, so the stored prompt can be called without a
    // check.
    PhotoPrompt() = prompt ? std::move(prompt) : wxPhotoPromptFunction(AskPhotoFile);
}

// Serves the photo button and its three menu commands, told apart by the event's ID. The button
// opens the menu if a photo exists, and a choice comes back here under its own ID. Replacing a
// photo, or pressing the button when there is none, goes on to the file prompt.
void MaIRTablePanel::OnPhoto(wxCommandEvent& event)
{
    const SQLUINTEGER id = GridRowId(*m_grid, m_grid->GetGridCursorRow(), IR_COLUMN_ID);
    if (id == 0)
        return;
    wxDb* const db = m_data->GetDb();
    wxDbMechTermoPhoto photo(db, true);
    photo.SetWhereClause("ID=?", wxDbParams().AddULong(id));
    // A photo is stored under its thermogram's ID, so one lookup tells whether there is one.
    const bool exists = photo.Query() && photo.FetchNext();
    db->RollbackTrans();
    if (exists && event.GetId() == ID_IR_PHOTO)
    {
        wxMenu menu;
        menu.Append(ID_IR_PHOTO_SHOW, _("Show photo"));
        menu.AppendSeparator();
        menu.Append(ID_IR_PHOTO_REPLACE, _("Replace photo"));
        menu.Append(ID_IR_PHOTO_DELETE, _("Delete photo"));
        // PopupMenu returns only when the menu has closed, so the menu can live on the stack.
        PopupMenu(&menu, BelowButton(event));
        return;
    }
    if (exists && event.GetId() == ID_IR_PHOTO_SHOW)
    {
        ShowPhoto(photo);
        return;
    }
    if (exists && event.GetId() == ID_IR_PHOTO_DELETE)
    {
        if (!photo.DeleteWhere("ID=?", wxDbParams().AddULong(id)) || !db->CommitTrans())
        {
            db->RollbackTrans();
            ShowError(_("Can not update the photo!"));
        }
        return;
    }
    const wxString path = PhotoPrompt()(this);
    if (path.empty())
        return;
    if (!photo.LoadFile(path))
    {
        ShowError(_("Can not load the photo!"));
        return;
    }
    // The key is set after loading and ties the photo to its thermogram, whether the row is
    // updated or inserted.
    photo.ID = id;
    const bool stored = exists ? photo.Update() : photo.Insert() == wxDB_SUCCESS;
    if (!stored || !db->CommitTrans())
    {
        db->RollbackTrans();
        ShowError(exists ? _("Can not update the photo!") : _("Can not insert the photo!"));
        return;
    }
    ShowPhoto(photo);
}

void MaIRTablePanel::ShowPhoto(const wxDbMechTermoPhoto& photo)
{
    const std::unique_ptr<wxBitmap> picture = photo.GetBitmap(-1, -1);
    if (!picture)
        return;
    wxString title = _("Photo: ") + m_machine->GetShortName();
    // Reads into the shared m_data and m_zone and replaces what they held. The zone is read only
    // if the thermogram was found; if either is missing, the title has the machine's name alone.
    if (ReadThermogram(photo.ID) && ReadZone(m_data->conf_id))
        title += ", " + m_zone->GetLocation();
    m_zone->GetDb()->RollbackTrans();
    ShowPhotoWindow(this, title, *picture);
}

void MaIRTablePanel::OnTrendButton(wxCommandEvent& event)
{
    wxMenu menu;
    menu.Append(ID_IR_TREND_MIN, _("Minimal temperature"));
    menu.Append(ID_IR_TREND_MAX, _("Maximal temperature"));
    menu.Append(ID_IR_TREND_MEAN, _("Mean temperature"));
    PopupMenu(&menu, BelowButton(event));
}

void MaIRTablePanel::OnTrendMenu(wxCommandEvent& event)
{
    const int item = m_zones->GetSelection();
    if (item == wxNOT_FOUND || !ReadZone(ZoneOfItem(*m_zones, item)))
        return;
    // Any command other than the minimum and the maximum takes the mean temperature's tag.
    const SQLUINTEGER tag = event.GetId() == ID_IR_TREND_MIN   ? m_zone->tmin_id
                            : event.GetId() == ID_IR_TREND_MAX ? m_zone->tmax_id
                                                               : m_zone->tmean_id;
    wxDbVibroTg tags(m_zone->GetDb(), false);
    tags.SetWhereClause("ID=?", wxDbParams().AddULong(tag));
    const bool found = tags.Query() && tags.GetNext();
    if (found)
    {
        const wxString caption =
            m_machine->GetShortName() + " (" + m_machine->GetMachine()->GetTextID() + ")";
        // The chart is built while tags still stands on its row, so the rollback comes last. No
        // chart, no window.
        if (wxTrendChartFrame* frame =
                ShowTagTrend(wxGetTopLevelParent(this), tags, caption, wxDateTime(), wxString()))
            frame->Show();
    }
    tags.GetDb()->RollbackTrans();
}
