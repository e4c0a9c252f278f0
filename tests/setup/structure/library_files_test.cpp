// The structure utilities over the data set's files on the sample company: a job's project documents
// follow its lengthened number, all or nothing with the rest of the run; a run leaves the views whose
// elements it does not change as they were; every column of every file that holds a job number, a cost
// code or an account, found from the files' declarations and the sample's data (the rewrite catalogues
// only say what a column they give by its offset holds, and a file declared in the layout of another is
// found from the declarations), is lengthened by its run; and a view filtered to a job, a cost code or an
// account lists the same rows afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kesm2/colvane/state/report_writer_state.h"
#include "kesm2/setup/state/setup_state.h"
#include "kesm2/setup/structure/account_rewrite.h"
#include "kesm2/setup/structure/job_rewrite.h"
#include "kesm2/setup/structure/structure_windows.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/structure_catalogues.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/statements.h"
#include "tests/colvane/view_fixture/view_fixture.h"
#include "tests/support/company.h"
#include "tests/support/fixture_writes.h"
#include "tests/support/sql.h"

namespace structure_test {
namespace {

// The sample's lengths: jobs of 6 characters ("J10001"), cost codes of 5 ("01000", with the type and group
// "01000LA" as a cost line's entry mask), accounts of 8 digits (4, 2 and 2).
constexpr int kSampleJobLength = 6;
constexpr int kSampleCodeLength = 5;
constexpr int kSampleAccountLength = 8;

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
// item: the job-number lengthening, undone, leaves them and every other table as they were; kept, they name
// the job by its new number, and the package's cost code is a cost line's again.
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
  // Every table: the run's other files (the views among them) are left by Undo as they were too.
  auto images = [] { return support::tableImages(); };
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

// The sample's job numbers lengthened by "00" behind and its cost codes by "9" behind, kept; then its accounts
// by "00" behind (4-2-2 digits to 5-3-2). `after` looks at the data set after each run.
void lengthenJobsThenAccounts(const std::function<void(const char* run)>& after) {
  using namespace kesdata;
  ASSERT_TRUE(readCompanyRecord().found());
  SYS.JobNumberDigits = kSampleJobLength + 2;
  SYS.CostCodeDigits = kSampleCodeLength + 1;
  kesm2::LengtheningProgress progress;
  ASSERT_TRUE(kesm2::beginJobLengthening().begun());
  const kesm2::JobRunResult jobs = kesm2::rewriteJobs({kSampleJobLength, 2, "00", true, kSampleCodeLength, 1, "9", true}, progress);
  ASSERT_TRUE(jobs.status.ok()) << jobs.status.message;
  ASSERT_EQ(kesm2::keepJobLengthening(jobs).message, "");
  after("the job-number lengthening");

  ASSERT_TRUE(readCompanyRecord().found());
  SYS.Segment1Digits = 5;
  SYS.Segment2Digits = 3;
  SYS.Segment3Digits = 2;
  kesm2::AccountLengthening accounts;
  accounts.oldLength = kSampleAccountLength;
  accounts.addedDigits = "00";
  accounts.atEnd = true;
  accounts.costCodeLength = kSampleCodeLength + 1;
  const kesm2::LengtheningResult ran = kesm2::lengthenAccounts(accounts, kesm2::currentCompanyCode(), progress);
  ASSERT_EQ(ran.outcome, kesm2::LengtheningResult::Done) << ran.message;
  after("the account lengthening");
}

// A run writes only what it changes: the job-number lengthening and then the account lengthening leave
// the sample's views, none filtered to a job, a cost code or an account, as they were, every column of
// every row. "Active Jobs" stores the blank text data sets made by earlier builds hold, not the one its
// element builds: a run that does not change its element does not write it either.
TEST_F(SampleLengthening, ARunLeavesTheViewsWhoseElementsItDoesNotChangeAsTheyWere) {
  using namespace kesdata;
  rt::CLEAR(CRHEADER_DECL);
  CRH.ReportID = static_cast<rt::ULong>(std::stoul(support::sqlValue("SELECT ReportID FROM CRHEADER WHERE ReportTitle = 'Active Jobs'")));
  rt::GET(CRH_Key::KeyReportID);
  ASSERT_EQ(rt::ErrorCode(), 0);
  CRH.Filter = "";
  support::PUT(CRHEADER_DECL);
  const std::string views = "SELECT ReportTitle, * FROM CRHEADER ORDER BY ReportID";
  const std::vector<std::vector<std::string>> before = support::sqlRows(views);
  auto unchanged = [&](const char* run) {
    const std::vector<std::vector<std::string>> after = support::sqlRows(views);
    ASSERT_EQ(after.size(), before.size()) << run;
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << run << " wrote the view " << before[i][0];
  };

  ASSERT_NO_FATAL_FAILURE(lengthenJobsThenAccounts(unchanged));
}

// ---- Every column of the data set's files that holds a job number, a cost code or an account, and the
// views filtered to one.

// What a column holds, and so which run lengthens it and what a value of the sample's old length becomes:
// jobs "00" behind (J20001 becomes J2000100), cost codes "9" behind the code (21000 becomes 210009; a cost
// line's entry mask, the code with its type and group, 21000LA becomes 210009LA), accounts "00" behind
// (69000000 becomes 6900000000). None of the old values is the sample's, so that a file keyed by the column
// takes its row.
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
    case Holds::Account: return {"69000000", "6900000000"};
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

using RowValues = std::vector<std::pair<std::string, std::string>>;

struct Subject {
  const rt::FileDecl* file;
  std::string column;
  Holds holds;
  RowValues row = {};  // what else its row holds, for the column to hold one there
  std::string name() const {
    std::string n = std::string(file->label) + "." + column;
    for (std::size_t i = 0; i < row.size(); ++i) n += (i == 0 ? " where " : ", ") + row[i].first + " = " + row[i].second;
    return n;
  }
};

bool contains(std::string_view name, std::string_view part) { return rt::upper(name).find(rt::upper(part)) != std::string::npos; }

// By the column's name and width, as the suite names and sizes them: a job number in 10 characters, a cost
// code in 10 (the code alone) or 14 (room for its type and group), an account in 12 or 10.
std::optional<Holds> heldByName(const rt::FieldInfo& f) {
  if (f.type != rt::TypeCode::STRING || f.dims != 0) return std::nullopt;
  if (contains(f.name, "CostCode") && (f.width == 10 || f.width == 14)) return Holds::CostCode;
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

// Columns whose values are of several kinds, each told by another field of the row, as the Parts give them:
// an attachment's or a note's owner ID (a job's or an account's by its owner's file), and the value of a
// list of values (a report's criteria or a view's filter element) by its kind.
std::vector<Subject> valuesOfSeveralKinds() {
  return {{&kesdata::IMAGES_DECL, "StringID", Holds::Job, {{"Type", "JCHeader"}}},
          {&kesdata::IMAGES_DECL, "StringID", Holds::Account, {{"Type", "GLMaster"}}},
          {&kesdata::NOTES_DECL, "EntityID", Holds::Account, {{"FileName", "GLMaster"}}},
          {&kesdata::LIMLIST_DECL, "StringValue", Holds::Job, {{"LimitType", "JobID"}}},
          {&kesdata::LIMLIST_DECL, "StringValue", Holds::CostCode, {{"LimitType", "CostCode"}}},
          {&kesdata::LIMLIST_DECL, "StringValue", Holds::Account, {{"LimitType", "GLAccount"}}}};
}

// The inter-company files, whose rows are the current company's when they hold its code: the first five
// characters of its name in the list of companies (the sample's one row).
const std::vector<std::string> kInterCompanyFiles = {"GLCGMEM", "GLCMASTER", "GLINTCO"};
std::string sampleCompanyCode() { return support::sqlValue("SELECT substr(Name, 1, 5) FROM COMPANY"); }

// The rows in which a column holds one, and what else they hold, as the Parts give them: the ledger's job
// and cost code on a job's line (subsidiary "J"), the payroll detail's on a "Job" line; an entry mask is made
// of its line's cost code, type and group; the payables criteria's job range is lengthened by its to bound;
// an inter-company file's account is lengthened in a row of the current company.
RowValues rowOf(std::string_view file, std::string_view column) {
  const std::pair<std::string, std::string> jobLine{"SubsidiaryID", "J"};
  const RowValues madeMask{{"CostCode", "21000"}, {"CostType", "L"}, {"GroupCode", "A"}};
  const bool ledger = file == "GLTRANS" || file == "GLTRANSB" || file == "GLTARC";
  if (ledger && (column == "JobID" || column == "CostCode")) return {jobLine};
  if (ledger && column == "EntryMask") {
    RowValues row = madeMask;
    row.push_back(jobLine);
    return row;
  }
  if (file == "JCCOST" && column == "EntryMask") return madeMask;
  if (file == "PRDETAIL" && (column == "JobID" || column == "CostCode")) return {{"DetailType", "Job"}};
  if (file == "APLIMITS" && column == "JobFrom") return {{"JobTo", "J20001"}};
  if (std::find(kInterCompanyFiles.begin(), kInterCompanyFiles.end(), file) != kInterCompanyFiles.end())
    return {{"CompanyCode", sampleCompanyCode()}};
  return {};
}

// A column the rewrite catalogues give by its byte offset, which its declaration names after the offset
// (Unnamed0075): no name says what it holds, and the sample holds no row in most of their files. What it
// holds is what the catalogue that gives it lengthens there; the files declared in its file's layout are
// found from the declarations (below), so that a catalogue that leaves one out is found wanting.
Holds heldByRule(kesdata::JobRule rule) {
  switch (rule) {
    case kesdata::JobRule::Job:
    case kesdata::JobRule::DefaultJob: return Holds::Job;
    case kesdata::JobRule::TypedCode:
    case kesdata::JobRule::MixedCode: return Holds::EntryMask;  // a cost code with its type and group
    default: return Holds::CostCode;
  }
}

std::vector<Subject> unnamedColumnsCatalogued() {
  std::vector<Subject> subjects;
  auto add = [&](const rt::FileDecl* file, int offset, Holds holds) {
    if (!file || offset < 0 || file == &kesdata::SYSTEMS_DECL) return;
    const int index = kesdata::fieldAtPackedOffset(file->layout, static_cast<std::size_t>(offset));
    ASSERT_GE(index, 0) << file->label << " holds no field at offset " << offset;
    const std::string column(file->field(index).name);
    subjects.push_back({file, column, holds, rowOf(file->label, column)});
  };
  for (const kesdata::CatalogueStep& step : kesdata::accountCatalogue())
    for (const kesdata::StepFile* f : {&step.first, &step.second})
      for (const kesdata::AccountField& field : f->fields) add(f->file, field.offset, Holds::Account);
  for (const kesdata::JobEntry& entry : kesdata::jobCatalogue())
    for (const kesdata::JobEntryFile* f : {&entry.first, &entry.second})
      for (const kesdata::JobField& field : f->fields) add(f->file, field.offset, heldByRule(field.rule));
  return subjects;
}

// Files declared with the same fields in the same order: a batch file declared in the layout of its
// posted twin (INTICKB with the fields of INTICKET), the ledger's archive in the ledger's.
bool sameLayout(const rt::FileDecl& a, const rt::FileDecl& b) {
  const std::vector<rt::FieldInfo>& fa = a.layout.fields();
  const std::vector<rt::FieldInfo>& fb = b.layout.fields();
  return std::equal(fa.begin(), fa.end(), fb.begin(), fb.end(), [](const rt::FieldInfo& x, const rt::FieldInfo& y) {
    return x.name == y.name && x.type == y.type && x.width == y.width && x.dims == y.dims;
  });
}

// Every column of every file but the company options record (its one record is the caller's buffer, whose
// accounts and distribution settings the runs convert in steps of their own, and whose next job number
// the job-cost options window takes at the new length): by what its values are of, its name, the offset a
// catalogue gives it; and the same column of every file declared in the same layout, whatever the
// catalogues say of that file.
std::vector<Subject> everySubject() {
  std::vector<Subject> subjects = valuesOfSeveralKinds();
  auto found = [&](const rt::FileDecl* file, std::string_view column) {
    return std::any_of(subjects.begin(), subjects.end(), [&](const Subject& s) { return s.file == file && s.column == column; });
  };
  for (const Subject& s : unnamedColumnsCatalogued())
    if (!found(s.file, s.column)) subjects.push_back(s);
  for (const rt::FileDecl* file : kesdata::allFiles()) {
    if (file == &kesdata::SYSTEMS_DECL) continue;
    for (const rt::FieldInfo& f : file->layout.fields()) {
      if (found(file, f.name)) continue;
      std::optional<Holds> holds = heldInTheSample(*file, f);
      if (!holds) holds = heldByName(f);
      if (holds) subjects.push_back({file, std::string(f.name), *holds, rowOf(file->label, f.name)});
    }
  }
  const std::size_t ownFiles = subjects.size();
  for (std::size_t i = 0; i < ownFiles; ++i)
    for (const rt::FileDecl* twin : kesdata::allFiles()) {
      const Subject s = subjects[i];
      if (twin == s.file || !sameLayout(*twin, *s.file) || found(twin, s.column)) continue;
      subjects.push_back({twin, s.column, s.holds, s.row});
    }
  return subjects;
}

// The row of a subject: cleared, its unique keys the serial (its last digits in a text too short for it),
// what else it holds, the column an old-length value. Answers the row's place in its table.
std::string addSubjectRow(const Subject& s, int serial) {
  support::addRecord(*s.file, [&] {
    const std::string digits = std::to_string(serial);
    for (const rt::KeyDecl& k : s.file->keys)
      if (k.unique())
        for (const rt::KeyComponent& c : k.components) {
          const rt::FieldInfo& f = s.file->field(c.field);
          const bool shortText = f.type == rt::TypeCode::STRING && static_cast<std::size_t>(f.width) < digits.size();
          s.file->fieldRef(c.field).setText(shortText ? digits.substr(digits.size() - static_cast<std::size_t>(f.width)) : digits);
        }
    for (const auto& [field, value] : s.row) s.file->fieldRef(s.file->layout.indexOf(field)).setText(value);
    s.file->fieldRef(s.file->layout.indexOf(s.column)).setText(heldValues(s.holds).old);
  });
  return support::sqlValue("SELECT max(_pos) FROM " + sqlName(std::string(s.file->label)));
}

std::string subjectValue(const Subject& s, const std::string& place) {
  return rt::clip(support::sqlValue("SELECT " + sqlName(s.column) + " FROM " + sqlName(std::string(s.file->label)) +
                                    " WHERE _pos = " + place));
}

// A view kept as filter elements (FilterType 1) with one element on its one column, and the rows it lists
// once jobs have "00" behind, cost codes "9" and accounts "00".
struct FilteredView {
  const char* reportType;
  const char* field;
  const char* op;
  std::vector<const char*> values;  // the element's values, or the values of its list
  const char* filter;               // the filter text they build, as a save stored it
  const char* rows;                 // SQL of the rows the view lists afterwards
  const char* filterAfter;
};
const FilteredView kFilteredViews[] = {
    {"Job Listing", "Job Number", "is equal to", {"J10001"}, "{Job Number} = 'J10001'",
     "SELECT JobID FROM JCHEADER WHERE JobID = 'J1000100'", "{Job Number} = 'J1000100'"},
    {"Job Listing", "Job Number", "is in this list:", {"J10001", "J10002"}, "(INLIST({Job Number}, 'J10001', 'J10002', 0))",
     "SELECT JobID FROM JCHEADER WHERE JobID IN ('J1000100', 'J1000200') ORDER BY JobID",
     "(INLIST({Job Number}, 'J1000100', 'J1000200', 0))"},
    {"Cost Code Listing", "Cost Code", "is within this range:", {"01000", "03000"}, "({Cost Code} >= '01000' AND {Cost Code} <= '03000')",
     "SELECT CostCode FROM JCCODE WHERE CostCode BETWEEN '010009' AND '030009' ORDER BY CostCode",
     "({Cost Code} >= '010009' AND {Cost Code} <= '030009')"},
    {"Chart of Accounts Listing", "Account Number", "is equal to", {"10000000"}, "{Account Number} = '10000000'",
     "SELECT AccountNumber FROM GLMASTER WHERE AccountNumber = '1000000000'", "{Account Number} = '1000000000'"},
};

void addFilteredView(const FilteredView& v, rt::ULong id) {
  using namespace kesdata;
  support::addRecord(CRHEADER_DECL, [&] {
    CRH.ReportID = id;
    CRH.ReportType = v.reportType;
    CRH.ReportTitle = std::string("Filtered ") + v.field;
    CRH.UserID = "ADM";
    CRH.Typeface = "Segoe UI";
    CRH.FontSize = 9;
    CRH.FontStyle = 400;
    CRH.FilterType = 1;
    CRH.Filter = v.filter;
  });
  support::addRecord(CRDETAIL_DECL, [&] {
    CRD.RecordID = id;
    CRD.ReportID = id;
    CRD.ColumnName = CRD.FieldName = v.field;
    CRD.Order = 1;
    CRD.Picture = CRD.UserPicture = "@s20";
    CRD.Justification = "Left";
    CRD.Width = 60;
    CRD.SortID = "+1";
  });
  const bool list = std::string_view(v.op) == "is in this list:";
  support::addRecord(CRLIMITS_DECL, [&] {
    CRL.LimitID = id;
    CRL.ReportID = id;
    CRL.Order = 1;
    CRL.FieldName = v.field;
    CRL.Operator = v.op;
    CRL.Picture = "@s20";
    if (list) {
      CRL.Display = "User-Defined List";
      return;
    }
    CRL.StringValue1 = v.values.at(0);
    if (v.values.size() > 1) CRL.StringValue2 = v.values.at(1);
    CRL.Display = v.values.size() > 1 ? std::string("From ") + v.values[0] + " to " + v.values[1] : std::string(v.values[0]);
  });
  if (!list) return;
  for (std::size_t i = 0; i < v.values.size(); ++i)
    support::addRecord(LIMLIST_DECL, [&] {
      LL.RecordID = static_cast<rt::ULong>(id * 100 + i);
      LL.LimitFile = "CRLimits";
      LL.LimitID = id;
      LL.LimitType = "JobID";
      LL.StringValue = v.values[i];
    });
}

TEST_F(SampleLengthening, EveryColumnHoldingAJobACodeOrAnAccountIsLengthenedAndAViewFilteredToOneListsItsRows) {
  const std::vector<Subject> subjects = everySubject();
  // The columns the suite's catalogues left at the old length are among those found, and the accounts of
  // the inventory tickets' batch files, in the layouts of the tickets and their lines.
  for (const char* named : {"ARDETAIL.CostCode", "INMASTER.GLAccount", "INMASTER.CostCode", "JCCODELINK.CostCode", "JCDLINK.CostCode",
                            "INTICKB.Unnamed0075", "INTICKB.Unnamed0144", "INTKDETB.Unnamed0171"})
    EXPECT_TRUE(std::any_of(subjects.begin(), subjects.end(), [&](const Subject& s) { return s.name() == named; })) << named;

  RecordProperty("columns", static_cast<int>(subjects.size()));
  constexpr int kFirstSerial = 7000001;  // of no length a run lengthens
  std::vector<std::string> places;
  for (std::size_t i = 0; i < subjects.size(); ++i) places.push_back(addSubjectRow(subjects[i], kFirstSerial + static_cast<int>(i)));
  constexpr rt::ULong kFirstView = 9001;
  for (std::size_t i = 0; i < std::size(kFilteredViews); ++i) addFilteredView(kFilteredViews[i], kFirstView + static_cast<rt::ULong>(i));

  // The job-number and cost-code lengthening, kept; then the account-number lengthening.
  ASSERT_NO_FATAL_FAILURE(lengthenJobsThenAccounts([](const char*) {}));

  for (std::size_t i = 0; i < subjects.size(); ++i) {
    const Subject& s = subjects[i];
    EXPECT_EQ(subjectValue(s, places[i]), heldValues(s.holds).lengthened) << s.name() << " holds " << heldName(s.holds) << ": no run lengthened it";
  }

  kesm2::rw().initialise();
  for (std::size_t i = 0; i < std::size(kFilteredViews); ++i) {
    const FilteredView& v = kFilteredViews[i];
    const rt::ULong id = kFirstView + static_cast<rt::ULong>(i);
    SCOPED_TRACE(std::string(v.reportType) + ": " + v.field + " " + v.op + " " + v.values.at(0));
    EXPECT_EQ(rt::clip(support::sqlValue("SELECT Filter FROM CRHEADER WHERE ReportID = " + std::to_string(id))), v.filterAfter);
    run([](rt::ScriptedOperator& s) { s.idle().press("?Cancel"); }, [id] { kesm2::testing::openStoredView(id); });
    const std::vector<std::vector<std::string>> expected = support::sqlRows(v.rows);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(kesm2::testing::dataQueueCells().rows, expected);
  }
}

}  // namespace
}  // namespace structure_test
