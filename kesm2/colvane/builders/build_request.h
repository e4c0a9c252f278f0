// What a builder sees of one build: the engine owns the build (its window, filter, columns and rights)
// and hands each builder hook this narrow request. A builder reads records and writes the per-row
// variables; what it needs of the view it asks here, and what it wants of the frame's filter it hands
// back as a clause or as a row verdict (a hook's false), never by editing or evaluating the filter.
//
// Rules kept here:
// - "Which names does the build refer to" is one text: the translated filter, its key clause, the
//   calculated columns' formulas and the column-map sources of the view's columns, in upper case.
// - The payroll rights are one rule, the frame's: rows of executive employees are withheld from a user
//   without the executive right, employees (not amounts) of payroll lines from a user without the
//   payroll right; each sets its flag for the printed notice.
// - Whatever a build keeps between its hooks lives in the request (state<T>()), never in statics, so
//   that two builds never share it. A build keeps the state of one type: asking for another type throws
//   std::logic_error naming both, rather than throw away what the first one holds.
#pragma once
#include <any>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "kesm2/colvane/builders/builder_decl.h"
#include "kesm2/colvane/builders/payroll_deductions.h"
#include "kesm2/colvane/builders/row_source.h"
#include "platform/runtime/core/record.h"
#include "platform/runtime/expr/expression.h"
#include "platform/runtime/store/read_condition.h"

namespace kesm2 {

// A name that holds the value of a record field on every row ("PRD:DedNumber" of "PRTRD:DedNumber").
struct NameOfField {
  std::string_view name;
  std::string_view field;
};

class BuildRequest {
 public:
  virtual ~BuildRequest() = default;

  // The report type's builder declaration and view code.
  virtual const BuilderDecl& builder() const = 0;
  virtual int viewCode() const = 0;

  // The view's columns: by field label; by field label or heading; by the start of a field label.
  virtual bool hasColumn(std::string_view fieldLabel) const = 0;
  virtual bool hasColumnHeaded(std::string_view text) const = 0;
  virtual bool hasColumnStartingWith(std::string_view start) const = 0;
  // By the name a payroll builder looks a column up by: its fixed label (UQUserDef) when it has one, else
  // its field label ("Vacation Accrual Desc.", "Months Worked").
  virtual bool hasColumnNamed(std::string_view name) const = 0;
  // Whether the build refers to a name (upper case, "MOD:SUBRETAINAGE"), anywhere in the text.
  virtual bool refersTo(std::string_view upperName) const = 0;
  // Whether the build refers to a field of a file prefix ("ARC"), as "ARC:" not inside another name.
  virtual bool refersToFile(std::string_view upperPrefix) const = 0;
  // Whether the view's own filter (translated, without its key clause) names it (upper case).
  virtual bool filterRefersTo(std::string_view upperName) const = 0;

  // The detailed description is wanted (a column headed "Detailed Description", or a builder's own
  // reason); a builder may set it while the build is prepared.
  virtual bool needsExtraData() const = 0;
  virtual void setNeedsExtraData(bool needed) = 0;

  // The payroll rights: whether the rows rule and the amounts rule apply to this user.
  virtual bool withholdsExecutives() const = 0;
  virtual bool withholdsPayrollAmounts() const = 0;
  // The rule over a payroll line of the declared employee fields (BuilderDecl::employee): false when the
  // row is withheld; the employee taken out of the line when its amounts are.
  virtual bool admitPayrollLine() = 0;
  // The rows rule over the employee in the PREMP buffer: false (and the rows noted as withheld) when the
  // user lacks the executive right and the employee is an executive (PRE:Executive not 0).
  virtual bool admitEmployee() = 0;
  // Notes that payroll amounts were withheld from the build (for the printed notice).
  virtual void noteAmountsWithheld() = 0;
  // The deduction list of an Earnings Detail build: filled before the filter is translated, read by its
  // binding step and its deduction columns.
  virtual std::vector<DeductionQueueEntry>& deductionQueue() = 0;

  // The filter of a standard limits row replaces the view's filter; the names its clauses read are
  // bound as they stand (no translation).
  virtual void useLimitsFilter(std::string filter, std::vector<std::string> names) = 0;
  // A clause the frame's filter must also pass, put before it; `names` are bound for it.
  virtual void requireClause(std::string clause, std::vector<std::string> names) = 0;

  // The part of the frame's filter that reads only fields of one file (its prefix, "PRTRD"), or names the
  // builder sets to one of its fields' values before the filter (`sameValues`, read as that field),
  // compiled over the build's names, for a source to test before it reads anything else of a row: every
  // row the filter accepts passes it, and a row it cannot evaluate is the filter's to judge. With it, its
  // comparisons of the file's fields with constants, for the store to test as it reads the file
  // (RecordSource::setFilter). `test` is null when the filter has no such part. Only for fields no hook
  // changes before the filter.
  struct FileClause {
    std::unique_ptr<rt::Expression> test;
    rt::ReadCondition condition;
  };
  virtual FileClause filterClauseOverFile(std::string_view prefix, std::span<const NameOfField> sameValues) = 0;

  // A record field or per-row variable by its bound name ("GLT:SubsidiaryID"); invalid when none.
  virtual rt::FieldRef field(std::string_view name) const = 0;

  // The row source of the build, once made (nullptr before, and for a builder that reads nothing).
  RowSource* source = nullptr;

  // The builder's own state for this build, made on first use; one type per build.
  template <class T>
  T& state() {
    if (T* kept = std::any_cast<T>(&state_)) return *kept;
    if (state_.has_value()) refuseSecondState(state_.type(), typeid(T));
    return state_.emplace<T>();
  }

 private:
  [[noreturn]] static void refuseSecondState(const std::type_info& held, const std::type_info& asked);

  std::any state_;
};

// The few lines of logic a builder adds to the frame, each hook optional.
struct BuilderHooks {
  // The records the builder reads (RowSourceKind::Builder).
  std::unique_ptr<RowSource> (*makeSource)(BuildRequest&) = nullptr;
  // Before the filter is translated: a filter the builder makes itself (from a standard limits row).
  void (*beforePrepare)(BuildRequest&) = nullptr;
  // After the filter is translated, before the records are read: what the rows must read.
  void (*afterPrepare)(BuildRequest&) = nullptr;
  // Per record after it was read: lookups and computed values; false leaves the record out.
  bool (*prepareRecord)(BuildRequest&) = nullptr;
  // Per row of a column flagged kAmountByBuilder (its map source, "PRE:VacEarned"): whether it is a
  // payroll amount on this row.
  bool (*isAmount)(BuildRequest&, std::string_view source) = nullptr;
  // Per record that passed a first test of the filter: values that depend on the record having passed;
  // the filter is then tested again. False leaves the record out.
  bool (*settleRecord)(BuildRequest&) = nullptr;
};

// Where a report type's rows come from.
enum class RowSourceKind : std::uint8_t {
  Nothing,   // a builder that reads nothing and leaves the list as it was
  KeyScan,   // the primary file in the order of the declared key
  Declared,  // the declared record source (primary file, key, joins)
  Builder,   // the builder's own (BuilderHooks::makeSource)
};

}  // namespace kesm2
