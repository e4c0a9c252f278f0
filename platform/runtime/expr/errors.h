// Error numbers and texts of dynamic expressions. The report writer shows the number
// ("Illegal Expression " & number); the texts are for logs and diagnostics.
#pragma once
#include <cstddef>
#include <string_view>

namespace rt {

// 1010 and 1011 are the runtime's own numbers for a malformed expression and an unknown variable;
// the others follow them for the failures this evaluator tells apart.
enum class ExprError : int {
  None = 0,
  Syntax = 1010,            // "Illegal Expression": bad syntax, unterminated string, stray character
  UnknownName = 1011,       // "Variable Not Found": a name that is not bound
  ArgumentCount = 1015,     // "Wrong Number of Parameters": a function called with too few or too many
  UnknownFunction = 1016,   // "Function Not Found": a call of a name that is neither built in nor bound
  DivisionByZero = 1017,    // "Division by Zero": / or % by zero
  TooDeep = 1018,           // "Expression Nested Too Deeply"
  TooLong = 1019,           // "Expression Too Long": the text, or a text result, beyond its limit
  Overflow = 1020,          // "Numeric Overflow": a number beyond 31 digits
  FunctionFailed = 1021,    // "Function Failed": a bound function reported a failure
  BadArgument = 1022,       // "Invalid Parameter": an argument a function cannot take
};

struct ExprErrorInfo {
  ExprError code;
  std::string_view text;
};

// The table of every error: number and text.
inline constexpr ExprErrorInfo kExprErrors[] = {
    {ExprError::Syntax, "Illegal Expression"},
    {ExprError::UnknownName, "Variable Not Found"},
    {ExprError::ArgumentCount, "Wrong Number of Parameters"},
    {ExprError::UnknownFunction, "Function Not Found"},
    {ExprError::DivisionByZero, "Division by Zero"},
    {ExprError::TooDeep, "Expression Nested Too Deeply"},
    {ExprError::TooLong, "Expression Too Long"},
    {ExprError::Overflow, "Numeric Overflow"},
    {ExprError::FunctionFailed, "Function Failed"},
    {ExprError::BadArgument, "Invalid Parameter"},
};

// The text of an error number; empty for None and for numbers not in the table.
constexpr std::string_view exprErrorText(ExprError code) {
  for (const auto& e : kExprErrors)
    if (e.code == code) return e.text;
  return {};
}

// Limits that keep user text from exhausting the stack or memory.
inline constexpr std::size_t kExprMaxText = 10000;     // characters of expression text
inline constexpr int kExprMaxDepth = 200;               // nesting of operators, calls and parentheses
inline constexpr std::size_t kExprMaxResult = 65535;    // characters of any text value built while evaluating

}  // namespace rt
