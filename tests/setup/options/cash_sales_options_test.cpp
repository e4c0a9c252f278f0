// The cash-sales options: the workstation's drawer, printer and paper keys with the printer dialog, the
// receipt message as a note in the record's transaction, the batch and vendor lookups and the change log.
#include <gtest/gtest.h>

#include "platform/kesdata/files/apbatch.h"
#include "platform/kesdata/files/apvendor.h"
#include "platform/kesdata/files/notes.h"
#include "platform/runtime/ini/ini_file.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/window/dialogs.h"
#include "tests/setup/options/setup_fixture.h"
#include "tests/support/other_station.h"
#include "tests/support/sql.h"

namespace {

using namespace setup_test;

class CashSalesOptionsTest : public SetupTest {
 protected:
  CashSalesOptionsTest() : SetupTest("cs-options") {}
  void SetUp() override {
    SetupTest::SetUp();
    kesdata::INIPATH = dir;
    kesdata::GLO_LOGUSERACTIVITY = 2;
    addSystems("Acme");
  }
  std::string key(std::string_view name) const {
    return rt::getIni("Marrowell Kestrin", name, "(none)", dir + "/KSSetup.ini");
  }
  std::vector<std::string> details(std::size_t from = 0) const {
    std::vector<std::string> out;
    const auto rows = logRows();
    for (std::size_t i = from; i < rows.size(); ++i) out.push_back(rows[i].detail);
    return out;
  }
  // The notes as "number:text".
  static std::vector<std::string> notes() {
    std::vector<std::string> out;
    rt::OPEN(kesdata::NOTES_DECL);
    {
      rt::Scan all(kesdata::NOTES_DECL);
      while (all.next())
        out.push_back(std::to_string(kesdata::NOTE.RecordID) + ":" + kesdata::NOTE.Note.clip() + ":" +
                      kesdata::NOTE.Heading.clip() + ":" + kesdata::NOTE.FileName.clip());
    }
    rt::CLOSE(kesdata::NOTES_DECL);
    return out;
  }
};

// First use shows a blank drawer and printer and "Letter"; the roll is written as "Roll" and shown again
// as the roll; the drawer keeps its 30 characters; the printer dialog opens on the receipt printer and
// the current printer is put back, a long name kept whole; an unchanged OK logs nothing.
TEST_F(CashSalesOptionsTest, WorkstationHardware) {
  const std::string longName = "\\\\print-server-in-the-back-office\\Receipt Printer (Thermal, USB)";
  rt::setCurrentPrinter("Office Laser");
  run([&](rt::ScriptedOperator& s) {
    s.expectWindow("Cash Sales Setup Options  (Acme)")
        .expect("?LOC:CASHDRAWER", {{"value", ""}}).expect("?LOC:ReceiptPrinter", {{"value", ""}})
        .expect("?LOC:RECEIPTPAPER", {{"value", "Letter"}})
        .set("?LOC:CASHDRAWER", "M-S Cash Drawer USB").set("?LOC:RECEIPTPAPER", "3\" Roll")
        .key("F2", "?LOC:ReceiptPrinter").printer(longName)
        .expect("?LOC:ReceiptPrinter", {{"value", longName}}).press("?OK");
  }, [] { kesm2::SetupOptionsCS(); });
  EXPECT_EQ(rt::currentPrinter(), "Office Laser");
  EXPECT_EQ(key("ReceiptPrinterPaper"), "Roll");
  EXPECT_EQ(key("ReceiptPrinter"), longName);
  EXPECT_EQ(key("CashDrawer"), "M-S Cash Drawer USB           ");
  EXPECT_EQ(details(), (std::vector<std::string>{"Cash Drawer changed from  to M-S Cash Drawer USB",
                                                 "Receipt Printer changed from  to " + longName,
                                                 "Receipt Paper changed from Letter to 3\" Roll"}));
  rt::setCurrentPrinter("Office Laser");
  run([&](rt::ScriptedOperator& s) {
    s.expect("?LOC:RECEIPTPAPER", {{"value", "3\" Roll"}}).expect("?LOC:CASHDRAWER", {{"value", "M-S Cash Drawer USB"}})
        .press("?LookupReceiptPrinter").printer(nullptr).press("?OK");
  }, [] { kesm2::SetupOptionsCS(); });
  EXPECT_EQ(rt::currentPrinter(), "Office Laser");
  EXPECT_EQ(details().size(), 3u) << "an unchanged OK logs nothing";
  EXPECT_EQ(key("ReceiptPrinterPaper"), "Roll");
}

// The first message makes one note and the record names it; an unchanged OK rewrites it; Cancel after
// typing leaves it; a blank message deletes it and the record keeps the number.
TEST_F(CashSalesOptionsTest, ReceiptMessageNote) {
  run([](rt::ScriptedOperator& s) { s.set("?RECEIPTTEXT", "Thank you for your business").press("?OK"); },
      [] { kesm2::SetupOptionsCS(); });
  const auto first = notes();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].substr(first[0].find(':')), ":Thank you for your business:Receipt Text:Systems");
  const long id = systemsRecords().at(0).ReceiptNoteID;
  EXPECT_EQ(std::to_string(id), first[0].substr(0, first[0].find(':')));
  EXPECT_EQ(details(), std::vector<std::string>{"Receipt Text changed from '' to 'Thank you for your business'"});

  run([](rt::ScriptedOperator& s) {
    s.expect("?RECEIPTTEXT", {{"value", "Thank you for your business"}}).set("?RECEIPTTEXT", "Typed, then cancelled")
        .press("?Cancel");
  }, [] { kesm2::SetupOptionsCS(); });
  run([](rt::ScriptedOperator& s) { s.press("?OK"); }, [] { kesm2::SetupOptionsCS(); });
  EXPECT_EQ(notes(), first);

  run([](rt::ScriptedOperator& s) { s.set("?RECEIPTTEXT", "").press("?OK"); }, [] { kesm2::SetupOptionsCS(); });
  EXPECT_TRUE(notes().empty());
  EXPECT_EQ(systemsRecords().at(0).ReceiptNoteID, id);
  run([](rt::ScriptedOperator& s) { s.expect("?RECEIPTTEXT", {{"value", ""}}).press("?Cancel"); },
      [] { kesm2::SetupOptionsCS(); });
}

// Another station saves another receipt message while the window is open: an OK that leaves the message
// as it read it keeps theirs; one that changed it too writes nothing and says so in the standard words,
// naming the message, keeps the user's message on screen, and the next OK writes it.
TEST_F(CashSalesOptionsTest, AReceiptMessageAnotherStationSavedMeanwhileIsKeptOrRefused) {
  addAccount("1010");
  run([](rt::ScriptedOperator& s) { s.set("?RECEIPTTEXT", "First").press("?OK"); }, [] { kesm2::SetupOptionsCS(); });
  auto elsewhere = [](const char* message) {
    return std::vector<support::StationWrite>{{support::titled("Cash Sales Setup Options  (Acme)"), [message] {
      support::sqlValue(std::string("UPDATE NOTES SET Note = '") + message + "', _rev = _rev + 1");
    }}};
  };
  support::runBesideStation(elsewhere("Theirs"),
                            [](rt::ScriptedOperator& s) { s.set("?SYS:CashVaultAccount", "1010").press("?OK"); },
                            [] { kesm2::SetupOptionsCS(); });
  EXPECT_EQ(support::sqlValue("SELECT Note FROM NOTES"), "Theirs");
  EXPECT_EQ(systemsRecords().at(0).CashVaultAccount.clip(), "1010");

  const auto op = support::runBesideStation(
      elsewhere("Again"),
      [](rt::ScriptedOperator& s) {
        s.set("?RECEIPTTEXT", "Mine").press("?OK").answer("This record was changed by another station.", 1)
            .expect("?RECEIPTTEXT", {{"value", "Mine"}}).press("?OK");
      },
      [] { kesm2::SetupOptionsCS(); });
  ASSERT_EQ(op->dialogs().size(), 1u);
  EXPECT_EQ(op->dialogs()[0].request.caption, "Record Was Not Updated");
  EXPECT_EQ(op->dialogs()[0].request.text,
            "This record was changed by another station. Those changes will now be displayed.||Your own changes are kept "
            "with them.||Another station changed these too; your values are shown: Receipt Message.");
  EXPECT_EQ(support::sqlValue("SELECT Note FROM NOTES"), "Mine");
}

// A note that cannot be rewritten is said with its suffix; nothing of the OK is written and the window
// stays open.
TEST_F(CashSalesOptionsTest, FailedNoteWritesNothing) {
  addAccount("1010");
  run([](rt::ScriptedOperator& s) { s.set("?RECEIPTTEXT", "First").press("?OK"); }, [] { kesm2::SetupOptionsCS(); });
  const auto notesBefore = notes();
  const auto recordBefore = systemsRecords().at(0);
  const std::size_t rowsBefore = logRows().size();
  {
    InjectedUpdateFailure failure(kesdata::NOTES_DECL, "1");
    ASSERT_TRUE(failure.created);
    run([](rt::ScriptedOperator& s) {
      s.set("?RECEIPTTEXT", "Second").set("?SYS:CashVaultAccount", "1010").press("?OK")
          .answer("Saving Notes", 1).expectWindow("Cash Sales Setup Options  (Acme)").press("?Cancel");
    }, [] { kesm2::SetupOptionsCS(); });
  }
  EXPECT_EQ(notes(), notesBefore);
  EXPECT_EQ(systemsRecords().at(0).ReceiptNoteID, recordBefore.ReceiptNoteID);
  EXPECT_EQ(systemsRecords().at(0).CashVaultAccount.clip(), "");
  EXPECT_EQ(logRows().size(), rowsBefore);
}

// A batch or vendor that does not exist opens its selection: a choice replaces the number, a cancelled
// one keeps it; 0 is not looked up. Only the vault account changed logs no row.
TEST_F(CashSalesOptionsTest, LookupsAndTheLog) {
  support::addRecord(kesdata::APBATCH_DECL, [] { kesdata::APB.RecordID = 4; });
  support::addRecord(kesdata::APVENDOR_DECL, [] { kesdata::APV.VendorID = 120; });
  addAccount("1000");
  addAccount("1010");
  std::vector<std::string> calls;
  std::vector<std::string> answers{"", "4", "4"};  // "" cancels
  const ReplacedExport batches("SELECTAPBATCH@F", [&] {
    calls.push_back("batch " + std::to_string(kesdata::APB.RecordID));
    abc::GLOBALREQUEST = 0;
    const std::string answer = answers.front();
    answers.erase(answers.begin());
    if (!answer.empty()) kesdata::APB.RecordID = static_cast<rt::ULong>(std::stoul(answer));
    abc::GLOBALRESPONSE = answer.empty() ? abc::RequestCancelled : abc::RequestCompleted;
  });
  const ReplacedExport vendors("BROWSEAPVENDOR@F", [&] {
    calls.push_back("vendor " + std::to_string(kesdata::APV.VendorID));
    abc::GLOBALREQUEST = 0;
    abc::GLOBALRESPONSE = abc::RequestCancelled;
  });
  run([&](rt::ScriptedOperator& s) {
    s.set("?SYS:SALESTAXBATCH", "7").expect("?SYS:SALESTAXBATCH", {{"value", "7"}})
        .set("?SYS:SALESTAXBATCH", "9").expect("?SYS:SALESTAXBATCH", {{"value", "4"}})
        .set("?SYS:SALESTAXBATCH", "0").key("F2", "?SYS:SALESTAXBATCH").expect("?SYS:SALESTAXBATCH", {{"value", "4"}})
        .set("?SYS:SALESTAXVENDORID", "555").expect("?SYS:SALESTAXVENDORID", {{"value", "555"}})
        .set("?SYS:SALESTAXVENDORID", "120")
        .set("?SYS:CashVaultAccount", "1010")
        .press("?OK");
  }, [] { kesm2::SetupOptionsCS(); });
  EXPECT_EQ(calls, (std::vector<std::string>{"batch 7", "batch 9", "batch 0", "vendor 555"}));
  EXPECT_EQ(details(), (std::vector<std::string>{"Sales Tax Batch changed from 0 to 4",
                                                 "Sales Tax Vendor ID changed from 0 to 120"}));
  EXPECT_EQ(systemsRecords().at(0).CashVaultAccount.clip(), "1010");
}

}  // namespace
