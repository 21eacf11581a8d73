// The restore's readers of a dump script on any bytes, as a chosen file gives them: the name, the copy for
// a new name, which leaves no statement naming the dump's database, and the check for other databases.

#include "wxDbVibro/backup/dump_script.h"

#include <strings.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string script(reinterpret_cast<const char*>(data), size);
    char name[256];
    std::istringstream forName(script);
    const int length = ReadDumpDatabaseName(forName, name, sizeof name);
    if (length < -1 || length > 255 || (length >= 0 && std::strlen(name) != static_cast<size_t>(length)))
        __builtin_trap();
    const std::string oldName = length > 0 ? std::string(name) : std::string("plant");

    std::istringstream in(script);
    std::ostringstream out;
    const int count = RenameDumpDatabase(in, out, oldName, "copy_1");
    const std::string copy = out.str();
    if (strcasecmp(oldName.c_str(), "copy_1") == 0)
    {
        // Names equal apart from case: nothing is copied.
        if (count != 0 || !copy.empty())
            __builtin_trap();
        return 0;
    }
    // Whole lines in, whole lines out: the copy keeps the line count, and nothing replaced means nothing
    // changed.
    const auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    if (count < 0 || lines(copy) != lines(script) || (count == 0 && copy != script))
        __builtin_trap();

    // Every statement of the copy that names a database names the new one or another than the dump's: a
    // reference left to the dump's database would reach it when the copy loads.
    std::istringstream check(copy);
    if (FindOtherDumpDatabase(check, "copy_1") == oldName)
        __builtin_trap();
    return 0;
}
