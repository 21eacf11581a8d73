// One acquisition as the acquisition thread and "Run once" both make it: the acquisition set of a run, one
// Acquire with the refusal of a block no processing can take, the values the device reports copied back,
// and the block made of the device's buffers.
#pragma once

#include "devices/online/devicebase.h"
#include "realtime/acquisition/adcdata.h"

#include <memory>

// The set of a run over params: every channel active, with windowType as its spectra's window.
sAcqSet MakeRunSet(const sMeasParams& params, int windowType);

// Whether what a successful Acquire left can make a block: Freq1 finite and above 0, Length 2 or more, a
// waveform and a spectrum buffer for every channel. Otherwise reason says what is wrong.
bool IsUsableBlock(const sAcqSet& set, double** waveforms, double** spectra, wxString& reason);

// Acquires one block with set. On success copies the set's Length, Freq1 and channel states into params and
// returns the block of params, windowType, the set's rotation frequency and the device's buffers, named
// with the device's information text. A failed Acquire or an unusable block gives null, with the device's
// message or the reason logged as an error. The caller frees the device's buffers afterwards. Acquiring
// thread.
std::unique_ptr<ADCData> AcquireBlock(cDeviceBase& device, sAcqSet& set, sMeasParams& params, int windowType);
