// Bindings of dynamic expressions: names bound to variables (by reference) and to functions, kept in a
// context object; each thread has its own current context, used by the runtime-style BIND/UNBIND/EVALUATE.
//
// Names are matched case-insensitively (ASCII) and may contain ':' ("GLT:AccountNumber"). A bound name
// reads its variable's current value at every evaluation. A context must outlive the expressions compiled
// against it; neither a context nor its expressions may be shared between threads.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/record.h"
#include "platform/runtime/expr/errors.h"

namespace rt {

class Expression;

// One argument handed to a bound function: its number (text that is not a number reads as 0) and its
// text (a number as plain decimal digits, no trailing zero decimals).
struct ExprArg {
  bool isText = false;
  Decimal number;
  std::string_view text;
};

// What a bound function returns: a number or a text.
struct ExprValue {
  bool isText = false;
  Decimal number;
  std::string text;

  static ExprValue ofNumber(const Decimal& d) { return ExprValue{false, d, {}}; }
  static ExprValue ofText(std::string s) { return ExprValue{true, Decimal(), std::move(s)}; }
};

// A bound function. It may throw; the evaluation then fails with ExprError::FunctionFailed.
using ExprFunction = std::function<ExprValue(std::span<const ExprArg>)>;

struct BoundFunction {
  std::string name;  // as bound
  int minArgs = 0;
  int maxArgs = 0;
  ExprFunction fn;
};

// The outcome of one evaluation: the result text, or an error number with its text and a detail (the
// offending name or the place of a syntax error).
struct ExprResult {
  std::string text;
  ExprError error = ExprError::None;
  std::string detail;

  bool ok() const { return error == ExprError::None; }
  int code() const { return static_cast<int>(error); }
  std::string_view message() const { return exprErrorText(error); }
};

class ExprContext {
 public:
  ExprContext();
  ~ExprContext();
  ExprContext(const ExprContext&) = delete;
  ExprContext& operator=(const ExprContext&) = delete;

  // Binds a name to a variable; a name bound again is rebound. False (nothing bound) for a name that
  // is not a valid identifier or an invalid reference.
  bool bind(std::string_view name, const FieldRef& ref);
  // Binds by the runtime's type codes: 1 BYTE, 2 SHORT, 3 USHORT, 4 DATE, 5 TIME, 6 LONG, 7 ULONG,
  // 8 SREAL, 9 REAL, 10 DECIMAL (address of an rt::Dec<>; digits = 2 * size - 1), 18 STRING and
  // 19 CSTRING (size = width in bytes). False for any other code or an impossible size or places.
  bool bind(std::string_view name, void* address, int typeCode, int size, int places);
  // Binds every scalar field of a record as PREFIX:Field (array fields are not bound). Returns the
  // number of names bound.
  int bindRecord(std::string_view prefix, const RecordLayout& layout, void* record);
  // Binds a function taking minArgs..maxArgs arguments. A bound function hides a built-in one of the
  // same name.
  bool bindFunction(std::string_view name, int minArgs, int maxArgs, ExprFunction fn);

  // Releases one name (variable or function); false when it was not bound.
  bool unbind(std::string_view name);
  // Releases every name.
  void unbindAll();

  const FieldRef* findVariable(std::string_view name) const;
  // Calls visit(ref) for every bound variable.
  template <class Visit>
  void forEachVariable(Visit&& visit) const {
    for (const auto& [name, ref] : vars_) visit(ref);
  }
  std::shared_ptr<const BoundFunction> findFunction(std::string_view name) const;
  std::size_t size() const { return vars_.size() + fns_.size(); }

  // Changes whenever a name is bound or released: compiled expressions look their names up again.
  std::uint64_t version() const { return version_; }

  // Evaluates a text. Compiled expressions of recent texts are kept, so that evaluating the same text
  // once per record compiles it once.
  ExprResult evaluate(std::string_view text);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_map<std::string, FieldRef, Hash, std::equal_to<>> vars_;  // keys upper-cased
  std::unordered_map<std::string, std::shared_ptr<const BoundFunction>, Hash, std::equal_to<>> fns_;
  std::unordered_map<std::string, std::unique_ptr<Expression>, Hash, std::equal_to<>> cache_;
  std::uint64_t version_ = 1;
  int evaluating_ = 0;  // evaluations of cached expressions running (a bound function may evaluate too)
};

// The calling thread's current context.
ExprContext& currentExprContext();

// A filter passes unless its result is "0" or blank (trailing blanks do not count).
bool passes(std::string_view result);

// The runtime's statements on the calling thread's context.
bool BIND(std::string_view name, const FieldRef& ref);
bool BIND(std::string_view name, void* address, int typeCode, int size, int places = 0);
bool BIND(std::string_view name, int minArgs, int maxArgs, ExprFunction fn);
bool UNBIND(std::string_view name);
void UNBIND();
ExprResult EVALUATE(std::string_view text);

}  // namespace rt
