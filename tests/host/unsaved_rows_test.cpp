// A station that ends with a form open, the rows it wrote for a record it never saved in the data set: a
// new tax code's postal code, a new package's item, a new view's header. Stopped by a signal it can take
// (SIGTERM, SIGHUP: its terminal closed, SIGINT: Ctrl-C), the station takes them out as it ends; killed (SIGKILL), it
// leaves them, and the next open of the company removes them. Either way no list shows them afterwards
// and no record saved later takes them over. Each station is the host program in a process of its own,
// the person at its terminal; the data set is read by SQL.
#include <signal.h>

#include <cstdio>
#include <filesystem>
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
  // The next open of the company: a new tax code T9 saved with no postal code of its own.
  static support::ProgramRun addTaxCodeT9(const std::string& co) {
    return host({"run", "UPDATEARTCODE@F", "--data", co},
                R"({"user": "ADM", "globals": {"GLOBALREQUEST": 1}, "steps": [
                      {"set": "?ART:TaxCode", "value": "T9"}, {"set": "?ART:StateID", "value": "CA"},
                      {"press": "?OK"}]})");
  }
};

// The person at the terminal: the export run, the commands typed, then a window dump waited for (the
// rows are written by then).
struct Station {
  support::ProgramSession session;
  Station(const std::string& co, const std::string& exportName, const std::vector<std::string>& commands)
      : session({support::hostProgram(), "run", exportName, "--data", co, "--user", "ADM"}) {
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

    const support::ProgramRun later = addTaxCodeT9(co);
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
  const support::ProgramRun saved = host({"run", "UPDATEARTCODE@F", "--data", co},
                                         R"({"user": "ADM", "globals": {"GLOBALREQUEST": 1}, "steps": [
                                               {"set": "?ART:TaxCode", "value": "T9"}, {"set": "?ART:StateID", "value": "CA"},
                                               {"press": "?ZIPINSERT"}, {"set": "?EIP:ZipCode", "value": "11111"},
                                               {"key": "Esc", "control": "?EIP:ZipCode"}, {"press": "?OK"}]})");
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

}  // namespace
}  // namespace hosttest
