// The state of one result window: everything its build, its builders and its commands share. Each
// ViewReport call makes its own, so two result windows never share a filter, a flag, a total or a bound
// name; only the report writer's queues (rw(), one set per thread) are handed between the dialogs.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "kesm2/colvane/builders/payroll_deductions.h"
#include "kesm2/colvane/engine/read_plan.h"
#include "kesm2/colvane/engine/view_save.h"
#include "platform/classlib/files/records_in_forms.h"
#include "platform/runtime/core/types.h"
#include "platform/runtime/expr/context.h"
#include "platform/runtime/expr/expression.h"
#include "platform/runtime/store/statements.h"

namespace rt {
class Window;
}

namespace kesm2 {

struct ReportTypeDescriptor;

// A running-total column: the slot it accumulates and the slot it shows the sum in.
struct RunningTotalEntry {
  int source = 0;
  int destination = 0;
  long long runningCents = 0;  // the sum so far, kept with 2 decimal places
};

struct ViewContext {
  // The user's rights, read once when the window opens.
  bool HidePayrollAmounts = false;  // payroll amounts shown as 0
  bool HideExecutives = true;       // rows of executive employees withheld
  bool PayrollRowsWithheld = false;
  bool PayrollAmountsWithheld = false;

  // The report type being shown and the code its builder set.
  const ReportTypeDescriptor* reportType = nullptr;
  int ViewCode = 0;

  // The list.
  std::string ListFormat;
  std::vector<int> fieldNumbers;      // per list column, in column order
  std::vector<std::string> headers;   // per list column, with sort marks after a build
  rt::Long TotalRecords = 0;
  std::string recordsPrompt = "Records";

  // The build.
  double PercentComplete = 0;
  double ProgressStep = 0;
  rt::ULong Counter = 0;  // rows added in the current build (LOC:Counter)
  std::size_t ColumnIndex = 0;
  std::string ColumnValueText;
  double ColumnValueReal = 0;
  std::string ColumnValueMemo;
  std::string ExpressionProblem;
  std::string WorkingFilter;  // the view's filter translated; evaluated per record
  // Translation of the filter and formulas (expression_translation.h, view_bindings.h).
  std::string BindExpression;       // the expression being translated, rewritten in place
  std::string BoundNames;           // per name slot of the view code: '1' once bound in this build
  std::string MacroBoundFlags;      // per macro: '1' once its variable is bound in this build
  bool TranslationRefused = false;  // the last translation would pass the expression's width
  bool StandardLimitsFilter = false;  // the filter came from a standard limits row: no macro step
  std::vector<std::string> LimitsFilterNames;  // the fields that filter reads, bound as they stand
  bool LimitsFilterRefused = false;  // that filter is longer than an expression holds: refused whole
  bool FilterRefused = false;        // the build's filter never evaluates: its question is asked
  std::string RequiredFilter;        // clauses a builder requires while the filter is refused
  bool NeedsExtraData = false;        // a column is headed "Detailed Description"
  std::vector<DeductionQueueEntry> DeductionQueue;  // the deductions of an Earnings Detail build
  // The key choice of a record source (record_source.h).
  std::string KeyFieldName, KeyFilter, KeyRenameFrom, KeyRenameTo;
  bool CalcCancelled = false;
  bool BuildDone = false;
  bool BuildCancelled = false;
  bool AnyColumnTotalled = false;
  std::array<double, 20> ColumnTotals{};  // element k - 21 belongs to slot k
  std::string SortString;
  std::array<std::string, 41> NumericColumnNames;  // entry k (21-40): the field of the numeric slot k
  bool ForceRebuild = false;
  bool ViewSaved = false;
  // The view as this window read (or added, or last saved) it, header and filter elements, with the
  // elements it shows: the save writes the definition over it, never without a word over a definition
  // another station saved since (view_save.h).
  ViewDefinitionRead definitionRead;
  bool newView = false;     // opened in insert mode and not saved yet
  rt::ULong newViewID = 0;  // the header row the new view added
  // That header, written as the window opened and the window's own until the view is saved: what a
  // station that ends before the save leaves of it goes when the station is known to have ended.
  std::unique_ptr<abc::RecordInForm> newViewHeader;
  std::vector<RunningTotalEntry> runningTotals;
  int PageFeedColumn = 0;

  // The names bound for this window's expressions, and the compiled filter and formulas of a build.
  rt::ExprContext expressions;
  std::unique_ptr<rt::Expression> filter;
  // The build's read plan: the filter's conjuncts, parsed once, and what the sources take of them.
  ReadPlan readPlan;
  std::vector<std::unique_ptr<rt::Expression>> formulas;  // per UsedQueue row; null when none

  rt::Window* window = nullptr;  // the result window while it is open
};

}  // namespace kesm2
