// The file cabinet window on a small company: the attachment list of a selected record with what each
// document belongs to, the sort and the tags, the source record and its rights, add (attachment, note,
// the form that stored rows without completing), delete, drops and the e-mail of tagged documents.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kesm2/cabinet/cabinet_window.h"
#include "platform/classlib/window/windowmanager.h"
#include "platform/kesdata/queues.h"
#include "platform/kits/zip/zip_archive.h"
#include "platform/modules/browse/generic.h"
#include "platform/modules/libs/kesar.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/modules/libs/eml_message.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/ini/ini_file.h"
#include "tests/cabinet/fixture.h"
#include "tests/support/other_station.h"
#include "tests/support/sql.h"
#include "tests/support/fixture_writes.h"

namespace {

using namespace cabinettest;
using json = nlohmann::json;

// A form of another module, recorded: the request it was called with and the key in its buffer.
struct FormCalls {
  std::vector<std::string> calls;
};

class Window : public Cabinet {
 protected:
  void SetUp() override {
    Cabinet::SetUp();
    allRights();
    // The workstation's choices: everything listed, notes shown.
    ASSERT_TRUE(rt::putIni("Marrowell Kestrin", "FileCabinetRestraints", "111111", dir + "/Kestrin.ini").ok());
    smallCompany();
    for (const char* form : {"UPDATEAPVENDOR@F", "UPDATEPREMP@F", "UPDATEGLMASTER@F"}) {
      const std::string name = form;
      rt::registerExport(name, [this, name] {
        forms.calls.push_back(name + " " + std::to_string(kesdata::GLOBALREQUEST));
      });
    }
    rt::registerExport("UPDATEIMAGES@F", mods::UPDATEIMAGES);
    rt::registerExport("UPDATENOTES@F", [this] { noteForm(); });
    rt::registerExport("SENDEMAILMESSAGE@F", mods::SENDEMAILMESSAGE);
  }

  void TearDown() override {
    for (const char* e : {"UPDATEAPVENDOR@F", "UPDATEPREMP@F", "UPDATEGLMASTER@F", "UPDATEIMAGES@F",
                          "SENDEMAILMESSAGE@F", "UPDATENOTES@F"})
      rt::unregisterExport(e);
    Cabinet::TearDown();
  }

  // The window opens on the databases Vendors, Employees and the personal folder; this selects the vendor.
  void selectVendor() {
    op->expectWindow("File Cabinet").expand("?RELTREE", 1).select("?RELTREE", 2);
  }
  void run() {
    kesm2::cabinet::FileCabinet();
    op->finish();
  }
  static json row(const char* type, const char* file, const char* attachedTo, const char* caption, const char* path,
                  const char* tag = "1") {
    return json::array({tag, type, file, attachedTo, caption, "03/15/20", path});
  }

  // The vendor's three rows as the list shows them, with their tag icons.
  static json invoice(const char* tag = "1") {
    return row("PDF", "inv77.pdf", "Invoice INV-77", "", "C:\\docs\\inv77.pdf", tag);
  }
  static json w9(const char* tag = "1") { return row("PDF", "w9.pdf", "Vendor Record", "W-9", "w9.pdf", tag); }
  static json note(const char* tag = "1") {
    return row("Note", "Note entered by User: ZZZ", "Vendor Record", "Call", "Called about the W-9.", tag);
  }

  // The note form of KESMISC, recorded with the owner fields it was handed. Each call takes the next of
  // `noteHeadings`: blank, it is cancelled; otherwise it stores that heading (a new note numbered 2, by
  // the user, today, with `noteText`; a changed note gets the heading only) and completes.
  void noteForm() {
    using kesdata::NOTE;
    forms.calls.push_back("UPDATENOTES@F " + std::to_string(kesdata::GLOBALREQUEST) + " " + NOTE.FileName.clip() +
                          "|" + NOTE.EntityID.clip() + "|" + std::to_string(NOTE.VendorID));
    kesdata::GLOBALRESPONSE = 2;
    if (noteHeadings.empty()) return;
    const std::string heading = noteHeadings.front();
    noteHeadings.erase(noteHeadings.begin());
    if (heading.empty()) return;
    const bool opened = !rt::isOpen(kesdata::NOTES_DECL);
    if (opened) rt::OPEN(kesdata::NOTES_DECL);
    NOTE.Heading = heading;
    if (kesdata::GLOBALREQUEST == 1) {
      NOTE.RecordID = 2;
      NOTE.UserID = kesdata::USERID.view();
      NOTE.Date = kToday;
      NOTE.Note = noteText;
      support::ADD(kesdata::NOTES_DECL);
    } else {
      support::PUT(kesdata::NOTES_DECL);
    }
    if (rt::ErrorCode() == 0) kesdata::GLOBALRESPONSE = 1;
    if (opened) rt::CLOSE(kesdata::NOTES_DECL);
  }

  FormCalls forms;
  std::vector<std::string> noteHeadings;
  std::string noteText;
};

TEST_F(Window, ASelectedRecordListsItsDocumentsWithWhatTheyBelongTo) {
  selectVendor();
  op->expect("?IMAGELIST", {{"rows", json::array({invoice(), w9(), note()})}});
  op->expect("?INSERT", {{"disabled", false}}).expect("?DELETE", {{"disabled", false}});
  // The employee's timesheet document, by the timesheet's date.
  op->expand("?RELTREE", 3).select("?RELTREE", 4);
  op->expect("?IMAGELIST", {{"rows", json::array({row("TXT", "ts.txt", "Payroll 03/13/20", "", "ts.txt")})}});
  // A database row selects no owner: nothing to add to.
  op->select("?RELTREE", 1).expect("?IMAGELIST", {{"rows", 0}}).expect("?INSERT", {{"disabled", true}});
  op->press("?Close");
  run();
}

TEST_F(Window, ARowWhoseDocumentWentSinceTheIndexWasBuiltIsLeftOut) {
  kesm2::cabinet::AttachmentIndex index;
  kesm2::cabinet::IndexRow gone;
  gone.vendorId = 125;
  gone.imageId = 99;
  index.add(gone);
  kesm2::cabinet::IndexRow kept = gone;
  kept.imageId = 2;
  index.add(kept);
  const auto rows = kesm2::cabinet::listAttachments({"APVendor", 125, ""}, index, {}, "ADM");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].imageId, 2u);
}

TEST_F(Window, HeadersSortAndTheFirstColumnAndSpaceTag) {
  selectVendor();
  op->click("MouseLeft", "?IMAGELIST", 0, 3);
  op->expect("?IMAGELIST", {{"rows", json::array({invoice(), note(), w9()})}});
  op->click("MouseLeft", "?IMAGELIST", 0, 3);
  op->expect("?IMAGELIST", {{"selected", 3}});  // the first row's document, now last
  // Space on the last row tags it and stays there.
  op->select("?IMAGELIST", 3).key("Space", "?IMAGELIST").expect("?IMAGELIST", {{"selected", 3}});
  op->expect("?IMAGELIST", {{"rows", json::array({w9(), note(), invoice("2")})}});
  // The first column's header: a row is tagged, so all are untagged; then all are tagged.
  op->click("MouseLeft", "?IMAGELIST", 0, 1);
  op->expect("?IMAGELIST", {{"rows", json::array({w9(), note(), invoice()})}});
  op->click("MouseLeft", "?IMAGELIST", 0, 1);
  op->expect("?IMAGELIST", {{"rows", json::array({w9("2"), note("2"), invoice("2")})}});
  op->press("?Close");
  run();
}

TEST(AttachmentHeaders, DateTwiceThenCaptionResetsIt) {
  std::vector<kesm2::cabinet::AttachmentRow> rows(2);
  rows[0].date = 20;
  rows[0].imageId = 1;
  rows[1].date = 10;
  rows[1].imageId = 2;
  std::vector<std::string> headers;
  EXPECT_EQ(kesm2::cabinet::sortAttachments(rows, headers, 6, 1), 2);
  EXPECT_EQ(headers[3], "Date[+]");
  EXPECT_EQ(rows[0].date, 10);
  EXPECT_EQ(kesm2::cabinet::sortAttachments(rows, headers, 6, 2), 1);
  EXPECT_EQ(headers[3], "Date[-]");
  EXPECT_EQ(rows[0].date, 20);
  kesm2::cabinet::sortAttachments(rows, headers, 5, 1);
  EXPECT_EQ(headers, (std::vector<std::string>{"Filename", "Attached to:", "Caption[+]", "Date", "Path and Filename"}));
}

TEST_F(Window, TheSourceRecordOpensByTheAccessSettingAndTheUsersRights) {
  struct Case {
    int viewChange;
    const char* right;  // a right field set to 0 first, or ""
    int database;       // the database row expanded: 1 vendors, 2 employees, 3 ledger accounts
    bool executive;
    const char* dialog;  // the refusal, or "" when the form opens
    const char* call;    // the form called, or ""
  };
  const Case cases[] = {
      {1, "", 1, false, "", "UPDATEAPVENDOR@F 6"},
      {2, "", 1, false, "", "UPDATEAPVENDOR@F 2"},
      {2, "", 2, true, "", "UPDATEPREMP@F 2"},
      {1, "Right114", 3, false, "User ADM is not allowed to view GL Account Records.", ""},
      // The executive right counts only for an executive.
      {1, "Right288", 2, false, "", "UPDATEPREMP@F 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.viewChange) + " " + c.right);
    allRights();
    if (*c.right) right(c.right, "0");
    kesm2::cabinet::CabinetSettings s = kesm2::cabinet::startingSettings("111111", "");
    s.viewChange = static_cast<rt::Byte>(c.viewChange);
    kesm2::cabinet::setCabinetSettings(s);
    ASSERT_TRUE(kesm2::cabinet::saveCabinetSettings());
    setExecutive(7, c.executive ? 1 : 0);
    forms.calls.clear();
    op->expectWindow("File Cabinet").expand("?RELTREE", c.database).select("?RELTREE", c.database + 1);
    op->expect("?VIEW", {{"text", c.viewChange == 2 ? "Change Record" : "View Record"}}).press("?VIEW");
    if (*c.dialog) op->answer(c.dialog, 1);
    op->press("?Close");
    run();
    EXPECT_EQ(forms.calls, *c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
    if (*c.dialog) {
      EXPECT_EQ(op->dialogs().back().request.caption, "Insufficient Access Level");
    }
    scope.reset();  // the next run's operator: the old one leaves first
    putOperatorInForce();
  }
  // No access: the button is hidden.
  kesm2::cabinet::CabinetSettings s = kesm2::cabinet::cabinetSettings();
  s.viewChange = 0;
  kesm2::cabinet::setCabinetSettings(s);
  ASSERT_TRUE(kesm2::cabinet::saveCabinetSettings());
  op->expectWindow("File Cabinet").expect("?VIEW", {{"hidden", true}}).press("?Close");
  run();
}

TEST_F(Window, AnEmployeeMadeAnExecutiveWhileTheWindowIsOpenIsRefusedToAUserWithoutTheExecutiveRight) {
  // Without the executive right an executive is not listed; this one becomes one at another station
  // while the window shows him, by any executive flag but 0.
  // The employee's own form (the module's), which keeps the rule: it refuses and answers cancelled.
  right("Right288", "0");
  rt::unregisterExport("UPDATEPREMP@F");
  rt::registerExport("UPDATEPREMP@F", [] { mods::GenericUpdateForm(kesdata::PREMP_DECL, "UpdatePREmp"); });
  for (const rt::Byte flag : {rt::Byte{1}, rt::Byte{2}}) {
    SCOPED_TRACE(static_cast<int>(flag));
    auto watch = watchWindows();
    op->expectWindow("File Cabinet").expand("?RELTREE", 2).select("?RELTREE", 3);
    watch->lookNext([flag](rt::Window&) { setExecutive(7, flag); });
    kesdata::GLOBALRESPONSE = 0;
    op->press("?VIEW").answer("User ADM is not allowed to view this Executive Employee.", 1).press("?Close");
    run();
    EXPECT_EQ(op->dialogs().back().request.caption, "Insufficient Access Level");
    EXPECT_EQ(kesdata::GLOBALRESPONSE, abc::RequestCancelled);
    setExecutive(7, 0);  // the next run finds him as he was
  }
}

TEST_F(Window, InSettingsTheAccessAloneChangesTheButtonAndASortRebuildsTheTree) {
  selectVendor();
  op->press("?Settings").expectWindow("File Cabinet Settings for Ann Lee").set("?VIEWCHANGE", "2").press("?Close");
  op->expect("?VIEW", {{"text", "Change Record"}}).expect("?IMAGELIST", {{"rows", 3}});
  op->expect("?Building", {{"text", "Opening File Cabinet, please wait..."}});
  op->press("?Settings").expectWindow("File Cabinet Settings for Ann Lee").set("?JOBSORT", "1").press("?Close");
  op->expect("?Building", {{"text", "Rebuilding File Cabinet, please wait ..."}}).expect("?IMAGELIST", {{"rows", 0}});
  op->press("?Close");
  run();
}

TEST_F(Window, AddedAttachmentsAndTheFormThatStoredRowsWithoutCompleting) {
  // Notes shown: the question first; Cancel does nothing.
  selectVendor();
  op->press("?INSERT").answer("Insert an Attachment or a Note?", "&Cancel");
  // An attachment stored by the form: one more row.
  op->press("?INSERT").answer("Insert an Attachment or a Note?", "&Attachment");
  op->expectWindow("Adding an Attachment").set("?IMG:FileName", "/x/quote.pdf").set("?IMG:DocType", "PDF").press("?OK");
  op->expect("?IMAGELIST", {{"rows", 4}, {"selected", 4}});
  // Two rows stored, the form cancelled: both listed once, and the word is back to 0.
  op->press("?INSERT").answer("Insert an Attachment or a Note?", "&Attachment");
  op->expectWindow("Adding an Attachment").set("?IMG:FileName", "/x/a.pdf").press("?Next");
  op->set("?IMG:FileName", "/x/b.pdf").press("?Next").press("?Cancel");
  op->expect("?IMAGELIST", {{"rows", 6}}).press("?Close");
  run();
  EXPECT_EQ(kesdata::GLOBALREPORTLIMIT, 0u);
  EXPECT_EQ(rows(kesdata::IMAGES_DECL, [] { return kesdata::IMG.Type.clip(); }).size(), 7u);
}

TEST_F(Window, DeletingTheLastAttachmentUnmarksTheRecordAndAnAddMarksItAgain) {
  // Notes not shown: the employee's timesheet document is its only one.
  ASSERT_TRUE(rt::putIni("Marrowell Kestrin", "FileCabinetRestraints", "111110", dir + "/Kestrin.ini").ok());
  auto watch = watchWindows();
  std::vector<int> icons;  // the employee's tree row
  auto keep = [&](rt::Window& w) { icons.push_back(w.control("?RELTREE").rows.at(2).icon); };
  op->expectWindow("File Cabinet").expand("?RELTREE", 2).select("?RELTREE", 3);
  op->press("?DELETE").answer("Are you sure you want to delete the highlighted attachment?", "&Yes");
  watch->lookNext(keep);
  op->expect("?IMAGELIST", {{"rows", 0}}).expect("?IMAGE", {{"hidden", true}}).expect("?INSERT", {{"disabled", false}});
  // The record stays selected through a contract and expand of its branch: Add still adds to it and marks
  // it again, so that selecting it anew lists the new document.
  op->contract("?RELTREE", 2).expand("?RELTREE", 2);
  op->press("?INSERT").expectWindow("Adding an Attachment").set("?IMG:FileName", "/x/ts2.txt").press("?OK");
  watch->lookNext(keep);
  op->select("?RELTREE", 1).select("?RELTREE", 3).expect("?IMAGELIST", {{"rows", 1}});
  // Deleting it again: selected anew, the record has no documents, but it is the owner an Add adds to.
  op->press("?DELETE").answer("Are you sure you want to delete the highlighted attachment?", "&Yes");
  op->select("?RELTREE", 1).select("?RELTREE", 3).expect("?IMAGELIST", {{"rows", 0}});
  op->expect("?INSERT", {{"disabled", false}}).expect("?DELETE", {{"disabled", true}}).press("?Close");
  run();
  EXPECT_EQ(rows(kesdata::IMAGES_DECL, [] { return std::to_string(kesdata::IMG.RecordID); }),
            (std::vector<std::string>{"1", "2", "8"}));
  EXPECT_EQ(icons, (std::vector<int>{1, 2}));
}

TEST_F(Window, ARecordInASubFolderIsUnmarkedByItsLastDeleteAndMarkedAgainByAnAddAfterItsBranchWasReopened) {
  // Sixty customers: the customers' branch has letter sub-folders, and Acme 1 sits at level 3.
  for (int i = 1; i <= 60; ++i) {
    add(kesdata::ARCUST_DECL, [i] {
      kesdata::ARC.CustomerID = static_cast<rt::ULong>(i);
      kesdata::ARC.CustomerName = (i % 2 ? "Acme " : "Stone ") + std::to_string(i);
      kesdata::ARC.Active = 1;
    });
  }
  image(20, "ARCust", 1, "", "", "acme.pdf", "PDF");
  auto watch = watchWindows();
  // The third tree row: its text, level and icon (a record at level 3 without documents has icon 3, as
  // the tree's build gives it).
  std::vector<std::string> seen;
  auto keep = [&](rt::Window& w) {
    const rt::ListRow& r = w.control("?RELTREE").rows.at(2);
    seen.push_back(r.cells.at(0).text + " " + std::to_string(r.level) + " " + std::to_string(r.icon));
  };
  op->expectWindow("File Cabinet").expand("?RELTREE", 1).expand("?RELTREE", 2).select("?RELTREE", 3);
  watch->lookNext(keep);
  op->press("?DELETE").answer("Are you sure you want to delete the highlighted attachment?", "&Yes");
  watch->lookNext(keep);
  op->contract("?RELTREE", 1).expand("?RELTREE", 1).expand("?RELTREE", 2);
  watch->lookNext(keep);
  op->press("?INSERT").answer("Insert an Attachment or a Note?", "&Attachment");
  op->expectWindow("Adding an Attachment").set("?IMG:FileName", "/x/acme2.pdf").press("?OK");
  watch->lookNext(keep);
  op->expect("?IMAGELIST", {{"rows", 1}}).press("?Close");
  run();
  EXPECT_EQ(seen, (std::vector<std::string>{"Acme 1 (1) 3 2", "Acme 1 (1) 3 3", "Acme 1 (1) 3 3", "Acme 1 (1) 3 2"}));
}

TEST_F(Window, DropsNeedAnOwnerAndKeepEachFileWhole) {
  const std::string plain = file("in/plan.docx", "plan bytes");
  const std::string comma = file("in/a,b.txt", "comma bytes");
  op->expectWindow("File Cabinet").dropFiles("?IMAGELIST", {plain});
  op->answer("Please first select a database item for the attachment.", 1);
  op->expand("?RELTREE", 1).select("?RELTREE", 2).dropFiles("?IMAGELIST", {plain, comma});
  op->expect("?IMAGELIST", {{"rows", 5}, {"selected", 5}}).press("?Close");
  run();
  kits::ZipArchive archive(data + "/Doc000000.tps", kits::ZipArchive::Mode::Read);
  ASSERT_TRUE(archive.ok());
  EXPECT_EQ(archive.names(), (std::vector<std::string>{"00000009.DOCX", "00000010.TXT"}));
}

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(Window, TaggedDocumentsAreMailedFromCopiesOfTheirOwn) {
  // Two documents of the same short name from two folders, and the note, which carries nothing.
  const std::string one = file("a/w9.pdf", "first form");
  const std::string two = file("b/w9.pdf", "second form");
  rt::OPEN(kesdata::IMAGES_DECL);
  for (auto [id, path] : {std::pair<rt::Long, std::string>{1, one}, {2, two}}) {
    rt::CLEAR(kesdata::IMAGES_DECL);
    kesdata::IMG.RecordID = id;
    rt::GET(kesdata::IMG_Key::KeyRecordID);
    kesdata::IMG.FileName = path;
    support::PUT(kesdata::IMAGES_DECL);
  }
  rt::CLOSE(kesdata::IMAGES_DECL);
  selectVendor();
  op->press("?EMAIL").answer("Please tag one or more records to be attached|to your email.", 1);
  op->click("MouseLeft", "?IMAGELIST", 0, 1).press("?EMAIL");
  op->expectWindow("Send Message").set("?To", "ann@example.com").press("?Send");
  op->press("?Close");
  run();
  const std::string line = kesdata::RXQUEUE().rows().front().Line.clip();
  EXPECT_NE(line.find("|w9.pdf|w9 (2).pdf"), std::string::npos) << line;
  EXPECT_FALSE(std::filesystem::exists(line.substr(0, line.find('|')))) << "the copies' folder is removed";
  const std::string eml = slurp(mods::lastOutboxFile());
  EXPECT_NE(eml.find("filename=\"w9.pdf\""), std::string::npos);
  EXPECT_NE(eml.find("filename=\"w9 (2).pdf\""), std::string::npos);
  EXPECT_NE(eml.find(mods::base64Encode("first form")), std::string::npos);
  EXPECT_NE(eml.find(mods::base64Encode("second form")), std::string::npos);
  EXPECT_EQ(slurp(one), "first form");
  EXPECT_EQ(slurp(two), "second form");
}

TEST_F(Window, OneTaggedDocumentIsHandedOverByItsFullPath) {
  const std::string one = file("a/w9.pdf", "first form");
  rt::OPEN(kesdata::IMAGES_DECL);
  rt::CLEAR(kesdata::IMAGES_DECL);
  kesdata::IMG.RecordID = 2;
  rt::GET(kesdata::IMG_Key::KeyRecordID);
  kesdata::IMG.FileName = one;
  support::PUT(kesdata::IMAGES_DECL);
  rt::CLOSE(kesdata::IMAGES_DECL);
  selectVendor();
  op->select("?IMAGELIST", 2).press("?TagUntag").press("?EMAIL");
  op->expectWindow("Send Message").press("?Cancel").press("?Close");
  run();
  const std::string line = kesdata::RXQUEUE().rows().front().Line.clip();
  EXPECT_EQ(line.find('|'), std::string::npos) << line;
  EXPECT_EQ(std::filesystem::path(line).filename(), "w9.pdf");
}

TEST_F(Window, ClosingWritesTheSettingsRow) {
  op->expectWindow("File Cabinet").check("?INCLUDEEMPTY", false).press("?Close");
  run();
  ASSERT_TRUE(kesm2::cabinet::loadCabinetSettings());
  EXPECT_EQ(kesm2::cabinet::cabinetSettings().includeEmpty, 0);
}

TEST_F(Window, ChangeWritesWhatTheFormStoredIntoTheRowAndADoubleClickChangesToo) {
  selectVendor();
  op->select("?IMAGELIST", 2).press("?CHANGE").expectWindow("Changing an Attachment");
  op->set("?IMG:Caption", "W-9 for 2020").set("?IMG:FileName", "C:\\forms\\w9-2020.pdf").press("?OK");
  const json changed = row("PDF", "w9-2020.pdf", "Vendor Record", "W-9 for 2020", "C:\\forms\\w9-2020.pdf");
  op->expect("?IMAGELIST", {{"rows", json::array({invoice(), changed, note()})}, {"selected", 2}});
  // A double click changes too; a cancelled form changes nothing.
  op->doubleClick("?IMAGELIST", 1).expectWindow("Changing an Attachment").set("?IMG:Caption", "typed").press("?Cancel");
  op->expect("?IMAGELIST", {{"rows", json::array({invoice(), changed, note()})}});
  // A note: its heading, and the date and user in place of its text.
  noteHeadings = {"Called back"};
  op->select("?IMAGELIST", 3).press("?CHANGE");
  op->expect("?IMAGELIST", {{"rows", json::array({invoice(), changed,
                                                  row("Note", "Note entered by User: ZZZ", "Vendor Record", "Called back",
                                                      "03/15/20 - User: ZZZ")})}});
  op->expect("?LOC:NOTE", {{"text", "Called about the W-9."}, {"hidden", false}}).press("?Close");
  run();
  EXPECT_EQ(forms.calls, std::vector<std::string>{"UPDATENOTES@F 2 ||125"});
  EXPECT_EQ(rows(kesdata::IMAGES_DECL, [] { return kesdata::IMG.Caption.clip() + "|" + kesdata::IMG.FileName.clip(); })[1],
            "W-9 for 2020|C:\\forms\\w9-2020.pdf");
  EXPECT_EQ(rows(kesdata::NOTES_DECL, [] { return kesdata::NOTE.Heading.clip(); }), std::vector<std::string>{"Called back"});
}

// An attachment changed while another station saves or deletes it: the form's OK writes nothing and shows
// the row on file with the caption typed kept on it, and its next OK stores both; a row deleted meanwhile
// is said to be deleted, under the same caption.
TEST_F(Window, AnAttachmentChangedBesideAnotherStationsSaveKeepsBoth) {
  struct Case {
    const char* name;
    const char* theirs;
    const char* refusal;
    const char* after;   // the form's button after the refusal
    const char* stored;  // Caption|DocType of the W-9's row, or "" when it is gone
  };
  const Case cases[] = {
      {"their type, my caption", "UPDATE IMAGES SET DocType='TAX', _rev=_rev+1",
       "This record was changed by another station. Those changes will now be displayed.||Your own changes are kept with them.",
       "?OK", "W-9 for 2020|TAX"},
      {"deleted there", "DELETE FROM IMAGES", "This record was deleted by another station.", "?Cancel", ""},
  };
  op.reset();
  scope.reset();
  const std::string w9 = " WHERE RecordID=" + support::sqlValue("SELECT RecordID FROM IMAGES WHERE trim(Caption)='W-9'");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto ran = support::runBesideStation(
        {{support::titled("Changing an Attachment"), [&] { support::sqlValue(c.theirs + w9); }}},
        [&](rt::ScriptedOperator& s) {
          s.expectWindow("File Cabinet").expand("?RELTREE", 1).select("?RELTREE", 2);
          s.select("?IMAGELIST", 2).press("?CHANGE").expectWindow("Changing an Attachment");
          s.set("?IMG:Caption", "W-9 for 2020").press("?OK").answer("another station", "default");
          s.press(c.after).press("?Close");
        },
        [] { kesm2::cabinet::FileCabinet(); });
    ASSERT_EQ(ran->dialogs().size(), 1u);
    EXPECT_EQ(ran->dialogs()[0].request.caption, "Record Was Not Updated");
    EXPECT_EQ(ran->dialogs()[0].request.text, c.refusal);
    EXPECT_EQ(support::sqlValue("SELECT ifnull((SELECT trim(Caption)||'|'||trim(DocType) FROM IMAGES" + w9 + "), '')"), c.stored);
    support::sqlValue("UPDATE IMAGES SET Caption='W-9', DocType='PDF'" + w9);
  }
}

// A document or a note is deleted as the list showed it: one another station changed after the list read
// it, or while the question is open, is not deleted ("This record was changed by another station. Those
// changes will now be displayed.", the list read again shows it as it is); one it deleted is said to be
// gone, before the question when it went before, and the list read again leaves it out.
TEST_F(Window, ADeleteActsOnTheRowAsTheListShowedIt) {
  const std::string changed = "This record was changed by another station. Those changes will now be displayed.";
  const std::string gone = "This record was deleted by another station.";
  const json taxW9 = row("TAX", "w9.pdf", "Vendor Record", "W-9", "w9.pdf");
  const json calledBack = row("Note", "Note entered by User: ZZZ", "Vendor Record", "Called back", "Called about the W-9.");
  struct Case {
    const char* name;
    int row;                   // the list's row deleted
    std::string theirs;        // the other station's write of its record
    bool whileAsked;           // else once the list shows the row highlighted
    const std::string& said;
    json listed;               // the list afterwards
    const char* left;          // the W-9's type and the note's heading by SQL afterwards
    std::string restore;       // what puts the record back as it was
  };
  const Case cases[] = {
      {"the W-9's type first", 2, "UPDATE IMAGES SET DocType='TAX', _rev=_rev+1 WHERE RecordID=2", false, changed,
       json::array({invoice(), taxW9, note()}), "TAX|Call", "UPDATE IMAGES SET DocType='PDF' WHERE RecordID=2"},
      {"the W-9's type while asked", 2, "UPDATE IMAGES SET DocType='TAX', _rev=_rev+1 WHERE RecordID=2", true, changed,
       json::array({invoice(), taxW9, note()}), "TAX|Call", "UPDATE IMAGES SET DocType='PDF' WHERE RecordID=2"},
      {"the note's heading first", 3, "UPDATE NOTES SET Heading='Called back', _rev=_rev+1 WHERE RecordID=1", false, changed,
       json::array({invoice(), w9(), calledBack}), "PDF|Called back", "UPDATE NOTES SET Heading='Call' WHERE RecordID=1"},
      {"the W-9 deleted first", 2, "DELETE FROM IMAGES WHERE RecordID=2", false, gone, json::array({invoice(), note()}),
       "|Call", ""},
      {"the note deleted while asked", 2, "DELETE FROM NOTES WHERE RecordID=1", true, gone, json::array({invoice()}), "|", ""},
  };
  op.reset();
  scope.reset();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ran = std::make_shared<support::OtherStationOperator>();
    const auto theirs = [&c] { support::sqlValue(c.theirs); };
    if (c.whileAsked) {
      ran->whileAsked.emplace_back("Are you sure", theirs);
    } else {
      ran->writes.push_back({[&c](const rt::Window& w) {
                               const rt::Control* list = w.find("?IMAGELIST");
                               return list && list->selected == c.row && list->rows.size() > 1;
                             },
                             theirs});
    }
    ran->expectWindow("File Cabinet").expand("?RELTREE", 1).select("?RELTREE", 2).select("?IMAGELIST", c.row).press("?DELETE");
    const bool asked = c.whileAsked || &c.said == &changed;
    if (asked) ran->answer("Are you sure you want to delete the highlighted", "&Yes");
    ran->answer(c.said, "default").expect("?IMAGELIST", {{"rows", c.listed}}).press("?Close");
    {
      rt::OperatorScope running(ran);
      kesm2::cabinet::FileCabinet();
    }
    ran->finish();
    ASSERT_EQ(ran->dialogs().size(), asked ? 2u : 1u);
    EXPECT_EQ(ran->dialogs().back().request.caption, "Record Was Not Updated");
    EXPECT_EQ(ran->dialogs().back().request.text, c.said);
    EXPECT_EQ(support::sqlValue("SELECT ifnull((SELECT trim(DocType) FROM IMAGES WHERE RecordID=2), '') || '|' || "
                                "ifnull((SELECT trim(Heading) FROM NOTES WHERE RecordID=1), '')"),
              c.left);
    if (!c.restore.empty()) support::sqlValue(c.restore);
  }
}

TEST_F(Window, ANoteAddedToALedgerAccountIsListedAndListedAgainWhenTheAccountIsSelectedAnew) {
  op->expectWindow("File Cabinet").expand("?RELTREE", 3).select("?RELTREE", 4);
  const json bank = row("PDF", "bank.pdf", "GL Account Record", "", "bank.pdf");
  op->expect("?IMAGELIST", {{"rows", json::array({bank})}});
  // Cancelled: nothing listed.
  noteHeadings = {"", "Reconciled"};
  noteText = "Bank statement reconciled.";
  op->press("?INSERT").answer("Insert an Attachment or a Note?", "&Note");
  op->expect("?IMAGELIST", {{"rows", 1}});
  op->press("?INSERT").answer("Insert an Attachment or a Note?", "&Note");
  op->expect("?IMAGELIST",
             {{"rows", json::array({bank, row("Note", "", "GL Account Record", "Reconciled", "User: ADM")})}, {"selected", 2}});
  op->expect("?LOC:NOTE", {{"text", "Bank statement reconciled."}, {"hidden", false}});
  op->select("?RELTREE", 1).select("?RELTREE", 4);
  op->expect("?IMAGELIST", {{"rows", json::array({bank, row("Note", "Note entered by Ann Lee", "GL Account Record",
                                                              "Reconciled", "Bank statement reconciled.")})}});
  op->press("?Close");
  run();
  EXPECT_EQ(forms.calls, (std::vector<std::string>{"UPDATENOTES@F 1 GLMaster|1000|0", "UPDATENOTES@F 1 GLMaster|1000|0"}));
}

TEST_F(Window, AFormThatStoredRowsBeforeCompletingListsThemAll) {
  ASSERT_TRUE(rt::putIni("Marrowell Kestrin", "FileCabinetRestraints", "111110", dir + "/Kestrin.ini").ok());
  selectVendor();
  op->press("?INSERT").expectWindow("Adding an Attachment").set("?IMG:FileName", "/x/a.pdf").press("?Next");
  op->set("?IMG:FileName", "/x/b.pdf").press("?OK");
  const json a = row("", "a.pdf", "Vendor Record", "Vendor (125) Ace Supply", "/x/a.pdf");
  const json b = row("", "b.pdf", "Vendor Record", "Vendor (125) Ace Supply", "/x/b.pdf");
  op->expect("?IMAGELIST", {{"rows", json::array({invoice(), w9(), a, b})}, {"selected", 4}});
  // Both are in the index: selected anew, the vendor lists them still.
  op->select("?RELTREE", 1).select("?RELTREE", 2).expect("?IMAGELIST", {{"rows", json::array({invoice(), w9(), a, b})}});
  op->press("?Close");
  run();
}

TEST_F(Window, ASourceRecordRemovedMeanwhileIsSaidAndNoFormOpens) {
  auto watch = watchWindows();
  selectVendor();
  watch->lookNext([](rt::Window&) {
    rt::OPEN(kesdata::APVENDOR_DECL);
    rt::CLEAR(kesdata::APVENDOR_DECL);
    kesdata::APV.VendorID = 125;
    rt::GET(kesdata::APV_Key::KeyVendorID);
    support::DELETE(kesdata::APVENDOR_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
    rt::CLOSE(kesdata::APVENDOR_DECL);
  });
  op->press("?VIEW").answer("The record this document belongs to could not be read", 1).press("?Close");
  run();
  EXPECT_TRUE(forms.calls.empty());
}

TEST_F(Window, ExpandAllOpensEveryBranchContractAllClosesThemAndFocusComingBackKeepsBoth) {
  auto watch = watchWindows();
  std::vector<json> trees;
  auto keep = [&](rt::Window& w) { trees.push_back(w.snapshot()["controls"][static_cast<std::size_t>(w.number("?RELTREE") - 1)]); };
  op->expectWindow("File Cabinet").press("?ExpandAll");
  watch->lookNext(keep);
  // The employee selected, then a form over the window: when it closes, the window has the focus
  // again and refreshes its tree, the same rows expanded and the same record selected.
  op->select("?RELTREE", 4);
  op->press("?INSERT").answer("Insert an Attachment or a Note?", "&Attachment");
  op->expectWindow("Adding an Attachment").press("?Cancel");
  watch->lookNext(keep);
  op->expect("?IMAGELIST", {{"rows", json::array({row("TXT", "ts.txt", "Payroll 03/13/20", "", "ts.txt")})}});
  op->press("?ContractAll");
  watch->lookNext(keep);
  op->press("?Close");
  run();
  ASSERT_EQ(trees.size(), 3u);
  auto node = [](const char* text, int icon, int level) {
    return json{{"cells", json::array({text})}, {"icon", icon}, {"level", level}};
  };
  EXPECT_EQ(trees[0]["rows"], json::array({node("Vendors", 4, 1), node("Ace Supply (125)", 2, 2),
                                           node("Employees", 4, 1), node("Lee, Bo (7)", 2, 2),
                                           node("GL Accounts", 4, 1), node("1000 - Cash", 2, 2),
                                           node("Personal Folder", 4, 1), node("Ann Lee, Bookkeeper", 1, 2)}));
  EXPECT_EQ(trees[1]["rows"], trees[0]["rows"]);
  EXPECT_EQ(trees[1]["selected"], 4);
  EXPECT_EQ(trees[2]["rows"], json::array({node("Vendors", 4, -1), node("Employees", 4, -1),
                                           node("GL Accounts", 4, -1), node("Personal Folder", 4, -1)}));
}

}  // namespace
