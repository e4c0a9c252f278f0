// The payables options: the check format and the controls that follow it (copies, Quillmere controls,
// subcontract summaries), the additional-tax account by country, the change log with its amount and
// percent texts, the alignment check, the private label, and the check copies dialog.
#include <gtest/gtest.h>

#include "platform/kesdata/files/apvendor.h"
#include "platform/modules/libs/standin_calls.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"
#include "tests/setup/options/setup_fixture.h"
#include "tests/support/fixture_writes.h"

namespace {

using namespace setup_test;

class PayablesOptionsTest : public SetupTest {
 protected:
  PayablesOptionsTest() : SetupTest("ap-options") {}
  void SetUp() override {
    SetupTest::SetUp();
    kesdata::GENERIC = 0;
  }
  void TearDown() override {
    kesdata::GENERIC = 0;
    SetupTest::TearDown();
  }
  static void company(const std::function<void(kesdata::SYSTEMS_Record&)>& edit = {}) {
    addSystems("Acme");
    storeCheck("9039(b)", 2, 1);
    if (edit) changeSystems(edit);
  }
  static void storeCheck(const char* format, int copies, int collate) {
    changeSystems([&](kesdata::SYSTEMS_Record& r) {
      r.APCheckFormat = format;
      r.APCHECKCOPIES = static_cast<rt::Byte>(copies);
      r.APCHECKCOLLATE = static_cast<rt::Byte>(collate);
      r.SEPARATECHECKSBYSUB = 0;
    });
  }
  static std::vector<std::string> detailsSince(std::size_t before) {
    const auto rows = logRows();
    std::vector<std::string> details;
    for (std::size_t i = before; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].action, "Setup Accounting Options AP");
      details.push_back(rows[i].detail);
    }
    return details;
  }
  static constexpr const char* kQuillmereControls[] = {"?SYS:APCheckFilename", "?SYS:APCheckFilename:Prompt",
                                                       "?LookupAPCheckFilename", "?SYS:APCHECKLINEITEMS",
                                                       "?ModifyQuillmereCheck"};
};

// The picker's code drives the caption, the copies button (one uncollated copy for a format without
// copies, the copies kept otherwise), the Quillmere controls and the subcontract summaries; a cancelled
// choice changes nothing.
TEST_F(PayablesOptionsTest, CheckFormatDrivesItsControls) {
  struct Case {
    const char* chosen;  // "" cancels the picker
    const char* stored;
    bool copiesEnabled;
    int copies, collate;
    bool quillmere, summariesForced;
  };
  const Case cases[] = {
      {"9020", "9020", false, 1, 0, false, false},          {"Magnetic", "Magnetic", true, 2, 1, false, false},
      {"Quillmere", "Quillmere", true, 2, 1, true, true},    {"Custom", "Custom", true, 2, 1, false, true},
      {"quillmere", "quillmere", false, 1, 0, false, false}, {"", "9039(b)", true, 2, 1, false, false},
  };
  company();
  for (const Case& c : cases) {
    storeCheck("9039(b)", 2, 1);
    std::string handed;
    ReplacedExport picker("SELECTCHECKFORMAT@F", [&] {
      handed = kesdata::FULLNAME.clip();
      kesdata::FULLNAME = c.chosen;
    });
    run([&](rt::ScriptedOperator& s) {
      s.select("?Sheet", 2).expect("?CopiesCollation", {{"disabled", false}});
      s.expect("?SYS:APCheckFilename", {{"hidden", true}}).press("?CheckFormat").expect("?CheckFormat", {{"text", "Select Check Format (" + std::string(c.stored) + ")"}});
      s.expect("?CopiesCollation", {{"disabled", !c.copiesEnabled}});
      for (const char* control : kQuillmereControls) s.expect(control, {{"hidden", !c.quillmere}});
      s.expect("?SYS:SEPARATECHECKSBYSUB", {{"hidden", c.summariesForced}});
      s.press("?OK");
    }, [] { kesm2::SetupOptionsAP(); });
    EXPECT_EQ(handed, "AP9039(b)") << c.chosen;
    const auto sys = systemsRecords().at(0);
    EXPECT_EQ(sys.APCheckFormat.clip(), c.stored);
    EXPECT_EQ(sys.APCHECKCOPIES, c.copies) << c.chosen;
    EXPECT_EQ(sys.APCHECKCOLLATE, c.collate) << c.chosen;
    EXPECT_EQ(sys.SEPARATECHECKSBYSUB, c.summariesForced ? 1 : 0) << c.chosen;
  }
}

// What the stored record opens with: the copies button by the stored format (the stored copies kept
// whatever it says), the Quillmere controls, the subcontract box (set and hidden only for a stored custom
// format), and the additional-tax account only in Canada.
TEST_F(PayablesOptionsTest, OpeningFollowsTheStoredRecord) {
  struct Case {
    const char* format;
    int country;
    bool copiesEnabled, quillmere, boxHidden;
    int separate;  // stored after OK
  };
  const Case cases[] = {
      {"9039(b)", 0, true, false, false, 0},
      {"9020", 1, false, false, false, 0},
      {"Quillmere", 0, true, true, false, 0},
      {"Custom", 1, true, false, true, 1},
  };
  company();
  for (const Case& c : cases) {
    changeSystems([&](kesdata::SYSTEMS_Record& r) {
      r.APCheckFormat = c.format;
      r.APCHECKCOPIES = 3;
      r.APCHECKCOLLATE = 1;
      r.SEPARATECHECKSBYSUB = 0;
      r.COUNTRY = static_cast<rt::Byte>(c.country);
      r.VATaxPaidAccount = "2150";
    });
    run([&](rt::ScriptedOperator& s) {
      s.expectWindow("Accounts Payable Setup Options  (Acme)").expect("?CopiesCollation", {{"disabled", !c.copiesEnabled}});
      for (const char* control : kQuillmereControls) s.expect(control, {{"hidden", !c.quillmere}});
      s.expect("?SYS:SEPARATECHECKSBYSUB", {{"hidden", c.boxHidden}, {"value", c.separate == 1}});
      for (const char* control : {"?SYS:VATaxPaidAccount", "?SYS:VATaxPaidAccount:Prompt", "?LookupVATaxPaidAccount"})
        s.expect(control, {{"hidden", c.country != 1}});
      s.expect("?CheckFormat", {{"text", "Select Check Format (" + std::string(c.format) + ")"}}).press("?OK");
    }, [] { kesm2::SetupOptionsAP(); });
    const auto sys = systemsRecords().at(0);
    EXPECT_EQ(sys.APCHECKCOPIES, 3) << c.format;
    EXPECT_EQ(sys.APCHECKCOLLATE, 1) << c.format;
    EXPECT_EQ(sys.SEPARATECHECKSBYSUB, c.separate) << c.format;
    EXPECT_EQ(sys.VATaxPaidAccount.clip(), "2150");
  }
}

// The rows of OK in their order, with the amounts grouped, the percents with three places and the day
// rows worded by the day type; options saved but never logged write nothing.
TEST_F(PayablesOptionsTest, ChangeLog) {
  kesdata::GLO_LOGUSERACTIVITY = 2;
  company([](kesdata::SYSTEMS_Record& r) {
    r.APDUETYPE = "N";
    r.APDUEDAYS = rt::Decimal(10);
    r.APDISCTYPE = "D";
    r.APPOSTINGORDER = "E";
  });
  ReplacedExport picker("SELECTCHECKFORMAT@F", [] { kesdata::FULLNAME = "9020"; });
  const std::size_t before = logRows().size();
  run([](rt::ScriptedOperator& s) {
    s.set("?SYS:APPOSTINGORDER", "V")
        .check("?SYS:CHECKFORDUPLICATEVENDORS", true)
        .check("?SYS:APCHECKDBA", true)
        .set("?SYS:MINIMUM1099AMOUNT", "600")
        .set("?SYS:MAXIMUMAPINVOICEAMOUNT", "1234.5")
        .set("?SYS:DEFAULTAPTAX", "7.25")
        .set("?SYS:LOGVENDORCHANGES", "2")
        .select("?Sheet", 2)
        .press("?CheckFormat")
        .set("?SYS:APDueTerms", "Net 15")
        .set("?SYS:APDUEDAYS", "15")
        .set("?SYS:APDISCDAYS", "5")
        .press("?OK");
  }, [] { kesm2::SetupOptionsAP(); });
  EXPECT_EQ(detailsSince(before), (std::vector<std::string>{
                                      "Set to post in Vendor Order",
                                      "Changed Minimum Amount for 1099 Forms from 0.00 to 600.00",
                                      "Changed Maximum Invoice Amount from 0.00 to 1,234.50",
                                      "Changed Default Tax Percent from 0.000% to 7.250%",
                                      "Changed Check Format from 9039(b) to 9020",
                                      "Changed Due Terms from '' to 'Net 15'",
                                      "Set Number of Days until Due to 15",
                                      "Set Discount Expiration Day of the Month to 5",
                                      "Turned off AP Check Collation",
                                      "Changed number of check copies from 2 to 1",
                                  }));
  const auto sys = systemsRecords().at(0);
  EXPECT_EQ(sys.CHECKFORDUPLICATEVENDORS, 1);
  EXPECT_EQ(sys.LOGVENDORCHANGES, 2);
}

// A percent stored with more places than the window shows, and amounts nobody touched, log nothing.
TEST_F(PayablesOptionsTest, UntouchedValuesLogNothing) {
  kesdata::GLO_LOGUSERACTIVITY = 2;
  company([](kesdata::SYSTEMS_Record& r) {
    r.DEFAULTAPTAX = 7.123456;
    r.MINIMUM1099AMOUNT = rt::Decimal::parse("600.10").value();
    r.APDISCPERCENT = rt::Decimal::parse("1.5").value();
  });
  const std::size_t before = logRows().size();
  run([](rt::ScriptedOperator& s) { s.press("?OK"); }, [] { kesm2::SetupOptionsAP(); });
  EXPECT_TRUE(detailsSince(before).empty());
  EXPECT_DOUBLE_EQ(systemsRecords().at(0).DEFAULTAPTAX, 7.123456);
}

// An empty company file: OK adds the record, and the alignment check, which prints from the record on
// file, waits for it. In change mode the alignment check writes the record first, so that a later Cancel
// keeps what it printed with; a record that cannot be written is said and nothing prints.
TEST_F(PayablesOptionsTest, AlignmentCheck) {
  run([](rt::ScriptedOperator& s) {
    s.expectWindow("Record Will Be Added  (New)").expect("?AlignmentCheck", {{"disabled", true}})
        .set("?SYS:FedTaxID", "12-3456789").press("?OK");
  }, [] { kesm2::SetupOptionsAP(); });
  ASSERT_EQ(systemsRecords().size(), 1u);
  EXPECT_EQ(systemsRecords().at(0).FedTaxID.clip(), "12-3456789");

  mods::clearRecordedCalls();
  run([](rt::ScriptedOperator& s) {
    s.select("?Sheet", 2).expect("?AlignmentCheck", {{"disabled", false}}).set("?SYS:APDueTerms", "Net 12")
        .press("?AlignmentCheck").expect("?SYS:APDueTerms", {{"value", "Net 12"}}).press("?Cancel");
  }, [] { kesm2::SetupOptionsAP(); });
  EXPECT_EQ(mods::recordedCalls(), std::vector<std::string>{"PRINTALIGNMENTAPCHECK@F"});
  EXPECT_EQ(systemsRecords().at(0).APDueTerms.clip(), "Net 12");

  mods::clearRecordedCalls();
  {
    InjectedUpdateFailure failing(kesdata::SYSTEMS_DECL, "1");
    ASSERT_TRUE(failing.created);
    run([](rt::ScriptedOperator& s) {
      s.select("?Sheet", 2).set("?SYS:APDueTerms", "Net 20").press("?AlignmentCheck")
          .answer("attempting to change the record in the Systems file", 1).press("?Cancel");
    }, [] { kesm2::SetupOptionsAP(); });
  }
  EXPECT_TRUE(mods::recordedCalls().empty());
  EXPECT_EQ(systemsRecords().at(0).APDueTerms.clip(), "Net 12");
}

// The private label hides the lien waivers, the job-cost and subcontract rows; the check format then
// leaves the subcontract summaries alone.
TEST_F(PayablesOptionsTest, PrivateLabel) {
  company();
  kesdata::GENERIC = 1;
  ReplacedExport picker("SELECTCHECKFORMAT@F", [] { kesdata::FULLNAME = "Quillmere"; });
  run([](rt::ScriptedOperator& s) {
    for (const char* control : {"?LienReleaseForms", "?SYS:APJOBCOSTSUMMARIES", "?SYS:SEPARATECHECKSBYSUB",
                                "?SubcontractGroup", "?SYS:SubcontractsPayable", "?SYS:RetentionPayable",
                                "?LookupBackchargeIncome", "?SYS:SIGNEDCONTRACTWARNING"})
      s.expect(control, {{"hidden", true}});
    s.expect("?SYS:RefundsPayable", {{"hidden", false}}).select("?Sheet", 2).press("?CheckFormat");
    s.expect("?SYS:SEPARATECHECKSBYSUB", {{"hidden", true}}).expect("?SYS:APCheckFilename", {{"hidden", false}});
    s.press("?OK");
  }, [] { kesm2::SetupOptionsAP(); });
  EXPECT_EQ(systemsRecords().at(0).SEPARATECHECKSBYSUB, 0);
}

// "AP Check Copies" edits the buffer only: the picture of the order
// the pages print in, a count above 255 refused instead of wrapped; the payables window stores the
// copies with its OK and drops them with its Cancel.
TEST_F(PayablesOptionsTest, CheckCopies) {
  kesdata::GLO_LOGUSERACTIVITY = 2;
  company([](kesdata::SYSTEMS_Record& r) {
    r.APCHECKCOPIES = 0;
    r.APCHECKCOLLATE = 1;
  });
  for (bool saved : {false, true}) {
    const std::size_t before = logRows().size();
    run([saved](rt::ScriptedOperator& s) {
      s.select("?Sheet", 2).press("?CopiesCollation").expectWindow("AP Check Copies");
      s.expect("?CollatedPicture", {{"hidden", false}})
          .expect("?SYS:APCHECKCOPIES", {{"value", "0"}})
          .expect("?UncollatedPicture", {{"hidden", true}})
          .set("?SYS:APCHECKCOPIES", "256")
          .answer("The value of Number of Copies to Print must be between 0 and 255.", 1)
          .expect("?SYS:APCHECKCOPIES", {{"value", "0"}})
          .set("?SYS:APCHECKCOPIES", "3")
          .check("?SYS:APCHECKCOLLATE", false)
          .expect("?CollatedPicture", {{"hidden", true}})
          .expect("?UncollatedPicture", {{"hidden", false}})
          .press("?OK");
      s.press(saved ? "?OK" : "?Cancel");
    }, [] { kesm2::SetupOptionsAP(); });
    const auto sys = systemsRecords().at(0);
    EXPECT_EQ(sys.APCHECKCOPIES, saved ? 3 : 0);
    EXPECT_EQ(sys.APCHECKCOLLATE, saved ? 0 : 1);
    const std::vector<std::string> logged{"Turned off AP Check Collation", "Changed number of check copies from 0 to 3"};
    EXPECT_EQ(detailsSince(before), saved ? logged : std::vector<std::string>{});
  }
}

// "# of Line Items" is a byte behind three digits: a count it cannot hold is refused with the range
// warning when it is accepted and again at OK, and the stored count stays; never wrapped into the byte.
TEST_F(PayablesOptionsTest, LineItemsAboveAByteAreRefused) {
  kesdata::GLO_LOGUSERACTIVITY = 2;
  struct Case {
    const char* typed;
    bool refused;
    int stored;
  } cases[] = {{"0", false, 0}, {"255", false, 255}, {"256", true, 40}, {"300", true, 40}, {"999", true, 40}};
  company();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    changeSystems([](kesdata::SYSTEMS_Record& r) {
      r.APCheckFormat = "Quillmere";
      r.APCHECKLINEITEMS = 40;
    });
    const std::size_t before = logRows().size();
    run([&](rt::ScriptedOperator& s) {
      s.select("?Sheet", 2).expect("?SYS:APCHECKLINEITEMS", {{"value", "40"}}).set("?SYS:APCHECKLINEITEMS", c.typed);
      if (c.refused) {
        const char* warning = "The value of # of Line Items must be between 0 and 255.";
        s.answer(warning, 1).press("?OK").answer(warning, 1).press("?Cancel");
      } else {
        s.press("?OK");
      }
    }, [] { kesm2::SetupOptionsAP(); });
    EXPECT_EQ(systemsRecords().at(0).APCHECKLINEITEMS, c.stored);
    const std::vector<std::string> logged{"Changed number of check stub line items from 40 to " + std::to_string(c.stored)};
    EXPECT_EQ(detailsSince(before), c.refused ? std::vector<std::string>{} : logged);
  }
}

// "Force Defaults to Existing Vendors" opens the vendor window, which applies the terms shown in the
// payables window, saved or not: the vendors take them while the options' Cancel keeps the record.
TEST_F(PayablesOptionsTest, ForcedVendorDefaultsTakeTheTermsShown) {
  company([](kesdata::SYSTEMS_Record& r) { r.APDueTerms = "Net 30"; });
  rt::OPEN(kesdata::APVENDOR_DECL);
  for (rt::ULong id : {1u, 2u}) {
    rt::CLEAR(kesdata::APVENDOR_DECL);
    kesdata::APV.VendorID = id;
    support::ADD(kesdata::APVENDOR_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
  }
  rt::CLOSE(kesdata::APVENDOR_DECL);
  run([](rt::ScriptedOperator& s) {
    s.select("?Sheet", 2).set("?SYS:APDueTerms", "Net 20").press("?ForceDefaults").expectWindow("Force Vendor Defaults");
    s.check("?DueTerms", true).set("?Selection", "0").press("?Proceed").answer("Are you sure", rt::button::Yes);
    s.answer("The selected Vendors have been updated.", 1).press("?Cancel");
  }, [] { kesm2::SetupOptionsAP(); });
  std::vector<std::string> terms;
  rt::OPEN(kesdata::APVENDOR_DECL);
  rt::SET(kesdata::APVENDOR_DECL);
  for (rt::NEXT(kesdata::APVENDOR_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::APVENDOR_DECL))
    terms.push_back(kesdata::APV.DueTerms.clip());
  rt::CLOSE(kesdata::APVENDOR_DECL);
  EXPECT_EQ(terms, (std::vector<std::string>{"Net 20", "Net 20"}));
  EXPECT_EQ(systemsRecords().at(0).APDueTerms.clip(), "Net 30");
}

// The reconciliation file is the payables module's: the button reaches it.
TEST_F(PayablesOptionsTest, ReconciliationFile) {
  company();
  mods::clearRecordedCalls();
  run([](rt::ScriptedOperator& s) {
    s.select("?Sheet", 2).press("?ReconciliationFile").press("?Cancel");
  }, [] { kesm2::SetupOptionsAP(); });
  EXPECT_EQ(mods::recordedCalls(), std::vector<std::string>{"APCHECKEXPORT@F"});
}

}  // namespace
