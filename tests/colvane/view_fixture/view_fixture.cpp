// The command tests' company and view.
#include "tests/colvane/view_fixture/view_fixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "kesm2/colvane/catalogue/catalogue.h"
#include "kesm2/colvane/engine/view_report.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"
#include "platform/runtime/window/operator.h"
#include "tests/support/fixture_writes.h"

namespace kesm2::testing {

using kesdata::CRD;
using kesdata::CRH;

// Stocks a small company for tests, stores and runs report views over it, and reads the results
// back. The path goes from addStoredView, which writes a header and its columns, through
// openStoredView, which loads that header and calls ViewReport, to dataQueueCells and recordIds,
// which read the queue; selectRows gets its values by plain SQL instead. These steps share the CRH
// and CRD record buffers and the state behind rw(), so their order matters. Window dumps come in
// through the transcript callback and are searched from the newest back.
const std::vector<Category> kCategories = {{"A1", "Alpha", "Hour"},
                                           {"B2", "Bravo", "Month"},
                                           {"C3", "Charlie", "Hour"},
                                           {"D4", "Delta", "Day"},
                                           {"E5", "Echo", "Month"}};

const std::vector<Column> kColumns = {{"Category", "Cost Category", "@s10", "+1"},
                                      {"Description", "Description", "@s30"},
                                      {"Unit", "Unit Name", "@s5"},
                                      {"Length", "Calculated Field", "@n5", "", 1, "LEN(CLIP({Description}))"}};

// Over the five categories Amount gives 5 * 1000.5 - 4000 = 1002.5 for Alpha, 3003.5 for Charlie
// and 2 for Echo, and "@s5" leaves "Charl" of Charlie.
const std::vector<Column> kOutputColumns = {
    {"Category", "Cost Category", "@s10", "+1"},
    {"Short", "Description", "@s5"},
    {"Since", "Calculated Field", "@d1", "", 0, "DATE(3, 15, 2020)"},
    {"Amount", "Calculated Field", "@n-14.2", "", 1, "LEN(CLIP({Description})) * 1000.5 - 4000"},
    {"Notes", "Description", "@s300"},
};

ViewFixture::ViewFixture() : support::CompanyTest("commands") {}

void ViewFixture::SetUp() {
  support::CompanyTest::SetUp();
  // The user the views run for, with every right: the result window checks the right of a view's type.
  addUser("ADM", "Ann", "Admin", [] { support::grantEveryRight(); });
  rw().initialise();
  // The callback holds this fixture's address, so TearDown has to take it away before the fixture
  // is destroyed.
  rt::setTranscript([this](const nlohmann::json& line) {
    std::lock_guard lock(transcriptLock);
    transcriptLines.push_back(line);
  });
  addCategories(kCategories);
}

void ViewFixture::TearDown() {
  rt::setTranscript({});
  // A definition window that a test registered must not still be found by the next test.
  rt::unregisterExport("SELECTREPORTFIELDS@F");
  support::CompanyTest::TearDown();
}

std::vector<std::vector<std::string>> selectRows(const std::string& sql) {
  std::vector<std::vector<std::string>> rows;
  sqlite3_stmt* stmt = nullptr;
  // A failed prepare only records the failure: stmt stays null, the loop is skipped, finalizing
  // null does nothing, and the caller gets no rows.
  EXPECT_EQ(sqlite3_prepare_v2(rt::threadConnection(), sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
  while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
      const unsigned char* text = sqlite3_column_text(stmt, i);
      // SQL NULL comes out as "", so a caller cannot tell it from empty text. The text is copied
      // at once because SQLite's pointer does not outlast the next step.
      row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(stmt);
  return rows;
}

QueueCells dataQueueCells() {
  QueueCells cells;
  for (const DataQueueRecord& r : rw().DataQueue.rows()) {
    std::vector<std::string> row;
    for (const UsedQueueRecord& c : rw().UsedQueue.rows()) {
      if (c.DataQPointer == kMemoSlot) {
        row.push_back(r.DQMemo.clip());
        continue;
      }
      // The slot number names the field, so DataQPointer 21 reads DQ21. The row is only read here,
      // in spite of the const_cast.
      const rt::FieldRef value = rt::fieldOf(const_cast<DataQueueRecord&>(r), "DQ" + std::to_string(c.DataQPointer));
      row.push_back(rt::clip(value.text()));
    }
    cells.rows.push_back(std::move(row));
    cells.ids.push_back(r.DQRecordID.clip());
  }
  return cells;
}

rt::ULong addStoredView(const ViewHeader& header, const std::vector<Column>& columns) {
  rt::OPEN(kesdata::CRHEADER_DECL);
  rt::OPEN(kesdata::CRDETAIL_DECL);
  rt::CLEAR(kesdata::CRHEADER_DECL);
  // The number is drawn after CLEAR, which would wipe it, and is read back as id once the row is
  // added.
  rt::AUTOINC(kesdata::CRHEADER_DECL);
  CRH.ReportType = header.reportType;
  CRH.ReportTitle = header.title;
  CRH.UserID = header.owner;
  CRH.Locked = static_cast<rt::Byte>(header.locked);
  CRH.Filter = header.filter;
  CRH.Typeface = "Segoe UI";
  CRH.FontSize = static_cast<rt::Long>(header.fontSize);
  CRH.FontStyle = 400;
  CRH.EarningsYear = header.earningsYear;
  support::ADD(kesdata::CRHEADER_DECL);
  const rt::ULong id = CRH.ReportID;
  int order = 0;
  for (const Column& c : columns) {
    rt::CLEAR(kesdata::CRDETAIL_DECL);
    rt::AUTOINC(kesdata::CRDETAIL_DECL);
    CRD.ReportID = id;
    CRD.ColumnName = c.title;
    CRD.FieldName = c.field;
    CRD.Order = static_cast<rt::Byte>(++order);
    CRD.Picture = c.picture;
    CRD.UserPicture = c.picture;
    // The letter after "@" decides: "@s10" goes left, "@n5" and "@d1" go right. A picture
    // therefore needs at least that letter.
    CRD.Justification = c.picture[1] == 's' ? "Left" : "Right";
    CRD.Width = static_cast<rt::UShort>(c.width);
    CRD.SortID = c.sortId;
    CRD.Total = static_cast<rt::Byte>(c.total);
    CRD.Formula = c.formula;
    CRD.TrueFalseType = c.trueFalse;
    CRD.UserDef = c.userDef;
    support::ADD(kesdata::CRDETAIL_DECL);
  }
  rt::CLOSE(kesdata::CRDETAIL_DECL);
  rt::CLOSE(kesdata::CRHEADER_DECL);
  return id;
}

void ViewFixture::addCategories(const std::vector<Category>& categories) {
  rt::OPEN(kesdata::EQCODE_DECL);
  for (const Category& c : categories) {
    rt::CLEAR(kesdata::EQCODE_DECL);
    kesdata::EQD.CategoryID = c.id;
    kesdata::EQD.Description = c.description;
    kesdata::EQD.DefaultUnit = c.unit;
    support::ADD(kesdata::EQCODE_DECL);
  }
  rt::CLOSE(kesdata::EQCODE_DECL);
}

void addNumberedCategories(int n) {
  rt::OPEN(kesdata::EQCODE_DECL);
  for (int i = 1; i <= n; ++i) {
    rt::CLEAR(kesdata::EQCODE_DECL);
    // Counting from 10000 keeps the ids equally long, so text order is number order: X10002 comes
    // before X10010, whereas X2 would come after X10.
    kesdata::EQD.CategoryID = "X" + std::to_string(10000 + i);
    kesdata::EQD.Description = "Extra " + std::to_string(i);
    support::ADD(kesdata::EQCODE_DECL);
  }
  rt::CLOSE(kesdata::EQCODE_DECL);
}

void openStoredView(rt::ULong id, const char* mode) {
  rt::OPEN(kesdata::CRHEADER_DECL);
  rt::CLEAR(kesdata::CRHEADER_DECL);
  CRH.ReportID = id;
  // ViewReport takes no arguments: the row this GET leaves in CRH, together with REPORTFILTER and
  // ViewMode, is what it is handed, so all three are set before the call.
  rt::GET(kesdata::CRH_Key::KeyReportID);
  kesdata::REPORTFILTER = CRH.ReportType.clipped();
  rt::CLOSE(kesdata::CRHEADER_DECL);
  rw().ViewMode = mode;
  BuildAvailableQueue();
  rw().DataQueue.free();
  ViewReport();
}

void addCategoryColumn() {
  ReportWriterState& st = rw();
  clearQueueBuffer(st.UsedQueue);
  st.UsedQueue.buf.UQColumnName = "Category";
  st.UsedQueue.buf.UQFieldName = "Cost Category";
  st.UsedQueue.buf.UQOrder = 1;
  st.UsedQueue.buf.UQPicture = st.UsedQueue.buf.UQUserPicture = "@s10";
  st.UsedQueue.buf.DataQPointer = 1;
  st.UsedQueue.add();
}

std::vector<std::string> ViewFixture::recordIds() {
  std::vector<std::string> ids;
  for (const DataQueueRecord& r : rw().DataQueue.rows()) ids.push_back(r.DQRecordID.clip());
  return ids;
}

nlohmann::json ViewFixture::lastList() {
  std::lock_guard lock(transcriptLock);
  for (auto it = transcriptLines.rbegin(); it != transcriptLines.rend(); ++it) {
    if (!it->contains("dump") || (*it)["dump"] != "window") continue;
    for (const nlohmann::json& c : (*it)["window"]["controls"])
      if (c["control"] == "?LIST1") return c;
  }
  // A null value when no dump has shown the list; lastHeaders relies on contains() answering false
  // for it.
  return {};
}

std::vector<std::string> ViewFixture::lastHeaders() {
  std::vector<std::string> headers;
  // lastList takes transcriptLock itself and the mutex is not recursive, so the lock must not be
  // held here.
  const nlohmann::json list = lastList();
  if (!list.contains("headers")) return headers;
  for (const nlohmann::json& h : list["headers"]) headers.push_back(h.get<std::string>());
  if (!headers.empty() && headers.back().empty()) headers.pop_back();  // the empty column after the last
  return headers;
}

}  // namespace kesm2::testing
