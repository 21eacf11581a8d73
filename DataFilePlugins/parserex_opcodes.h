// The stack code of compiled formulas, shared by the compiler and the evaluator of the formula parser.
#pragma once

enum ParserExOpcode
{
    OP_PUSH_CONST = 0,
    OP_PUSH_VAR = 1,
    OP_CALL = 2,
    OP_JUMP_IF_ZERO = 3,
    OP_END = 4,
};
