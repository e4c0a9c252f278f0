// Gathering the catalogue's inputs from a data set: what is read, the failure messages and their order.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kesm2/colvane/catalogue/catalogue_loader.h"
#include "platform/runtime/queue/queue_registry.h"

namespace kesm2 {
namespace {

// A company in memory that records what the loader asks of it.
class FakeDataSet : public CatalogueDataSet {
 public:
  // The key must be the exact text passed to note, such as "use PRDED". Only the open, use and
  // close calls hand the resulting status on; the reads of captions, titles and deductions drop
  // it.
  std::map<std::string, std::string> errors;  // operation -> error text
  // A kind missing here answers with no captions at all, while a kind present with empty strings
  // answers with fifteen blank ones.
  std::map<std::string, std::array<std::string, 15>> userDef;
  AccrualTitles titles;
  std::vector<CatalogueDeduction> ded;
  std::map<std::string, std::string> globals;
  std::vector<std::string> calls;

  rt::Status openUserDef() override { return note("open USERDEF"); }
  rt::Status useFile(std::string_view label) override { return note("use " + std::string(label)); }
  rt::Status closeUserDef() override { return note("close USERDEF"); }
  std::optional<std::array<std::string, 15>> captions(std::string_view kind) override {
    note("captions " + std::string(kind));
    auto it = userDef.find(std::string(kind));
    if (it == userDef.end()) return std::nullopt;
    return it->second;
  }
  AccrualTitles accrualTitles() override {
    note("SYSTEMS");
    return titles;
  }
  std::vector<CatalogueDeduction> deductions() override {
    note("PRDED");
    return ded;
  }
  // Not recorded in calls, so the expected call lists say nothing about which globals are read. An
  // unknown name gives an empty string.
  std::string global(std::string_view name) override {
    auto it = globals.find(std::string(name));
    return it == globals.end() ? std::string() : it->second;
  }

 private:
  // The call is recorded before the error is looked up, so a refused operation still shows in
  // calls.
  rt::Status note(const std::string& call) {
    calls.push_back(call);
    auto it = errors.find(call);
    return it == errors.end() ? rt::Status::success() : rt::Status::refused(it->second);
  }
};

TEST(CatalogueLoader, ReadsOnlyWhatTheListNeeds) {
  struct Case {
    const char* reportType;
    std::vector<std::string> reads;  // between the SYSTEMS read and the close
  };
  // Earnings Detail needs both deductions and captions, Activity Listing captions alone, Trial
  // Balance neither. An unknown type behaves like Trial Balance: the files are still opened and
  // closed.
  const Case cases[] = {
      {"Earnings Detail", {"PRDED", "captions PREmp"}},
      {"Activity Listing", {"captions CMMaster"}},
      {"Trial Balance", {}},
      {"No Such Type", {}},
  };
  for (const Case& c : cases) {
    FakeDataSet data;
    loadCatalogueInputs(data, c.reportType, nullptr);
    // "use PRDED" is expected for every type, while the read "PRDED" comes only where the list has
    // deductions. The whole sequence is compared, so a changed order fails too.
    std::vector<std::string> expected = {"open USERDEF", "use USERDEF", "use SYSTEMS", "use PRDED", "SYSTEMS"};
    expected.insert(expected.end(), c.reads.begin(), c.reads.end());
    expected.push_back("close USERDEF");
    EXPECT_EQ(data.calls, expected) << c.reportType;
  }
}

TEST(CatalogueLoader, FailuresAreReportedInOrderAndReadingGoesOn) {
  FakeDataSet data;
  data.errors = {{"open USERDEF", "File Not Found  "},
                 {"use SYSTEMS", "Access Denied"},
                 {"use PRDED", "Access Denied"},
                 {"close USERDEF", "File System Error"}};
  // Using PRDED is refused above, yet this row must still arrive in the inputs: a failure is shown
  // and the reading continues.
  data.ded = {{5, "Dues"}};
  std::vector<std::string> shown;
  CatalogueInputs in = loadCatalogueInputs(data, "Earnings Detail", [&](const std::string& t) { shown.push_back(t); });
  // The trailing blanks of "File Not Found  " are gone from the message, and the texts come in the
  // order of the calls.
  const std::vector<std::string> expected = {"File Not Found Opening UserDef", "Access Denied Using Systems",
                                             "Access Denied Using PRDed", "File System Error Closing UserDef"};
  EXPECT_EQ(shown, expected);
  ASSERT_EQ(in.deductions.size(), 1u);
  EXPECT_EQ(in.deductions[0].description, "Dues");
}

TEST(CatalogueLoader, InputsFeedTheCatalogue) {
  FakeDataSet data;
  // Creating the entry fills the other fourteen captions with empty strings, which is why row 54
  // is expected blank and not "User Defined 2".
  data.userDef["JCHeader"][0] = "Lot Number";
  data.userDef["PREmp"][0] = "Shoe Size";
  data.titles = {"PTO", "Sick Leave", ""};
  data.globals = {{"GENERIC", "1"},
                  {"GLO:PROJECTMANAGERTITLE", "Project Lead"},
                  {"GLO:SUPERINTENDENTTITLE", "Foreman"},
                  {"UDCOSTTYPEL", "Labor"},
                  {"UDCOSTTYPE", "Overhead"}};
  CatalogueInputs jobs = loadCatalogueInputs(data, "Job Listing", nullptr);
  EXPECT_TRUE(jobs.generic);
  EXPECT_EQ(jobs.captionBlocks.count("PREmp"), 0u);  // not read for a job list
  // One queue serves three report types in turn. The row numbers checked after the second and
  // third build hold only if each build replaces the rows of the one before.
  AvailableQueueType q;
  BuildAvailableQueue("Job Listing", jobs, q);
  EXPECT_EQ(q.row(12).AVFieldName.clip(), "Project Lead");
  EXPECT_EQ(q.row(53).AVFieldName.clip(), "Lot Number");
  EXPECT_EQ(q.row(54).AVFieldName.clip(), "");  // the row exists: its other captions are blank

  CatalogueInputs costs = loadCatalogueInputs(data, "Cost Code Listing", nullptr);
  BuildAvailableQueue("Cost Code Listing", costs, q);
  // UDCOSTTYPEL feeds the first of the six cost-type rows, 7 to 12, and UDCOSTTYPE the last.
  EXPECT_EQ(q.row(7).AVFieldName.clip(), "Labor Control Account");
  EXPECT_EQ(q.row(12).AVFieldName.clip(), "Overhead Control Account");

  CatalogueInputs pay = loadCatalogueInputs(data, "Earnings Detail", nullptr);
  BuildAvailableQueue("Earnings Detail", pay, q);
  EXPECT_EQ(q.row(27).AVFieldName.clip(), "PTO Hours");
  EXPECT_EQ(q.row(28).AVFieldName.clip(), "Sick Leave Hours");
  EXPECT_EQ(q.row(29).AVFieldName.clip(), " Hours");
  // The fake has no deductions here, so the caption block starts right after the 56 fixed rows.
  EXPECT_EQ(q.row(57).AVFieldName.clip(), "Shoe Size");

  // Blanks before the zero do not turn the setting on, and a missing text counts as off.
  for (const char* off : {"0", "", "  0"}) {
    data.globals["GENERIC"] = off;
    EXPECT_FALSE(loadCatalogueInputs(data, "Notes", nullptr).generic) << "'" << off << "'";
  }
}

TEST(CatalogueLoader, ExportReadsTheRequestFromTheDataSet) {
  auto& env = catalogueEnvironment();
  std::vector<std::string> shown;
  // The callback holds a reference to the local vector, so the shared environment has to be reset
  // before this test returns; otherwise a later message would write to a dead object.
  env.showMessage = [&](const std::string& t) { shown.push_back(t); };
  env.openDataSet = [] {
    auto data = std::make_unique<FakeDataSet>();
    data->globals["REPORTFILTER"] = "Notes   ";
    data->globals["GENERIC"] = "1";
    data->errors["use USERDEF"] = "Record Not Available";
    return std::unique_ptr<CatalogueDataSet>(std::move(data));
  };
  // Without arguments the report type comes from the data set's REPORTFILTER. Its trailing blanks
  // must not prevent the match, or the queue would not hold the eleven rows of Notes.
  BuildAvailableQueue();
  env = CatalogueEnvironment{};
  EXPECT_EQ(AvailableQueue.records(), 11u);
  EXPECT_EQ(ReportTypeName.clip(), "Notes");
  EXPECT_EQ(shown, std::vector<std::string>{"Record Not Available Using UserDef"});
  EXPECT_EQ(rt::findQueue("AvailableQueue"), &AvailableQueue);
}

}  // namespace
}  // namespace kesm2
