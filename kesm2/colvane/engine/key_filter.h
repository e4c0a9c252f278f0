// The part of a view's filter that a record source can apply by itself. A translated filter is parsed
// into its top-level AND conjuncts (a parenthesised conjunction inside one is flattened); the key clause
// is made of the conjuncts that test the key field and nothing else, and is compared exactly as the full
// filter compares it. So the record source never drops a row that the full filter accepts: a filter
// with OR or XOR at its top level, a key field inside a wider test, or text that does not parse gives no
// clause, and the key order is read whole.
//
// Unlike a search for the words AND and OR, the parse skips quoted texts ('A AND B', "it's"), knows a
// name from a keyword (BRAND, GLT:ORDER) and a function's argument from a compared value.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kesm2/colvane/builders/build_request.h"
#include "kesm2/colvane/engine/view_context.h"
#include "platform/runtime/expr/context.h"
#include "platform/runtime/store/read_condition.h"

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

// KeyFilter := the conjuncts of WorkingFilter that read only KeyFieldName, joined by " AND "; blank when
// there are none (or the filter does not parse).
void ExtractKeyFieldFilter(ViewContext& ctx);

// The conjuncts of a filter that each read at least one name and only fields of one file (by its prefix,
// "PRTRD") or names that hold one of its fields' values (`sameValues`, each written as that field),
// joined by " AND "; blank when there are none (or the filter does not parse). Every row the filter
// accepts passes them.
std::string clauseReadingOnlyFile(std::string_view filter, std::string_view prefix, std::span<const NameOfField> sameValues);

// Whether a clause cut out of the filter by clauseReadingOnlyFile is the whole filter: the same conjuncts
// in the same order, each the filter's but for its names (a name the builder gives a field's value,
// written as that field), every name of both bound in `names`, and each of the clause's to the record
// field it names. A row that passes the clause, its names holding the values they stand for, then passes
// the filter, and an evaluation of the filter cannot fail on a name it does not know.
bool clauseIsWholeFilter(std::string_view filter, std::string_view clause, const rt::ExprContext& names);

// The conjuncts of a clause that compare a field of `file` (written with the file's prefix) with a literal
// of the field's own kind, as comparisons the store may test while it reads (read_condition.h): a number
// field with a number, a text field with a text, compared as the filter compares them. The store takes
// those it answers exactly. wholeClause when every conjunct of the clause is one of them: the rows whose
// stored values pass them all are the rows the clause passes.
rt::ReadCondition readConditionOf(std::string_view clause, const rt::FileDecl& file);

// Every name KeyRenameFrom in KeyFilter (a whole name, outside quoted texts, in any case) becomes
// KeyRenameTo.
void RenameFieldInKeyFilter(ViewContext& ctx);

}  // namespace kesm2
