// The compiled form of an expression: a tree of nodes in one vector, each node with its own value slot
// and scratch texts, so that evaluating again reuses their storage instead of allocating.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/record.h"
#include "platform/runtime/expr/context.h"
#include "platform/runtime/expr/errors.h"

namespace rt::expr_detail {

enum class Op : std::uint8_t {
  Literal, Variable, Neg, Not,
  Add, Sub, Mul, Div, Mod, Pow, Concat,
  Eq, Ne, Lt, Gt, Le, Ge,
  And, Or, Xor,
  Builtin, UserCall,
};

enum class Fn : std::uint8_t {
  Clip, Len, Sub, Left, Right, Upper, Lower, All, Instring, Inlist, Choose, Numeric, Val, Chr,
  Date, Today, Clock, Year, Month, Day, Age, Abs, Int, Round, Format, Deformat,
};

struct BuiltinInfo {
  std::string_view name;
  Fn fn;
  int minArgs;
  int maxArgs;
};

// The built-in functions, looked up by upper-cased name; nullptr when absent.
const BuiltinInfo* findBuiltin(std::string_view upperName);

// A value: a number, or a text that views its node's own buffer, a bound STRING's memory, a literal or
// another node's value (valid until that node is evaluated again).
struct Slot {
  bool isText = false;
  Decimal num;
  std::string_view text;
  std::string buf;

  void setNumber(const Decimal& d) {
    isText = false;
    num = d;
  }
  void setText(std::string_view t) {
    isText = true;
    text = t;
  }
  void setOwnText() {
    isText = true;
    text = buf;
  }
};

struct Node {
  Op op = Op::Literal;
  Fn fn = Fn::Clip;
  int a = -1, b = -1;          // operands of unary and binary operators
  int firstArg = 0, argc = 0;  // call arguments: argList[firstArg .. firstArg + argc)
  int ref = -1;                // Variable: index of the name; UserCall: index of the function
  Slot v;
  std::string scratch, scratch2;
};

struct UserCallState {
  std::vector<ExprArg> args;
  std::vector<std::string> texts;
};

struct Program {
  std::vector<Node> nodes;
  std::vector<int> argList;
  int root = -1;

  std::vector<std::string> varNames;  // upper-cased
  std::vector<FieldRef> vars;
  std::vector<std::shared_ptr<const BoundFunction>> fns;
  std::vector<UserCallState> userCalls;  // one per UserCall node, by ref

  std::string result;
};

// Compiles text into a program; on failure returns the error and sets detail.
ExprError parse(std::string_view text, const ExprContext& ctx, Program& out, std::string& detail);

// An evaluation failure raised inside the evaluator and caught at its top.
struct EvalFailure {
  ExprError code;
  std::string detail;
};

// Evaluates node i of p (recursively); throws EvalFailure, DecimalOverflow or DecimalDivideByZero.
const Slot& eval(Program& p, int i);
// The builtin call at node n.
void callBuiltin(Program& p, Node& n);

// Helpers shared by the evaluator and the built-ins.
bool isNumericText(std::string_view s);
Decimal numberOf(const Slot& s);
std::string_view textOf(const Slot& s, std::string& scratch);
bool truthOf(const Slot& s);
void formatNumber(const Decimal& d, std::string& out);
long long intOf(const Slot& s);  // truncated toward zero, clamped to +-10^15

}  // namespace rt::expr_detail
