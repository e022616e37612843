// The compiled form of a program: one code vector per function, a constant
// pool, the globals and the run-time functions it calls by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "value.h"

namespace qlib {

// Instructions: an opcode word followed by its operand words.
enum Opcode : int32_t {
  OP_LINE,            // line: a statement starts (debugger stop point)
  OP_PUSH_NULL,
  OP_PUSH_TRUE,
  OP_PUSH_FALSE,
  OP_PUSH_INT,        // value (32-bit)
  OP_PUSH_CONST,      // constant index
  OP_LOAD_LOCAL,      // slot
  OP_STORE_LOCAL,     // slot
  OP_LOAD_GLOBAL,     // global index
  OP_STORE_GLOBAL,    // global index
  OP_INC_LOCAL,       // slot, delta: slot += delta
  OP_POP,
  OP_DUP2,            // a b -> a b a b
  OP_ADD, OP_SUB, OP_MUL, OP_DIV, OP_MOD,
  OP_BITAND, OP_BITOR, OP_BITXOR,
  OP_EQ, OP_NE, OP_LT, OP_LE, OP_GT, OP_GE,
  OP_NEG, OP_NOT, OP_BITNOT,
  OP_JUMP,            // target
  OP_JUMP_IF_FALSE,   // target (pops the condition)
  OP_JUMP_IF_TRUE,    // target (pops the condition)
  OP_NEW_ARRAY,       // count: pops count values
  OP_NEW_ARRAY_SIZED, // pops a size, pushes an array of that many nulls
  OP_INDEX_GET,       // array index -> value
  OP_INDEX_SET,       // array index value ->
  OP_CALL,            // function index, argument count
  OP_CALL_BUILTIN,    // run-time function index, argument count
  OP_RETURN,          // pops the result
  OP_RETURN_NULL,
  OP_COUNT
};

// Operand words of an opcode.
int OperandCount(int32_t op);
// Change of the stack height an instruction makes (calls: 1 - argument count).
int StackEffect(const int32_t* instruction);

struct LocalInfo {
  std::u16string name;
  int32_t slot = 0;
  int32_t startPc = 0;  // visible from this instruction ...
  int32_t endPc = 0;    // ... up to, not including, this one
};

struct FunctionCode {
  std::u16string name;            // empty for a file's top-level code
  int32_t file = 0;
  int32_t line = 0;               // line of the definition
  int32_t params = 0;
  int32_t required = 0;           // parameters without a default value
  std::vector<int32_t> defaults;  // constant index of each optional parameter's default
  int32_t locals = 0;             // slots, parameters included
  int32_t maxStack = 0;           // highest operand stack above the slots
  std::vector<int32_t> code;
  std::vector<LocalInfo> debugLocals;
};

struct Builtin;

struct Program {
  std::vector<std::u16string> files;       // full paths of the sources
  std::vector<Value> constants;            // strings, floats, large integers
  std::vector<std::u16string> globals;     // names, index = global slot
  std::vector<FunctionCode> functions;
  std::vector<std::u16string> builtinNames;  // run-time functions called, by name
  std::vector<int32_t> initOrder;          // top-level code of each file, in run order
  int32_t entry = -1;                      // function called after the top-level code

  // Filled when the program is compiled or loaded: builtinNames resolved.
  std::vector<const Builtin*> builtins;
};

// Checks a program from an outside source so the interpreter can trust it:
// every index in range, every jump on an instruction, the stack height the
// same on every path and never above maxStack. Fills builtins. False with a
// reason otherwise.
bool VerifyProgram(Program& program, std::u16string& why);

}  // namespace qlib
