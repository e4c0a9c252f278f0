// The structure utilities over this library's own data files (the project documents, the report writer's
// views, the file cabinet's documents and notes, the favourites, the sales-tax tables), on the sample
// company: a job's documents follow its lengthened number, all or nothing with the rest of the run; and
// every column of those files that holds a job number, a cost code or an account, found from the files'
// declarations and the sample's data (not from the rewrite catalogues), is lengthened by its run.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kesm2/setup/state/setup_state.h"
#include "kesm2/setup/structure/account_rewrite.h"
#include "kesm2/setup/structure/job_rewrite.h"
#include "kesm2/setup/structure/structure_windows.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/statements.h"
#include "tests/support/company.h"
#include "tests/support/sql.h"

namespace structure_test {
namespace {

// The sample's lengths: jobs of 6 characters ("J10001"), cost codes of 5 ("01000", with the type and group
// "01000LA" as a cost line's entry mask), accounts of 8 digits (4, 2 and 2).
constexpr int kSampleJobLength = 6;
constexpr int kSampleCodeLength = 5;
constexpr int kSampleAccountLength = 8;

// This library's data files: those its windows keep (the Parts' records and rows of the project documents,
// the report writer, the file cabinet, the favourites and the sales-tax tables).
const std::vector<std::string> kLibraryFiles = {"PDSUB",    "PDSUBDET", "PDPUNCH", "PDCALLS", "PDRFI",
                                                "CRHEADER", "CRDETAIL", "CRLIMITS", "IMAGES", "NOTES",
                                                "MEMLIMIT", "ARTCODE",  "ARZIPTAX", "ARTITEM", "USERLOG"};

const std::vector<std::string> kDocumentFiles = {"PDCALLS", "PDSUB", "PDRFI", "PDPUNCH"};

class SampleLengthening : public support::CompanyTest {
 protected:
  SampleLengthening() : CompanyTest("libfiles", {.sample = true}) {}
  void SetUp() override {
    CompanyTest::SetUp();
    kesdata::USERID = "ADM";  // the sample's administrator: the company record is written with the setup right
    std::vector<const rt::FileDecl*> files(kesm2::jobLengtheningFiles().begin(), kesm2::jobLengtheningFiles().end());
    for (const rt::FileDecl* f : kesm2::lengtheningFiles())
      if (std::find(files.begin(), files.end(), f) == files.end()) files.push_back(f);
    open = std::make_unique<rt::OpenFiles>(files);
    kesm2::setup() = {};
  }
  void TearDown() override {
    open.reset();
    kesm2::setup() = {};
    CompanyTest::TearDown();
  }
  std::unique_ptr<rt::OpenFiles> open;
};

std::string sqlName(const std::string& name) { return "\"" + name + "\""; }

// The rows of the table whose column names a job that JCHEADER does not hold (a blank one names none).
std::string orphanJobs(const std::string& table) {
  return support::sqlValue("SELECT count(*) FROM " + sqlName(table) +
                           " WHERE JobID <> '' AND JobID COLLATE NOCASE NOT IN (SELECT JobID FROM JCHEADER)");
}

// A job's call, submittal package (its cost code a cost line's as the cost browse copies it), RFI and punch
// item: the job-number lengthening, undone, leaves them as they were; kept, they name the job by its new
// number, and the package's cost code is a cost line's again.
TEST_F(SampleLengthening, AJobsDocumentsFollowItsLengthenedNumberAndUndoLeavesThem) {
  using Fields = std::vector<std::pair<const char*, const char*>>;
  const std::pair<const rt::FileDecl*, Fields> documents[] = {
      {&kesdata::PDCALLS_DECL, {{"CallID", "1"}, {"JobID", "J10001"}, {"Name", "Site office"}}},
      {&kesdata::PDSUB_DECL, {{"SubID", "1"}, {"Number", "S-1"}, {"JobID", "J10001"}, {"CostCode", "01000LA"}}},
      {&kesdata::PDRFI_DECL, {{"RecordID", "1"}, {"Number", "1"}, {"JobID", "J10001"}}},
      {&kesdata::PDPUNCH_DECL, {{"PunchID", "1"}, {"JobID", "J10001"}, {"ItemNumber", "P-1"}, {"Description", "Touch up paint"}}},
  };
  for (const auto& document : documents)
    support::addRecord(*document.first, [&document] {
      for (const auto& [name, value] : document.second) document.first->fieldRef(document.first->layout.indexOf(name)).setText(value);
    });
  auto images = [] {
    return support::tableImages([](const std::string& table) {
      return std::find(kDocumentFiles.begin(), kDocumentFiles.end(), table) != kDocumentFiles.end()
                 ? "SELECT * FROM " + sqlName(table) + " ORDER BY 1"
                 : std::string();
    });
  };
  const support::TableImages before = images();

  // The job-cost options' hand-over: jobs from 6 to 8 characters ("00" in front), cost codes from 5 to 6
  // ("9" behind the code, before its type and group).
  ASSERT_TRUE(kesdata::readCompanyRecord().found());
  kesm2::setup().SavedJobIdLen = kSampleJobLength;
  kesm2::setup().SavedCostCodeLen = kSampleCodeLength;
  kesdata::SYS.JobNumberDigits = kSampleJobLength + 2;
  kesdata::SYS.CostCodeDigits = kSampleCodeLength + 1;
  auto lengthen = [](const char* answer, const char* then) {
    return [=](rt::ScriptedOperator& s) {
      s.expectWindow("Change Job and Cost Code Digits").set("?CodeString", "9").press("?CODELOCATION:Behind");
      s.press("?PROCEED").answer("permanently updated", answer);
      if (*then) s.press(then);
    };
  };
  run(lengthen("&Undo", "?CANCEL"), kesm2::ChangeJobNumber);
  EXPECT_EQ(kesm2::setup().DigitsConversionDone, 0);
  EXPECT_EQ(support::changedTables(before, images()), std::vector<std::string>{});

  run(lengthen("&Continue", ""), kesm2::ChangeJobNumber);
  EXPECT_EQ(kesm2::setup().DigitsConversionDone, 1);
  for (const std::string& table : kDocumentFiles) {
    SCOPED_TRACE(table);
    EXPECT_EQ(support::sqlValue("SELECT JobID FROM " + sqlName(table)), "00J10001");
    EXPECT_EQ(orphanJobs(table), "0");
  }
  EXPECT_EQ(support::sqlValue("SELECT CostCode FROM PDSUB"), "010009LA");
  EXPECT_EQ(support::sqlValue("SELECT count(*) FROM PDSUB WHERE CostCode COLLATE NOCASE NOT IN (SELECT EntryMask FROM JCCOST)"),
            "0");
}

// ---- Every column of the library's files that holds a job number, a cost code or an account: each names a
// record on file (none of these files holds one that names nothing, such as a report's range bound), so each
// must be lengthened.

// What a column holds, and so which run lengthens it and what a value of the sample's old length becomes:
// jobs "00" behind (J20001 becomes J2000100), cost codes "9" behind the code (21000 becomes 210009; a cost
// line's entry mask, the code with its type and group, 21000LA becomes 210009LA), accounts "00" behind
// (61000000 becomes 6100000000).
enum class Holds { Job, CostCode, EntryMask, Account };

struct Held {
  const char* old;
  const char* lengthened;
};
Held heldValues(Holds holds) {
  switch (holds) {
    case Holds::Job: return {"J20001", "J2000100"};
    case Holds::CostCode: return {"21000", "210009"};
    case Holds::EntryMask: return {"21000LA", "210009LA"};
    case Holds::Account: return {"61000000", "6100000000"};
  }
  return {};
}
const char* heldName(Holds holds) {
  switch (holds) {
    case Holds::Job: return "a job";
    case Holds::CostCode: return "a cost code";
    case Holds::EntryMask: return "a cost line's entry mask";
    case Holds::Account: return "an account";
  }
  return "";
}

struct Subject {
  const rt::FileDecl* file;
  std::string column;
  Holds holds;
  std::string rowField = {}, rowValue = {};  // the rows in which it holds one (blank: every row)
  std::string name() const {
    return std::string(file->label) + "." + column + (rowField.empty() ? "" : " where " + rowField + " = " + rowValue);
  }
};

bool contains(std::string_view name, std::string_view part) { return rt::upper(name).find(rt::upper(part)) != std::string::npos; }

// By the column's name and width, as the suite names and sizes them: a job number in 10 characters, a cost
// code in 10 (the code alone) or 14 (with its type and group, as the cost browse copies it), an account in
// 12 or 10.
std::optional<Holds> heldByName(const rt::FieldInfo& f) {
  if (f.type != rt::TypeCode::STRING || f.dims != 0) return std::nullopt;
  if (contains(f.name, "CostCode") && (f.width == 10 || f.width == 14)) return f.width == 14 ? Holds::EntryMask : Holds::CostCode;
  if (contains(f.name, "Job") && f.width == 10) return Holds::Job;
  if ((contains(f.name, "Account") || contains(f.name, "Acct")) && (f.width == 12 || f.width == 10)) return Holds::Account;
  return std::nullopt;
}

// By the sample's data: a text column some of whose values are jobs, cost lines' entry masks, cost codes of
// the dictionary or accounts the sample holds.
std::optional<Holds> heldInTheSample(const rt::FileDecl& file, const rt::FieldInfo& f) {
  if (f.type != rt::TypeCode::STRING || f.dims != 0) return std::nullopt;
  const std::string column = sqlName(std::string(f.name)), table = sqlName(std::string(file.label));
  const std::pair<Holds, const char*> named[] = {{Holds::Job, "SELECT JobID FROM JCHEADER"},
                                                 {Holds::EntryMask, "SELECT EntryMask FROM JCCOST"},
                                                 {Holds::CostCode, "SELECT CostCode FROM JCCODE"},
                                                 {Holds::Account, "SELECT AccountNumber FROM GLMASTER"}};
  for (const auto& [holds, values] : named)
    if (support::sqlValue("SELECT count(*) FROM " + table + " WHERE " + column + " <> '' AND " + column +
                          " COLLATE NOCASE IN (" + values + ")") != "0")
      return holds;
  return std::nullopt;
}

// The columns the file cabinet's Parts give as an owner's ID: a job's or an account's by the owner's kind.
std::vector<Subject> ownerIDs() {
  return {{&kesdata::IMAGES_DECL, "StringID", Holds::Job, "Type", "JCHeader"},
          {&kesdata::IMAGES_DECL, "StringID", Holds::Account, "Type", "GLMaster"},
          {&kesdata::NOTES_DECL, "EntityID", Holds::Account, "FileName", "GLMaster"}};
}

std::vector<Subject> librarySubjects() {
  std::vector<Subject> subjects = ownerIDs();
  for (const std::string& label : kLibraryFiles) {
    const rt::FileDecl* file = kesdata::findFile(label);
    EXPECT_NE(file, nullptr) << label;
    if (!file) continue;
    for (const rt::FieldInfo& f : file->layout.fields()) {
      // An owner's ID holds one only in the rows of its owner's kind.
      if (std::any_of(subjects.begin(), subjects.end(), [&](const Subject& s) { return s.file == file && s.column == f.name; }))
        continue;
      std::optional<Holds> holds = heldByName(f);
      if (!holds) holds = heldInTheSample(*file, f);
      if (holds) subjects.push_back({file, std::string(f.name), *holds});
    }
  }
  return subjects;
}

// The row of a subject: cleared, its unique keys the serial, the column an old-length value where the row
// holds one.
void addSubjectRow(const Subject& s, int serial) {
  support::addRecord(*s.file, [&] {
    for (const rt::KeyDecl& k : s.file->keys)
      if (k.unique())
        for (const rt::KeyComponent& c : k.components) s.file->fieldRef(c.field).setText(std::to_string(serial));
    if (!s.rowField.empty()) s.file->fieldRef(s.file->layout.indexOf(s.rowField)).setText(s.rowValue);
    s.file->fieldRef(s.file->layout.indexOf(s.column)).setText(heldValues(s.holds).old);
  });
}

// The column of the subject's row, by the file's primary key.
std::string subjectValue(const Subject& s, int serial) {
  for (const rt::KeyDecl& k : s.file->keys)
    if ((k.flags & rt::kPrimary) != 0 && k.components.size() == 1)
      return rt::clip(support::sqlValue("SELECT " + sqlName(s.column) + " FROM " + sqlName(std::string(s.file->label)) +
                                        " WHERE " + sqlName(std::string(s.file->field(k.components[0].field).name)) +
                                        " = " + std::to_string(serial)));
  ADD_FAILURE() << s.file->label << " has no primary key of one field to find the row by";
  return {};
}

TEST_F(SampleLengthening, EveryColumnOfTheLibrarysFilesHoldingAJobACodeOrAnAccountIsLengthened) {
  const std::vector<Subject> subjects = librarySubjects();
  ASSERT_FALSE(subjects.empty());
  constexpr int kFirstSerial = 7000001;  // of no length a run lengthens
  for (std::size_t i = 0; i < subjects.size(); ++i) addSubjectRow(subjects[i], kFirstSerial + static_cast<int>(i));

  // The job-number and cost-code lengthening, kept; then the account-number lengthening.
  ASSERT_TRUE(kesdata::readCompanyRecord().found());
  kesdata::SYS.JobNumberDigits = kSampleJobLength + 2;
  kesdata::SYS.CostCodeDigits = kSampleCodeLength + 1;
  const kesm2::JobLengthening jobs{kSampleJobLength, 2, "00", true, kSampleCodeLength, 1, "9", true};
  ASSERT_TRUE(kesm2::beginJobLengthening().begun());
  kesm2::LengtheningProgress progress;
  const kesm2::JobRunResult run = kesm2::rewriteJobs(jobs, progress);
  ASSERT_TRUE(run.status.ok()) << run.status.message;
  ASSERT_EQ(kesm2::keepJobLengthening(run).message, "");

  ASSERT_TRUE(kesdata::readCompanyRecord().found());
  kesdata::SYS.Segment1Digits = 5;
  kesdata::SYS.Segment2Digits = 3;
  kesdata::SYS.Segment3Digits = 2;
  kesm2::AccountLengthening accounts;
  accounts.oldLength = kSampleAccountLength;
  accounts.addedDigits = "00";
  accounts.atEnd = true;
  accounts.costCodeLength = kSampleCodeLength + 1;
  const kesm2::LengtheningResult ran = kesm2::lengthenAccounts(accounts, kesm2::currentCompanyCode(), progress);
  ASSERT_EQ(ran.outcome, kesm2::LengtheningResult::Done) << ran.message;

  for (std::size_t i = 0; i < subjects.size(); ++i) {
    const Subject& s = subjects[i];
    EXPECT_EQ(subjectValue(s, kFirstSerial + static_cast<int>(i)), heldValues(s.holds).lengthened)
        << s.name() << " holds " << heldName(s.holds) << ": no run lengthened it";
  }
}

}  // namespace
}  // namespace structure_test
