// Company data sets, the sample company, the file and relation managers, and the data library's globals.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/job_cost_key.h"
#include "platform/kesdata/queues.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace kesdata;

class CompanyTest : public ::testing::Test {
 protected:
  void TearDown() override {
    closeCompany();
    abc::setDeleteConfirmation(nullptr);
  }
  support::TempDir temp{"company"};
  const std::string dir = temp.path();
};

// A sample that cannot be written (here: the disk "fills" under a file-size limit) leaves no data set
// behind, so the creation can be tried again.
TEST_F(CompanyTest, AFailedSampleLeavesNoDataSetBehind) {
  const std::string target = dir + "/full";
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{256 * 1024, 256 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    CompanyOptions options;
    options.sample = true;
    options.scale = 200000;
    bool threw = false;
    try {
      createCompany(target, options);
    } catch (const std::exception&) {
      threw = true;
    }
    _exit(threw ? 0 : 3);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "creating the sample did not fail";
  EXPECT_FALSE(std::filesystem::exists(target + "/company.db"));
  createCompany(target);  // and it can be tried again
  EXPECT_TRUE(std::filesystem::exists(target + "/company.db"));
}

// A folder whose path DATAPATH cannot hold whole is refused before anything is made.
TEST_F(CompanyTest, AFolderPathLongerThanDataPathIsRefused) {
  std::string deep = dir;
  while (deep.size() <= 260) deep += "/abcdefghijklmnopqrstuvwxyz";
  EXPECT_THROW(createCompany(deep), CompanyError);
  EXPECT_FALSE(std::filesystem::exists(dir + "/abcdefghijklmnopqrstuvwxyz"));  // nothing was made
}

TEST_F(CompanyTest, CreateSetsDataPathAndRefusesAnExistingDataSet) {
  createCompany(dir + "/acme");
  EXPECT_EQ(DATAPATH.clip(), dir + "/acme");
  closeCompany();
  EXPECT_THROW(createCompany(dir + "/acme"), CompanyError);
  openCompany(dir + "/acme");
  EXPECT_EQ(DATAPATH.clip(), dir + "/acme");
}

TEST_F(CompanyTest, OpeningAMissingCorruptOrForeignDataSetGivesAClearError) {
  std::filesystem::create_directories(dir + "/bad");
  try {
    openCompany(dir + "/none");
    ADD_FAILURE();
  } catch (const CompanyError& e) {
    EXPECT_NE(std::string(e.what()).find("no company data set"), std::string::npos) << e.what();
  }
  std::ofstream(dir + "/bad/company.db") << "this is not a database, it is a letter to the editor" << std::string(4096, '.');
  EXPECT_THROW(openCompany(dir + "/bad"), CompanyError);
}

TEST_F(CompanyTest, SampleCompanyHasRowsForTheDeclaredFiles) {
  createCompany(dir, {.sample = true, .scale = 500});
  struct Expect {
    const char* label;
    long long atLeast;
  };
  for (Expect e : {Expect{"SYSTEMS", 1}, Expect{"USERFILE", 3}, Expect{"CRHEADER", 3}, Expect{"CRDETAIL", 9}, Expect{"CRLIMITS", 1},
                   Expect{"GLMASTER", 10}, Expect{"GLTRANS", 500}, Expect{"JCHEADER", 6}, Expect{"JCCODE", 10},
                   Expect{"APVENDOR", 8}, Expect{"ARCUST", 6}, Expect{"PREMP", 5}, Expect{"COMPANY", 1},
                   Expect{"CONTROL", 1}, Expect{"INMASTER", 4}, Expect{"GLSTMT", 1}, Expect{"GLGROUP", 5}}) {
    const rt::FileDecl* f = findFile(e.label);
    if (!f) continue;  // not declared in this build
    rt::OPEN(*f);
    EXPECT_GE(rt::RECORDS(*f), e.atLeast) << e.label;
    rt::CLOSE(*f);
  }
  // Deterministic: a second data set from the same seed has the same rows.
  std::string again = dir + "/again";
  closeCompany();
  createCompany(again, {.sample = true, .scale = 500});
  closeCompany();
  auto dump = [](const std::string& db) {
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    std::string out;
    sqlite3_exec(h, "SELECT * FROM CRHEADER UNION ALL SELECT RecordID||AccountNumber||Amount||Description FROM GLTRANS",
                 [](void* o, int n, char** v, char**) {
                   for (int i = 0; i < n; ++i) *static_cast<std::string*>(o) += v[i] ? v[i] : "";
                   return 0;
                 },
                 &out, nullptr);
    sqlite3_close(h);
    return out;
  };
  EXPECT_EQ(dump(dir + "/company.db"), dump(again + "/company.db"));
}

// The sample's accounts have as many digits as its account segments, so the account lengthening finds
// every one of them; the company record's special accounts are accounts of the chart.
TEST_F(CompanyTest, SampleAccountsHaveTheDigitsOfTheSegments) {
  createCompany(dir, {.sample = true, .scale = 500});
  rt::OPEN(SYSTEMS_DECL);
  rt::SET(SYSTEMS_DECL);
  rt::NEXT(SYSTEMS_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0);
  const std::size_t digits = SYS.Segment1Digits + SYS.Segment2Digits + SYS.Segment3Digits;
  EXPECT_EQ(digits, 8u);
  rt::OPEN(GLMASTER_DECL);
  std::set<std::string> chart;
  for (rt::Scan scan(GLMASTER_DECL); scan.next();) {
    EXPECT_EQ(GLM.AccountNumber.clip().size(), digits) << GLM.AccountNumber.clip();
    chart.insert(GLM.AccountNumber.clip());
  }
  EXPECT_TRUE(chart.contains(SYS.RetainedEarnings.clip()));
  // Every account the company record names (a 12-character field holding an account number).
  for (const rt::FieldInfo& f : SYSTEMS_DECL.layout.fields()) {
    if (f.type != rt::TypeCode::STRING || f.width != 12) continue;
    const std::string value(rt::clipView(rt::FieldRef(f, SYSTEMS_DECL.buffer()).text()));
    if (!value.empty() && value.find_first_not_of("0123456789-") == std::string::npos) {
      EXPECT_TRUE(chart.contains(value)) << f.name << " " << value;
    }
  }
  rt::OPEN(GLTRANS_DECL);
  for (rt::Scan scan(GLTRANS_DECL); scan.next();)
    ASSERT_TRUE(chart.contains(GLT.AccountNumber.clip())) << GLT.AccountNumber.clip();
  rt::CLOSE(GLTRANS_DECL);
  rt::CLOSE(GLMASTER_DECL);
  rt::CLOSE(SYSTEMS_DECL);
}

// The sample is what a small contractor's books look like: each query counts the rows that would work
// against a user (an account of the wrong type for its use, a nameless caption, an invoice without its
// customer or approval, a job or cost code of another length than the company's), at the default scale and
// at the demo's.
TEST_F(CompanyTest, SampleIsTheBooksOfASmallContractor) {
  std::string blankCaption = "0";
  for (int n = 1; n <= 15; ++n) blankCaption += " OR TRIM(U" + std::to_string(n) + ") = ''";
  struct Case {
    const char* what;
    std::string query;  // counts the faulty rows
  };
  const Case cases[] = {
      {"a receivables account that is not of type R (receivable)",
       "SELECT COUNT(*) FROM GLMASTER WHERE AccountType <> 'R' AND (AccountNumber IN (SELECT GLAccount FROM ARDETAIL)"
       " OR AccountNumber IN (SELECT GLAccount FROM ARRCPT WHERE MiscReceipt = 0) OR Description LIKE '%Receivable%')"},
      {"a blank user-defined caption", "SELECT COUNT(*) FROM USERDEF WHERE " + blankCaption},
      {"a blank name of a job role, cost type or time-off accrual",
       "SELECT COUNT(*) FROM SYSTEMS WHERE TRIM(ProjectManagerTitle) = '' OR TRIM(SuperintendentTitle) = ''"
       " OR TRIM(VacationTitle) = '' OR TRIM(SickTitle) = '' OR TRIM(PensionTitle) = '' OR TRIM(UDCostTypeL) = ''"
       " OR TRIM(UDCostTypeM) = '' OR TRIM(UDCostTypeS) = '' OR TRIM(UDCostTypeE) = '' OR TRIM(UDCostTypeG) = ''"
       " OR TRIM(UDCostType) = ''"},
      {"a payables invoice without an approved amount", "SELECT COUNT(*) FROM APINV WHERE ApprovedAmount <= 0"},
      {"a receivables invoice without a customer of the company",
       "SELECT COUNT(*) FROM ARINV WHERE CustomerID NOT IN (SELECT CustomerID FROM ARCUST)"},
      {"a job number of another length than the company's",
       "SELECT COUNT(*) FROM JCHEADER WHERE LENGTH(RTRIM(JobID)) <> (SELECT JobNumberDigits FROM SYSTEMS)"},
      {"a cost code of another length than the company's",
       "SELECT (SELECT COUNT(*) FROM JCCODE WHERE LENGTH(RTRIM(CostCode)) <> (SELECT CostCodeDigits FROM SYSTEMS))"
       " + (SELECT COUNT(*) FROM JCCOST WHERE LENGTH(RTRIM(CostCode)) <> (SELECT CostCodeDigits FROM SYSTEMS))"},
  };
  for (const long long scale : {0LL, 2000LL}) {
    const std::string folder = dir + "/scale" + std::to_string(scale);
    createCompany(folder, {.sample = true, .scale = scale});
    closeCompany();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder + "/company.db").c_str(), &db), SQLITE_OK);
    for (const Case& c : cases) {
      std::string count;
      char* error = nullptr;
      sqlite3_exec(db, c.query.c_str(),
                   [](void* out, int, char** v, char**) {
                     *static_cast<std::string*>(out) = v[0] ? v[0] : "";
                     return 0;
                   },
                   &count, &error);
      EXPECT_EQ(error, nullptr) << c.what << ": " << (error ? error : "");
      sqlite3_free(error);
      EXPECT_EQ(count, "0") << c.what << " (scale " << scale << ")";
    }
    sqlite3_close(db);
  }
}

// The sample's cost lines and job ledger lines carry the combined job-cost key in its 24-character form
// (job 10, cost code 10, type, group 3), as a lengthening rebuilds it, so the ledger still finds its cost
// lines after one; the ledger's entry masks are CLIP(code) & type & group.
TEST_F(CompanyTest, SampleJobCostKeysAreInTheirCombinedForm) {
  createCompany(dir, {.sample = true, .scale = 500});
  rt::OPEN(JCCOST_DECL);
  rt::OPEN(GLTRANS_DECL);
  int lines = 0;
  for (rt::Scan scan(JCCOST_DECL); scan.next(); ++lines)
    EXPECT_EQ(JCC.RecordID.str(), combinedJobCostKey(JCC.JobID.view(), JCC.CostCode.view(), JCC.CostType.view(), JCC.GroupCode.view()))
        << JCC.RecordID.clip();
  EXPECT_GT(lines, 50);
  int keyed = 0, joined = 0;
  rt::Scan ledger(GLTRANS_DECL);
  while (ledger.next()) {
    if (GLT.SubsidiaryCode.blank()) continue;
    ++keyed;
    EXPECT_EQ(GLT.SubsidiaryCode.str(), combinedJobCostKey(GLT.JobID.view(), GLT.CostCode.view(), GLT.CostType.view(), GLT.GroupCode.view()));
    EXPECT_TRUE(GLT.EntryMask == jobCostEntryMask(GLT.CostCode.view(), GLT.CostType.view(), GLT.GroupCode.view()));
    JCC.RecordID = GLT.SubsidiaryCode;
    rt::GET(JCC_Key::KeyRecordID);
    if (rt::ErrorCode() == 0) ++joined;
  }
  EXPECT_FALSE(ledger.failed());
  EXPECT_GT(keyed, 20);
  EXPECT_GT(joined, 0) << "a job's ledger line finds its cost line by the key";
  rt::CLOSE(GLTRANS_DECL);
  rt::CLOSE(JCCOST_DECL);
}

TEST_F(CompanyTest, DeletingAViewDeletesItsColumnsAndFilterElementsInOneTransaction) {
  createCompany(dir, {.sample = true});
  std::vector<std::string> asked;
  abc::setDeleteConfirmation([&](const std::string& text) {
    asked.push_back(text);
    return asked.size() > 1;  // no the first time, yes after
  });
  auto& views = abc::relate("CRHEADER");
  ASSERT_EQ(views.Open(), abc::LevelBenign);
  auto count = [](const rt::Key& byReport, unsigned reportId) {
    const rt::FileDecl& f = *byReport.file;
    long long n = 0;
    rt::SET(byReport);
    for (rt::NEXT(f); rt::ErrorCode() == 0; rt::NEXT(f))
      if (rt::FieldRef(*f.layout.find("ReportID"), f.buffer()).number() == rt::Decimal(reportId))
        ++n;
    return n;
  };
  ASSERT_GT(count(kesdata::CRD_Key::KeyReportID, 1), 0);
  ASSERT_GT(count(kesdata::CRL_Key::KeyReportID, 1), 0);
  long long otherColumns = count(kesdata::CRD_Key::KeyReportID, 2);
  rt::CLEAR(CRHEADER_DECL);
  CRH.ReportID = 1;
  ASSERT_EQ(abc::access("CRH").Fetch(kesdata::CRH_Key::KeyReportID), abc::LevelBenign);
  EXPECT_EQ(views.Delete(), abc::LevelCancel);
  EXPECT_EQ(count(kesdata::CRD_Key::KeyReportID, 1), 3);
  EXPECT_EQ(views.Delete(), abc::LevelBenign);
  EXPECT_EQ(asked.back(), "Are you sure you want to delete the highlighted record?");
  EXPECT_EQ(count(kesdata::CRD_Key::KeyReportID, 1), 0);
  EXPECT_EQ(count(kesdata::CRL_Key::KeyReportID, 1), 0);
  EXPECT_EQ(count(kesdata::CRD_Key::KeyReportID, 2), otherColumns);
  CRH.ReportID = 1;
  EXPECT_EQ(abc::access(CRHEADER_DECL).TryFetch(kesdata::CRH_Key::KeyReportID), abc::LevelNotify);
  views.Close();
}

TEST_F(CompanyTest, FileManagerNumbersInsertsAndReportsThroughTheErrorObject) {
  createCompany(dir, {.sample = true});
  abc::ErrorClass errors;
  errors.SetProcedureName("BrowseColvane");
  auto& fm = abc::access("CRHEADER");
  fm.SetErrors(&errors);
  rt::CLEAR(CRHEADER_DECL);
  ASSERT_EQ(fm.PrimeAutoInc(), abc::LevelBenign);
  unsigned primed = CRH.ReportID;
  EXPECT_GT(primed, 3u);
  fm.CancelAutoInc();
  rt::CLEAR(CRHEADER_DECL);
  CRH.ReportTitle = "New";
  ASSERT_EQ(fm.Insert(), abc::LevelBenign);  // numbers the record itself
  EXPECT_GT(CRH.ReportID, primed);           // a cancelled number is not given again
  unsigned id = CRH.ReportID;
  ASSERT_EQ(fm.Insert(), abc::LevelNotify);  // the same ReportID again
  EXPECT_EQ(rt::ErrorCode(), rt::kDuplicateKey);
  EXPECT_EQ(rt::fileErrorMessage("Inserting", CRHEADER_DECL), "Creates Duplicate Key Inserting CRHeader");
  ASSERT_EQ(errors.History().size(), 1u);
  EXPECT_EQ(errors.History()[0].id, abc::MsgDuplicateKey);
  EXPECT_EQ(errors.History()[0].procedure, "BrowseColvane");
  CRH.ReportID = id;
  ASSERT_EQ(fm.Fetch(kesdata::CRH_Key::KeyReportID), abc::LevelBenign);
  CRH.ReportTitle = "Renamed";
  EXPECT_EQ(fm.Update(), abc::LevelBenign);
  // KESDATA:INIT hands the error object to this thread's file managers, once.
  abc::ErrorClass other;
  KESDATA_INIT(&other, nullptr);
  EXPECT_EQ(fm.Errors(), &other);
  KESDATA_INIT(&errors, nullptr);
  EXPECT_EQ(fm.Errors(), &other);
  fm.SetErrors(nullptr);
}

TEST_F(CompanyTest, GlobalsByNameWithTheirWidthsAndScope) {
  struct Case {
    const char* name;
    const char* value;
    const char* readBack;
  };
  const Case cases[] = {
      {"REPORTFILTER", "Job Listing", "Job Listing"},
      {"glo:EasyAutoEntry", "1", "1"},
      {"UDCOSTTYPEL", "Labor cost type long", "Labor cost t"},
      {"USERID", "ADMX", "ADM"},
      {"GLO:PROJECTMANAGERTITLE", "Project Manager", "Project Manager"},
      {"DECIMALVARIABLE", "777.777", "777.78"},
      {"GLOBALREQUEST", "3", "3"},
  };
  for (const Case& c : cases) {
    rt::FieldRef g = findGlobal(c.name);
    ASSERT_TRUE(g.valid()) << c.name;
    g.setText(c.value);
    EXPECT_EQ(std::string(rt::clipView(g.text())), c.readBack) << c.name;
  }
  EXPECT_FALSE(findGlobal("NOSUCHGLOBAL").valid());
  EXPECT_EQ(findGlobal("REPORTFILTER").width(), 3000);
  EXPECT_EQ(GLO_EASYAUTOENTRY, 1);
  std::thread([] {
    EXPECT_EQ(GLOBALREQUEST, 0);  // per thread
    EXPECT_EQ(REPORTFILTER.clip(), "Job Listing");  // process-wide
  }).join();
  EXPECT_EQ(GLOBALREQUEST, 3);
  // The shared line queue.
  RXQUEUE().free();
  RXQUEUE().buf.Line = "CRH\tJob Listing";
  EXPECT_EQ(RXQUEUE().add(), 0);
  EXPECT_EQ(RXQUEUE().records(), 1u);
  RXQUEUE().free();
}

TEST_F(CompanyTest, FileDateAndTime) {
  createCompany(dir);
  std::ofstream(dir + "/note.txt") << "x";
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  long date = GETFILEDATE(dir + "/note.txt");
  EXPECT_LE(std::labs(date - GETFILEDATE(dir + "/CRHeader.tps")), 1);
  EXPECT_GT(date, 80066);  // after 15 March 2020
  EXPECT_GT(GETFILETIME(dir + "/note.txt"), 0);
  EXPECT_EQ(GETFILEDATE(dir + "/missing.txt"), 0);
  // 15 March 2020, 13:45:30 local time: day 80066, time 4953001.
  std::tm when{};
  when.tm_year = 120;
  when.tm_mon = 2;
  when.tm_mday = 15;
  when.tm_hour = 13;
  when.tm_min = 45;
  when.tm_sec = 30;
  when.tm_isdst = -1;
  std::time_t t = std::mktime(&when);
  struct timespec times[2] = {{t, 0}, {t, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (dir + "/note.txt").c_str(), times, 0), 0);
  EXPECT_EQ(GETFILEDATE(dir + "/note.txt"), 80066);
  EXPECT_EQ(GETFILETIME(dir + "/note.txt"), (13 * 3600 + 45 * 60 + 30) * 100 + 1);
  EXPECT_EQ(GETFILETIME(dir + "/missing.txt"), 0);
}

// A cost line's combined key and entry mask keep their parts in place whatever the parts hold: characters
// of four bytes, and a run of bytes that are not text, as a field's buffer may hold them.
TEST(JobCostKey, PartsKeepTheirPlacesWhateverTheirBytes) {
  const std::string face = "\xF0\x9F\x98\x80", euro = "\xE2\x82\xAC", raw(30, '\x80');
  std::string faces7;
  for (int i = 0; i < 7; ++i) faces7 += face;
  struct Case {
    std::string job, code, type, group, key, mask;
  };
  const Case cases[] = {
      {"J10001", "01000", "L", "A", "J10001    01000     LA  ", "01000LA  "},
      {faces7, faces7, euro, face + face, faces7 + "   " + faces7 + "   " + euro + face + face + " ",
       faces7 + euro + face + face + " "},
      {raw, raw, "L", "", raw + std::string(10, ' ') + raw + std::string(10, ' ') + "L   ", raw + "L   "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kesdata::combinedJobCostKey(c.job, c.code, c.type, c.group), c.key) << c.code;
    EXPECT_EQ(kesdata::jobCostEntryMask(c.code, c.type, c.group), c.mask) << c.code;
  }
}

}  // namespace
