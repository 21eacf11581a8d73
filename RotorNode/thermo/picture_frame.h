// The camera's visual picture with the thermal picture laid over it: the thermal picture is shifted and
// made more or less opaque with sliders, and the two together can be copied or saved.
#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>

#include <cstdint>

class wxSlider;

class wxPictureFrame : public wxDialog
{
public:
    // Copies both pictures; alpha 0 to 255 is the thermal picture's opacity, the offsets its shift in
    // pixels of the visual picture. Without a valid visual picture the dialog stays empty.
    wxPictureFrame(const wxBitmap& visual, const wxBitmap& thermal, int alpha, int offsetX, int offsetY,
                   wxWindow* parent, const wxString& title, const wxPoint& position);

    std::int32_t OffsetX() const { return m_offsetX; }
    std::int32_t OffsetY() const { return m_offsetY; }
    std::int32_t Alpha() const { return m_alpha; }
    // The visual picture with the blended thermal picture drawn at the offsets.
    wxBitmap CombinedPicture() const;
    // Saves the combined picture to path: PNG when the path holds ".png", else JPEG when it holds ".jpg",
    // else BMP (case-sensitive, anywhere in the path). False, with the error logged, when it cannot be
    // written.
    bool SavePicture(const wxString& path) const;

private:
    void Blend();
    void OnScroll(wxScrollEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnPaintPicture(wxPaintEvent& event);

    wxSlider* m_alphaSlider = nullptr;
    wxSlider* m_xSlider = nullptr;
    wxSlider* m_ySlider = nullptr;
    wxWindow* m_picture = nullptr;
    wxBitmap m_visual;
    wxBitmap m_thermal;
    wxBitmap m_blended;
    std::int32_t m_offsetX;
    std::int32_t m_offsetY;
    std::int32_t m_alpha;

    wxDECLARE_EVENT_TABLE();
};
