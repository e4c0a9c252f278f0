// The submittal register: a new package's number before it is saved, its items, the relation rules,
// the cost-code check and view mode.
#include "tests/projectdocs/fixture.h"

#include "kesm2/projectdocs/project_documents.h"
#include "tests/support/fixture_writes.h"
#include "tests/support/other_station.h"
#include "tests/support/sql.h"

namespace {

using namespace projectdocstest;
using kesdata::PDS;
using kesdata::PDSD;

using Submittals = ProjectDocuments;

std::vector<std::string> packages() {
  return ProjectDocuments::rows(kesdata::PDSUB_DECL, [] { return std::to_string(PDS.SubID) + " " + PDS.Number.clip(); });
}
std::vector<std::string> submittalItems() {
  return ProjectDocuments::rows(kesdata::PDSUBDET_DECL, [] { return std::to_string(PDSD.SubID) + " " + PDSD.Item.clip(); });
}

void addItemSteps(rt::ScriptedOperator& op, const std::string& item) {
  op.press("?Insert").expectWindow("Adding a PDSubDet Record").set("?PDSD:Item", item).press("?OK");
}

TEST_F(Submittals, ItemsOfANewPackageCarryItsNumberBeforeItIsSaved) {
  op->expectWindow("Adding a PDSub Record").set("?PDS:Number", "S-1");
  addItemSteps(*op, "Door hardware");
  addItemSteps(*op, "Frames");
  op->expect("?Items", {{"rows", 2}}).press("?OK");
  EXPECT_EQ(run(kesm2::UpdatePDSub, abc::InsertRecord), abc::RequestCompleted);
  ASSERT_EQ(packages().size(), 1u);
  const std::string subID = packages()[0].substr(0, packages()[0].find(' '));
  EXPECT_NE(subID, "0");
  EXPECT_EQ(submittalItems(), (std::vector<std::string>{subID + " Door hardware", subID + " Frames"}));
}

// An item added to a new package and deleted again before the package is saved is simply gone: the
// package saves, with the items that are left.
TEST_F(Submittals, AnItemDeletedBeforeANewPackageIsSavedIsGoneAndThePackageSaves) {
  op->expectWindow("Adding a PDSub Record").set("?PDS:Number", "S-1");
  addItemSteps(*op, "Door hardware");
  addItemSteps(*op, "Frames");
  op->select("?Items", 1).press("?Delete").answer("delete the highlighted record", "&Yes");
  op->expect("?Items", {{"rows", 1}}).press("?OK");
  EXPECT_EQ(run(kesm2::UpdatePDSub, abc::InsertRecord), abc::RequestCompleted);
  EXPECT_EQ(support::sqlRows("SELECT PDSUB.Number, PDSUBDET.Item FROM PDSUB JOIN PDSUBDET USING (SubID)"),
            (std::vector<std::vector<std::string>>{{"S-1", "Frames"}}));
  EXPECT_EQ(support::sqlValue("SELECT count(*) FROM PDSUBDET WHERE SubID NOT IN (SELECT SubID FROM PDSUB)"), "0");
  EXPECT_EQ(support::sqlValue("SELECT count(*) FROM _formrows"), "0");
}

// An item of a new package deleted by another hand than the form's user before the package's OK (another
// program, a station of an earlier version) refuses the OK naming it, with nothing written; the list shows
// the items as they are, and the next OK saves the package with those.
TEST_F(Submittals, AnItemAnotherHandDeletedBeforeANewPackagesOkIsSaidAndThePackageSavesWithTheRest) {
  const auto station = support::runBesideStation(
      {{[](const rt::Window& w) {
          const rt::Control* items = w.find("?Items");
          return w.title == "Adding a PDSub Record" && items && items->rows.size() == 2;
        },
        [] { support::sqlValue("DELETE FROM PDSUBDET WHERE Item='Frames'"); }}},
      [](rt::ScriptedOperator& s) {
        s.expectWindow("Adding a PDSub Record").set("?PDS:Number", "S-1");
        addItemSteps(s, "Door hardware");
        addItemSteps(s, "Frames");
        s.press("?OK").answer("deleted by another station", "default");
        s.expect("?Items", {{"rows", 1}}).press("?OK");
      },
      [] {
        kesdata::GLOBALREQUEST = abc::InsertRecord;
        kesm2::UpdatePDSub();
      });
  ASSERT_EQ(station->dialogs().size(), 1u);
  EXPECT_EQ(station->dialogs()[0].request.caption, "Record Was Not Updated");
  EXPECT_EQ(station->dialogs()[0].request.text, "This record was deleted by another station.|A submittal item of this submittal package.");
  EXPECT_EQ(support::sqlRows("SELECT PDSUB.Number, PDSUBDET.Item FROM PDSUB JOIN PDSUBDET USING (SubID)"),
            (std::vector<std::vector<std::string>>{{"S-1", "Door hardware"}}));
  EXPECT_EQ(support::sqlValue("SELECT count(*) FROM _formrows"), "0");
}

TEST_F(Submittals, CancellingANewPackageWithItemsAsksAndLeavesNoItemBehind) {
  struct Case {
    const char* answer;
    std::size_t packagesLeft, itemsLeft;
  };
  for (const Case& c : {Case{"&No", 1, 1}, Case{"&Yes", 0, 0}}) {
    SCOPED_TRACE(c.answer);
    op->set("?PDS:Number", "S-2");
    addItemSteps(*op, "Anchor bolts");
    op->press("?Cancel").answer("Cancelling deletes them", c.answer);
    if (c.packagesLeft) op->press("?OK");  // No keeps the form open: the package can still be saved
    run(kesm2::UpdatePDSub, abc::InsertRecord);
    EXPECT_EQ(packages().size(), c.packagesLeft);
    EXPECT_EQ(submittalItems().size(), c.itemsLeft);
    if (c.packagesLeft) {
      EXPECT_EQ(submittalItems()[0].substr(0, submittalItems()[0].find(' ')), packages()[0].substr(0, packages()[0].find(' ')));
    }
    rt::OPEN(kesdata::PDSUB_DECL);
    rt::OPEN(kesdata::PDSUBDET_DECL);
    for (auto* f : {&kesdata::PDSUB_DECL, &kesdata::PDSUBDET_DECL}) {
      rt::SET(*f);
      for (rt::NEXT(*f); rt::ErrorCode() == 0; rt::NEXT(*f)) support::DELETE(*f);
      rt::CLOSE(*f);
    }
  }
}

TEST_F(Submittals, CancellingANewPackageWithoutItemsAsksNothing) {
  op->set("?PDS:Number", "S-3").press("?Cancel");
  EXPECT_EQ(run(kesm2::UpdatePDSub, abc::InsertRecord), abc::RequestCancelled);
  EXPECT_TRUE(packages().empty());
  EXPECT_TRUE(messages().empty());
}

TEST_F(Submittals, DeletingAPackageDeletesItsItemsOnly) {
  for (rt::ULong id : {1u, 2u}) {
    add(kesdata::PDSUB_DECL, [id] {
      PDS.SubID = id;
      PDS.Number = "P" + std::to_string(id);
    });
    add(kesdata::PDSUBDET_DECL, [id] {
      PDSD.RecordID = id;
      PDSD.SubID = id;
      PDSD.Item = "Item of " + std::to_string(id);
    });
  }
  op->expectWindow("Browse the PDSub File").select("?Browse", 1).press("?Delete")
      .answer("delete the highlighted record", "&Yes").expect("?Browse", {{"rows", 1}}).press("?Close");
  EXPECT_EQ(run(kesm2::BrowseSubmittals), abc::RequestCompleted);
  EXPECT_EQ(packages(), (std::vector<std::string>{"2 P2"}));
  EXPECT_EQ(submittalItems(), (std::vector<std::string>{"2 Item of 2"}));
}

TEST_F(Submittals, EachTabOrdersTheListByItsKey) {
  const struct {
    rt::ULong id;
    const char* number;
    const char* job;
  } packagesToAdd[] = {{1, "B", "300"}, {2, "C", "100"}, {3, "A", "200"}};
  for (const auto& p : packagesToAdd)
    add(kesdata::PDSUB_DECL, [&p] {
      PDS.SubID = p.id;
      PDS.Number = p.number;
      PDS.JobID = p.job;
    });
  const std::pair<const char*, const char*> firsts[] = {{"PDS:KeySubID", "B"}, {"PDS:KeyNumber", "A"}, {"PDS:KeyJobID", "C"}};
  for (const auto& [tab, first] : firsts) {
    op->selectText("?Sheet", tab).select("?Browse", 1).press("?Select");
    EXPECT_EQ(run(kesm2::BrowseSubmittals, abc::SelectRecord), abc::RequestCompleted);
    EXPECT_EQ(PDS.Number.clip(), first) << tab;
  }
}

TEST_F(Submittals, CostCodeIsCheckedAgainstTheCostLines) {
  struct Case {
    const char* typed;
    const char* browse;  // what happens in the cost browse: "" = it does not open, "select", "close"
    const char* stored;  // the cost code saved; nullptr = the accept is refused and the form cancelled
  };
  const Case cases[] = {
      {"01-100", "", "01-100"},
      {"", "", ""},
      {"99-999", "select", "01-100"},
      {"99-999", "close", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " / " + c.browse);
    rt::OPEN(kesdata::PDSUB_DECL);
    rt::SET(kesdata::PDSUB_DECL);
    for (rt::NEXT(kesdata::PDSUB_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::PDSUB_DECL)) support::DELETE(kesdata::PDSUB_DECL);
    rt::CLOSE(kesdata::PDSUB_DECL);
    op->set("?PDS:Number", "C").set("?PDS:CostCode", c.typed);
    if (std::string(c.browse) == "select") op->expectWindow("Browse the JCCost File").select("?Browse:1", 1).press("?Select");
    if (std::string(c.browse) == "close") {
      op->expectWindow("Browse the JCCost File").press("?Close");
      op->expect("?PDS:CostCode", {{"value", c.typed}}).press("?Cancel");
    } else {
      op->press("?OK");
    }
    run(kesm2::UpdatePDSub, abc::InsertRecord);
    auto saved = rows(kesdata::PDSUB_DECL, [] { return PDS.CostCode.clip(); });
    if (c.stored) EXPECT_EQ(saved, (std::vector<std::string>{c.stored}));
    else EXPECT_TRUE(saved.empty());
  }
}

// A code the entry refused (the cost browse left without a choice) is still in the entry: OK refuses it
// with a message and selects the entry, and writes nothing until the code is blanked or one is chosen.
TEST_F(Submittals, OKRefusesACostCodeNoCostLineHolds) {
  struct Case {
    const char* mend;    // after the refused OK: "blank" the entry, or choose a code through the "lookup" button
    const char* stored;  // the cost code the next OK saves
  };
  const Case cases[] = {{"blank", ""}, {"lookup", "01-100"}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.mend);
    support::sqlRows("DELETE FROM PDSUB");
    op->set("?PDS:Number", "R").set("?PDS:CostCode", "99999").expectWindow("Browse the JCCost File").press("?Close");
    op->expect("?PDS:CostCode", {{"value", "99999"}}).press("?OK").answer("must be found in the JCCost file", 1);
    op->expectWindow("Adding a PDSub Record");
    if (std::string(c.mend) == "blank") op->set("?PDS:CostCode", "");
    else op->press("?LookupCostCode").expectWindow("Browse the JCCost File").select("?Browse:1", 1).press("?Select");
    op->press("?OK");
    EXPECT_EQ(run(kesm2::UpdatePDSub, abc::InsertRecord), abc::RequestCompleted);
    ASSERT_EQ(messages().size(), i + 1) << "one refusal a case";
    EXPECT_EQ(messages().back(), "The value for Cost Code must be found in the JCCost file.");
    EXPECT_EQ(support::sqlValue("SELECT count(*) FROM PDSUB WHERE CostCode = '99999'"), "0");
    EXPECT_EQ(support::sqlRows("SELECT CostCode FROM PDSUB"), (std::vector<std::vector<std::string>>{{c.stored}}));
  }
}

// A package on file whose cost code no cost line holds any more: a change of another field saves (the code
// is the package's, not the user's); a code the user types is checked as any.
TEST_F(Submittals, AChangeRefusesOnlyACostCodeTheUserGave) {
  struct Case {
    const char* name;
    const char* field;
    const char* typed;
    const char* stored;  // Description|CostCode after OK; nullptr: refused, then cancelled
  };
  const Case cases[] = {
      {"the description changed", "?PDS:Description", "rev B", "rev B|99999"},
      {"the code changed to another no line holds", "?PDS:CostCode", "88888", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    support::sqlRows("DELETE FROM PDSUB");
    add(kesdata::PDSUB_DECL, [] {
      PDS.SubID = 9;
      PDS.Number = "P-9";
      PDS.Description = "rev A";
      PDS.CostCode = "99999";
    });
    PDS.SubID = 9;
    op->expectWindow("Changing a PDSub Record").set(c.field, c.typed);
    if (c.stored) {
      op->press("?OK");
      EXPECT_EQ(run(kesm2::UpdatePDSub, abc::ChangeRecord), abc::RequestCompleted);
      EXPECT_TRUE(messages().empty());
      EXPECT_EQ(support::sqlValue("SELECT Description||'|'||CostCode FROM PDSUB"), c.stored);
    } else {
      op->expectWindow("Browse the JCCost File").press("?Close");
      op->press("?OK").answer("must be found in the JCCost file", 1).press("?Cancel");
      run(kesm2::UpdatePDSub, abc::ChangeRecord);
      EXPECT_EQ(support::sqlValue("SELECT Description||'|'||CostCode FROM PDSUB"), "rev A|99999");
    }
  }
}

TEST_F(Submittals, ViewModeItemButtonsDoNothingAndOKCloses) {
  add(kesdata::PDSUB_DECL, [] {
    PDS.SubID = 7;
    PDS.Number = "V-7";
  });
  add(kesdata::PDSUBDET_DECL, [] {
    PDSD.RecordID = 1;
    PDSD.SubID = 7;
    PDSD.Item = "Kept";
  });
  PDS.SubID = 7;
  op->expectWindow("View Record").expect("?Items", {{"rows", 1}}).press("?Insert").press("?Change").press("?Delete")
      .press("?OK");
  EXPECT_EQ(run(kesm2::UpdatePDSub, abc::ViewRecord), abc::RequestCancelled);
  EXPECT_EQ(submittalItems(), (std::vector<std::string>{"7 Kept"}));
}

}  // namespace
