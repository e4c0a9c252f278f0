// The builder frame: event loop, close question, filter, column values, end of the build.
#include "kesm2/colvane/engine/builder_frame.h"

#include <charconv>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "kesm2/colvane/catalogue/catalogue.h"
#include "kesm2/colvane/catalogue/report_type.h"
#include "kesm2/colvane/engine/bind_names.h"
#include "kesm2/colvane/engine/column_values.h"
#include "kesm2/colvane/state/data_row.h"
#include "kesm2/colvane/engine/expression_translation.h"
#include "kesm2/colvane/engine/filter_conjuncts.h"
#include "kesm2/colvane/engine/read_plan.h"
#include "kesm2/colvane/engine/read_projection.h"
#include "kesm2/colvane/engine/view_bindings.h"
#include "kesm2/colvane/engine/totals.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "kesm2/colvane/state/result_row_parts.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/expr/errors.h"
#include "platform/runtime/store/read_snapshot.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {
namespace {

enum class ColumnKind { Unknown, Calculated, Text, Number, Memo };

struct ColumnSource {
  ColumnKind kind = ColumnKind::Unknown;
  rt::FieldRef field;
  std::unique_ptr<rt::Expression> formula;  // a computed column
  bool amount = false;         // a payroll amount on every row
  std::string_view byBuilder;  // the map source of a column that is an amount when the builder says so
  // What the column's slot keeps of a field's value: a number's text only where a text slot shows it
  // (or its text is read as a number), a text's copy in the memo only for the memo slot.
  bool numberText = true;
  bool memoCopy = true;
  bool flag = false;          // shown as Yes/No, True/False or a check
  bool textAsNumber = false;  // keepsTextAsNumber
  int slot = 0;               // the column's DataQPointer
  // A text field stored as it reads without trailing blanks in a text slot, or a number field in a number
  // slot, with nothing else to do on the way: written straight into the slot (see addRow).
  enum class Direct { No, Text, Number } direct = Direct::No;
};

struct ColumnSources {
  rt::ExprContext names;  // the names of the computed columns' formulas
  std::vector<ColumnSource> columns;
  bool rowCleared = false;  // the row buffer was cleared whole for this build's first record
  // The parts of the row buffer a record writes (the result row's declared parts, see clearRowFor), and
  // their bytes as the first clear left them; whether the result queue's first entry is this build's
  // first row, which every later row equals outside those parts.
  rt::RecordBytes recordParts;
  std::vector<unsigned char> clearedParts;
  bool firstRowIsBase = false;
  // Whether the clause the source settles is the whole of the filter, decided once for the clause and
  // the filter it was decided for.
  struct WholeFilter {
    const rt::Expression* clause = nullptr;
    const rt::Expression* filter = nullptr;
    bool whole = false;
  } wholeFilter;
};

// A computed column's formula, compiled over the fields and per-row variables it names.
std::unique_ptr<rt::Expression> compileComputed(rt::ExprContext& names, std::string_view formula) {
  if (const auto named = namesIn(formula)) {
    for (const std::string& n : *named)
      if (const rt::FieldRef target = bindTarget(n); target.valid()) names.bind(n, target);
  }
  return std::make_unique<rt::Expression>(formula, names);
}

// The per-row sum of a deduction column: the deduction whose description the column's field label holds,
// when it is one of the first twenty listed; an invalid reference (no value) otherwise.
rt::FieldRef deductionSum(const ViewContext& ctx, std::string_view description) {
  for (const DeductionQueueEntry& d : ctx.DeductionQueue) {
    if (d.DQLabel.clipped() != description) continue;
    if (d.DQNumber < 1 || d.DQNumber > kDeductionSums) return {};
    return bindTarget("DedAmt" + std::to_string(d.DQNumber));
  }
  return {};
}

ColumnKind kindOf(ColumnValueKind value) {
  return value == ColumnValueKind::Number ? ColumnKind::Number : value == ColumnValueKind::Memo ? ColumnKind::Memo : ColumnKind::Text;
}

// Each column's source, found once per build by its label in the builder's column map: the column's fixed
// label (UQUserDef) when it has one, else its field label. A column that no label names is a deduction
// column when the map has one: it is found by its field label among the build's deductions.
void resolveColumns(const ViewContext& ctx, const BuilderDecl* decl, ColumnSources& out) {
  std::vector<ColumnSource>& sources = out.columns;
  for (const UsedQueueRecord& c : rw().UsedQueue.rows()) {
    ColumnSource s;
    if (c.UQFieldName == "Calculated Field") {
      s.kind = ColumnKind::Calculated;
    } else if (decl != nullptr) {
      const std::string_view label = c.UQUserDef.blank() ? c.UQFieldName.clipped() : c.UQUserDef.clipped();
      const ColumnMapEntry* deductions = nullptr;
      bool found = false;
      for (const ColumnMapEntry& e : decl->columns) {
        if (e.label.form == LabelForm::Deduction) {
          deductions = &e;
          continue;
        }
        if (e.label.form == LabelForm::Literal ? e.label.text != label : label.empty() || fieldLabelText(e.label) != label) continue;
        found = true;
        if (e.kind == ColumnSourceKind::Field) s.field = recordField(e.source);
        if (e.kind == ColumnSourceKind::RowVariable) s.field = bindTarget(e.source);
        if (e.kind == ColumnSourceKind::Computed) {
          s.formula = compileComputed(out.names, e.source);
          s.kind = e.value == ColumnValueKind::Number ? ColumnKind::Number : ColumnKind::Text;
        }
        if (s.field.valid()) s.kind = kindOf(e.value);
        s.amount = isPayrollAmount(*decl, e);
        if ((e.flags & kAmountByBuilder) != 0) s.byBuilder = e.source;
        break;
      }
      // A field the catalogue withholds (a password) is stored blank for every user.
      if (found && ctx.reportType != nullptr && isWithheldField(ctx.reportType->name, label)) s = ColumnSource{};
      if (!found && deductions != nullptr) {
        s.field = deductionSum(ctx, c.UQFieldName.clipped());
        if (s.field.valid()) {
          s.kind = kindOf(deductions->value);
          s.amount = isPayrollAmount(*decl, *deductions);
        }
      }
    }
    s.textAsNumber = keepsTextAsNumber(c);
    s.numberText = !isNumberSlot(c.DataQPointer) || s.textAsNumber;
    s.memoCopy = c.DataQPointer == kMemoSlot;
    s.flag = isFlagDisplay(c.UQTrueFalseType.view());
    s.slot = c.DataQPointer;
    if (!s.formula && s.field.valid() && !s.flag && !s.textAsNumber) {
      if (s.kind == ColumnKind::Text && !s.memoCopy && isTextSlot(s.slot) && s.field.type() == rt::TypeCode::STRING)
        s.direct = ColumnSource::Direct::Text;
      if (s.kind == ColumnKind::Number && !s.numberText) s.direct = ColumnSource::Direct::Number;
    }
    sources.push_back(std::move(s));
  }
}

// The field's value as text without its trailing blanks, into `out`, whose room serves row after row.
void assignClipped(std::string& out, const rt::FieldRef& field) {
  if (field.type() == rt::TypeCode::STRING)
    out.assign(field.clipped());
  else
    out = rt::clip(field.text());
}

// The close question; true when the build is to end.
bool askCancelBuild(ViewContext& ctx) {
  if (rt::message("Cancel the building of this view?", "Confirm Cancel", rt::icon::Question, "&Yes|&No") != 1) return false;
  auto& data = rw().DataQueue;
  if (data.records() == 0) {
    ctx.BuildCancelled = true;
    return true;
  }
  switch (rt::message("Do you want to keep or abandon the records|found so far?", "Keep or Abandon Records", rt::icon::Question,
                      "&Keep|&Abandon|&Resume")) {
    case 1:
      ctx.BuildCancelled = true;
      return true;
    case 2:
      data.free();
      ctx.BuildCancelled = true;
      return true;
    default:
      return false;
  }
}

// The characters of a failed filter that its message shows: the width of the view's filter.
constexpr long kShownFilterWidth = 2000;

// Evaluates the filter on the current record; true when the record is to be listed.
bool filterPasses(ViewContext& ctx, RowSource* source) {
  if (!ctx.filter) return true;
  std::string_view result;
  if (const rt::ExprError error = ctx.filter->evaluate(result); error != rt::ExprError::None) {
    // The filter as far as the view's filter holds it, and the problem its translation found (blank when
    // it found none: the evaluator's own error text names the translated filter, not the user's words).
    std::string filter = rw().LocalFilter.clip();
    if (filter.size() > kShownFilterWidth) filter = rt::clip(rt::sub(filter, 1, kShownFilterWidth)) + "...";
    else if (ctx.LimitsFilterRefused) filter += "...";  // the rest of a refused limits filter is not held
    const std::string text = "Illegal Expression in Report Filter:||" + filter + "||" + ctx.ExpressionProblem;
    if (rt::message(text, "ERROR", rt::icon::Exclamation, "&Ignore|&Cancel", 1) == 2) {
      ctx.BuildDone = true;
      return false;
    }
    // Ignored: the rest of the build reads every row, so the source drops its part of the filter too;
    // the clauses the builder requires still hold.
    ctx.WorkingFilter.clear();
    ctx.filter.reset();
    ctx.readPlan.noteFilterChanged();
    if (source != nullptr) source->dropFilter();
    if (ctx.RequiredFilter.empty()) return true;
    ctx.WorkingFilter = std::exchange(ctx.RequiredFilter, {});
    ctx.filter = std::make_unique<rt::Expression>(ctx.WorkingFilter, ctx.expressions);
    return filterPasses(ctx, nullptr);
  }
  return rt::passes(result.substr(0, 20));
}

// Whether the source settled the whole filter for the current row: the clause it knows the row passes (the
// store tested its comparisons as it read the row) is one the read plan gave it holding every conjunct of
// the filter. Decided once per clause and filter.
bool settledBySource(const ViewContext& ctx, RowSource* source, ColumnSources& columns) {
  if (!ctx.filter || source == nullptr) return false;
  const rt::Expression* clause = source->settledClause();
  if (clause == nullptr) return false;
  ColumnSources::WholeFilter& known = columns.wholeFilter;
  if (known.clause != clause || known.filter != ctx.filter.get())
    known = {clause, ctx.filter.get(), ctx.readPlan.isWholeFilter(clause, ctx.expressions)};
  return known.whole;
}

// A first test of the filter for a builder that settles values of the rows that pass: false only when
// the filter rejects the record; a filter that cannot be evaluated is left to the full test, which asks
// the question.
bool passesQuietly(ViewContext& ctx) {
  if (!ctx.filter) return true;
  const rt::ExprResult result = ctx.filter->evaluate();
  return !result.ok() || rt::passes(std::string_view(result.text).substr(0, 20));
}

// Whether a column's value is a payroll amount on this row: on every row, or when the builder says so.
bool isWithheldAmount(const BuilderRun& run, const ColumnSource& s) {
  if (s.kind == ColumnKind::Unknown || s.kind == ColumnKind::Calculated) return false;
  if (s.amount) return true;
  return !s.byBuilder.empty() && run.hooks != nullptr && run.hooks->isAmount != nullptr && run.request != nullptr &&
         run.hooks->isAmount(*run.request, s.byBuilder);
}

// The row buffer cleared for the next record, as clearDataRow leaves it. The first record of a build
// clears it whole; after that only the parts a record writes (the result row's declared parts: each
// column's slot, the record key, the natural order) are put back as that clear left them: nothing else
// writes the buffer during a build, so the rest is still as the first clear left it.
void clearRowFor(ColumnSources& columns, DataQueueRecord& row) {
  if (!columns.rowCleared) {
    clearDataRow(row);
    columns.clearedParts.resize(columns.recordParts.size());
    columns.recordParts.keep(columns.clearedParts.data(), &row);
    columns.rowCleared = true;
    return;
  }
  columns.recordParts.putBack(&row, columns.clearedParts.data());
}

// ADD of the row. The first row this build adds to the empty queue becomes its first entry; every later
// row equals it outside the parts a record writes, so only those are compared (delta encoding against
// that first row).
void addResultRow(ColumnSources& columns) {
  auto& data = rw().DataQueue;
  if (columns.firstRowIsBase) {
    data.addChanged();
    return;
  }
  const bool empty = data.records() == 0;
  data.add();
  columns.firstRowIsBase = empty && data.records() == 1;
}

// The record key as text without trailing blanks; an integer key without going through a string.
void assignRecordKey(rt::Str<30>& out, const rt::FieldRef& key) {
  char digits[24];
  long long value = 0;
  switch (key.type()) {
    case rt::TypeCode::LONG: value = *static_cast<const rt::Long*>(key.address()); break;
    case rt::TypeCode::ULONG: value = *static_cast<const rt::ULong*>(key.address()); break;
    case rt::TypeCode::STRING:
      out = key.clipped();
      return;
    default:
      out = rt::clip(key.text());
      return;
  }
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  out = std::string_view(digits, static_cast<std::size_t>(written.ptr - digits));
}

// One record into one result row; false when the build was cancelled on a calculated column.
bool addRow(ViewContext& ctx, const BuilderRun& run, ColumnSources& columns, const rt::FieldRef& recordId) {
  auto& data = rw().DataQueue;
  const auto used = rw().UsedQueue.rows();
  const std::vector<ColumnSource>& sources = columns.columns;
  DataQueueRecord& row = data.buf;
  clearRowFor(columns, row);
  if (recordId.valid()) assignRecordKey(row.DQRecordID, recordId);
  if (!settledBySource(ctx, run.source, columns) && !filterPasses(ctx, run.source)) return true;
  for (std::size_t i = 1; i <= used.size(); ++i) {
    ctx.ColumnIndex = i;
    const UsedQueueRecord& column = used[i - 1];
    const ColumnSource& s = sources[i - 1];
    // The value into its slot as storeColumnValue would store it, without the current value's strings.
    if (s.direct != ColumnSource::Direct::No && !(ctx.HidePayrollAmounts && isWithheldAmount(run, s))) {
      if (s.direct == ColumnSource::Direct::Text)
        textSlot(row, s.slot) = s.field.clipped();
      else
        storeNumber(ctx, column, row, s.field.real());
      continue;
    }
    ctx.ColumnValueText.clear();
    ctx.ColumnValueReal = 0;
    ctx.ColumnValueMemo.clear();
    switch (s.kind) {
      case ColumnKind::Calculated:
        if (evaluateCalculatedField(ctx, i) == CalcOutcome::Cancelled) {
          ctx.BuildDone = true;
          return false;
        }
        break;
      case ColumnKind::Text:
        if (s.formula) {
          ctx.ColumnValueText = rt::clip(s.formula->evaluate().text);
          if (s.flag) formatFlagText(ctx, column);
          break;
        }
        // The field reaches whichever slot the column's picture chose: a text slot, or the memo.
        assignClipped(ctx.ColumnValueText, s.field);
        if (s.memoCopy) ctx.ColumnValueMemo = ctx.ColumnValueText;
        if (s.flag) formatFlagText(ctx, column);
        break;
      case ColumnKind::Number:
        if (s.formula) {
          const rt::ExprResult value = s.formula->evaluate();
          ctx.ColumnValueText = value.ok() ? value.text : std::string("0");
          ctx.ColumnValueReal = rt::textToReal(ctx.ColumnValueText);
          if (s.flag) formatFlagNumber(ctx, column);
          break;
        }
        ctx.ColumnValueReal = s.field.real();
        if (s.numberText) assignClipped(ctx.ColumnValueText, s.field);
        if (s.flag) formatFlagNumber(ctx, column);
        break;
      case ColumnKind::Memo:
        assignClipped(ctx.ColumnValueMemo, s.field);
        ctx.ColumnValueText = ctx.ColumnValueMemo;
        break;
      case ColumnKind::Unknown:
        break;  // blank or 0
    }
    if (ctx.HidePayrollAmounts && isWithheldAmount(run, s)) {
      // A payroll amount the user may not see: a number is stored as 0 (its flag display with it); a text
      // keeps its text. Either way the printed view says that amounts were withheld.
      if (s.kind == ColumnKind::Number) {
        ctx.ColumnValueReal = 0;
        ctx.ColumnValueText = "0";
        formatFlagNumber(ctx, column);
      }
      ctx.PayrollAmountsWithheld = true;
    }
    storeColumnValue(ctx, column, row, s.textAsNumber);
  }
  ++ctx.Counter;
  row.DQNaturalOrder = ctx.Counter;
  addResultRow(columns);
  return true;
}

// The compiled form of a translated expression; one that the translation refused never evaluates.
std::unique_ptr<rt::Expression> compileTranslated(ViewContext& ctx, const std::string& translated) {
  if (ctx.TranslationRefused)
    return std::make_unique<rt::Expression>(rt::Expression::refused(rt::ExprError::TooLong, ctx.ExpressionProblem));
  return std::make_unique<rt::Expression>(translated, ctx.expressions);
}

}  // namespace

void prepareViewBuild(ViewContext& ctx) {
  auto& used = rw().UsedQueue;
  ctx.PercentComplete = 0;
  ctx.AnyColumnTotalled = false;
  ctx.CalcCancelled = false;
  ctx.WorkingFilter.clear();
  ctx.SortString.clear();
  ctx.ExpressionProblem.clear();
  ctx.NeedsExtraData = false;
  for (const UsedQueueRecord& c : used.rows()) ctx.NeedsExtraData = ctx.NeedsExtraData || c.UQColumnName == "Detailed Description";
  ctx.Counter = 0;
  rw().DataQueue.free();
  ctx.PayrollAmountsWithheld = false;
  ctx.PayrollRowsWithheld = false;
  ctx.ColumnTotals.fill(0);
  ctx.expressions.unbindAll();
  ctx.filter.reset();
  ctx.formulas.clear();
  startTranslation(ctx);
  // A filter made from a standard limits row is not translated: the names its clauses read are bound
  // as they stand.
  if (ctx.StandardLimitsFilter)
    for (const std::string& name : ctx.LimitsFilterNames)
      if (const rt::FieldRef target = bindTarget(name); target.valid()) ctx.expressions.bind(name, target);
  ctx.FilterRefused = false;
  ctx.RequiredFilter.clear();
  if (!rw().LocalFilter.blank()) {
    ctx.WorkingFilter = translateExpression(ctx, rw().LocalFilter.clip());
    if (ctx.StandardLimitsFilter && ctx.LimitsFilterRefused) {
      ctx.TranslationRefused = true;
      ctx.ExpressionProblem = kProblemLimitsTooLong;
    }
    ctx.FilterRefused = ctx.TranslationRefused;
    ctx.filter = compileTranslated(ctx, ctx.WorkingFilter);
    // A refused filter narrows no source: the rows are read whole until the question is answered.
    if (ctx.TranslationRefused) ctx.WorkingFilter.clear();
  }
  // The filter is parsed once, here; every part of the read the sources take of it comes from this plan.
  ctx.readPlan = ReadPlan(ctx.WorkingFilter);
  for (std::string& name : ctx.NumericColumnNames) name.clear();
  for (std::size_t i = 1; i <= used.records(); ++i) {
    used.get(i);
    if (isNumberSlot(used.buf.DataQPointer)) ctx.NumericColumnNames[used.buf.DataQPointer] = used.buf.UQFieldName.clip();
    std::unique_ptr<rt::Expression> formula;
    if (used.buf.UQFieldName == "Calculated Field") {
      used.buf.UQUserDef.clear();
      const std::string translated = translateExpression(ctx, used.buf.UQFormula.clip());
      // A refused formula keeps its own text, so that its column asks its question.
      used.buf.UQRFormula = ctx.TranslationRefused ? used.buf.UQFormula.clip() : translated;
      used.put();
      if (!used.buf.UQRFormula.blank()) formula = compileTranslated(ctx, translated);
    }
    ctx.formulas.push_back(std::move(formula));
  }
  ctx.SortString = buildSortOrder();
}

namespace {

// Every way out of a build, a service that fails with an exception too, closes the source and releases
// the names bound for the build.
struct BuildRelease {
  ViewContext& ctx;
  RowSource* source;
  bool released = false;
  void release() {
    if (released) return;
    released = true;
    if (source != nullptr) source->close();
    ctx.expressions.unbindAll();
    ctx.filter.reset();
    ctx.formulas.clear();
  }
  ~BuildRelease() { release(); }
};

// The fields of the records the build reads: what its columns, filter and formulas name, the record key,
// the source's linking fields and what the builder declares its own logic reads.
void projectReads(const ViewContext& ctx, const BuilderRun& run, const ColumnSources& columns, const rt::FieldRef& recordId,
                  ReadProjection& projection) {
  if (run.source == nullptr || run.builder == nullptr) return;
  for (const ColumnSource& s : columns.columns) projection.add(s.field);
  columns.names.forEachVariable([&](const rt::FieldRef& f) { projection.add(f); });
  ctx.expressions.forEachVariable([&](const rt::FieldRef& f) { projection.add(f); });
  projection.add(recordId);
  const BuilderDecl& b = *run.builder;
  for (const std::string_view name : {b.employee.id, b.employee.executive, b.employee.name, b.fallbackName, b.lines.headerId})
    projection.add(name);
  for (const std::string_view name : b.linkNames) projection.add(name);
  for (const std::string_view name : b.reads) projection.add(name);
  std::vector<rt::FieldRef> links;
  run.source->addLinkFields(links);
  for (const rt::FieldRef& f : links) projection.add(f);
  projection.apply();
}

}  // namespace

int runBuilder(ViewContext& ctx, const BuilderRun& run) {
  // The build reads one state of the books, from its first slice to its last, whatever another station
  // writes meanwhile: no line is read twice nor one missed.
  std::optional<rt::ReadSnapshot> books;
  books.emplace();
  BuildRelease releaseAtEnd{ctx, run.source};
  if (run.source != nullptr) {
    if (const long long records = run.source->count(); records > 0) ctx.ProgressStep = 100.0 / static_cast<double>(records);
  }
  ctx.StandardLimitsFilter = false;
  ctx.LimitsFilterRefused = false;
  const BuilderHooks hooks = run.hooks != nullptr && run.request != nullptr ? *run.hooks : BuilderHooks{};
  if (hooks.beforePrepare) hooks.beforePrepare(*run.request);
  prepareViewBuild(ctx);
  if (run.beforeOpen) run.beforeOpen();
  if (hooks.afterPrepare) hooks.afterPrepare(*run.request);
  ctx.BuildCancelled = false;
  ctx.BuildDone = run.source == nullptr || ctx.window == nullptr;
  ColumnSources columns;
  resolveColumns(ctx, run.builder, columns);
  // The parts of the result rows the records and the totals pass write, declared to the empty queue.
  rw().DataQueue.declareRowParts(resultRowParts());
  columns.recordParts = rt::RecordBytes(rw().DataQueue.rowParts().eachRow);
  // The record key is a record field, or a per-row variable a builder composes ("RecordKey").
  const rt::FieldRef recordId = run.builder != nullptr && !run.builder->recordId.empty() ? bindTarget(run.builder->recordId) : rt::FieldRef();
  ReadProjection projection;
  projectReads(ctx, run, columns, recordId, projection);
  if (run.source != nullptr) run.source->open();
  rt::Window* window = ctx.window;
  if (!ctx.BuildDone) {
    const int previousTimer = window->timer();
    window->setTimer(1);
    while (!ctx.BuildDone) {
      auto event = window->accept();
      if (!event) break;
      if (event->is(rt::ev::CloseWindow)) {
        // The close request never closes the window during a build.
        window->cancelClose();
        if (askCancelBuild(ctx)) break;
        continue;
      }
      if (!event->is(rt::ev::Timer)) continue;
      // A batch counts main records; all the rows of one are read in the batch that read it.
      for (int n = 0; n < run.recordsPerEvent && !ctx.BuildDone; ++n) {
        if (!run.source->nextMain()) {
          ctx.BuildDone = true;
          break;
        }
        ctx.PercentComplete += ctx.ProgressStep;
        while (!ctx.BuildDone && run.source->nextDetail()) {
          if (hooks.prepareRecord && !hooks.prepareRecord(*run.request)) continue;
          if (hooks.settleRecord && (!passesQuietly(ctx) || !hooks.settleRecord(*run.request))) continue;
          if (!addRow(ctx, run, columns, recordId)) break;
        }
      }
    }
    window->setTimer(previousTimer);
  }
  if (run.source != nullptr) {
    if (const std::string error = run.source->error(); !error.empty()) rt::message(error);
  }
  releaseAtEnd.release();
  projection.release();
  books.reset();
  // Abandoned or cancelled on a calculated column: the list stays empty, with no totals row over rows
  // that were thrown away.
  if (ctx.CalcCancelled || rw().DataQueue.records() == 0) {
    rw().DataQueue.free();
    return 0;
  }
  sortRows(ctx);
  if (ctx.AnyColumnTotalled) addTotalsRow(ctx);
  return 0;
}

}  // namespace kesm2
