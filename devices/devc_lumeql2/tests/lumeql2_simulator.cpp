// A LUMEQ-L-II for the tests: it answers the instrument's commands from the slots it was given and, when
// told, with the faults of a broken one.
//
// lumeql2_simulator --fd N [--ready N] [fault options] [--version W] [--slots FILE] [--silent-deletes 1]
// "#9902" answers the version word W (default 216), one zero byte and the bytes of FILE as they stand
// (whole slots of 200 bytes, or a cut one at the end); "#9903" a picture of 3200 bytes, byte i being
// (37 i + 11) mod 256; "#9904" empties every slot and "#991d" slot d (first byte 0xFF), each answered
// "OK" unless deletes are silent. The fault options are those of SimulatorFaults.

#include "testsupport/instrument_simulator.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
constexpr std::size_t kSlotSize = 200;

std::string ReadFile(const std::string& path)
{
    if (path.empty())
        return std::string();
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Picture()
{
    std::string picture(3200, '\0');
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<char>((37 * i + 11) & 0xFF);
    return picture;
}
} // namespace

int main(int argc, char** argv)
{
    const SimulatorOptions options(argc, argv);
    const int version = std::atoi(options.Get("--version", "216").c_str());
    const bool silentDeletes = options.Get("--silent-deletes") == "1";
    std::string slots = ReadFile(options.Get("--slots"));

    const auto empty = [&](std::size_t slot)
    {
        if (slot * kSlotSize < slots.size())
            slots[slot * kSlotSize] = '\xFF';
    };
    const std::string ok = silentDeletes ? std::string() : std::string("OK");
    const SimulatorTable table = {
        {"#9902",
         [&](const std::string&) {
             return std::string{static_cast<char>(version & 0xFF), static_cast<char>(version >> 8), '\0'} +
                    slots;
         }},
        {"#9903", [](const std::string&) { return Picture(); }},
        {"#9904",
         [&](const std::string&)
         {
             for (std::size_t slot = 0; slot * kSlotSize < slots.size(); ++slot)
                 empty(slot);
             return ok;
         }},
        {"#991",
         [&](const std::string& digit)
         {
             if (!digit.empty() && digit[0] >= '0' && digit[0] <= '9')
                 empty(static_cast<std::size_t>(digit[0] - '0'));
             return ok;
         }},
    };
    return RunSimulator(options, table);
}
