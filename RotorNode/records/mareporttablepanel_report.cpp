// MaReportTablePanel: the HTML report of a stored report, with the values every page's report carries and
// the row's photo beside it.
#include "RotorNode/records/mareporttablepanel.h"

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/nodebase/node_plant.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxUtils/html_escape.h"
#include "wxUtils/program_folder.h"
#include "wxUtils/report_header.h"
#include "wxUtils/report_pictures.h"
#include "wxUtils/reportview.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

namespace
{
// The values of the suite's report header that a page passes on: its language, maker and version.
void AddHeaderValues(OffrouteDataBase::ExtraValues& values)
{
    wxHTMLMaps header;
    SetReportHeader(header, wxDateTime::Now());
    for (const char* name : {"LANG", "VENDOR", "VENDOR_WWW", "PROG_NAME", "VERSION"})
    {
        if (const wxString* value = header.FindValue(name))
            values[name] = *value;
    }
}
} // namespace

wxString MaReportTablePanel::WriteReport(wxArrayString& files, const wxString& dir)
{
    wxBusyCursor busy;
    const wxString folder = dir.empty() ? GetReportDir(kProductName) : dir;
    wxDbMechanism* machine = m_node->GetMachine();

    ExtraValues values;
    AddHeaderValues(values);
    values["MACHINE"] = HtmlEscape(m_node->GetShortName());
    values["PLANT"] = HtmlEscape(GetNodePlant(*m_node));
    values["OPER"] = HtmlEscape(machine->GetMaster());
    values["OPER_TECH"] = HtmlEscape(m_master);
    values["EXECUTOR"] = HtmlEscape(m_table->GetMaster());

    const wxString stamp = wxDateTime::Now().Format("%d%m%Y_%H%M%S");
    if (m_table->image_size > 0)
    {
        if (const std::unique_ptr<wxBitmap> photo = m_table->GetPhoto(-1, -1))
        {
            const wxString name = wxString::Format("%u_", m_table->ID) + stamp + "_photo.jpg";
            if (photo->ConvertToImage().SaveFile(folder + "/" + name, wxBITMAP_TYPE_JPEG))
            {
                values["HAS_PHOTO"] = "yes";
                values["PHOTOIMAGE"] = name;
                files.Add(folder + "/" + name);
            }
        }
    }

    const wxString base = folder + "/" + m_kind.reportPrefix + m_table->GetTime().Format("%d%m%Y_%H%M%S");
    const wxString templateName = PrepareReport(folder, base, values, files);
    if (templateName.empty())
        return wxString();
    const wxString reportFile = base + ".html";
    const wxString templateFile = GetProgramFolder() + "/Report/" + templateName + ".html";
    bool written = false;
    {
        wxFileInputStream input(templateFile);
        if (!input.IsOk())
            return wxString();
        wxFileOutputStream output(reportFile);
        written = input.IsOk() && output.IsOk() && m_table->GetRecord().FillReport(input, output, &values);
        // The viewer reads the report: it is closed first.
        written = output.Close() && written;
    }
    if (!written)
        return wxString();
    // The pictures of the report folder that the report shows (the logo, the alignment's scheme) go beside
    // the report, shared by the reports there and so not among this report's own files.
    CopyLinkedPictures(reportFile, GetProgramFolder() + "/Report", reportFile);
    return reportFile;
}
