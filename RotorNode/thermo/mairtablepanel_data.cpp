// MaIRTablePanel: the thermogram commands: import through the page's camera, open, edit, delete, the
// report, and what a viewer sends back (markers, edited values).
#include "RotorNode/thermo/mairtablepanel.h"

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/thermo/db_termoconf.h"
#include "RotorNode/thermo/db_termodata.h"
#include "RotorNode/thermo/db_termopoints.h"
#include "RotorNode/thermo/ir_client_data.h"
#include "RotorNode/thermo/ir_marker.h"
#include "RotorNode/thermo/ir_palettes.h"
#include "RotorNode/thermo/marker_stats.h"
#include "RotorNode/thermo/mechtermodlg.h"
#include "RotorNode/thermo/termo_block.h"
#include "RotorNode/thermo/termo_columns.h"
#include "RotorNode/thermo/termo_pict_frame.h"
#include "RotorNode/thermo/thermogram_display.h"
#include "RotorNode/thermo/zone_choice.h"
#include "RotorNode/thermo/zone_tags.h"
#include "RotorNode/views/row_selection.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/routes/db_resource.h"

#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
void ShowError(const wxString& text)
{
    wxMessageBox(text, _("Error"), wxOK | wxCENTRE);
}

// The open file's camera values, display settings and bytes into data; false when the camera gives no
// thermogram of some size or not all of its bytes.
bool TakeCameraFile(wxDeviceIRBase& camera, wxDbMechTermoData& data, std::vector<unsigned char>& bytes)
{
    // The fields are filled one after another, so a false return can leave data partly changed;
    // ImportFiles clears the record before it starts the next file.
    data.SetDevice(camera.GetModel());
    sIRInfo info;
    if (!camera.GetInfo(info) || info.width <= 0 || info.height <= 0)
        return false;
    // Without a valid date from the camera, the date stays as the cleared record had it.
    if (info.date.IsValid())
        data.SetDate(info.date);
    data.SetDeviceSN(info.serial);
    data.Tmin = info.minimum;
    data.Tmax = info.maximum;
    data.Tmean = info.mean;
    data.emission = info.emissivity;
    data.distance = info.distance;
    data.humidity = info.humidity;
    data.temperature = info.ambient;

    // Value-initialised, so a field that the camera leaves alone still has a defined value when it
    // is copied below.
    sIRIsotherm isotherm{};
    sIRPalette palette{};
    sIRDewPoint dewPoint{};
    camera.GetDisplaySettings(&isotherm, &palette, &dewPoint);
    data.palette = static_cast<SQLUINTEGER>(IRPaletteIndex(palette.index));
    data.PTmin = palette.minimum;
    data.PTmax = palette.maximum;
    data.UseIsotermic = isotherm.use ? 1 : 0;
    data.IsotermColor = PackColour(isotherm.colour);
    data.IsoTmin = isotherm.low;
    data.IsoTmax = isotherm.high;
    data.UseDewpoint = dewPoint.use ? 1 : 0;
    data.DewpointColor = PackColour(dewPoint.colour);

    int size = 0;
    // The first call has no buffer and only asks for the size; the second one fetches the bytes.
    if (!camera.GetRawData(nullptr, &size) || size <= 0)
        return false;
    bytes.assign(static_cast<size_t>(size), 0);
    // Goes in as the room in the buffer and comes back as the number of bytes delivered. With a
    // size of 1000 and only 900 delivered, the file is refused rather than stored cut short.
    int copied = size;
    if (!camera.GetRawData(bytes.data(), &copied) || copied != size)
        return false;
    // The record is handed the address of the vector's storage. That is why the vector belongs to
    // the caller: it must neither go nor be resized until the insert is done and the column is
    // unbound.
    data.BindImage(bytes.data(), static_cast<SQLUINTEGER>(bytes.size()));
    return true;
}
} // namespace

void MaIRTablePanel::OnAddData(wxCommandEvent&)
{
    // Any selected item will do here, the first one included; a thermogram may be imported without
    // a zone.
    if (m_zones->GetSelection() == wxNOT_FOUND)
        return;
    wxDbDeviceM devices(m_data->GetDb(), false);
    if (!FindCamera(devices))
    {
        wxLogError("%s", _("IR Device plugins aren't found!"));
        return;
    }
    // The camera is bound for this import only; it saves its settings when the binding goes.
    const wxIRClientData binding(devices.GetPluginFileName());
    wxDeviceIRBase* camera = binding.GetDevice();
    if (!camera)
    {
        wxLogError("%s", _("IR Device plugin open error!"));
        return;
    }
    if (wxWindow* label = FindWindow(ID_IR_DEVICE_LABEL))
        label->SetLabel(" " + devices.GetShortName() + ", SDK " + camera->GetSDKVersion());
    // The camera belongs to binding, so the whole import has to run inside this call. If no file
    // was chosen, ImportFiles returns at once.
    ImportFiles(*camera, devices, camera->ChooseFiles(this, devices.GetLongName()));
}

// Imports the files one by one, each in its own transaction: a file that cannot be read or stored
// is logged and the loop goes on, while those before it stay in the database.
void MaIRTablePanel::ImportFiles(wxDeviceIRBase& camera, const wxDbDeviceM& devices,
                                 const wxArrayString& paths)
{
    const int selection = m_zones->GetSelection();
    if (paths.empty() || selection == wxNOT_FOUND)
        return;
    // ReadZone also loads m_zone. When it finds no zone, 0 is stored, which the other commands
    // take as "in no zone".
    const SQLUINTEGER zone = ReadZone(ZoneOfItem(*m_zones, selection)) ? m_zone->ID : 0;
    const int count = static_cast<int>(paths.size());
    std::unique_ptr<wxBusyCursor> busy;
    std::unique_ptr<wxProgressDialog> progress;
    // One file gets only a busy cursor; from two on, a progress dialog counts them. Either one
    // goes when its pointer leaves scope, on every way out.
    if (count == 1)
        busy = std::make_unique<wxBusyCursor>();
    else
        progress = std::make_unique<wxProgressDialog>(_("Working, please wait ..."),
                                                      wxString::Format(_("Done %d from %d"), 0, count), count,
                                                      this, wxPD_APP_MODAL | wxPD_AUTO_HIDE);

    wxDb* const db = m_data->GetDb();
    const wxDbMechanism& machine = *m_machine->GetMachine();
    for (int i = 0; i < count; ++i)
    {
        std::vector<unsigned char> bytes;
        // One record serves all the files, so it is cleared first: what one camera file does not
        // supply must not carry over from the file before it.
        m_data->ClearMemberVars();
        m_data->conf_id = zone;
        m_data->device_id = devices.ID;
        if (!camera.OpenFile(paths[i]) || !TakeCameraFile(camera, *m_data, bytes))
            wxLogError("%s", _("IR data file open error!"));
        else
        {
            // Set only once the file has been read, since these values come from the machine and
            // the path and not from the camera.
            m_data->mech_id = machine.ID;
            m_data->SetMaster(machine.GetMasterTermo());
            m_data->SetFileName(wxFileName(paths[i]).GetFullName());
            // The zone's values are archived only after a successful insert and before the commit,
            // so they are kept or dropped together with the thermogram.
            if (m_data->InsertNew())
                m_data->ArchiveZoneValues();
            if (m_data->ID != 0 && db->CommitTrans())
            {
                EnableThermogramButtons(true);
                // Trends belong to a zone's tags, so they stay off for item 0, the one without a
                // zone.
                if (wxWindow* trend = FindWindow(ID_IR_TREND))
                    trend->Enable(selection > 0);
                m_grid->AppendRows(1);
                // The new row is the last one: with 5 rows before the append, the count is now 6
                // and row 5 is filled.
                FillRow(m_grid->GetNumberRows() - 1, true);
                // The insert is already committed, so this undoes nothing; it only ends the
                // reading done while the row was filled.
                db->RollbackTrans();
                RefreshMachine();
            }
            else
            {
                db->RollbackTrans();
                wxLogError("%s", _("Can not add the thermogram!"));
            }
        }
        // The bytes go with this file: the column is bound to no buffer for the next.
        m_data->BindImage(nullptr, 0);
        // Kept in the member for a single file too, where no dialog shows it. The third of five
        // files gives "Done 3 from 5".
        m_lastProgress = wxString::Format(_("Done %d from %d"), i + 1, count);
        if (progress)
            progress->Update(i + 1, m_lastProgress);
    }
}

void MaIRTablePanel::OnEditData(wxCommandEvent&)
{
    const int row = m_grid->GetGridCursorRow();
    if (!ReadThermogram(row))
        return;
    wxDb* const db = m_data->GetDb();
    // Remembered before the dialog opens, because the dialog works on m_data itself and can change
    // conf_id.
    const SQLUINTEGER oldZone = m_data->conf_id;
    wxDbMechTermoConf previous(db, false);
    if (oldZone != 0)
    {
        previous.SetWhereClause("ID=?", wxDbParams().AddULong(oldZone));
        // If the old zone cannot be read, previous is cleared; its ID of 0 then counts as having
        // no old zone.
        if (!previous.Query() || !previous.GetNext())
            previous.ClearMemberVars();
        // Ends the read before the modal dialog, so that no transaction stays open while the user
        // is editing.
        db->RollbackTrans();
    }
    {
        wxDbMechTermoDlg dialog(this, m_machine, m_data.get(), m_zone.get(), m_states.get());
        if (dialog.ShowModal() != wxID_OK)
            return;
    }
    // Moving from zone 4 to zone 7 gives oldZone 4 and conf_id 7, so the values archived under
    // zone 4 are deleted before the update. An edit within one zone, or of a thermogram that had
    // none, deletes nothing.
    const bool moved = previous.ID != 0 && m_data->conf_id != oldZone;
    if ((moved && !DeleteZoneValuesAt(previous, m_data->date)) || !m_data->Update())
    {
        db->RollbackTrans();
        ShowError(_("Can not update the measurement"));
        return;
    }
    // Runs after the update and before the commit, so that the archive follows the new values
    // within the same transaction.
    m_data->ArchiveZoneValues();
    if (!db->CommitTrans())
    {
        db->RollbackTrans();
        ShowError(_("Can not update the measurement"));
        return;
    }
    FillRow(row, false);
    db->RollbackTrans();
    RefreshMachine();
}

void MaIRTablePanel::OnDeleteData(wxCommandEvent&)
{
    std::vector<int> rows = TargetRows(*m_grid);
    if (rows.empty())
        return;
    if (wxMessageBox(_("This will delete selected thermograms!\n") + _("Are You sure?"),
                     _("Confirm deleting"), wxYES_NO | wxICON_EXCLAMATION) != wxYES)
        return;
    wxDb* const db = m_data->GetDb();
    // From the bottom up, because removing a row shifts those below it. With rows 2 and 5 chosen,
    // removing 2 first would turn 5 into 4; in the order 5, 2 both indexes still hold.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    // All of them in one transaction: a refused delete leaves every thermogram and every row as it was.
    bool deleted = true;
    // After the first refusal the && skips the remaining thermograms, and the rollback brings back
    // those already deleted.
    for (const int row : rows)
        deleted = deleted && DeleteThermogram(db, GridRowId(*m_grid, row, IR_COLUMN_ID));
    if (!deleted || !db->CommitTrans())
    {
        db->RollbackTrans();
        ShowError(_("Can not del the measurement"));
        return;
    }
    // Rows leave the grid only after the commit, so the grid does not lose a thermogram that the
    // database still has.
    for (const int row : rows)
        m_grid->DeleteRows(row, 1);
    if (m_grid->GetNumberRows() == 0)
    {
        EnableThermogramButtons(false);
        RefreshMachine();
    }
}

void MaIRTablePanel::OnReport(wxCommandEvent&)
{
    wxArrayString ids;
    wxArrayString modules;
    // Both arrays grow together, so entry i of each describes the same thermogram.
    for (const int row : TargetRows(*m_grid))
    {
        modules.Add(m_grid->GetCellValue(row, IR_COLUMN_MODULE));
        ids.Add(m_grid->GetCellValue(row, IR_COLUMN_ID));
    }
    if (!ids.empty())
        MakeReport(ids, modules);
}

void MaIRTablePanel::OnSavePoints(wxCommandEvent& event)
{
    // The event carries the viewer's marker list as client data and the thermogram's ID as the
    // extra long. The cast is unchecked, so the sender has to pass exactly this vector type.
    const auto* markers = static_cast<const std::vector<sIRMarker>*>(event.GetClientData());
    wxDb* const db = m_data->GetDb();
    wxDbMechTermoPoints points(db, true);
    points.ClearMemberVars();
    const SQLUINTEGER id = static_cast<SQLUINTEGER>(event.GetExtraLong());
    // The stored points are replaced as a whole: all are deleted, then the list is inserted, in
    // one transaction, so a failed insert brings the old ones back. Of five markers, those at 2, 3
    // and 4 are stored; without a list, the points are only deleted.
    bool saved = points.DeleteWhere("data_id=?", wxDbParams().AddULong(id));
    // The two automatic markers (Tmin, Tmax) are made anew whenever a thermogram opens.
    for (size_t i = 2; saved && markers && i < markers->size(); ++i)
    {
        points.ClearMemberVars();
        points.data_id = id;
        points.FromMarker((*markers)[i]);
        saved = points.InsertNew();
    }
    if (!saved || !db->CommitTrans())
    {
        db->RollbackTrans();
        ShowError(_("Can not update points"));
        return;
    }
    // Reached only after the commit, so the sender is not answered for points that were rolled
    // back.
    AnswerTermoStored(event);
}

void MaIRTablePanel::OnUpdateInfo(wxCommandEvent& event)
{
    const auto* block = static_cast<const TermoBlock*>(event.GetClientData());
    const SQLUINTEGER id = static_cast<SQLUINTEGER>(event.GetExtraLong());
    // The thermogram is read by its ID, not by the cursor row, which may have moved since the
    // viewer opened. The argument's type tells the two reads apart: an int is a grid row, an
    // SQLUINTEGER an ID. Fields not assigned below keep their stored values in the update.
    if (!block || !ReadThermogram(id))
        return;
    wxDbMechTermoData& data = *m_data;
    const sIRInfo& info = block->info;
    data.emission = info.emissivity;
    data.distance = info.distance;
    data.humidity = info.humidity;
    data.temperature = info.ambient;
    data.DX = info.DX;
    data.DY = info.DY;
    data.SetComment(info.comment);
    data.Tmin = info.minimum;
    data.Tmax = info.maximum;
    data.Tmean = info.mean;
    // Translated from the camera's palette index in the same way as on import, so both paths store
    // the same kind of number.
    data.palette = static_cast<SQLUINTEGER>(IRPaletteIndex(block->palette.index));
    data.PTmin = block->palette.minimum;
    data.PTmax = block->palette.maximum;
    data.UseIsotermic = block->isotherm.use ? 1 : 0;
    data.IsotermColor = PackColour(block->isotherm.colour);
    data.IsoTmin = block->isotherm.low;
    data.IsoTmax = block->isotherm.high;
    data.UseDewpoint = block->dewPoint.use ? 1 : 0;
    data.DewpointColor = PackColour(block->dewPoint.colour);
    wxDb* const db = data.GetDb();
    if (!data.Update())
    {
        db->RollbackTrans();
        ShowError(_("Can not update info"));
        return;
    }
    data.ArchiveZoneValues();
    if (!db->CommitTrans())
    {
        db->RollbackTrans();
        ShowError(_("Can not update info"));
        return;
    }
    AnswerTermoStored(event);
    // The row is looked up by ID, as rows may have come or gone while the viewer was open. If it
    // is no longer there, the stored values stand and no row is redrawn.
    for (int row = 0; row < m_grid->GetNumberRows(); ++row)
    {
        if (GridRowId(*m_grid, row, IR_COLUMN_ID) == id)
        {
            FillRow(row, false);
            break;
        }
    }
    db->RollbackTrans();
}

void MaIRTablePanel::OpenThermogram(wxCommandEvent&)
{
    const int row = m_grid->GetGridCursorRow();
    if (!ReadThermogram(row))
        return;
    const wxDbMechTermoData& data = *m_data;
    // When this is false, m_zone must not be used: neither its limits nor its location belong to
    // this thermogram.
    const bool inZone = ReadZone(data.conf_id);
    // The plugin is taken from the row's own module column, not from the page's current camera,
    // since thermograms of different cameras can share the grid.
    auto loader = std::make_unique<wxDeviceIRBaseFactory>(
        std::string(m_grid->GetCellValue(row, IR_COLUMN_MODULE).mb_str(wxConvLibc)));
    // Declared after loader, so it is destroyed before it: the camera's code lives in the plugin,
    // which must stay loaded until the camera is gone.
    std::unique_ptr<wxDeviceIRBase> camera(loader->IsOk() ? loader->CreateObject() : nullptr);
    if (!camera)
    {
        ShowError(_("Device plugin create error!"));
        return;
    }
    // A thermogram the camera cannot open, or opens without a picture of some size, is not shown.
    const std::vector<unsigned char>& bytes = data.GetImage();
    sIRInfo info;
    if (bytes.empty() || !camera->OpenBuffer(bytes.data(), static_cast<int>(bytes.size())) ||
        !camera->GetInfo(info) || info.width <= 0 || info.height <= 0)
    {
        // Released by hand in the same order, camera before plugin, ahead of the modal message.
        camera.reset();
        loader.reset();
        ShowError(_("Device plugin open error!"));
        return;
    }
    const wxDbMechTermoConf& zone = *m_zone;
    const sThermogramDisplay display = ThermogramDisplay(data, inZone ? &zone : nullptr);
    // The stored display settings replace those the camera took from its own file, so earlier
    // edits show again.
    camera->SetDisplaySettings(&display.isotherm, &display.palette, &display.dewPoint);
    info.comment = data.GetComment();
    info.emissivity = data.emission;
    info.distance = data.distance;
    info.humidity = data.humidity;
    info.ambient = data.temperature;
    info.DX = data.DX;
    info.DY = data.DY;
    camera->SetInfo(info);
    // Read back after SetInfo, so that the two markers below use the extremes the camera reports
    // for the stored emissivity, distance and the rest.
    camera->GetInfo(info);

    std::vector<sIRMarker> markers;
    // Tmin and Tmax have to be the first two entries, since OnSavePoints leaves out indexes 0 and
    // 1 when it stores the list.
    markers.emplace_back(TERMO_MARKER_POINT, info.minimumColumn, info.minimumRow, _("Tmin"), info.minimum,
                         _("Minimal temperature"), *wxBLUE);
    markers.emplace_back(TERMO_MARKER_POINT, info.maximumColumn, info.maximumRow, _("Tmax"), info.maximum,
                         _("Maximal temperature"), *wxRED);
    for (sIRMarker& marker : markers)
        marker.emissivity = data.emission;
    wxDbMechTermoPoints points(data.GetDb(), false);
    points.SetWhereClause("data_id=?", wxDbParams().AddULong(data.ID));
    // If the points cannot be read, the viewer still opens, with the two automatic markers alone.
    if (points.Query())
    {
        while (points.GetNext())
        {
            sIRMarker marker;
            points.ToMarker(marker);
            // The marker's statistics are worked out from the opened picture, so this has to
            // follow SetInfo.
            TermoMarkerStats(camera.get(), marker);
            markers.push_back(marker);
        }
    }
    data.GetDb()->RollbackTrans();

    wxString title = _("Thermogram: ") + m_machine->GetShortName();
    if (inZone)
        title += ", " + zone.GetLocation();
    // Plugin and camera pass to the viewer together; neither pointer may be used here afterwards.
    ShowViewer(std::move(loader), std::move(camera), title, data.ID, std::move(markers));
}
