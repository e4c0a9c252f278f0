// The result window builds a view's filter from its filter elements when it opens the view to show it,
// with the same function the definition window uses, and the build selects the rows that filter names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kesm2/colvane/catalogue/catalogue.h"
#include "kesm2/colvane/engine/view_report.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/date.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/operator.h"
#include "tests/support/company.h"
#include "tests/support/fixture_writes.h"

namespace kesm2 {
namespace {

using kesdata::CRH;
using kesdata::CRL;

// One filter element as a test case states it. addView copies the scalar members into one CRLIMITS
// record, so an operator that takes no text or number leaves text1 empty and the numbers 0.
struct Element {
  std::string prefix, field, op, picture;
  std::string text1;
  rt::ULong number1 = 0, number2 = 0;
  // Each entry becomes a LIMLIST record of its own, tied to the element by LimitID.
  std::vector<std::string> list;
};

// Tests store a view with addView, open it with show, then read what the window left in rw():
// LocalFilter for the filter text, the data queue for the rows.
class LimitsFilter : public support::CompanyTest {
 protected:
  LimitsFilter() : support::CompanyTest("limits", {.sample = true}) {}
  void SetUp() override {
    support::CompanyTest::SetUp();
    // The same id that addView writes into the header's UserID.
    kesdata::USERID = "ADM";
    rw().initialise();
  }

  // Writes a one-column view with its filter elements and returns its ReportID, the number that
  // links the detail and element records to the header.
  static rt::ULong addView(const std::string& type, const std::string& column, const std::vector<Element>& elements) {
    for (const rt::FileDecl* f : {&kesdata::CRHEADER_DECL, &kesdata::CRDETAIL_DECL, &kesdata::CRLIMITS_DECL, &kesdata::LIMLIST_DECL})
      rt::OPEN(*f);
    rt::CLEAR(kesdata::CRHEADER_DECL);
    rt::AUTOINC(kesdata::CRHEADER_DECL);
    CRH.ReportType = type;
    CRH.ReportTitle = "Limits";
    CRH.UserID = "ADM";
    // A decoy: it equals none of the expected filters, so a window that took the stored text
    // instead of building from the elements would fail every comparison, the one expecting an
    // empty filter included.
    CRH.Filter = "{never} = 'the stored filter'";
    CRH.FilterType = 1;
    support::ADD(kesdata::CRHEADER_DECL);
    const rt::ULong id = CRH.ReportID;
    rt::CLEAR(kesdata::CRDETAIL_DECL);
    rt::AUTOINC(kesdata::CRDETAIL_DECL);
    kesdata::CRD.ReportID = id;
    kesdata::CRD.ColumnName = column;
    kesdata::CRD.FieldName = column;
    kesdata::CRD.Order = 1;
    kesdata::CRD.Picture = "@s30";
    kesdata::CRD.Width = 60;
    support::ADD(kesdata::CRDETAIL_DECL);
    for (const Element& e : elements) {
      rt::CLEAR(kesdata::CRLIMITS_DECL);
      rt::AUTOINC(kesdata::CRLIMITS_DECL);
      CRL.ReportID = id;
      CRL.Prefix = e.prefix;
      CRL.FieldName = e.field;
      CRL.Operator = e.op;
      CRL.Picture = e.picture;
      CRL.StringValue1 = e.text1;
      CRL.NumericValue1 = e.number1;
      CRL.NumericValue2 = e.number2;
      support::ADD(kesdata::CRLIMITS_DECL);
      for (const std::string& v : e.list) {
        rt::CLEAR(kesdata::LIMLIST_DECL);
        rt::AUTOINC(kesdata::LIMLIST_DECL);
        kesdata::LL.LimitFile = "CRLimits";
        // CRL still holds the element just added, so its LimitID is the one these values belong
        // to.
        kesdata::LL.LimitID = CRL.LimitID;
        kesdata::LL.StringValue = v;
        support::ADD(kesdata::LIMLIST_DECL);
      }
    }
    for (const rt::FileDecl* f : {&kesdata::CRHEADER_DECL, &kesdata::CRDETAIL_DECL, &kesdata::CRLIMITS_DECL, &kesdata::LIMLIST_DECL})
      rt::CLOSE(*f);
    return id;
  }

  // Opens the stored view and returns once the scripted operator has pressed Cancel; the results
  // are read from rw() afterwards.
  void show(rt::ULong id) {
    run([](rt::ScriptedOperator& s) { s.idle().press("?Cancel"); },
        [&] {
          rt::OPEN(kesdata::CRHEADER_DECL);
          rt::CLEAR(kesdata::CRHEADER_DECL);
          // The key value has to be in the cleared buffer before the GET, which finds the header
          // by it.
          CRH.ReportID = id;
          rt::GET(kesdata::CRH_Key::KeyReportID);
          kesdata::REPORTFILTER = CRH.ReportType.clipped();
          rt::CLOSE(kesdata::CRHEADER_DECL);
          rw().ViewMode = "V";
          BuildAvailableQueue();
          // Rows from an earlier show in the same test must not be counted as this view's.
          rw().DataQueue.free();
          ViewReport();
        });
  }

  static std::vector<std::string> recordIds() {
    std::vector<std::string> ids;
    for (const DataQueueRecord& r : rw().DataQueue.rows()) ids.push_back(r.DQRecordID.clip());
    return ids;
  }
};

TEST_F(LimitsFilter, TheWindowWritesTheFilterOfTheElements) {
  std::vector<std::string> many;
  std::string firstGroup;
  for (int i = 1; i <= 23; ++i) {
    // Padding makes text order agree with number order: '09' sorts before '10', while '9' would
    // sort after it.
    many.push_back((i < 10 ? "0" : "") + std::to_string(i));  // the values come in their key's order
    // Only the first 22 values go here. In the expected text a full group of 22 has no closing 0,
    // while a shorter one, such as the group holding just '23', ends in 0.
    if (i <= 22) firstGroup += ", '" + many.back() + "'";
  }
  // Range bounds are stored as day numbers, and the expected filter spells them as
  // DATE(month,day,year).
  const auto day = [](long m, long d, long y) { return static_cast<rt::ULong>(rt::date(m, d, y)); };
  struct Case {
    const char* name;
    std::vector<Element> elements;
    std::string filter;
  };
  const Case cases[] = {
      {"a list and a date range",
       {{"", "Job Number", "is in this list:", "@s10", "", 0, 0, {"100", "200"}},
        {"AND", "Contract Date", "is within this range:", "@d2", "", day(1, 1, 2024), day(12, 31, 2024), {}}},
       "(INLIST({Job Number}, '100', '200', 0)) AND ({Contract Date} >= DATE(1,1,2024) AND {Contract Date} <= DATE(12,31,2024))"},
      {"23 values make two INLIST groups",
       {{"", "Job Number", "is in this list:", "@s10", "", 0, 0, many}},
       "(INLIST({Job Number}" + firstGroup + ") or INLIST({Job Number}, '23', 0))"},
      {"no elements: no filter", {}, ""},
  };
  // The cases share one rw(), so the last one also shows that an empty filter replaces the text of
  // the case before.
  for (const Case& c : cases) {
    show(addView("Job Listing", "Job Number", c.elements));
    EXPECT_EQ(rw().LocalFilter.clip(), c.filter) << c.name;
  }
}

TEST_F(LimitsFilter, AnIdHoldingAnApostropheSelectsItsOwnRows) {
  rt::OPEN(kesdata::EQCODE_DECL);
  rt::CLEAR(kesdata::EQCODE_DECL);
  kesdata::EQD.CategoryID = "O'NEIL";
  kesdata::EQD.Description = "Rented from O'Neil";
  support::ADD(kesdata::EQCODE_DECL);
  rt::CLOSE(kesdata::EQCODE_DECL);
  show(addView("Cost Category Listing", "Cost Category", {{"", "Cost Category", "is equal to", "@s10", "O'NEIL", 0, 0, {}}}));
  // The apostrophe is doubled inside the quoted value, otherwise the text would end after the O;
  // the row's id keeps a single one.
  EXPECT_EQ(rw().LocalFilter.clip(), "{Cost Category} = 'O''NEIL'");
  EXPECT_EQ(recordIds(), std::vector<std::string>{"O'NEIL"});
  // The list operator must quote its values as well. FUEL is not added by this test, so it has to
  // come from the sample company.
  show(addView("Cost Category Listing", "Cost Category", {{"", "Cost Category", "is in this list:", "@s10", "", 0, 0, {"FUEL", "O'NEIL"}}}));
  EXPECT_EQ(recordIds(), (std::vector<std::string>{"FUEL", "O'NEIL"}));
}

}  // namespace
}  // namespace kesm2
