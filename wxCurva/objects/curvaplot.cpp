/*
 * Keeps the drawing attributes of a data series, stores them in the configuration, edits them
 * through a dialog and hands them to CurvaDrawSeries. The base class draws whatever the virtual
 * Data() returns: the library's sample series for bare attributes, the plot's own m_data in
 * wxCurvaPlot. The derived class therefore overrides only the data access, its limits and Clone(),
 * and inherits saving, editing and drawing.
 */
#include "wxCurva/objects/curvaplot.h"

#include "wxCurva/dialogs/curvaplotdlg.h"
#include "wxCurva/objects/curvaconfig.h"
#include "wxCurva/objects/curvasample.h"
#include "wxCurva/objects/curvatextforms.h"

#include <wx/intl.h>

namespace
{
// The index is the style number given to GetStyleName, and the length is the count GetStyleNums
// reports, so order matters. The strings are translated at each lookup, not here.
const char* const kStyleNames[] = {"Line", "Bars", "Points", "Steps", "Bins", "Connected points"};
} // namespace

wxCurvaPlotAttr::wxCurvaPlotAttr() : m_pen(*wxBLACK_PEN)
{
}

wxCurvaPlotAttr::wxCurvaPlotAttr(const wxString& name, const wxPen& pen) : m_name(name), m_pen(pen)
{
}

wxCurvaPlotAttr::~wxCurvaPlotAttr() = default;

vData& wxCurvaPlotAttr::Data()
{
    return wxCurvaSampleData();
}

const vData& wxCurvaPlotAttr::Data() const
{
    return wxCurvaSampleData();
}

double wxCurvaPlotAttr::GetRealMin() const
{
    return wxCurvaSampleData().GetMin();
}

double wxCurvaPlotAttr::GetRealMax() const
{
    return wxCurvaSampleData().GetMax();
}

unsigned wxCurvaPlotAttr::GetStyleNums() const
{
    return WXSIZEOF(kStyleNames);
}

wxString wxCurvaPlotAttr::GetStyleName(unsigned style) const
{
    // A number past the end falls back to the line style's name: with six names, 5 is the last
    // valid index and 6 falls back. A negative int converted to unsigned becomes huge and does the
    // same.
    return wxGetTranslation(
        kStyleNames[style < WXSIZEOF(kStyleNames) ? style : unsigned(wxCURVA_STYLE_LINE)]);
}

int wxCurvaPlotAttr::GetStyle() const
{
    return m_style;
}

void wxCurvaPlotAttr::SetStyle(int style)
{
    m_style = style;
}

bool wxCurvaPlotAttr::Save()
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    // The keys are relative, so they land in the configuration's current group; Load must run with
    // the same group selected to find them.
    config->Write("Visible", m_visible);
    config->Write("ID", m_id);
    config->Write("Style", GetStyle());
    config->Write("Name", m_name);
    config->Write("Unit", m_unit);
    config->Write("Description", m_desc);
    config->Write("Pen", PenToString(m_pen));
    return true;
}

bool wxCurvaPlotAttr::Load()
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    m_visible = config->ReadBool("Visible", true);
    m_id = config->ReadLong("ID", 0);
    SetStyle(config->ReadLong("Style", 0));
    m_name = config->Read("Name", wxString());
    m_unit = config->Read("Unit", wxString());
    m_desc = config->Read("Description", wxString());
    m_pen = StringToPen(config->Read("Pen", "0,0,0,1,100,132"));
    return true;
}

// The dialog edits a clone; only the attributes come back, so the plot's data is never written.
int wxCurvaPlotAttr::SetupDlg(wxWindow* parent)
{
    wxPlotAttrDlg dialog(parent, *this, _("Set Plot Attributes"));
    const int result = dialog.ShowModal();
    // The qualified call picks the base assignment, which copies the attribute members alone even
    // when this object is a wxCurvaPlot.
    if (result == wxID_OK)
        wxCurvaPlotAttr::operator=(dialog.GetAttr());
    return result;
}

wxCurvaPlotAttr* wxCurvaPlotAttr::Clone() const
{
    return new wxCurvaPlotAttr(*this);
}

void wxCurvaPlotAttr::Draw(wxDC* dc, const wxRect& area, const wxCurvaAxis& x, const wxCurvaAxis& y) const
{
    // Data() and GetStyle() are virtual, so a derived plot supplies its own series here.
    // Visibility is not tested: m_visible does not affect this call.
    CurvaDrawSeries(dc, area, x, y, Data(), m_pen, GetStyle());
}

wxCurvaPlot::wxCurvaPlot() = default;

// The named parameter is an lvalue, so without std::move the series would be copied.
wxCurvaPlot::wxCurvaPlot(const wxCurvaPlotAttr& attr, vData&& data)
    : wxCurvaPlotAttr(attr), m_data(std::move(data))
{
}

wxCurvaPlot::wxCurvaPlot(const wxCurvaPlotAttr& attr, const vData& data) : wxCurvaPlotAttr(attr), m_data(data)
{
}

// Callers pass y before x, but the series takes x first.
wxCurvaPlot::wxCurvaPlot(const wxCurvaPlotAttr& attr, unsigned n, const double* y, const double* x)
    : wxCurvaPlotAttr(attr), m_data(x, y, n, 1)
{
}

wxCurvaPlot::wxCurvaPlot(const wxCurvaPlotAttr& attr, unsigned n, const double* y, double dx, double x0)
    : wxCurvaPlotAttr(attr), m_data(dx, x0, y, n, 1)
{
}

wxCurvaPlot::wxCurvaPlot(const wxString& name, vData&& data, const wxPen& pen)
    : wxCurvaPlotAttr(name, pen), m_data(std::move(data))
{
}

wxCurvaPlot::wxCurvaPlot(const wxString& name, const vData& data, const wxPen& pen)
    : wxCurvaPlotAttr(name, pen), m_data(data)
{
}

wxCurvaPlot::wxCurvaPlot(const wxString& name, unsigned n, const double* y, const double* x, const wxPen& pen)
    : wxCurvaPlotAttr(name, pen), m_data(x, y, n, 1)
{
}

wxCurvaPlot::wxCurvaPlot(const wxString& name, unsigned n, const double* y, double dx, double x0,
                         const wxPen& pen)
    : wxCurvaPlotAttr(name, pen), m_data(dx, x0, y, n, 1)
{
}

wxCurvaPlot::~wxCurvaPlot() = default;

vData& wxCurvaPlot::Data()
{
    return m_data;
}

const vData& wxCurvaPlot::Data() const
{
    return m_data;
}

double wxCurvaPlot::GetRealMin() const
{
    return m_data.GetMin();
}

double wxCurvaPlot::GetRealMax() const
{
    return m_data.GetMax();
}

wxCurvaPlotAttr* wxCurvaPlot::Clone() const
{
    // The caller owns the copy, which carries the series as well as the attributes; the virtual
    // destructor allows deletion through the base pointer.
    return new wxCurvaPlot(*this);
}
