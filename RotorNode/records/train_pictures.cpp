/*
 * Turns a machine train into one bitmap per measuring plane and writes both as PNG files.
 * SaveTrainPictures computes the layout once and hands it to DrawTrainPicture for each plane. The
 * drawing takes the coordinates of couplings, ticks, machines and feet from the layout as pixels,
 * without scaling them again.
 */
#include "RotorNode/records/train_pictures.h"

#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/pen.h>

namespace
{
// A text right-aligned to column x and centred on row y.
void DrawRowLabel(wxDC& dc, const wxString& text, int x, int y)
{
    // A text 20 wide and 10 high with x 40 and y 80 is drawn from (20, 75), so it ends at x.
    const wxSize size = dc.GetTextExtent(text);
    dc.DrawText(text, x - size.x, y - size.y / 2);
}
} // namespace

wxBitmap DrawTrainPicture(const sTrainLayout& layout, int plane)
{
    wxBitmap bitmap(kTrainPictureWidth, kTrainPictureHeight, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(wxFont(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT));
    dc.SetTextForeground(*wxBLACK);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(0, 0, kTrainPictureWidth, kTrainPictureHeight);
    dc.DrawLine(kTrainAxisColumn, 0, kTrainAxisColumn, kTrainPictureHeight);

    const sTrainPicture& picture = layout.planes[plane];
    dc.SetPen(wxPen(*wxLIGHT_GREY, 1, wxPENSTYLE_DOT));
    for (const sTrainLabel& coupling : picture.couplings)
    {
        dc.DrawLine(coupling.at.x, 0, coupling.at.x, 145);
        const wxSize size = dc.GetTextExtent(coupling.text);
        // The label is centred on its coupling line, with its bottom edge at at.y.
        dc.DrawText(coupling.text, coupling.at.x - size.x / 2, coupling.at.y - size.y);
    }
    dc.DrawLine(48, kTrainZeroRow, kTrainPictureWidth, kTrainZeroRow);
    DrawRowLabel(dc, "0", kTrainAxisColumn, kTrainZeroRow);
    for (const sTrainLabel& tick : picture.ticks)
    {
        dc.DrawLine(48, tick.at.y, kTrainPictureWidth, tick.at.y);
        DrawRowLabel(dc, tick.text, tick.at.x, tick.at.y);
    }

    wxPen shaft(*wxBLACK, 3, wxPENSTYLE_SOLID);
    // With the default round cap the 3-pixel line would run past the ends given by the layout.
    shaft.SetCap(wxCAP_BUTT);
    dc.SetPen(shaft);
    for (const sTrainSegment& machine : picture.machines)
        dc.DrawLine(machine.x0, machine.y0, machine.x1, machine.y1);
    for (const sTrainPoint& foot : picture.feet)
        dc.DrawCircle(foot.x, foot.y, 2);
    // The bitmap has to leave the device context before it is used elsewhere, as the conversion to
    // an image does.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

std::array<wxString, 2> SaveTrainPictures(const sTrainPayload& train, const wxString& base)
{
    // Looking for the handler first keeps repeated calls from registering it again; wxImage owns
    // the one added.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const sTrainLayout layout = LayoutTrain(train);
    std::array<wxString, 2> paths;
    const char* const suffixes[] = {"_H_Plain.png", "_V_Plain.png"};
    for (int plane : {TRAIN_PLANE_H, TRAIN_PLANE_V})
    {
        // The plane serves as index into suffixes and paths, so TRAIN_PLANE_H and TRAIN_PLANE_V
        // have to be 0 and 1.
        const wxString path = base + suffixes[plane];
        if (DrawTrainPicture(layout, plane).ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG))
            paths[plane] = path;
    }
    return paths;
}
