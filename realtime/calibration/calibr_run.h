// What the calibration and check dialogs share: the sampling rate for a test frequency, the parameters of a
// run, the generator's start and its level correction, the value of a block through comp_1, the device
// under test they load for themselves, and the stop of a run's threads.
#pragma once

#include "devices/online/devicebase.h"
#include "platform/comp_1/comp_block.h"
#include "realtime/calibration/dacthread.h"
#include "realtime/drivers/device_owner.h"

#include <memory>

class ADCData;

// The sampling rates of a run by test frequency: 2000 Hz below 10 Hz, low from 10 Hz up to below 100 Hz,
// middle from 100 Hz up to 1000 Hz, high above.
struct sCalibrRates
{
    double low = 8000;
    double middle = 16000;
    double high = 32000;

    double For(double frequency) const;
};

// Mode raw, no sync, the rate, Freq2 0, length samples, one average and the one channel (acceleration).
sMeasParams CalibrRunParams(double rate, long length, int channel);

// Output 1 switched off, output 0 on (kind 2) at level volts and frequency Hz, then StartOutput.
void StartGenerator(cDeviceBase& generator, double level, double frequency);
// Output 0's level times 0.9 nominal / measured + 0.1, 5 V at most (also for a measured 0); the level sent.
double CorrectLevel(cDeviceBase& generator, double nominal, double measured);

// The component at frequency of the block's first channel's spectrum in the wanted unit, through entry; false
// without an entry, a channel or a value.
bool BlockValue(CompFunction entry, const ADCData& block, double frequency, char unit, double* value);

// The device under test: a second device of the online device driver "dev_qt5810"; null when the driver,
// its export or the device is missing.
std::unique_ptr<cDeviceBaseImpl> LoadDeviceUnderTest();

// Stops, waits for and deletes the threads held, and clears the pointers.
void StopRunThreads(std::unique_ptr<DACThread>& generator, std::unique_ptr<DACThread>& test);
// The end of a run: its threads stopped, the device under test (if any) closed, then the generator (if
// any) stopped.
void EndRun(std::unique_ptr<DACThread>& generatorThread, std::unique_ptr<DACThread>& testThread,
            cDeviceBase* test, cDeviceBase* generator);
