// The port of an instrument plug-in as its settings name it: opened on the settings' port with their line
// parameters and time-outs, and with its trace file when the settings give one.
#pragma once

#include "devices/serial/comport.h"

#include <memory>

// The open port; empty when the port does not open.
std::unique_ptr<ComPort> OpenComPort(const ComPortSettings& settings);
