/*
 * Compiles formulas into instruction code and evaluates that code, checking the value, the size
 * and the error code at each step. Compile writes into a buffer of the caller, and Evaluate runs
 * that buffer, reading variables through the addresses given when they were added. Both report
 * through the same error code, so it has to be read before the next call on that parser. The table
 * of cases covers the formula language and its limits, and the single tests cover buffer sizes,
 * the variable and function tables, and failures.
 */
#include "DataFilePlugins/datatypes.h"
#include "DataFilePlugins/parserex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A parser with the variables x and y, the variable named 2 and a foldable three-argument sum.
class Parser : public ParserEx
{
public:
    // The false marks x and y as variables, not constants, so formulas that use them are not
    // folded. The parser keeps the addresses of these members, so the object must stay in place
    // while its code is evaluated. The true of sum3 allows folding when all three arguments are
    // constant.
    Parser()
    {
        AddVariable("x", DT_DOUBLE, &x, false);
        AddVariable("y", DT_DOUBLE, &y, false);
        // A bare 2 in a formula is the number, so this variable is reached as @2: "@2 + 1" gives
        // 42 + 1 = 43.
        AddVariable("2", DT_DOUBLE, &two, false);
        AddFunction3(
            "sum3", [](double a, double b, double c) { return a + b + c; }, true);
    }
    double x = 0.0;
    double y = 0.0;
    double two = 42.0;
};

// Builds formulas that sit right at a limit. Thirty nested sum3 calls each keep two x waiting, and
// the innermost adds three: 30 * 2 + 3 = 63 stack places, which pass, while 31 * 2 + 2 = 64 are
// refused. In the same way x with 511 times "+x" takes 1 + 511 * 2 instructions and the end, 1024
// in all, and one more "+x" is too much.
std::string Repeat(const std::string& text, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += text;
    return out;
}

// An error of 1 marks a formula folded to a constant, 0 one that has to be evaluated, and a
// negative code a refused one.
struct ParserCase
{
    const char* name;
    std::string text;
    double x;
    int error;    // the error code after compiling into a large enough buffer
    double value; // the value of the evaluation, 0 after a compile error
};

// NOT binds weaker than a comparison or a sum: "!x > 3" at x = 5 is !(5 > 3) = 0, and "!1 + 1" is
// !2 = 0. The remainder cuts its operands to integers first, so 7.9 % 2.9 is 7 % 2 = 1, and 5 %
// 0.5 divides by 0 and gives NaN. It takes the product to its left: 2 * x % 3 at x = 2 is 4 % 3 =
// 1. A second relation is dropped: "3 < 2 < 1" stays 0, though 0 < 1 would be 1.
const std::vector<ParserCase> kCases = {
    {"FoldsProductBeforeSum", "1 + 2 * 3", 0, 1, 7},
    {"Brackets", "(1 + 2) * 3", 0, 1, 9},
    {"PrecedenceOfAllLevels", "2 + 3 * 4 - 6 / 2", 0, 1, 11},
    {"RelationBelowSum", "1 + 2 < 4 & 3 > 2", 0, 1, 1},
    {"SecondRelationIgnored", "3 < 2 < 1", 0, 1, 0},
    {"NotNegatesWholeComparison", "!x > 3", 5, 0, 0},
    {"NotOfSum", "!1 + 1", 0, 1, 0},
    {"Remainder", "7 % 3", 0, 1, 1},
    {"RemainderSignOfDividend", "-7 % 3", 0, 1, -1},
    {"RemainderTruncatesOperands", "7.9 % 2.9", 0, 1, 1},
    {"RemainderByZeroIsNaN", "5 % 0.5", 0, 1, kNaN},
    {"RemainderOutsideInt32IsNaN", "1e10 % 3", 0, 1, kNaN},
    {"RemainderOfVariableByZero", "x % 0", 7, 0, kNaN},
    {"RemainderTakesConstantFactors", "2 * x % 3", 2, 0, 1},
    {"ConstantLeftOfRemainder", "7 % x", 4, 0, 3},
    {"Less", "2 < 3", 0, 1, 1},
    {"NotLess", "3 < 2", 0, 1, 0},
    {"Differ", "2 <> 2", 0, 1, 0},
    {"DifferBackwards", "x >< 2", 3, 0, 1},
    {"MirroredRelation", "2 <= x", 3, 0, 1},
    {"MirroredRelationFalse", "4 <= x", 3, 0, 0},
    {"Equal", "x == 3", 3, 0, 1},
    {"NotZero", "!0", 0, 1, 1},
    {"And", "1 & 0", 0, 1, 0},
    {"Or", "0 | 2", 0, 1, 1},
    {"VariableAndOne", "x & 1", 5, 0, 1},
    {"VariableZeroAndOne", "x & 1", 0, 0, 0},
    {"ZeroAndVariable", "0 & x", 7, 0, 0},
    {"OrWithBlanks", "x | y", 0, 0, 0},
    {"OrWithoutBlanksIsAName", "x|y", 0, CE_NOVAR, 0},
    {"ConditionTrue", "x > 0 ? 10 : 20", 1, 0, 10},
    {"ConditionZero", "x > 0 ? 10 : 20", 0, 0, 20},
    {"ConditionNegative", "x > 0 ? 10 : 20", -1, 0, 20},
    {"ConstantConditionFolds", "0 ? 1 : 2", 0, 1, 2},
    {"NestedConditions", "x ? x > 1 ? 3 : 4 : 5", 2, 0, 3},
    {"ConditionWithoutElseIsZero", "x ? 4", 0, 0, 0},
    {"ConditionWithoutElseTaken", "x ? 4", 1, 0, 4},
    {"ConstantTermsAddedLast", "x + 1 + y + 2", 10, 0, 13},
    {"ConstantMinusVariable", "5 - x", 2, 0, 3},
    {"ConstantOverVariable", "2 / x", 4, 0, 0.5},
    {"VariableOverConstant", "x / 4", 2, 0, 0.5},
    {"SignInBrackets", "x - (-1)", 1, 0, 2},
    {"SignAfterOperatorRefused", "x - -1", 0, CE_OPERAND, 0},
    {"SignAfterProductRefused", "2*-3", 0, CE_OPERAND, 0},
    {"RestIgnored", "1 2", 0, 1, 1},
    {"NumberStartingWithPoint", ".5", 0, 1, 0.5},
    {"Exponent", "2.5E-1 + 1.5e3", 0, 1, 1500.25},
    {"HugeExponentSaturates", "1e999999999", 0, 1, kInf},
    {"HugeNegativeExponentIsZero", "1e-999999999", 0, 1, 0},
    {"ZeroWithHugeExponent", "0e999999999", 0, 1, 0},
    {"SmallMantissaLargeExponent", "0.001e310", 0, 1, 1e307},
    {"Pi", "PI", 0, 1, 3.14159265358979},
    {"E", "E", 0, 1, 2.718281828459},
    {"AtNamesADigitName", "@2 + 1", 0, 0, 43},
    {"FoldedFunction", "sqrt(4)", 0, 1, 2},
    {"TwoArguments", "pow(2, 10)", 0, 1, 1024},
    {"TwoArgumentsOverVariable", "max(x, 3)", 5, 0, 5},
    {"ThreeArgumentsMixed", "sum3(1, x, 3)", 10, 0, 14},
    {"ThreeArgumentsFolded", "sum3(1, 2, 3)", 0, 1, 6},
    {"NoArgumentsNeverFolded", "rand() * 0", 0, 0, 0},
    {"WrongArgumentCount", "sin(1, 2)", 0, CE_ARGS, 0},
    {"UnknownFunction", "foo(1)", 0, CE_NOFUNC, 0},
    {"UnknownVariable", "unknown + 1", 0, CE_NOVAR, 0},
    {"SingleEquals", "3 = 4", 0, CE_SYNTAX, 0},
    {"StrayAfterArgument", "max(1; 2)", 0, CE_SYNTAX, 0},
    {"UnclosedArguments", "max(1, 2", 0, CE_OPERAND, 0},
    {"EleventhArgument", "max(1,2,3,4,5,6,7,8,9,10,11)", 0, CE_OPERAND, 0},
    {"UnclosedBracket", "(1 + 2", 0, CE_OPERAND, 0},
    {"Empty", "", 0, CE_OPERAND, 0},
    {"NameOf79Characters", std::string(79, 'n'), 0, CE_NOVAR, 0},
    {"NameOf80Characters", std::string(80, 'n'), 0, CE_SYNTAX, 0},
    {"Nesting64", Repeat("(", 63) + "x" + Repeat(")", 63), 3, 0, 3},
    {"Nesting65", Repeat("(", 64) + "x" + Repeat(")", 64), 3, CE_STACK, 0},
    {"StackOf63", Repeat("sum3(x, x, ", 30) + "sum3(x, x, x)" + Repeat(")", 30), 1, 0, 63},
    {"StackOf64", Repeat("sum3(x, x, ", 31) + "max(x, x)" + Repeat(")", 31), 1, CE_STACK, 0},
    {"CodeOf1024Instructions", "x" + Repeat("+x", 511), 1, 0, 512},
    {"CodeOver1024Instructions", "x" + Repeat("+x", 512), 1, CE_BUFFER, 0},
};

// Cases print as their names.
void PrintTo(const ParserCase& c, std::ostream* os)
{
    *os << c.name;
}

class ParserCases : public ::testing::TestWithParam<ParserCase>
{
};

// The case name becomes the suffix of the test name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formulas, ParserCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

TEST_P(ParserCases, CompilesAndEvaluates)
{
    const ParserCase& c = GetParam();
    Parser parser;
    parser.x = c.x;
    // Holds the longest formula of the table that compiles, 1024 instructions.
    std::vector<unsigned char> code(1 << 16);
    const int size = parser.Compile(c.text.c_str(), code.data(), static_cast<int>(code.size()), nullptr);
    EXPECT_EQ(parser.GetErrorCode(), c.error);
    // A refused formula has size 0 and leaves no code to evaluate.
    if (c.error < 0)
    {
        EXPECT_EQ(size, 0);
        return;
    }
    const double value = parser.Evaluate(code.data());
    // A successful evaluation keeps the code left by compiling, so a folded formula still shows 1
    // here.
    EXPECT_EQ(parser.GetErrorCode(), c.error) << "evaluation failed";
    // NaN is unequal to itself, so it needs its own check.
    if (std::isnan(c.value))
        EXPECT_TRUE(std::isnan(value)) << value;
    else
        EXPECT_DOUBLE_EQ(value, c.value);
}

TEST(ParserCompile, ConstantFormulaIsOnePushAndEnd)
{
    Parser parser;
    // Without a buffer Compile still returns the bytes it needs, and reports CE_BUFFER. The
    // formula folds to 7, so one push and the end remain.
    const int size = parser.Compile("1 + 2 * 3", nullptr, 0, nullptr);
    EXPECT_EQ(size, static_cast<int>(2 * sizeof(ParserEx::Instruction)));
    EXPECT_EQ(parser.GetErrorCode(), CE_BUFFER);
    double result = 0;
    // One byte short: the needed size and the folded result still come back, along with the error.
    std::vector<unsigned char> small(static_cast<size_t>(size) - 1);
    EXPECT_EQ(parser.Compile("1 + 2 * 3", small.data(), size - 1, &result), size);
    EXPECT_EQ(parser.GetErrorCode(), CE_BUFFER);
    EXPECT_EQ(result, 7);
}

TEST(ParserCompile, ConstantConditionDropsTheOtherBranch)
{
    Parser parser;
    // Equal sizes show that the branch not taken left no instructions behind.
    EXPECT_EQ(parser.Compile("1 ? x : y", nullptr, 0, nullptr), parser.Compile("x", nullptr, 0, nullptr));
    EXPECT_EQ(parser.Compile("0 ? x : y * y", nullptr, 0, nullptr),
              parser.Compile("y * y", nullptr, 0, nullptr));
}

TEST(ParserCompile, ResultOfAFailedCompileIsZero)
{
    Parser parser;
    // Starts at 5 so that the 0 below proves the result was overwritten.
    double result = 5;
    EXPECT_EQ(parser.Compile("(1", nullptr, 0, &result), 0);
    EXPECT_EQ(result, 0);
    // A null text gets the same error as an empty one.
    EXPECT_EQ(parser.Compile(nullptr, nullptr, 0, &result), 0);
    EXPECT_EQ(parser.GetErrorCode(), CE_OPERAND);
}

TEST(ParserVariables, TypedStorageReadAtEachEvaluation)
{
    ParserEx parser;
    short s = -2;
    unsigned int u = 0xFFFFFFFF;
    float f = 0.5f;
    ASSERT_TRUE(parser.AddVariable("s", DT_SHORT, &s, false));
    // DT_ULONG goes with a 32-bit variable here; an unsigned long would take eight bytes on 64-bit
    // Linux.
    ASSERT_TRUE(parser.AddVariable("u", DT_ULONG, &u, false));
    ASSERT_TRUE(parser.AddVariable("f", DT_FLOAT, &f, false));
    // A null address is accepted when adding, and such a variable evaluates to infinity.
    ASSERT_TRUE(parser.AddVariable("none", DT_DOUBLE, nullptr, false));
    // The name is taken, so the second one is refused even with another type.
    EXPECT_FALSE(parser.AddVariable("s", DT_DOUBLE, &f, false));
    std::vector<unsigned char> code(4096);
    parser.Compile("s * f + u", code.data(), 4096, nullptr);
    // -2 * 0.5 + 4294967295 = 4294967294, which needs u to be read as unsigned.
    EXPECT_EQ(parser.Evaluate(code.data()), 4294967294.0);
    s = 8;
    // The same code sees the new s without compiling again: 8 * 0.5 + 4294967295.
    EXPECT_EQ(parser.Evaluate(code.data()), 4294967299.0);
    parser.Compile("none", code.data(), 4096, nullptr);
    EXPECT_EQ(parser.Evaluate(code.data()), kInf);
}

TEST(ParserVariables, ConstantsAreCopiedAndCheckedForType)
{
    ParserEx parser;
    int k = 3;
    // A constant is copied when added, so the later change of k to 100 has no effect and k * 2
    // stays 6.
    ASSERT_TRUE(parser.AddVariable("k", DT_LONG, &k, true));
    // Adding takes the unknown type code; the refusal comes when a formula first uses the name.
    ASSERT_TRUE(parser.AddVariable("odd", 7, &k, true));
    k = 100;
    double result = 0;
    parser.Compile("k * 2", nullptr, 0, &result);
    EXPECT_EQ(result, 6);
    EXPECT_EQ(parser.Compile("odd", nullptr, 0, nullptr), 0);
    EXPECT_EQ(parser.GetErrorCode(), CE_TYPE);
    // Returns how many were removed: 1, then 0 once the name is gone.
    EXPECT_EQ(parser.RemoveVariable("k"), 1);
    EXPECT_EQ(parser.RemoveVariable("k"), 0);
    EXPECT_EQ(parser.Compile("k", nullptr, 0, nullptr), 0);
    EXPECT_EQ(parser.GetErrorCode(), CE_NOVAR);
}

TEST(ParserTables, EmptyTablesAndResetToBuiltins)
{
    ParserEx parser;
    // With both names removed the variable table is empty, which is reported as CE_NOTABLE, not as
    // an unknown name.
    parser.RemoveVariable("PI");
    parser.RemoveVariable("E");
    EXPECT_EQ(parser.Compile("x", nullptr, 0, nullptr), 0);
    EXPECT_EQ(parser.GetErrorCode(), CE_NOTABLE);
    // The functions are still there, so the built-in sin blocks a second one.
    EXPECT_FALSE(parser.AddFunction1(
        "sin", [](double) { return 0.0; }, true));
    parser.Reset();
    double result = 0;
    EXPECT_GT(parser.Compile("sin(PI / 2)", nullptr, 0, &result), 0);
    EXPECT_DOUBLE_EQ(result, 1.0);
}

TEST(ParserFunctions, NoArgumentFunctionsRunAtEveryEvaluation)
{
    ParserEx parser;
    // Static, so the lambda needs no capture. It is set to 0 again because it would keep its count
    // if the test ran twice in one process.
    static int calls = 0;
    calls = 0;
    ASSERT_TRUE(parser.AddFunction0("tick", [] { return static_cast<double>(++calls); }));
    std::vector<unsigned char> code(4096);
    parser.Compile("tick() + 0 * time()", code.data(), 4096, nullptr);
    EXPECT_EQ(parser.GetErrorCode(), 0);
    // The first evaluation gives 1, so compiling did not call tick. The term 0 * time() adds
    // nothing.
    EXPECT_EQ(parser.Evaluate(code.data()), 1);
    EXPECT_EQ(parser.Evaluate(code.data()), 2);
    parser.Compile("time()", code.data(), 4096, nullptr);
    EXPECT_GT(parser.Evaluate(code.data()), 1.7e9);
}

TEST(ParserEvaluate, FailureGivesZeroAndTheEvaluationError)
{
    ParserEx parser;
    // Added as not foldable, so the exception arises during evaluation and not while compiling.
    // Evaluate catches it and turns it into 0 and CE_EVAL.
    ASSERT_TRUE(parser.AddFunction1(
        "fail", [](double) -> double { throw 1; }, false));
    std::vector<unsigned char> code(4096);
    parser.Compile("fail(1) + 2", code.data(), 4096, nullptr);
    EXPECT_EQ(parser.Evaluate(code.data()), 0.0);
    EXPECT_EQ(parser.GetErrorCode(), CE_EVAL);
    EXPECT_EQ(parser.Evaluate(nullptr), 0.0);
}
