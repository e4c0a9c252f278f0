// The cases of the sample company in which a form or a list row changed what other records name a record by,
// or named a record not on file, or a user without the right changed the sales-tax tables: each as a new
// user tries it, and what the tables hold afterwards read by SQL. A refused change writes nothing and says
// what names the record (the count read by SQL); a change nothing stands in the way of is saved; a state
// deleted takes its withholding tables with it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/files/records_in_forms.h"
#include "platform/classlib/window/windowerrors.h"
#include "platform/kesdata/files/prtaxtbl.h"
#include "platform/kesdata/files/prstate.h"
#include "platform/runtime/window/scripted.h"
#include "tests/references/steps_run.h"

namespace {

using namespace references_support;

struct Case {
  std::string name;
  std::string user;
  std::string exportName;
  int request = 0;          // GLOBALREQUEST
  std::string record;       // the record handed over in its file's buffer ("JCCOH WHERE COID = 1"); blank none
  std::string fixture;      // SQL run first
  std::vector<Step> steps;
  std::string caption;      // the message the user is told; blank: none
  std::string words;        // its text; "{n}" stands for the number `count` reads
  std::string count;        // SQL
  std::string changed;      // the tables changed, by name, apart by blanks; blank: none
  std::string after;        // SQL that must read "1" afterwards (blank: none)
  std::string notTaken;     // the entry that refuses what is typed into it
  std::string watch;        // a control, and what it shows once the steps were played (a refused change's
  std::string shows;        //   linking field put back)
};

// The suite's standard warnings of a record others name, the naming file given; what names it follows.
std::string changeRefused(std::string_view file) {
  return "This record is referenced from the file " + std::string(file) +
         ".  Linking field(s) have been restricted from change and have been reset to original values.|";
}
std::string deleteRefused(std::string_view file) {
  return "This record is referenced from the file " + std::string(file) +
         ".  This record cannot be deleted while these references exist.|";
}

std::vector<Case> cases() {
  const std::string codeNamingL1 =
      "INSERT INTO ARTITEM (RecordID, LocalID, Description, Rate) VALUES (1, 'L1', 'City', 1), (2, 'L2', 'County', 0.5);"
      "INSERT INTO ARTCODE (RecordID, TaxCode, Description, StateID, Local1) VALUES (1, 'T1', 'Town', 'CA', 'L1');";
  const std::string codesNamingL1 = "SELECT count(*) FROM ARTCODE WHERE 'L1' IN (Local1, Local2, Local3, Local4)";
  const std::string costLine = "JCCOST WHERE JobID = 'J10001' AND CostCode = '01000' AND CostType = 'L'";
  return {
      {.name = "a change order's job (\"Change Orders\" view, View Highlighted Record)",
       .user = "ADM", .exportName = "OVVIEWCHANGEORDERS@F", .request = 2, .record = "JCCOH WHERE COID = 1",
       .steps = {set("?JCCOH:JobID", "J10007"), press("?OK")},
       .caption = "Referential Integrity Update Error",
       .words = changeRefused("JCCod") + "{n} records name this change order: change orders' lines.",
       .count = "SELECT count(*) FROM JCCOD WHERE COID = 1 AND JobID = 'J10001'", .watch = "?JCCOH:JobID", .shows = "J10001"},
      {.name = "a cost line's job (\"Job Cost Budget\" view)",
       .user = "ADM", .exportName = "OVVIEWJCCOST@F", .request = 2, .record = costLine,
       .steps = {set("?JCC:JobID", "J10007"), press("?OK")},
       .caption = "Referential Integrity Update Error",
       .words = changeRefused("GLTrans") + "{n} records name this cost line: ledger lines, payables invoices.",
       .count = "SELECT (SELECT count(*) FROM GLTRANS WHERE SubsidiaryID = 'J' AND SubsidiaryCode = 'J10001    01000     LA') + "
                "(SELECT count(*) FROM APINV WHERE JobID = 'J10001' AND CostCode = '01000LA')",
       .watch = "?JCC:JobID", .shows = "J10001"},
      {.name = "a cost line's entry mask", .user = "ADM", .exportName = "OVVIEWJCCOST@F", .request = 2, .record = costLine,
       .steps = {set("?JCC:EntryMask", "09000LA"), press("?OK")}, .notTaken = "?JCC:EntryMask"},
      // A cost line nothing names: its combined key and entry mask are made again from what they are made of.
      {.name = "an unnamed cost line's group", .user = "ADM", .exportName = "OVVIEWJCCOST@F", .request = 2,
       .record = "JCCOST WHERE JobID = 'J10001' AND CostCode = '05000' AND CostType = 'G'",
       .steps = {set("?JCC:GroupCode", "B"), press("?OK")}, .changed = "JCCOST",
       .after = "SELECT RecordID = 'J10001    05000     GB' AND EntryMask = '05000GB' FROM JCCOST WHERE JobID = 'J10001' "
                "AND CostCode = '05000' AND CostType = 'G'"},
      {.name = "an unnamed cost line's type", .user = "ADM", .exportName = "OVVIEWJCCOST@F", .request = 2,
       .record = "JCCOST WHERE JobID = 'J10001' AND CostCode = '05000' AND CostType = 'G'",
       .steps = {set("?JCC:CostType", "E"), press("?OK")}, .changed = "JCCOST",
       .after = "SELECT RecordID = 'J10001    05000     EA' AND EntryMask = '05000EA' FROM JCCOST WHERE JobID = 'J10001' "
                "AND CostCode = '05000' AND CostType = 'E'"},
      {.name = "an equipment cost line's equipment (equipment costs view)",
       .user = "ADM", .exportName = "OVVIEWEQCOST@F", .request = 2,
       .record = "EQCOST WHERE EquipmentID = 'T-30' AND CostCategory = 'SALVAGE'",
       .steps = {set("?EQC:EquipmentID", "ZZ-99"), press("?OK")},
       .caption = "Field Contents Error", .words = "The value for EquipmentID must be found in the EQHeader file."},
      {.name = "a state's code (\"Changing a Tax State\")", .user = "ADM", .exportName = "BROWSEPRSTATETAX@F",
       .steps = {selectRow("?LIST", "CA"), press("?CHANGE"), set("?PRS:StateID", "NV"), press("?OK")},
       .caption = "Referential Integrity Update Error",
       .words = changeRefused("PREmpS") + "{n} records name this state: employees' state rows, prior-quarter state rows.",
       .count = "SELECT (SELECT count(*) FROM PREMPS WHERE StateID = 'CA') + (SELECT count(*) FROM PRPRIORS WHERE StateID = 'CA')",
       .watch = "?PRS:StateID", .shows = "CA"},
      {.name = "a state employees' rows name, deleted", .user = "ADM", .exportName = "BROWSEPRSTATETAX@F",
       .steps = {selectRow("?LIST", "OR"), press("?DELETE")},
       .caption = "Referential Integrity Delete Error",
       .words = deleteRefused("PREmpS") + "{n} records name this state: an employee's state row, a prior-quarter state row.",
       .count = "SELECT (SELECT count(*) FROM PREMPS WHERE StateID = 'OR') + (SELECT count(*) FROM PRPRIORS WHERE StateID = 'OR')"},
      {.name = "a state no employee's row names, deleted with its payroll tax setup", .user = "ADM",
       .exportName = "BROWSEPRSTATETAX@F",
       .fixture = "INSERT INTO PRSTATE (RecordID, StateID, StateName) VALUES (9, 'TX', 'Texas');"
                  "INSERT INTO PRTAXTBL (TableNumber, StateID, Name) VALUES (1, 'TX', 'Single'), (2, 'TX', 'Married');",
       .steps = {selectRow("?LIST", "TX"), press("?DELETE")}, .changed = "PRSTATE PRTAXTBL",
       .after = "SELECT (SELECT count(*) FROM PRSTATE WHERE StateID = 'TX') + (SELECT count(*) FROM PRTAXTBL WHERE StateID = 'TX') = 0"},
      {.name = "a state only its withholding tables name, renamed: the tables follow it", .user = "ADM",
       .exportName = "BROWSEPRSTATETAX@F",
       .fixture = "INSERT INTO PRSTATE (RecordID, StateID, StateName) VALUES (9, 'TX', 'Texas');"
                  "INSERT INTO PRTAXTBL (TableNumber, StateID, Name) VALUES (1, 'TX', 'Single'), (2, 'TX', 'Married');",
       .steps = {selectRow("?LIST", "TX"), press("?CHANGE"), set("?PRS:StateID", "NM"), press("?OK")},
       .changed = "PRSTATE PRTAXTBL",
       .after = "SELECT (SELECT count(*) FROM PRSTATE WHERE StateID = 'NM') = 1 AND (SELECT count(*) FROM PRTAXTBL WHERE "
                "StateID = 'NM') = 2 AND (SELECT count(*) FROM PRTAXTBL WHERE StateID = 'TX') = 0"},
      {.name = "a state \"US\" deleted: the federal withholding tables are no state's", .user = "ADM",
       .exportName = "BROWSEPRSTATETAX@F", .fixture = "INSERT INTO PRSTATE (RecordID, StateID, StateName) VALUES (9, 'US', 'Federal');",
       .steps = {selectRow("?LIST", "US"), press("?DELETE")}, .changed = "PRSTATE",
       .after = "SELECT count(*) > 0 FROM PRTAXTBL WHERE StateID = 'US'"},
      {.name = "a local tax item's ID, changed in place", .user = "ADM", .exportName = "BROWSEARTITEM@F", .fixture = codeNamingL1,
       .steps = {selectRow("?LIST", "L1"), press("?CHANGE"), set("?EIP:LocalID", "L9"), enterOn("?EIP:LocalID")},
       .caption = "Referential Integrity Update Error",
       .words = changeRefused("ARTCode") + "{n} record names this local tax item: a tax code.",
       .count = codesNamingL1, .watch = "?EIP:LocalID", .shows = "L1"},
      {.name = "a local tax item no code names, changed in place", .user = "ADM", .exportName = "BROWSEARTITEM@F",
       .fixture = codeNamingL1,
       .steps = {selectRow("?LIST", "L2"), press("?CHANGE"), set("?EIP:LocalID", "L9"), enterOn("?EIP:LocalID")},
       .changed = "ARTITEM", .after = "SELECT count(*) FROM ARTITEM WHERE LocalID = 'L9'"},
      {.name = "a local tax item a code names, deleted", .user = "ADM", .exportName = "BROWSEARTITEM@F", .fixture = codeNamingL1,
       .steps = {selectRow("?LIST", "L1"), press("?DELETE")},
       .caption = "Referential Integrity Delete Error",
       .words = deleteRefused("ARTCode") + "{n} record names this local tax item: a tax code.",
       .count = codesNamingL1},
      {.name = "a tax code added with a state not on file, its list cancelled", .user = "ADM", .exportName = "UPDATEARTCODE@F",
       .request = 1, .steps = {set("?ART:TaxCode", "X1"), set("?ART:StateID", "ZZ"), press("?CLOSE"), press("?OK")},
       .caption = "Field Contents Error", .words = "The value for State/Province must be found in the PRState file."},
      {.name = "a purchase order's number an invoice names (purchase orders view)", .user = "ADM", .exportName = "OVVIEWPO@F",
       .request = 2, .record = "POMASTER WHERE POID = 1",
       .fixture = "UPDATE APINV SET PurchaseOrderID = 'PO-1001' WHERE InvoiceID = (SELECT min(InvoiceID) FROM APINV);",
       .steps = {set("?POM:PONumber", "PO-9999"), press("?OK")},
       .caption = "Referential Integrity Update Error",
       .words = changeRefused("APInv") + "{n} record names this purchase order: a payables invoice.",
       .count = "SELECT count(*) FROM APINV WHERE PurchaseOrderID = 'PO-1001'", .watch = "?POM:PONumber", .shows = "PO-1001"},
      {.name = "a purchase order's number nothing names", .user = "ADM", .exportName = "OVVIEWPO@F", .request = 2,
       .record = "POMASTER WHERE POID = 2", .steps = {set("?POM:PONumber", "PO-9999"), press("?OK")},
       .changed = "POMASTER", .after = "SELECT count(*) FROM POMASTER WHERE PONumber = 'PO-9999'"},
      {.name = "VEW deletes a state through the sales-tax states window run directly", .user = "VEW",
       .exportName = "BROWSEPRSTATETAX@F", .steps = {selectRow("?LIST", "OR"), press("?DELETE")},
       .caption = "Insufficient User Access Level",
       .words = "This user does not have a sufficient access level to work with these setup options."},
  };
}

class ReferenceCases : public SampleCompany {
 protected:
  ReferenceCases() : SampleCompany("reference-cases") {}
};

TEST_F(ReferenceCases, EachChangeKeepsWhatOthersNameAndNamesOnlyRecordsOnFile) {
  keep();
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    putBack();
    seed(c.fixture);
    if (!c.record.empty()) intoBuffer(c.record);
    const std::string count = c.count.empty() ? "" : support::sqlValue(c.count);
    const support::TableImages before = images();
    const StepsRun run = runSteps(c.exportName, c.user, c.request, c.steps, c.watch);
    for (const std::string& f : run.failures) ADD_FAILURE() << f;
    const support::TableImages after = images();

    std::string changed;
    for (const auto& [table, rows] : after)
      if (before.at(table) != rows) changed += (changed.empty() ? "" : " ") + table;
    EXPECT_EQ(changed, c.changed);
    if (!c.after.empty()) EXPECT_EQ(support::sqlValue(c.after), "1") << c.after;
    EXPECT_EQ(run.notTaken, c.notTaken.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notTaken});
    if (!c.watch.empty()) EXPECT_EQ(run.watched, c.shows) << c.watch;
    if (c.caption.empty()) {
      for (const rt::DialogRequest& m : run.messages)
        EXPECT_EQ(m.caption, "Confirm Delete") << "told " << m.caption << ": " << m.text;
      continue;
    }
    std::string words = c.words;
    if (const auto at = words.find("{n}"); at != std::string::npos) words.replace(at, 3, count);
    bool told = false;
    for (const rt::DialogRequest& m : run.messages) told = told || (m.caption == c.caption && m.text == words);
    EXPECT_TRUE(told) << "not told \"" << words << "\" under " << c.caption << "; told: "
                      << (run.messages.empty() ? std::string("nothing") : run.messages.front().caption + ": " + run.messages.front().text);
  }
}

// A delete refused for what names the record, made by a file manager alone or with the rows the record
// owns: the record stays on file and stays the one read, so that a change written next through the same
// manager is saved over it.
TEST_F(ReferenceCases, ARefusedDeleteLeavesTheRecordReadForTheNextWrite) {
  keep();
  for (const bool withOwnedRows : {false, true}) {
    SCOPED_TRACE(withOwnedRows ? "with the rows it owns" : "alone");
    putBack();
    rt::OPEN(kesdata::PRSTATE_DECL);
    rt::CLEAR(kesdata::PRSTATE_DECL);
    kesdata::PRS.StateID = "OR";
    rt::GET(kesdata::PRS_Key::KeyStateID);
    ASSERT_EQ(rt::ErrorCode(), 0);
    abc::FileManager& fm = abc::access(kesdata::PRSTATE_DECL);
    {
      auto op = std::make_shared<rt::ScriptedOperator>();
      op->answer("name this state", "default");
      rt::OperatorScope scope(op);
      EXPECT_EQ(withOwnedRows ? abc::relate(kesdata::PRSTATE_DECL).TryDelete() : fm.TryDelete(), abc::LevelNotify);
      op->finish();
    }
    EXPECT_TRUE(fm.Refused());
    kesdata::PRS.StateName = "Beaver State";
    EXPECT_EQ(fm.TryUpdate(), abc::LevelBenign) << rt::Error();
    EXPECT_FALSE(fm.Refused());
    rt::CLOSE(kesdata::PRSTATE_DECL);
    EXPECT_EQ(support::sqlValue("SELECT StateName FROM PRSTATE WHERE StateID = 'OR'"), "Beaver State");
  }
}

// A state renamed "US" (which its window's list does not offer, but a write through the file manager can
// make): its withholding tables would be taken for the federal ones, so they cannot follow it; the change
// is refused as one others' records keep from being made, nothing is written and the code goes back.
TEST_F(ReferenceCases, AStateWhoseTablesWouldBecomeTheFederalOnesIsNotRenamed) {
  keep();
  abc::RouteDeleteConfirmation();  // a refusal is said through the windows' error object
  seed("INSERT INTO PRSTATE (RecordID, StateID, StateName) VALUES (9, 'TX', 'Texas');"
       "INSERT INTO PRTAXTBL (TableNumber, StateID, Name) VALUES (1, 'TX', 'Single'), (2, 'TX', 'Married');");
  const support::TableImages before = images();
  rt::OPEN(kesdata::PRSTATE_DECL);
  rt::CLEAR(kesdata::PRSTATE_DECL);
  kesdata::PRS.StateID = "TX";
  rt::GET(kesdata::PRS_Key::KeyStateID);
  ASSERT_EQ(rt::ErrorCode(), 0);
  kesdata::PRS.StateID = "US";
  auto op = std::make_shared<rt::ScriptedOperator>();
  op->answer("name this state", "default");
  {
    rt::OperatorScope scope(op);
    EXPECT_EQ(abc::access(kesdata::PRSTATE_DECL).TryUpdate(), abc::LevelNotify);
  }
  op->finish();
  EXPECT_EQ(kesdata::PRS.StateID.clip(), "TX");
  rt::CLOSE(kesdata::PRSTATE_DECL);
  ASSERT_EQ(op->dialogs().size(), 1u);
  EXPECT_EQ(op->dialogs()[0].request.caption, "Referential Integrity Update Error");
  EXPECT_EQ(op->dialogs()[0].request.text, changeRefused("PRTaxTbl") + "2 records name this state: withholding tables.");
  EXPECT_TRUE(images() == before) << "nothing is written";
}

// A new state's form that holds withholding tables it wrote before its OK (under the code as typed) and
// is saved as "US": the tables would become the federal ones, so they cannot go with it. The save's carry
// of them through their file manager is refused in the same words as the rename of a state on file, and
// nothing is written; the form's end takes them away.
TEST_F(ReferenceCases, ANewStateSavedAsUsDoesNotTakeTheWithholdingTablesItsFormHolds) {
  keep();
  abc::RouteDeleteConfirmation();  // a refusal is said through the windows' error object
  const support::TableImages before = images();
  auto op = std::make_shared<rt::ScriptedOperator>();
  op->answer("name this state", "default");
  {
    rt::OperatorScope scope(op);
    rt::OPEN(kesdata::PRSTATE_DECL);
    rt::OPEN(kesdata::PRTAXTBL_DECL);
    rt::CLEAR(kesdata::PRSTATE_DECL);
    kesdata::PRS.StateID = "ZZ";
    kesdata::PRS.StateName = "Zed";
    {
      abc::RecordInForm form(kesdata::PRSTATE_DECL, nullptr);
      for (int table : {1, 2}) {
        rt::CLEAR(kesdata::PRTAXTBL_DECL);
        kesdata::PRTT.StateID = "ZZ";
        kesdata::PRTT.TableNumber = static_cast<rt::Byte>(table);
        ASSERT_EQ(abc::access(kesdata::PRTAXTBL_DECL).TryInsert(), abc::LevelBenign) << rt::Error();
      }
      EXPECT_EQ(support::sqlValue("SELECT count(*) FROM _formrows"), "2");
      kesdata::PRS.StateID = "US";
      const abc::RecordInForm::Saving saving(&form);
      EXPECT_EQ(abc::access(kesdata::PRSTATE_DECL).TryInsert(), abc::LevelNotify);
      EXPECT_TRUE(abc::access(kesdata::PRSTATE_DECL).Refused());
    }
    rt::CLOSE(kesdata::PRTAXTBL_DECL);
    rt::CLOSE(kesdata::PRSTATE_DECL);
  }
  op->finish();
  ASSERT_EQ(op->dialogs().size(), 1u);
  EXPECT_EQ(op->dialogs()[0].request.caption, "Referential Integrity Update Error");
  EXPECT_EQ(op->dialogs()[0].request.text, changeRefused("PRTaxTbl") + "2 records name this state: withholding tables.");
  EXPECT_EQ(support::sqlValue("SELECT count(*) FROM PRTAXTBL WHERE StateID = 'ZZ'"), "0");
  EXPECT_EQ(support::sqlValue("SELECT count(*) FROM _formrows"), "0");
  EXPECT_TRUE(images() == before) << "nothing is written";
}

}  // namespace
