#include "realtime/calibration/calibr_run.h"

#include "realtime/acquisition/adcdata.h"
#include "wxUtils/dllfactory.h"

double sCalibrRates::For(double frequency) const
{
    if (frequency < 10)
        return 2000;
    if (frequency < 100)
        return low;
    return frequency <= 1000 ? middle : high;
}

sMeasParams CalibrRunParams(double rate, long length, int channel)
{
    sMeasParams params;
    params.Mode = kModeRaw;
    params.Sync = false;
    params.Freq1 = rate;
    params.Freq2 = 0;
    params.Length = static_cast<std::int32_t>(length);
    params.Navg = 1;
    params.Chans.clear();
    params.AddChannel(channel, 0, 'A');
    return params;
}

void StartGenerator(cDeviceBase& generator, double level, double frequency)
{
    sOutputParams off;
    generator.SetOutput(1, &off);
    sOutputParams on;
    on.On = true;
    on.Kind = 2;
    on.Ampl = level;
    on.Freq = frequency;
    generator.SetOutput(0, &on);
    double zero = 0.0;
    generator.StartOutput(&zero);
}

double CorrectLevel(cDeviceBase& generator, double nominal, double measured)
{
    sOutputParams output;
    generator.GetOutput(0, &output);
    double level = (0.9 * nominal / measured + 0.1) * output.Ampl;
    if (!(level < 5.0))
        level = 5.0;
    output.Ampl = level;
    generator.SetOutput(0, &output);
    return level;
}

bool BlockValue(CompFunction entry, const ADCData& block, double frequency, char unit, double* value)
{
    if (!entry || block.GetChannelCount() == 0)
        return false;
    const sMeasParams& params = block.GetParams();
    sCompBlock arg{};
    arg.data = const_cast<double*>(block.GetSpectrum(0)); // read only by the entry
    arg.DX = params.Freq1 / params.Length;
    arg.F0 = frequency;
    arg.Len = params.Length / 2;
    arg.Navg = 1;
    arg.unit = params.Chans.empty() ? 'A' : params.Chans[0].AVS;
    arg.kind = arg.sourceKind = 'S';
    arg.flags = static_cast<std::uint8_t>(block.GetWindowType());
    arg.outUnit = unit;
    arg.paramCount = 1;
    arg.params[0] = 1.0;
    return entry(&arg, value);
}

std::unique_ptr<cDeviceBaseImpl> LoadDeviceUnderTest()
{
    auto holder = std::make_unique<cDeviceBaseImpl>(MakePluginFileName("dev_qt5810"));
    if (!holder->Get())
        return nullptr;
    return holder;
}

void StopRunThreads(std::unique_ptr<DACThread>& generator, std::unique_ptr<DACThread>& test)
{
    for (DACThread* thread : {generator.get(), test.get()})
    {
        if (thread)
            thread->RequestStop();
    }
    for (DACThread* thread : {generator.get(), test.get()})
    {
        if (thread)
            thread->Wait();
    }
    generator.reset();
    test.reset();
}

void EndRun(std::unique_ptr<DACThread>& generatorThread, std::unique_ptr<DACThread>& testThread,
            cDeviceBase* test, cDeviceBase* generator)
{
    StopRunThreads(generatorThread, testThread);
    if (test)
        test->Close();
    if (generator)
        generator->StopOutput();
}
