/*
 * Lays out and draws blocks of text lines turned by an angle, and moves their attributes to and
 * from the settings. GetExtent splits a text into lines, sizes each through the cache of
 * MeasureLine and gives both the unrotated and the rotated size. Draw starts from these sizes to
 * find where the first line begins for the wanted alignment, then steps from line to line along
 * the turned block. Measuring fills the cache even from const methods.
 */
#include "wxCurva/objects/curvatext.h"

#include "wxCurva/dialogs/curvatextdlg.h"
#include "wxCurva/objects/curvaconfig.h"
#include "wxCurva/objects/curvatextforms.h"

#include <wx/intl.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include <cmath>
#include <vector>

namespace
{
// Read when the settings have no Font key. StringToFont takes it as a Windows description: height
// -11, weight 400, face Arial if the toolkit has it.
const char kDefaultFont[] = "0;-11;0;0;0;400;0;0;0;204;3;2;1;34;Arial";

// The lines of a block: trailing white space dropped, split at line breaks.
std::vector<wxString> SplitLines(const wxString& text)
{
    wxString trimmed = text;
    trimmed.Trim(true);
    std::vector<wxString> lines;
    if (trimmed.empty())
        return lines;
    // Empty lines inside the text are kept, as they take up height: "A\n\nB\n" is trimmed to
    // "A\n\nB" and gives "A", "" and "B". A text of white space alone gives no lines at all.
    wxStringTokenizer tokens(trimmed, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (tokens.HasMoreTokens())
        lines.push_back(tokens.GetNextToken());
    return lines;
}

double Radians(int degrees)
{
    return degrees * M_PI / 180.0;
}
} // namespace

// The remainder keeps the sign: 450 becomes 90, but -90 stays -90. SetAngle and LoadAttributes
// store the angle unreduced, so code that needs 0..359 must normalise it itself, as Draw does.
wxCurvaTextAttr::wxCurvaTextAttr(const wxFont& font, const wxColour& background, const wxColour& foreground,
                                 int backgroundMode, int angle)
    : m_font(font), m_background(background), m_foreground(foreground), m_backgroundMode(backgroundMode),
      m_angle(angle % 360)
{
}

// The measured sizes are not copied; a copy starts with an empty cache and fills it at its first
// measurement.
wxCurvaTextAttr::wxCurvaTextAttr(const wxCurvaTextAttr& other)
    : m_font(other.m_font), m_background(other.m_background), m_foreground(other.m_foreground),
      m_backgroundMode(other.m_backgroundMode), m_angle(other.m_angle % 360)
{
}

wxCurvaTextAttr& wxCurvaTextAttr::operator=(const wxCurvaTextAttr& other)
{
    // The cache is left alone here: MeasureLine compares the font with the one it measured last
    // and drops the sizes when they differ.
    m_font = other.m_font;
    m_background = other.m_background;
    m_foreground = other.m_foreground;
    m_backgroundMode = other.m_backgroundMode;
    m_angle = other.m_angle % 360;
    return *this;
}

wxCurvaTextAttr::~wxCurvaTextAttr() = default;

void wxCurvaTextAttr::SaveAttributes(wxConfigBase* config) const
{
    config->Write("Font", FontToString(m_font));
    config->Write("FgColor", ColourToString(m_foreground));
    config->Write("BgMode", m_backgroundMode);
    config->Write("BgColor", ColourToString(m_background));
    config->Write("Angle", m_angle);
}

void wxCurvaTextAttr::LoadAttributes(wxConfigBase* config)
{
    // Missing keys give black text in the default font, unrotated, on a transparent white
    // background.
    m_font = StringToFont(config->Read("Font", kDefaultFont));
    m_foreground = StringToColour(config->Read("FgColor", "0,0,0"));
    m_backgroundMode = config->ReadLong("BgMode", wxTRANSPARENT);
    m_background = StringToColour(config->Read("BgColor", "255,255,255"));
    m_angle = config->ReadLong("Angle", 0);
}

bool wxCurvaTextAttr::Save()
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    SaveAttributes(config);
    return true;
}

bool wxCurvaTextAttr::Load()
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    LoadAttributes(config);
    return true;
}

int wxCurvaTextAttr::SetupDlg(wxWindow* parent, wxWindow* chart)
{
    wxTextAttrDlg dialog(parent, *this, wxTE_MULTILINE, _("Set Text Attributes"), chart);
    const int result = dialog.ShowModal();
    // The qualified call bypasses the virtual operator, so in a derived object just the attributes
    // of this class change.
    if (result == wxID_OK)
        wxCurvaTextAttr::operator=(dialog.GetAttr());
    return result;
}

int wxCurvaTextAttr::GetExtent(wxDC* dc, const wxString& text, int* width, int* height, int* width0,
                               int* height0) const
{
    const std::vector<wxString> lines = SplitLines(text);
    int w = 0, h = 0;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const wxSize size = MeasureLine(dc, lines[i]);
        const int lw = size.x;
        int lh = size.y;
        // An empty line may measure 0 high, which would pull the following lines up, so it gets
        // the height of a line with a character. The last line needs no such care, as trailing
        // white space has been trimmed.
        if (lh == 0 && i + 1 < lines.size())
            lh = MeasureLine(dc, "_").y;
        w = std::max(w, lw);
        h += lh;
    }
    if (width0)
        *width0 = w;
    if (height0)
        *height0 = h;
    if (m_angle == 0 || lines.empty())
    {
        *width = w;
        *height = h;
    }
    else
    {
        // The bounding box of a turned rectangle: 100 x 20 at 30 degrees is 86.6 + 10 = 96 wide
        // and 17.3 + 50 = 67 high after truncation. The absolute values make it hold in every
        // quarter.
        const double a = Radians(m_angle);
        *width = static_cast<int>(std::fabs(w * std::cos(a)) + std::fabs(h * std::sin(a)));
        *height = static_cast<int>(std::fabs(h * std::cos(a)) + std::fabs(w * std::sin(a)));
    }
    return static_cast<int>(lines.size());
}

wxSize wxCurvaTextAttr::MeasureLine(wxDC* dc, const wxString& line) const
{
    sMeasuredOn on;
    // Different kinds of DC can give different sizes for the same font and scale, so the class of
    // the implementation is part of what the cache is valid for.
    on.dc = dc->GetImpl() ? dc->GetImpl()->GetClassInfo() : nullptr;
    on.ppi = dc->GetPPI();
    double userX = 1, userY = 1, logicalX = 1, logicalY = 1;
    dc->GetUserScale(&userX, &userY);
    dc->GetLogicalScale(&logicalX, &logicalY);
    on.scaleX = userX * logicalX;
    on.scaleY = userY * logicalY;
    on.contentScale = dc->GetContentScaleFactor();
    // A font changed in place is a font of its own data, which compares unequal by its properties.
    if (!(on == m_measuredOn) || !(m_measuredFont == m_font))
    {
        m_measured.clear();
        m_measuredOn = on;
        m_measuredFont = m_font;
    }
    const auto known = m_measured.find(line);
    if (known != m_measured.end())
        return known->second;
    // The sizes of the labels of a few ranges are kept, not of every text ever drawn.
    if (m_measured.size() >= 256)
        m_measured.clear();
    int width = 0, height = 0;
    // The font is passed along, so the result does not depend on the font selected in the DC, and
    // GetExtent works without a SetFont before it.
    dc->GetTextExtent(line, &width, &height, nullptr, nullptr, &m_font);
    return m_measured[line] = wxSize(width, height);
}

void wxCurvaTextAttr::Draw(wxDC* dc, const wxString& text, const wxPoint& anchor, int alignment)
{
    if (text.empty())
        return;
    dc->SetFont(m_font);
    dc->SetTextBackground(m_background);
    dc->SetTextForeground(m_foreground);
    dc->SetBackgroundMode(m_backgroundMode);

    int W = 0, H = 0, w = 0, h = 0;
    const int n = GetExtent(dc, text, &W, &H, &w, &h);
    if (n == 0)
        return;
    const double a = Radians(m_angle);
    const double s = std::sin(a), c = std::cos(a);
    const int ws = static_cast<int>(w * s), wc = static_cast<int>(w * c);
    const int hs = static_cast<int>(h * s), hc = static_cast<int>(h * c);

    // Where the first line starts, by the quarter of the angle: left, right, top and bottom edges of the
    // rotated block at the anchor.
    int left, right, top, bottom;
    // Adding 360 brings negative angles into range: -90 becomes 270, quarter 3. The signs of sine
    // and cosine are fixed within a quarter, which settles the corner that touches each edge. For
    // w = 100, h = 20 at 90 degrees, top is 100: the first line starts 100 below the anchor and
    // runs upwards to it.
    switch (((m_angle % 360) + 360) % 360 / 90)
    {
        case 0:
            left = 0, right = -W, top = ws, bottom = -hc;
            break;
        case 1:
            left = -wc, right = -hs, top = H, bottom = 0;
            break;
        case 2:
            left = W, right = 0, top = -hc, bottom = ws;
            break;
        default:
            left = -hs, right = -wc, top = 0, bottom = -H;
            break;
    }
    wxPoint origin = anchor;
    // When both bits are set, right wins over centre, and below bottom wins over centre. Centring
    // takes the mean of the two edge offsets.
    if (alignment & wxCURVA_ALIGN_RIGHT)
        origin.x += right;
    else if (alignment & wxCURVA_ALIGN_HCENTRE)
        origin.x += (left + right) / 2;
    else
        origin.x += left;
    if (alignment & wxCURVA_ALIGN_BOTTOM)
        origin.y += bottom;
    else if (alignment & wxCURVA_ALIGN_VCENTRE)
        origin.y += (top + bottom) / 2;
    else
        origin.y += top;

    // Lines are spaced by the mean height, rounded down, even if their own heights differ: 46
    // pixels over 3 lines give 15. n is not 0 here, as a text without lines has returned above.
    const int step = h / n;
    for (const wxString& line : SplitLines(text))
    {
        // GetExtent has just measured these lines, so this is normally a lookup in the cache.
        const int lw = MeasureLine(dc, line).x;
        int t = 0;
        if (alignment & wxCURVA_ALIGN_LINE_CENTRE)
            t = (w - lw) / 2;
        else if (alignment & wxCURVA_ALIGN_LINE_RIGHT)
            t = w - lw;
        // t runs along the text, whose direction is (c, -s) because y grows downwards while angles
        // turn counter-clockwise. With w = 100 and lw = 60, t is 20 for centred and 40 for
        // right-justified lines.
        const int x = origin.x + static_cast<int>(t * c), y = origin.y - static_cast<int>(t * s);
        if (m_angle == 0)
            dc->DrawText(line, x, y);
        else
            dc->DrawRotatedText(line, x, y, m_angle);
        // The next line lies at a right angle to the text, in direction (s, c): straight down at 0
        // degrees, to the right at 90.
        origin.x += static_cast<int>(step * s);
        origin.y += static_cast<int>(step * c);
    }
}
