// The read plan of a build: the translated filter bound once into its top-level conjuncts (one parse per
// build, filter_conjuncts.h), and everything the record sources take of the filter derived from those
// conjuncts, in one place (predicate pushdown):
// - the key choice's clause (KeyFilter, key_choice.h): the conjuncts that read only the chosen key field;
//   from them a point read of one key value or a key range scan, and whether the clause can be tested
//   before the joins are read (planKeyRead);
// - a clause over one file's fields (fileClause): the conjuncts a source tests before it reads anything
//   else of a row;
// - the comparisons of such a clause that the store takes into its read (readCondition: the read
//   condition), conjunct by conjunct;
// - whether a clause given to a source is the whole filter (isWholeFilter), from the plan's own record of
//   which conjuncts went into it, never from the texts: a row the store settled such a clause for is one
//   the filter passes, and the frame does not test it again.
// The fields a build reads (projection) are decided beside it (read_projection.h), the joins by the
// builders (record_source.h); the source executes what it is given (source_plan.h).
//
// Every clause holds whole conjuncts of the filter, compared exactly as the filter compares them, so a
// source never drops a row that the full filter accepts: a filter with OR or XOR at its top level, a key
// field inside a wider test, or text that does not parse gives no clause.
#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kesm2/colvane/builders/build_request.h"
#include "kesm2/colvane/builders/builder_decl.h"
#include "kesm2/colvane/builders/source_plan.h"
#include "kesm2/colvane/engine/filter_conjuncts.h"
#include "platform/runtime/expr/context.h"
#include "platform/runtime/expr/expression.h"
#include "platform/runtime/store/filedecl.h"
#include "platform/runtime/store/read_condition.h"

namespace kesm2 {

class RecordSource;

class ReadPlan {
 public:
  // The plan of no filter: nothing is pushed down.
  ReadPlan() = default;
  // The plan of a translated filter: its one parse.
  explicit ReadPlan(std::string_view filter);

  // The filter it plans, as translated.
  const std::string& filter() const { return filter_; }
  // The filter's conjuncts; none when it does not parse.
  std::span<const FilterConjunct> conjuncts() const;

  // A part of the filter a source tests by itself: the conjuncts it holds, in the filter's order, as the
  // source reads them (a name the builder gives a field's value written as that field), and its text.
  struct Clause {
    std::string text;                       // blank when it holds none
    std::vector<std::size_t> taken;         // indexes into conjuncts()
    std::vector<FilterConjunct> conjuncts;  // the taken ones, as the source reads them
  };

  // The key choice: the conjuncts that read only `field` (a name of any case) become the key clause.
  const Clause& chooseKeyField(std::string_view field);
  const Clause& keyClause() const { return key_; }

  // What the key clause gives a source read in the order of its chosen key (`choice`): a point read of
  // one key value, else a key range scan, each only where the key orders the field as the filter compares
  // it; whether the clause reads only the primary file (it is then tested before the joins); and its
  // comparisons for the store (only then).
  struct KeyRead {
    std::optional<std::string> value;
    std::optional<KeyRange> range;
    bool beforeJoins = false;
    rt::ReadCondition condition;
  };
  const KeyRead& planKeyRead(const KeyChoice& choice, const RecordSource& source);

  // The conjuncts that each read at least one name and only fields of one file (by its prefix, "PRTRD")
  // or names that hold one of its fields' values (`sameValues`, each written as that field). Every row
  // the filter accepts passes them.
  Clause fileClause(std::string_view prefix, std::span<const NameOfField> sameValues) const;

  // The comparisons of the clause's conjuncts with a literal of the compared field's own kind, a field
  // of `file` (written with the file's prefix): a number field with a number, a text field with a text,
  // compared as the filter compares them; the store takes those it answers exactly (read_condition.h).
  // wholeClause when every conjunct of the clause is one of them.
  static rt::ReadCondition readCondition(std::span<const FilterConjunct> clause, const rt::FileDecl& file);

  // Records the compiled clause a source was given for `clause`, so that a row it settles is known.
  void noteGiven(const rt::Expression* test, const Clause& clause);
  // The frame's filter is no longer the one planned (a builder's required clause was put before it, or
  // an illegal filter was dropped): no clause a source was given is the whole filter from now on.
  void noteFilterChanged() { changed_ = true; }
  // Whether `test`, a clause this plan gave a source, is the whole filter: it took every conjunct of the
  // filter, each name of the filter is bound in `names`, and each name of the clause to the record field
  // it names (so its value is the one the store compared). A row that passes the clause, its names
  // holding the values they stand for, passes the filter, and an evaluation of the filter cannot fail on
  // a name it does not know.
  bool isWholeFilter(const rt::Expression* test, const rt::ExprContext& names) const;

 private:
  struct Given {
    const rt::Expression* test = nullptr;
    bool everyConjunct = false;
    std::vector<std::string> names;  // the clause's names, as the source reads them
  };

  std::string filter_;
  std::optional<std::vector<FilterConjunct>> conjuncts_;
  Clause key_;
  KeyRead keyRead_;
  std::vector<Given> given_;
  bool changed_ = false;
};

}  // namespace kesm2
