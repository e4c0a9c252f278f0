// The formula check: braced names to bound placeholders, then a compilation in a private context.
#include "kesm2/colvane/library/formula_check.h"

#include <cctype>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/expr/context.h"
#include "platform/runtime/expr/expression.h"

namespace kesm2 {

namespace {

// Tells whether a formula compiles, without ever running it. CheckFormula rewrites the text in one
// pass, copying quoted literals untouched, checking braced names through known() and swapping them
// for numbered placeholders, and turning the word "contains" into an equals sign. Only then does
// it bind that many placeholders and the extra functions in a context of its own and compile the
// result. The first problem met ends the check, so a FormulaProblem carries one error at most.
constexpr std::string_view kFormulaConstants[] = {"CurFP", "Seg1", "Seg2", "Seg3", "DepSeg", "RetEarn", "CurEarn", "MAcct", "JNL", "CCL", "CCMethod", "Today"};

// Matches without regard to case, against the caller's fields first and then the fixed constants.
bool known(std::string_view name, const std::vector<std::string>& fields) {
  for (const std::string& f : fields)
    if (rt::equalNoCase(f, name)) return true;
  for (std::string_view c : kFormulaConstants)
    if (rt::equalNoCase(c, name)) return true;
  return false;
}

bool wordAt(std::string_view text, std::size_t i, std::string_view word) {
  // The length test comes first, so a word that would run past the end is never compared.
  if (i + word.size() > text.size() || !rt::equalNoCase(text.substr(i, word.size()), word)) return false;
  auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':'; };
  // Both neighbours must be non-name characters or the ends of the text, so "contains" inside
  // "xcontains" or "contains_2" is left alone.
  return (i == 0 || !isName(text[i - 1])) && (i + word.size() == text.size() || !isName(text[i + word.size()]));
}

}  // namespace

std::string FormulaProblem::message() const {
  std::string out = std::string(rt::exprErrorText(code)) + " (" + std::to_string(static_cast<int>(code)) + ")";
  if (!detail.empty()) out += ": " + detail;
  return out;
}

FormulaProblem CheckFormula(std::string_view formula, const std::vector<std::string>& fieldNames) {
  const std::string_view text = rt::clipView(formula);
  // Catches an empty formula as well as one made only of blanks.
  if (text.find_first_not_of(' ') == std::string_view::npos) return {rt::ExprError::Syntax, "the formula is empty"};
  // The braced names become placeholders the private context binds; "contains" compares like "=".
  std::string compiled;
  int placeholders = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '\'' || c == '"') {
      // A doubled quote needs no special case: 'it''s' is copied as 'it' and then 's', which
      // leaves the text unchanged.
      const std::size_t close = text.find(c, i + 1);
      if (close == std::string_view::npos) return {rt::ExprError::Syntax, "a quoted text has no closing quote"};
      compiled += text.substr(i, close - i + 1);
      i = close + 1;
    } else if (c == '{') {
      const std::size_t close = text.find('}', i + 1);
      if (close == std::string_view::npos) return {rt::ExprError::Syntax, "a name in braces has no closing brace"};
      const std::string_view name = text.substr(i + 1, close - i - 1);
      if (!known(name, fieldNames)) return {rt::ExprError::UnknownName, "{" + std::string(name) + "}"};
      // The blanks keep the placeholder from fusing with its neighbours: "{A}{B}" becomes " Field1
      // Field2 ". A name used twice gets two numbers.
      compiled += " Field" + std::to_string(++placeholders) + " ";
      i = close + 1;
    } else if (wordAt(text, i, "contains")) {
      // Reached only outside quotes and braces, so a field name or literal containing this word
      // survives.
      compiled += " = ";
      i += 8;
    } else {
      compiled += c;
      ++i;
    }
  }
  rt::ExprContext context;
  // One value serves all placeholders; it must outlive the compilation because they are bound to
  // it by reference.
  rt::Str<100> value;
  for (int n = 1; n <= placeholders; ++n) context.bind("Field" + std::to_string(n), rt::ref(value));
  auto any = [](std::span<const rt::ExprArg>) { return rt::ExprValue::ofNumber(rt::Decimal()); };
  context.bindFunction("MID", 2, 3, any);
  context.bindFunction("LIST", 2, 255, any);
  rt::Expression compiledExpression(compiled, context);
  if (compiledExpression.compileError() != rt::ExprError::None)
    return {compiledExpression.compileError(), compiledExpression.compileDetail()};
  return {};
}

}  // namespace kesm2
