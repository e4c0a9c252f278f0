// The definition window's refusals applied to imported views (clx_import_checks.h).
#include "kesm2/colvane/library/clx_import_checks.h"

#include <algorithm>

#include "kesm2/colvane/library/filter_elements.h"
#include "kesm2/colvane/library/formula_check.h"
#include "kesm2/colvane/library/select_report_fields_columns.h"
#include "platform/runtime/core/str.h"

namespace kesm2 {

namespace {

// The refusal of line `line`: its text, then the line.
rt::Status onLine(std::string_view text, long long line) {
  return rt::Status::refused(std::string(text) + "|(line " + std::to_string(line) + " of the file)");
}

// The braced names of a formula, outside its quoted texts.
std::vector<std::string> bracedNames(std::string_view formula) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < formula.size();) {
    const char c = formula[i];
    if (c == '\'' || c == '"') {
      const std::size_t close = formula.find(c, i + 1);
      if (close == std::string_view::npos) break;
      i = close + 1;
    } else if (c == '{') {
      const std::size_t close = formula.find('}', i + 1);
      if (close == std::string_view::npos) break;
      names.emplace_back(formula.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      ++i;
    }
  }
  return names;
}

}  // namespace

void ClxViewCheck::startView() {
  text_ = numeric_ = 0;
  calculated_.clear();
}

rt::Status ClxViewCheck::column(const kesdata::CRDETAIL_Record& column, long long line) {
  // Counted as the window's OK counts: by the kind of the shown picture.
  if (PictureKind(column.UserPicture.clipped()) == 'S') {
    if (++text_ > kMaxTextColumns) return onLine(kTooManyTextText, line);
  } else if (++numeric_ > kMaxNumericColumns) {
    return onLine(kTooManyNumericText, line);
  }
  if (column.FieldName == kCalculatedField) calculated_.push_back({column.ColumnName.clip(), column.Formula.clip(), line});
  return rt::Status::success();
}

rt::Status ClxViewCheck::limit(const kesdata::CRLIMITS_Record& limit, long long line) {
  const std::string op = limit.Operator.clip();
  if (std::find(std::begin(kFilterOperators), std::end(kFilterOperators), op) != std::end(kFilterOperators))
    return rt::Status::success();
  return onLine("The filter element on \"" + limit.FieldName.clip() + "\" has an operator the View library does not have: \"" +
                    op + "\".",
                line);
}

rt::Status ClxViewCheck::finishView() {
  for (const Calculated& c : calculated_) {
    // Every name is taken as known but those of calculated columns, which the window never offers: the
    // check then finds what the window would refuse whatever the company's captions are.
    std::vector<std::string> known;
    for (const std::string& name : bracedNames(c.formula)) {
      const bool calculated = std::any_of(calculated_.begin(), calculated_.end(),
                                          [&](const Calculated& other) { return rt::equalNoCase(other.name, name); });
      if (!calculated) known.push_back(name);
    }
    const FormulaProblem problem = CheckFormula(c.formula, known);
    if (problem.code == rt::ExprError::TooDeep || problem.code == rt::ExprError::UnknownName)
      return onLine(problem.message(), c.line);
  }
  startView();
  return rt::Status::success();
}

}  // namespace kesm2
