/*
 * Keeps the tables of names a formula may use and runs the stack code that compiling produces.
 * Each function is stored with a ready call instruction, which the compiler copies into the code,
 * while variables reach the code as addresses, so evaluating never looks up a name. Evaluate walks
 * the instructions with a value stack of its own and returns the top value at the end instruction;
 * a failed check, an exception or a null code pointer leads to 0.0 and CE_EVAL instead. While it
 * runs, a thread-local pointer names the running parser, which plain function pointers need to
 * find their engine.
 */
#include "DataFilePlugins/parserex.h"

#include "DataFilePlugins/datatypes.h"
#include "DataFilePlugins/parserex_opcodes.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

namespace
{
// One pointer per thread, so parsers evaluating on different threads do not replace each other's
// entry. It is null while no Evaluate runs on the thread.
thread_local ParserEx* g_evaluating = nullptr;

// Makes the parser the one evaluating on this thread, and puts back the one before (an engine's channel
// function may evaluate another engine's formula).
class EvaluatingScope
{
public:
    explicit EvaluatingScope(ParserEx* parser) : m_previous(g_evaluating) { g_evaluating = parser; }
    // Runs on each way out of Evaluate, so after a nested evaluation the outer parser is the
    // current one again.
    ~EvaluatingScope() { g_evaluating = m_previous; }
    EvaluatingScope(const EvaluatingScope&) = delete;
    EvaluatingScope& operator=(const EvaluatingScope&) = delete;

private:
    ParserEx* m_previous;
};
} // namespace

ParserEx::ParserEx() : m_error(0), m_code(), m_write(m_code)
{
    AddBuiltins();
}

ParserEx::~ParserEx() = default;

ParserEx* ParserEx::Evaluating()
{
    return g_evaluating;
}

// A null name or one already in the table changes nothing. A constant with a null address or an
// unknown type code is still stored, with the value 0.0; its type code is checked when a formula
// uses it.
bool ParserEx::AddVariable(const char* name, int type, void* address, bool constant)
{
    if (!name || m_variables.count(name))
        return false;
    Variable variable{type, constant, address, 0.0};
    if (constant)
    {
        // A constant keeps no pointer to the caller's storage, which is why AddBuiltins can pass
        // the addresses of its locals.
        variable.address = nullptr;
        if (address && IsDataType(type))
            variable.value = ReadDataValue(address, type);
    }
    m_variables.emplace(name, variable);
    return true;
}

// Returns 1 when the name existed, else 0. Code compiled earlier holds the variable's address
// rather than its name, so it goes on reading that address.
int ParserEx::RemoveVariable(const char* name)
{
    return name ? static_cast<int>(m_variables.erase(name)) : 0;
}

// The argument count is held twice and must agree: compiling checks a call against args, while
// Evaluate pops as many values as the instruction's count says.
bool ParserEx::AddFunction(const char* name, int args, bool foldable, const Instruction& call)
{
    if (!name || m_functions.count(name))
        return false;
    m_functions.emplace(name, Function{args, foldable, call});
    return true;
}

// Registered as not foldable, so a call such as time() goes into the code instead of becoming the
// value it had at compile time.
bool ParserEx::AddFunction0(const char* name, Function0 function)
{
    Instruction call{OP_CALL, 0, {}};
    call.function0 = function;
    return function && AddFunction(name, 0, false, call);
}

bool ParserEx::AddFunction1(const char* name, Function1 function, bool foldable)
{
    Instruction call{OP_CALL, 1, {}};
    call.function1 = function;
    return function && AddFunction(name, 1, foldable, call);
}

bool ParserEx::AddFunction2(const char* name, Function2 function, bool foldable)
{
    Instruction call{OP_CALL, 2, {}};
    call.function2 = function;
    return function && AddFunction(name, 2, foldable, call);
}

bool ParserEx::AddFunction3(const char* name, Function3 function, bool foldable)
{
    Instruction call{OP_CALL, 3, {}};
    call.function3 = function;
    return function && AddFunction(name, 3, foldable, call);
}

// Clearing comes first because adding refuses an existing name: a caller's own PI would otherwise
// survive the reset.
void ParserEx::Reset()
{
    m_variables.clear();
    m_functions.clear();
    AddBuiltins();
}

void ParserEx::AddBuiltins()
{
    // The decimals users' formulas were written against, not the correctly rounded constants.
    double pi = 3.14159265358979;
    double e = 2.718281828459;
    AddVariable("PI", DT_DOUBLE, &pi, true);
    AddVariable("E", DT_DOUBLE, &e, true);

    AddFunction0("time", [] { return static_cast<double>(std::time(nullptr)); });
    AddFunction0("clock", [] { return static_cast<double>(std::clock()); });
    AddFunction0("rand", [] { return std::rand() / 32767.0; });

    AddFunction1(
        "fabs", [](double x) { return std::fabs(x); }, true);
    AddFunction1(
        "sqrt", [](double x) { return std::sqrt(x); }, true);
    AddFunction1(
        "exp", [](double x) { return std::exp(x); }, true);
    AddFunction1(
        "log", [](double x) { return std::log(x); }, true);
    AddFunction1(
        "log10", [](double x) { return std::log10(x); }, true);
    AddFunction1(
        "floor", [](double x) { return std::floor(x); }, true);
    AddFunction1(
        "ceil", [](double x) { return std::ceil(x); }, true);
    AddFunction1(
        "sin", [](double x) { return std::sin(x); }, true);
    AddFunction1(
        "cos", [](double x) { return std::cos(x); }, true);
    AddFunction1(
        "tan", [](double x) { return std::tan(x); }, true);
    AddFunction1(
        "asin", [](double x) { return std::asin(x); }, true);
    AddFunction1(
        "acos", [](double x) { return std::acos(x); }, true);
    AddFunction1(
        "atan", [](double x) { return std::atan(x); }, true);
    AddFunction1(
        "sinh", [](double x) { return std::sinh(x); }, true);
    AddFunction1(
        "cosh", [](double x) { return std::cosh(x); }, true);
    AddFunction1(
        "tanh", [](double x) { return std::tanh(x); }, true);

    AddFunction2(
        "pow", [](double a, double b) { return std::pow(a, b); }, true);
    AddFunction2(
        "atan2", [](double a, double b) { return std::atan2(a, b); }, true);
    AddFunction2(
        "hypot", [](double a, double b) { return std::hypot(a, b); }, true);
    // With NaN the comparison is false and the second argument wins, so min(NaN, 1) is 1 but
    // min(1, NaN) is NaN; max behaves alike.
    AddFunction2(
        "min", [](double a, double b) { return a < b ? a : b; }, true);
    AddFunction2(
        "max", [](double a, double b) { return a > b ? a : b; }, true);
}

// For example -7.9 % 3.2 becomes -7 % 3, which is -1, and 5 % 0.5 is NaN because the divisor
// truncates to 0.
double ParserEx::Modulo(double a, double b)
{
    const double ta = std::trunc(a);
    const double tb = std::trunc(b);
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    // NaN fails every comparison, so it lands here too.
    if (!(ta >= kLow && ta <= kHigh && tb >= kLow && tb <= kHigh) || tb == 0.0)
        return std::numeric_limits<double>::quiet_NaN();
    // Converting a double outside the target range is undefined, so the range check must stay
    // ahead of these casts.
    const auto ia = static_cast<std::int32_t>(ta);
    const auto ib = static_cast<std::int32_t>(tb);
    if (ib == -1) // INT32_MIN % -1 overflows in C; the remainder is 0 for every a
        return 0.0;
    return static_cast<double>(ia % ib);
}

// Success leaves m_error as it was, so an earlier code stays until the next Compile. Inside the
// loop a failure is signalled by setting ip to null.
double ParserEx::Evaluate(const void* code)
{
    const EvaluatingScope scope(this);
    // The caller's buffer is read in place, so it must be aligned for Instruction.
    const auto* ip = static_cast<const Instruction*>(code);
    double stack[kStackSize];
    int sp = 0;
    try
    {
        for (; ip; ++ip)
        {
            switch (ip->op)
            {
                case OP_PUSH_CONST:
                    if (sp == kStackSize)
                        ip = nullptr;
                    else
                        stack[sp++] = ip->value;
                    break;
                // The value type travels in count. A variable registered with a null address reads
                // as infinity.
                case OP_PUSH_VAR:
                    if (sp == kStackSize)
                        ip = nullptr;
                    else
                        stack[sp++] = ip->address ? ReadDataValue(ip->address, ip->count)
                                                  : std::numeric_limits<double>::infinity();
                    break;
                case OP_CALL:
                {
                    const int args = ip->count;
                    // Only a call without arguments needs a free slot; otherwise the result takes
                    // the place of the first argument.
                    if (args < 0 || args > 3 || args > sp || (args == 0 && sp == kStackSize))
                    {
                        ip = nullptr;
                        break;
                    }
                    sp -= args;
                    // Arguments were pushed from left to right, so a[0] is the first one.
                    const double* a = stack + sp;
                    double r = 0.0;
                    switch (args)
                    {
                        case 0:
                            r = ip->function0();
                            break;
                        case 1:
                            r = ip->function1(a[0]);
                            break;
                        case 2:
                            r = ip->function2(a[0], a[1]);
                            break;
                        default:
                            r = ip->function3(a[0], a[1], a[2]);
                            break;
                    }
                    stack[sp++] = r;
                    break;
                }
                // The tested value is popped whether or not the jump is taken. The loop's ++ip
                // still follows, so a count of 3 at instruction 1 continues at instruction 5. NaN
                // is not equal to 0.0 and does not jump.
                case OP_JUMP_IF_ZERO:
                    if (sp == 0)
                        ip = nullptr;
                    else if (stack[--sp] == 0.0)
                        ip += ip->count;
                    break;
                case OP_END:
                    if (sp == 0)
                        ip = nullptr;
                    else
                        return stack[sp - 1];
                    break;
                default:
                    ip = nullptr;
                    break;
            }
            // Leaves before the loop would increment a null pointer.
            if (!ip)
                break;
        }
    }
    catch (...)
    {
        // A called function failed (a channel function's index out of range, a formula that reads itself).
    }
    m_error = CE_EVAL;
    return 0.0;
}
