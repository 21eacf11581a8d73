// A QT-5810 device whose port is a pseudo-terminal, with or without the instrument simulator on its other
// end, and the acquisition sets that the tests send.
#pragma once

#include "devices/dev_qt5810/devqt5810.h"
#include "testsupport/simulator_faults.h"
#include "testsupport/simulator_process.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class DeviceOnPty : public ::testing::Test
{
protected:
    // The port settings name the pseudo-terminal, with the read interval time-out given (ms); with simulate
    // the simulator answers with options.
    void Attach(bool simulate, const std::vector<std::string>& options = {},
                int interval = ComPortSettings().Ito)
    {
        if (simulate)
        {
            simulator = std::make_unique<SimulatorProcess>(QT5810_SIMULATOR, pty, options);
            ASSERT_TRUE(simulator->Running()) << "the simulator " << QT5810_SIMULATOR << " did not start";
        }
        ComPortSettings settings;
        settings.Port = pty.SlavePath();
        settings.Ito = interval;
        device.SetPortSettings(settings);
    }

    // Raw signal of one input, one average, no window.
    static sAcqSet RawSet(int input, int length = 1024, double frequency = 25600)
    {
        sAcqSet set;
        set.Mode = kModeRaw;
        set.Freq1 = frequency;
        set.Length = length;
        set.Navg = 1;
        sAcqChannel channel;
        channel.ChNum = input;
        set.Chans.push_back(channel);
        return set;
    }

    PseudoTerminal pty;
    std::unique_ptr<SimulatorProcess> simulator;
    // Closed first, while the simulator still answers.
    cDeviceQT5810 device;
};
