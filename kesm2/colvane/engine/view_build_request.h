// The build request the engine hands a builder's hooks (build_request.h), over one result window's view
// context: the view's columns and expressions, the user's payroll rights, the frame's filter.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "kesm2/colvane/builders/build_request.h"
#include "kesm2/colvane/engine/view_context.h"

namespace kesm2 {

class ViewBuildRequest final : public BuildRequest {
 public:
  ViewBuildRequest(ViewContext& ctx, const BuilderDecl& builder);

  const BuilderDecl& builder() const override { return builder_; }
  int viewCode() const override { return ctx_.ViewCode; }
  bool hasColumn(std::string_view fieldLabel) const override;
  bool hasColumnHeaded(std::string_view text) const override;
  bool hasColumnStartingWith(std::string_view start) const override;
  bool hasColumnNamed(std::string_view name) const override;
  bool refersTo(std::string_view upperName) const override;
  bool refersToFile(std::string_view upperPrefix) const override;
  bool filterRefersTo(std::string_view upperName) const override;
  bool needsExtraData() const override { return ctx_.NeedsExtraData; }
  void setNeedsExtraData(bool needed) override { ctx_.NeedsExtraData = needed; }
  bool withholdsExecutives() const override { return ctx_.HideExecutives; }
  bool withholdsPayrollAmounts() const override { return ctx_.HidePayrollAmounts; }
  bool admitPayrollLine() override;
  bool admitEmployee() override;
  void noteAmountsWithheld() override { ctx_.PayrollAmountsWithheld = true; }
  std::vector<DeductionQueueEntry>& deductionQueue() override { return ctx_.DeductionQueue; }
  void useLimitsFilter(std::string filter, std::vector<std::string> names) override;
  void requireClause(std::string clause, std::vector<std::string> names) override;
  FileClause filterClauseOverFile(std::string_view prefix, std::span<const NameOfField> sameValues) override;
  rt::FieldRef field(std::string_view name) const override;

 private:
  // The rows rule over an executive flag: false, and the rows noted as withheld, for an executive when
  // the user lacks the executive right.
  bool admitExecutive(const rt::FieldRef& executive);
  // The text of every name the build refers to, in upper case.
  std::string referencedText() const;

  ViewContext& ctx_;
  const BuilderDecl& builder_;
  rt::FieldRef employee_, executive_, employeeName_;  // the declared employee fields, found once
  rt::FieldRef employeeExecutive_;                     // PRE:Executive
};

}  // namespace kesm2
