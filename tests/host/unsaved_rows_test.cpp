// A station that ends with a form open, the rows it wrote for a record it never saved in the data set: a
// new tax code's postal code, a new package's item, a new view's header. Stopped by a signal it can take
// (SIGTERM, SIGHUP: its terminal closed, SIGINT: Ctrl-C), the station takes them out as it ends; killed (SIGKILL), it
// leaves them, and the next open of the company removes them. Either way no list shows them afterwards
// and no record saved later takes them over. Each station is the host program in a process of its own,
// the person at its terminal; the data set is read by SQL.
#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/host/host_fixture.h"
#include "tests/support/files.h"

namespace hosttest {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class UnsavedRows : public HostTest {
 protected:
  // A company of the test's own: the sample the other tests read stays as it is.
  static std::string ownCompany(const std::string& name) {
    const std::string co = folder() + "/" + name;
    std::filesystem::remove_all(co);
    std::filesystem::copy(company(), co, std::filesystem::copy_options::recursive);
    return co;
  }
  // The next open of the company: a new tax code saved by a run of its own, with a postal code when one is
  // given.
  static support::ProgramRun addTaxCode(const std::string& co, const std::string& code, const std::string& zip = {}) {
    const std::string zipSteps = zip.empty() ? "" : R"({"press": "?ZIPINSERT"}, {"set": "?EIP:ZipCode", "value": ")" + zip +
                                                        R"("}, {"key": "Esc", "control": "?EIP:ZipCode"}, )";
    return host({"run", "UPDATEARTCODE@F", "--data", co},
                R"({"user": "ADM", "globals": {"GLOBALREQUEST": 1}, "steps": [{"set": "?ART:TaxCode", "value": ")" + code +
                    R"("}, {"set": "?ART:StateID", "value": "CA"}, )" + zipSteps + R"({"press": "?OK"}]})");
  }
};

// The person at the terminal: the export run, the commands typed, then a window dump waited for (the
// rows are written by then).
struct Station {
  support::ProgramSession session;
  Station(const std::string& co, const std::string& exportName, const std::vector<std::string>& commands,
          const support::ProgramOptions& options = {})
      : session({support::hostProgram(), "run", exportName, "--data", co, "--user", "ADM"}, options) {
    for (const std::string& c : commands) session.send(c);
    session.send("dump window");
  }
  bool ready() { return session.started() && session.waitFor(R"("verb":"dump")"); }
};

const char* signalName(int signal) {
  return signal == SIGKILL ? "SIGKILL" : signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "SIGHUP";
}

const std::vector<std::string> kNewCodeWithPostalCode = {"press ?INSERT", "set ?ART:TaxCode T9", "set ?ART:StateID CA",
                                                         "press ?ZIPINSERT", "set ?EIP:ZipCode 90210"};

TEST_F(UnsavedRows, ANewTaxCodesPostalCodeGoesWithAStationThatEnds) {
  for (const int signal : {SIGKILL, SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signalName(signal));
    const std::string co = ownCompany(std::string("ending-") + signalName(signal));
    const std::string db = co + "/company.db";
    Station person(co, "BROWSETAXCODES@F", kNewCodeWithPostalCode);
    ASSERT_TRUE(person.ready()) << person.session.sofar().transcript();
    ASSERT_EQ(companyRows(db, "SELECT count(*) FROM ARZIPTAX WHERE ZipCode = '90210'"), (Rows{{"1"}}))
        << "the postal code is written as its edit is saved";
    const support::ProgramRun ended = person.session.end(signal);
    EXPECT_EQ(ended.exitCode, 128 + signal) << ended.transcript();
    // A signal it takes: gone with the station; killed: there until the next open.
    const Rows left = companyRows(db, "SELECT count(*) FROM ARZIPTAX WHERE ZipCode = '90210'");
    EXPECT_EQ(left, (Rows{{signal == SIGKILL ? "1" : "0"}}));

    const support::ProgramRun later = addTaxCode(co, "T9");
    ASSERT_EQ(later.exitCode, 0) << later.transcript();
    EXPECT_EQ(companyRows(db, "SELECT count(*) FROM ARTCODE WHERE TaxCode = 'T9'"), (Rows{{"1"}}));
    EXPECT_EQ(companyRows(db, "SELECT count(*) FROM ARZIPTAX WHERE ZipCode = '90210' OR TaxCode = 'T9'"), (Rows{{"0"}}));
    EXPECT_EQ(companyRows(db, "SELECT count(*) FROM _formrows"), (Rows{{"0"}}));
  }
}

// Two stations each hold a new T9 with a postal code; one saves its T9, the other is killed: the saved
// T9 holds its own postal code alone, and the killed station's goes at the next open.
TEST_F(UnsavedRows, AKilledStationsPostalCodeIsNeverTakenByTheCodeAnotherSaved) {
  const std::string co = ownCompany("two-new-codes");
  const std::string db = co + "/company.db";
  Station killed(co, "BROWSETAXCODES@F", kNewCodeWithPostalCode);
  ASSERT_TRUE(killed.ready()) << killed.session.sofar().transcript();
  const support::ProgramRun saved = addTaxCode(co, "T9", "11111");
  ASSERT_EQ(saved.exitCode, 0) << saved.transcript();
  EXPECT_EQ(companyRows(db, "SELECT ZipCode FROM ARZIPTAX WHERE TaxCode = 'T9'"), (Rows{{"11111"}}));
  // The other station's open touched nothing of a live station's.
  EXPECT_EQ(companyRows(db, "SELECT count(*) FROM ARZIPTAX WHERE ZipCode = '90210'"), (Rows{{"1"}}));
  killed.session.end(SIGKILL);
  const support::ProgramRun next = host({"run", "BROWSETAXCODES@F", "--data", co},
                                        R"({"user": "ADM", "steps": [{"press": "?CLOSE"}]})");
  ASSERT_EQ(next.exitCode, 0) << next.transcript();
  EXPECT_EQ(companyRows(db, "SELECT TaxCode, ZipCode FROM ARZIPTAX WHERE TaxCode = 'T9' OR ZipCode IN ('90210', '11111')"),
            (Rows{{"T9", "11111"}}));
}

// A new package's item and a new view's header (with the column its definition window holds) are the
// station's as a postal code is.
TEST_F(UnsavedRows, ANewPackagesItemAndANewViewGoWithAStationThatEnds) {
  struct Case {
    const char* name;
    const char* exportName;
    std::vector<std::string> commands;
    int signal;
    const char* written;  // SQL: what the form wrote, "1" while the station holds it
    const char* left;     // SQL: "0" once it is gone
  };
  const Case cases[] = {
      {"a new package's item, killed", "BROWSESUBMITTALS@F",
       {"press ?Insert", "set ?PDS:Number S-1", "press ?Insert", "set ?PDSD:Item Door hardware", "press ?OK"}, SIGKILL,
       "SELECT count(*) FROM PDSUBDET WHERE Item = 'Door hardware'",
       "SELECT (SELECT count(*) FROM PDSUBDET WHERE SubID NOT IN (SELECT SubID FROM PDSUB)) + "
       "(SELECT count(*) FROM PDSUBDET WHERE Item = 'Door hardware')"},
      {"a new view, the terminal closed", "BROWSECOLVANE@F",
       {"press ?EXPAND", "select ?RELTREE Job Listing", "press ?INSERT", "select ?LIST1 Job Number", "press ?ADD"}, SIGHUP,
       "SELECT count(*) FROM CRHEADER WHERE trim(ReportTitle) = ''",
       "SELECT (SELECT count(*) FROM CRHEADER WHERE trim(ReportTitle) = '') + "
       "(SELECT count(*) FROM CRDETAIL WHERE ReportID NOT IN (SELECT ReportID FROM CRHEADER))"},
      {"a new view, killed", "BROWSECOLVANE@F",
       {"press ?EXPAND", "select ?RELTREE Job Listing", "press ?INSERT", "select ?LIST1 Job Number", "press ?ADD"}, SIGKILL,
       "SELECT count(*) FROM CRHEADER WHERE trim(ReportTitle) = ''",
       "SELECT (SELECT count(*) FROM CRHEADER WHERE trim(ReportTitle) = '') + "
       "(SELECT count(*) FROM CRDETAIL WHERE ReportID NOT IN (SELECT ReportID FROM CRHEADER))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string co = ownCompany("ending-form");
    const std::string db = co + "/company.db";
    Station person(co, c.exportName, c.commands);
    ASSERT_TRUE(person.ready()) << person.session.sofar().transcript();
    ASSERT_EQ(companyRows(db, c.written), (Rows{{"1"}})) << person.session.sofar().transcript();
    const support::ProgramRun ended = person.session.end(c.signal);
    EXPECT_EQ(ended.exitCode, 128 + c.signal) << ended.transcript();
    // A signal it takes: gone with the station, before any other open.
    if (c.signal != SIGKILL) EXPECT_EQ(companyRows(db, c.left), (Rows{{"0"}}));
    // The next open of the company, by another station.
    const support::ProgramRun next = host({"run", "BROWSETAXCODES@F", "--data", co},
                                          R"({"user": "ADM", "steps": [{"press": "?CLOSE"}]})");
    ASSERT_EQ(next.exitCode, 0) << next.transcript();
    EXPECT_EQ(companyRows(db, c.left), (Rows{{"0"}}));
    EXPECT_EQ(companyRows(db, "SELECT count(*) FROM _formrows"), (Rows{{"0"}}));
  }
}

// A new view with a filter element of list type and a logo, its station killed: the next open of the
// company removes the view with every row it owns, the element's list values among them, and takes the
// logo's picture out of the document archive. So too the values a killed station's element editor wrote
// for an element it never saved.
TEST_F(UnsavedRows, ANewViewsListValuesAndLogoPictureGoWithAKilledStation) {
  const std::vector<std::string> newViewWithList = {
      "press ?EXPAND", "select ?RELTREE Job Listing", "press ?INSERT", "select ?LIST1 Job Number", "press ?ADD",
      "select ?SHEET1 Filter Records", "press ?INSERT:2", "set ?CRL:FieldName Job Number",
      "set ?CRL:Operator is in this list:", "press ?EditList", "set ?Value KILLED-1", "press ?Add", "set ?Value KILLED-2",
      "press ?Add", "press ?OK"};
  struct Case {
    const char* name;
    bool elementSaved;  // OK in the element editor, and a logo chosen
  };
  for (const Case& c : {Case{"the element saved, a logo chosen", true}, Case{"the element editor open", false}}) {
    SCOPED_TRACE(c.name);
    const std::string co = ownCompany("killed-view");
    const std::string db = co + "/company.db";
    std::vector<std::string> commands = newViewWithList;
    if (c.elementSaved)
      for (const std::string& more : {std::string("press ?OK"), std::string("select ?SHEET1 Print Setup"), std::string("press ?LOGO"),
                                      "set ?PHOTOFILE " + co + "/Kestrel Ridge Logo.bmp", std::string("press ?OK")})
        commands.push_back(more);
    Station person(co, "BROWSECOLVANE@F", commands);
    ASSERT_TRUE(person.ready()) << person.session.sofar().transcript();
    // What the station wrote, by SQL: the list's values (under the element's number), the new view and,
    // with the element saved, the element and the logo with its picture archived.
    const Rows values = companyRows(db, "SELECT DISTINCT LimitID FROM LIMLIST WHERE LimitFile = 'CRLimits' AND "
                                        "StringValue IN ('KILLED-1', 'KILLED-2')");
    ASSERT_EQ(values.size(), 1u) << person.session.sofar().transcript();
    const std::string element = values[0][0];
    const std::string valuesOf = "SELECT count(*) FROM LIMLIST WHERE LimitFile = 'CRLimits' AND LimitID = " + element;
    ASSERT_EQ(companyRows(db, valuesOf), (Rows{{"2"}}));
    const std::string newView = "SELECT ReportID FROM CRHEADER WHERE trim(ReportTitle) = ''";
    const Rows view = companyRows(db, newView);
    ASSERT_EQ(view.size(), 1u);
    EXPECT_EQ(companyRows(db, "SELECT count(*) FROM CRLIMITS WHERE LimitID = " + element), (Rows{{c.elementSaved ? "1" : "0"}}));
    const std::string logoOf = "SELECT RecordID FROM IMAGES WHERE Type = 'Colvane' AND NumericID = " + view[0][0];
    const Rows logo = companyRows(db, logoOf);
    ASSERT_EQ(logo.size(), c.elementSaved ? 1u : 0u);
    const long long logoRow = c.elementSaved ? std::stoll(logo[0][0]) : 0;
    char picture[16];
    std::snprintf(picture, sizeof picture, "%08lld.BMP", logoRow);
    if (c.elementSaved) ASSERT_EQ(support::archivedDocuments(co, logoRow), std::vector<std::string>{picture});

    const support::ProgramRun ended = person.session.end(SIGKILL);
    EXPECT_EQ(ended.exitCode, 128 + SIGKILL) << ended.transcript();
    const support::ProgramRun next = host({"run", "BROWSETAXCODES@F", "--data", co},
                                          R"({"user": "ADM", "steps": [{"press": "?CLOSE"}]})");
    ASSERT_EQ(next.exitCode, 0) << next.transcript();
    EXPECT_EQ(companyRows(db, newView), Rows{});
    EXPECT_EQ(companyRows(db, "SELECT count(*) FROM CRLIMITS WHERE LimitID = " + element), (Rows{{"0"}}));
    EXPECT_EQ(companyRows(db, valuesOf), (Rows{{"0"}}));
    EXPECT_EQ(companyRows(db, logoOf), Rows{});
    if (c.elementSaved) EXPECT_EQ(support::archivedDocuments(co, logoRow), std::vector<std::string>{});
    EXPECT_EQ(companyRows(db, "SELECT count(*) FROM _formrows"), (Rows{{"0"}}));
  }
}

// Whatever lies beside company.db (the lock file that stations of the version before made, gone or put in
// another's place as a restore or a sync tool does it, left unwritable), a live station's rows stay with
// it, and its user's typing and OK are taken; an ended station's go at the next open. Station A holds a new
// T9 with two postal codes and station K a new T8 with one; the lock file is changed; K is killed; another
// station opens the company and adds T7 with a postal code; A adds a third postal code and saves T9.
TEST_F(UnsavedRows, WhatLiesBesideTheDataFileNeitherEndsALiveStationNorKeepsAnEndedOnesRows) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    bool older;  // the lock file is there from the start, as a station of the version before left it
    std::function<void(const fs::path& lockFile)> change;
  };
  const auto replaceBy = [](std::function<void(const fs::path&)> make) {
    return [make](const fs::path& lockFile) {
      fs::remove(lockFile);
      make(lockFile);
    };
  };
  const Case cases[] = {
      {"no lock file", false, [](const fs::path&) {}},
      {"the lock file left as it was", true, [](const fs::path&) {}},
      {"deleted", true, [](const fs::path& lockFile) { fs::remove(lockFile); }},
      {"replaced by a copy of itself", true,
       [](const fs::path& lockFile) {
         fs::copy_file(lockFile, lockFile.string() + ".copy");
         fs::rename(lockFile.string() + ".copy", lockFile);
       }},
      {"replaced by a symlink to a copy", true,
       [](const fs::path& lockFile) {
         const fs::path copy = lockFile.parent_path().string() + "-stations-copy";
         fs::copy_file(lockFile, copy);
         fs::remove(lockFile);
         fs::create_symlink(copy, lockFile);
       }},
      {"replaced by a FIFO", true, replaceBy([](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); })},
      {"replaced by a folder", true, replaceBy([](const fs::path& p) { fs::create_directory(p); })},
      {"replaced by a dangling symlink", true,
       replaceBy([](const fs::path& p) { fs::create_symlink(p.parent_path() / "nowhere", p); })},
      // As another user finds a file its first user's station made 0644 (this one may be root, who
      // writes it all the same).
      {"left read-only", true,
       [](const fs::path& lockFile) { fs::permissions(lockFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read); }},
  };
  const std::vector<std::string> newT9 = {"press ?INSERT", "set ?ART:TaxCode T9", "set ?ART:StateID CA",
                                          "press ?ZIPINSERT", "set ?EIP:ZipCode 90210", "key Esc ?EIP:ZipCode",
                                          "press ?ZIPINSERT", "set ?EIP:ZipCode 90211", "key Esc ?EIP:ZipCode"};
  const std::vector<std::string> newT8 = {"press ?INSERT", "set ?ART:TaxCode T8", "set ?ART:StateID CA",
                                          "press ?ZIPINSERT", "set ?EIP:ZipCode 90310", "key Esc ?EIP:ZipCode"};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string co = ownCompany("beside-" + std::to_string(++n));
    const std::string db = co + "/company.db";
    const fs::path lockFile = co + "/company.stations";
    if (c.older) {
      std::ofstream(lockFile.string()).close();
      fs::permissions(lockFile, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    }
    Station a(co, "BROWSETAXCODES@F", newT9);
    Station k(co, "BROWSETAXCODES@F", newT8);
    ASSERT_TRUE(a.ready()) << a.session.sofar().transcript();
    ASSERT_TRUE(k.ready()) << k.session.sofar().transcript();
    ASSERT_EQ(companyRows(db, "SELECT group_concat(ZipCode) FROM (SELECT ZipCode FROM ARZIPTAX WHERE ZipCode IN ('90210', '90211', '90310') ORDER BY 1)"),
              (Rows{{"90210,90211,90310"}}));
    if (!c.older) EXPECT_FALSE(fs::exists(fs::symlink_status(lockFile))) << "no lock file is made";
    c.change(lockFile);
    const fs::file_type left = fs::symlink_status(lockFile).type();
    k.session.end(SIGKILL);

    // Another station opens the company and adds a code with a postal code of its own.
    const support::ProgramRun other = addTaxCode(co, "T7", "90410");
    EXPECT_EQ(other.exitCode, 0) << other.transcript();
    // The killed station's postal code went at that open; the live one's stayed.
    EXPECT_EQ(companyRows(db, "SELECT group_concat(ZipCode) FROM (SELECT ZipCode FROM ARZIPTAX WHERE ZipCode IN ('90210', '90211', '90310') ORDER BY 1)"),
              (Rows{{"90210,90211"}}));

    for (const char* step : {"press ?ZIPINSERT", "set ?EIP:ZipCode 90212", "key Esc ?EIP:ZipCode", "press ?OK", "press ?CLOSE"})
      a.session.send(step);
    const support::ProgramRun saved = a.session.finish();
    EXPECT_EQ(saved.exitCode, 0) << saved.transcript();
    EXPECT_EQ(saved.out.find("Error"), std::string::npos) << saved.transcript();
    EXPECT_EQ(companyRows(db, "SELECT TaxCode, group_concat(ZipCode) FROM (SELECT TaxCode, ZipCode FROM ARZIPTAX "
                              "WHERE TaxCode IN ('T7', 'T8', 'T9') OR ZipCode IN ('90210', '90211', '90212', '90310', '90410') "
                              "ORDER BY 1, 2) GROUP BY TaxCode ORDER BY 1"),
              (Rows{{"T7", "90410"}, {"T9", "90210,90211,90212"}}));
    EXPECT_EQ(companyRows(db, "SELECT TaxCode FROM ARTCODE WHERE TaxCode IN ('T7', 'T8', 'T9') ORDER BY 1"),
              (Rows{{"T7"}, {"T9"}}));
    EXPECT_EQ(companyRows(db, "SELECT count(*) FROM _formrows"), (Rows{{"0"}}));
    // Nothing beside the data file is made or changed.
    EXPECT_EQ(fs::symlink_status(lockFile).type(), left);
  }
}

// A station started ignoring SIGHUP (nohup) keeps ignoring it: the terminal it was started from closes,
// and it goes on; its form keeps its rows and its OK saves the code with them.
TEST_F(UnsavedRows, AStationStartedIgnoringTheTerminalsCloseGoesOn) {
  const std::string co = ownCompany("nohup");
  const std::string db = co + "/company.db";
  Station person(co, "BROWSETAXCODES@F", kNewCodeWithPostalCode, {.ignoredSignals = {SIGHUP}});
  ASSERT_TRUE(person.ready()) << person.session.sofar().transcript();
  person.session.signal(SIGHUP);
  person.session.send("dump window");
  ASSERT_TRUE(person.session.waitFor(R"("verb":"dump")")) << person.session.sofar().transcript();
  EXPECT_EQ(companyRows(db, "SELECT count(*) FROM ARZIPTAX WHERE ZipCode = '90210'"), (Rows{{"1"}}));
  for (const char* step : {"key Esc ?EIP:ZipCode", "press ?OK", "press ?CLOSE"}) person.session.send(step);
  const support::ProgramRun run = person.session.finish();
  EXPECT_EQ(run.exitCode, 0) << run.transcript();
  EXPECT_EQ(companyRows(db, "SELECT TaxCode FROM ARZIPTAX WHERE ZipCode = '90210'"), (Rows{{"T9"}}));
  EXPECT_EQ(companyRows(db, "SELECT count(*) FROM ARTCODE WHERE TaxCode = 'T9'"), (Rows{{"1"}}));
}

}  // namespace
}  // namespace hosttest
