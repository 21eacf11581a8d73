// The HX camera's voice note: the sound file the image names, played without waiting.

#include "devices/devIR_hxfile/deviceirulirhx.h"

#include "devices/disk/disk_folder.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/sound.h>

#include <unistd.h>

namespace
{
// wxWidgets plays sound here through the OSS device (it is built without SDL) and reports success even
// where there is none to play on.
bool HasSoundOutput()
{
    return access("/dev/dsp", W_OK) == 0;
}
} // namespace

wxString wxDeviceIRULIRHX::VoicePath(bool& present) const
{
    const wxString wave = Text("UserWave", &present);
    if (wave.empty())
        return wave;
    if (!wave.Contains("/") && !wave.Contains("\\"))
        return wxFileName(wxFileName(SourcePath()).GetPath(), wave).GetFullPath();
    if (wxFileName(wave).IsAbsolute() && IsInsideFolder(LibraryFolder(), wave))
        return wave;
    present = false;
    return wxString();
}

bool wxDeviceIRULIRHX::LoadVoice()
{
    if (!IsImageOpen())
        return false;
    if (m_voice)
        return true;
    bool present = false;
    const wxString path = VoicePath(present);
    if (!path.empty())
    {
        const wxLogNull quiet;
        auto sound = std::make_unique<wxSound>();
        if (sound->Create(path) && sound->IsOk())
        {
            m_voice = std::move(sound);
            return true;
        }
    }
    return present;
}

bool wxDeviceIRULIRHX::PlayVoice()
{
    return m_voice && HasSoundOutput() && m_voice->Play(wxSOUND_ASYNC);
}

bool wxDeviceIRULIRHX::ResumeVoice()
{
    return PlayVoice();
}

bool wxDeviceIRULIRHX::PauseVoice()
{
    if (!m_voice)
        return false;
    wxSound::Stop();
    return true;
}

bool wxDeviceIRULIRHX::StopVoice()
{
    return PauseVoice();
}
