// The equipment views built on the sample company: their rows checked against the records selected
// directly from the data files, their filters read through the key choice, their year and period totals,
// and the signed amounts of the ledger rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "kesm2/colvane/catalogue/catalogue.h"
#include "kesm2/colvane/engine/view_report.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/date.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/operator.h"
#include "tests/support/company.h"
#include "tests/support/fixture_writes.h"

namespace kesm2 {
namespace {

using kesdata::CRH;

// Stores report definitions, runs them as views and compares the resulting rows with the sample
// company's data. Each test goes through show(), which writes a header record and one detail
// record per Column, runs ViewReport under a scripted operator and turns the data queue into text.
// The texts are returned and the record keys are left in ids, so both describe the latest call
// only. A Column pairs a display name with the picture stored for it, and text columns can rely on
// the default.
struct Column {
  const char* field;
  const char* picture = "@s30";
};

class EquipmentViews : public support::CompanyTest {
 protected:
  EquipmentViews() : support::CompanyTest("equipment", {.sample = true}) {}
  void SetUp() override {
    // The base set-up comes first, since the lines after it write to the company's files.
    support::CompanyTest::SetUp();
    kesdata::USERID = "ADM";
    rw().initialise();
    // The current fiscal period is 5, which ends in 2020.
    kesdata::CURRENTFISCALPERIOD = 5;
    rt::OPEN(kesdata::GLFISCAL_DECL);
    // Clears the record buffer so that no value from an earlier record is stored along with the
    // two fields set below.
    rt::CLEAR(kesdata::GLFISCAL_DECL);
    kesdata::GLF.FiscalPeriod = 5;
    kesdata::GLF.EndDate = rt::date(8, 31, 2020);
    support::ADD(kesdata::GLFISCAL_DECL);
    rt::CLOSE(kesdata::GLFISCAL_DECL);
  }

  // Stores a view and shows it; the rows as text, one vector per row, in the order of the columns.
  std::vector<std::vector<std::string>> show(const std::string& type, const std::vector<Column>& columns, const std::string& filter) {
    rt::OPEN(kesdata::CRHEADER_DECL);
    rt::OPEN(kesdata::CRDETAIL_DECL);
    rt::CLEAR(kesdata::CRHEADER_DECL);
    // Must follow CLEAR, which would wipe the new ID, and come before ADD, which stores it.
    rt::AUTOINC(kesdata::CRHEADER_DECL);
    CRH.ReportType = type;
    CRH.ReportTitle = "Equipment";
    CRH.UserID = "ADM";
    CRH.Filter = filter;
    support::ADD(kesdata::CRHEADER_DECL);
    int order = 0;
    for (const Column& c : columns) {
      rt::CLEAR(kesdata::CRDETAIL_DECL);
      rt::AUTOINC(kesdata::CRDETAIL_DECL);
      // Ties the column to its report. The header's buffer still holds the new ID here, so nothing
      // may clear it before the loop ends.
      kesdata::CRD.ReportID = CRH.ReportID;
      kesdata::CRD.ColumnName = c.field;
      kesdata::CRD.FieldName = c.field;
      // Numbers the columns from 1 in the order given. The field is a byte, so a view can have at
      // most 255 of them.
      kesdata::CRD.Order = static_cast<rt::Byte>(++order);
      kesdata::CRD.Picture = c.picture;
      kesdata::CRD.UserPicture = c.picture;
      kesdata::CRD.Width = 60;
      // Sorts the view on its first column only; rows that tie there have no order a test may rely
      // on.
      if (order == 1) kesdata::CRD.SortID = "+1";
      support::ADD(kesdata::CRDETAIL_DECL);
    }
    rt::CLOSE(kesdata::CRDETAIL_DECL);
    rt::CLOSE(kesdata::CRHEADER_DECL);
    // Leaves the view once it is idle. Without the press nothing would end the window and
    // ViewReport would not return.
    auto ran = run([](rt::ScriptedOperator& s) { s.idle().press("?Cancel"); },
                  [&] {
                    kesdata::REPORTFILTER = type;
                    rw().ViewMode = "V";
                    BuildAvailableQueue();
                    // Drops the rows of an earlier view, as several tests call show more than
                    // once.
                    rw().DataQueue.free();
                    ViewReport();
                  });
    // A message box means the view complained, for example about its filter; the first text is
    // printed with the report type.
    EXPECT_TRUE(ran->dialogs().empty()) << type << ": " << (ran->dialogs().empty() ? "" : ran->dialogs().front().request.text);
    std::vector<std::vector<std::string>> rows;
    ids.clear();
    for (const DataQueueRecord& r : rw().DataQueue.rows()) {
      std::vector<std::string> row;
      for (const UsedQueueRecord& c : rw().UsedQueue.rows()) {
        // A used column names the slot that holds its value: a DataQPointer of 3 reads field DQ3.
        // The order of the used queue, not the slot number, sets the order of the texts.
        const int slot = c.DataQPointer;
        // The cast is there because fieldOf is given a non-const record; the value is only read.
        const rt::FieldRef value = rt::fieldOf(const_cast<DataQueueRecord&>(r), "DQ" + std::to_string(slot));
        // Takes the stored value, not the picture's formatting: an amount shown with @n12.2 comes
        // back as 450, without decimals.
        row.push_back(rt::clip(value.text()));
      }
      rows.push_back(std::move(row));
      // Pushed together with the row, so ids[i] is the key of rows[i].
      ids.push_back(r.DQRecordID.clip());
    }
    return rows;
  }

  // Record keys of the latest show, trimmed of trailing blanks. The next call replaces them, so
  // check them first.
  std::vector<std::string> ids;
};

TEST_F(EquipmentViews, CostCategoryFilterSelectsTheFixtureRows) {
  const auto rows = show("Cost Category Listing", {{"Cost Category"}, {"Description"}}, "{Cost Category} = 'FUEL'");
  std::vector<std::string> direct;
  rt::OPEN(kesdata::EQCODE_DECL);
  rt::Scan scan(kesdata::EQD_Key::KeyCategoryID);
  while (scan.next())
    if (kesdata::EQD.CategoryID == "FUEL") direct.push_back(kesdata::EQD.CategoryID.clip());
  rt::CLOSE(kesdata::EQCODE_DECL);
  // Guards against an empty result on both sides, which would compare as equal, and makes sure the
  // fixture has its one FUEL row.
  ASSERT_EQ(direct.size(), 1u);
  EXPECT_EQ(ids, direct);
  EXPECT_EQ(rows.front().at(1), "Fuel and Oil");
}

TEST_F(EquipmentViews, DetailOfOneUnitListsItsLedgerRowsSigned) {
  const auto rows = show("Equipment Detail Reports", {{"Equipment ID"}, {"Cost Category"}, {"Amount", "@n12.2"}, {"Quantity", "@n12.2"}},
                         "{Equipment ID} = 'D-10'");
  // Directly: the unit's ledger rows that have their cost row and their category.
  std::vector<std::string> direct;
  for (const rt::FileDecl* f : {&kesdata::GLTRANS_DECL, &kesdata::EQCOST_DECL, &kesdata::EQCODE_DECL}) rt::OPEN(*f);
  rt::Scan scan(kesdata::GLT_Key::KeyRecordID);
  while (scan.next()) {
    if (kesdata::GLT.EquipmentID != "D-10") continue;
    // Uses the full padded field, not the clipped text, because the cost key is the unit ID at
    // fixed width followed by the category, as in "T-30      FUEL".
    std::string id(kesdata::GLT.EquipmentID.view());
    rt::CLEAR(kesdata::EQCOST_DECL);
    kesdata::EQC.RecordID = id + kesdata::GLT.CostCategory.clip();
    rt::GET(kesdata::EQC_Key::KeyRecordID);
    // A ledger row without a cost row is left out, and so is one without a category below,
    // matching the joins of the view.
    if (rt::ErrorCode()) continue;
    kesdata::EQD.CategoryID = kesdata::GLT.CostCategory;
    rt::GET(kesdata::EQD_Key::KeyCategoryID);
    if (rt::ErrorCode()) continue;
    direct.push_back(std::to_string(kesdata::GLT.RecordID));
  }
  for (const rt::FileDecl* f : {&kesdata::GLTRANS_DECL, &kesdata::EQCOST_DECL, &kesdata::EQCODE_DECL}) rt::CLOSE(*f);
  std::vector<std::string> got = ids;
  // The view is sorted by unit and the scan runs by record ID, so both lists are sorted as text
  // before they are compared.
  std::sort(got.begin(), got.end());
  std::sort(direct.begin(), direct.end());
  ASSERT_EQ(direct.size(), 3u);
  EXPECT_EQ(got, direct);
  // A multiset ignores the order of the rows but still counts repeated ones.
  std::multiset<std::string> amounts;
  for (const auto& r : rows) amounts.insert(r.at(1) + " " + r.at(2) + " " + r.at(3));
  EXPECT_EQ(amounts, (std::multiset<std::string>{"FUEL 450 60", "FUEL -100 -10", "REPAIR 1250 0"}));
  // A credit of 100.00 is tested as -100.00.
  show("Equipment Detail Reports", {{"Equipment ID"}, {"Amount", "@n12.2"}}, "{Amount} > 0 AND {Equipment ID} = 'D-10'");
  // Of 450, -100 and 1250 only the two positive amounts pass.
  EXPECT_EQ(ids.size(), 2u);
}

TEST_F(EquipmentViews, ListingShowsYearAndPeriodTotalsOrZeros) {
  const auto rows = show("Equipment Listing", {{"Equipment ID"}, {"YTD Units", "@n12.2"}, {"MTD Units", "@n12.2"}, {"Active"}}, "");
  std::map<std::string, std::vector<std::string>> byUnit;
  // Keyed by unit ID, so the checks below do not depend on row order. A unit that is missing
  // yields an empty vector and fails its comparison.
  for (const auto& r : rows) byUnit[r.at(0)] = r;
  ASSERT_EQ(byUnit.size(), 5u);
  EXPECT_EQ(byUnit["D-10"], (std::vector<std::string>{"D-10", "500", "50", "1"}));
  EXPECT_EQ(byUnit["D-11"], (std::vector<std::string>{"D-11", "1000", "0", "1"}));  // no period row
  EXPECT_EQ(byUnit["T-30"], (std::vector<std::string>{"T-30", "0", "0", "1"}));      // no totals at all
  EXPECT_EQ(byUnit["X-40"].at(3), "0");
  EXPECT_EQ(ids.front(), "D-10");
}

TEST_F(EquipmentViews, AnalysisReadsTheUnitsCostRowsWithTheirCategories) {
  auto rows = show("Equipment Analysis Reports", {{"Equipment ID"}, {"Cost Category"}, {"YTD Amount", "@n12.2"}, {"Unit Name"}},
                   "{Equipment ID} = 'D-10'");
  // Both rows tie on D-10, the only sorted column, so whole rows are sorted here to put FUEL
  // before REPAIR.
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"D-10", "FUEL", "1575", "Gal"}, {"D-10", "REPAIR", "920", "Gal"}}));
  // The category without its EQCODE row is left out.
  show("Equipment Analysis Reports", {{"Equipment ID"}, {"Cost Category"}}, "{Equipment ID} = 'T-30'");
  // The key is the unit ID padded to ten characters and then the category.
  EXPECT_EQ(ids, std::vector<std::string>{"T-30      FUEL"});
  show("Equipment Analysis Reports", {{"Equipment ID"}, {"Cost Category"}}, "{Cost Category} = 'FUEL'");
  EXPECT_EQ(ids.size(), 4u);
}

TEST_F(EquipmentViews, UsageLogCategoryIsTheLogsOwn) {
  show("Usage Log History", {{"Equipment ID"}, {"Cost Category"}, {"Equipment Desc."}}, "{Cost Category} = 'FUEL'");
  // The count has to be checked as well, since all_of below is also true for an empty list.
  EXPECT_EQ(ids.size(), 8u);
  // Rows of this view carry no record key, so there is nothing here to compare with the data file.
  EXPECT_TRUE(std::all_of(ids.begin(), ids.end(), [](const std::string& id) { return id.empty(); }));
  const auto rows = show("Usage Log History", {{"Equipment ID"}, {"Equipment Desc."}}, "{Equipment ID} = 'L-20'");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows.front().at(1), "Wheel Loader");
}

}  // namespace
}  // namespace kesm2
