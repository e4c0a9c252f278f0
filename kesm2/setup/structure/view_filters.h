// The report writer's views in a lengthening: a view's filter element on a field that holds job numbers,
// cost codes or accounts holds values of that field, so it is lengthened as the field is; a view kept as
// filter elements (FilterType 1) then stores the filter text they build, by the view library's one
// translation (the one BuildFilterFromLimits and the result window use).
//
// Contract:
// - The field an element tests is the record field the view's report type binds the element's field name
//   to (its bind catalogue), when a rewrite catalogue lengthens that field. An element on any other field,
//   on a value the report writer computes, or holding a constant or a number, is left alone.
// - By its operator: a comparison of whole values (equal, not equal, greater, less, a range) has each value
//   lengthened by the field's own rule; "begins with" holds the start of a value, which takes the characters
//   added in front, or, added behind, changes only when it reaches the end of a value of the old length (it
//   is then lengthened as a whole value); "contains" holds a part of a value, which stays a part of the
//   lengthened value, and is left alone; a list's values are LIMLIST rows, lengthened by their own catalogue
//   entry before this step. A blank value stays blank. An element whose values change shows them again
//   (TextElementDisplay).
// - A view kept as filter elements whose elements the run changed (their values, or the values of their
//   lists) then stores the text they build, written where it differs from the text stored. What they build
//   is compared with what they built as the run began (ViewFiltersAtStart): a view the run left alone keeps
//   its text as it is, whatever it holds. A typed filter (FilterType 0) and a standard limit window's (2)
//   are left as they are: a typed text is the user's, and no rule can tell the numbers in it from other
//   text.
// - It runs inside the caller's transaction and writes with the structure rewrite's plain statements; the
//   first read or write that fails ends it, answering the failure ("<error text> Saving CRLimits").
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "kesm2/setup/structure/account_conversion.h"
#include "kesm2/setup/structure/job_conversion.h"
#include "platform/kesdata/files/crlimits.h"
#include "platform/kesdata/structure_catalogues.h"
#include "platform/runtime/core/status.h"

namespace kesm2 {

// A record field a rewrite catalogue lengthens, as it lengthens it: a job number or a cost code by its
// rule, an account by its test; each cut to the field's width.
struct HeldField {
  enum class Holds { Job, CostCode, Account } holds = Holds::Job;
  kesdata::JobRule rule = kesdata::JobRule::Job;
  kesdata::FieldTest test = kesdata::FieldTest::None;
  int width = 0;
};

// The catalogue field a view of `reportType` tests with the field name of a filter element; nothing when
// the name binds no such field.
std::optional<HeldField> viewFieldHeld(std::string_view reportType, std::string_view fieldName);

// One element of a view of `reportType`, its values lengthened in the row with what the list shows of them;
// true when one changed. No file is read.
bool lengthenViewElement(kesdata::CRLIMITS_Record& element, std::string_view reportType, const JobLengthening& run);
bool lengthenViewElement(kesdata::CRLIMITS_Record& element, std::string_view reportType, const AccountLengthening& rule);

// What the elements of every view kept as filter elements build as a run begins, read inside the run's
// transaction before any step of it changes an element or a list's value.
class ViewFiltersAtStart {
 public:
  rt::Status read();
  // The text the view's elements built; nothing for a view not kept as filter elements when read.
  const std::string* built(rt::ULong reportID) const;

 private:
  std::map<rt::ULong, std::string> built_;
};

// The views' filter elements lengthened by the job-number and cost-code lengthening, or by the account
// lengthening; `changed` counts the elements written.
rt::Status lengthenViewFilters(const JobLengthening& run, const ViewFiltersAtStart& start, long long& changed);
rt::Status lengthenViewFilters(const AccountLengthening& rule, const ViewFiltersAtStart& start, long long& changed);

}  // namespace kesm2
