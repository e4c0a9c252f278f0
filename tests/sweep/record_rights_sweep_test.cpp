// The forms that open a record of the sample company, found from the whole registry by what they do: every
// export is run by its name as a user with every right (ADM) asks a module's form to change the record in
// its file's buffer (a drill-down, the file cabinet), and an export whose own window shows the fields of a
// record of a vendor, a customer, an employee, a contact, a job, equipment, an item or a ledger account (its
// own, or its owner's: an invoice, an order, a check, a ledger line, a note) is a form of that kind. Each is
// then run by a user without any right (VEW), to view, to change and to add: it says, in the file cabinet's
// words, that the user may not view that kind of record, opens nothing and writes nothing. And a form of a
// posted record (an invoice, a receipt, a check, a ledger line) shows the record and writes nothing, asked
// to change it. The kinds and their words come from the file cabinet's rights, not from the forms.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kesm2/frame/library.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/files/images.h"
#include "platform/kesdata/files/notes.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"
#include "platform/runtime/window/window.h"
#include "tests/support/company.h"
#include "tests/support/export_sweep.h"

namespace {

// The kinds of records and the files of each, as the file cabinet's rights name them (its record actions:
// 168 vendors, 212 customers, 261 employees, 472 contacts, 308 jobs, 349 equipment, items, 114 ledger
// accounts); a document goes by its owner. Posted records are marked.
struct KindFile {
  const char* file;
  const char* kind;  // as the refusal names it: "Vendor" ("... is not allowed to view Vendor Records.")
  bool posted = false;
};
const KindFile kKindFiles[] = {
    {"APVENDOR", "Vendor"},       {"APINV", "Vendor", true},       {"POMASTER", "Vendor"},
    {"ARCUST", "Customer"},       {"ARINV", "Customer", true},     {"ARRCPT", "Customer", true},
    {"ARSHIPTO", "Customer"},     {"ORHEADER", "Customer"},        {"ORQHEAD", "Customer"},
    {"CMMASTER", "Contact"},      {"CMACT", "Contact"},
    {"PREMP", "Employee"},        {"PRTRANS", "Employee", true},   {"PRPRIOR", "Employee"},
    {"PRPRIORS", "Employee"},     {"PRPRIORL", "Employee"},        {"PRPRIORD", "Employee"},
    {"PRTIMHD", "Employee"},      {"PRUNTRAN", "Employee", true},
    {"JCHEADER", "Job"},          {"JCCOST", "Job"},               {"JCCOH", "Job"},
    {"EQHEADER", "Equipment"},    {"EQCOST", "Equipment"},
    {"INMASTER", "Item"},
    {"GLMASTER", "GL Account"},   {"GLTRANS", "GL Account", true},
    {"NOTES", "Vendor"},   // the sample's first note is written on a vendor
    {"IMAGES", "Vendor"},  // the attachment loaded below is vendor 1's (and so is the one handed over to be added)
};

// The refusal of a setup window to a user without its right.
constexpr const char* kSetupRefusal = "This user does not have a sufficient access level to work with these setup options.";

const KindFile* kindFileOf(std::string_view label) {
  for (const KindFile& k : kKindFiles)
    if (rt::equalNoCase(k.file, label)) return &k;
  return nullptr;
}

// Every guarded file's buffer holding its first record of the sample (the attachment vendor 1's, and so is
// the attachment handed over to be added).
void loadRecords() {
  for (const rt::FileDecl* f : kesdata::allFiles()) rt::CLEAR(*f);
  for (const KindFile& k : kKindFiles) {
    const rt::FileDecl& file = *kesdata::findFile(k.file);
    rt::OPEN(file);
    rt::SET(file);
    rt::NEXT(file);
    if (rt::ErrorCode() != 0) rt::CLEAR(file);
    rt::CLOSE(file);
    rt::clearError();
  }
  rt::CLEAR(kesdata::IMAGES_DECL);
  kesdata::IMG.Type = "APVendor";
  kesdata::IMG.NumericID = 1;
  kesdata::PDFFILENAME = "APVendor       Vendor (1) Acme Supply";
  kesdata::DECIMALVARIABLE = rt::Decimal(1);
}

// The guarded file whose fields a window shows ("?APV:VendorID"); nullptr when none.
const rt::FileDecl* recordShown(const rt::Window& w) {
  for (const auto& c : w.controls()) {
    const std::string& equate = c->equate();
    const std::size_t colon = equate.find(':');
    if (equate.size() < 2 || equate[0] != '?' || colon == std::string::npos) continue;
    const rt::FileDecl* file = kesdata::findFile(equate.substr(1, colon - 1));
    if (file && kindFileOf(file->label)) return file;
  }
  return nullptr;
}

// What one run of an export showed.
struct FormRun {
  std::vector<std::string> windows;
  const rt::FileDecl* shown = nullptr;  // the guarded record its own window showed
  std::string ownTitle;
  bool ownReadOnly = true;  // every entry of its own window read-only
  std::vector<std::pair<std::string, std::string>> messages;  // text, caption
  int response = 0;
};

class RecordRightsSweep : public support::CompanyTest {
 protected:
  RecordRightsSweep() : support::CompanyTest("record-rights", {.sample = true}) {}

  // Runs the export as `user` asking `request` of the record in its file's buffer.
  FormRun runForm(const std::string& name, const std::string& user, int request, bool pressOk = false) {
    for (const auto& [global, value] : globals_) kesdata::findGlobal(global).setText(value);
    kesdata::USERID = user;
    loadRecords();
    FormRun run;
    support::ExportSweep sweep;
    sweep.deepest = 0;
    sweep.actions = 40;
    bool okPressed = false;
    sweep.visit = [&](const rt::Window& w, int depth) {
      if (depth != 0 || run.shown) return;
      run.shown = recordShown(w);
      run.ownTitle = w.title;
      for (const auto& c : w.controls())
        if (c->kind() == rt::ControlKind::Entry && !c->hidden && !c->readOnly) run.ownReadOnly = false;
    };
    sweep.act = [&](rt::Window& w, int depth) -> std::optional<rt::UserAction> {
      if (!pressOk || depth != 0 || okPressed || !w.find("?OK")) return std::nullopt;
      okPressed = true;
      return rt::UserAction{.kind = rt::UserAction::Kind::Press, .control = "?OK"};
    };
    sweep.dialog = [&](const rt::DialogRequest& d) { run.messages.emplace_back(d.text, d.caption); };
    kesm2::libraryLoad();
    rt::findExport("KESM2:INIT")->procedure();
    kesdata::GLOBALREQUEST = static_cast<rt::Byte>(request);
    const support::SweptRun swept = support::sweepExport(name, sweep);
    run.response = kesdata::GLOBALRESPONSE;
    rt::findExport("KESM2:KILL")->procedure();
    kesm2::libraryUnload();
    run.windows = swept.windows;
    for (const std::string& f : swept.failures) ADD_FAILURE() << name << ": " << f;
    return run;
  }

  // Every row of the guarded files, as the database holds them.
  std::string guardedRows() {
    std::string image;
    sqlite3* db = rt::threadConnection();
    for (const KindFile& k : kKindFiles) {
      sqlite3_stmt* rows = nullptr;
      if (sqlite3_prepare_v2(db, ("SELECT * FROM \"" + std::string(k.file) + "\"").c_str(), -1, &rows, nullptr) != SQLITE_OK) continue;
      while (sqlite3_step(rows) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(rows); ++i) {
          const auto* text = sqlite3_column_text(rows, i);
          image += text ? reinterpret_cast<const char*>(text) : "";
          image += i + 1 == sqlite3_column_count(rows) ? '\n' : '\t';
        }
      sqlite3_finalize(rows);
    }
    return image;
  }

  std::vector<std::pair<std::string, std::string>> globals_;
};

TEST_F(RecordRightsSweep, NoFormOpensARecordOfAKindItsUserHasNoRightTo) {
  kesdata::INIPATH = dir;
  ASSERT_FALSE(kesdata::mirrorStoredCompanyRecord().failed());
  for (std::string_view name : kesdata::globalNames()) globals_.emplace_back(name, kesdata::findGlobal(name).text());

  // The forms, by what they do: run by ADM to change the record in the buffer, their own window shows it.
  std::map<std::string, const rt::FileDecl*> forms;
  for (const rt::ExportInfo& e : rt::allExports()) {
    if (e.name.starts_with("KESM2:")) continue;
    const FormRun run = runForm(e.name, "ADM", 2);
    if (run.shown) forms[e.name] = run.shown;
  }
  for (const char* named : {"UPDATEPREMP@F", "OVVIEWARINV@F", "OVVIEWPO@F", "OVVIEWAPINV@F", "OVVIEWPRTRANS@F", "UPDATENOTES@F",
                            "UPDATEIMAGES@F"})
    EXPECT_TRUE(forms.contains(named)) << named << " was not found opening its record";
  EXPECT_GE(forms.size(), 25u) << "the forms that open a record of a kind";

  const std::string before = guardedRows();
  for (const auto& [name, file] : forms) {
    const KindFile& kind = *kindFileOf(file->label);
    const std::string refusal = "User VEW is not allowed to view " + std::string(kind.kind) + " Records.";
    for (const int request : {2, 6, 1}) {
      SCOPED_TRACE(name + " asked " + std::to_string(request) + " by VEW");
      const FormRun run = runForm(name, "VEW", request);
      EXPECT_TRUE(run.windows.empty()) << "opened '" << run.windows.front() << "'";
      if (run.messages.size() != 1) {
        ADD_FAILURE() << run.messages.size() << " messages shown";
        continue;
      }
      // The kind's refusal, or an earlier door's: a payroll setup window's right.
      const bool kindRefused = run.messages[0] == std::pair<std::string, std::string>{refusal, "Insufficient Access Level"};
      const bool doorRefused = run.messages[0].first == kSetupRefusal;
      EXPECT_TRUE(kindRefused || doorRefused) << run.messages[0].first << " (" << run.messages[0].second << ")";
      EXPECT_EQ(run.response, 2);
    }
    // Asked to change a posted record, the form shows it to view, and its OK writes nothing.
    if (!kind.posted) continue;
    SCOPED_TRACE(name + " asked to change a posted record by ADM");
    const FormRun shown = runForm(name, "ADM", 2, true);
    EXPECT_TRUE(shown.ownTitle.starts_with("Viewing")) << shown.ownTitle;
    EXPECT_TRUE(shown.ownReadOnly);
  }
  EXPECT_EQ(guardedRows(), before) << "a form wrote a record";
}

}  // namespace
