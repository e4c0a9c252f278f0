// Export and import of view files over a temporary company data set: the duplicate check and its
// prompt, replace and new title, refusals and roll-backs that leave the data set as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <latch>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kesm2/colvane/library/clx_exchange.h"
#include "kesm2/colvane/library/select_report_fields_columns.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/kesdata/company.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"
#include "tests/colvane/clx/sample_view.h"
#include "tests/colvane/interrupt_once.h"
#include "tests/support/data_set.h"
#include "tests/support/files.h"
#include "tests/support/fixture_writes.h"

namespace kesm2 {
namespace {

using kesdata::CRD;
using kesdata::CRDETAIL_DECL;
using kesdata::CRH;
using kesdata::CRHEADER_DECL;
using kesdata::CRL;
using kesdata::CRLIMITS_DECL;

using support::readFile;
using support::writeFile;

// Runs view export and import against a temporary data set that is new for each test. A test
// usually stores views, writes a text made by clxFileText to a file, imports it, and then compares
// titles, row counts or whole views with what it expects. The helpers work through the record
// buffers CRH, CRD and CRL, so store, load and views each change which header is current, and
// makeCurrent has to come right before an export. The import's question to the user is a callback
// that answers through rw().MOD.
class ClxExchange : public ::testing::Test {
 protected:
  void SetUp() override {
    kesdata::installRelationRules();  // as opening a company does: a view is deleted with its rows
    rw().initialise();
    for (const rt::FileDecl* f : {&CRHEADER_DECL, &CRDETAIL_DECL, &CRLIMITS_DECL}) rt::OPEN(*f);
  }
  // Some tests close the files themselves, and a failed ASSERT can end such a test before it opens
  // them again, so each file is closed only if it is open.
  void TearDown() override {
    for (const rt::FileDecl* f : {&CRHEADER_DECL, &CRDETAIL_DECL, &CRLIMITS_DECL})
      if (rt::isOpen(*f)) rt::CLOSE(*f);
  }

  // Stores a view with new identities; returns its ReportID.
  rt::ULong store(const ClxView& view) {
    // The copy brings the sample's own ReportID along, so AUTOINC has to come after it. The same
    // order holds for the columns and filter elements below.
    CRH = view.header;
    rt::AUTOINC(CRHEADER_DECL);
    support::ADD(CRHEADER_DECL);
    EXPECT_EQ(rt::ErrorCode(), 0) << rt::Error();
    // The new number is kept in a local, as every column and filter element has to carry it to
    // belong to this view.
    const rt::ULong id = CRH.ReportID;
    for (const auto& c : view.columns) {
      CRD = c;
      rt::AUTOINC(CRDETAIL_DECL);
      // Set after the copy from `c`, which would otherwise leave the sample's ReportID in the row
      // and tie it to another view.
      CRD.ReportID = id;
      support::ADD(CRDETAIL_DECL);
    }
    for (const auto& l : view.limits) {
      CRL = l;
      rt::AUTOINC(CRLIMITS_DECL);
      CRL.ReportID = id;
      support::ADD(CRLIMITS_DECL);
    }
    return id;
  }

  // Makes the stored view current in this thread's buffer, as the view library does before Export.
  void makeCurrent(rt::ULong id) {
    // The buffer is cleared first so that nothing of the previous view remains beside the key
    // value that GET looks up.
    rt::CLEAR(CRHEADER_DECL);
    CRH.ReportID = id;
    rt::GET(kesdata::CRH_Key::KeyReportID);
    ASSERT_EQ(rt::ErrorCode(), 0);
  }

  // Reads the view back from the data set instead of trusting what was passed to store. It makes
  // the view current as a side effect. The EXPECT is used because an ASSERT cannot stand in a
  // function that returns a value.
  ClxView load(rt::ULong id) {
    makeCurrent(id);
    ClxView v;
    EXPECT_EQ(loadStoredView(CRH, v).message, "");
    return v;
  }

  // Every view of the data set as (ReportID, type, title), in ReportID order.
  std::vector<std::string> views() {
    std::vector<std::string> out;
    // SET on the key alone starts before the first record, and NEXT then walks up the key until it
    // reports an error at the end. The loop leaves CRH changed.
    rt::SET(kesdata::CRH_Key::KeyReportID);
    for (;;) {
      rt::NEXT(CRHEADER_DECL);
      if (rt::ErrorCode()) break;
      out.push_back(std::to_string(CRH.ReportID) + " " + CRH.ReportType.clip() + " / " + CRH.ReportTitle.clip());
    }
    return out;
  }
  // Counts the rows of the whole file, over all views, so expected numbers are sums such as 2 + 1.
  long long rows(const rt::FileDecl& f) { return rt::RECORDS(f); }

  // A trigger that makes every insert into `table` fail.
  void refuseInserts(const char* table) {
    // The trigger is temporary and belongs to this thread's connection, so it is gone when that
    // closes and does not touch the database file. RAISE(ABORT) undoes only the failing statement
    // and leaves the transaction open, which means a full roll-back has to come from the import
    // itself. The word 'refused' comes back in the error messages the tests compare.
    std::string sql = std::string("CREATE TEMP TRIGGER refuse_") + table + " BEFORE INSERT ON main.\"" + table +
                      "\" BEGIN SELECT RAISE(ABORT, 'refused'); END;";
    ASSERT_EQ(sqlite3_exec(rt::threadConnection(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(rt::threadConnection());
  }

  // Cuts the full sample view to the given counts, or fills it up with copies of its first column
  // and first filter element. The sample must have at least one of each, even for a count of 0,
  // because front() is evaluated anyway.
  static ClxView simpleView(const char* type, const char* title, int columns, int limits) {
    ClxView v = clxtest::fullView();
    v.header.ReportType = type;
    v.header.ReportTitle = title;
    v.columns.resize(static_cast<std::size_t>(columns), v.columns.front());
    v.limits.resize(static_cast<std::size_t>(limits), v.limits.front());
    // Copies made by resize share the first column's Order, so all are numbered again: three
    // columns get 1, 2 and 3. Order is a byte, which limits a view built here to 255 columns.
    for (int i = 0; i < columns; ++i) v.columns[static_cast<std::size_t>(i)].Order = static_cast<rt::Byte>(i + 1);
    return v;
  }

  // A file's text with `line` put in as its line number `at` (1-based).
  static std::string withLine(const std::string& text, int at, const std::string& line) {
    std::size_t pos = 0;
    // Each pass moves past one line end. With `at` 4 and a text of three lines, three passes reach
    // the end of the text and the line is appended. `at` may be at most one more than the number
    // of lines, since a failed find gives npos, and npos + 1 is 0, the start of the text.
    for (int n = 1; n < at; ++n) pos = text.find('\n', pos) + 1;
    return text.substr(0, pos) + line + text.substr(pos);
  }
  // A new view of `count` columns shown with `picture`; with a formula they are calculated columns.
  static std::string columnLines(int count, const std::string& picture, const std::string& formula) {
    ClxView v = simpleView("Job Listing", "New", 0, 0);
    for (int i = 1; i <= count; ++i) {
      // An empty record is used instead of a sample column, so that only the picture and formula
      // given decide how the column is judged.
      kesdata::CRDETAIL_Record c{};
      c.ColumnName = "Column " + std::to_string(i);
      c.FieldName = formula.empty() ? "Job Number" : "Calculated Field";
      c.Formula = formula;
      c.UserPicture = picture;
      c.Order = static_cast<rt::Byte>(i);
      v.columns.push_back(c);
    }
    return clxFileText(v);
  }

  // Declared before `dir`, which is initialised from it; members are built in the order of
  // declaration. GoogleTest makes a new fixture object for each test, so the folder is new and
  // `prompts` is 0 every time.
  support::TempDataSet dataSet{"clx", kesdata::allFiles()};
  const std::string dir = dataSet.dir();
  int prompts = 0;
};

TEST_F(ClxExchange, ExportThenImportUnderANewTitleCopiesEveryFieldWithNewIdentities) {
  const rt::ULong original = store(clxtest::fullView());
  makeCurrent(original);
  const std::string file = dir + "/Full View.clx";
  rt::Status exported = ExportViewFile(file);
  ASSERT_TRUE(exported.ok()) << exported.message;
  // The file is compared with the view as read back from the data set, after the export. load
  // makes the same view current again.
  EXPECT_EQ(readFile(file), clxFileText(load(original)));

  // Same type and title: the prompt is asked; the user picks a new title.
  ClxImportOutcome imported = ImportViewFile(file, [&] {
    ++prompts;
    EXPECT_FALSE(rt::inTransaction());  // the data set is not locked while the user decides
    // The import sets the answer to 1 before it asks. The callbacks in these tests show the three
    // answers: 0 cancels, 1 replaces the stored view, and 2 imports under the title left in
    // MOD.ReportTitle.
    EXPECT_EQ(rw().MOD.Replace, 1);
    EXPECT_EQ(rw().MOD.ReportTitle, "H ReportTitle");
    rw().MOD.Replace = 2;
    rw().MOD.ReportTitle = "H ReportTitle copy";
  });
  ASSERT_EQ(imported.status, ClxImportOutcome::Status::Imported) << imported.message;
  EXPECT_EQ(prompts, 1);
  EXPECT_TRUE(imported.warnings.empty());
  ASSERT_EQ(imported.reportIDs.size(), 1u);
  EXPECT_NE(imported.reportIDs[0], original);

  const ClxView a = load(original);
  const ClxView b = load(imported.reportIDs[0]);
  // The named fields are left out of the comparison and an empty text means that no other field
  // differs. The title is checked by itself on the next line.
  EXPECT_EQ(clxtest::differences(a.header, b.header, {"ReportID", "ReportTitle"}), "");
  EXPECT_EQ(b.header.ReportTitle, "H ReportTitle copy");
  // The sizes are asserted first because the loops index both views with the count of `a`.
  ASSERT_EQ(b.columns.size(), a.columns.size());
  ASSERT_EQ(b.limits.size(), a.limits.size());
  for (std::size_t i = 0; i < a.columns.size(); ++i) {
    EXPECT_EQ(clxtest::differences(a.columns[i], b.columns[i], {"RecordID", "ReportID"}), "");
    EXPECT_NE(a.columns[i].RecordID, b.columns[i].RecordID);
  }
  for (std::size_t i = 0; i < a.limits.size(); ++i)
    EXPECT_EQ(clxtest::differences(a.limits[i], b.limits[i], {"LimitID", "ReportID"}), "");
  // No work copy is left behind in the data folder.
  EXPECT_FALSE(std::filesystem::exists(dir + "/Import.txt"));
}

// A view exported from one data set and imported into another arrives equal in every field but the IDs.
TEST_F(ClxExchange, AViewArrivesWholeInAnotherDataSet) {
  const rt::ULong original = store(clxtest::fullView());
  makeCurrent(original);
  const std::string file = dir + "/Full View.clx";
  ASSERT_TRUE(ExportViewFile(file).ok());
  // Loaded while the first data set is still open. `a` is a copy, so it stays usable after the
  // store is closed.
  const ClxView a = load(original);

  // The three files are closed before their store is, and opened again on the new one, where
  // TearDown later closes them.
  for (const rt::FileDecl* f : {&CRHEADER_DECL, &CRDETAIL_DECL, &CRLIMITS_DECL}) rt::CLOSE(*f);
  rt::closeStore();
  std::filesystem::create_directory(dir + "/other");
  rt::openStore(dir + "/other/company.db", kesdata::allFiles(), {.create = true});
  for (const rt::FileDecl* f : {&CRHEADER_DECL, &CRDETAIL_DECL, &CRLIMITS_DECL}) rt::OPEN(*f);

  ClxImportOutcome imported = ImportViewFile(file, [&] { ++prompts; });
  ASSERT_EQ(imported.status, ClxImportOutcome::Status::Imported) << imported.message;
  // The new data set has no views, so there is no duplicate to ask about.
  EXPECT_EQ(prompts, 0);
  ASSERT_EQ(imported.reportIDs.size(), 1u);
  const ClxView b = load(imported.reportIDs[0]);
  // The title has to match here too, unlike in the renamed copy. The new ReportID is not required
  // to differ, since a fresh data set may number from the same start.
  EXPECT_EQ(clxtest::differences(a.header, b.header, {"ReportID"}), "");
  ASSERT_EQ(b.columns.size(), a.columns.size());
  ASSERT_EQ(b.limits.size(), a.limits.size());
  for (std::size_t i = 0; i < a.columns.size(); ++i)
    EXPECT_EQ(clxtest::differences(a.columns[i], b.columns[i], {"RecordID", "ReportID"}), "");
  for (std::size_t i = 0; i < a.limits.size(); ++i)
    EXPECT_EQ(clxtest::differences(a.limits[i], b.limits[i], {"LimitID", "ReportID"}), "");
}

TEST_F(ClxExchange, AViewWithoutColumnsExportsAsOneHeaderLine) {
  ClxView v = simpleView("Job Listing", "Empty", 0, 0);
  const rt::ULong id = store(v);
  makeCurrent(id);
  ASSERT_TRUE(ExportViewFile(dir + "/empty.clx").ok());
  const std::string text = readFile(dir + "/empty.clx");
  // The first line end is also the last two characters of the text, so there is exactly one line.
  EXPECT_EQ(text.find("\r\n"), text.size() - 2);
  EXPECT_EQ(text.rfind("CRH\tJob Listing\tEmpty\t", 0), 0u);
}

TEST_F(ClxExchange, NoPromptWithoutAViewOfTheSameTypeAndTitle) {
  store(simpleView("Trial Balance", "Shared Title", 1, 0));  // another type
  store(simpleView("Job Listing", "shared title", 1, 0));    // another case
  writeFile(dir + "/in.clx", clxFileText(simpleView("Job Listing", "Shared Title", 3, 2)));
  ClxImportOutcome out = ImportViewFile(dir + "/in.clx", [&] { ++prompts; });
  ASSERT_EQ(out.status, ClxImportOutcome::Status::Imported);
  EXPECT_EQ(prompts, 0);
  EXPECT_EQ(views(), (std::vector<std::string>{"1 Trial Balance / Shared Title", "2 Job Listing / shared title",
                                               "3 Job Listing / Shared Title"}));
  // The two stored views have one column each and the imported one has three: 1 + 1 + 3 = 5.
  EXPECT_EQ(rows(CRDETAIL_DECL), 5);
  EXPECT_EQ(rows(CRLIMITS_DECL), 2);
}

TEST_F(ClxExchange, ReplaceDeletesTheOldViewWithItsColumnsAndFilterElements) {
  const rt::ULong keep = store(simpleView("Job Listing", "Other", 2, 1));
  const rt::ULong old = store(simpleView("Job Listing", "Jobs", 4, 3));
  writeFile(dir + "/in.clx", clxFileText(simpleView("Job Listing", "Jobs", 1, 1)));
  ClxImportOutcome out = ImportViewFile(dir + "/in.clx", [&] { ++prompts; });  // leaves Replace at 1
  ASSERT_EQ(out.status, ClxImportOutcome::Status::Imported) << out.message;
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(views(), (std::vector<std::string>{std::to_string(keep) + " Job Listing / Other",
                                               std::to_string(out.reportIDs.at(0)) + " Job Listing / Jobs"}));
  // The new view takes a higher number than the one it replaced, so the old ReportID is not handed
  // out again.
  EXPECT_GT(out.reportIDs[0], old);
  // Two columns belong to the view that was kept and one to the import; the four of the replaced
  // view are gone.
  EXPECT_EQ(rows(CRDETAIL_DECL), 2 + 1);
  EXPECT_EQ(rows(CRLIMITS_DECL), 1 + 1);
  EXPECT_EQ(load(keep).columns.size(), 2u);
}

// One view with two columns and one filter element is stored, and every case must leave just that.
// Each case starts from a fresh in.clx and compares the status, the exact message and the rows.
TEST_F(ClxExchange, RefusalsAndCancelLeaveTheDataSetAsItWas) {
  store(simpleView("Job Listing", "Jobs", 2, 1));
  const std::vector<std::string> before = views();
  struct Case {
    const char* name;
    std::string file;                 // written to in.clx; empty = no file
    ClxImportOutcome::Status status;
    std::string message;
  };
  const Case cases[] = {
      {"starts with CRD", "CRD\tJob\tJob Number\t1\r\nCRH\tJob Listing\tX\r\n", ClxImportOutcome::Status::Refused,
       std::string(kClxNotAViewFile)},
      {"missing file", "", ClxImportOutcome::Status::Refused, "File Not Found Opening File"},
      {"cancelled prompt", clxFileText(simpleView("Job Listing", "Jobs", 5, 5)), ClxImportOutcome::Status::Cancelled, ""},
      {"lines ending in CR alone", "CRH\tJob Listing\tNew\rCRD\tJob #\tJob Number\t1\r",
       ClxImportOutcome::Status::Refused, std::string(kClxCarriageReturnLines)},
      {"a CR alone further into the file",
       "CRH\tJob Listing\tNew\r\nCRD\tJob #\tJob Number\t1\r\nCRD\tA\tB\rCRL\t1\r\n",
       ClxImportOutcome::Status::Refused, std::string(kClxCarriageReturnLines)},
      {"a header without a title", "CRH\tJob Listing\r\n", ClxImportOutcome::Status::Refused,
       std::string(kClxNoTitle)},
      {"a blank title", "CRH\tJob Listing\t   \tKJ\r\nCRD\tJob #\r\n", ClxImportOutcome::Status::Refused,
       std::string(kClxNoTitle)},
      {"a report type the library does not have", "CRH\tNo Such Type\tGhost View\r\n",
       ClxImportOutcome::Status::Refused, std::string(kClxUnknownReportType) + "No Such Type\"."},
      {"a report type in another case", "CRH\tjob listing\tGhost View\r\n", ClxImportOutcome::Status::Refused,
       std::string(kClxUnknownReportType) + "job listing\"."},
      {"a folder", "<folder>", ClxImportOutcome::Status::Refused,
       dir + "/in.clx is a folder, not a Colvane export file"},
      {"a filter element of an unknown operator", withLine(clxFileText(simpleView("Job Listing", "New", 1, 1)), 4,
                                                           "CRL\t2\tJob Number\t\t\t\tmatches\r\n"),
       ClxImportOutcome::Status::Refused,
       "The filter element on \"Job Number\" has an operator the View library does not have: \"matches\".|(line 4 of the file)"},
      {"21 text columns", columnLines(21, "@s10", ""), ClxImportOutcome::Status::Refused,
       std::string(kTooManyTextText) + "|(line 22 of the file)"},
      {"21 numeric columns", columnLines(21, "@n10.2", ""), ClxImportOutcome::Status::Refused,
       std::string(kTooManyNumericText) + "|(line 22 of the file)"},
      {"a formula nested too deeply", columnLines(1, "@n10.2", std::string(210, '(') + "1" + std::string(210, ')')),
       ClxImportOutcome::Status::Refused, "Expression Nested Too Deeply (1018): more than 200 levels|(line 2 of the file)"},
      {"a formula naming its own column", columnLines(1, "@n10.2", "{Column 1} + 1"), ClxImportOutcome::Status::Refused,
       "Variable Not Found (1011): {Column 1}|(line 2 of the file)"},
  };
  for (const Case& c : cases) {
    // The previous case may have left a file or a folder of this name, and the case of the missing
    // file needs neither to be there.
    std::filesystem::remove_all(dir + "/in.clx");
    if (c.file == "<folder>") std::filesystem::create_directory(dir + "/in.clx");
    else if (!c.file.empty()) writeFile(dir + "/in.clx", c.file);
    // The callback cancels, so a file whose type and title match the stored view ends as
    // Cancelled.
    ClxImportOutcome out = ImportViewFile(dir + "/in.clx", [] { rw().MOD.Replace = 0; });
    EXPECT_EQ(out.status, c.status) << c.name;
    EXPECT_EQ(out.message, c.message) << c.name;
    EXPECT_EQ(views(), before) << c.name;
    EXPECT_EQ(rows(CRDETAIL_DECL), 2) << c.name;
    EXPECT_EQ(rows(CRLIMITS_DECL), 1) << c.name;
  }
  // Without a prompt to ask, a duplicate is not imported either.
  writeFile(dir + "/in.clx", clxFileText(simpleView("Job Listing", "Jobs", 1, 0)));
  // The import needs an answer before it may replace anything, and without a callback it counts as
  // a cancel.
  EXPECT_EQ(ImportViewFile(dir + "/in.clx", nullptr).status, ClxImportOutcome::Status::Cancelled);
  EXPECT_EQ(views(), before);
}

TEST_F(ClxExchange, AFailedHeaderInsertRollsBackTheReplace) {
  store(simpleView("Job Listing", "Jobs", 2, 2));
  const std::vector<std::string> before = views();
  writeFile(dir + "/in.clx", clxFileText(simpleView("Job Listing", "Jobs", 1, 1)));
  // Set after store(), whose own header insert would otherwise be refused too.
  refuseInserts("CRHEADER");
  // The empty callback leaves the preset answer, Replace, in place, so the old view is due to go
  // when the new header fails.
  ClxImportOutcome out = ImportViewFile(dir + "/in.clx", [] {});
  EXPECT_EQ(out.status, ClxImportOutcome::Status::Failed);
  EXPECT_EQ(out.message, "File System Error Inserting CRHeader (refused)");
  EXPECT_TRUE(out.reportIDs.empty());
  EXPECT_FALSE(rt::inTransaction());
  EXPECT_EQ(views(), before);
  // The columns and filter elements of the old view have to be back as well, two of each, and not
  // just its header.
  EXPECT_EQ(rows(CRDETAIL_DECL), 2);
  EXPECT_EQ(rows(CRLIMITS_DECL), 2);
}

// A column that cannot be written costs only itself, unlike a header: the import ends as Imported
// with one warning for each of the two columns, and the header and the filter element stay.
TEST_F(ClxExchange, AFailedColumnInsertIsReportedAndTheImportGoesOn) {
  writeFile(dir + "/in.clx", clxFileText(simpleView("Job Listing", "Jobs", 2, 1)));
  refuseInserts("CRDETAIL");
  ClxImportOutcome out = ImportViewFile(dir + "/in.clx", nullptr);
  ASSERT_EQ(out.status, ClxImportOutcome::Status::Imported);
  EXPECT_EQ(out.warnings, (std::vector<std::string>{"File System Error Inserting CRDetail (refused)",
                                                    "File System Error Inserting CRDetail (refused)"}));
  EXPECT_EQ(views().size(), 1u);
  EXPECT_EQ(rows(CRDETAIL_DECL), 0);
  EXPECT_EQ(rows(CRLIMITS_DECL), 1);
}

// Two complete views are joined in one file. The second keeps its own two columns and one filter
// element but is stored under the type and title of the first. It does not count as a duplicate of
// the view just imported, or the missing callback would have ended the import as cancelled.
TEST_F(ClxExchange, EveryViewOfAFileTakesTheFirstLinesTypeAndTitle) {
  const std::string file = clxFileText(simpleView("Job Listing", "First", 1, 0)) +
                           clxFileText(simpleView("Trial Balance", "Second", 2, 1));
  writeFile(dir + "/two.clx", file);
  // The import opens the view files it needs and closes them again.
  for (const rt::FileDecl* f : {&CRHEADER_DECL, &CRDETAIL_DECL, &CRLIMITS_DECL}) rt::CLOSE(*f);
  ClxImportOutcome out = ImportViewFile(dir + "/two.clx", nullptr);
  ASSERT_EQ(out.status, ClxImportOutcome::Status::Imported);
  // The files were closed before the call, so the import has to leave them closed. They are opened
  // again below because views() and load() read through them.
  EXPECT_FALSE(rt::isOpen(CRHEADER_DECL) || rt::isOpen(CRDETAIL_DECL) || rt::isOpen(CRLIMITS_DECL));
  for (const rt::FileDecl* f : {&CRHEADER_DECL, &CRDETAIL_DECL, &CRLIMITS_DECL}) rt::OPEN(*f);
  ASSERT_EQ(out.reportIDs.size(), 2u);
  EXPECT_EQ(views(), (std::vector<std::string>{"1 Job Listing / First", "2 Job Listing / First"}));
  EXPECT_EQ(load(out.reportIDs[0]).columns.size(), 1u);
  EXPECT_EQ(load(out.reportIDs[1]).columns.size(), 2u);
  EXPECT_EQ(load(out.reportIDs[1]).limits.size(), 1u);
}

TEST_F(ClxExchange, ExportIntoAMissingFolderFailsAndAnExistingFileIsKept) {
  const rt::ULong id = store(simpleView("Job Listing", "Jobs", 1, 0));
  makeCurrent(id);
  rt::Status out = ExportViewFile(dir + "/no such folder/Jobs.clx");
  EXPECT_FALSE(out.ok());
  EXPECT_EQ(out.message, "Path Not Found Creating File|" + dir + "/no such folder/Jobs.clx: No such file or directory");
  // A Windows-style name finds the existing file whatever its case, and replaces it whole.
  writeFile(dir + "/Jobs.CLX", "old");
  // The backslash is taken as a folder separator and jobs.clx finds Jobs.CLX. The checks below
  // show that the old text is gone and that no second file was made beside it.
  ASSERT_TRUE(ExportViewFile(dir + "\\jobs.clx").ok());
  EXPECT_EQ(readFile(dir + "/Jobs.CLX").rfind("CRH\tJob Listing\tJobs\t", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(dir + "/jobs.clx"));
}

TEST_F(ClxExchange, AByteOrderMarkAndEitherLineEndImport) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string crlf = clxFileText(simpleView("Job Listing", "Jobs", 2, 1));
  std::string lf = crlf;
  // Each pass removes the CR of one pair and leaves its LF, until no pair is left.
  for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
  const std::string files[] = {crlf, lf, bom + crlf, bom + lf};
  int n = 0;
  for (const std::string& f : files) {
    writeFile(dir + "/in.clx", f);
    // Nothing is stored at the first of the four imports, so only the later three find a duplicate
    // and replace it.
    ClxImportOutcome out = ImportViewFile(dir + "/in.clx", [] { rw().MOD.Replace = 1; });
    ASSERT_EQ(out.status, ClxImportOutcome::Status::Imported) << n << ": " << out.message;
    EXPECT_EQ(out.shortLines, 0);
    EXPECT_EQ(load(out.reportIDs.at(0)).columns.size(), 2u) << n;
    EXPECT_EQ(load(out.reportIDs.at(0)).limits.size(), 1u) << n;
    ++n;
  }
  EXPECT_EQ(views().size(), 1u);  // each replaced the one before
}

TEST_F(ClxExchange, ShortLinesImportAndAreCountedInTheClosingMessage) {
  // The two added lines end early, the column after four fields and the filter element after six,
  // so two lines are counted as short while the exported ones are not.
  const std::string file = clxFileText(simpleView("Job Listing", "Jobs", 1, 0)) +
                           "CRD\tShort one\tJob Number\t2\r\nCRL\t1\tJob Number\t\t\t\tis equal to\r\n";
  writeFile(dir + "/in.clx", file);
  ClxImportOutcome out = ImportViewFile(dir + "/in.clx", nullptr);
  ASSERT_EQ(out.status, ClxImportOutcome::Status::Imported) << out.message;
  EXPECT_EQ(out.shortLines, 2);
  const ClxView v = load(out.reportIDs.at(0));
  ASSERT_EQ(v.columns.size(), 2u);
  EXPECT_EQ(v.columns[1].ColumnName, "Short one");
  // Width lies beyond the end of the short line and so reads as 0.
  EXPECT_EQ(v.columns[1].Width, 0);
  EXPECT_EQ(v.limits.size(), 1u);
  EXPECT_EQ(clxShortLinesMessage(out.shortLines),
            "The View was imported, but 2 lines of the file hold fewer fields than a View line has: the missing "
            "fields were left blank or 0.");
  EXPECT_EQ(clxShortLinesMessage(1),
            "The View was imported, but 1 line of the file holds fewer fields than a View line has: the missing "
            "fields were left blank or 0.");
  EXPECT_EQ(clxShortLinesMessage(0), "");
}

// A file far larger than any view is read as a stream: the import's peak memory does not grow with it.
TEST_F(ClxExchange, AHugeFileIsReadAsAStream) {
  // 96 << 20 is 100,663,296 bytes, written below as 96 chunks of 1 MiB into the formula field of a
  // single column line.
  const std::size_t hugeField = 96u << 20;
  {
    // The stream has its own block so that it is flushed and closed before the import opens the
    // file.
    std::ofstream out(dir + "/huge.clx", std::ios::binary);
    out << "CRH\tJob Listing\tHuge\r\nCRD\tCol\tJob Number\t1\t";
    const std::string chunk(1 << 20, 'f');
    for (std::size_t written = 0; written < hugeField; written += chunk.size()) out << chunk;
    out << "\t@s10\r\n";
  }
  rusage before{};
  // ru_maxrss is the highest memory use of the process so far, in kB on Linux, so the difference
  // of the two readings is how far the import raised the peak. The allowed 32 << 10 kB is 32 MiB,
  // a third of the file.
  getrusage(RUSAGE_SELF, &before);
  ClxImportOutcome out = ImportViewFile(dir + "/huge.clx", nullptr);
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  ASSERT_EQ(out.status, ClxImportOutcome::Status::Imported) << out.message;
  const ClxView v = load(out.reportIDs.at(0));
  ASSERT_EQ(v.columns.size(), 1u);
  // The formula is cut to 700 characters. The picture after it is still read correctly, so the
  // rest of the long field was passed over up to the next tab.
  EXPECT_EQ(v.columns[0].Formula.view(), std::string(700, 'f'));
  EXPECT_EQ(v.columns[0].Picture, "@s10");
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 32L << 10) << "kB more at the peak";  // the file is 96 MB
}

// Two imports replacing the same view at once: both users answered "Replace" before either wrote. The
// view to replace is looked up again inside each write transaction, so one view is left, not two.
TEST_F(ClxExchange, TwoReplacingImportsAtOnceLeaveOneView) {
  store(simpleView("Job Listing", "Jobs", 3, 1));
  writeFile(dir + "/a.clx", clxFileText(simpleView("Job Listing", "Jobs", 1, 0)));
  writeFile(dir + "/b.clx", clxFileText(simpleView("Job Listing", "Jobs", 2, 0)));
  // Each import waits in its prompt until the other has reached its own, so neither can write
  // before both have been asked. Both files must therefore meet the stored duplicate: if one
  // import did not ask, the other would wait for ever.
  std::latch bothAsked(2);
  ClxImportOutcome outcomes[2];
  auto run = [&](int i, const std::string& file) {
    // SetUp called this on the test's own thread only, so each worker does it before its import.
    rw().initialise();
    // The threads write to different elements, and the test reads them after both joins, so no
    // lock is needed.
    outcomes[i] = ImportViewFile(file, [&] {
      bothAsked.arrive_and_wait();
      rw().MOD.Replace = 1;
    });
  };
  std::thread a(run, 0, dir + "/a.clx"), b(run, 1, dir + "/b.clx");
  a.join();
  b.join();
  for (const ClxImportOutcome& out : outcomes) ASSERT_EQ(out.status, ClxImportOutcome::Status::Imported) << out.message;
  const std::vector<std::string> left = views();
  ASSERT_EQ(left.size(), 1u);
  const long long columns = rows(CRDETAIL_DECL);
  // Either import may finish last, so one column (a.clx) or two (b.clx) are both right. Three
  // would mean that the rows of both, or those of the old view, were still there.
  EXPECT_TRUE(columns == 1 || columns == 2) << columns;  // the columns of the one view left
  // Neither file has a filter element, so the only one there was has gone with the old view.
  EXPECT_EQ(rows(CRLIMITS_DECL), 0);
}

// Every view with its columns and filter elements, identities aside, and the rows that belong to no view.
std::string shape() {
  std::string out;
  std::vector<rt::ULong> ids;
  rt::SET(rt::keyOf(CRHEADER_DECL, "KeyReportTitle"));
  // All numbers are collected before a view is loaded, because loading uses the same header buffer
  // and would disturb the walk with NEXT.
  for (rt::NEXT(CRHEADER_DECL); rt::ErrorCode() == 0; rt::NEXT(CRHEADER_DECL)) ids.push_back(CRH.ReportID);
  long long owned = 0;
  for (rt::ULong id : ids) {
    ClxView v;
    rt::CLEAR(CRHEADER_DECL);
    CRH.ReportID = id;
    rt::GET(rt::keyOf(CRHEADER_DECL, "KeyReportID"));
    EXPECT_EQ(loadStoredView(CRH, v).message, "");
    // The identities are set to 0 so that equal views with different numbers give the same text.
    v.header.ReportID = 0;
    for (auto& c : v.columns) c.RecordID = c.ReportID = 0;
    for (auto& l : v.limits) l.LimitID = l.ReportID = 0;
    out += clxFileText(v);
    owned += static_cast<long long>(v.columns.size() + v.limits.size());
  }
  // Rows in the files less the rows found under a view leaves those without an owner, which should
  // be 0.
  return out + "rows of no view: " + std::to_string(rt::RECORDS(CRDETAIL_DECL) + rt::RECORDS(CRLIMITS_DECL) - owned);
}

// A read or write that fails anywhere in a replacing import ends it with the error shown and the
// transaction rolled back: the data set is either as before or holds the whole import, never a part.
TEST_F(ClxExchange, AFailureAnywhereInAReplacingImportRollsItBack) {
  store(simpleView("Job Listing", "Other", 1, 1));
  store(simpleView("Job Listing", "Jobs", 3, 2));
  writeFile(dir + "/in.clx", clxFileText(simpleView("Job Listing", "Jobs", 2, 1)));
  int failures = 0;
  // Each round runs the whole import with a fault at a later point: 1, 4, 7 and so on. The data
  // set carries over from round to round, so `before` is taken again each time.
  for (long long at = 1;; at += 3) {
    const std::string before = shape();
    ClxImportOutcome out;
    bool fired = false;
    {
      // The fault object lives only for the import, and whether it fired is read before it goes,
      // so the checks below run without it.
      colvanetest::InterruptOnce fault(at);
      out = ImportViewFile(dir + "/in.clx", [] { rw().MOD.Replace = 1; });
      fired = fault.fired();
    }
    EXPECT_FALSE(rt::inTransaction()) << at;
    if (out.status == ClxImportOutcome::Status::Imported) {
      // Warnings are accepted only when the fault fired; an undisturbed import must have none.
      ASSERT_TRUE(out.warnings.empty() || fired) << at;
      if (!out.warnings.empty()) continue;  // a column that could not be written is said and skipped
      const std::string after = shape();
      // Each view gives one line for its header, column and filter element: 1 + 1 + 1 = 3 for
      // Other and 1 + 2 + 1 = 4 for Jobs. The closing text about rows of no view has no line end.
      EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 3 + 4) << at << after;  // Other, and Jobs replaced
      EXPECT_NE(after.find("rows of no view: 0"), std::string::npos) << at << after;
      // A complete import in which the fault did not fire means that `at` lies past its last step,
      // so every later start would be the same and the loop ends.
      if (!fired) break;
      continue;
    }
    ++failures;
    // A failure without a fault ends the test here, which also keeps the loop from running on
    // without end.
    ASSERT_TRUE(fired) << at << ": failed without a fault: " << out.message;
    EXPECT_FALSE(out.message.empty()) << at;
    EXPECT_EQ(shape(), before) << at << ": " << out.message;
  }
  // Makes sure that the faults really stopped the import at many points, since the loop could
  // otherwise pass without one roll-back.
  EXPECT_GT(failures, 10);
}

}  // namespace
}  // namespace kesm2
