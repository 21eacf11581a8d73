// The formula compiler on any text, over an engine with two channels as a reader's formulas see it; whatever
// compiles is evaluated.

#include "DataFilePlugins/datatypes.h"
#include "DataFilePlugins/scaleex.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static double record[2] = {1.5, -2.0};
    static ScaleEx engine;
    if (engine.GetChannelCount() == 0)
    {
        engine.AddScaleChannel("1", DT_DOUBLE, &record[0], nullptr);
        engine.AddScaleChannel("x", DT_DOUBLE, &record[1], "valc(this) * 2");
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int needed = engine.Compile(text.c_str(), nullptr, 0, nullptr);
    if (needed <= 0)
        return 0;
    if (needed % static_cast<int>(sizeof(ParserEx::Instruction)) != 0 ||
        needed > ParserEx::kCodeSize * static_cast<int>(sizeof(ParserEx::Instruction)))
        __builtin_trap();
    std::vector<unsigned char> code(static_cast<std::size_t>(needed));
    if (engine.Compile(text.c_str(), code.data(), needed, nullptr) != needed || engine.GetErrorCode() < 0)
        __builtin_trap();
    engine.Evaluate(code.data());
    engine.GetValue(1);
    // setv may have changed the record: the next input starts from the same values.
    record[0] = 1.5;
    record[1] = -2.0;
    return 0;
}
