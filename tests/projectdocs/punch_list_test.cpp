// The punch list: the company's prompt row, a new item's job and user, the OK checks, view mode, and the
// pick lists the list and the form fill and use.
#include "tests/projectdocs/fixture.h"

#include "kesm2/projectdocs/project_documents.h"
#include "tests/support/fixture_writes.h"

namespace {

using namespace projectdocstest;
using kesdata::PDP;
using kesdata::USD;

using PunchList = ProjectDocuments;

// Each row becomes "File:U1,U2,U3,U4,U5" with trailing blanks clipped. Comparing the whole vector
// also catches a second prompt row, not just a wrong text.
std::vector<std::string> promptRows() {
  return ProjectDocuments::rows(kesdata::USERDEF_DECL, [] {
    return USD.File.clip() + ":" + USD.U1.clip() + "," + USD.U2.clip() + "," + USD.U3.clip() + "," + USD.U4.clip() +
           "," + USD.U5.clip();
  });
}
// A blank field keeps its place between the bars, so "100|1|Ann Lee|" is an item of job 100 with
// no inspector.
std::vector<std::string> items() {
  return ProjectDocuments::rows(kesdata::PDPUNCH_DECL, [] {
    return PDP.JobID.clip() + "|" + PDP.ItemNumber.clip() + "|" + PDP.LoggedBy.clip() + "|" + PDP.InspectedBy.clip();
  });
}

TEST_F(PunchList, ANewItemTakesTheListsJobAndTheUserAndTheFirstFormMakesThePromptRowOnce) {
  // The steps are queued on the operator first and played when run starts the procedure, so the
  // whole script must stand before that call.
  op->expectWindow("Punch List Items").set("?SelectedJob", "100").expect("?SelectedJobName", {{"value", "Main Street"}});
  // The second form meets the prompt row the first one made. It must show "Area 1" from it and add
  // no row of its own, which the single entry in promptRows confirms.
  for (const char* number : {"1", "2"}) {
    op->press("?Insert").expectWindow("Adding a Punch List Item")
        .expect("?JobString", {{"value", "Job 100"}})
        .expect("?PDP:LoggedBy", {{"value", "Ann Lee"}})
        .expect("?Prompt:UD1", {{"text", "Area 1"}})
        .set("?PDP:ItemNumber", number).set("?PDP:Description", "Patch the wall").press("?OK");
  }
  op->expect("?Browse", {{"rows", 2}}).press("?Close");
  run(kesm2::BrowsePunchList);
  EXPECT_EQ(items(), (std::vector<std::string>{"100|1|Ann Lee|", "100|2|Ann Lee|"}));
  EXPECT_EQ(promptRows(), (std::vector<std::string>{"PDPunch:Area 1,Area 2,Area 3,Area 4,Area 5"}));
}

TEST_F(PunchList, OKWithABlankItemNumberOrDescriptionSavesNothingAndLeavesThePickListsAlone) {
  struct Case {
    const char* number;
    const char* description;
    const char* blank;
  };
  // Each case leaves one required field blank. The inspector is filled in so that a refused OK
  // which still fed the pick lists would show up in InspectorQueue. The form stays open after the
  // refusal, hence the Cancel that ends it.
  for (const Case& c : {Case{"", "Paint", "item number"}, Case{"7", "", "description"}}) {
    op->set("?PDP:ItemNumber", c.number).set("?PDP:Description", c.description).set("?PDP:InspectedBy", "Ivo")
        .press("?OK").press("?Cancel");
    run(kesm2::UpdatePunchList, abc::InsertRecord);
    EXPECT_TRUE(items().empty()) << c.blank;
    EXPECT_EQ(kesm2::InspectorQueue().size(), 0u) << c.blank;
    EXPECT_EQ(kesm2::UserNameQueue().size(), 0u) << c.blank;
  }
}

TEST_F(PunchList, ViewModeWritesNothing) {
  add(kesdata::PDPUNCH_DECL, [] {
    PDP.PunchID = 1;
    PDP.JobID = "100";
    PDP.ItemNumber = "1";
    PDP.Description = "Viewed";
  });
  // With no prompt row yet: view mode must not make one.
  op->expectWindow("View Record").expect("?EditPrompts", {{"disabled", true}}).press("?OK");
  // run takes only the procedure and the request, so the item to view is named through the key in
  // the shared record buffer.
  PDP.PunchID = 1;
  run(kesm2::UpdatePunchList, abc::ViewRecord);
  EXPECT_TRUE(promptRows().empty());
  // With a prompt row: it stays as it was, byte for byte.
  add(kesdata::USERDEF_DECL, [] {
    USD.File = "PDPunch";
    USD.U1 = "Floor";
  });
  // Only U1 is filled here, so the row reads "PDPunch:Floor,,,,". A form that put default prompts
  // into the blank places would change it.
  std::vector<std::string> before = promptRows();
  op->expect("?Prompt:UD1", {{"text", "Floor"}}).press("?OK");
  run(kesm2::UpdatePunchList, abc::ViewRecord);
  EXPECT_EQ(promptRows(), before);
}

TEST_F(PunchList, EditedPromptsAreSavedOnOKAndNotOnCancel) {
  // Cancel has to come first: the prompt row outlives each pass, and after OK has stored "Room" a
  // Cancel pass could no longer find "Area 2" there.
  for (const char* end : {"?Cancel", "?OK"}) {
    // The items are emptied before each pass, so both start with no punch-list item, while the
    // prompt row is left alone. The loop reads until NEXT sets an error code, which also ends it
    // at once on the empty file of the first pass.
    rt::OPEN(kesdata::PDPUNCH_DECL);
    rt::SET(kesdata::PDPUNCH_DECL);
    for (rt::NEXT(kesdata::PDPUNCH_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::PDPUNCH_DECL)) support::DELETE(kesdata::PDPUNCH_DECL);
    rt::CLOSE(kesdata::PDPUNCH_DECL);
    op->check("?EditPrompts", true).set("?USD:U2", "Room").set("?PDP:ItemNumber", "1").set("?PDP:Description", "Fix")
        .press(end);
    run(kesm2::UpdatePunchList, abc::InsertRecord);
    EXPECT_EQ(promptRows(), (std::vector<std::string>{std::string("PDPunch:Area 1,") +
                                                      (end == std::string("?OK") ? "Room" : "Area 2") +
                                                      ",Area 3,Area 4,Area 5"}))
        << end;
  }
}

TEST_F(PunchList, OpeningTheListTwiceAddsNoDuplicateNames) {
  add(kesdata::PDPUNCH_DECL, [] {
    PDP.PunchID = 1;
    PDP.LoggedBy = "Ann Lee";
    PDP.InspectedBy = "ann";
  });
  add(kesdata::PDPUNCH_DECL, [] {
    PDP.PunchID = 2;
    PDP.InspectedBy = "Ann";
  });
  for (int i = 0; i < 2; ++i) {
    op->press("?Close");
    run(kesm2::BrowsePunchList);
  }
  // InspectedBy feeds the first list and LoggedBy the second. Item 2 has no LoggedBy, which gives
  // the one blank name; both items have an inspector, so that list has none. Capitals sort before
  // small letters, and "Ann" and "ann" stay apart.
  EXPECT_EQ(kesm2::InspectorQueue().names(), (std::vector<std::string>{"Ann", "ann"}));
  EXPECT_EQ(kesm2::UserNameQueue().names(), (std::vector<std::string>{"", "Ann Lee"}));
}

TEST_F(PunchList, APickedNameIsCutToTheFieldAndCancelLeavesTheField) {
  // The name is longer than the field: of its 50 letters LoggedBy keeps the first 30.
  const std::string longName(50, 'N');
  kesm2::UserNameQueue().add(longName);
  kesm2::InspectorQueue().add("Ivo");
  op->set("?PDP:InspectedBy", "Typed")
      .press("?LookupInspectedBy").expectWindow("Inspector Lookup").press("?Cancel")
      .expect("?PDP:InspectedBy", {{"value", "Typed"}})
      .press("?LookupLoggedBy").expectWindow("Logged by Lookup").press("?Select")
      .set("?PDP:ItemNumber", "1").set("?PDP:Description", "Fix").press("?OK");
  run(kesm2::UpdatePunchList, abc::InsertRecord);
  // The job is blank because the form was run directly and not from the list, which would have
  // handed it the selected job.
  EXPECT_EQ(items(), (std::vector<std::string>{"|1|" + std::string(30, 'N') + "|Typed"}));
}

TEST_F(PunchList, EntityLookupsOnlyCallTheLedgerModule) {
  // None of the three buttons gets an answer to play; the test only counts that each one reached
  // the ledger module.
  op->press("?LookupConsultant").press("?LookupContractor").press("?LookupSupplier").press("?Cancel");
  run(kesm2::UpdatePunchList, abc::InsertRecord);
  EXPECT_EQ(mods::entityLookups(), 3);
}

}  // namespace
