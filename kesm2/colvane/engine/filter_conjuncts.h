// A translated filter's top-level AND conjuncts (a parenthesised conjunction inside one is flattened),
// each with the names it reads and, where it is one, the comparison of a name with a literal. The read
// plan (read_plan.h) parses a build's filter once, and the key choice and every pushed-down clause are
// taken from these conjuncts.
//
// Unlike a search for the words AND and OR, the parse skips quoted texts ('A AND B', "it's"), knows a
// name from a keyword (BRAND, GLT:ORDER) and a function's argument from a compared value.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesm2 {

struct FilterConjunct {
  std::string text;                // as written, blanks around removed
  std::vector<std::string> names;  // the variables it reads, as written
  bool disjunction = false;        // an OR or XOR at its own top level: parenthesised when joined to others
  // When the conjunct is `name = literal` (either side): the literal's value and kind.
  std::string equalName;
  std::optional<std::string> equalValue;
  bool equalValueIsText = false;
  // When the conjunct compares `name` with a literal (a text, a number or a negative number; either side,
  // turned round to read name, operator, literal): the operator "=", "<>", "<", "<=", ">", ">=" (each
  // other spelling of the evaluator's, such as NOT= or =<, as its plain form), "begins" for LEFT(name, n)
  // = 'text', or "nonblank" for name <> '' with a blank text.
  std::string boundName, boundOperator;
  std::optional<std::string> boundValue;
  bool boundValueIsText = false;
};

// The top-level AND conjuncts of a filter; nullopt when the text does not parse as one.
std::optional<std::vector<FilterConjunct>> splitConjuncts(std::string_view filter);

// How many times this thread split a filter into conjuncts (for a test that counts the parses of a build).
std::size_t conjunctSplits();

// The names an expression reads, as written; nullopt when its text does not parse into tokens.
std::optional<std::vector<std::string>> namesIn(std::string_view expression);

// The text with every name `from` (a whole name, outside quoted texts, in any case) written as `to`.
std::string renamedIn(const std::string& text, std::string_view from, std::string_view to);

}  // namespace kesm2
