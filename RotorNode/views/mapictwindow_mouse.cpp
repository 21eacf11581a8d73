// MaPictWindow's drawing, mouse and menus: the picture under the pointer lines under the label boxes; tool
// tips, the trend and the parent node by double click in navigation mode, dragging in edit mode; the
// labels' menu with the point's vectors and archives, and the node's own menu on the free picture.
#include "RotorNode/views/mapictwindow.h"

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/vectors/archiveframe.h"
#include "RotorNode/vectors/trendchartframe.h"
#include "RotorNode/vectors/vectframes.h"
#include "RotorNode/views/pointvectors.h"
#include "platform/odbc/connection.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/dialogs/indicator_text_dlg.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/ui/indicator_text.h"
#include "wxUtils/resource_bitmap.h"

#include <wx/dcbuffer.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>

namespace
{
// The host's commands that the scheme raises: the parent node, the node's documents.
constexpr int kSelectParent = 2500;
constexpr int kDocuments = 3027;

void AppendItem(wxMenu& menu, int id, const wxString& label, const wxString& picture)
{
    auto* item = new wxMenuItem(&menu, id, label);
    // The bitmap is set before Append, since wx does not promise to show one set on an item
    // already in a menu. Append hands the item over to the menu, which deletes it.
    item->SetBitmap(GetResourceBitmap(picture, wxART_MISSING_IMAGE, 16));
    menu.Append(item);
}

// The vector commands by kind: the point's tag, the show and archive ids, the archive's title.
struct sVectorCommand
{
    // A pointer to member: the row names the field, and VectorTagOf applies it to whichever point
    // is selected.
    SQLUINTEGER sMechPoint::*tag;
    int show;
    int archive;
    // Kept untranslated; OnSpectrumArchive looks up the translation when it builds the title.
    const char* archiveTitle;
};
// A further kind of vector needs a row here, its two ids in the event table and its items in
// CreateLabelMenu.
const sVectorCommand kVectorCommands[] = {
    {&sMechPoint::spTagId, ID_SCHEME_SPECTRUM, ID_SCHEME_SPECTRUM_ARCHIVE, "Spectrum archive"},
    {&sMechPoint::espTagId, ID_SCHEME_ENVELOPE_SPECTRUM, ID_SCHEME_ENVELOPE_SPECTRUM_ARCHIVE,
     "Envelope spectrum archive"},
    {&sMechPoint::trTagId, ID_SCHEME_WAVEFORM, ID_SCHEME_WAVEFORM_ARCHIVE, "Waveform archive"},
    {&sMechPoint::etrTagId, ID_SCHEME_ENVELOPE_WAVEFORM, ID_SCHEME_ENVELOPE_WAVEFORM_ARCHIVE,
     "Envelope waveform archive"},
};
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(MaPictWindow, wxScrolledWindow)
    EVT_PAINT(MaPictWindow::OnPaint)
    EVT_MOUSE_EVENTS(MaPictWindow::OnMouse)
    EVT_MENU(ID_SCHEME_EDIT, MaPictWindow::OnEditIndicator)
    EVT_MENU(ID_SCHEME_TREND, MaPictWindow::OnTrend)
    EVT_MENU(ID_SCHEME_SPECTRUM, MaPictWindow::OnShowSpectrum)
    EVT_MENU(ID_SCHEME_ENVELOPE_SPECTRUM, MaPictWindow::OnShowSpectrum)
    EVT_MENU(ID_SCHEME_WAVEFORM, MaPictWindow::OnShowWaveform)
    EVT_MENU(ID_SCHEME_ENVELOPE_WAVEFORM, MaPictWindow::OnShowWaveform)
    EVT_MENU(ID_SCHEME_SPECTRUM_ARCHIVE, MaPictWindow::OnSpectrumArchive)
    EVT_MENU(ID_SCHEME_ENVELOPE_SPECTRUM_ARCHIVE, MaPictWindow::OnSpectrumArchive)
    EVT_MENU(ID_SCHEME_WAVEFORM_ARCHIVE, MaPictWindow::OnWaveformArchive)
    EVT_MENU(ID_SCHEME_ENVELOPE_WAVEFORM_ARCHIVE, MaPictWindow::OnWaveformArchive)
wxEND_EVENT_TABLE()
// clang-format on

void MaPictWindow::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC paintDc(this);
    // Through a graphics context the labels' background alpha counts, and lines are smoothed.
    wxGCDC dc(paintDc);
    const wxSize client = GetClientSize();
    dc.SetPen(*wxWHITE_PEN);
    // The white fill comes before DoPrepareDC, while coordinates are still those of the window.
    // Afterwards, on a page scrolled by 200 pixels, the same rectangle would miss the last 200
    // pixels of the visible part.
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(0, 0, client.x, client.y);
    DoPrepareDC(dc);
    if (m_picture.IsOk())
        dc.DrawBitmap(m_picture, 0, 0, true);
    // Drawn after the picture, so that labels and pointer lines lie on top of it.
    DrawLabels(dc, m_indicators, m_selected);
}

int MaPictWindow::HitTestLabel(const wxPoint& point) const
{
    return HitTestLabels(m_indicators, *m_measure, point);
}

int MaPictWindow::HitTestPointer(const wxPoint& point) const
{
    return HitTestPointers(m_indicators, point);
}

void MaPictWindow::Select(int index)
{
    if (index == m_selected)
        return;
    // The selection is not part of the stored layout, so m_modified stays as it is. It starts at
    // 0, so the first label is selected before any click.
    m_selected = index;
    Refresh();
}

void MaPictWindow::RefreshUnion(const wxRect& before, const wxRect& after)
{
    // Both rectangles come in picture coordinates. Their union covers the old outline as well as
    // the new one, otherwise the old pointer line would stay on the screen. RefreshRect wants
    // window coordinates: with the page scrolled by 50, x = 120 becomes 70, while the size is
    // unchanged.
    wxRect area = before;
    area.Union(after);
    area.SetPosition(CalcScrolledPosition(area.GetPosition()));
    RefreshRect(area, false);
}

void MaPictWindow::UpdateToolTip(int index)
{
    // Stays empty for index -1, so moving off the labels passes on an empty tip.
    wxString text;
    if (index >= 0)
    {
        const IndicatorInfo& info = m_infos[static_cast<size_t>(index)];
        text = LabelToolTip(info.name, info.unit, m_indicators[static_cast<size_t>(index)]->GetUnitText());
    }
    ShowLabelToolTip(*this, m_toolTip, text);
}

// A drag runs over several calls: the press sets s_dragged and m_dragMode, the moves read them and
// the release resets them. A double click arrives after its first press, which has already
// selected the label under the mouse; the queued commands rely on that, as they carry no label
// index and act on m_selected.
void MaPictWindow::OnMouse(wxMouseEvent& event)
{
    // Labels and pointer ends are kept in picture coordinates, so the mouse position is converted
    // once for all branches below.
    const wxPoint point = CalcUnscrolledPosition(event.GetPosition());
    const int count = static_cast<int>(m_indicators.size());
    // Moving is true only while no button is held, so tips do not change during a drag.
    if (event.Moving())
        UpdateToolTip(HitTestLabel(point));
    if (event.LeftDClick())
    {
        // In edit mode a double click on the free picture puts the selected label's pointer end
        // there, and one on a label edits it. In navigation mode a label opens its trend and the
        // free picture asks the parent window for the parent node. The commands are queued, so
        // they run after this mouse event is finished.
        const int hit = HitTestLabel(point);
        if (m_editMode && hit < 0)
        {
            // m_selected is 0 even on a page without labels, hence the check against count.
            if (m_selected >= 0 && m_selected < count)
            {
                wxIndicatorText& label = *m_indicators[static_cast<size_t>(m_selected)];
                // Taken before the pointer end moves, so that the old line is repainted too.
                const wxRect before = label.GetBoundingRect(*m_measure);
                label.ptrX = point.x;
                label.ptrY = point.y;
                m_modified = true;
                RefreshUnion(before, label.GetBoundingRect(*m_measure));
            }
        }
        else if (hit >= 0)
            GetEventHandler()->QueueEvent(
                new wxCommandEvent(wxEVT_MENU, m_editMode ? ID_SCHEME_EDIT : ID_SCHEME_TREND));
        else
            GetParent()->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, kSelectParent));
    }
    if (event.RightDown())
    {
        const int hit = HitTestLabel(point);
        std::unique_ptr<wxMenu> menu;
        if (hit < 0)
            menu = CreatePictureMenu();
        else
        {
            // The menu's commands work on m_selected, so the label has to be selected before the
            // menu is shown.
            Select(hit);
            menu = CreateLabelMenu(hit);
        }
        // The menu is destroyed at the end of this block, so the function must be done with it
        // when it returns; PopupMenu returns only once the menu is closed.
        m_showMenu(this, *menu);
    }
    if (event.LeftDown())
    {
        // Each press starts without a drag, so one whose release did not reach this page does not
        // carry on.
        s_dragged = -1;
        int hit = HitTestLabel(point);
        const bool onLabel = hit >= 0;
        // Boxes go before pointer ends: an end that lies under a box cannot be picked up there.
        if (!onLabel)
            hit = HitTestPointer(point);
        if (hit >= 0)
        {
            Select(hit);
            // In navigation mode a press only selects; s_dragged stays -1 and the branches for
            // moving and releasing do nothing.
            if (m_editMode)
            {
                // The remembered text is cleared together with the tip, so the two stay in step.
                m_toolTip.clear();
                UnsetToolTip();
                s_dragged = hit;
                const wxIndicatorText& label = *m_indicators[static_cast<size_t>(hit)];
                // Keeps the grabbed spot under the mouse: a label at (100, 40) pressed at (110,
                // 45) gives (10, 5), and moving to (210, 145) puts it at (200, 140). A pointer end
                // needs no offset, as it follows the mouse itself.
                if (onLabel)
                    s_dragOffset = point - wxPoint(label.x, label.y);
                // The cursor doubles as the kind of drag: the hand moves the label, the sizing
                // cursor its pointer end.
                m_dragMode = onLabel ? wxCURSOR_HAND : wxCURSOR_SIZING;
                SetCursor(wxCursor(m_dragMode));
            }
        }
    }
    // s_dragged is shared by all pages, so it is checked against this page's own count. A press
    // and release without movement ends here too and marks the layout as changed.
    if (event.LeftUp() && s_dragged >= 0 && s_dragged < count)
    {
        wxIndicatorText& label = *m_indicators[static_cast<size_t>(s_dragged)];
        // A pointer end dropped inside its own box points nowhere.
        if (HitTestLabel(wxPoint(label.ptrX, label.ptrY)) == s_dragged)
        {
            // This also applies after the label itself was moved, when its box came to rest on its
            // own pointer end.
            label.ptrX = 0;
            label.ptrY = 0;
        }
        m_modified = true;
        s_dragged = -1;
        m_dragMode = wxCURSOR_ARROW;
        SetCursor(wxCursor(m_dragMode));
        Refresh();
    }
    if (event.Dragging() && event.LeftIsDown() && m_editMode && m_dragMode != wxCURSOR_ARROW &&
        s_dragged >= 0 && s_dragged < count)
    {
        wxIndicatorText& label = *m_indicators[static_cast<size_t>(s_dragged)];
        if (m_dragMode == wxCURSOR_SIZING)
        {
            label.ptrX = point.x;
            label.ptrY = point.y;
        }
        else
        {
            label.x = point.x - s_dragOffset.x;
            label.y = point.y - s_dragOffset.y;
        }
        // A label dragged outwards widens the scroll area, and one dragged back narrows it, so the
        // whole page is repainted.
        FitVirtualSize();
        Refresh();
    }
    // The default handling gives the page the focus on a click.
    event.Skip();
}

const sMechPoint* MaPictWindow::SelectedPoint() const
{
    // Points come first among the labels, so below m_points the label's index is also the point's
    // index in the machine. The result points into the machine record and is good only as long as
    // that record is.
    if (m_selected < 0 || static_cast<size_t>(m_selected) >= m_points)
        return nullptr;
    return &m_node->GetMachine()->GetPoint(static_cast<size_t>(m_selected));
}

std::unique_ptr<wxMenu> MaPictWindow::CreateLabelMenu(int index) const
{
    auto menu = std::make_unique<wxMenu>();
    AppendItem(*menu, ID_SCHEME_EDIT, _("Edit Indicator"), "IDC_BITMAP_EDIT");
    menu->AppendSeparator();
    AppendItem(*menu, ID_SCHEME_TREND, _("Trend"), "IDC_ICO_TREND");
    // Parameters have no vectors, so their menu ends with the trend.
    if (index < 0 || static_cast<size_t>(index) >= m_points)
        return menu;
    const sMechPoint& point = m_node->GetMachine()->GetPoint(static_cast<size_t>(index));
    if (point.spTagId != 0)
    {
        menu->AppendSeparator();
        AppendItem(*menu, ID_SCHEME_SPECTRUM, _("Show spectrum"), "IDC_ICO_SPECTR");
        AppendItem(*menu, ID_SCHEME_SPECTRUM_ARCHIVE, _("Spectrum archive"), "IDC_ICO_ARCHIVEVECT");
    }
    // The envelope items get no separator and so join the spectrum's group.
    if (point.espTagId != 0)
    {
        AppendItem(*menu, ID_SCHEME_ENVELOPE_SPECTRUM, _("Show envelope spectrum"), "IDC_ICO_SPECTRE");
        AppendItem(*menu, ID_SCHEME_ENVELOPE_SPECTRUM_ARCHIVE, _("Envelope spectrum archive"),
                   "IDC_ICO_ARCHIVEVECT");
    }
    if (point.trTagId != 0)
    {
        menu->AppendSeparator();
        AppendItem(*menu, ID_SCHEME_WAVEFORM, _("Show waveform"), "IDC_ICO_TIME");
        AppendItem(*menu, ID_SCHEME_WAVEFORM_ARCHIVE, _("Waveform archive"), "IDC_ICO_ARCHIVEVECT");
    }
    if (point.etrTagId != 0)
    {
        AppendItem(*menu, ID_SCHEME_ENVELOPE_WAVEFORM, _("Show envelope waveform"), "IDC_ICO_TIMEE");
        AppendItem(*menu, ID_SCHEME_ENVELOPE_WAVEFORM_ARCHIVE, _("Envelope waveform archive"),
                   "IDC_ICO_ARCHIVEVECT");
    }
    return menu;
}

std::unique_ptr<wxMenu> MaPictWindow::CreatePictureMenu() const
{
    auto menu = std::make_unique<wxMenu>();
    m_node->BuildContextMenu(menu.get());
    // Asked each time the menu is built. The page's event table has no entry for kDocuments, so
    // the command travels on to the parent windows.
    if (m_node->m_db->TableExists("docs"))
    {
        menu->AppendSeparator();
        AppendItem(*menu, kDocuments, _("Documents"), "IDC_BMP_PREVIEW");
    }
    return menu;
}

wxPoint MaPictWindow::NearSelected() const
{
    if (m_selected < 0 || static_cast<size_t>(m_selected) >= m_indicators.size())
        return wxDefaultPosition;
    const wxIndicatorText& label = *m_indicators[static_cast<size_t>(m_selected)];
    // A little inside the label's corner: a label at (100, 40) on a page scrolled down by 30 gives
    // the client point (116, 26), which is then turned into screen coordinates.
    return ClientToScreen(CalcScrolledPosition(wxPoint(label.x + 16, label.y + 16)));
}

void MaPictWindow::OnEditIndicator(wxCommandEvent&)
{
    if (m_selected < 0 || static_cast<size_t>(m_selected) >= m_indicators.size())
        return;
    wxIndicatorText& label = *m_indicators[static_cast<size_t>(m_selected)];
    wxIndicatorTextDlg dialog(this, &label, _("Indicator properties"), true);
    // The look reaches the label, and the layout counts as changed, only after OK.
    if (dialog.ShowModal() != ID_INDICATOR_OK)
        return;
    label.AssignLook(dialog.GetIndicator());
    m_modified = true;
    // A new look can change the size of the box, and with it the scroll area.
    FitVirtualSize();
    Refresh(false);
}

void MaPictWindow::OnTrend(wxCommandEvent&)
{
    if (m_selected < 0 || static_cast<size_t>(m_selected) >= m_infos.size())
        return;
    // m_infos holds a tag for points and parameters alike, so the trend works for both, unlike the
    // vectors.
    wxDbVibroTg tags(m_node->m_db, false);
    ShowPointTrendAt(wxGetTopLevelParent(this), m_node, tags,
                     static_cast<int>(m_infos[static_cast<size_t>(m_selected)].tagId), NearSelected());
}

SQLUINTEGER MaPictWindow::VectorTagOf(int id) const
{
    const sMechPoint* point = SelectedPoint();
    if (!point)
        return 0;
    for (const sVectorCommand& command : kVectorCommands)
    {
        // Showing and archive ids lead to the same tag: ID_SCHEME_WAVEFORM and
        // ID_SCHEME_WAVEFORM_ARCHIVE both give trTagId. A 0, whether from a parameter, an unknown
        // id or a point without that vector, makes the callers return without opening anything.
        if (command.show == id || command.archive == id)
            return point->*command.tag;
    }
    return 0;
}

void MaPictWindow::OnShowSpectrum(wxCommandEvent& event)
{
    const SQLUINTEGER tag = VectorTagOf(event.GetId());
    if (tag == 0)
        return;
    wxDbVibroAv archive(m_node->m_db, false);
    ShowPointVectorsAt(wxGetTopLevelParent(this), m_node, &archive, static_cast<int>(tag), NearSelected(),
                       wxInvalidDateTime);
}

void MaPictWindow::OnShowWaveform(wxCommandEvent& event)
{
    // The event's id alone decides which vector is shown, so one handler serves spectra and
    // waveforms.
    OnShowSpectrum(event);
}

void MaPictWindow::OnSpectrumArchive(wxCommandEvent& event)
{
    const SQLUINTEGER tag = VectorTagOf(event.GetId());
    if (tag == 0)
        return;
    wxString title;
    for (const sVectorCommand& command : kVectorCommands)
    {
        if (command.archive == event.GetId())
            title = wxGetTranslation(command.archiveTitle);
    }
    title << ". " << m_node->GetShortName();
    // The frame belongs to its parent window, so it is not deleted here.
    auto* frame = new wxMainFrame(wxGetTopLevelParent(this), title, m_node->m_db, static_cast<int>(tag), 0);
    // Moved before Show, so it does not first appear somewhere else.
    frame->Move(NearSelected());
    frame->Show();
}

void MaPictWindow::OnWaveformArchive(wxCommandEvent& event)
{
    OnSpectrumArchive(event);
}
