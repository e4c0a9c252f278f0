// The RFI register: the list of the chosen job, the parties and the carbon-copy list of the form.
#include "tests/projectdocs/fixture.h"

#include "kesm2/projectdocs/parties.h"
#include "kesm2/projectdocs/project_documents.h"

namespace {

using namespace projectdocstest;
using kesdata::PDR;

using RFIRegister = ProjectDocuments;

// Carbon copies are packed in entries of six characters: a type letter, then the ID right-aligned
// in five places. "S   12C  345" is thus S with ID 12 and C with ID 345, and the padding is part
// of the value.
void addRFI(rt::ULong id, const char* job, const char* number, const char* copies = "") {
  ProjectDocuments::add(kesdata::PDRFI_DECL, [=] {
    PDR.RecordID = id;
    PDR.JobID = job;
    PDR.Number = number;
    PDR.CarbonCopies = copies;
  });
}

// Joins each stored row as job, number, sender, sender type, recipient, recipient type, recipient
// ID and copies. Clipping makes blank text fields empty between the bars, but an unset recipient
// ID still shows as 0.
std::vector<std::string> stored() {
  return ProjectDocuments::rows(kesdata::PDRFI_DECL, [] {
    return PDR.JobID.clip() + "|" + PDR.Number.clip() + "|" + PDR.From.clip() + "|" + PDR.FromType.clip() + "|" +
           PDR.SentTo.clip() + "|" + PDR.SentToType.clip() + "|" + std::to_string(PDR.SentToID) + "|" +
           PDR.CarbonCopies.clip();
  });
}

TEST_F(RFIRegister, TheListShowsTheChosenJobsRFIsInTextOrder) {
  // The record IDs equal the numbers, so ID order would be 2, 9, 10, 100 and entry order 9, 10, 2,
  // 100. Neither matches the text order 10, 100, 2, 9 expected below.
  for (const char* n : {"9", "10", "2", "100"}) addRFI(static_cast<rt::ULong>(std::stoul(n)), "100", n);
  // These two rows belong to other jobs: a list that did not limit by job would show more than
  // four rows for job 100.
  addRFI(500, "200", "1");
  addRFI(501, "", "blank job");
  // The print runs over the limits row, which the print limits window makes.
  add(kesdata::POLIMITS_DECL, [] {
    kesdata::POL.LimitID = 1;
    kesdata::POL.Report = "Generate RFIs";
  });
  op->expectWindow("Requests For Information").expect("?Browse", {{"rows", 1}})
      .set("?SelectedJob", "100").expect("?SelectedJobName", {{"value", "Main Street"}}).expect("?Browse", {{"rows", 4}});
  // Printing each row in turn records its number as the report filter, so the recorded runs reveal
  // the order of the list.
  for (int row = 1; row <= 4; ++row) op->select("?Browse", row).press("?Print").idle().press("?CLOSE");
  op->press("?Close");
  run(kesm2::BrowseRFI);
  std::vector<std::string> printed;
  for (const auto& call : rfiPrints.runs) printed.push_back(call.reportFilter);
  EXPECT_EQ(printed, (std::vector<std::string>{"10", "100", "2", "9"}));
  // The filter must end blank, or the last number printed would narrow a later print to that one
  // RFI.
  EXPECT_EQ(kesdata::REPORTFILTER.clip(), "");
}

TEST_F(RFIRegister, ANewRFIBelongsToTheListsJobAndComesFromTheCompany) {
  // No step types the job or the sender, so both stored values must come from the list's choice
  // and the form's own defaults.
  op->set("?SelectedJob", "200").press("?Insert").expectWindow("Adding a Request for Information")
      .expect("?PDR:From", {{"value", "Kestrin Builders"}}).set("?PDR:Number", "1").press("?OK")
      .expect("?Browse", {{"rows", 1}}).press("?Close");
  run(kesm2::BrowseRFI);
  EXPECT_EQ(stored(), (std::vector<std::string>{"200|1|Kestrin Builders|O|||0|"}));
}

TEST_F(RFIRegister, CarbonCopiesOpenByNameAndSaveBackByteForByte) {
  addRFI(1, "100", "1", "S   12C  345V  404");  // vendor 404 no longer exists
  PDR.RecordID = 1;
  // The copy whose vendor is gone still counts as a row; dropping it here would lose its six
  // characters on OK.
  op->expectWindow("Changing a Request for Information").expect("?CopyList", {{"rows", 3}})
      .press("?OK");
  run(kesm2::UpdatePDRFI, abc::ChangeRecord);
  EXPECT_EQ(stored(), (std::vector<std::string>{"100|1|||||0|S   12C  345V  404"}));
}

TEST_F(RFIRegister, CarbonCopyNamesComeFromTheirRecordsAndAGoneOneIsBlank) {
  // The vendor read just before the missing one must not lend it its name.
  addRFI(1, "100", "1", "S   12V  404C  345O    0");
  PDR.RecordID = 1;
  op->expect("?CopyList", {{"rows", 4}});
  for (const char* name : {"Acme Supply", "", "Harbour Trust", "Kestrin Builders"}) op->selectText("?CopyList", name);
  op->press("?OK");
  run(kesm2::UpdatePDRFI, abc::ChangeRecord);
  using kesm2::projectdocs::PartyName;
  // S and V both look up vendors. V 404 follows a vendor that was found, so a name left over from
  // that read would show. C 12 is blank because 12 is a vendor's ID and no customer's, and X is no
  // known type.
  const std::pair<std::pair<char, rt::ULong>, const char*> names[] = {
      {{'S', 12}, "Acme Supply"}, {{'V', 404}, ""}, {{'V', 12}, "Acme Supply"}, {{'C', 345}, "Harbour Trust"},
      {{'C', 12}, ""},            {{'O', 0}, "Kestrin Builders"}, {{'X', 12}, ""},
  };
  for (const auto& [party, name] : names) EXPECT_EQ(PartyName(party.first, party.second), name) << party.first << party.second;
}

TEST_F(RFIRegister, RemovingEveryCopyStoresABlankField) {
  addRFI(1, "100", "1", "S   12C  345");
  PDR.RecordID = 1;
  // After the first removal the second copy moves up to row 1, so row 1 is selected again. The
  // third press meets an empty list and must change nothing.
  op->select("?CopyList", 1).press("?RemoveCopy").select("?CopyList", 1).press("?RemoveCopy")
      .expect("?CopyList", {{"rows", 0}}).press("?RemoveCopy").press("?OK");
  run(kesm2::UpdatePDRFI, abc::ChangeRecord);
  EXPECT_EQ(stored(), (std::vector<std::string>{"100|1|||||0|"}));
}

TEST_F(RFIRegister, PartiesAreChosenAndIDsThatDoNotFitAreRefused) {
  // The two IDs lie on either side of the copy limit: 70000 is above 65,535 but has five digits,
  // while 100000 needs a sixth.
  add(kesdata::APVENDOR_DECL, [] {
    kesdata::APV.VendorID = 70000;
    kesdata::APV.VendorName = "Wide Vendor";
  });
  add(kesdata::APVENDOR_DECL, [] {
    kesdata::APV.VendorID = 100000;
    kesdata::APV.VendorName = "Widest Vendor";
  });
  op->set("?PDR:Number", "1")
      // To: vendor 70000 does not fit the 16-bit ID; then customer 345 does.
      .press("?LookupTo").menu("Vendor").expectWindow("Browse the APVendor File").select("?Browse:1", 2).press("?Select")
      .answer("above 65,535", 1)
      .press("?LookupTo").menu("Customer").select("?Browse:1", 1).press("?Select")
      .expect("?PDR:SentTo", {{"value", "Harbour Trust"}})
      // Carbon copies: vendor 70000 fits five places, vendor 100000 does not.
      .press("?AddCopy").menu("Vendor").select("?Browse:1", 2).press("?Select")
      .press("?AddCopy").menu("Vendor").select("?Browse:1", 3).press("?Select").answer("above 99,999", 1)
      .press("?AddCopy").menu("Own Company")
      .expect("?CopyList", {{"rows", 2}}).press("?OK");
  run(kesm2::UpdatePDRFI, abc::InsertRecord);
  // The refused choices leave no trace. The job is blank because the form was run without the
  // list, and the own company is packed as O with ID 0 padded to five places.
  EXPECT_EQ(stored(), (std::vector<std::string>{"|1|Kestrin Builders|O|Harbour Trust|C|345|V70000O    0"}));
}

TEST_F(RFIRegister, AFiftyFirstCarbonCopyIsRefusedAtAdd) {
  std::string fifty;
  // Fifty entries of six characters make a field of 300.
  for (int i = 0; i < 50; ++i) fifty += "C  345";
  addRFI(1, "100", "1", fifty.c_str());
  PDR.RecordID = 1;
  // The refusal answers the button itself: no party menu comes first, and the fifty copies are
  // stored unchanged.
  op->expect("?CopyList", {{"rows", 50}}).press("?AddCopy").answer("at most 50 carbon copies", 1).press("?OK");
  run(kesm2::UpdatePDRFI, abc::ChangeRecord);
  EXPECT_EQ(stored(), (std::vector<std::string>{"100|1|||||0|" + fifty}));
}

}  // namespace

namespace {

TEST_F(RFIRegister, F2InAPartyOrDateFieldPressesTheButtonBesideIt) {
  op->key("F2", "?PDR:SentTo").dismissMenu().key("F2", "?PDR:RequiredBy").date("2020-03-20").press("?Cancel");
  run(kesm2::UpdatePDRFI, abc::InsertRecord);
  // Exactly two dialogs also means that Cancel asked nothing, although a date had been picked.
  ASSERT_EQ(op->dialogs().size(), 2u);
  EXPECT_EQ(op->dialogs()[0].request.kind, rt::DialogKind::Menu);
  EXPECT_EQ(op->dialogs()[1].request.kind, rt::DialogKind::Calendar);
  EXPECT_EQ(op->dialogs()[1].request.caption, "Select a Date");
}

}  // namespace
