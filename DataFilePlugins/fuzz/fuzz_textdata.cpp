// The text data conversion on any text: every value it writes is one token of the text.

#include "DataFilePlugins/textdata.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::FILE* text = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!text)
        return 0;
    FilePtr converted = ReadTextData(text);
    std::fclose(text);
    if (!converted)
        return 0;
    std::size_t count = 0;
    double value = 0.0;
    while (std::fread(&value, sizeof value, 1, converted.get()) == 1)
        ++count;
    // A value needs a byte of its own and a separator before the next one.
    if (count == 0 || count > (size + 1) / 2)
        __builtin_trap();
    return 0;
}
