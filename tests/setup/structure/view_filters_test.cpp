// A view's filter element in the lengthenings: its values are lengthened as the field it tests, by what its
// operator compares, and every other element is left as it was.
#include <gtest/gtest.h>

#include <string>

#include "kesm2/setup/structure/view_filters.h"
#include "platform/kesdata/files/crlimits.h"

namespace structure_test {
namespace {

// The sample's lengths (jobs of 6, cost codes of 5, accounts of 8) lengthened: jobs by "00", cost codes by
// "9", accounts by "00", in front or behind.
const kesm2::JobLengthening kJobsInFront{6, 2, "00", false, 5, 1, "9", false};
// Differs from kJobsInFront only in its two flags, one for the job number and one for the cost
// code. With both set, job J10001 becomes J1000100 and cost code 01000 becomes 010009.
const kesm2::JobLengthening kJobsBehind{6, 2, "00", true, 5, 1, "9", true};
// Sets no exception endings, so the account rows expect the same two digits on each account:
// 10000000 becomes 1000000000 with atEnd.
kesm2::AccountLengthening accounts(bool atEnd) {
  kesm2::AccountLengthening rule;
  rule.oldLength = 8;
  rule.addedDigits = "00";
  rule.atEnd = atEnd;
  return rule;
}

// Chooses the rule a row runs under. The job rules cover job numbers and cost codes, the account
// rules accounts, so a row can also show that a run leaves the other kind of field alone.
enum class Run { JobsInFront, JobsBehind, AccountsBehind, AccountsInFront };

// The rows fill this by position and nearly every member is a const char*, so two swapped texts
// still compile. New members belong at the end with a default, as picture and constant are.
struct ElementCase {
  const char* why;
  Run run;
  const char* reportType;
  const char* field;
  const char* op;
  const char* value1;
  const char* value2;
  // Checked for unchanged rows too, so such a row has to repeat value1 and value2 here.
  const char* after1;   // the values afterwards
  const char* after2;
  // Also decides what the call must return: blank expects false, any other text expects true.
  const char* display;  // what the element list shows afterwards; blank: the element is left as it was
  const char* picture = "@s20";
  // A row that sets this has to spell out picture as well, since it comes after it.
  const char* constant = "";
};

// Position matters most for "begins with". Characters in front go before any start, so J1 becomes
// 00J1. Characters behind go in only once the value covers the whole old length: J1 stays, J10001
// becomes J1000100, and the mask 01000L becomes 010009L, the 9 going in after the fifth character.
// The report type counts as well: Cost Code is lengthened for the Transaction Report but not for
// the Job Cost Detail Listing.
const ElementCase kCases[] = {
    {"a job number", Run::JobsInFront, "Job Listing", "Job Number", "is equal to", "J10001", "", "00J10001", "", "00J10001"},
    {"a range of jobs", Run::JobsInFront, "Job Listing", "Job Number", "is within this range:", "J10001", "J10006", "00J10001",
     "00J10006", "From 00J10001 to 00J10006"},
    {"the start of a job number, the characters in front", Run::JobsInFront, "Job Listing", "Job Number", "begins with", "J1", "",
     "00J1", "", "00J1"},
    {"a part of a job number stays a part of it", Run::JobsInFront, "Job Listing", "Job Number", "contains", "1000", "", "1000", "", ""},
    {"a job's name", Run::JobsInFront, "Job Listing", "Job Name", "is equal to", "J10001", "", "J10001", "", ""},
    {"a job number of another length, as the job numbers it is compared with", Run::JobsInFront, "Job Listing", "Job Number",
     "is equal to", "J1", "", "J1", "", ""},
    {"a constant", Run::JobsInFront, "Job Listing", "Job Number", "is equal to", "J10001", "", "J10001", "", "", "@s20", "CurJob"},
    {"a number", Run::JobsInFront, "Job Listing", "Job Number", "is equal to", "J10001", "", "J10001", "", "", "@n10"},
    {"the ledger's cost code", Run::JobsInFront, "Transaction Report", "Cost Code", "is equal to", "01000", "", "901000", "", "901000"},
    {"a cost line's entry mask", Run::JobsInFront, "Job Cost Analysis Report", "Cost Code", "is equal to", "01000LA", "", "901000LA",
     "", "901000LA"},
    {"an account in a job run", Run::JobsInFront, "Chart of Accounts Listing", "Account Number", "is equal to", "10000000", "",
     "10000000", "", ""},
    {"a cost code the report writer makes of a ledger line", Run::JobsInFront, "Job Cost Detail Listing", "Cost Code", "is equal to",
     "01000LA", "", "01000LA", "", ""},
    {"the start of a job number before the characters behind", Run::JobsBehind, "Job Listing", "Job Number", "begins with", "J1", "",
     "J1", "", ""},
    {"the start of a job number that reaches its end", Run::JobsBehind, "Job Listing", "Job Number", "begins with", "J10001", "",
     "J1000100", "", "J1000100"},
    {"the start of an entry mask past its code", Run::JobsBehind, "Job Cost Analysis Report", "Cost Code", "begins with", "01000L", "",
     "010009L", "", "010009L"},
    {"an entry mask, the characters behind its code", Run::JobsBehind, "Job Cost Analysis Report", "Cost Code", "is equal to",
     "01000LA", "", "010009LA", "", "010009LA"},
    {"a payables line's job", Run::JobsBehind, "Posted Invoice Detail", "Detail Job ID", "is not equal to", "J10002", "", "J1000200",
     "", "J1000200"},
    {"an account", Run::AccountsBehind, "Chart of Accounts Listing", "Account Number", "is greater than", "10000000", "",
     "1000000000", "", "1000000000"},
    {"a job's income account", Run::AccountsBehind, "Job Listing", "Income Control Account", "is equal to", "40000000", "",
     "4000000000", "", "4000000000"},
    {"an item's account", Run::AccountsBehind, "Item Listing", "GL Account", "is less than or equal to", "40000000", "", "4000000000",
     "", "4000000000"},
    {"a job number in an account run", Run::AccountsBehind, "Job Listing", "Job Number", "is equal to", "J10001", "", "J10001", "", ""},
    {"the start of an account, the digits in front", Run::AccountsInFront, "Chart of Accounts Listing", "Account Number",
     "begins with", "1", "", "001", "", "001"},
};

TEST(ViewFilterElement, ItsValuesAreLengthenedAsTheFieldItTestsByWhatItsOperatorCompares) {
  const kesm2::AccountLengthening behind = accounts(true), inFront = accounts(false);
  for (const ElementCase& c : kCases) {
    // All rows share one loop, so the trace tells which one failed; the checks are EXPECTs, so the
    // later rows still run.
    SCOPED_TRACE(std::string(c.why) + ": " + c.reportType + ", " + c.field + " " + c.op + " " + c.value1);
    kesdata::CRLIMITS_Record element{};
    element.FieldName = c.field;
    element.Operator = c.op;
    element.StringValue1 = c.value1;
    element.StringValue2 = c.value2;
    element.Picture = c.picture;
    element.Constant = c.constant;
    // A text no row expects, so that a display rewritten or blanked by mistake shows up in the
    // last check.
    element.Display = "as the editor wrote it";
    bool changed = false;
    // There is no default: a new Run without its own case would leave changed false, and a row
    // expecting no change would pass without calling the function.
    switch (c.run) {
      case Run::JobsInFront: changed = kesm2::lengthenViewElement(element, c.reportType, kJobsInFront); break;
      case Run::JobsBehind: changed = kesm2::lengthenViewElement(element, c.reportType, kJobsBehind); break;
      case Run::AccountsBehind: changed = kesm2::lengthenViewElement(element, c.reportType, behind); break;
      case Run::AccountsInFront: changed = kesm2::lengthenViewElement(element, c.reportType, inFront); break;
    }
    // Tests the first character, since comparing the pointer with "" would not compare the text.
    const bool lengthened = *c.display != '\0';
    EXPECT_EQ(changed, lengthened);
    EXPECT_EQ(element.StringValue1.clip(), c.after1);
    EXPECT_EQ(element.StringValue2.clip(), c.after2);
    EXPECT_EQ(element.Display.clip(), lengthened ? c.display : "as the editor wrote it");
  }
}

}  // namespace
}  // namespace structure_test
