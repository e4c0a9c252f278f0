// A compiled dynamic expression: compiled once from its text, evaluated many times (once per record)
// against the current values of the bound variables, without allocating on the usual paths.
//
// Language (names and keywords in any case):
//   literals   123  12.50  'text'  "text" (a doubled quote inside is one quote)  @n10.2 (a picture)
//   names      letters, digits, '_' and ':'; a name followed by '(' calls a function
//   operators, highest precedence first:
//     ( )
//     unary - +  NOT ~
//     ^
//     * / %
//     + -
//     &                      concatenation
//     = <> NOT= ~= < > <= >= =< => NOT< NOT> ~< ~>
//     AND
//     OR XOR
//   Operators of one level group from the left.
//
// Values are numbers (exact decimals of up to 31 digits; a REAL is read as its 15 significant digits)
// or texts. A STRING variable reads at its full width, trailing blanks included (CLIP removes them);
// DATE and TIME read as their day and time numbers. A number as text is plain decimal digits with no
// trailing zero decimals ("-100", "0.3"). A text used as a number is its numeric value, 0 when it is
// not numeric text.
//
// Comparisons give 1 or 0. Two numbers compare numerically, two texts as texts (byte by byte, case
// sensitive, trailing blanks ignored). A text compared with a number compares numerically when the text
// is numeric text (blanks around, an optional sign, digits with at most one decimal point), otherwise
// the number's text is compared with the text as texts.
// AND OR XOR NOT take a number as true when it is not 0 and a text as true unless it is "0" or blank.
//
// Built-in functions (a bound function of the same name takes precedence):
//   CLIP(s)  LEN(s)  SUB(s,start[,n])  LEFT(s[,n])  RIGHT(s[,n])  UPPER(s)  LOWER(s)  ALL(s[,n])
//   INSTRING(sub,s[,step[,start]])  INLIST(v,a,b...)  CHOOSE(i,v1,v2...)  NUMERIC(s)  VAL(s)  CHR(n)
//   DATE(m,d,y)  TODAY()  CLOCK()  YEAR(d)  MONTH(d)  DAY(d)  AGE(birth[,base])
//   ABS(x)  INT(x)  ROUND(x,order)  FORMAT(v,picture)  DEFORMAT(s[,picture])
// Their rules are written beside their code (builtins.cpp). None reads files, runs programs or reads
// the environment.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/expr/context.h"

namespace rt {

namespace expr_detail {
struct Program;
}

class Expression {
 public:
  Expression();
  // Compiles text against a context (by default the calling thread's).
  explicit Expression(std::string_view text, ExprContext& context = currentExprContext());
  ~Expression();
  Expression(Expression&&) noexcept;
  Expression& operator=(Expression&&) noexcept;
  Expression(const Expression&) = delete;
  Expression& operator=(const Expression&) = delete;

  // An expression refused before it was compiled: every evaluation reports `code` with `detail`.
  static Expression refused(ExprError code, std::string detail);

  const std::string& text() const { return text_; }
  // The outcome of the compilation: None, or the error that every evaluation will report until the
  // context's names change.
  ExprError compileError() const { return compileError_; }
  const std::string& compileDetail() const { return compileDetail_; }

  // Evaluates to a result text or an error.
  ExprResult evaluate();
  // Evaluates; on success `out` views the result text, valid until the next evaluation.
  ExprError evaluate(std::string_view& out);
  // Evaluates as a filter: `pass` is false when the result is "0" or blank (or on an error).
  ExprError test(bool& pass);
  // Error detail of the last failed evaluation.
  const std::string& lastDetail() const { return lastDetail_; }

 private:
  void compile();
  bool ready();
  ExprError failure() const { return compileError_ != ExprError::None ? compileError_ : ExprError::Syntax; }

  std::string text_;
  ExprContext* context_ = nullptr;
  std::uint64_t version_ = 0;
  std::unique_ptr<expr_detail::Program> program_;
  ExprError compileError_ = ExprError::None;
  std::string compileDetail_;
  std::string lastDetail_;
};

}  // namespace rt
