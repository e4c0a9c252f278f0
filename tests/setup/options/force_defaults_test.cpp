// The forced vendor and customer defaults: what a run writes into the chosen records (terms cut to the
// vendor's width, the customer's whole), the selections (a range, a list however long, an empty list), a
// run without ticks, a rewrite that fails midway, accounts that must be in the chart, and the settings row
// kept between openings.
#include <gtest/gtest.h>


#include <set>
#include <string>
#include <vector>

#include "kesm2/setup/options/force_defaults.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/aplimits.h"
#include "platform/kesdata/files/apvendor.h"
#include "platform/kesdata/files/arcust.h"
#include "platform/kesdata/files/arlimits.h"
#include "platform/kesdata/files/limlist.h"
#include "platform/runtime/window/dialogs.h"
#include "tests/setup/options/setup_fixture.h"
#include "tests/support/fixture_writes.h"
#include "tests/support/sql.h"

namespace {

using namespace setup_test;

constexpr const char* kLongTerms = "2% 10 Net 30 Day EOM";  // 20 characters

class ForceDefaultsTest : public SetupTest {
 protected:
  ForceDefaultsTest() : SetupTest("force-defaults") {}
  void SetUp() override {
    SetupTest::SetUp();
    kesdata::GENERIC = 0;
    // The calling window's buffer: read from the company's (empty) file, then edited and not saved. The
    // values applied are the buffer's.
    kesdata::readCompanyRecord();
    auto& sys = kesdata::SYS;
    sys.APDueTerms = kLongTerms;
    sys.APDUETYPE = "D";
    sys.APDUEDAYS = rt::Decimal(10);
    sys.APDiscTerms = kLongTerms;
    sys.APDISCTYPE = "N";
    sys.APDISCDAYS = rt::Decimal(15);
    sys.APDISCPERCENT = rt::Decimal::parse("2.50").value();
    sys.DEFAULTAPTAX = 7.25;
    sys.AccountsPayable = "2000";
    sys.SubcontractsPayable = "2010";
    sys.ARDueTerms = kLongTerms;
    sys.ARDUETYPE = "D";
    sys.ARDUEDAYS = rt::Decimal(10);
    sys.ARDiscTerms = "1% 10";
    sys.ARDISCTYPE = "N";
    sys.ARDISCDAYS = rt::Decimal(10);
    sys.ARDISCPERCENT = rt::Decimal(1);
    sys.SALESTAXRATE = 6.5;
    sys.FINANCECHARGERATE = rt::Decimal::parse("1.50").value();
  }
  // Masters numbered 1..n, in one transaction.
  static void addMasters(const rt::FileDecl& file, std::string_view idField, long n) {
    rt::OPEN(file);
    rt::LOGOUT(5, {&file});
    for (long i = 1; i <= n; ++i) {
      rt::CLEAR(file);
      rt::FieldRef(*file.layout.find(idField), file.buffer()).setNumber(rt::Decimal(i));
      support::ADD(file);
    }
    rt::COMMIT();
    rt::CLOSE(file);
  }
  // The IDs of the masters whose field holds the text, in file order.
  static std::vector<long> holding(const rt::FileDecl& file, std::string_view idField, std::string_view field,
                                   std::string_view text) {
    std::vector<long> ids;
    rt::OPEN(file);
    rt::SET(file);
    for (rt::NEXT(file); rt::ErrorCode() == 0; rt::NEXT(file))
      if (rt::clipView(rt::FieldRef(*file.layout.find(field), file.buffer()).text()) == text)
        ids.push_back(static_cast<long>(rt::FieldRef(*file.layout.find(idField), file.buffer()).number().toInt()));
    rt::CLOSE(file);
    return ids;
  }
  static void addListRows(std::string_view limitsFile, rt::ULong limitId, std::string_view type, const std::vector<rt::ULong>& ids) {
    using kesdata::LL;
    rt::OPEN(kesdata::LIMLIST_DECL);
    rt::LOGOUT(5, {&kesdata::LIMLIST_DECL});
    for (rt::ULong id : ids) {
      rt::CLEAR(kesdata::LIMLIST_DECL);
      rt::AUTOINC(kesdata::LIMLIST_DECL);
      LL.LimitFile = limitsFile;
      LL.LimitID = limitId;
      LL.LimitType = type;
      LL.NumericValue = id;
      support::ADD(kesdata::LIMLIST_DECL);
    }
    rt::COMMIT();
    rt::CLOSE(kesdata::LIMLIST_DECL);
  }
  // The settings row as stored.
  static kesdata::APLIMITS_Record vendorRow() {
    rt::OPEN(kesdata::APLIMITS_DECL);
    rt::SET(kesdata::APLIMITS_DECL);
    rt::NEXT(kesdata::APLIMITS_DECL);
    EXPECT_EQ(rt::ErrorCode(), 0);
    kesdata::APLIMITS_Record row = kesdata::APL;
    rt::CLOSE(kesdata::APLIMITS_DECL);
    return row;
  }
  // A run: the selection (and range) set, the ticks as given, Proceed and Yes; "Process Complete" answered
  // when the run is expected to end well.
  std::shared_ptr<rt::ScriptedOperator> proceed(void (*window)(), const std::string& selection,
                                                std::vector<std::pair<std::string, bool>> ticks, bool completes = true,
                                                long from = 0, long to = 0) {
    return run([&](rt::ScriptedOperator& s) {
      s.set("?Selection", selection);
      if (selection == "1") s.set("?From", std::to_string(from)).set("?To", std::to_string(to));
      for (const auto& [box, on] : ticks) s.check(box, on);
      s.press("?Proceed").answer("Are you sure you wish to proceed?", rt::button::Yes);
      if (completes) s.answer("have been updated", 1);
      else s.answer(" Saving ", 1).press("?Close");
    }, window);
  }
};

// Vendor terms arrive cut to the vendor's 15 characters, customer terms whole; the vendor's defaults of a
// new settings row tick the terms, not the tax; the local switches start off.
TEST_F(ForceDefaultsTest, TermsAndNewRowDefaults) {
  addMasters(kesdata::APVENDOR_DECL, "VendorID", 3);
  addMasters(kesdata::ARCUST_DECL, "CustomerID", 3);
  auto vendors = run([](rt::ScriptedOperator& s) {
    s.expectWindow("Force Vendor Defaults")
        .expect("?DueTerms", {{"checked", true}})
        .expect("?DiscountTerms", {{"checked", true}})
        .expect("?SalesTaxPercent", {{"checked", false}})
        .expect("?SalesTaxPercent:Shown", {{"value", "7.25"}})
        .expect("?PrintDetailOff", {{"checked", false}})
        .expect("?FORCEAPACCOUNTS", {{"checked", false}})
        .expect("?From", {{"disabled", true}})
        .expect("?EditList", {{"disabled", true}})
        .press("?Proceed").answer("Are you sure", rt::button::Yes).answer("The selected Vendors have been updated.", 1);
  }, kesm2::ForceAPDefaults);
  EXPECT_EQ(vendors->dialogs().back().request.caption, "Process Complete");
  EXPECT_EQ(holding(kesdata::APVENDOR_DECL, "VendorID", "DueTerms", "2% 10 Net 30 Da"), (std::vector<long>{1, 2, 3}));
  EXPECT_EQ(holding(kesdata::APVENDOR_DECL, "VendorID", "DiscPercent", "2.50"), (std::vector<long>{1, 2, 3}));
  EXPECT_EQ(holding(kesdata::APVENDOR_DECL, "VendorID", "DueDays", "10"), (std::vector<long>{1, 2, 3}));
  EXPECT_TRUE(holding(kesdata::APVENDOR_DECL, "VendorID", "PayablesAccount", "2000").empty());
  EXPECT_EQ(kesdata::GLOBALRESPONSE, abc::RequestCompleted);

  run([](rt::ScriptedOperator& s) {
    s.expectWindow("Force Customer Defaults");
    for (const char* box : {"?SalesTaxRate", "?FinanceChargeRate", "?DueTerms", "?DiscountTerms"}) s.expect(box, {{"checked", true}});
    s.press("?Proceed").answer("apply all the selected settings", rt::button::Yes).answer("The selected customers have been updated.", 1);
  }, kesm2::ForceARDefaults);
  EXPECT_EQ(holding(kesdata::ARCUST_DECL, "CustomerID", "DueTerms", kLongTerms), (std::vector<long>{1, 2, 3}));
  EXPECT_EQ(holding(kesdata::ARCUST_DECL, "CustomerID", "DueType", "D"), (std::vector<long>{1, 2, 3}));
  EXPECT_EQ(holding(kesdata::ARCUST_DECL, "CustomerID", "FinanceChargeRate", "1.50"), (std::vector<long>{1, 2, 3}));
  EXPECT_EQ(holding(kesdata::ARCUST_DECL, "CustomerID", "TaxRate", "6.5"), (std::vector<long>{1, 2, 3}));
}

// The rates beside their boxes are shown with their pictures: the finance charge with two decimals and "%",
// the payables tax with three and "%", blank when zero, and the sales tax with "%" and two decimals or as
// many as the rate holds (its entry takes four), never rounded away from the rate that is forced.
TEST_F(ForceDefaultsTest, TheRatesAreShownWithTheirPictures) {
  struct Case {
    double salesTax;
    const char* finance;
    double payablesTax;
    const char* salesShown, *financeShown, *payablesShown;
  };
  const Case cases[] = {
      {7.125, "1.50", 0, "7.125%", "1.50%", ""},
      {6.5, "0.00", 7.25, "6.50%", "0.00%", "7.250%"},
      {7, "12.75", 7.125, "7.00%", "12.75%", "7.125%"},
      {0, "1.00", 0.5, "0.00%", "1.00%", "0.500%"},
      {8.2575, "2.50", 12, "8.2575%", "2.50%", "12.000%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.salesShown);
    kesdata::SYS.SALESTAXRATE = c.salesTax;
    kesdata::SYS.FINANCECHARGERATE = rt::Decimal::parse(c.finance).value();
    kesdata::SYS.DEFAULTAPTAX = c.payablesTax;
    run([&](rt::ScriptedOperator& s) {
      s.expect("?SalesTaxRate:Shown", {{"text", c.salesShown}}).expect("?FinanceChargeRate:Shown", {{"text", c.financeShown}});
      s.press("?Close");
    }, kesm2::ForceARDefaults);
    run([&](rt::ScriptedOperator& s) { s.expect("?SalesTaxPercent:Shown", {{"text", c.payablesShown}}).press("?Close"); },
        kesm2::ForceAPDefaults);
  }
}

// The local switches apply when ticked in this opening; the stored ticks, selection and range come back
// at the next opening while the local switches start off again.
TEST_F(ForceDefaultsTest, TicksSurviveLocalSwitchesDoNot) {
  addMasters(kesdata::APVENDOR_DECL, "VendorID", 5);
  // The accounts forced must be in the chart.
  addAccount("2000");
  addAccount("2010");
  proceed(kesm2::ForceAPDefaults, "1",
          {{"?DueTerms", false}, {"?SalesTaxPercent", true}, {"?PrintDetailOff", true}, {"?FORCEAPACCOUNTS", true}},
          true, 2, 3);
  EXPECT_EQ(holding(kesdata::APVENDOR_DECL, "VendorID", "PayablesAccount", "2000"), (std::vector<long>{2, 3}));
  EXPECT_EQ(holding(kesdata::APVENDOR_DECL, "VendorID", "SubcontractsPayable", "2010"), (std::vector<long>{2, 3}));
  EXPECT_EQ(holding(kesdata::APVENDOR_DECL, "VendorID", "SalesTaxPercent", "7.25"), (std::vector<long>{2, 3}));
  EXPECT_TRUE(holding(kesdata::APVENDOR_DECL, "VendorID", "DueTerms", "2% 10 Net 30 Da").empty());
  const kesdata::APLIMITS_Record row = vendorRow();
  EXPECT_EQ(row.Report.clip(), "Force AP Defaults");
  EXPECT_EQ(row.UserID.clip(), "ADM");
  EXPECT_EQ(row.PAYSTATUSOPEN, 0);
  EXPECT_EQ(row.PAYSTATUSPAID, 1);
  EXPECT_EQ(row.SELECTEDVENDORS, 1);
  EXPECT_EQ(row.VENDORFROM, 2u);
  EXPECT_EQ(row.VENDORTO, 3u);
  run([](rt::ScriptedOperator& s) {
    s.expect("?DueTerms", {{"checked", false}})
        .expect("?SalesTaxPercent", {{"checked", true}})
        .expect("?PrintDetailOff", {{"checked", false}})
        .expect("?FORCEAPACCOUNTS", {{"checked", false}})
        .expect("?From", {{"value", "2"}, {"disabled", false}})
        .expect("?EditList", {{"disabled", true}})
        .press("?Close");
  }, kesm2::ForceAPDefaults);
}

// A range with To below From, a run with nothing ticked, an empty list: each reports success and changes
// no record; a list of 1,000 IDs rewrites exactly those.
TEST_F(ForceDefaultsTest, Selections) {
  addMasters(kesdata::APVENDOR_DECL, "VendorID", 3100);
  proceed(kesm2::ForceAPDefaults, "1", {}, true, 20, 10);
  EXPECT_TRUE(holding(kesdata::APVENDOR_DECL, "VendorID", "DueType", "D").empty());
  proceed(kesm2::ForceAPDefaults, "0", {{"?DueTerms", false}, {"?DiscountTerms", false}});
  EXPECT_TRUE(holding(kesdata::APVENDOR_DECL, "VendorID", "DueType", "D").empty());
  proceed(kesm2::ForceAPDefaults, "2", {{"?DueTerms", true}});
  EXPECT_TRUE(holding(kesdata::APVENDOR_DECL, "VendorID", "DueType", "D").empty()) << "an empty list chooses none";

  const kesdata::APLIMITS_Record row = vendorRow();
  std::vector<rt::ULong> listed;
  for (rt::ULong id = 7; listed.size() < 1000; id += 3) listed.push_back(id);
  addListRows("APLimits", row.LimitID, "VendorID", listed);
  addListRows("APLimits", row.LimitID, "JobID", {1, 2});        // another list type of the row
  addListRows("APLimits", row.LimitID + 1, "VendorID", {4, 5});  // another row's list
  proceed(kesm2::ForceAPDefaults, "2", {});
  const std::vector<long> written = holding(kesdata::APVENDOR_DECL, "VendorID", "DueType", "D");
  EXPECT_EQ(written, std::vector<long>(listed.begin(), listed.end()));
  EXPECT_EQ(kesdata::REPORTFILTER.clip(),
            "LL:LimitFile='APLimits' and LL:LimitID=" + std::to_string(row.LimitID) + " and LL:LimitType='VendorID'");
}

// A rewrite that fails midway rolls the whole run back: the master file is as before, the failure is shown
// with the file's suffix and "Process Complete" is not.
TEST_F(ForceDefaultsTest, FailedRewriteLeavesTheFileAsBefore) {
  addMasters(kesdata::ARCUST_DECL, "CustomerID", 40);
  std::shared_ptr<rt::ScriptedOperator> ran;
  {
    InjectedUpdateFailure failure(kesdata::ARCUST_DECL, "NEW.CustomerID = 20");
    ASSERT_TRUE(failure.created);
    ran = proceed(kesm2::ForceARDefaults, "0", {}, false);
  }
  EXPECT_TRUE(holding(kesdata::ARCUST_DECL, "CustomerID", "DueType", "D").empty());
  ASSERT_EQ(ran->dialogs().size(), 2u);
  EXPECT_TRUE(ran->dialogs()[1].request.text.ends_with(" Saving ARCust")) << ran->dialogs()[1].request.text;
  EXPECT_EQ(kesdata::GLOBALRESPONSE, abc::RequestCancelled);
}

// The sample company: eight vendors, a chart of accounts holding 20000000 and 21000000 but no 29999999.
class ForceVendorAccountsTest : public SetupTest {
 protected:
  ForceVendorAccountsTest() : SetupTest("force-vendor-accounts", kesdata::CompanyOptions{.sample = true}) {}
};

// The payables accounts forced into vendors 2 to 5 must be in the chart: one that is not, though the
// payables options may keep it, is refused with the standard warning naming the option and the value, no
// vendor changes and the window stays open; accounts on file reach exactly the chosen vendors, and so
// do blank ones, which name nothing.
TEST_F(ForceVendorAccountsTest, ForcedAccountsMustBeInTheChart) {
  struct Case {
    const char* payables;
    const char* subcontracts;
    const char* refusal;  // nullptr: the run completes
  };
  const Case cases[] = {
      {"29999999", "21000000", "The value for Accounts Payable (29999999) must be found in the GLMaster file."},
      {"20000000", "29999999", "The value for Subcontracts Payable (29999999) must be found in the GLMaster file."},
      {"20000000", "21000000", nullptr},
      {"", "", nullptr},
  };
  const std::string everyVendor = "SELECT * FROM APVENDOR ORDER BY VendorID";
  const std::string otherVendors = "SELECT * FROM APVENDOR WHERE VendorID NOT BETWEEN 2 AND 5 ORDER BY VendorID";
  ASSERT_EQ(support::sqlValue("SELECT count(*) FROM APVENDOR"), "8");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.payables) + " / " + c.subcontracts);
    kesdata::readCompanyRecord();
    kesdata::SYS.AccountsPayable = c.payables;
    kesdata::SYS.SubcontractsPayable = c.subcontracts;
    const std::string before = support::sqlText(everyVendor), othersBefore = support::sqlText(otherVendors);
    auto ran = run([&](rt::ScriptedOperator& s) {
      s.set("?Selection", "1").set("?From", "2").set("?To", "5").check("?FORCEAPACCOUNTS", true);
      s.press("?Proceed").answer("Are you sure you wish to proceed?", rt::button::Yes);
      if (c.refusal) s.answer(c.refusal, 1).press("?Close");
      else s.answer("The selected Vendors have been updated.", 1);
    }, kesm2::ForceAPDefaults);
    if (c.refusal) {
      EXPECT_EQ(support::sqlText(everyVendor), before);
      ASSERT_EQ(ran->dialogs().size(), 2u);
      EXPECT_EQ(ran->dialogs()[1].request.caption, "Field Contents Error");
      EXPECT_EQ(ran->dialogs()[1].request.text, c.refusal);
      EXPECT_EQ(kesdata::GLOBALRESPONSE, abc::RequestCancelled);
      continue;
    }
    EXPECT_EQ(support::sqlText("SELECT VendorID FROM APVENDOR WHERE VendorID BETWEEN 2 AND 5 AND "
                               "rtrim(coalesce(PayablesAccount, '')) = '" + std::string(c.payables) +
                               "' AND rtrim(coalesce(SubcontractsPayable, '')) = '" + c.subcontracts +
                               "' ORDER BY VendorID"),
              "2\n3\n4\n5\n");
    EXPECT_EQ(support::sqlText(otherVendors), othersBefore);
  }
}

// An empty master file: the run rewrites nothing and ends well.
TEST_F(ForceDefaultsTest, EmptyMasterFile) {
  auto ran = proceed(kesm2::ForceARDefaults, "0", {});
  EXPECT_EQ(ran->dialogs().back().request.text, "The selected customers have been updated.");
}

}  // namespace
