// The receivables options: the controls that follow the invoice format, the statement format and the
// number of copies; the packed address-block bytes and the workstation's tax-percent places; the
// additional-tax names and the captions built from them; the receivable-type check of OK; the change log;
// the private-label layout and the Tab keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "kesm2/setup/state/setup_state.h"
#include "platform/kits/autoentry/easy_autoentry.h"
#include "platform/kits/spell/jspell.h"
#include "platform/runtime/ini/ini_file.h"
#include "platform/runtime/window/window.h"
#include "tests/setup/options/setup_fixture.h"
#include "tests/support/fixture_writes.h"

namespace {

using namespace setup_test;

// Runs the receivables option window under a scripted operator and checks both what it shows and
// what it leaves behind. A test shapes the stored data where it needs to, then run() opens
// SetupOptionsAR with a script that works the controls. Afterwards the company record, the log
// rows, the INI file or the kits' logs are read back. OK stores the record and Cancel does not, so
// the loops over cases either set the tested field again before each run or end the run with
// Cancel.
class ReceivablesOptionsTest : public SetupTest {
 protected:
  ReceivablesOptionsTest() : SetupTest("ar-options") {}
  void SetUp() override {
    SetupTest::SetUp();
    // The window's INI file has to lie in the test's own directory, because iniDigits reads
    // KSSetup.ini there after OK has written it.
    kesdata::INIPATH = dir;
    kesdata::GENERIC = 0;
    addSystems("Acme");
  }
  void TearDown() override {
    // GENERIC is a global that outlives the test, so a private-label value left in it would change
    // the window of the next one.
    kesdata::GENERIC = 0;
    SetupTest::TearDown();
  }
  // Changes the company record as stored.
  static void editSystems(const std::function<void(kesdata::SYSTEMS_Record&)>& edit) {
    // SET without a key starts at the front of the file and NEXT loads the first record into the
    // global SYS buffer. The edit changes that buffer and PUT writes it back, so the fields the
    // edit leaves alone keep their stored values. A company record must already exist; SetUp adds
    // one.
    rt::OPEN(kesdata::SYSTEMS_DECL);
    rt::SET(kesdata::SYSTEMS_DECL);
    rt::NEXT(kesdata::SYSTEMS_DECL);
    edit(kesdata::SYS);
    support::PUT(kesdata::SYSTEMS_DECL);
    rt::CLOSE(kesdata::SYSTEMS_DECL);
  }
  static void addTypedAccount(std::string_view number, std::string_view type) {
    rt::OPEN(kesdata::GLMASTER_DECL);
    // The buffer is global, so it is cleared first; otherwise the new account would carry fields
    // left from the last record read.
    rt::CLEAR(kesdata::GLMASTER_DECL);
    kesdata::GLM.AccountNumber = number;
    kesdata::GLM.AccountType = type;
    support::ADD(kesdata::GLMASTER_DECL);
    rt::CLOSE(kesdata::GLMASTER_DECL);
  }
  // The default "(none)" tells a missing entry apart from one that was written.
  std::string iniDigits() { return rt::getIni("Marrowell Kestrin", "AR Tax Percent Digits", "(none)", dir + "/KSSetup.ini"); }
};

// The picker's answer drives the company address block, the invoice logo and the Quillmere rows; a
// cancelled choice keeps the code and the caption.
TEST_F(ReceivablesOptionsTest, InvoiceFormatDrivesItsControls) {
  struct Case {
    const char* stored;
    const char* chosen;  // "" cancels the picker
    const char* caption;
    bool companyBlock, quillmereRows;
  };
  // Only 13405 enables the company block and only Quillmere its file rows; Custom enables neither.
  // The last case cancels, so the controls must stand as 13405 alone would set them.
  const Case cases[] = {
      {"13405", "Custom", "Select Invoice Format (Custom)", false, false},
      {"Custom", "13405", "Select Invoice Format (13405)", true, false},
      {"13405", "Quillmere", "Select Invoice Format (Quillmere)", false, true},
      {"13405", "", "Select Invoice Format (13405)", true, false},
  };
  for (const Case& c : cases) {
    // The OK of the run before stored its own choice. Without this line the cancelled case would
    // start from Quillmere instead of 13405.
    editSystems([&](kesdata::SYSTEMS_Record& r) { r.InvoiceFormat = c.stored; });
    std::string handed;
    // FULLNAME carries data both ways: the window puts its request there, and the picker
    // overwrites it with the answer. The request is therefore copied before the answer goes in.
    ReplacedExport picker("SELECTCHECKFORMAT@F", [&] {
      handed = kesdata::FULLNAME.clip();
      kesdata::FULLNAME = c.chosen;
    });
    run([&](rt::ScriptedOperator& s) {
      s.select("?Sheet", 2).press("?InvoiceFormat").expect("?InvoiceFormat", {{"text", c.caption}});
      for (const char* box : {"?LOC:PRINTPHONE", "?LOC:PRINTFAX", "?LOC:PRINTDATA", "?InvoiceLogo"})
        s.expect(box, {{"disabled", !c.companyBlock}});
      // The invoice and the bill file rows switch together, lookup buttons included.
      for (const char* row : {"?SYS:ARInvFilename", "?SYS:ARInvFilename:Prompt", "?LookupARInvFilename",
                              "?SYS:ARBillFilename", "?LookupARBillFilename"})
        s.expect(row, {{"disabled", !c.quillmereRows}});
      // The customer's phone box stays enabled in all four cases, unlike the company's boxes.
      s.expect("?LOC:PRINTCUSTPHONE", {{"disabled", false}}).press("?OK");
    }, [] { kesm2::SetupOptionsAR(); });
    // The picker is handed the stored format behind the prefix AR, for example "AR13405". It gets
    // the old format even when another is then chosen.
    EXPECT_EQ(handed, "AR" + std::string(c.stored)) << c.chosen;
    EXPECT_EQ(systemsRecords().at(0).InvoiceFormat.clip(), *c.chosen ? c.chosen : c.stored);
  }
}

TEST_F(ReceivablesOptionsTest, CopiesShowTheirLabelsAndTheStatementFormatItsFile) {
  struct Case {
    const char* copies;
    bool label1, label2, label3;
  };
  // A single copy needs no label, so even the first label is hidden at 1. At 2 the first two
  // appear together, and at 3 all three.
  const Case cases[] = {{"1", false, false, false}, {"2", true, true, false}, {"3", true, true, true}};
  for (const Case& c : cases)
    run([&](rt::ScriptedOperator& s) {
      // The copies are set on the second tab and the labels are checked before any OK, so they
      // must follow the entry at once.
      s.select("?Sheet", 2).set("?SYS:ARINVOICECOPIES", c.copies);
      s.expect("?SYS:ARInvoiceCopy1Label", {{"hidden", !c.label1}}).expect("?SYS:ARInvoiceCopy1Label:Prompt", {{"hidden", !c.label1}});
      s.expect("?SYS:ARInvoiceCopy2Label", {{"hidden", !c.label2}}).expect("?SYS:ARInvoiceCopy3Label", {{"hidden", !c.label3}});
      s.press("?Cancel");
    }, [] { kesm2::SetupOptionsAR(); });
  // The file row and the logo button are opposites: Quillmere enables the statement's file name
  // and its lookup and disables the logo.
  run([](rt::ScriptedOperator& s) {
    s.select("?Sheet", 2)
        .expect("?SYS:ARStatementFilename", {{"disabled", true}})
        .expect("?StatementLogo", {{"disabled", false}})
        .set("?SYS:STATEMENTFORMAT", "Quillmere")
        .expect("?SYS:ARStatementFilename", {{"disabled", false}})
        .expect("?LookupARStatementFilename", {{"disabled", false}})
        .expect("?StatementLogo", {{"disabled", true}})
        .press("?Cancel");
  }, [] { kesm2::SetupOptionsAR(); });
}

// The boxes are bits of the packed bytes, read back as boxes; the places for tax percents are the
// workstation's, 4 when its INI file has none.
TEST_F(ReceivablesOptionsTest, AddressBlocksAndTaxPlaces) {
  // 5 is 1 + 4, so the statement's phone and customer phone boxes must open ticked, as the script
  // expects.
  editSystems([](kesdata::SYSTEMS_Record& r) {
    r.InvoiceFormat = "Blank Page";
    r.StatementPrintFlags = 5;
  });
  // The sample shows as many decimals as the places chosen: 6.0025 for the default 4, then 6.025
  // once 3 is typed.
  run([](rt::ScriptedOperator& s) {
    s.select("?Sheet", 2)
        .expect("?LOC:TAXPERCENTDIGITS", {{"value", "4"}})
        .expect("?LOC:TAXPERCENTSAMPLE", {{"text", "(e.g. 6.0025%)"}})
        .expect("?LOC:PRINTSPHONE", {{"checked", true}})
        .expect("?LOC:PRINTSCUSTPHONE", {{"checked", true}})
        .check("?LOC:PRINTFAX", true)
        .check("?LOC:PRINTDATA", true)
        .check("?LOC:PRINTSPHONE", false)
        .set("?LOC:TAXPERCENTDIGITS", "3")
        .expect("?LOC:TAXPERCENTSAMPLE", {{"text", "(e.g. 6.025%)"}})
        .press("?OK");
  }, [] { kesm2::SetupOptionsAR(); });
  const auto sys = systemsRecords().at(0);
  // Fax is 2 and data is 16, which makes 18 for the invoice. The statement started at 5 and lost
  // its phone bit, 1, which leaves 4; the two bytes are packed apart from each other.
  EXPECT_EQ(sys.InvoicePrintFlags, 18);
  EXPECT_EQ(sys.StatementPrintFlags, 4);
  EXPECT_EQ(iniDigits(), "3");
  // The second opening proves the way back: 18 ticks fax and data and no other box, and the sample
  // follows the 3 now in the INI file.
  run([](rt::ScriptedOperator& s) {
    s.select("?Sheet", 2);
    for (const auto& [box, on] : {std::pair{"?LOC:PRINTPHONE", false}, {"?LOC:PRINTFAX", true}, {"?LOC:PRINTDATA", true},
                                  {"?LOC:PRINTCUSTPHONE", false}, {"?LOC:PRINTCUSTFAX", false}})
      s.expect(box, {{"checked", on}});
    s.expect("?LOC:TAXPERCENTSAMPLE", {{"text", "(e.g. 6.025%)"}}).press("?Cancel");
  }, [] { kesm2::SetupOptionsAR(); });
}

// Blank names become GST; the additional-tax window renames the tax in the buffer, the captions and the
// rate's log row follow, and Cancel of the options drops the new name.
TEST_F(ReceivablesOptionsTest, AdditionalTaxNames) {
  kesdata::GLO_LOGUSERACTIVITY = 2;
  // A stored rate of 5 gives the log row a known old value to report.
  editSystems([](kesdata::SYSTEMS_Record& r) { r.VATaxPercent = 5; });
  // The abbreviation holds three characters, so the typed VATX is kept as VAT. The captions change
  // when the inner window closes with OK, before the options themselves are saved.
  run([](rt::ScriptedOperator& s) {
    s.expect("?SYS:VATaxAccount:Prompt", {{"text", "GST Account"}})
        .expect("?VATSettings", {{"text", "GST Settings"}})
        .press("?VATSettings")
        .expectWindow("Setup for Additional Tax")
        .expect("?SYS:VATDescription", {{"value", "Goods and Service Tax"}})
        .set("?SYS:VATAbbreviation", "VATX")
        .expect("?SYS:VATAbbreviation", {{"value", "VAT"}})
        .press("?OK")
        .expect("?SYS:VATaxAccount:Prompt", {{"text", "VAT Account"}})
        .expect("?VATSettings", {{"text", "VAT Settings"}})
        .set("?SYS:VATaxPercent", "7")
        .press("?OK");
  }, [] { kesm2::SetupOptionsAR(); });
  auto sys = systemsRecords().at(0);
  EXPECT_EQ(sys.VATAbbreviation.clip(), "VAT");
  // The description was never typed: the default filled in for the blank name is stored with the
  // rest.
  EXPECT_EQ(sys.VATDescription.clip(), "Goods and Service Tax");
  // Renaming the tax logs nothing of its own. The one row is the rate's, and it already uses the
  // new name, VAT.
  const auto rows = logRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].detail, "Changed VAT rate from 5.000% to 7.000%");
  EXPECT_EQ(rows[0].action, "Setup Accounting Options AR");

  // OK in the inner window reaches only the buffer, so the caption turns to HST while the file
  // still holds VAT after the outer Cancel.
  run([](rt::ScriptedOperator& s) {
    s.press("?VATSettings").set("?SYS:VATAbbreviation", "HST").press("?OK")
        .expect("?VATSettings", {{"text", "HST Settings"}}).press("?Cancel");
  }, [] { kesm2::SetupOptionsAR(); });
  EXPECT_EQ(systemsRecords().at(0).VATAbbreviation.clip(), "VAT");
}

// The additional-tax window checks the spelling of the focused entry on F7 and registers both entries
// with the auto-entry kit.
TEST_F(ReceivablesOptionsTest, AdditionalTaxWindowSpellsAndCompletes) {
  // The kits' logs are emptied first, because the exact count of spelling calls below would
  // include calls recorded earlier.
  kits::spellLog().clear();
  kits::autoEntryLog().clear();
  run([](rt::ScriptedOperator& s) {
    s.press("?VATSettings").expectWindow("Setup for Additional Tax").set("?SYS:VATDescription", "Harmonized Sales Tx");
    s.key("F7", "?SYS:VATDescription").answer("The spelling check is complete.", 1).press("?OK").press("?Cancel");
  }, [] { kesm2::SetupOptionsAR(); });
  ASSERT_EQ(kits::spellLog().calls().size(), 1u);
  // The last argument of the call is the entry's text as it stood when F7 was pressed.
  EXPECT_EQ(kits::spellLog().calls()[0].args.back(), "Harmonized Sales Tx");
  // The expected calls are searched for one by one, so neither their order nor other registrations
  // matter.
  const auto calls = kits::autoEntryLog().calls();
  for (const kits::KitCall& expected : {kits::KitCall{"InitSection", {"SetupVAT", "?SYS:VATDescription", "0"}},
                                        kits::KitCall{"RegControl", {"?SYS:VATDescription", "VATDescription", "0", "0", "0", "0", "0"}},
                                        kits::KitCall{"RegControl", {"?SYS:VATAbbreviation", "VATAbbreviation", "0", "0", "0", "0", "0"}}})
    EXPECT_NE(std::find(calls.begin(), calls.end(), expected), calls.end()) << kits::toString(expected);
}

// OK refuses a trade account that the chart holds as another type than receivable; one the chart does
// not hold passes.
TEST_F(ReceivablesOptionsTest, TradeAccountMustBeReceivable) {
  kesdata::GLO_LOGUSERACTIVITY = 2;
  addTypedAccount("1200", "E");
  addTypedAccount("1210", "R");
  // 1300 is given no account record here, unlike 1200 and 1210; it is what the replaced chart
  // answers.
  ChartOfAccounts chart([] { return std::string("1300"); });
  struct Case {
    const char* account;
    bool refused;
  };
  const Case cases[] = {{"1200", true}, {"1210", false}, {"1300", false}};
  for (const Case& c : cases) {
    // The field is blanked before each case so that each log row starts from an empty account.
    // Otherwise the last row would read from 1210 to 1300.
    editSystems([](kesdata::SYSTEMS_Record& r) { r.AccountsReceivableTrade = ""; });
    auto ran = run([&](rt::ScriptedOperator& s) {
      s.set("?SYS:AccountsReceivableTrade", c.account).press("?OK");
      // A refused OK leaves the window open, so the script has to answer the message and then
      // cancel.
      if (c.refused) s.answer("not designated", 1).press("?Cancel");
    }, [] { kesm2::SetupOptionsAR(); });
    EXPECT_EQ(systemsRecords().at(0).AccountsReceivableTrade.clip(), c.refused ? "" : c.account) << c.account;
    if (c.refused) {
      // The check stops the test here if no message came, since the next lines index the first
      // dialog.
      ASSERT_EQ(ran->dialogs().size(), 1u);
      EXPECT_EQ(ran->dialogs()[0].request.text,
                "The A/R Account specified (1200) is not designated|as a Receivable account in Account Setup.");
      EXPECT_EQ(ran->dialogs()[0].request.caption, "Invalid A/R Account");
    }
  }
  // Only the accepted accounts are logged: the refused OK wrote nothing.
  const auto rows = logRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].detail, "Changed AR Trade Account from  to 1210");
  EXPECT_EQ(rows[1].detail, "Changed AR Trade Account from  to 1300");
}

// One OK saves changes made on all three tabs, and the log must list them in the order expected
// below. Codes are logged in words, so type D appears as 'Day of Month'.
TEST_F(ReceivablesOptionsTest, ChangeLogRows) {
  kesdata::GLO_LOGUSERACTIVITY = 2;
  addAccount("4100");
  addAccount("4200");
  // These are the old values the changes are measured against; both the due type and the due days
  // must differ from what the script enters.
  editSystems([](kesdata::SYSTEMS_Record& r) {
    r.FinanceChargeIncome = "4100";
    r.InvoiceFormat = "13405";
    r.ARDUETYPE = "N";
    r.ARDUEDAYS = rt::Decimal(30);
  });
  run([](rt::ScriptedOperator& s) {
    s.set("?SYS:FinanceChargeIncome", "4200")
        .select("?Sheet", 2)
        .check("?LOC:PRINTFAX", true)
        .select("?Sheet", 3)
        .set("?SYS:ARDueTerms", "Net 10th")
        .set("?SYS:ARDUETYPE", "D")
        .set("?SYS:ARDUEDAYS", "10")
        .press("?OK");
  }, [] { kesm2::SetupOptionsAR(); });
  std::vector<std::string> details;
  for (const LogRow& r : logRows()) details.push_back(r.detail);
  // The whole list is compared, so an extra, missing or reordered row fails. The due days row is
  // worded for the new type, a day of the month, and does not mention the old 30.
  EXPECT_EQ(details, (std::vector<std::string>{"Changed Finance Charge Incom Account from 4100 to 4200",
                                               "Turned on Include Company Fax Number on Invoice",
                                               "Changed Due Terms from '' to 'Net 10th'",
                                               "Set Due Type to 'Day of Month'", "Set Due Day of the Month to 10"}));
  EXPECT_EQ(systemsRecords().at(0).ARDUETYPE.clip(), "D");
}

// The private-label edition hides the job-cost rows and moves the accounts up; the logo buttons open the
// logo dialog for their form with the packed boxes as shown; Tab in the two fields turns the tab.
TEST_F(ReceivablesOptionsTest, PrivateLabelLogosAndTabKeys) {
  editSystems([](kesdata::SYSTEMS_Record& r) {
    r.InvoiceFormat = "13006C";
    r.Fax = "555-0199";
  });
  // The private label runs first and the ordinary edition second, so the job-cost rows must also
  // come back.
  for (int generic : {1, 0}) {
    kesdata::GENERIC = static_cast<rt::Byte>(generic);
    const bool hidden = generic == 1;
    run([&](rt::ScriptedOperator& s) {
      s.key("Tab", "?SYS:NEXTARINVOICE").expect("?Sheet", {{"selected", 1}});
      s.select("?Sheet", 3).key("Tab", "?SYS:AGINGPERIOD5").expect("?Sheet", {{"selected", 2}});
      for (const char* row : {"?SYS:JobIncome:Prompt", "?LookupJobIncome", "?SYS:ARBillFilename"})
        s.expect(row, {{"hidden", hidden}});
      s.expect("?SYS:AccountsReceivableTrade", {{"hidden", false}});
      if (hidden)
        s.expect("?SYS:AccountsReceivableTrade", {{"y", 34}})
            .expect("?SYS:AccountsReceivableTrade:Prompt", {{"y", 34}})
            .expect("?LookupFinanceChargeIncome", {{"y", 125}});
      // The fax box is ticked but not saved, yet the invoice logo dialog shows the fax line: the
      // boxes are packed into the buffer before the dialog opens. The statement's dialog shows no
      // such line.
      s.check("?LOC:PRINTFAX", true).press("?InvoiceLogo");
      s.expectWindow("Selecting an AR Invoice Logo").expect("?ReturnAddress4", {{"value", "Fax: 555-0199"}}).close();
      s.press("?StatementLogo").expectWindow("Selecting an AR Statement Logo").expect("?ReturnAddress4", {{"value", ""}}).close();
      // Cancel drops the ticked box, so the second pass starts from the same record.
      s.press("?Cancel");
    }, [] { kesm2::SetupOptionsAR(); });
  }
}

}  // namespace
