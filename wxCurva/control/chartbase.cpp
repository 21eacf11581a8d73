// The chart's construction, copying and model: axes, plots and their axis numbers, lines and free objects.

#include "wxCurva/control/chartbase.h"

#include "wxCurva/dialogs/curvaattrdlg.h"

#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>

namespace
{
wxFont GuiFont()
{
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
}

wxPen DottedGridPen()
{
    return wxPen(*wxLIGHT_GREY, 1, wxPENSTYLE_DOT);
}

// Shared by the deletions of lines, texts, curves and images. Objects behind the erased one move
// down a place, so indices and references a caller held to them no longer fit.
template <class T>
bool EraseAt(std::vector<T>& items, unsigned i)
{
    if (i >= items.size())
        return false;
    items.erase(items.begin() + i);
    return true;
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxCurvaBase, wxWindow)
    EVT_MOUSEWHEEL(wxCurvaBase::OnMouseWheel)
    EVT_CONTEXT_MENU(wxCurvaBase::OnContextMenu)
    EVT_ENTER_WINDOW(wxCurvaBase::OnEnterWindow)
    EVT_MOUSE_EVENTS(wxCurvaBase::OnMouse)
    EVT_KEY_DOWN(wxCurvaBase::OnKeyDown)
    EVT_KEY_UP(wxCurvaBase::OnKeyUp)
    EVT_PAINT(wxCurvaBase::OnPaint)
    EVT_SIZE(wxCurvaBase::OnSize)
    EVT_SET_FOCUS(wxCurvaBase::OnSetFocus)
    EVT_KILL_FOCUS(wxCurvaBase::OnKillFocus)
wxEND_EVENT_TABLE()
// clang-format on

wxCurvaBase::wxCurvaBase(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxWindow(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS),
      m_title(wxString(), wxPoint(0, 0), GuiFont(), *wxWHITE, *wxBLACK, wxTRANSPARENT, wxCURVA_ALIGN_HCENTRE,
              0),
      m_axisX(wxString(), *wxBLACK_PEN, DottedGridPen()),
      m_legend(GuiFont(), *wxWHITE, *wxBLACK, wxTRANSPARENT, 0)
{
    Init();
}

// The copy starts as a sibling window under the same parent. Axes and plots are held by
// unique_ptr, so each is duplicated rather than shared.
wxCurvaBase::wxCurvaBase(wxCurvaBase& other)
    : wxWindow(other.GetParent(), wxID_ANY, other.GetPosition(), other.GetSize(), other.GetWindowStyle()),
      m_margins(other.m_margins), m_title(other.m_title), m_axisX(other.m_axisX), m_legend(other.m_legend)
{
    Init();
    // The Y axes go in before the plots, because AddPlot throws a plot away while the chart has no
    // Y axis.
    for (const auto& axis : other.m_axesY)
        m_axesY.push_back(std::make_unique<wxCurvaAxis>(*axis));
    for (unsigned i = 0; i < other.PlotNums(); ++i)
    {
        AddPlot(other.m_plots[i]->Clone());
        // AddPlot binds each plot to axis 0, so the real number is set afterwards, and only if the
        // plot was accepted and that axis exists here.
        if (i < PlotNums() && other.m_plotAxes[i] < static_cast<int>(AxisYNums()))
            m_plotAxes[i] = other.m_plotAxes[i];
    }
    CopyAttributes(other);
}

void wxCurvaBase::Init()
{
    SetBackgroundColour(*wxWHITE);
    // Tells wxWidgets that the paint handler covers the whole window, so the background is not
    // erased beforehand, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_shiftHeld = wxGetKeyState(WXK_SHIFT);
    m_capsHeld = wxGetKeyState(WXK_CAPITAL);
    // Shift inverts Caps Lock: move mode is on with neither or both of them active, and off with
    // exactly one.
    m_moveMode = m_capsHeld == m_shiftHeld;
    // During construction this virtual call reaches this class's own version, not an override in a
    // derived class.
    SetDefaultCursor();
}

void wxCurvaBase::CopyAttributes(wxCurvaBase& other)
{
    // The members below are written without Refresh, so the stored picture has to go; RefreshData
    // could otherwise copy a background with the old colours.
    m_fixedPart.Forget();
    m_lines = other.m_lines;
    m_texts = other.m_texts;
    m_curves = other.m_curves;
    m_images = other.m_images;
    // An active number beyond the plots held here is not taken, since Plot() indexes with it
    // unchecked.
    if (other.m_activePlot < PlotNums())
        m_activePlot = other.m_activePlot;
    m_alignment = other.m_alignment;
    m_zoomXOnly = other.m_zoomXOnly;
    m_cursorBlock = other.m_cursorBlock;
    m_buffered = other.m_buffered;
    SetBackgroundColour(other.GetBackgroundColour());
    m_plotArea.Pen() = other.m_plotArea.Pen();
    m_plotArea.Brush() = other.m_plotArea.Brush();
    m_legend = other.m_legend;
    // Brings the angle within one turn, so 450 becomes 90.
    m_legend.SetAngle(other.m_legend.GetAngle() % 360);
    // Only the pointer is copied: both charts then draw with the same renderer object.
    m_renderer = other.m_renderer;
}

wxCurvaBase::~wxCurvaBase()
{
    ReleaseBand();
}

// The pointers last only as long as the plots stay in the chart; DelPlot and Set invalidate them.
std::vector<wxCurvaPlotAttr*> wxCurvaBase::PlotList() const
{
    std::vector<wxCurvaPlotAttr*> list;
    list.reserve(m_plots.size());
    for (const auto& plot : m_plots)
        list.push_back(plot.get());
    return list;
}

// Assigns axes and plots in place, pair by pair, and neither adds nor removes any. Use Set when
// the counts may differ.
wxCurvaBase& wxCurvaBase::operator=(wxCurvaBase& other)
{
    if (&other == this)
        return *this;
    wxASSERT_MSG(AxisYNums() == other.AxisYNums(), "Must be equal Axis Y nums!");
    wxASSERT_MSG(PlotNums() == other.PlotNums(), "Must be equal Plot nums!");
    m_title = other.m_title;
    m_axisX = other.m_axisX;
    // A failed assertion need not stop the program, so the loops run only over the elements both
    // charts have.
    for (unsigned i = 0; i < std::min(AxisYNums(), other.AxisYNums()); ++i)
        *m_axesY[i] = *other.m_axesY[i];
    for (unsigned i = 0; i < std::min(PlotNums(), other.PlotNums()); ++i)
    {
        *m_plots[i] = *other.m_plots[i];
        // With two Y axes here, a plot bound to axis 2 in the other chart keeps its present axis.
        if (other.m_plotAxes[i] < static_cast<int>(AxisYNums()))
            m_plotAxes[i] = other.m_plotAxes[i];
    }
    CopyAttributes(other);
    return *this;
}

// Rebuilds the axes and plots to match the other chart's counts, then leaves the remaining
// settings to operator=.
wxCurvaBase& wxCurvaBase::Set(wxCurvaBase& other)
{
    if (&other == this)
        return *this;
    // Plots go first: DelAxisY refuses an axis that still carries one, and the next loop would
    // stop early.
    while (DelPlot(0))
    {
    }
    while (DelAxisY(0))
    {
    }
    for (const auto& axis : other.m_axesY)
        AddAxisY(*axis);
    for (const auto& plot : other.m_plots)
        AddPlot(*plot);
    // Besides the attributes, this restores the axis numbers, as AddPlot bound every plot to axis
    // 0.
    return *this = other;
}

// Creates a plain wxCurvaBase, so a derived class must override this to get its own type. With a
// null parent the copy stays under this chart's parent.
wxCurvaBase* wxCurvaBase::Clone(wxWindow* parent)
{
    auto* copy = new wxCurvaBase(*this);
    if (parent)
        copy->Reparent(parent);
    return copy;
}

// Returns the new count, not the index: the first axis gives 1 and is reached as AxisY(0).
unsigned wxCurvaBase::AddAxisY(const wxCurvaAxis& axis)
{
    m_axesY.push_back(std::make_unique<wxCurvaAxis>(axis));
    return AxisYNums();
}

unsigned wxCurvaBase::AddAxisY(const wxString& name, const wxPen& axisPen, const wxPen& gridPen)
{
    m_axesY.push_back(std::make_unique<wxCurvaAxis>(name, axisPen, gridPen));
    return AxisYNums();
}

unsigned wxCurvaBase::AddPlot(wxCurvaPlotAttr* plot)
{
    // Ownership is taken before the checks, so a refused plot is freed. The caller sees a refusal
    // as an unchanged count.
    std::unique_ptr<wxCurvaPlotAttr> owned(plot);
    if (!owned || m_axesY.empty())
        return PlotNums();
    m_plots.push_back(std::move(owned));
    // m_plotAxes runs parallel to m_plots; both must grow and shrink together.
    m_plotAxes.push_back(0);
    if (m_legend.GetVisible())
        Refresh();
    return PlotNums();
}

unsigned wxCurvaBase::AddPlot(const wxCurvaPlotAttr& plot)
{
    return AddPlot(plot.Clone());
}

unsigned wxCurvaBase::AddLine(const wxCurvaLine& line)
{
    m_lines.push_back(line);
    return LineNums();
}

unsigned wxCurvaBase::AddText(const wxCurvaTextObj& text)
{
    m_texts.push_back(text);
    return TextNums();
}

unsigned wxCurvaBase::AddCurve(const wxCurvaCurveObj& curve)
{
    m_curves.push_back(curve);
    return CurveNums();
}

unsigned wxCurvaBase::AddImage(const wxCurvaImageObj& image)
{
    m_images.push_back(image);
    return ImageNums();
}

// Refuses while plots use the axis. Deleting axis 1 of 0, 1 and 2 removes its marker lines, and
// lines and plots on axis 2 move to 1. Negative line axes stay as they are.
bool wxCurvaBase::DelAxisY(unsigned i)
{
    if (i >= AxisYNums() || GetPlotNumsOnAxis(i) > 0)
        return false;
    const int axis = static_cast<int>(i);
    // Must precede the renumbering, or lines moved down from the next axis would match and be
    // removed too.
    m_lines.erase(std::remove_if(m_lines.begin(), m_lines.end(),
                                 [axis](const wxCurvaLine& line) { return line.GetAxis() == axis; }),
                  m_lines.end());
    m_axesY.erase(m_axesY.begin() + i);
    for (wxCurvaLine& line : m_lines)
        if (line.GetAxis() > axis)
            line.SetAxis(line.GetAxis() - 1);
    for (int& number : m_plotAxes)
        if (number > axis)
            --number;
    return true;
}

// With three plots and number 2 active, a deletion makes number 1 active. An empty chart keeps 0,
// and Plot() must not be called then.
bool wxCurvaBase::DelPlot(unsigned i)
{
    if (i >= PlotNums())
        return false;
    m_plots.erase(m_plots.begin() + i);
    m_plotAxes.erase(m_plotAxes.begin() + i);
    // Plot() must keep addressing a plot that exists.
    if (m_activePlot >= PlotNums())
        m_activePlot = PlotNums() > 0 ? PlotNums() - 1 : 0;
    if (m_legend.GetVisible())
        Refresh();
    return true;
}

bool wxCurvaBase::DelLine(unsigned i)
{
    return EraseAt(m_lines, i);
}

bool wxCurvaBase::DelText(unsigned i)
{
    return EraseAt(m_texts, i);
}

bool wxCurvaBase::DelCurve(unsigned i)
{
    return EraseAt(m_curves, i);
}

bool wxCurvaBase::DelImage(unsigned i)
{
    return EraseAt(m_images, i);
}

int wxCurvaBase::GetPlotAxisNumber(unsigned plot) const
{
    return plot < m_plotAxes.size() ? m_plotAxes[plot] : -1;
}

// Ignoring numbers out of range keeps each stored value a valid index into m_axesY.
void wxCurvaBase::SetPlotAxisNumber(unsigned plot, unsigned axis)
{
    if (plot < PlotNums() && axis < AxisYNums())
        m_plotAxes[plot] = static_cast<int>(axis);
}

unsigned wxCurvaBase::GetPlotNumsOnAxis(unsigned axis) const
{
    return static_cast<unsigned>(std::count(m_plotAxes.begin(), m_plotAxes.end(), static_cast<int>(axis)));
}

void wxCurvaBase::SetActivePlot(unsigned i)
{
    if (i < PlotNums())
        m_activePlot = i;
}

// The search runs to the end, so of several axes with the same title the last one is returned.
int wxCurvaBase::GetAxisYIndex(const wxString& title)
{
    int found = -1;
    for (unsigned i = 0; i < AxisYNums(); ++i)
        if (m_axesY[i]->Title().GetText() == title)
            found = static_cast<int>(i);
    return found;
}

wxArrayInt wxCurvaBase::FindLines(unsigned long id) const
{
    wxArrayInt found;
    for (unsigned i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].GetID() == id)
            found.Add(static_cast<int>(i));
    return found;
}

// All negative axis numbers count as one, so -3 gives the same result as -1. The flag is only ever
// set to true: the caller must initialise it to false.
int wxCurvaBase::AxisLineNums(int axis, bool* visible) const
{
    const int on = axis < 0 ? -1 : axis;
    int count = 0;
    for (const wxCurvaLine& line : m_lines)
        if ((line.GetAxis() < 0 ? -1 : line.GetAxis()) == on)
        {
            ++count;
            if (visible && line.GetVisible())
                *visible = true;
        }
    return count;
}

// Ids may repeat; the first match wins, whereas FindLines returns all matches.
int wxCurvaBase::FindText(unsigned long id) const
{
    for (unsigned i = 0; i < m_texts.size(); ++i)
        if (m_texts[i].GetID() == id)
            return static_cast<int>(i);
    return -1;
}

wxMenu* wxCurvaBase::MenuChart()
{
    return nullptr;
}

wxMenu* wxCurvaBase::MenuAxisX()
{
    return nullptr;
}

wxMenu* wxCurvaBase::MenuAxisY(unsigned)
{
    return nullptr;
}

wxMenu* wxCurvaBase::MenuPlot(unsigned)
{
    return nullptr;
}

wxMenu* wxCurvaBase::MenuText(unsigned)
{
    return nullptr;
}

void wxCurvaBase::OnCursorMoving(int, int)
{
}

void wxCurvaBase::OnDoubleClick(int, int)
{
}

int wxCurvaBase::IsInsidePlot(int, int)
{
    return -1;
}

int wxCurvaBase::SetupDlg(wxWindow* parent)
{
    wxCurvaAttrDlg dialog(parent, *this, _("Set Chart Attributes"));
    const int result = dialog.ShowModal();
    // operator= needs the dialog's chart to have as many Y axes and plots as this one. Any other
    // result leaves the chart as it was.
    if (result == wxID_OK)
        *this = dialog.GetAttr();
    return result;
}
