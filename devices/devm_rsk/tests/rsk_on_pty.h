// The QT-5800 collector module loaded as the main program loads it, its port a pseudo-terminal with the
// instrument's simulator on the other end, and the transcript of the commands the simulator received.
#pragma once

#include "testsupport/collector_loader.h"
#include "testsupport/memory_config.h"
#include "testsupport/simulator_process.h"
#include "testsupport/temp_folder.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

class RskOnPty
{
public:
    RskOnPty() = default;
    ~RskOnPty()
    {
        // The collector closes its port while the simulator still listens.
        collector.reset();
        simulator.reset();
    }
    RskOnPty(const RskOnPty&) = delete;
    RskOnPty& operator=(const RskOnPty&) = delete;

    // Starts the simulator with options and loads the collector with its port settings at the pseudo-
    // terminal; false when the simulator did not start or the module did not load.
    bool Start(const std::vector<std::string>& options = {})
    {
        std::vector<std::string> arguments{"--transcript", Transcript()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        simulator = std::make_unique<SimulatorProcess>(RSK_SIMULATOR, pty, arguments);
        wxConfigBase::Get()->Write("/RSK/Port", wxString(pty.SlavePath()));
        collector = std::make_unique<LoadedCollector>(KESTRON_PROGRAM_DIR, "devm_rsk");
        if (!simulator->Running() || !*collector)
            return false;
        const wxConfigPathChanger inGroup(wxConfigBase::Get(), "/RSK/");
        (*collector)->LoadSettings();
        return true;
    }

    wxDeviceMBase& Collector() const { return **collector; }

    // Everything the simulator received, once it has taken what was sent: a command the instrument does
    // not answer may still be on its way when the collector returns, and a loaded machine may take the
    // simulator a while to read it. So the transcript is read until it has stayed the same for 30 ms and,
    // when expected is given, holds expected; for 2 s at most.
    std::string Commands(const std::string& expected = std::string()) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        std::string text = ReadTranscript();
        for (int quiet = 0; (quiet < 3 || (!expected.empty() && text != expected)) &&
                            std::chrono::steady_clock::now() < deadline;)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::string now = ReadTranscript();
            quiet = now == text ? quiet + 1 : 0;
            text = std::move(now);
        }
        return text;
    }

    MemoryConfig config;
    PseudoTerminal pty;
    std::unique_ptr<SimulatorProcess> simulator;
    std::unique_ptr<LoadedCollector> collector;

private:
    std::string Transcript() const { return m_folder.File("transcript"); }
    std::string ReadTranscript() const
    {
        std::ifstream in(Transcript(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempFolder m_folder{"kestron-rsk"};
};
