// wxMachineReport: what both reports share: the report file of its own stamp, the pictures named after it,
// the values every report carries, and the template expanded into the viewer.
#include "RotorNode/machine/machine_report.h"

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/nodebase/node_plant.h"
#include "wxCurva/control/chartbase.h"
#include "wxCurva/objects/curvaformat.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/ui/scalar_states_map.h"
#include "wxUtils/html_escape.h"
#include "wxUtils/program_folder.h"
#include "wxUtils/report_header.h"
#include "wxUtils/reportview.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/toplevel.h>

#include <limits>

namespace
{
// The width in pixels that report charts are drawn to, whatever the size of their frames.
constexpr double kChartPictureWidth = 680;
} // namespace

// The two placeholders are filled by AddOwnTagsParams in this order, the machine's ID and then the
// name pattern; change both functions together.
wxString OwnTagsWhere()
{
    return "EquipmentID = ? AND ShortName NOT LIKE ?";
}

// For machine 12 the pattern is 12\_V\_%, so a tag 12_V_3 is left out while 12AVB stays.
void AddOwnTagsParams(wxDbParams& params, SQLUINTEGER machineId)
{
    // The point tags' prefix "<ID>_V_" with its underscores taken literally.
    params.AddULong(machineId).AddText(wxString::Format("%u\\_V\\_%%", machineId));
}

wxString FormatParameter(const wxString& format, double value)
{
    wxString plain;
    // The format is stored text, so it reaches printf only after the check. When refused, plain is
    // replaced whole, and 7.26 becomes 7.3.
    if (!CheckNumberFormat(format, false, plain))
        plain = "%.1f";
    return wxString::Format(plain, value);
}

// The node is held by reference and its machine and connection as plain pointers, so all of them
// must outlive the report.
wxMachineReport::wxMachineReport(wxRotorNode& node, const wxString& reportDir)
    : m_node(node), m_machine(node.GetMachine()), m_db(node.m_db),
      m_output(reportDir.empty() ? GetReportDir(kProductName) : reportDir)
{
}

// Defaulted here because the header only declares wxScalarStatesMap, and the unique_ptr needs the
// full type to delete it.
wxMachineReport::~wxMachineReport() = default;

wxString wxMachineReport::GetTemplateDir()
{
    return GetProgramFolder() + "/Report";
}

bool wxMachineReport::Begin(const wxString& templateName)
{
    m_templateFile = GetTemplateDir() + "/" + templateName + ".html";
    // Checked before the report file is reserved, so a missing template leaves nothing to remove.
    if (!wxFileName::IsFileReadable(m_templateFile))
        return false;
    m_states = std::make_unique<wxScalarStatesMap>(m_db, 16);
    // One time serves both the file's stamp and the header, so the two agree.
    const wxDateTime now = wxDateTime::Now();
    if (!m_output.Reserve("Mech_", now))
        return false;
    SetReportHeader(m_maps, now);
    return true;
}

bool wxMachineReport::Finish()
{
    // Relies on Begin having set the template path and reserved the file.
    return m_output.Write(m_templateFile, m_maps);
}

void wxMachineReport::Discard()
{
    m_output.Discard();
}

void wxMachineReport::Show(wxWindow* parent)
{
    m_output.Show(parent);
}

void wxMachineReport::SetMachineValues()
{
    // Names are free text and go into HTML, hence the escaping here and for the other texts below.
    m_maps.SetValue("NAME", HtmlEscape(m_node.GetShortName()));
    wxString standard;
    // Left as it is when the machine's class is not found: no class then, not ", class 0".
    constexpr int kNoClass = std::numeric_limits<int>::min();
    int classNumber = kNoClass;
    m_machine->GetStandard(standard, classNumber);
    m_maps.SetValue("STANDARD", HtmlEscape(standard));
    m_maps.SetValue("CLASS", classNumber != kNoClass ? wxString::Format("%d", classNumber) : wxString());
    m_maps.SetValue("LIMIT_PREV", wxString::Format("%.1lf", m_machine->Hi));
    m_maps.SetValue("LIMIT_ALARM", wxString::Format("%.1lf", m_machine->HiHi));
}

void wxMachineReport::SetClosingValues()
{
    m_maps.SetValue("PLANT", HtmlEscape(GetNodePlant(m_node)));
    m_maps.SetValue("OPER", HtmlEscape(m_machine->GetMaster()));
    m_maps.SetValue("OPER_TECH", HtmlEscape(m_machine->GetMasterVibro()));
    // Taken anew, so it can be later than the time Begin used; %x %X follow the locale.
    m_maps.SetValue("TODAY", wxDateTime::Now().Format("%x %X"));
}

void wxMachineReport::AddState(const wxString& group, SQLUINTEGER state, const wxString& stateKey,
                               const wxString& colourKey)
{
    // Find also selects the entry that GetName and GetColour read below. Begin must have created
    // the map before this is called.
    if (!m_states->Find(static_cast<int>(state)))
        return;
    const wxString name = HtmlEscape(m_states->GetName());
    const wxString colour = m_states->GetColour().GetAsString(wxC2S_HTML_SYNTAX);
    if (group.empty())
    {
        m_maps.SetValue(stateKey, name);
        m_maps.SetValue(colourKey, colour);
        return;
    }
    // A group may want the colour alone; an empty stateKey then skips the name.
    if (!stateKey.empty())
        m_maps.AddListValue(group, stateKey, name);
    m_maps.AddListValue(group, colourKey, colour);
}

bool wxMachineReport::SavePicture(const wxBitmap& bitmap, const wxString& suffix, wxString& fileName)
{
    // Looked up first so that the handler is added only once; wxImage owns it from then on.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // Handed back without the folder, and set even when saving fails, so callers must go by the
    // return value.
    fileName = m_output.GetStamp() + suffix;
    const wxString path = m_output.GetFolder() + "/" + fileName;
    if (!bitmap.IsOk() || !bitmap.SaveFile(path, wxBITMAP_TYPE_PNG))
        return false;
    // Listed only once saved, so the output does not count a picture that was not written.
    m_output.AddPicture(path);
    return true;
}

bool wxMachineReport::SaveChart(wxCurvaBase& chart, wxTopLevelWindow& frame, const wxString& suffix,
                                wxString& fileName)
{
    frame.Layout();
    const int width = frame.GetSize().x;
    // Guards the division below.
    if (width <= 0)
        return false;
    // A frame 1360 wide gives 680 / 1360 = 0.5. The same factor goes to both axes, which keeps the
    // chart's proportions.
    const double scale = kChartPictureWidth / width;
    // The bitmap is ours to delete and may be null, which the return below tests before using it.
    const std::unique_ptr<wxBitmap> bitmap(chart.CreateBitmap(scale, scale));
    return bitmap && SavePicture(*bitmap, suffix, fileName);
}
