// Compiled expressions: compile on construction, compile again when the context's names change, and
// evaluate with every failure turned into an error number.
#include "platform/runtime/expr/expression.h"

#include <exception>
#include <utility>

#include "platform/runtime/expr/program.h"

namespace rt {

using expr_detail::EvalFailure;
using expr_detail::Program;

// Holds a text with its compiled Program and runs it on demand. Both the filter and the text
// evaluations first go through ready(), which recompiles when the context's version has moved on,
// and then run the tree inside guarded(), which turns exceptions into error codes. An expression
// without a context is never compiled and reports its stored refusal. Details of a failure are
// left in lastDetail_.
Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

Expression::Expression(std::string_view text, ExprContext& context) : text_(text), context_(&context) { compile(); }

Expression Expression::refused(ExprError code, std::string detail) {
  Expression e;
  e.compileError_ = code;
  e.compileDetail_ = std::move(detail);
  return e;
}

void Expression::compile() {
  version_ = context_->version();
  if (!program_) program_ = std::make_unique<Program>();
  // parse() writes the detail only on failure, so an old one must be cleared first.
  compileDetail_.clear();
  compileError_ = expr_detail::parse(text_, *context_, *program_, compileDetail_);
}

bool Expression::ready() {
  // A default-constructed or refused expression has no context; failure() then gives the stored
  // code, or Syntax if there is none.
  if (!context_) {
    lastDetail_ = compileError_ != ExprError::None ? compileDetail_ : "no expression";
    return false;
  }
  if (version_ != context_->version()) compile();
  if (compileError_ != ExprError::None) {
    lastDetail_ = compileDetail_;
    return false;
  }
  return true;
}

namespace {

// Runs f, turning every failure into an error number and a detail.
template <class F>
ExprError guarded(F&& f, std::string& detail) {
  // Handlers are tried in order, so the specific types must stand before std::exception.
  try {
    f();
    return ExprError::None;
  } catch (const EvalFailure& e) {
    detail = e.detail;
    return e.code;
  } catch (const DecimalDivideByZero&) {
    // Reached by 0 ^ -1, where the power inverts its base.
    detail.clear();
    return ExprError::DivisionByZero;
  } catch (const DecimalOverflow& e) {
    detail = e.what();
    return ExprError::Overflow;
  } catch (const std::bad_alloc&) {
    detail = "out of memory";
    return ExprError::TooLong;
  } catch (const std::exception& e) {
    detail = e.what();
    return ExprError::FunctionFailed;
  } catch (...) {
    detail = "unknown failure";
    return ExprError::FunctionFailed;
  }
}

}  // namespace

ExprError Expression::evaluate(std::string_view& out) {
  out = {};
  if (!ready()) return failure();
  Program& p = *program_;
  // out is assigned only after success; p.result holds the digits when the root is a number.
  return guarded([&] { out = expr_detail::textOf(expr_detail::eval(p, p.root), p.result); }, lastDetail_);
}

ExprError Expression::test(bool& pass) {
  pass = false;
  if (!ready()) return failure();
  Program& p = *program_;
  return guarded([&] { pass = expr_detail::truthOf(expr_detail::eval(p, p.root)); }, lastDetail_);
}

ExprResult Expression::evaluate() {
  ExprResult r;
  std::string_view out;
  r.error = evaluate(out);
  // Copies the text, so the result outlives the next evaluation.
  if (r.ok()) r.text.assign(out);
  else r.detail = lastDetail_;
  return r;
}

}  // namespace rt
