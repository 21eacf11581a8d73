/*
 * Overlays a thermal picture on a visual one under the control of three values: two offsets and an
 * opacity. A slider change is stored in its value and the panel is repainted; only a new opacity
 * rebuilds the cached blended bitmap, as the offsets are applied when drawing. The screen and the
 * exported picture are both composed from the visual and the blended bitmap in the same order, so
 * a copy or a saved file shows what the panel shows.
 */
#include "RotorNode/thermo/picture_frame.h"

#include "wxUtils/resource_bitmap.h"

#include <wx/artprov.h>
#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace
{
constexpr int idCopy = 5032;
constexpr int idSave = 5003;
} // namespace

// Scroll events travel up the window hierarchy, so one entry serves all three sliders, even the
// one inside the static box.
wxBEGIN_EVENT_TABLE(wxPictureFrame, wxDialog)
    EVT_SCROLL(wxPictureFrame::OnScroll)
    EVT_CONTEXT_MENU(wxPictureFrame::OnContextMenu)
    EVT_MENU(idCopy, wxPictureFrame::OnCopy)
    EVT_MENU(idSave, wxPictureFrame::OnSave)
wxEND_EVENT_TABLE()

wxPictureFrame::wxPictureFrame(const wxBitmap& visual, const wxBitmap& thermal, int alpha, int offsetX,
                               int offsetY, wxWindow* parent, const wxString& title, const wxPoint& position)
    : wxDialog(parent, wxID_ANY, title, position), m_visual(visual), m_thermal(thermal), m_offsetX(offsetX),
      m_offsetY(offsetY), m_alpha(alpha)
{
    SetIcon(wxArtProvider::GetIcon("IDC_ICO_IR", wxART_FRAME_ICON));
    // The slider and panel pointers stay null here; no slider exists then that could send a scroll
    // event.
    if (!m_visual.IsOk())
        return;
    const int w = m_visual.GetWidth();
    const int h = m_visual.GetHeight();
    auto* grid = new wxFlexGridSizer(3, 2, 0, 0);
    // The panel has the size of the visual picture, so an offset of one moves the overlay by one
    // screen pixel without scaling.
    m_picture = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(w, h));
    m_picture->SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Paint events do not propagate to the parent, so the handler is bound to the panel itself
    // instead of standing in the event table.
    m_picture->Bind(wxEVT_PAINT, &wxPictureFrame::OnPaintPicture, this);
    grid->Add(m_picture, 0, 0, 0);
    // At offset h the thermal picture starts just below the visual one and is out of sight; the
    // horizontal slider works likewise with w.
    m_ySlider = new wxSlider(this, wxID_ANY, offsetY, -h, h, wxDefaultPosition, wxDefaultSize,
                             wxSL_VERTICAL | wxSL_LABELS | wxSL_LEFT);
    grid->Add(m_ySlider, 0, wxEXPAND, 0);
    m_xSlider = new wxSlider(this, wxID_ANY, offsetX, -w, w, wxDefaultPosition, wxDefaultSize,
                             wxSL_HORIZONTAL | wxSL_LABELS | wxSL_TOP);
    grid->Add(m_xSlider, 0, wxEXPAND, 0);
    // An empty text occupies the cell beside the horizontal slider, so that the opacity box starts
    // the third row, under the picture.
    grid->Add(new wxStaticText(this, wxID_ANY, wxEmptyString), 0, 0, 0);
    auto* alphaBox = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    m_alphaSlider = new wxSlider(alphaBox->GetStaticBox(), wxID_ANY, alpha, 0, 255);
    alphaBox->Add(m_alphaSlider, 1, wxEXPAND);
    auto* ends = new wxBoxSizer(wxHORIZONTAL);
    ends->Add(new wxStaticText(alphaBox->GetStaticBox(), wxID_ANY, _("Visual")));
    ends->AddStretchSpacer();
    ends->Add(new wxStaticText(alphaBox->GetStaticBox(), wxID_ANY, _("Thermo")));
    alphaBox->Add(ends, 0, wxEXPAND);
    grid->Add(alphaBox, 0, wxEXPAND | wxALL, 2);
    Blend();
    SetSizerAndFit(grid);
}

void wxPictureFrame::Blend()
{
    // An invalid m_blended is the sign for no overlay, and both drawing places test for it.
    if (!m_thermal.IsOk() || m_alpha == 0)
    {
        m_blended = wxBitmap();
        return;
    }
    // Starts from the untouched thermal picture each time, so repeated opacity changes do not
    // accumulate.
    wxImage image = m_thermal.ConvertToImage();
    image.InitAlpha();
    unsigned char* alpha = image.GetAlpha();
    // Every pixel gets the same opacity. At 128 of 255, a thermal value of 100 over a visual 200
    // comes out near 150.
    if (alpha)
        std::fill(alpha, alpha + static_cast<size_t>(image.GetWidth()) * image.GetHeight(),
                  static_cast<unsigned char>(m_alpha));
    m_blended = wxBitmap(image);
}

wxBitmap wxPictureFrame::CombinedPicture() const
{
    if (!m_visual.IsOk())
        return wxBitmap();
    // The detour through an image yields a bitmap with its own pixels; a plain wxBitmap copy would
    // share its data with m_visual, which must stay free of the overlay.
    wxBitmap combined(m_visual.ConvertToImage());
    if (m_blended.IsOk())
    {
        // The inner scope ends the device context, and with it the selection of the bitmap, before
        // the bitmap is returned.
        wxMemoryDC dc(combined);
        dc.DrawBitmap(m_blended, m_offsetX, m_offsetY, true);
    }
    return combined;
}

bool wxPictureFrame::SavePicture(const wxString& path) const
{
    const wxBitmapType type = path.Contains(".png")   ? wxBITMAP_TYPE_PNG
                              : path.Contains(".jpg") ? wxBITMAP_TYPE_JPEG
                                                      : wxBITMAP_TYPE_BMP;
    const wxBitmap picture = CombinedPicture();
    bool saved = false;
    if (picture.IsOk())
    {
        // Silences the library's own messages for this block only; it must be gone before
        // wxLogError below, or that message would be swallowed too.
        const wxLogNull quiet;
        saved = picture.ConvertToImage().SaveFile(path, type);
    }
    if (!saved)
        wxLogError(_("Cannot write the picture \"%s\"."), path);
    return saved;
}

void wxPictureFrame::OnPaintPicture(wxPaintEvent&)
{
    wxPaintDC dc(m_picture);
    // With the paint background style nothing is erased beforehand, so the handler has to fill the
    // panel itself.
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (!m_visual.IsOk())
        return;
    dc.DrawBitmap(m_visual, 0, 0, true);
    if (m_blended.IsOk())
        dc.DrawBitmap(m_blended, m_offsetX, m_offsetY, true);
}

void wxPictureFrame::OnScroll(wxScrollEvent& event)
{
    // Only the event that ends a movement is used, which spares a new blend for each step of a
    // drag.
    if (event.GetEventType() != wxEVT_SCROLL_CHANGED)
        return;
    const int value = event.GetPosition();
    // The sender selects the member to change; a scroll event from elsewhere finds no target and
    // is ignored.
    std::int32_t* target = event.GetEventObject() == m_xSlider       ? &m_offsetX
                           : event.GetEventObject() == m_ySlider     ? &m_offsetY
                           : event.GetEventObject() == m_alphaSlider ? &m_alpha
                                                                     : nullptr;
    if (!target || *target == value)
        return;
    *target = value;
    if (target == &m_alpha)
        Blend();
    // No background erase is requested, since the paint handler covers the whole panel.
    m_picture->Refresh(false);
}

void wxPictureFrame::OnContextMenu(wxContextMenuEvent& event)
{
    wxMenu menu;
    auto* copy = new wxMenuItem(&menu, idCopy, wxEmptyString);
    // The bitmap is set before the item is appended, as wxWidgets requires on some platforms. The
    // menu then owns the item.
    copy->SetBitmap(GetResourceBitmap("IDC_BITMAP_COPY", wxART_COPY));
    menu.Append(copy);
    auto* save = new wxMenuItem(&menu, idSave, wxEmptyString);
    save->SetBitmap(GetResourceBitmap("IDC_BMP_SAVE", wxART_FILE_SAVE));
    menu.Append(save);
    PopupMenu(&menu, ScreenToClient(event.GetPosition()));
}

void wxPictureFrame::OnCopy(wxCommandEvent&)
{
    wxClipboardLocker locker;
    // The locker closes the clipboard when it goes out of scope; if it could not be opened,
    // nothing is copied.
    if (!locker)
        return;
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxBitmapDataObject(CombinedPicture()));
}

void wxPictureFrame::OnSave(wxCommandEvent&)
{
    wxFileDialog dialog(this, _("Save Chart As ..."), wxEmptyString, wxEmptyString,
                        _("PNG files (*.png)|*.png|JPEG files (*.jpg)|*.jpg|BMP files (*.bmp)|*.bmp"),
                        wxFD_SAVE);
    // The result can be ignored because SavePicture reports a failure itself.
    if (dialog.ShowModal() == wxID_OK)
        SavePicture(dialog.GetPath());
}
