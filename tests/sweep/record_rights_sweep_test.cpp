// The stand-in forms and lists of the module libraries, found from the whole registry by what they do,
// each keep the rights of the records they open, whoever opens them (a drill-down, the file cabinet, a
// script) and to whatever end (to view, change or add). Every export is run by its name as a user with
// every right (ADM): one whose own window shows the fields of a record of a file ("?APV:VendorID") is a
// form over that file, one whose own window is the list of a file's records ("Browse the JCHeader File")
// is a list over it, and one that tells even ADM that no right is declared for its file is a stand-in
// over a file nobody has classified, which fails the test. Each form is then run by a user without any
// right (VEW), to view, to change and to add, by a user with only the rights that guard its file,
// and by one with every right but those; each list the same, to pick a record. A list is a pick list:
// the records of a kind it names to every user (an executive's not, which the payroll rights sweep
// judges), and the kind's right is asked when one is opened; a payroll setup table's records it lists
// only with the payroll setup right.
//
// The rights are the suite's access bytes, written here as literals, never read from the table the forms
// read: the file
// cabinet's bytes (168 vendors, 212 customers, 261 employees and 288 for an executive's, 472 contacts,
// 308 jobs, 349 equipment, 381 and 382 items, 114 ledger accounts; a document or a note by its owner),
// the payroll setup right (byte 475) of the payroll setup hub's windows for the tables they edit, and the
// files open to every user. A file a form or list is found over and this table does not name fails the
// test: its rights have to be settled and written here first.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/kesdata/company.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/files/apvendor.h"
#include "platform/kesdata/files/glbank.h"
#include "platform/kesdata/files/glmaster.h"
#include "platform/kesdata/files/images.h"
#include "platform/kesdata/files/notes.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/setup_rights.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/window.h"
#include "tests/support/company.h"
#include "tests/support/export_sweep.h"
#include "tests/support/scripted_run.h"
#include "tests/support/sql.h"
#include "tests/sweep/library_run.h"
#include "tests/support/fixture_writes.h"
#include "tests/support/replaced_export.h"

namespace record_rights_sweep {
namespace {

// How the records of a file are guarded.
enum class Guard {
  Kind,          // a kind's right bytes (the file cabinet's), the record's own or its owner's
  PayrollSetup,  // the payroll setup right of the payroll setup hub's windows
  Everyone,      // open to every user
};

struct FileRight {
  const char* file;
  Guard guard;
  std::vector<int> rights;  // the bytes that open the record loaded below
  const char* kind = "";    // Kind: as the refusal names it ("... is not allowed to view Vendor Records.")
  bool viewOnly = false;    // shown, never rewritten (a posted record; a dictionary no stand-in changes)
};

constexpr int kPayrollSetupRight = 475;

// clang-format off
const FileRight kFileRights[] = {
    {"APVENDOR", Guard::Kind, {168}, "Vendor"},    {"APINV", Guard::Kind, {168}, "Vendor", true},
    {"POMASTER", Guard::Kind, {168}, "Vendor"},
    {"ARCUST", Guard::Kind, {212}, "Customer"},    {"ARINV", Guard::Kind, {212}, "Customer", true},
    {"ARRCPT", Guard::Kind, {212}, "Customer", true}, {"ARSHIPTO", Guard::Kind, {212}, "Customer"},
    {"ORHEADER", Guard::Kind, {212}, "Customer"},  {"ORQHEAD", Guard::Kind, {212}, "Customer"},
    {"CMMASTER", Guard::Kind, {472}, "Contact"},   {"CMACT", Guard::Kind, {472}, "Contact"},
    // The sample's first employee is an executive: his records open with the executive right too.
    {"PREMP", Guard::Kind, {261, 288}, "Employee"}, {"PRTRANS", Guard::Kind, {261, 288}, "Employee", true},
    {"PRPRIOR", Guard::Kind, {261, 288}, "Employee"}, {"PRPRIORS", Guard::Kind, {261, 288}, "Employee"},
    {"PRPRIORL", Guard::Kind, {261, 288}, "Employee"}, {"PRPRIORD", Guard::Kind, {261, 288}, "Employee"},
    {"PRTIMHD", Guard::Kind, {261, 288}, "Employee"}, {"PRUNTRAN", Guard::Kind, {261, 288}, "Employee", true},
    {"JCHEADER", Guard::Kind, {308}, "Job"},       {"JCCOST", Guard::Kind, {308}, "Job"},
    {"JCCOH", Guard::Kind, {308}, "Job"},
    {"EQHEADER", Guard::Kind, {349}, "Equipment"}, {"EQCOST", Guard::Kind, {349}, "Equipment"},
    {"INMASTER", Guard::Kind, {381, 382}, "Item"},
    {"GLMASTER", Guard::Kind, {114}, "GL Account"}, {"GLTRANS", Guard::Kind, {114}, "GL Account", true},
    {"GLBANK", Guard::Kind, {114}, "GL Account"},  // a checking account's bank details
    {"NOTES", Guard::Kind, {168}, "Vendor"},   // the sample's first note is written on a vendor
    {"IMAGES", Guard::Kind, {168}, "Vendor"},  // the attachment loaded below is vendor 1's
    // The tables the payroll setup hub's windows edit: deductions, other pay types, federal,
    // state and local taxes, fringe benefits, unions and their pay tables.
    {"PRDED", Guard::PayrollSetup, {kPayrollSetupRight}},    {"PROTHER", Guard::PayrollSetup, {kPayrollSetupRight}},
    {"PRSTATE", Guard::PayrollSetup, {kPayrollSetupRight}},  {"PRLOCAL", Guard::PayrollSetup, {kPayrollSetupRight}},
    {"PRTAXTBL", Guard::PayrollSetup, {kPayrollSetupRight}}, {"PRFRINGE", Guard::PayrollSetup, {kPayrollSetupRight}},
    {"PRUNHD", Guard::PayrollSetup, {kPayrollSetupRight}},   {"PRUNTABL", Guard::PayrollSetup, {kPayrollSetupRight}},
    {"PRUNDET", Guard::PayrollSetup, {kPayrollSetupRight}},
    // Open to every user: the stored criteria of the reports, which the limits windows of every user's
    // views and favourites edit; the post log its view's drill-down shows; the
    // dictionaries and lookups the filters, option windows and drill-downs show and pick from, which no
    // stand-in changes.
    {"GLLIMITS", Guard::Everyone, {}},       {"JCLIMITS", Guard::Everyone, {}},
    {"POSTLOG", Guard::Everyone, {}, "", true},
    {"JCCODE", Guard::Everyone, {}, "", true}, {"EQCODE", Guard::Everyone, {}, "", true},
    {"GLFISCAL", Guard::Everyone, {}, "", true}, {"GLGROUP", Guard::Everyone, {}, "", true},
    {"APBATCH", Guard::Everyone, {}, "", true},
};
// clang-format on

// The refusals: of a kind, of the payroll setup right, of a file no right is declared for.
constexpr const char* kRecordRightCaption = "Insufficient Access Level";
constexpr const char* kSetupRefusal = "This user does not have a sufficient access level to work with these setup options.";
constexpr const char* kSetupCaption = "Insufficient User Access Level";
constexpr const char* kUndeclared = "no right is declared for them.";

const FileRight* fileRightOf(std::string_view label) {
  for (const FileRight& f : kFileRights)
    if (rt::equalNoCase(f.file, label)) return &f;
  return nullptr;
}

// The windows of this library's own found showing or listing a record: they are no stand-ins, and their
// rights are judged elsewhere. The setup windows (the "setup" family, and the payroll
// check's copies in the company record) keep the rights of the hubs' buttons, which the setup
// doors test judges.
const std::set<std::string> kOwnWindows = {
    "SETUPCOPIESPR@F",
    "SELECTREPORTFIELDS@F", "GETLOGOFILE@F",  // a view's definition and logo: the view doors sweep
    "BROWSESUBMITTALS@F", "LIMITPRINTRFIS@F",  // the project documents, open to every user
    "UPDATETAXSTATES@F",                       // a state's sales-tax rate, open to every user
};

// Stand-ins that stand behind the right of the setup window that opens them, before their file's: the
// payroll module's direct deposit of an employee, which the direct-deposit settings open.
const std::map<std::string, int> kDoorRights = {{"UPDATEDIRECTDEPOSIT@F", kPayrollSetupRight}};

// The file whose fields a window shows ("?APV:VendorID"); nullptr when none.
const rt::FileDecl* fileShown(const rt::Window& w) {
  for (const auto& c : w.controls()) {
    const std::string& equate = c->equate();
    const std::size_t colon = equate.find(':');
    if (equate.size() < 2 || equate[0] != '?' || colon == std::string::npos) continue;
    if (const rt::FileDecl* file = kesdata::findFile(equate.substr(1, colon - 1))) return file;
  }
  return nullptr;
}

// The file a list of records shows by its title ("Browse the JCHeader File"); nullptr when none.
const rt::FileDecl* fileListed(const rt::Window& w) {
  const std::string title = w.title;
  if (!title.starts_with("Browse the ") || !title.ends_with(" File")) return nullptr;
  const std::string name = title.substr(11, title.size() - 16);
  for (const rt::FileDecl* f : kesdata::allFiles())
    if (rt::equalNoCase(std::string(f->fileName).substr(0, std::string(f->fileName).rfind('.')), name)) return f;
  return nullptr;
}

// Every file of the table above holding its first record of the sample (the attachment vendor 1's, and so
// is the attachment handed over to be added).
void loadRecords() {
  for (const rt::FileDecl* f : kesdata::allFiles()) rt::CLEAR(*f);
  for (const FileRight& k : kFileRights) {
    const rt::FileDecl& file = *kesdata::findFile(k.file);
    rt::OPEN(file);
    rt::SET(file);
    rt::NEXT(file);
    if (rt::ErrorCode() != 0) rt::CLEAR(file);
    rt::CLOSE(file);
    rt::clearError();
  }
  // An attachment of the first vendor (added by the test), read as the file cabinet reads the one it changes.
  rt::OPEN(kesdata::IMAGES_DECL);
  rt::CLEAR(kesdata::IMAGES_DECL);
  kesdata::IMG.Type = "APVendor";
  kesdata::IMG.NumericID = 1;
  rt::SET(kesdata::IMG_Key::KeyTypeNumericID, kesdata::IMG_Key::KeyTypeNumericID);
  rt::NEXT(kesdata::IMAGES_DECL);
  if (rt::ErrorCode() != 0 || kesdata::IMG.Type != "APVendor" || kesdata::IMG.NumericID != 1) {
    rt::CLEAR(kesdata::IMAGES_DECL);
    kesdata::IMG.Type = "APVendor";
    kesdata::IMG.NumericID = 1;
  }
  rt::CLOSE(kesdata::IMAGES_DECL);
  rt::clearError();
  kesdata::PDFFILENAME = "APVendor       Vendor (1) Acme Supply";
  kesdata::DECIMALVARIABLE = rt::Decimal(1);
}

// Sets the user's right bytes: those listed to `listed`, every other to `others`.
void setRights(std::string_view user, const std::vector<int>& rights, bool listed, bool others) {
  rt::OPEN(kesdata::USERFILE_DECL);
  rt::CLEAR(kesdata::USERFILE_DECL);
  kesdata::USR.UserID = user;
  rt::GET(kesdata::USR_Key::KeyUserID);
  ASSERT_EQ(rt::ErrorCode(), 0) << user;
  for (const rt::FieldInfo& f : kesdata::USERFILE_DECL.layout.fields()) {
    if (!f.name.starts_with("Right")) continue;
    const int byte = std::stoi(std::string(f.name.substr(5)));
    const bool named = std::find(rights.begin(), rights.end(), byte) != rights.end();
    rt::FieldRef(f, kesdata::USERFILE_DECL.buffer()).setNumber((named ? listed : others) ? 1 : 0);
  }
  support::PUT(kesdata::USERFILE_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
  rt::CLOSE(kesdata::USERFILE_DECL);
}

// What one run of an export showed.
struct DoorRun {
  std::vector<std::string> windows;
  const rt::FileDecl* shown = nullptr;   // the file whose record its own window showed
  const rt::FileDecl* listed = nullptr;  // the file whose records its own window listed
  std::string ownTitle;
  bool ownReadOnly = true;  // every entry of its own window read-only
  std::vector<std::pair<std::string, std::string>> messages;  // text, caption
  int response = 0;
};

class RecordRightsSweep : public sweep_support::SampleSweep {
 protected:
  RecordRightsSweep() : sweep_support::SampleSweep("record-rights") {}

  // Runs the export as `user` asking `request` of the record in its file's buffer.
  DoorRun run(const std::string& name, const std::string& user, int request, bool pressOk = false) {
    DoorRun seen;
    support::ExportSweep sweep;
    sweep.deepest = 0;
    sweep.actions = 40;
    bool okPressed = false, looked = false;
    sweep.visit = [&](const rt::Window& w, int depth) {
      if (depth != 0 || looked) return;
      looked = true;
      seen.shown = fileShown(w);
      seen.listed = fileListed(w);
      seen.ownTitle = w.title;
      for (const auto& c : w.controls())
        if (c->kind() == rt::ControlKind::Entry && !c->hidden && !c->readOnly) seen.ownReadOnly = false;
    };
    sweep.act = [&](rt::Window& w, int depth) -> std::optional<rt::UserAction> {
      if (!pressOk || depth != 0 || okPressed || !w.find("?OK")) return std::nullopt;
      okPressed = true;
      return rt::UserAction{.kind = rt::UserAction::Kind::Press, .control = "?OK"};
    };
    sweep.dialog = [&](const rt::DialogRequest& d) { seen.messages.emplace_back(d.text, d.caption); };
    const support::SweptRun swept = sweep_support::runInLibrary(name, user, globals_, sweep, [&] {
      loadRecords();
      kesdata::GLOBALREQUEST = static_cast<rt::Byte>(request);
    });
    seen.response = kesdata::GLOBALRESPONSE;
    seen.windows = swept.windows;
    for (const std::string& f : swept.failures) ADD_FAILURE() << name << ": " << f;
    return seen;
  }

  // Every row of every table but the users' (whose rights the test sets), as the database holds them, by
  // table.
  static support::TableImages everyRow() {
    return support::tableImages([](const std::string& table) {
      return table == kesdata::USERFILE_DECL.label || !sweep_support::companyFileTable(table) ? std::string() : "SELECT * FROM \"" + table + "\"";
    });
  }

};

// A stand-in door found: the export, its file, and whether it lists the file's records (else it opens one).
struct Door {
  std::string name;
  const rt::FileDecl* file;
  bool list;
};

TEST_F(RecordRightsSweep, EveryStandInKeepsTheRightsOfItsFileForEveryUserAndRequest) {
  addUser("ONE", "Only", "These");  // holds only the rights that guard a file
  addUser("BUT", "All", "ButThese");  // holds every right but those
  support::addRecord(kesdata::GLBANK_DECL, [] { kesdata::GLBK.AccountNumber = "10000000"; });  // the cash account's bank
  support::addRecord(kesdata::IMAGES_DECL, [] {  // a document of the first vendor
    rt::AUTOINC(kesdata::IMAGES_DECL);
    kesdata::IMG.Type = "APVendor";
    kesdata::IMG.NumericID = 1;
    kesdata::IMG.Caption = "Terms";
  });
  std::set<std::string> setupWindows;
  for (const rt::ExportInfo& e : rt::familyExports("setup")) setupWindows.insert(e.name);

  // The doors, by what they do: run by ADM to change the record in the buffer, their own window shows it
  // or lists the file's records. A bare name that is the same as an export's "@F" is the same door.
  std::vector<Door> doors;
  for (const rt::ExportInfo& e : rt::allExports()) {
    if (e.name.starts_with("KESM2:") || e.summary.starts_with("the same as ")) continue;
    const DoorRun seen = run(e.name, "ADM", 2);
    for (const auto& [text, caption] : seen.messages)
      EXPECT_FALSE(text.ends_with(kUndeclared)) << e.name << " is over a file whose rights nobody declared: " << text;
    const rt::FileDecl* file = seen.listed ? seen.listed : seen.shown;
    if (!file || kOwnWindows.contains(e.name) || setupWindows.contains(e.name)) continue;
    EXPECT_NE(fileRightOf(file->label), nullptr) << e.name << " opens " << file->label << ", whose rights this test does not state";
    if (fileRightOf(file->label)) doors.push_back({e.name, file, seen.listed != nullptr});
  }
  std::set<std::string> found;
  for (const Door& d : doors) found.insert(d.name);
  for (const char* named : {"UPDATEPREMP@F", "OVVIEWARINV@F", "OVVIEWPO@F", "OVVIEWAPINV@F", "OVVIEWPRTRANS@F", "UPDATENOTES@F",
                            "UPDATEIMAGES@F", "UPDATEPRDED@F", "UPDATEPRSTATE@F", "UPDATEPRFRINGE@F", "UPDATEPRUNHD@F",
                            "UPDATEPRUNTABL@F", "UPDATEBANKINFO@F", "VIEWPOSTLOG@F", "BROWSEPREMP@F", "BROWSEJCCODE@F"})
    EXPECT_TRUE(found.contains(named)) << named << " was not found opening its file's records";
  EXPECT_GE(doors.size(), 50u) << "the stand-ins that open a file's records";

  const support::TableImages before = everyRow();
  for (const Door& door : doors) {
    const FileRight& right = *fileRightOf(door.file->label);
    const auto doorRight = kDoorRights.find(door.name);
    const std::string refusal = right.guard == Guard::Kind ? " is not allowed to view " + std::string(right.kind) + " Records." : "";
    // Refused: the one message of its right (the door's own first), no window, cancelled.
    auto refused = [&](const DoorRun& seen, const std::string& user, bool byDoor) {
      EXPECT_TRUE(seen.windows.empty()) << "opened '" << seen.windows.front() << "'";
      ASSERT_EQ(seen.messages.size(), 1u) << "messages shown";
      const std::pair<std::string, std::string> expected =
          byDoor || right.guard == Guard::PayrollSetup ? std::pair<std::string, std::string>{kSetupRefusal, kSetupCaption}
                                                       : std::pair<std::string, std::string>{"User " + user + refusal, kRecordRightCaption};
      EXPECT_EQ(seen.messages[0], expected);
      EXPECT_EQ(seen.response, 2);
    };
    auto opened = [&](const DoorRun& seen) {
      EXPECT_FALSE(seen.windows.empty()) << (seen.messages.empty() ? std::string("nothing shown") : seen.messages[0].first);
      EXPECT_TRUE(door.list ? seen.listed == door.file : seen.shown == door.file) << seen.ownTitle;
    };
    const bool openToAll = right.guard == Guard::Everyone || (door.list && right.guard == Guard::Kind);
    for (const int request : door.list ? std::vector<int>{4} : std::vector<int>{6, 2, 1}) {
      SCOPED_TRACE(door.name + " asked " + std::to_string(request) + " by VEW");
      const DoorRun seen = run(door.name, "VEW", request);
      if (openToAll && doorRight == kDoorRights.end()) opened(seen);
      else refused(seen, "VEW", doorRight != kDoorRights.end());
    }
    if (openToAll) continue;
    std::vector<int> rights = right.rights;
    if (doorRight != kDoorRights.end()) rights.push_back(doorRight->second);
    setRights("ONE", rights, true, false);
    setRights("BUT", {right.rights.front()}, false, true);
    {
      SCOPED_TRACE(door.name + " by a user with only its rights");
      opened(run(door.name, "ONE", door.list ? 4 : 6));
    }
    {
      SCOPED_TRACE(door.name + " by a user with every right but its file's");
      refused(run(door.name, "BUT", door.list ? 4 : 6), "BUT", false);
    }
  }
  EXPECT_EQ(support::changedTables(before, everyRow()), std::vector<std::string>{}) << "a refused door wrote a record";

  // Asked to change a posted record, or one of a table no stand-in writes, a form shows it to view, and its
  // OK writes nothing.
  for (const Door& door : doors) {
    if (door.list || !fileRightOf(door.file->label)->viewOnly) continue;
    SCOPED_TRACE(door.name + " asked to change a record it only shows, by ADM");
    const DoorRun shown = run(door.name, "ADM", 2, true);
    EXPECT_TRUE(shown.ownTitle.starts_with("Viewing")) << shown.ownTitle;
    EXPECT_TRUE(shown.ownReadOnly);
  }
  EXPECT_EQ(support::changedTables(before, everyRow()), std::vector<std::string>{}) << "a form of a record it only shows wrote a record";
}

// A stand-in opened from inside a window a setup right let in, over a file that window declares, is not
// asked the right to its records again, as a setup window is not. The sample's PAY without the ledger
// accounts' right (byte 114) and the employees' right (byte 261), let into the direct-deposit settings by
// the payroll setup right (byte 475) when they are opened by their export: "Change Attributes" opens the
// bank form of the highlighted checking account, to add its bank row when it has none and to change the
// row when it has one, and "Change" the direct deposit of the highlighted employee. Each form asked to
// change a record by its export alone, from no window a right let him into, still refuses him in the words
// of its records' right.
TEST_F(RecordRightsSweep, StandInsOpenedFromASetupWindowItsRightLetInAreNotAskedAgain) {
  setRights("PAY", {114, 261, 288}, false, true);
  // The sample's first two accounts made checking accounts; the second has a bank row.
  std::vector<std::string> accounts;
  rt::OPEN(kesdata::GLMASTER_DECL);
  rt::SET(kesdata::GLM_Key::KeyAccount);
  for (rt::NEXT(kesdata::GLMASTER_DECL); rt::ErrorCode() == 0 && accounts.size() < 2; rt::NEXT(kesdata::GLMASTER_DECL)) {
    kesdata::GLM.CheckingAccount = 1;
    support::PUT(kesdata::GLMASTER_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
    accounts.push_back(kesdata::GLM.AccountNumber.clip());
  }
  rt::CLOSE(kesdata::GLMASTER_DECL);
  ASSERT_EQ(accounts.size(), 2u) << "the sample has fewer than two accounts";
  support::addRecord(kesdata::GLBANK_DECL, [&] { kesdata::GLBK.AccountNumber = accounts[1]; });
  const support::TableImages before = everyRow();

  sweep_support::inLibrary("PAY", globals_, [&] {
    support::runScripted(
        [&](rt::ScriptedOperator& s) {
          s.expectWindow("Direct Deposit Setup").select("?AccountList", 1).press("?CHANGEACCOUNT");
          s.expectWindow("Adding a GLBank Record").expect("?GLBK:AccountNumber", {{"value", accounts[0].substr(0, 10)}});
          s.press("?Cancel").select("?AccountList", 2).press("?CHANGEACCOUNT");
          s.expectWindow("Changing a GLBank Record").expect("?GLBK:AccountNumber", {{"value", accounts[1]}}).press("?Cancel");
          s.select("?EmployeeList", 1).press("?CHANGEEMPLOYEE").expectWindow("Direct Deposit").press("?Cancel");
          s.close();
        },
        [] { rt::findExport("UPDATEDIRECTDEPOSITSETTINGS@F")->procedure(); });
    // The records left in the buffers (the bank row, the employee), each asked of its form's export alone.
    const struct {
      const char* form;
      const char* refusal;
    } alone[] = {{"UPDATEBANKINFO@F", "User PAY is not allowed to view GL Account Records."},
                 {"UPDATEDIRECTDEPOSIT@F", "User PAY is not allowed to view Employee Records."}};
    for (const auto& door : alone) {
      SCOPED_TRACE(door.form);
      kesdata::GLOBALREQUEST = 2;
      kesdata::GLOBALRESPONSE = 0;
      support::runScripted([&](rt::ScriptedOperator& s) { s.answer(door.refusal, "default"); },
                           [&] { rt::findExport(door.form)->procedure(); });
      EXPECT_EQ(kesdata::GLOBALRESPONSE, 2);
    }
  });
  EXPECT_EQ(support::changedTables(before, everyRow()), std::vector<std::string>{}) << "a cancelled form wrote a record";
}

// A window the payroll setup right let in opens without asking only what that right and the window's own
// declaration cover. The sample's PAY with the payroll setup right alone, in the direct-deposit settings
// opened by their export: "Change Attributes" reaches the ledger module's bank form, which the settings
// declare, and it opens as it always did. From there the forms of files the settings do not declare (the
// checking account's own ledger form, a vendor's form) are asked their records' rights and refused in
// their own words; a setup window behind the setup right is asked it and refused; and what the setup
// right guards may not be written there, while what the payroll setup right guards may. Nothing is
// written.
TEST_F(RecordRightsSweep, AWindowLetInByThePayrollSetupRightOpensOnlyWhatItsRightAndItsDeclarationCover) {
  setRights("PAY", {kPayrollSetupRight}, true, false);
  rt::OPEN(kesdata::GLMASTER_DECL);
  rt::SET(kesdata::GLM_Key::KeyAccount);
  rt::NEXT(kesdata::GLMASTER_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0) << "the sample has no account";
  kesdata::GLM.CheckingAccount = 1;
  support::PUT(kesdata::GLMASTER_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
  rt::CLOSE(kesdata::GLMASTER_DECL);
  const std::string vendor = support::sqlValue("SELECT min(VendorID) FROM APVENDOR");
  ASSERT_FALSE(vendor.empty()) << "the sample has no vendor";
  const support::TableImages before = everyRow();

  std::optional<bool> setupWrites, payrollSetupWrites;
  sweep_support::inLibrary("PAY", globals_, [&] {
    const std::function<void()> bankForm = rt::findExport("UPDATEBANKINFO@F")->procedure;
    support::ReplacedExport bankAndMore("UPDATEBANKINFO@F", [&] {
      setupWrites = kesdata::mayWriteBehindSetupRight(kesdata::SetupRight::Setup);
      payrollSetupWrites = kesdata::mayWriteBehindSetupRight(kesdata::SetupRight::PayrollSetup);
      bankForm();
      kesdata::GLOBALREQUEST = 2;  // the ledger buffer holds the highlighted checking account
      rt::findExport("UPDATEGLMASTER@F")->procedure();
      kesdata::APV.VendorID = static_cast<rt::ULong>(std::stoul(vendor));
      kesdata::GLOBALREQUEST = 2;
      rt::findExport("UPDATEAPVENDOR@F")->procedure();
      rt::findExport("SETUPVAT@F")->procedure();
    });
    const auto op = support::runScripted(
        [&](rt::ScriptedOperator& s) {
          s.expectWindow("Direct Deposit Setup").select("?AccountList", 1).press("?CHANGEACCOUNT");
          s.expectWindow("Adding a GLBank Record").press("?Cancel");
          s.answer("User PAY is not allowed to view GL Account Records.", "default");
          s.answer("User PAY is not allowed to view Vendor Records.", "default");
          s.answer(kSetupRefusal, "default");
          s.close();
        },
        [] { rt::findExport("UPDATEDIRECTDEPOSITSETTINGS@F")->procedure(); });
    ASSERT_EQ(op->dialogs().size(), 3u);
    EXPECT_EQ(op->dialogs()[0].request.caption, kRecordRightCaption);
    EXPECT_EQ(op->dialogs()[1].request.caption, kRecordRightCaption);
    EXPECT_EQ(op->dialogs()[2].request.caption, kSetupCaption);
  });
  EXPECT_EQ(setupWrites, false) << "the setup right's writes, inside a window the payroll setup right let in";
  EXPECT_EQ(payrollSetupWrites, true) << "the payroll setup right's writes, inside a window it let in";
  EXPECT_EQ(support::changedTables(before, everyRow()), std::vector<std::string>{}) << "a refused form wrote a record";
}

}  // namespace
}  // namespace record_rights_sweep
