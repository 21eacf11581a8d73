// The formula grammar by recursive descent, emitting stack code with constant parts folded, and Compile.

#include "DataFilePlugins/parserex.h"

#include "DataFilePlugins/datatypes.h"
#include "DataFilePlugins/parserex_opcodes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// The operators are ordinary functions with the signatures of Function1 and Function2, so one and
// the same function folds constants while compiling and is called by the emitted code.
double Add(double a, double b)
{
    return a + b;
}
double Sub(double a, double b)
{
    return a - b;
}
double Mul(double a, double b)
{
    return a * b;
}
double Div(double a, double b)
{
    return a / b;
}
double Neg(double a)
{
    return -a;
}
// Serves a division whose right side is the first value on the stack: 6 / x pushes x, takes the
// reciprocal and multiplies by the gathered 6.
double Reciprocal(double a)
{
    return 1.0 / a;
}
// Relations and logic give exactly 1.0 or 0.0, so their results can be used in arithmetic, as in
// (x > 2) * 5.
double Less(double a, double b)
{
    return a < b ? 1.0 : 0.0;
}
double LessEqual(double a, double b)
{
    return a <= b ? 1.0 : 0.0;
}
double Greater(double a, double b)
{
    return a > b ? 1.0 : 0.0;
}
double GreaterEqual(double a, double b)
{
    return a >= b ? 1.0 : 0.0;
}
double Equal(double a, double b)
{
    return a == b ? 1.0 : 0.0;
}
double NotEqual(double a, double b)
{
    return a != b ? 1.0 : 0.0;
}
// Any value other than zero counts as true, NaN included, so Not gives 0.0 for NaN.
// OP_JUMP_IF_ZERO tests in the same way.
double Not(double a)
{
    return a == 0.0 ? 1.0 : 0.0;
}
double And(double a, double b)
{
    return a != 0.0 && b != 0.0 ? 1.0 : 0.0;
}
double Or(double a, double b)
{
    return a != 0.0 || b != 0.0 ? 1.0 : 0.0;
}

// Plain comparisons do not depend on the locale and accept negative char values, which the C
// library's isspace does not allow.
bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Name also uses this test for the characters after the first. Since "|" belongs to the set, a|b
// is read as one name, while a | b with spaces is the operator.
bool IsNameStart(char c)
{
    return c == '@' || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z') || c == '{' || c == '|' ||
           c == '}';
}

// v × 10^e with e applied at once (in a few bounded steps, so that a small mantissa with a large exponent
// still comes out right), saturating to infinity or zero.
double ScaleByTen(double v, long e)
{
    while (e != 0 && v != 0.0 && std::isfinite(v))
    {
        // One power for the whole exponent could overflow by itself: for e = -320 the steps divide
        // by 1e300 and then by 1e20, while a factor of 1e320 would be infinite and give 0.
        const long step = std::clamp(e, -300L, 300L);
        const double factor = std::pow(10.0, static_cast<double>(step < 0 ? -step : step));
        v = step < 0 ? v / factor : v * factor;
        e -= step;
    }
    return v;
}
} // namespace

// One compilation: the text position, the nesting depth and the code written so far.
class ParserEx::Compiler
{
public:
    Compiler(ParserEx& parser, const char* text) : m_parser(parser), m_p(text), m_depth(0) {}

    // An operand during compilation: a value known now, or code already emitted that leaves it on the stack.
    struct Operand
    {
        // A constant operand has emitted no code, so whoever receives it must push it, fold it or
        // drop it. The value means something only while this is true.
        bool constant;
        double value;
    };

    Operand Expression();
    void Emit(const Instruction& instruction);
    void EmitConst(double value);

private:
    Operand Logical();
    Operand Comparison();
    Operand Additive();
    Operand Term();
    Operand Primary();
    Operand Number();
    Operand Name();
    Operand Call(const Function& function);

    size_t Position() const { return static_cast<size_t>(m_parser.m_write - m_parser.m_code); }
    // Drops the code from position on. This fits only code at the tail, since everything emitted
    // later goes too.
    void Truncate(size_t position) { m_parser.m_write = m_parser.m_code + position; }
    void InsertConst(size_t position, double value);
    void EmitCall(Function1 function);
    void EmitCall(Function2 function);
    void Materialize(Operand& operand);
    void SkipSpace()
    {
        while (IsSpace(*m_p))
            ++m_p;
    }

    static Operand Constant(double value) { return Operand{true, value}; }
    static Operand OnStack() { return Operand{false, 0.0}; }

    ParserEx& m_parser;
    const char* m_p;
    int m_depth;
};

void ParserEx::Compiler::Emit(const Instruction& instruction)
{
    // Checked before each write, so m_write never passes the end of m_code.
    if (Position() >= static_cast<size_t>(kCodeSize))
        throw CE_BUFFER;
    *m_parser.m_write++ = instruction;
}

void ParserEx::Compiler::EmitConst(double value)
{
    Instruction push{OP_PUSH_CONST, 0, {}};
    push.value = value;
    Emit(push);
}

// The two overloads differ by the pointer type, which sets the argument count: passing Neg or Add
// picks the matching one.
void ParserEx::Compiler::EmitCall(Function1 function)
{
    Instruction call{OP_CALL, 1, {}};
    call.function1 = function;
    Emit(call);
}

void ParserEx::Compiler::EmitCall(Function2 function)
{
    Instruction call{OP_CALL, 2, {}};
    call.function2 = function;
    Emit(call);
}

// A constant operand whose code must stand before code emitted after it (a function argument, the left side
// of %): the code from position on moves up by one instruction. Jumps are relative and stay inside the code
// they belong to, so they keep their targets.
void ParserEx::Compiler::InsertConst(size_t position, double value)
{
    const size_t end = Position();
    EmitConst(value);
    // Brings the push just appended at the end to the front of the range: A B C becomes C A B.
    std::rotate(m_parser.m_code + position, m_parser.m_code + end, m_parser.m_code + end + 1);
}

// Afterwards the value is on the stack in either case. Both branches of a condition need this,
// because the code after them expects exactly one value whichever way was taken.
void ParserEx::Compiler::Materialize(Operand& operand)
{
    if (operand.constant)
        EmitConst(operand.value);
    operand = OnStack();
}

// expression: logical [ "?" expression [ ":" expression ] ]; a missing ":" part is 0.0.
ParserEx::Compiler::Operand ParserEx::Compiler::Expression()
{
    // Brackets, arguments and branches all come back here, so this also bounds the recursion. The
    // whole formula is level 1: 63 nested brackets fit and the 64th throws. A throw leaves the
    // count raised, which does no harm as the compilation ends with it.
    if (++m_depth > kMaxNesting)
        throw CE_STACK;
    Operand condition = Logical();
    SkipSpace();
    if (*m_p != '?')
    {
        --m_depth;
        return condition;
    }
    ++m_p;
    Operand result = OnStack();
    if (condition.constant)
    {
        // The branch not taken is parsed for its errors, and its code dropped.
        const bool first = condition.value != 0.0;
        // A constant condition has left no code, so the chosen branch can stand alone without
        // jumps: 1 ? x : y compiles to the push of x only.
        const size_t start = Position();
        Operand a = Expression();
        if (!first)
            Truncate(start);
        Operand b = Constant(0.0);
        SkipSpace();
        if (*m_p == ':')
        {
            ++m_p;
            const size_t startB = Position();
            b = Expression();
            if (first)
                Truncate(startB);
        }
        result = first ? a : b;
    }
    else
    {
        // The layout is condition, jump to b, a, push 0.0, jump to the end, b. For c ? 1 : 2 the
        // jumps stand at 1 and 4 and b at 5, so their counts become 5 - 1 - 1 = 3 and 6 - 4 - 1 =
        // 1.
        const size_t jumpA = Position();
        Emit(Instruction{OP_JUMP_IF_ZERO, 0, {}});
        Operand a = Expression();
        Materialize(a);
        // The second jump must be taken each time. It pops this zero and leaves the value of a
        // below it as the result.
        EmitConst(0.0);
        const size_t jumpB = Position();
        Emit(Instruction{OP_JUMP_IF_ZERO, 0, {}});
        // The length of a is known only now, so the count of 0 emitted above is filled in here.
        m_parser.m_code[jumpA].count = static_cast<int>(Position() - jumpA - 1);
        Operand b = Constant(0.0);
        SkipSpace();
        if (*m_p == ':')
        {
            ++m_p;
            b = Expression();
        }
        Materialize(b);
        m_parser.m_code[jumpB].count = static_cast<int>(Position() - jumpB - 1);
    }
    --m_depth;
    return result;
}

// logical: comparison { ("&" | "|") comparison }, both sides always evaluated.
ParserEx::Compiler::Operand ParserEx::Compiler::Logical()
{
    // "&" and "|" have the same rank and group from the left: 1 | 0 & 0 is (1 | 0) & 0, which is
    // 0, where C would give 1. The operators are single characters, so the second "&" of "&&"
    // throws CE_OPERAND.
    Operand a = Comparison();
    for (;;)
    {
        SkipSpace();
        if (*m_p != '&' && *m_p != '|')
            return a;
        const Function2 op = *m_p == '&' ? And : Or;
        ++m_p;
        Operand b = Comparison();
        if (a.constant && b.constant)
        {
            a = Constant(op(a.value, b.value));
            continue;
        }
        // Both are symmetric: a constant side is pushed after the other.
        if (a.constant)
            EmitConst(a.value);
        else if (b.constant)
            EmitConst(b.value);
        EmitCall(op);
        a = OnStack();
    }
}

// comparison: [ "!" ] additive [ relation additive ]; the "!" negates the whole comparison.
ParserEx::Compiler::Operand ParserEx::Compiler::Comparison()
{
    // The "!" binds more loosely than in C: !2 > 1 is !(2 > 1), which gives 0.
    SkipSpace();
    const bool negate = *m_p == '!';
    if (negate)
        ++m_p;
    Operand a = Additive();
    SkipSpace();
    Function2 op = nullptr;
    // A constant left side is pushed after the right one, which swaps the operands, so the
    // relation must be turned round as well: 3 < x runs as x > 3. The two-character relations are
    // tested first, since "<=" would otherwise be taken for "<" followed by a stray "=".
    Function2 mirrored = nullptr;
    if (m_p[0] == '<' && m_p[1] == '=')
        op = LessEqual, mirrored = GreaterEqual, m_p += 2;
    else if ((m_p[0] == '<' && m_p[1] == '>') || (m_p[0] == '>' && m_p[1] == '<'))
        op = mirrored = NotEqual, m_p += 2;
    else if (m_p[0] == '>' && m_p[1] == '=')
        op = GreaterEqual, mirrored = LessEqual, m_p += 2;
    else if (m_p[0] == '=' && m_p[1] == '=')
        op = mirrored = Equal, m_p += 2;
    else if (m_p[0] == '=')
        throw CE_SYNTAX;
    else if (m_p[0] == '<')
        op = Less, mirrored = Greater, ++m_p;
    else if (m_p[0] == '>')
        op = Greater, mirrored = Less, ++m_p;
    if (op)
    {
        Operand b = Additive();
        if (a.constant && b.constant)
            a = Constant(op(a.value, b.value));
        else
        {
            if (b.constant)
                EmitConst(b.value);
            else if (a.constant)
                EmitConst(a.value), op = mirrored;
            EmitCall(op);
            a = OnStack();
        }
    }
    if (negate)
    {
        if (a.constant)
            a = Constant(Not(a.value));
        else
            EmitCall(Not);
    }
    return a;
}

// additive: [ "+" | "-" ] term { ("+" | "-") term }; the constant terms are summed in order and added after
// the others.
ParserEx::Compiler::Operand ParserEx::Compiler::Additive()
{
    // A sign is read only here and between terms, so it covers the whole first term: -x * y
    // negates the product. After an operator it needs brackets: 2 * -3 throws CE_OPERAND, 2 * (-3)
    // works.
    SkipSpace();
    bool minus = false;
    if (*m_p == '+' || *m_p == '-')
        minus = *m_p++ == '-';
    bool emitted = false;
    bool haveSum = false;
    double sum = 0.0;
    for (;;)
    {
        const Operand t = Term();
        if (t.constant)
        {
            const double v = minus ? -t.value : t.value;
            // The first constant is stored rather than added to 0.0, which keeps the sign of a
            // negative zero.
            sum = haveSum ? sum + v : v;
            haveSum = true;
        }
        else if (!emitted)
        {
            // Only the first term left on the stack needs this, as later ones are subtracted. Thus
            // 5 - x + 2 pushes x, negates it and adds the sum 7.
            if (minus)
                EmitCall(Neg);
            emitted = true;
        }
        else
            EmitCall(minus ? Sub : Add);
        SkipSpace();
        if (*m_p != '+' && *m_p != '-')
            break;
        minus = *m_p++ == '-';
    }
    if (!emitted)
        return Constant(sum);
    if (haveSum)
    {
        // A sum of zero is added too; only the absence of constant terms saves these two
        // instructions.
        EmitConst(sum);
        EmitCall(Add);
    }
    return OnStack();
}

// term: primary { ("*" | "/" | "%") primary }; the constant factors are gathered into one that multiplies
// the rest at the end; "%" takes everything before it, constant factors included.
ParserEx::Compiler::Operand ParserEx::Compiler::Term()
{
    // At most one value of this term is on the stack, and emitted tells whether it is there.
    // Constants wait in factor: 6 / x / 2 gathers 6, then 3, and ends as the reciprocal of x times
    // 3.
    bool emitted = false;
    bool haveFactor = false;
    double factor = 1.0;
    auto applyFactor = [&]
    {
        // A factor of exactly 1.0 costs no code, so x * 1 compiles to x alone.
        if (emitted && haveFactor && factor != 1.0)
        {
            EmitConst(factor);
            EmitCall(Mul);
        }
        haveFactor = false;
        factor = 1.0;
    };
    char op = '*';
    for (;;)
    {
        if (op == '%')
        {
            // The left side as one value: a constant, or on the stack.
            const bool leftConstant = !emitted;
            // Must be read before applyFactor, which sets factor back to 1.0.
            const double left = factor;
            // What is on the stack takes its pending factor now, so in 2 * x % 5 the product is
            // complete before the remainder is taken.
            applyFactor();
            const size_t start = Position();
            const Operand right = Primary();
            if (leftConstant && right.constant)
            {
                factor = Modulo(left, right.value);
                haveFactor = true;
            }
            else
            {
                // The code of the right side is already written, but Modulo needs the left value
                // below it: for 7 % x the push of 7 is moved in front of the push of x.
                if (leftConstant)
                    InsertConst(start, left);
                else if (right.constant)
                    EmitConst(right.value);
                EmitCall(Modulo);
                emitted = true;
            }
        }
        else
        {
            const Operand f = Primary();
            if (f.constant)
            {
                // The first constant behind "/" becomes its reciprocal, because the factor is
                // multiplied in at the end: x / 4 runs as x * 0.25.
                if (!haveFactor)
                    factor = op == '/' ? 1.0 / f.value : f.value;
                else
                    factor = op == '/' ? factor / f.value : factor * f.value;
                haveFactor = true;
            }
            else if (!emitted)
            {
                if (op == '/')
                    EmitCall(Reciprocal);
                emitted = true;
            }
            else
                EmitCall(op == '/' ? Div : Mul);
        }
        SkipSpace();
        if (*m_p != '*' && *m_p != '/' && *m_p != '%')
            break;
        op = *m_p++;
    }
    if (!emitted)
        return Constant(factor);
    applyFactor();
    return OnStack();
}

// primary: "(" expression ")" | number | name | name "(" arguments ")".
ParserEx::Compiler::Operand ParserEx::Compiler::Primary()
{
    // The end of the text is no valid start either, so an empty formula or one that ends in an
    // operator reaches the final throw.
    SkipSpace();
    if (*m_p == '(')
    {
        ++m_p;
        const Operand e = Expression();
        SkipSpace();
        if (*m_p != ')')
            throw CE_OPERAND;
        ++m_p;
        return e;
    }
    // A leading point needs a digit after it: .5 is a number, a lone point is an error.
    if (IsDigit(*m_p) || (*m_p == '.' && IsDigit(m_p[1])))
        return Number();
    if (IsNameStart(*m_p))
        return Name();
    throw CE_OPERAND;
}

// Digits accumulated in a double, fraction digits divided out by a product of tens, the exponent applied.
ParserEx::Compiler::Operand ParserEx::Compiler::Number()
{
    // For 12.34 the digits give 1234 and tens gives 100, and a single division yields the value.
    double v = 0.0;
    while (IsDigit(*m_p))
        v = v * 10.0 + (*m_p++ - '0');
    if (*m_p == '.')
    {
        ++m_p;
        double tens = 1.0;
        while (IsDigit(*m_p))
        {
            v = v * 10.0 + (*m_p++ - '0');
            tens *= 10.0;
        }
        v /= tens;
    }
    if (*m_p == 'e' || *m_p == 'E')
    {
        // Looks ahead with a second pointer, so an "e" without digits after it is not consumed: in
        // 2e+ the number is 2 and m_p stays on the "e". With digits, 2e-3 gives 0.002.
        const char* q = m_p + 1;
        const bool negative = *q == '-';
        if (*q == '+' || *q == '-')
            ++q;
        if (IsDigit(*q))
        {
            // Saturates far beyond any exponent that still changes a double.
            long e = 0;
            // The cap is applied at each digit, so the product stays near one million and fits
            // even a 32-bit long, however many digits follow.
            while (IsDigit(*q))
            {
                e = std::min(e * 10 + (*q++ - '0'), 100000L);
            }
            m_p = q;
            v = ScaleByTen(v, negative ? -e : e);
        }
    }
    return Constant(v);
}

ParserEx::Compiler::Operand ParserEx::Compiler::Name()
{
    // One leading "@" is skipped and not part of the name looked up, so @x and x mean the same
    // entry and the length limit does not count it.
    if (*m_p == '@')
        ++m_p;
    const char* start = m_p;
    while (IsNameStart(*m_p) || IsDigit(*m_p))
        ++m_p;
    if (m_p - start > kMaxName)
        throw CE_SYNTAX;
    const std::string name(start, m_p);
    SkipSpace();
    // The bracket alone decides which table is searched, so a variable and a function may share a
    // name. Spaces may stand before the bracket.
    if (*m_p == '(')
    {
        if (m_parser.m_functions.empty())
            throw CE_NOTABLE;
        const auto function = m_parser.m_functions.find(name);
        if (function == m_parser.m_functions.end())
            throw CE_NOFUNC;
        ++m_p;
        return Call(function->second);
    }
    if (m_parser.m_variables.empty())
        throw CE_NOTABLE;
    const auto found = m_parser.m_variables.find(name);
    if (found == m_parser.m_variables.end())
        throw CE_NOVAR;
    const Variable& variable = found->second;
    if (variable.constant)
    {
        if (!IsDataType(variable.type))
            throw CE_TYPE;
        return Constant(variable.value);
    }
    // The address goes into the code, so a change of the variable shows at the next evaluation
    // without compiling again. Its storage must outlive every use of that code.
    Instruction push{OP_PUSH_VAR, variable.type, {}};
    push.address = variable.address;
    Emit(push);
    return OnStack();
}

// The arguments after "(": up to ten, the count checked against the function's.
ParserEx::Compiler::Operand ParserEx::Compiler::Call(const Function& function)
{
    constexpr int kMaxArgs = 10;
    Operand args[kMaxArgs];
    size_t starts[kMaxArgs];
    int count = 0;
    SkipSpace();
    if (*m_p == ')')
        ++m_p;
    else
    {
        for (;;)
        {
            if (count == kMaxArgs)
                throw CE_OPERAND;
            // Remembers where the code of each argument begins, because a constant among them has
            // emitted nothing and may have to be put there later.
            starts[count] = Position();
            args[count++] = Expression();
            SkipSpace();
            if (*m_p == ',')
            {
                ++m_p;
                continue;
            }
            if (*m_p == ')')
            {
                ++m_p;
                break;
            }
            throw *m_p ? CE_SYNTAX : CE_OPERAND;
        }
    }
    // Checked after all arguments are parsed, so an error inside an argument is reported before a
    // wrong count.
    if (count != function.args)
        throw CE_ARGS;
    const bool allConstant = std::all_of(args, args + count, [](const Operand& a) { return a.constant; });
    // Constant arguments have left no code, so folding has nothing to remove: pow(2, 3) simply
    // becomes the constant 8.
    if (function.foldable && allConstant)
    {
        switch (count)
        {
            case 1:
                return Constant(function.call.function1(args[0].value));
            case 2:
                return Constant(function.call.function2(args[0].value, args[1].value));
            case 3:
                return Constant(function.call.function3(args[0].value, args[1].value, args[2].value));
            default:
                return Constant(function.call.function0());
        }
    }
    // Goes from the last argument to the first, so an insertion moves only code behind the starts
    // still to be used. For a call f(1, 2) that is not folded both starts are equal: 2 goes in
    // first, then 1 in front of it, which gives the right order.
    for (int i = count - 1; i >= 0; --i)
    {
        if (args[i].constant)
            InsertConst(starts[i], args[i].value);
    }
    Emit(function.call);
    return OnStack();
}

namespace
{
// The deepest stack the code needs, following both ways of every jump; -1 when it would pop an empty stack.
// "PushConst 0.0, JumpIfZero" is the unconditional jump: only its target follows it.
int StackDepth(const ParserEx::Instruction* code, size_t size)
{
    // Holds the largest depth known on arrival at each instruction, -1 while none is known. Jumps
    // only lead forward, so one pass in order is enough. The extra slot takes writes for the
    // position after the last instruction.
    std::vector<int> depthAt(size + 1, -1);
    depthAt[0] = 0;
    int deepest = 0;
    for (size_t i = 0; i < size; ++i)
    {
        const int in = depthAt[i];
        if (in < 0)
            continue;
        int out = in;
        const ParserEx::Instruction& instruction = code[i];
        switch (instruction.op)
        {
            case OP_PUSH_CONST:
            case OP_PUSH_VAR:
                out = in + 1;
                break;
            case OP_CALL:
                if (in < instruction.count)
                    return -1;
                // A call replaces its arguments by one result. For x + y * 2 the depths are 1, 2,
                // 3 after the pushes, then 2 and 1 after the calls, so the deepest is 3.
                out = in - instruction.count + 1;
                break;
            case OP_JUMP_IF_ZERO:
            {
                if (in < 1)
                    return -1;
                out = in - 1;
                const size_t target = std::min(size, i + 1 + static_cast<size_t>(instruction.count));
                // Ways that meet keep the larger depth.
                depthAt[target] = std::max(depthAt[target], out);
                const bool unconditional =
                    i > 0 && code[i - 1].op == OP_PUSH_CONST && code[i - 1].value == 0.0;
                if (unconditional)
                    continue;
                break;
            }
            default: // End
                if (in < 1)
                    return -1;
                continue;
        }
        deepest = std::max(deepest, out);
        depthAt[i + 1] = std::max(depthAt[i + 1], out);
    }
    return deepest;
}
} // namespace

// The code is built in m_code, which belongs to the parser, so one parser cannot compile on two
// threads at once. Only CALC_ERR is caught here; other exceptions, such as a failed allocation,
// pass to the caller.
int ParserEx::Compile(const char* text, void* code, int size, double* result)
{
    m_error = 0;
    m_write = m_code;
    bool constant = false;
    try
    {
        if (!text)
            throw CE_OPERAND;
        Compiler compiler(*this, text);
        Compiler::Operand value = compiler.Expression();
        constant = value.constant;
        // A constant formula has no code yet, so its value is pushed to give the end instruction
        // something to return.
        if (constant)
            compiler.EmitConst(value.value);
        compiler.Emit(Instruction{OP_END, 0, {}});
        const int depth = StackDepth(m_code, static_cast<size_t>(m_write - m_code));
        if (depth < 0 || depth > kStackSize)
            throw CE_STACK;
    }
    catch (CALC_ERR error)
    {
        m_error = error;
        if (result)
            *result = 0.0;
        return 0;
    }
    // The size is returned even without a usable buffer, so a caller can ask for it with a null
    // code, allocate, and compile again.
    const int bytes = static_cast<int>((m_write - m_code) * sizeof(Instruction));
    if (code && size >= bytes)
    {
        // A plain copy works from any place because the jumps are relative and variables and
        // functions are held by address.
        std::memcpy(code, m_code, static_cast<size_t>(bytes));
        if (constant)
            m_error = 1;
    }
    else
        m_error = CE_BUFFER;
    // Runs the parser's own code, so the value is available without a caller's buffer. If the
    // evaluation fails, CE_EVAL replaces the error code set above while the size is still
    // returned.
    if (result)
        *result = Evaluate(m_code);
    return bytes;
}
