// The engine's side of a build request: names, columns, payroll rights and the filter's extra clauses.
#include "kesm2/colvane/engine/view_build_request.h"

#include <cctype>
#include <utility>

#include "kesm2/colvane/engine/read_plan.h"
#include "kesm2/colvane/engine/view_bindings.h"
#include "kesm2/colvane/state/expression_width.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/runtime/core/text.h"

namespace kesm2 {

ViewBuildRequest::ViewBuildRequest(ViewContext& ctx, const BuilderDecl& builder)
    : ctx_(ctx),
      builder_(builder),
      employee_(field(builder.employee.id)),
      executive_(field(builder.employee.executive)),
      employeeName_(field(builder.employee.name)),
      employeeExecutive_(field("PRE:Executive")) {}

bool ViewBuildRequest::hasColumn(std::string_view fieldLabel) const {
  for (const UsedQueueRecord& c : rw().UsedQueue.rows())
    if (c.UQFieldName.clipped() == fieldLabel) return true;
  return false;
}

bool ViewBuildRequest::hasColumnHeaded(std::string_view text) const {
  for (const UsedQueueRecord& c : rw().UsedQueue.rows())
    if (c.UQColumnName.clipped() == text || c.UQFieldName.clipped() == text) return true;
  return false;
}

bool ViewBuildRequest::hasColumnStartingWith(std::string_view start) const {
  for (const UsedQueueRecord& c : rw().UsedQueue.rows())
    if (c.UQFieldName.clipped().substr(0, start.size()) == start) return true;
  return false;
}

bool ViewBuildRequest::hasColumnNamed(std::string_view name) const {
  for (const UsedQueueRecord& c : rw().UsedQueue.rows())
    if ((c.UQUserDef.blank() ? c.UQFieldName.clipped() : c.UQUserDef.clipped()) == name) return true;
  return false;
}

std::string ViewBuildRequest::referencedText() const {
  std::string texts = ctx_.WorkingFilter + " " + ctx_.KeyFilter;
  for (const UsedQueueRecord& c : rw().UsedQueue.rows()) {
    texts += " ";
    texts += c.UQRFormula.clipped();
    const std::string_view label = c.UQFieldName.clipped();
    for (const ColumnMapEntry& e : builder_.columns)
      if (e.label.text == label) texts += " " + std::string(e.source);
  }
  return rt::upper(texts);
}

bool ViewBuildRequest::refersTo(std::string_view upperName) const {
  return referencedText().find(upperName) != std::string::npos;
}

bool ViewBuildRequest::refersToFile(std::string_view upperPrefix) const {
  const std::string texts = referencedText();
  const std::string name = std::string(upperPrefix) + ":";
  for (std::size_t at = texts.find(name); at != std::string::npos; at = texts.find(name, at + 1)) {
    const char before = at == 0 ? ' ' : texts[at - 1];
    if (std::isalnum(static_cast<unsigned char>(before)) || before == '_' || before == ':') continue;
    return true;
  }
  return false;
}

bool ViewBuildRequest::filterRefersTo(std::string_view upperName) const {
  return rt::upper(ctx_.WorkingFilter).find(upperName) != std::string::npos;
}

// The one rows rule of the payroll rights: an executive's rows are withheld from a user without the
// executive right.
bool ViewBuildRequest::admitExecutive(const rt::FieldRef& executive) {
  if (!ctx_.HideExecutives || !executive.valid() || executive.real() == 0) return true;
  ctx_.PayrollRowsWithheld = true;
  return false;
}

bool ViewBuildRequest::admitEmployee() { return admitExecutive(employeeExecutive_); }

// A payroll line of the ledger: the rows rule over its joined employee; a user without the payroll right
// sees the line with its amounts but without its employee.
bool ViewBuildRequest::admitPayrollLine() {
  if (!employee_.valid() || employee_.real() == 0) return true;
  if (!admitExecutive(executive_)) return false;
  if (ctx_.HidePayrollAmounts) {
    employee_.setReal(0);
    if (employeeName_.valid()) employeeName_.setText({});
    ctx_.PayrollAmountsWithheld = true;
  }
  return true;
}

void ViewBuildRequest::useLimitsFilter(std::string filter, std::vector<std::string> names) {
  ctx_.StandardLimitsFilter = true;
  ctx_.LimitsFilterNames = std::move(names);
  // A filter longer than an expression holds is refused whole, never evaluated cut (cut, it would select
  // other lines): the build asks its question. The view's filter keeps what it can show of it.
  ctx_.LimitsFilterRefused = filter.size() > kExpressionWidth;
  rw().LocalFilter = filter;
}

void ViewBuildRequest::requireClause(std::string clause, std::vector<std::string> names) {
  // The build's filter holds a clause no source was given (now, or once a refused filter is ignored).
  ctx_.readPlan.noteFilterChanged();
  for (const std::string& name : names)
    if (const rt::FieldRef target = bindTarget(name); target.valid()) ctx_.expressions.bind(name, target);
  if (ctx_.FilterRefused) {
    // The refused filter stays the build's filter, so that its question is asked; the clause holds
    // alone once the question is answered with Ignore.
    ctx_.RequiredFilter = ctx_.RequiredFilter.empty() ? std::move(clause) : clause + " AND " + ctx_.RequiredFilter;
    return;
  }
  ctx_.WorkingFilter = ctx_.WorkingFilter.empty() ? std::move(clause) : clause + " AND " + ctx_.WorkingFilter;
  ctx_.filter = std::make_unique<rt::Expression>(ctx_.WorkingFilter, ctx_.expressions);
}

BuildRequest::FileClause ViewBuildRequest::filterClauseOverFile(std::string_view prefix, std::span<const NameOfField> sameValues) {
  // A refused filter was cleared: it narrows nothing until its question is answered.
  const ReadPlan::Clause clause = ctx_.readPlan.fileClause(prefix, sameValues);
  if (clause.taken.empty()) return {};
  for (const NameOfField& s : sameValues)
    if (const rt::FieldRef target = bindTarget(s.field); target.valid()) ctx_.expressions.bind(s.field, target);
  FileClause made{std::make_unique<rt::Expression>(clause.text, ctx_.expressions), {}};
  if (const rt::FileDecl* file = kesdata::findFile(prefix)) made.condition = ReadPlan::readCondition(clause.conjuncts, *file);
  ctx_.readPlan.noteGiven(made.test.get(), clause);
  return made;
}

rt::FieldRef ViewBuildRequest::field(std::string_view name) const { return name.empty() ? rt::FieldRef() : bindTarget(name); }

}  // namespace kesm2
