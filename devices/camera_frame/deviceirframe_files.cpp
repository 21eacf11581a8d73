// The files of a camera object: the choice on the camera's drive, the open of a file or of stored bytes
// through a temporary copy, and the bytes of the open image's file.

#include "devices/camera_frame/deviceirframe.h"

#include "devices/camera_frame/file_mask.h"
#include "devices/disk/drive_helpers.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <climits>

namespace
{
constexpr std::size_t kDriveIdLength = 128;
} // namespace

wxArrayString wxDeviceIRFrame::ChooseFiles(wxWindow* parent, const wxString& text)
{
    wxString folder;
    if (FindDriveById(m_settings[0], m_drivePath, kDriveIdLength, 0, nullptr))
        folder = m_drivePath + m_settings[1];
    else
        m_drivePath.clear();
    // No default file name: the toolkit's dialog takes none with a folder in it.
    wxFileDialog dialog(parent, text + ": " + _("Load IR files ..."), folder, wxString(),
                        AnyCaseMask(m_settings[2]), wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    wxArrayString paths;
    if (dialog.ShowModal() == wxID_OK)
        dialog.GetPaths(paths);
    return paths;
}

bool wxDeviceIRFrame::OpenFile(const wxString& path)
{
    Close();
    m_temporary = false;
    m_source = path;
    return OpenImage(path);
}

bool wxDeviceIRFrame::OpenBuffer(const void* data, int size)
{
    Close();
    if (size < 0 || (size > 0 && !data))
        return false;
    // The camera objects report failures by their results only.
    const wxLogNull quiet;
    wxFile file;
    const wxString path =
        wxFileName::CreateTempFileName(wxFileName(wxFileName::GetTempDir(), "IR_temp").GetFullPath(), &file);
    if (path.empty())
        return false;
    const bool written = file.Write(data, size) == static_cast<size_t>(size);
    if (!file.Close() || !written)
    {
        wxRemoveFile(path);
        return false;
    }
    m_temporary = true;
    m_source = path;
    if (OpenImage(path))
        return true;
    if (wxFileExists(path))
        wxRemoveFile(path);
    return false;
}

void wxDeviceIRFrame::Close()
{
    if (!IsImageOpen())
        return;
    CloseImage();
    if (m_temporary && wxFileExists(m_source))
        wxRemoveFile(m_source);
}

bool wxDeviceIRFrame::GetRawData(void* buffer, int* size)
{
    if (!IsImageOpen() || !size)
        return false;
    const wxLogNull quiet;
    wxFFileInputStream input(m_source);
    if (!input.IsOk())
        return false;
    const wxFileOffset length = input.GetLength();
    if (length < 0 || length > INT_MAX || (buffer && length > *size))
        return false;
    if (buffer && !input.ReadAll(buffer, static_cast<size_t>(length)))
        return false;
    *size = static_cast<int>(length);
    return true;
}
