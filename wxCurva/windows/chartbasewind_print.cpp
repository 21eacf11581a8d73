// The chart window's picture and paper commands: the clipboard, image files, page setup, preview, printing
// and the About box.

#include "wxCurva/control/chartbase.h"
#include "wxCurva/windows/chartbasewind.h"
#include "wxCurva/windows/curvaprint.h"

#include <wx/aboutdlg.h>
#include <wx/clipbrd.h>
#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/printdlg.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <memory>

namespace
{
struct PictureType
{
    const char* extension;
    wxBitmapType type;
};

// In the order of the save dialog's filters.
const PictureType kPictureTypes[] = {
    {"png", wxBITMAP_TYPE_PNG}, {"jpg", wxBITMAP_TYPE_JPEG}, {"bmp", wxBITMAP_TYPE_BMP}};

// Adds a handler only where none is found, so a host that has set up its image handlers keeps them
// and repeated saves register nothing twice. wxImage owns the handlers it is given. BMP is not
// listed because wxWidgets registers that handler itself.
void EnsureHandlers()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
}

wxString BuildDescription()
{
    const wxVersionInfo library = wxGetLibraryVersionInfo();
    wxString compiler;
#if defined(__clang__)
    // Clang defines __GNUC__ too, so it has to be tested first; in the other order a clang build
    // would be reported as GCC.
    compiler = wxString::Format("clang %d.%d.%d", __clang_major__, __clang_minor__, __clang_patchlevel__);
#elif defined(__GNUC__)
    compiler = wxString::Format("GCC %d.%d.%d", __GNUC__, __GNUC_MINOR__, __GNUC_PATCHLEVEL__);
#else
    compiler = "C++";
#endif
    return "\n" + wxString(_("2D Interactive scientific charts library")) + "\n\nBased on " +
           library.GetVersionString() + wxString::Format(", %d-bit (", static_cast<int>(sizeof(void*) * 8)) +
           "wchar_t," + compiler + ")\n" + wxGetOsDescription();
}
} // namespace

bool wxCurvaBaseWindow::SavePicture(const wxString& path, int filter)
{
    wxString target = path;
    // Only the last extension counts: "a.PNG" is known, while "plot.v2" matches no entry and with
    // filter 1 is written as "plot.v2.jpg".
    const wxString extension = wxFileName(path).GetExt().Lower();
    wxBitmapType type = wxBITMAP_TYPE_INVALID;
    for (const PictureType& known : kPictureTypes)
        if (extension == known.extension)
            type = known.type;
    // The table holds one extension per type, the one appended below, so this second spelling is
    // matched apart and the path stays as given.
    if (extension == "jpeg")
        type = wxBITMAP_TYPE_JPEG;
    if (type == wxBITMAP_TYPE_INVALID)
    {
        // An index outside 0 to 2 falls back to PNG. The bound 3 is the length of kPictureTypes
        // and has to change with it.
        const PictureType& chosen = kPictureTypes[filter >= 0 && filter < 3 ? filter : 0];
        type = chosen.type;
        target += wxString(".") + chosen.extension;
    }
    std::unique_ptr<wxBitmap> picture(m_chart->CreateBitmap(1.0, 1.0));
    if (!picture)
        return false;
    EnsureHandlers();
    return picture->SaveFile(target, type);
}

void wxCurvaBaseWindow::DoCopy()
{
    // The locker opens the clipboard and closes it again on every return; when it cannot be
    // opened, no picture is made.
    wxClipboardLocker locker;
    if (!locker)
        return;
    std::unique_ptr<wxBitmap> picture(m_chart->CreateBitmap(1.0, 1.0));
    // The clipboard takes ownership of the data object, so it is not deleted here.
    if (picture)
        wxTheClipboard->SetData(new wxBitmapDataObject(*picture));
}

void wxCurvaBaseWindow::DoSave()
{
    // The filter index goes straight to SavePicture as an index into kPictureTypes, so a filter
    // added or moved here needs the same change there.
    wxFileDialog dialog(wxGetTopLevelParent(this), _("Save Chart As ..."), wxString(), wxString(),
                        _("PNG files (*.png)|*.png|JPEG files (*.jpg)|*.jpg|BMP files (*.bmp)|*.bmp"),
                        wxFD_SAVE);
    if (dialog.ShowModal() == wxID_OK)
        SavePicture(dialog.GetPath(), dialog.GetFilterIndex());
}

void wxCurvaBaseWindow::DoPageSetup()
{
    if (!m_printData->IsOk())
    {
        wxLogError("%s", _("Printer open error!"));
        return;
    }
    // The dialog starts from the current printer settings, not from those left in m_pageSetup by
    // an earlier call.
    m_pageSetup->SetPrintData(*m_printData);
    wxPageSetupDialog dialog(wxGetTopLevelParent(this), m_pageSetup.get());
    if (dialog.ShowModal() != wxID_OK)
        return;
    *m_pageSetup = dialog.GetPageSetupDialogData();
    // The choices are copied back one by one because preview and printing start from m_printData;
    // settings not named here keep their values.
    const wxPrintData& chosen = m_pageSetup->GetPrintData();
    m_printData->SetPrinterName(chosen.GetPrinterName());
    m_printData->SetOrientation(chosen.GetOrientation());
    m_printData->SetQuality(chosen.GetQuality());
    m_printData->SetPaperId(chosen.GetPaperId());
    m_printData->SetColour(chosen.GetColour());
}

void wxCurvaBaseWindow::DoPreview()
{
    // The preview owns both printouts, one for the screen and one for printing from the preview.
    // If it is not usable, the unique_ptr deletes it together with them.
    auto preview =
        std::make_unique<wxPrintPreview>(new wxCurvaPrint(m_chart, m_pageSetup.get()),
                                         new wxCurvaPrint(m_chart, m_pageSetup.get()), m_printData.get());
    preview->SetZoom(50);
    if (!preview->IsOk())
    {
        wxLogError("%s", _("Printer open error!"));
        return;
    }
    // The frame takes over the preview and deletes it when it closes, hence release(). Initialize
    // has to run before Show, as it creates the canvas and the control bar.
    auto* frame =
        new wxPreviewFrame(preview.release(), wxGetTopLevelParent(this), _("Chart print preview"),
                           wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT);
    frame->Initialize();
    frame->Show();
}

void wxCurvaBaseWindow::DoPrint()
{
    if (!m_printData->IsOk())
    {
        wxLogError("%s", _("Printer open error!"));
        return;
    }
    // The print dialog works on this copy, so what the user picks there does not reach
    // m_printData.
    wxPrintDialogData data(*m_printData);
    wxPrinter printer(&data);
    // Print does not take ownership of the printout and returns when the job is done, so a local
    // object is enough.
    wxCurvaPrint printout(m_chart, m_pageSetup.get());
    printer.Print(wxGetTopLevelParent(this), &printout, true);
}

void wxCurvaBaseWindow::OnAbout(wxCommandEvent&)
{
    wxAboutDialogInfo info;
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this)))
        if (top->GetIcon().IsOk())
            info.SetIcon(top->GetIcon());
    info.SetName("wxCurva");
    info.SetVersion("1.2.346");
    info.SetCopyright(wxString::Format("(C) The Kestron Omnira developers, 2020-%d\n2020/03/27 12:12:12",
                                       wxDateTime::Now().GetYear()));
    info.SetDescription(BuildDescription());
    wxAboutBox(info, this);
}
