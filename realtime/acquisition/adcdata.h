// One acquired block as the real-time program keeps it: the device's information text, the time it was
// taken, the measurement parameters valid for it, and a copy of each channel's samples and spectrum.
#pragma once

#include "devices/online/acq_records.h"

#include <wx/longlong.h>
#include <wx/string.h>

#include <vector>

class ADCData
{
public:
    // Copies Length samples and Length / 2 spectrum values of each channel of params from the device's
    // buffers (indexed like the channels), so the device may free them at once; a missing buffer gives zeros.
    // The time stamp is the moment of construction, in milliseconds since 1970 (UTC).
    ADCData(const sMeasParams& params, int windowType, double rotation, double* const* waveforms,
            double* const* spectra);
    virtual ~ADCData();
    ADCData(const ADCData&) = delete;
    ADCData& operator=(const ADCData&) = delete;

    // The arrays of channel i, changed in place by the processing; null when i is not below the channel
    // count.
    double* GetWaveform(size_t i);
    double* GetSpectrum(size_t i);
    const double* GetWaveform(size_t i) const;
    const double* GetSpectrum(size_t i) const;
    size_t GetChannelCount() const { return m_waveforms.size(); }

    wxString GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const sMeasParams& GetParams() const { return m_params; }
    int GetWindowType() const { return m_windowType; }
    // Hz, as the device reported it.
    double GetRotation() const { return m_rotation; }
    wxLongLong GetTime() const { return m_time; }
    // A block of a stored measurement takes the measurement's time.
    void SetTime(wxLongLong time) { m_time = time; }

private:
    wxString m_name;
    wxLongLong m_time;
    sMeasParams m_params;
    int m_windowType;
    double m_rotation;
    std::vector<std::vector<double>> m_waveforms;
    std::vector<std::vector<double>> m_spectra;
};
