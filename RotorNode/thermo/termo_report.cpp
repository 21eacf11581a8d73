// wxTermoReport: the report's values, the pictures of each thermogram and its points; the charts are
// termo_report_charts.cpp.
#include "RotorNode/thermo/termo_report.h"

#include "RotorNode/nodebase/node_plant.h"
#include "RotorNode/nodebase/treenodebase.h"
#include "RotorNode/thermo/db_termoconf.h"
#include "RotorNode/thermo/db_termodata.h"
#include "RotorNode/thermo/db_termophoto.h"
#include "RotorNode/thermo/db_termopoints.h"
#include "RotorNode/thermo/ir_palettes.h"
#include "RotorNode/thermo/marker_draw.h"
#include "RotorNode/thermo/marker_stats.h"
#include "RotorNode/thermo/termo_limits.h"
#include "RotorNode/thermo/termo_params.h"
#include "RotorNode/thermo/thermogram_display.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxUtils/html_escape.h"
#include "wxUtils/program_folder.h"
#include "wxUtils/report_header.h"
#include "wxUtils/reportview.h"

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <memory>

namespace
{
const char* const kTemplateName = "Resource_Template_IRs";
const char* const kGroup = "IR";

// An invalid colour gives an empty text, so the page gets no colour for it.
wxString HtmlColour(const wxColour& colour)
{
    return colour.IsOk() ? colour.GetAsString(wxC2S_HTML_SYNTAX) : wxString();
}

wxString Degrees(double value)
{
    return wxString::Format(L"%.1lf\u00b0C", value);
}

wxString SizeText(const wxBitmap& bitmap)
{
    return bitmap.IsOk() ? wxString::Format("%dx%d", bitmap.GetWidth(), bitmap.GetHeight()) : wxString("0x0");
}

// The ID a page lists as text: a whole number, never a part of a statement.
bool ParseId(const wxString& text, SQLUINTEGER& id)
{
    // ToULong refuses text with anything after the number. The upper limit matters where unsigned
    // long has 64 bits, since the cast would otherwise cut a larger number down to a different ID.
    unsigned long value = 0;
    if (!text.ToULong(&value) || value == 0 || value > 0xFFFFFFFFul)
        return false;
    id = static_cast<SQLUINTEGER>(value);
    return true;
}
} // namespace

wxTermoReport::wxTermoReport(wxTreeNodeBase& node, const wxDbMechanism& machine, const TermoParams& params,
                             wxScalarStatesMap* states, const wxString& reportDir)
    : m_node(node), m_machine(machine), m_params(params), m_states(states), m_db(node.m_db),
      m_output(reportDir.empty() ? GetReportDir(kProductName) : reportDir)
{
}

wxTermoReport::~wxTermoReport() = default;

// Enlarges a thermal picture narrower than the visual one and shrinks one wider than the report
// allows. A width of 320 beside a visual of 640 gives 200 percent. Without a visual picture the
// second width is 0 and nothing is enlarged. The first width must be above 0, as it is the
// divisor.
int wxTermoReport::ThermalZoom(int width, int visualWidth)
{
    if (width < visualWidth)
        return visualWidth * 100 / width;
    if (width > termoReportPictureWidth)
        return termoReportPictureWidth * 100 / width;
    return 100;
}

// Fills the value maps and then writes the page from the template. The template is checked before
// an output is reserved, so a missing one leaves nothing behind.
bool wxTermoReport::Write(wxWindow* parent, const wxArrayString& ids, const wxArrayString& drivers)
{
    const wxBusyCursor busy;
    const wxString templateFile = GetProgramFolder() + "/Report/" + kTemplateName + ".html";
    if (!wxFileName::IsFileReadable(templateFile))
        return false;
    m_start = wxDateTime::Now();
    if (!m_output.Reserve("Thermography_", m_start))
        return false;

    SetReportHeader(m_maps, m_start);
    m_maps.SetValue("MULTIPAL", "true");
    m_maps.SetValue("PLANT", HtmlEscape(GetNodePlant(m_node)));
    m_maps.SetValue("OPER", HtmlEscape(m_machine.GetMaster()));
    m_maps.SetValue("OPER_TECH", HtmlEscape(m_machine.GetMasterTermo()));
    // IDs and drivers belong together by position; surplus entries of the longer list are ignored.
    const size_t count = std::min(ids.size(), drivers.size());
    // The result is not used: a thermogram that cannot be read is left out and the report goes on
    // with the next.
    for (size_t n = 0; n < count; ++n)
        AddThermogram(parent, static_cast<int>(n), ids[n], drivers[n]);
    m_camera.Release();

    return m_output.Write(templateFile, m_maps);
}

void wxTermoReport::Show(wxWindow* parent)
{
    m_output.Show(parent);
}

// Adds one thermogram with its pictures, points and charts. All checks that can fail come before
// the first value is added, so a refused thermogram leaves no partial row in the maps.
bool wxTermoReport::AddThermogram(wxWindow* parent, int n, const wxString& id, const wxString& driver)
{
    wxDeviceIRBase* camera = m_camera.Use(driver);
    SQLUINTEGER key = 0;
    if (!camera || !ParseId(id, key))
        return false;
    wxDbMechTermoData data(m_db, false);
    data.SetWhereClause("ID=?", wxDbParams().AddULong(key));
    if (!data.Query() || !data.FetchNext() || data.size == 0)
        return false;
    // The zone is optional. It stays null when the record names none or it cannot be read, and the
    // report then goes without its location and its limit colours.
    std::unique_ptr<wxDbMechTermoConf> zone;
    if (data.conf_id != 0)
    {
        zone = std::make_unique<wxDbMechTermoConf>(m_db, false);
        zone->SetWhereClause("id=?", wxDbParams().AddULong(data.conf_id));
        if (!zone->Query() || !zone->GetNext())
            zone.reset();
    }
    if (!camera->OpenBuffer(data.GetImage().data(), static_cast<int>(data.GetImage().size())))
        return false;

    const sThermogramDisplay display = ThermogramDisplay(data, zone.get());
    camera->SetDisplaySettings(&display.isotherm, &display.palette, &display.dewPoint);

    sIRInfo info;
    // Reading first keeps the fields the database does not hold, such as the serial number. The
    // stored measuring conditions are then set, and the second read fetches what the camera
    // reports with them, including the extremes DrawPoints marks.
    camera->GetInfo(info);
    info.comment = data.GetComment();
    info.emissivity = data.emission;
    info.distance = data.distance;
    info.humidity = data.humidity;
    info.ambient = data.temperature;
    camera->SetInfo(info);
    camera->GetInfo(info);
    // Every later step divides by the thermal picture's size.
    wxBitmap thermal = camera->GetThermalBitmap(100, wxIMAGE_QUALITY_HIGH, 0);
    if (info.width <= 0 || info.height <= 0 || !thermal.IsOk() || thermal.GetWidth() <= 0 ||
        thermal.GetHeight() <= 0)
        return false;

    // The ID in front keeps the picture names of different thermograms in one report apart, as
    // they share the same stamp.
    const wxString base = wxString::Format("%u_", key) + m_output.GetStamp();
    const wxString photo = SavePhoto(key, base);

    wxBitmap visual = camera->GetVisualBitmap(100, wxIMAGE_QUALITY_HIGH);
    // Taken before the picture is reduced, so the page states the full size. The thermal size is
    // noted before its zoom for the same reason.
    const wxString visualSize = SizeText(visual);
    if (visual.IsOk() && visual.GetWidth() > termoReportPictureWidth)
        visual =
            camera->GetVisualBitmap(termoReportPictureWidth * 100 / visual.GetWidth(), wxIMAGE_QUALITY_HIGH);
    const wxString visualFile = SavePicture(visual, base, "_vis.jpg", wxBITMAP_TYPE_JPEG);
    // A visual picture that could not be saved counts as width 0, so the thermal one is not
    // enlarged to match it.
    const int visualWidth = visualFile.empty() ? 0 : visual.GetWidth();

    const wxString thermalSize = SizeText(thermal);
    const int zoom = ThermalZoom(thermal.GetWidth(), visualWidth);
    // The camera renders the picture again at the new zoom, so the finished bitmap is not
    // stretched.
    if (zoom != 100)
        thermal = camera->GetThermalBitmap(zoom, wxIMAGE_QUALITY_HIGH, 0);

    // The third thermogram gets the groups 1_2 and 2_2. Its row stores these names, which ties it
    // to its own points and charts even when an earlier thermogram was left out.
    const wxString pointGroup = wxString::Format("1_%d", n);
    const wxString chartGroup = wxString::Format("2_%d", n);
    wxString name = m_node.GetShortName();
    if (zone)
        name += ", " + zone->GetLocation();
    // Has to run before the thermal picture is saved, because it draws the markers into that
    // bitmap. It returns the markers that AddCharts is to handle.
    const std::vector<sIRMarker> charted =
        DrawPoints(*camera, thermal, zoom, info, key, zone.get(), pointGroup);
    const wxString thermalFile = SavePicture(thermal, base, "_ir.png", wxBITMAP_TYPE_PNG);
    AddCharts(parent, *camera, info, name, charted, base, chartGroup);

    // Every name gets a value in every row: the template pairs a group's values by their position.
    const std::pair<const char*, wxString> values[] = {
        {"1_i", pointGroup},
        {"2_i", chartGroup},
        {"NAME", HtmlEscape(name)},
        {"FILE_NAME", HtmlEscape(data.GetFileName())},
        {"DATE", info.date.IsValid() ? info.date.Format("%x %X") : wxString()},
        {"EXECUTOR", HtmlEscape(data.GetMaster())},
        {"MODEL", HtmlEscape(camera->GetModel())},
        {"SN", HtmlEscape(info.serial)},
        {"SDK_VERSION", HtmlEscape(camera->GetSDKVersion())},
        {"EMISSION", wxString::Format("%.0lf %%", info.emissivity * 100)},
        {"DISTANCE", wxString::Format("%.2lf m", info.distance)},
        {"HUMIDITY", wxString::Format("%.0lf %%", info.humidity * 100)},
        {"TEMPERATURE", Degrees(info.ambient)},
        {"DEWPOINT", Degrees(camera->GetDewPoint())},
        {"COMMENT", HtmlEscape(data.GetComment())},
        {"PTMIN", Degrees(display.palette.minimum)},
        {"PTMAX", Degrees(display.palette.maximum)},
        {"PALETTE", HtmlEscape(IRPaletteName(display.palette.index))},
        {"TISO", display.isotherm.use ? Degrees(display.isotherm.low) + " - " + Degrees(display.isotherm.high)
                                      : _("No")},
        {"CISO", HtmlColour(display.isotherm.use ? display.isotherm.colour : *wxWHITE)},
        {"TDEW", display.dewPoint.use ? Degrees(camera->GetDewPoint()) : _("No")},
        {"CDEW", HtmlColour(display.dewPoint.use ? display.dewPoint.colour : *wxWHITE)},
        {"HAS_PHOTO", photo.empty() ? wxString() : wxString("yes")},
        {"PHOTOIMAGE", photo},
        {"VISUALIMAGE", visualFile},
        {"IMAGESIZE", visualSize},
        {"TIMAGESIZE", thermalSize},
        {"TERMOIMAGE", thermalFile},
    };
    for (const auto& value : values)
        m_maps.AddListValue(kGroup, value.first, value.second);
    return true;
}

// An empty name means there is no photo or it could not be saved, and HAS_PHOTO then stays empty
// as well.
wxString wxTermoReport::SavePhoto(SQLUINTEGER id, const wxString& base)
{
    wxDbMechTermoPhoto photo(m_db, false);
    photo.SetWhereClause("ID=?", wxDbParams().AddULong(id));
    if (!photo.Query() || !photo.FetchNext())
        return wxString();
    const std::unique_ptr<wxBitmap> picture = photo.GetBitmap(-1, -1);
    return picture ? SavePicture(*picture, base, "_photo.jpg", wxBITMAP_TYPE_JPEG) : wxString();
}

// Draws each marker into the thermal picture and adds its row to the point table in the same step,
// so the picture and the table list the same markers.
std::vector<sIRMarker> wxTermoReport::DrawPoints(wxDeviceIRBase& camera, wxBitmap& thermal, int zoom,
                                                 const sIRInfo& info, SQLUINTEGER id,
                                                 const wxDbMechTermoConf* zone, const wxString& group)
{
    // The bitmap stays selected into this context until the method returns, and only then can the
    // caller save it.
    wxMemoryDC dc(thermal);
    const wxFont font = *wxNORMAL_FONT;
    const auto draw = [&](const sIRMarker& marker, int x, int y, bool automatic)
    {
        DrawTermoMarker(dc, marker, false, zoom, m_params.ShowMarkerTemp, font);
        // A single point has no range, so its minimum and maximum are left blank. The blanks are
        // still added, because a missing value would shift the later rows of that column.
        const bool point = automatic || marker.type == TERMO_MARKER_POINT;
        m_maps.AddListValue(group, "POINT", HtmlEscape(marker.name));
        m_maps.AddListValue(group, "X", wxString::Format("%d", x));
        m_maps.AddListValue(group, "Y", wxString::Format("%d", y));
        m_maps.AddListValue(group, "TMEAN", wxString::Format("%.1lf", marker.mean));
        m_maps.AddListValue(group, "TMIN", point ? wxString() : wxString::Format("%.1lf", marker.min));
        m_maps.AddListValue(group, "TMAX", point ? wxString() : wxString::Format("%.1lf", marker.max));
        m_maps.AddListValue(group, "COMMENT", HtmlEscape(marker.comment));
        AddPointColours(group, marker, zone, automatic);
    };
    const sIRMarker low(TERMO_MARKER_POINT, info.minimumColumn, info.minimumRow, _("Tmin"), info.minimum,
                        _("Minimal temperature"), *wxBLUE);
    const sIRMarker high(TERMO_MARKER_POINT, info.maximumColumn, info.maximumRow, _("Tmax"), info.maximum,
                         _("Maximal temperature"), *wxRED);
    // The coldest and hottest spots come first, taken from the camera's information. They are not
    // in the stored points and get no chart.
    draw(low, low.x, low.y, true);
    draw(high, high.x, high.y, true);

    std::vector<sIRMarker> charted;
    wxDbMechTermoPoints points(m_db, false);
    points.SetWhereClause("data_id=?", wxDbParams().AddULong(id));
    // If the points cannot be read, the two extremes stay in the table and there is nothing to
    // chart.
    if (!points.Query())
        return charted;
    while (points.FetchNext())
    {
        sIRMarker marker;
        points.ToMarker(marker);
        // The statistics are computed before drawing, because the row prints mean, minimum and
        // maximum from the marker.
        TermoMarkerStats(&camera, marker);
        draw(marker, static_cast<int>(points.x), static_cast<int>(points.y), false);
        if (marker.type != TERMO_MARKER_POINT)
            charted.push_back(marker);
    }
    return charted;
}

// Adds the cell colours of one table row. Limit colours need a zone to compare with, so without
// one the mean gets no colour.
void wxTermoReport::AddPointColours(const wxString& group, const sIRMarker& marker,
                                    const wxDbMechTermoConf* zone, bool automatic)
{
    const wxString white = HtmlColour(*wxWHITE);
    if (zone)
        m_maps.AddListValue(group, "CTMEAN",
                            HtmlColour(TermoLimitColour(m_states, marker.mean, *zone, nullptr)));
    // White goes with the blank minimum and maximum cells of a point; lines, boxes and polygons
    // get each value judged against the zone's limits.
    if (automatic || (zone && marker.type == TERMO_MARKER_POINT))
    {
        m_maps.AddListValue(group, "CTMIN", white);
        m_maps.AddListValue(group, "CTMAX", white);
    }
    else if (zone)
    {
        m_maps.AddListValue(group, "CTMIN",
                            HtmlColour(TermoLimitColour(m_states, marker.min, *zone, nullptr)));
        m_maps.AddListValue(group, "CTMAX",
                            HtmlColour(TermoLimitColour(m_states, marker.max, *zone, nullptr)));
    }
}

// Returns the bare file name for use in the page, or an empty text if the bitmap is invalid or
// saving fails. Callers treat the empty text as no picture.
wxString wxTermoReport::SavePicture(const wxBitmap& bitmap, const wxString& base, const wxString& suffix,
                                    wxBitmapType type)
{
    if (!bitmap.IsOk())
        return wxString();
    const wxString name = base + suffix;
    const wxString path = m_output.GetFolder() + "/" + name;
    // Silences the messages wxWidgets would log for a failed save, as the empty result already
    // reports it.
    const wxLogNull quiet;
    if (!bitmap.ConvertToImage().SaveFile(path, type))
        return wxString();
    // Registered with its full path, and only once the file has really been written.
    m_output.AddPicture(path);
    return name;
}

// Shows the report only if it was written, so a missing template or a failed output ends without
// any window.
void MakeTermoReport(wxWindow* parent, wxTreeNodeBase& node, const wxDbMechanism& machine,
                     const TermoParams& params, wxScalarStatesMap* states, const wxArrayString& ids,
                     const wxArrayString& drivers)
{
    wxTermoReport report(node, machine, params, states);
    if (report.Write(parent, ids, drivers))
        report.Show(parent);
}
