// The payroll amounts that the module windows keep from a user without the payroll-amounts right (the data
// library's table) are the ones the report writer's views withhold: every record field that a view shows
// as 0, or reads as 0 in a filter or formula, is in the table, and no field of the table is one that a view
// shows to every user.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "kesm2/colvane/catalogue/report_type.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/payroll_rights.h"

namespace kesm2 {
namespace {

// A record field by its file's label and its name ("PREMP", "RegularRate").
using RecordField = std::pair<std::string, std::string>;

// The record field a name like "PRE:RegularRate" stands for; an empty pair for a per-row variable.
RecordField recordField(std::string_view name) {
  const std::size_t colon = name.find(':');
  if (colon == std::string_view::npos) return {};
  const rt::FileDecl* file = kesdata::findFile(name.substr(0, colon));
  if (file == nullptr) return {};
  return {std::string(file->label), std::string(name.substr(colon + 1))};
}

// Where each field was seen, for the failure messages.
using Sightings = std::map<RecordField, std::string>;

struct ViewFields {
  Sightings withheld;  // shown as 0 (or read as 0) to a user without the payroll-amounts right
  Sightings shown;     // shown to every user
};

ViewFields viewFields() {
  ViewFields v;
  for (const ReportTypeDescriptor& type : reportTypeDescriptors()) {
    const std::string where(type.name);
    for (const ColumnMapEntry& column : type.builder.columns) {
      if (column.kind != ColumnSourceKind::Field) continue;
      const RecordField field = recordField(column.source);
      if (field.first.empty()) continue;
      // A text column keeps its text: only a number is withheld.
      const bool amount = column.value == ColumnValueKind::Number &&
                          (isPayrollAmount(type.builder, column) || (column.flags & kAmountByBuilder) != 0);
      (amount ? v.withheld : v.shown).emplace(field, where + " column " + std::string(column.source));
    }
    for (const BindRoutine* routine : type.bindRoutines)
      for (const BindEntry& entry : routine->entries) {
        if ((entry.flags & (kNeverBound | kBySetting)) != 0) continue;
        const RecordField field = recordField(entry.boundName);
        if (field.first.empty()) continue;
        const bool amount = (entry.flags & kPayrollGuard) != 0;
        (amount ? v.withheld : v.shown).emplace(field, where + " name " + std::string(entry.boundName));
      }
  }
  return v;
}

TEST(PayrollAmounts, TheDataLibrarysTableIsWhatTheViewsWithhold) {
  // Read as 0 by two views' expressions, but shown as a column to every user; the employee's active flag
  // and dates, shown as 0 by Deduction Detail alone and by every other view to every user: no payroll
  // amounts.
  const std::set<RecordField> notAmounts = {{"PREMP", "SSN"},       {"PREMP", "Status"},          {"PREMP", "BirthDate"},
                                            {"PREMP", "HireDate"},  {"PREMP", "TerminationDate"}, {"PREMP", "ReHireDate"}};
  const ViewFields views = viewFields();
  ASSERT_GT(views.withheld.size(), 100u);
  for (const auto& [field, where] : views.withheld) {
    if (notAmounts.contains(field)) continue;
    EXPECT_TRUE(kesdata::isPayrollAmount(field.first, field.second))
        << field.first << ":" << field.second << " is withheld by " << where << " but not in the table";
  }
  for (const kesdata::PayrollFile& file : kesdata::payrollFiles()) {
    const rt::FileDecl* decl = kesdata::findFile(file.file);
    ASSERT_NE(decl, nullptr) << file.file;
    ASSERT_EQ(decl->label, file.file);
    for (std::string_view amount : file.amounts) {
      EXPECT_GE(decl->layout.indexOf(amount), 0) << file.file << " declares no " << amount;
      const RecordField field{std::string(file.file), std::string(amount)};
      const auto seen = views.shown.find(field);
      if (seen != views.shown.end() && !views.withheld.contains(field))
        ADD_FAILURE() << file.file << ":" << amount << " is in the table but shown to every user by " << seen->second;
    }
    for (std::string_view link : {file.employee, file.check})
      if (!link.empty()) EXPECT_GE(decl->layout.indexOf(link), 0) << file.file << " declares no " << link;
  }
}

TEST(PayrollAmounts, VoucherPasswordIsShownToNobodyAndNoAmount) {
  EXPECT_TRUE(kesdata::isNeverShown("PREMP", "VoucherPassword"));
  EXPECT_TRUE(kesdata::isNeverShown("premp", "VOUCHERPASSWORD"));
  EXPECT_FALSE(kesdata::isNeverShown("PREMP", "FullName"));
  EXPECT_FALSE(kesdata::isPayrollAmount("PREMP", "VoucherPassword"));
  EXPECT_TRUE(kesdata::isPayrollAmount("premp", "regularrate"));
  EXPECT_FALSE(kesdata::isPayrollAmount("PREMP", "ChargeRate"));
  EXPECT_FALSE(kesdata::isPayrollAmount("GLTRANS", "Amount"));
}

}  // namespace
}  // namespace kesm2
