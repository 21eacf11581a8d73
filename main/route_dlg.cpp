/*
 * The constructor copies the current row of the caller's routes table into the controls, and OnOK
 * writes the controls back into that same row. The edits live only in the controls until then, so
 * cancelling leaves the row as it was. Nothing here stores the row in the database: that is left
 * to the caller once the modal dialog has returned wxID_OK.
 */
#include "main/route_dlg.h"

#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/routes/db_resource.h"
#include "wxUtils/program_folder.h"
#include "wxUtils/settingsui.h"

#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// clang-format off
wxBEGIN_EVENT_TABLE(wxRouteDlg, wxDialog)
    EVT_BUTTON(wxID_OK, wxRouteDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

wxRouteDlg::wxRouteDlg(wxDbRoutes* routes, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, routes->ID != 0 ? _("Route properties") : _("Create route")),
      m_routes(routes)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Properties"));
    wxWindow* area = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(3, 2, 4, 4);
    grid->AddGrowableCol(1);

    m_name = new wxTextCtrl(area, wxID_ANY, routes->GetShortName(), wxDefaultPosition, wxSize(240, -1));
    m_name->SetMaxLength(30);
    m_description = new wxTextCtrl(area, wxID_ANY, routes->GetLongName());
    m_description->SetMaxLength(64);
    m_device = new wxChoice(area, wxID_ANY);
    // The fields exist before their labels, so the tab order follows their creation: name,
    // description, device.
    const struct
    {
        const wxString label;
        wxWindow* field;
    } rows[] = {{_("Name:"), m_name}, {_("Description:"), m_description}, {_("Device:"), m_device}};
    for (const auto& row : rows)
    {
        grid->Add(new wxStaticText(area, wxID_ANY, row.label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(row.field, 0, wxEXPAND);
    }
    box->Add(grid, 1, wxEXPAND | wxALL, 4);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(box, 1, wxEXPAND | wxALL, 4);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(top);
    // The dialog is fitted while the choice is still empty, so long device names do not widen it.
    FillDevices();
}

void wxRouteDlg::FillDevices()
{
    SQLUINTEGER wanted = m_routes->dev_id;
    if (wanted == 0)
    {
        const wxVariant setting = wxSettingsUI::GetValue("Default collector");
        long id = 0;
        // Negative values must not reach the cast: -1 would become 4294967295.
        if (!setting.IsNull() && setting.Convert(&id) && id > 0)
            wanted = static_cast<SQLUINTEGER>(id);
    }
    // A table of its own: the route's device row stays as the route read it.
    wxDbDeviceM devices(m_routes->GetDb(), false);
    devices.SetWhereClause(wxString::Format("Type=%d", DEVICE_ROUTE_COLLECTOR));
    // Stays 0, the first entry, when the wanted device is not listed. With devices 3, 5 and 9 and
    // the module of 5 absent, 9 is entry 1, while a wanted 5 selects entry 0, device 3.
    int chosen = 0;
    if (devices.Query())
    {
        while (devices.GetNext())
        {
            const wxString path = GetProgramModulePath(devices.GetPluginFileName());
            if (path.empty() || !wxFileExists(path))
                continue;
            // The client data is the device ID itself cast to a pointer, so nothing is owned or
            // freed; OnOK casts it back.
            const int entry = m_device->Append(devices.GetLongName(),
                                               reinterpret_cast<void*>(static_cast<wxUIntPtr>(devices.ID)));
            if (devices.ID == wanted)
                chosen = entry;
        }
    }
    if (!m_device->IsEmpty())
        m_device->SetSelection(chosen);
}

void wxRouteDlg::OnOK(wxCommandEvent&)
{
    StringToDbBuffer(*m_routes, m_name->GetValue(), m_routes->ShortName);
    StringToDbBuffer(*m_routes, m_description->GetValue(), m_routes->LongName);
    const int entry = m_device->GetSelection();
    m_routes->dev_id = entry == wxNOT_FOUND ? 0
                                            : static_cast<SQLUINTEGER>(reinterpret_cast<wxUIntPtr>(
                                                  m_device->GetClientData(static_cast<unsigned>(entry))));
    // The event is not skipped, so wxDialog's own OK handling does not run and this call closes
    // the dialog.
    EndModal(wxID_OK);
}
