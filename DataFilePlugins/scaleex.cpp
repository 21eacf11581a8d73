/*
 * Evaluates the channels of a record, each a Scale that reads the record buffer, runs a compiled
 * formula, or both. A channel is added by compiling its formula first and then registering its
 * name as a variable holding its index, so formulas pass channel names to valc, valm and setv.
 * GetValue asks the channel, whose formula runs in the engine's Evaluate and may come back through
 * these functions to other channels.
 */
#include "DataFilePlugins/scaleex.h"

#include "DataFilePlugins/datatypes.h"

#include <cmath>
#include <stdexcept>
#include <string>

Scale::~Scale() = default;

void Scale::SetCode(std::vector<unsigned char>&& code)
{
    m_code = std::move(code);
    // Empty code stands for no formula, or for one that names an unknown name; the channel then
    // counts as uncompiled.
    m_compiled = !m_code.empty();
}

double Scale::EvaluateFormula(ScaleEx* engine)
{
    // The flag is set while this channel's formula runs. Without it a formula that reaches its own
    // channel, directly or through others, would recurse without end.
    if (m_evaluating)
        throw std::runtime_error("formula reads its own value");
    m_evaluating = true;
    const double value = engine->Evaluate(m_code.data());
    m_evaluating = false;
    return value;
}

double ScaleM::Get(ScaleEx* engine, bool scaled)
{
    if (scaled && IsCompiled())
        return EvaluateFormula(engine);
    return m_value->Get();
}

double ScaleM::Set(double x)
{
    return m_value->Set(x);
}

double ScaleC::Get(ScaleEx* engine, bool)
{
    return IsCompiled() ? EvaluateFormula(engine) : 0.0;
}

double ScaleC::Set(double x)
{
    return x;
}

ScaleEx::ScaleEx()
{
    AddChannelFunctions();
}

ScaleEx::~ScaleEx() = default;

void ScaleEx::AddChannelFunctions()
{
    AddFunction1("valc", ValC, false);
    AddFunction1("valm", ValM, false);
    AddFunction2("setv", SetV, false);
    AddFunction3(
        "min3",
        [](double a, double b, double c)
        {
            // For min3(3, 1, 2), m is 1; it isn't above 3, so 1 is returned.
            const double m = b < c ? b : c;
            return m > a ? a : m;
        },
        false);
    AddFunction3(
        "max3",
        [](double a, double b, double c)
        {
            const double m = b > c ? b : c;
            return a > m ? a : m;
        },
        false);
}

void ScaleEx::Clear()
{
    m_channels.clear();
    Reset();
    // Registered again so that formulas compiled after a Clear find valc, valm and setv.
    AddChannelFunctions();
}

bool ScaleEx::CompileFormula(const char* formula, std::vector<unsigned char>& code)
{
    code.clear();
    if (!formula || !*formula)
        return true;
    // The first pass has no buffer and gives the size alone; the second writes the code into a
    // buffer of that size.
    const int size = Compile(formula, nullptr, 0, nullptr);
    // An unknown name counts as success with empty code; other errors reject the channel.
    if (size == 0)
        return GetErrorCode() == CE_NOVAR;
    code.resize(static_cast<size_t>(size));
    Compile(formula, code.data(), size, nullptr);
    return true;
}

int ScaleEx::Append(const char* name, std::unique_ptr<Scale> channel)
{
    int index = static_cast<int>(m_channels.size());
    m_channels.push_back(std::move(channel));
    // A name registered already (an earlier channel, a built-in) keeps its first meaning.
    AddVariable(name, DT_LONG, &index, true);
    return index;
}

int ScaleEx::AddScaleChannel(const char* name, int type, void* address, const char* formula)
{
    int index = static_cast<int>(m_channels.size());
    // While the formula is compiled, "this" stands for the index that Append will hand out, as no
    // channel is added in between. If the name is already taken, it isn't removed afterwards.
    const bool ownThis = AddVariable("this", DT_LONG, &index, true);
    auto channel = std::make_unique<ScaleM>(CVar::Create(type, address));
    std::vector<unsigned char> code;
    const bool compiled = CompileFormula(formula, code);
    int result = -1;
    if (compiled)
    {
        channel->SetCode(std::move(code));
        result = Append(name, std::move(channel));
    }
    if (ownThis)
        RemoveVariable("this");
    return result;
}

int ScaleEx::AddComputedChannel(const char* name, const char* formula)
{
    auto channel = std::make_unique<ScaleC>();
    std::vector<unsigned char> code;
    if (!CompileFormula(formula, code))
        return -1;
    channel->SetCode(std::move(code));
    return Append(name, std::move(channel));
}

double ScaleEx::GetValue(unsigned index)
{
    return m_channels.at(index)->Get(this, true);
}

bool ScaleEx::DeliversRaw(unsigned index) const
{
    if (index >= m_channels.size())
        return false;
    // A computed channel without code delivers 0.0, not a record value, so being uncompiled isn't
    // enough.
    const Scale* channel = m_channels[index].get();
    return dynamic_cast<const ScaleM*>(channel) != nullptr && !channel->IsCompiled();
}

Scale& ScaleEx::Channel(double index)
{
    // An index of 2.9 selects channel 2, and -0.5 selects channel 0. The negated test also catches
    // NaN, for which both comparisons are false.
    const double i = std::trunc(index);
    if (!(i >= 0.0 && i < static_cast<double>(m_channels.size())))
        throw std::out_of_range("channel index " + std::to_string(index));
    return *m_channels[static_cast<size_t>(i)];
}

// The channel functions address the engine whose formula is being evaluated: only a ScaleEx registers them,
// so only its own Evaluate runs their calls.
double ScaleEx::ValC(double index)
{
    auto* engine = static_cast<ScaleEx*>(Evaluating());
    // The false flag matters to measured channels; a computed channel ignores it and runs its
    // formula.
    return engine->Channel(index).Get(engine, false);
}

double ScaleEx::ValM(double index)
{
    auto* engine = static_cast<ScaleEx*>(Evaluating());
    return engine->Channel(index).Get(engine, true);
}

double ScaleEx::SetV(double index, double x)
{
    auto* engine = static_cast<ScaleEx*>(Evaluating());
    return engine->Channel(index).Set(x);
}
