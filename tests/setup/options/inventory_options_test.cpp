// The inventory options: a new relief method carried into the items that do not begin with its letter,
// in one transaction with the company record; the change log with its full-width accounts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/kesdata/files/inmaster.h"
#include "platform/runtime/window/window.h"
#include "tests/setup/options/setup_fixture.h"
#include "tests/support/fixture_writes.h"

namespace {

using namespace setup_test;

// Drives the inventory options window with a scripted operator and checks what its OK leaves in
// the item file, the company record and the change log. A test first stores a starting state, then
// runs the window, then reads the files back. The item helpers share the global INM buffer and
// open and close the item file themselves. The tests that call setMethod add a company record
// first.
class InventoryOptionsTest : public SetupTest {
 protected:
  InventoryOptionsTest() : SetupTest("in-options") {}

  static void setMethod(std::string_view method) {
    changeSystems([&](kesdata::SYSTEMS_Record& r) { r.INVENTORYTYPE = method; });
  }
  // Items "I1", "I2" ... with these methods, replacing any there were.
  static void setItems(const std::vector<std::string>& methods) {
    rt::OPEN(kesdata::INMASTER_DECL);
    // The condition reads the code left by NEXT, not the one left by the delete in the body.
    for (rt::SET(kesdata::INMASTER_DECL), rt::NEXT(kesdata::INMASTER_DECL); rt::ErrorCode() == 0;
         rt::NEXT(kesdata::INMASTER_DECL))
      support::DELETE(kesdata::INMASTER_DECL);
    for (std::size_t i = 0; i < methods.size(); ++i) {
      // The buffer is shared, so without this an item would inherit the other fields of the one
      // before it.
      rt::CLEAR(kesdata::INMASTER_DECL);
      kesdata::INM.ItemID = "I" + std::to_string(i + 1);
      kesdata::INM.ReliefMethod = methods[i];
      support::ADD(kesdata::INMASTER_DECL);
    }
    rt::CLOSE(kesdata::INMASTER_DECL);
  }
  static std::vector<std::string> itemMethods() {
    std::vector<std::string> out;
    rt::OPEN(kesdata::INMASTER_DECL);
    // Key order makes result i line up with entry i given to setItems. This holds up to nine
    // items, since "I10" sorts before "I2".
    rt::SET(kesdata::INM_Key::KeyItemID);
    for (rt::NEXT(kesdata::INMASTER_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::INMASTER_DECL))
      out.push_back(kesdata::INM.ReliefMethod.clip());
    rt::CLOSE(kesdata::INMASTER_DECL);
    return out;
  }
  void chooseMethods(const std::vector<std::string>& methods) {
    run([&](rt::ScriptedOperator& s) {
      // All the choices are made in one window before a single OK, so {"L", "F"} is a change and a
      // change back. An empty list only presses OK.
      for (const std::string& m : methods) s.set("?SYS:INVENTORYTYPE", m);
      s.press("?OK");
    }, [] { kesm2::SetupOptionsIN(); });
  }
};

// The first letter decides, case included; "FIFO" for FIFO, "LIFO" for every other method; an unchanged
// method (also one changed and changed back) touches no item.
TEST_F(InventoryOptionsTest, ReliefMethodRewritesTheItemsThatDiffer) {
  struct Case {
    const char* opening;
    std::vector<std::string> chosen;
    std::vector<std::string> before, after;
  };
  // In the first row "lifo" is rewritten because its small l is not "L". In the second, "A" keeps
  // "Average" but turns "FIFO" into "LIFO". A blank method matches no letter, so the fourth row
  // fills it with "FIFO".
  const Case cases[] = {
      {"F", {"L"}, {"FIFO", "LIFO", "Average", "", "lifo"}, {"LIFO", "LIFO", "LIFO", "LIFO", "LIFO"}},
      {"F", {"A"}, {"FIFO", "Average", "LIFO"}, {"LIFO", "Average", "LIFO"}},
      {"L", {"S"}, {"Standard", "Specific", "FIFO"}, {"Standard", "Specific", "LIFO"}},
      {"L", {"F"}, {"LIFO", "", "FIFO", "Average"}, {"FIFO", "FIFO", "FIFO", "FIFO"}},
      {"F", {}, {"LIFO", "Average", ""}, {"LIFO", "Average", ""}},
      {"F", {"L", "F"}, {"LIFO", "Average"}, {"LIFO", "Average"}},
  };
  addSystems("Acme");
  for (const Case& c : cases) {
    // One company record serves every case, so both the method and the items are set afresh here.
    setMethod(c.opening);
    setItems(c.before);
    chooseMethods(c.chosen);
    EXPECT_EQ(itemMethods(), c.after) << c.opening << " to " << (c.chosen.empty() ? "" : c.chosen.back());
    // The record keeps the chosen letter, while the items hold whole words.
    EXPECT_EQ(systemsRecords().at(0).INVENTORYTYPE.clip(), c.chosen.empty() ? c.opening : c.chosen.back());
  }
}

// A new company record (blank method): FIFO on the first OK rewrites the items and adds the record.
TEST_F(InventoryOptionsTest, NewRecordRewritesOnTheFirstOk) {
  setItems({"LIFO", ""});
  chooseMethods({"F"});
  EXPECT_EQ(itemMethods(), (std::vector<std::string>{"FIFO", "FIFO"}));
  // Stops the test here if the record is missing, before at(0) would throw.
  ASSERT_EQ(systemsRecords().size(), 1u);
  EXPECT_EQ(systemsRecords().at(0).INVENTORYTYPE.clip(), "F");
}

// An item that cannot be written: its message, and neither the items nor the record change; the window
// stays open.
TEST_F(InventoryOptionsTest, FailedItemWriteWritesNothing) {
  addSystems("Acme");
  setMethod("F");
  setItems({"FIFO", "FIFO", "FIFO"});
  std::shared_ptr<rt::ScriptedOperator> ran;
  {
    // I2 is the middle item, so a partial rewrite could show in a neighbour. The braces end the
    // failure's lifetime before the files are read back.
    InjectedUpdateFailure failure(kesdata::INMASTER_DECL, "NEW.ItemID = 'I2'");
    // Without the injected failure the OK would simply save, and the test would prove nothing.
    ASSERT_TRUE(failure.created);
    ran = run([](rt::ScriptedOperator& s) {
      // The ticket number is a second change, unrelated to the items, to show that the whole
      // record stays unwritten.
      s.set("?SYS:INVENTORYTYPE", "L").set("?SYS:NEXTINTICKET", "77").press("?OK")
          .answer(" Saving INMaster", 1).expectWindow("Inventory Setup Options  (Acme)").press("?Cancel");
    }, [] { kesm2::SetupOptionsIN(); });
  }
  EXPECT_EQ(itemMethods(), (std::vector<std::string>{"FIFO", "FIFO", "FIFO"}));
  const auto sys = systemsRecords().at(0);
  EXPECT_EQ(sys.INVENTORYTYPE.clip(), "F");
  EXPECT_EQ(sys.NEXTINTICKET, 0u);
  ASSERT_EQ(ran->dialogs().size(), 1u);
  EXPECT_EQ(ran->dialogs()[0].request.caption, "");
  EXPECT_EQ(ran->dialogs()[0].request.icon, "");
}

TEST_F(InventoryOptionsTest, ChangeLog) {
  kesdata::GLO_LOGUSERACTIVITY = 2;
  addSystems("Acme");
  setMethod("F");
  for (const char* account : {"1000", "1400", "5000"}) addAccount(account);
  run([](rt::ScriptedOperator& s) { s.set("?SYS:NEXTINTICKET", "100").press("?OK"); }, [] { kesm2::SetupOptionsIN(); });
  // The first run only stores 100 as the old value; its log rows are counted out here.
  const std::size_t before = logRows().size();
  run([](rt::ScriptedOperator& s) { s.set("?SYS:NEXTINTICKET", "250").press("?OK"); }, [] { kesm2::SetupOptionsIN(); });
  auto rows = logRows();
  ASSERT_EQ(rows.size(), before + 1);
  EXPECT_EQ(rows.back().action, "Setup Accounting Options IN");
  EXPECT_EQ(rows.back().detail, "Changed Next Pick Ticket Number from 100 to 250");

  run([](rt::ScriptedOperator& s) {
    // Stores an old account for the next run to report.
    s.set("?SYS:InventoryControl", "1000").press("?OK");
  }, [] { kesm2::SetupOptionsIN(); });
  run([](rt::ScriptedOperator& s) {
    s.set("?SYS:InventoryControl", "1400").set("?SYS:CostOfGoodsSold", "5000").set("?SYS:INVENTORYTYPE", "C")
        .check("?SYS:COGSONTHEFLY", true).check("?SYS:AUTONUMBERINTICKET", true).press("?OK");
  }, [] { kesm2::SetupOptionsIN(); });
  rows = logRows();
  // The old account is logged at its full twelve characters: "1000" with eight spaces, or twelve
  // spaces when blank. The new one is trimmed.
  const std::vector<std::string> details{
      "Changed Inventory Control Account from 1000         to 1400",
      "Changed Cost of Goods Sold Account from              to 5000",
      "Set Inventory Relief Method to 'Last Cost'",
      "Turned on 'Modify Cost of Goods Sold during Pick Ticket and AR Invoice Entry'",
      "Turned on 'Automatically Assign Pick Ticket Number'",
  };
  // Also keeps the unsigned subtraction below from wrapping.
  ASSERT_GE(rows.size(), details.size());
  // Compares only the last five rows, in order, so rows from earlier runs don't matter.
  for (std::size_t i = 0; i < details.size(); ++i)
    EXPECT_EQ(rows[rows.size() - details.size() + i].detail, details[i]);
}

}  // namespace
