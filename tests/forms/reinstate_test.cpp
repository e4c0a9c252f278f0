// Reinstating standard forms in temporary folders: masters in the process's current folder, working copies
// in the company's data folder. A changed working copy is never lost; a rename never leaves the folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "kesm2/forms/recover_standards.h"
#include "tests/forms/fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace formstest;

// Runs RecoverStandards against real files and checks the bytes and modification times left on
// disk. Each test lays out .rpb masters and .rpt working copies with form(), scripts the
// operator's steps in the order the windows will appear, and only then makes the call. SetUp
// selects the "Reports" scope and moves into the masters folder, and TearDown moves back.
constexpr std::time_t kMasterTime = 1600000000;

// The temporary stream closes at the end of its statement, so the bytes are on file before the
// time is set; a later flush would change the time again. A failed ASSERT leaves only this helper,
// not the calling test.
void write(const fs::path& file, const std::string& bytes, std::time_t modified) {
  std::ofstream(file, std::ios::binary) << bytes;
  const struct timespec times[2] = {{modified, 0}, {modified, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A missing file gives 0, which never equals kMasterTime, so a time check fails instead of passing
// by accident.
std::time_t modified(const fs::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 ? st.st_mtime : 0;
}

class Reinstate : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    masters = fs::path(dir) / "masters";
    fs::create_directories(masters);
    // Must be read before the change of folder, since TearDown returns to it.
    previous = fs::current_path();
    fs::current_path(masters);
    kesm2::SetRecoverScope("Reports");
  }
  void TearDown() override {
    // Gives write access back first, because the read-only test takes it away and a skipped or
    // failed test must not leave the folder locked. The current folder is then moved out of the
    // temporary tree before the base class cleans up.
    fs::permissions(data, fs::perms::owner_all);
    fs::current_path(previous);
    FormsTest::TearDown();
  }

  // A master with its bytes, and its working copy: "missing", "same" (the master's bytes and time) or
  // "changed" (other bytes, same size, another time).
  void form(const std::string& base, const std::string& copy, const std::string& copyName = "") {
    // "Ledger" gives "master of Ledger", 16 bytes, so its changed copy is 16 x's and comparing
    // sizes alone would not reveal the change.
    const std::string bytes = "master of " + base;
    write(masters / (base + ".rpb"), bytes, kMasterTime);
    const fs::path target = fs::path(data) / (copyName.empty() ? base + ".rpt" : copyName);
    if (copy == "same") write(target, bytes, kMasterTime);
    if (copy == "changed") write(target, std::string(bytes.size(), 'x'), kMasterTime + 60);
  }

  fs::path copyOf(const std::string& name) const { return fs::path(data) / name; }

  fs::path masters, previous;
};

TEST_F(Reinstate, ListsMissingAndChangedCopiesAndReinstatesThemWithTheMastersTime) {
  form("Aging", "missing");
  form("Ledger", "changed");
  form("Vendors", "same");
  form("Jobs", "same", "JOBS.RPT");  // found by name ignoring case
  // Only Aging and Ledger are listed, as the other two match their masters. Only Ledger opens the
  // rename window, because a missing copy has nothing to lose.
  op->expect("?List", {{"rows", 2}})
      .press("?TagAll")
      .press("?Proceed")
      .expectWindow("Report Has Changed")
      .expect("?NewName", {{"value", "Copy of Ledger"}})
      .press("?OK")
      .answer("Process Complete", "default");
  kesm2::RecoverStandards();
  op->finish();
  EXPECT_EQ(read(copyOf("Aging.rpt")), "master of Aging");
  EXPECT_EQ(modified(copyOf("Aging.rpt")), kMasterTime);
  // Rename: the changed bytes are kept under the new name, the master's bytes and time at the target.
  EXPECT_EQ(read(copyOf("Copy of Ledger.rpt")), std::string(16, 'x'));
  EXPECT_EQ(read(copyOf("Ledger.rpt")), "master of Ledger");
  EXPECT_EQ(modified(copyOf("Ledger.rpt")), kMasterTime);
  // Nothing else was written into the data folder (no temporary file left behind).
  std::set<std::string> names;
  // The fixture's own files start with "company" and are left out of the comparison.
  for (const auto& e : fs::directory_iterator(data))
    if (!e.path().filename().string().starts_with("company")) names.insert(e.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"Aging.rpt", "Copy of Ledger.rpt", "JOBS.RPT", "Ledger.rpt", "Vendors.rpt"}));

  // Reopened, the window has nothing to reinstate.
  op->answer("Your list already contains all the current pre-programed report forms.", "default");
  kesm2::RecoverStandards();
  op->finish();
  EXPECT_EQ(op->dialogs().back().request.caption, "No Reports to Reinstate");
}

TEST_F(Reinstate, ClosingReportHasChangedWithoutOkKeepsTheCopyAndListsItAgain) {
  form("Ledger", "changed");
  const std::string before = read(copyOf("Ledger.rpt"));
  // Closing the window skips this form, yet the run still ends with its completion message. The
  // untouched copy is therefore listed again on the next run.
  op->press("?TagAll").press("?Proceed").expectWindow("Report Has Changed").close().answer("Process Complete", "default");
  kesm2::RecoverStandards();
  op->finish();
  EXPECT_EQ(read(copyOf("Ledger.rpt")), before);
  EXPECT_EQ(modified(copyOf("Ledger.rpt")), kMasterTime + 60);
  op->expect("?List", {{"rows", 1}}).press("?Close");
  kesm2::RecoverStandards();
  op->finish();
}

TEST_F(Reinstate, ANewNameThatWouldLeaveTheFolderOrIsTheFormsOwnIsRefused) {
  form("Ledger", "changed");
  const std::string before = read(copyOf("Ledger.rpt"));
  op->press("?TagAll").press("?Proceed").expectWindow("Report Has Changed");
  // Each refusal leaves the window open, so the next name goes into the same one. "LEDGER " shows
  // that the form's own name is recognised despite case and a trailing blank.
  for (const char* name : {"../x", "a/b", "a\\b", "..", "Ledger", "LEDGER "}) {
    op->set("?NewName", name).press("?OK").answer("", "default");
  }
  op->set("?NewName", "   ").press("?OK").answer("Please enter a new report file name.", "default");
  // This choice ends the window without replacing the copy, whose bytes are compared below.
  op->press("?ActionType:3").press("?OK").answer("Process Complete", "default");
  kesm2::RecoverStandards();
  op->finish();
  EXPECT_EQ(read(copyOf("Ledger.rpt")), before);
  // Traces that "../x" and "a/b" would have left: a file one level up, or a folder named a.
  EXPECT_FALSE(fs::exists(fs::path(dir) / "x.rpt"));
  EXPECT_FALSE(fs::exists(copyOf("a")));
  for (const auto& d : op->dialogs())
    if (d.request.caption == "Invalid File Name") {
      EXPECT_EQ(d.request.icon, "Exclamation");
    }
  EXPECT_EQ(kesm2::NewNameRefusal("a\x01", "Ledger").message, std::string(kesm2::kBadNameText));
  // Blanks around an otherwise good name are no reason to refuse it.
  EXPECT_EQ(kesm2::NewNameRefusal(" Copy of Ledger ", "Ledger").message, "");
}

TEST_F(Reinstate, RenamingOntoAnExistingFileAsksFirstAndOverwriteReplacesTheCopy) {
  form("Ledger", "changed");
  form("Aging", "changed");
  write(copyOf("Old.rpt"), "older copy", kMasterTime);
  const std::string changed = read(copyOf("Ledger.rpt"));
  // Aging comes before Ledger although it was created second, so the script follows that order.
  // Answering No returns to the rename window with "Old" still entered, and the second OK asks
  // again. Old.rpt then holds Ledger's changed bytes instead of "older copy".
  op->press("?TagAll")
      .press("?Proceed")
      .expectWindow("Report Has Changed")  // Aging: overwrite
      .press("?ActionType:1")
      .press("?OK")
      .expectWindow("Report Has Changed")  // Ledger: rename onto Old, No first, then Yes
      .set("?NewName", "Old")
      .press("?OK")
      .answer("The filename Old.rpt already exists.  Overwrite the existing file?", "&No")
      .press("?OK")
      .answer("The filename Old.rpt already exists.", "&Yes")
      .answer("Process Complete", "default");
  kesm2::RecoverStandards();
  op->finish();
  EXPECT_EQ(read(copyOf("Aging.rpt")), "master of Aging");
  EXPECT_EQ(read(copyOf("Old.rpt")), changed);
  EXPECT_EQ(read(copyOf("Ledger.rpt")), "master of Ledger");
}

TEST_F(Reinstate, ChecksScopeListsOnlyPayablesAndPayrollCheckMasters) {
  form("APCheck1", "missing");
  form("PRCheckLaser", "missing");
  form("apcheck2", "missing");  // the prefixes are compared as written
  form("Ledger", "missing");
  kesm2::SetRecoverScope("Checks");
  op->expect("?List", {{"rows", nlohmann::json::array({nlohmann::json::array({"", "APCheck1"}), nlohmann::json::array({"", "PRCheckLaser"})})}})
      .press("?Close");
  kesm2::RecoverStandards();
  op->finish();
  kesm2::SetRecoverScope("Reports");
  // The "Reports" scope lists all four masters, check forms included. Proceeding with nothing
  // tagged only shows a message and leaves the window open, hence the Close.
  op->expect("?List", {{"rows", 4}}).press("?Proceed").answer("No forms have been tagged", "default").press("?Close");
  kesm2::RecoverStandards();
  op->finish();
  EXPECT_EQ(op->dialogs().back().request.caption, "No Forms Tagged");
}

TEST_F(Reinstate, AStepThatFailsIsReportedWithTheFileAndNotCalledComplete) {
  form("Aging", "missing");
  form("Ledger", "missing");
  fs::create_directory(copyOf("Aging.rpt"));  // a folder where the copy would go: the copy cannot land
  op->press("?TagAll").press("?Proceed").answer("Aging.rpt", "default");
  kesm2::RecoverStandards();
  op->finish();
  // The single message is the failure for Aging, so no completion message followed. Ledger is
  // still reinstated: one failure does not stop the rest.
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].find("The form was not reinstated."), std::string::npos);
  EXPECT_EQ(read(copyOf("Ledger.rpt")), "master of Ledger");
}

TEST_F(Reinstate, AReadOnlyDataFolderIsReportedAndNotCalledComplete) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  form("Aging", "missing");
  form("Ledger", "missing");
  // Read and execute still let the folder be listed and entered, but no file can be created in it,
  // so each form fails and needs its own answer.
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
  op->press("?TagAll").press("?Proceed").answer("Aging.rpt", "default").answer("Ledger.rpt", "default");
  kesm2::RecoverStandards();
  op->finish();
  for (const std::string& m : messages()) EXPECT_EQ(m.find("Process Complete"), std::string::npos);
  EXPECT_NE(messages().front().find("The form was not reinstated."), std::string::npos);
  EXPECT_FALSE(fs::exists(copyOf("Aging.rpt")));
}

}  // namespace
