// The formula parser: compiles user formulas into a compact stack code, with names resolved and constant
// parts folded, and evaluates that code without allocation or look-up.
#pragma once

#include <cstddef>
#include <map>
#include <string>

// Compile errors, thrown while compiling and kept as the parser's error code.
enum CALC_ERR
{
    CE_SYNTAX = -1,  // "=" for "==", a stray character after a function argument, a name over 79 characters
    CE_OPERAND = -2, // a missing ")", a character that cannot start an operand
    CE_NOFUNC = -3,  // a call of a name that is no function
    CE_NOVAR = -4,   // a name that is no variable
    CE_NOTABLE = -5, // the variable or function table is empty
    CE_ARGS = -6,    // a call with another number of arguments than the function takes
    CE_TYPE = -7,    // a constant whose type code is no value type
    CE_BUFFER = -12, // stored, not thrown: the caller's buffer is missing or too small; thrown when the
                     // formula needs more than the 1024 instructions of the code buffer
    CE_STACK = -13,  // the formula needs more than the 63 values of the stack, or nests deeper than 64
                     // levels of brackets, arguments and conditions
    CE_EVAL = -100,  // an evaluation failed
};

class ParserEx
{
public:
    using Function0 = double (*)();
    using Function1 = double (*)(double);
    using Function2 = double (*)(double, double);
    using Function3 = double (*)(double, double, double);

    static constexpr int kStackSize = 63;
    static constexpr int kCodeSize = 1024;
    static constexpr int kMaxName = 79;
    static constexpr int kMaxNesting = 64;

    ParserEx();
    virtual ~ParserEx();

    // A constant's value is copied from address now (by its type's size); a variable is read from address at
    // every evaluation. False when the name exists: the existing entry stays.
    bool AddVariable(const char* name, int type, void* address, bool constant);
    int RemoveVariable(const char* name);
    // A function without arguments is called at every evaluation.
    bool AddFunction0(const char* name, Function0 function);
    // A foldable function whose arguments are constant is called once, at compile time.
    bool AddFunction1(const char* name, Function1 function, bool foldable);
    bool AddFunction2(const char* name, Function2 function, bool foldable);
    bool AddFunction3(const char* name, Function3 function, bool foldable);

    // Compiles text: returns the size of its code in bytes, 0 after a compile error (kept as the error code).
    // The code is copied to code when size holds it (error code 0, or 1 for a constant formula); otherwise
    // the error code is CE_BUFFER. result, when given, receives the formula's value (0 after an error).
    // "c ? a" without its ":" part compiles as "c ? a : 0".
    int Compile(const char* text, void* code, int size, double* result);
    // Runs code made by Compile; 0.0 with the error code CE_EVAL when it fails.
    double Evaluate(const void* code);

    // Empties both tables and registers the built-ins again.
    void Reset();

    int GetErrorCode() const { return m_error; }

    // Operators, as the code calls them. a % b: both truncated toward zero, the C remainder (sign of a); NaN
    // when the divisor truncates to 0 or an operand is NaN or outside the 32-bit integer range.
    static double Modulo(double a, double b);

    // One instruction of the stack code.
    struct Instruction
    {
        int op;
        int count; // PushVar: value type; Call: argument count; JumpIfZero: instructions skipped
        union
        {
            double value;
            const void* address;
            Function0 function0;
            Function1 function1;
            Function2 function2;
            Function3 function3;
        };
    };

protected:
    // The parser whose Evaluate runs on this thread: the channel functions of a derived engine reach their
    // own engine through it.
    static ParserEx* Evaluating();

private:
    struct Variable
    {
        int type;
        bool constant;
        const void* address;
        double value;
    };
    struct Function
    {
        int args;
        bool foldable;
        Instruction call;
    };
    class Compiler;

    bool AddFunction(const char* name, int args, bool foldable, const Instruction& call);
    void AddBuiltins();

    int m_error;
    std::map<std::string, Variable> m_variables;
    std::map<std::string, Function> m_functions;
    Instruction m_code[kCodeSize];
    Instruction* m_write;
};
