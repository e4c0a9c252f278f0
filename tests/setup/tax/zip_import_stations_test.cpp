// A ZIP-tax import source saved while another station saves it (its writes made by SQL, as another
// program's would be): the source form refused over the other station's change shows the source on file,
// its layout list included, with the user's own changes kept, and its next OK saves both; the file name
// the preview asks for is saved onto the source as the other station left it, whose layout the preview
// then reads.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "kesm2/setup/tax/windows/tax_windows.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/jclimits.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/scripted.h"
#include "tests/support/company.h"
#include "tests/support/other_station.h"
#include "tests/support/sql.h"

namespace zip_import_stations {
namespace {

constexpr const char* kChangedShown = "This record was changed by another station. Those changes will now be displayed.";

class ZipImportStations : public support::CompanyTest {
 protected:
  ZipImportStations() : support::CompanyTest("zip-import-stations") {}
  void SetUp() override {
    support::CompanyTest::SetUp();
    addUser("ADM", "All", "Rights", [] { support::grantEveryRight(); });  // the sales-tax tables' writer
    support::sqlValue("INSERT INTO JCLIMITS (LimitID,Report,ReportTitle,JobFrom,PrintOrder,NameFrom,ImportLayout) "
                      "VALUES (1,'ZipTax Import','Rates','CA','C','" + dir + "/gone.csv','A00C00T00')");
  }
  static std::string source() {
    return support::sqlText("SELECT ReportTitle, JobFrom, NameFrom, ImportLayout FROM JCLIMITS WHERE LimitID = 1");
  }
  // The source form over the source, asked to change it, as the import window opens it.
  static void changeSource() {
    rt::OPEN(kesdata::JCLIMITS_DECL);
    rt::CLEAR(kesdata::JCLIMITS_DECL);
    kesdata::JCL.LimitID = 1;
    rt::GET(kesdata::JCL_Key::KeyLimitID);
    ASSERT_EQ(rt::ErrorCode(), 0);
    kesdata::GLOBALREQUEST = abc::ChangeRecord;
    kesm2::UpdateZipTaxImport();
    rt::CLOSE(kesdata::JCLIMITS_DECL);
  }
};

TEST_F(ZipImportStations, TheSourceFormShowsTheLayoutOnFileWithTheUsersChangesAndSavesBoth) {
  struct Case {
    const char* name;
    const char* theirs;                               // the other station's save
    std::function<void(rt::ScriptedOperator&)> mine;  // the user's change
    int rowsShown;                                    // the layout list after the refusal
    const char* stored;
  };
  const Case cases[] = {
      {"their layout, my name", "ImportLayout = 'Z00T00'",
       [](rt::ScriptedOperator& s) { s.set("?JCL:ReportTitle", "Coast Rates"); }, 2, "Coast Rates\tCA\t%/gone.csv\tZ00T00\n"},
      {"their state, my layout", "JobFrom = 'OR'",
       [](rt::ScriptedOperator& s) { s.select("?LIST", 2).press("?DELETE"); }, 2, "Rates\tOR\t%/gone.csv\tA00T00\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    support::sqlValue("UPDATE JCLIMITS SET ReportTitle='Rates', JobFrom='CA', ImportLayout='A00C00T00', _rev=_rev+1");
    const auto op = support::runBesideStation(
        {{support::titled("Changing an Import Source  (Rates)"),
          [&] { support::sqlValue(std::string("UPDATE JCLIMITS SET ") + c.theirs + ", _rev = _rev + 1 WHERE LimitID = 1"); }}},
        [&](rt::ScriptedOperator& s) {
          c.mine(s);
          s.press("?OK").answer("changed by another station", "default");
          s.expect("?LIST", {{"rows", c.rowsShown}}).press("?OK");
        },
        changeSource);
    ASSERT_EQ(op->dialogs().size(), 1u);
    EXPECT_EQ(op->dialogs()[0].request.caption, "Record Was Not Updated");
    EXPECT_EQ(op->dialogs()[0].request.text.rfind(kChangedShown, 0), 0u) << op->dialogs()[0].request.text;
    std::string stored = c.stored;
    stored.replace(stored.find('%'), 1, dir);
    EXPECT_EQ(source(), stored);
  }
}

// The user answers the preview's question about a missing file while another station saves the source.
struct QuestionedOperator : rt::ScriptedOperator {
  std::function<void()> duringQuestion;
  rt::DialogAnswer answer(const rt::DialogRequest& request) override {
    if (duringQuestion && request.caption == "Select New Filename") std::exchange(duringQuestion, nullptr)();
    return rt::ScriptedOperator::answer(request);
  }
};

TEST_F(ZipImportStations, TheFileNameChosenAtThePreviewIsSavedOntoTheSourceAsAnotherStationLeftIt) {
  // The lines put the tax code first, as the other station's layout says.
  std::ofstream(dir + "/rates.csv") << "SF,94103,1\nSF,94104,2\n";
  auto op = std::make_shared<QuestionedOperator>();
  op->duringQuestion = [] { support::sqlValue("UPDATE JCLIMITS SET ImportLayout = 'C00A00T00', _rev = _rev + 1 WHERE LimitID = 1"); };
  op->press("?PREVIEW").answer("does not exist.  Do you wish to select a different file?", "&Yes");
  op->chooseFile(dir + "/rates.csv").expect("?LIST", {{"rows", 2}}).press("?CLOSE");
  {
    rt::OperatorScope scope(op);
    kesdata::GLOBALREQUEST = 0;
    kesm2::ImportZipTax();
  }
  op->finish();
  EXPECT_EQ(source(), "Rates\tCA\t" + dir + "/rates.csv\tC00A00T00\n");
}

}  // namespace
}  // namespace zip_import_stations
