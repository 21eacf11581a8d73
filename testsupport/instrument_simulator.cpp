/*
 * Plays the instrument's side of a serial conversation over an inherited descriptor. The command
 * line is first split into descriptors, transcript path, faults and the instrument's own options;
 * the loop then gathers incoming bytes, cuts them into commands, looks each up in the table and
 * writes the reply back. Everything runs on one thread, so a delayed or paced reply also holds
 * back the reading of the next command.
 */
#include "testsupport/instrument_simulator.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace
{
// Writes may be partial, so it goes on from the last byte taken; an interrupted or momentarily
// full descriptor is simply tried again.
bool SendAll(int fd, const char* data, size_t size)
{
    size_t sent = 0;
    while (sent < size)
    {
        const ssize_t put = ::write(fd, data + sent, size - sent);
        if (put < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (put <= 0)
            return false;
        sent += static_cast<size_t>(put);
    }
    return true;
}

void Pause(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Bytes sent at once on a paced line: a line of 115,200 baud carries about 12 a millisecond.
constexpr size_t kPacedPiece = 16;

void SendReply(int fd, const std::string& reply, const SimulatorFaults& faults)
{
    Pause(faults.delay);
    // An explicit piece size wins over the paced one. The step cannot be zero and stall the loop,
    // because the caller skips empty replies.
    const size_t piece = faults.piece > 0  ? static_cast<size_t>(faults.piece)
                         : faults.baud > 0 ? kPacedPiece
                                           : reply.size();
    const auto start = std::chrono::steady_clock::now();
    for (size_t at = 0; at < reply.size(); at += piece)
    {
        if (at > 0)
            Pause(faults.gap);
        const size_t size = std::min(piece, reply.size() - at);
        // A piece is there once the line has carried its last byte.
        if (faults.baud > 0)
            std::this_thread::sleep_until(
                start +
                std::chrono::microseconds((at + size) * 10'000'000 / static_cast<size_t>(faults.baud)));
        if (!SendAll(fd, reply.data() + at, size))
            return;
    }
}

// The first matching head wins, so a longer head must stand before a shorter one that begins it.
// The argument still carries the terminator, if there is one.
std::string Answer(const SimulatorTable& table, const std::string& command)
{
    for (const auto& [head, reply] : table)
    {
        if (command.compare(0, head.size(), head) == 0)
            return reply(command.substr(head.size()));
    }
    return std::string();
}
} // namespace

SimulatorOptions::SimulatorOptions(int argc, char** argv)
{
    // Arguments are taken in pairs; a last name without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--fd")
            m_fd = std::atoi(value);
        else if (name == "--ready")
            m_ready = std::atoi(value);
        else if (name == "--transcript")
            m_transcript = value;
        else if (!m_faults.Take(name, value))
            m_own[name] = value;
    }
}

std::string SimulatorOptions::Get(const std::string& name, const std::string& fallback) const
{
    const auto found = m_own.find(name);
    return found == m_own.end() ? fallback : found->second;
}

int RunSimulator(const SimulatorOptions& options, const SimulatorTable& table, const std::string& terminator)
{
    const int fd = options.Fd();
    if (fd < 0)
        return 2;
    if (options.Ready() >= 0)
    {
        SendAll(options.Ready(), "r", 1);
        ::close(options.Ready());
    }
    std::ofstream transcript;
    if (!options.Transcript().empty())
        transcript.open(options.Transcript(), std::ios::binary | std::ios::app);
    std::string pending;
    char buffer[256];
    for (;;)
    {
        // Made afresh each round, so an interrupted poll leaves no events set and just polls
        // again.
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, 1000) < 0 && errno != EINTR)
            return 1;
        if (!(entry.revents & POLLIN))
        {
            // No slave end open yet, or it was closed: the port opens again later.
            if (entry.revents & POLLHUP)
                ::usleep(2000);
            continue;
        }
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
        {
            ::usleep(2000);
            continue;
        }
        pending.append(buffer, static_cast<size_t>(got));
        for (;;)
        {
            // With terminator "\r", pending "A\rB" yields the command "A\r" and keeps "B" for the
            // next read.
            const size_t end = terminator.empty() ? pending.size() : pending.find(terminator);
            if (end == std::string::npos || pending.empty())
                break;
            const size_t length = terminator.empty() ? end : end + terminator.size();
            const std::string command = pending.substr(0, length);
            pending.erase(0, length);
            // Flushed before the reply goes out, so a host that has its answer finds the command
            // in the transcript.
            if (transcript.is_open())
                transcript.write(command.data(), static_cast<std::streamsize>(command.size())).flush();
            const std::string reply = Answer(table, command);
            if (reply.empty())
                continue;
            const SimulatorFaults& faults = options.Faults();
            SendReply(fd, reply, faults.AppliesTo(command) ? faults : SimulatorFaults());
        }
    }
}
