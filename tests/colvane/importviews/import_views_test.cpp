// The view copy window over two sample companies: one view copied whole, a category, overwrite by title,
// refusals, a failed copy that keeps nothing, and a source data set that is only read.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "kesm2/colvane/library/import_views_copy.h"
#include "kesm2/colvane/library/import_views_lists.h"
#include "tests/colvane/importviews/two_companies.h"

namespace importtest {
namespace {

// Drives the view copy window with scripted button presses, file choices and answers, then reads
// the current data set back and compares it with the snapshots the fixture took in SetUp. Each
// window test first lets run() finish, since the checks look at what the closed window left in the
// store. Titles find the new copies, while views known beforehand are compared by ID, field by
// field. The last test needs no data set: it calls the list and selection functions directly with
// four headers built in memory. Rows are picked by their text, so the indents here must match
// those of the list.
const std::string kViewRow = "          ";  // a view row's indent
// Type rows are indented five blanks and view rows ten; module rows such as "Job Costing" have
// none and are selected by bare name.
const std::string kTypeRow = "     ";

using ImportViewsWindow = TwoCompanies;

TEST_F(ImportViewsWindow, CopiesOneViewWholeUnderNewIdsOwnedByTheCurrentUser) {
  run([&](rt::ScriptedOperator& s) {
    s.press("?SOURCE").chooseFile(source).selectText("?LIST2", kViewRow + "Full View").press("?ADD").close();
  });
  auto copies = viewsTitled("Full View");
  // An ASSERT, because the next line indexes the result; it also shows that the sample had no view
  // of this title that could pass for the copy.
  ASSERT_EQ(copies.size(), 1u);
  const kesm2::SourceView& copy = copies[0];
  const kesm2::SourceView original = sourceView(fullID);
  EXPECT_NE(copy.header.ReportID, 0u);
  // The source view is stored with the owner "PAY", so "ADM" can only come from the user set in
  // the fixture, not from the copied header.
  EXPECT_EQ(copy.header.UserID.clip(), "ADM");
  // Every header field arrives in full (the 2000-character filter included), but the ID and the owner.
  EXPECT_EQ(original.header.Filter.clipped().size(), 2000u);
  // The two skipped fields have their own checks above. fillAll gave the text fields values
  // holding the field's name, so a swapped pair of them would show up here by name.
  EXPECT_EQ(differences(copy.header, original.header, {"ReportID", "UserID"}), "");
  ASSERT_EQ(copy.columns.size(), original.columns.size());
  // Columns are paired by position, so this also checks that their order survives: their values
  // start from seeds 40, 70 and 100 and carry the prefixes C0, C1 and C2.
  for (std::size_t i = 0; i < copy.columns.size(); ++i) {
    EXPECT_EQ(copy.columns[i].ReportID, copy.header.ReportID);
    EXPECT_EQ(differences(copy.columns[i], original.columns[i], {"RecordID", "ReportID"}), "") << i;
  }
  // The comparison above would pass if reader and copy both cut the text alike; the fixed length
  // rules that out.
  EXPECT_EQ(copy.columns[0].Formula.clipped().size(), 700u);
  ASSERT_EQ(copy.limits.size(), original.limits.size());
  for (std::size_t i = 0; i < copy.limits.size(); ++i) {
    EXPECT_EQ(copy.limits[i].ReportID, copy.header.ReportID);
    EXPECT_EQ(differences(copy.limits[i], original.limits[i], {"LimitID", "ReportID"}), "") << i;
  }
  expectOtherViewsUntouched();
  expectSourceUnchanged();
}

TEST_F(ImportViewsWindow, ADropOrDoubleClickCopiesAndHighlightsTheCopy) {
  // Where the copy will stand in "Current Views": its type's rows, after the views already there.
  std::vector<kesdata::CRHEADER_Record> headers;
  // The map yields the headers by ascending ReportID, and the city view goes last because its copy
  // will get a new ID.
  for (const auto& [id, v] : currentBefore) headers.push_back(v.header);
  headers.push_back(sourceView(cityID).header);
  auto rows = kesm2::buildImportList(headers);
  // Zero means not found, since list rows count from 1: a match at index 4 gives row 5.
  int copyRow = 0;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].name == "Jobs by City") copyRow = static_cast<int>(i) + 1;
  ASSERT_GT(copyRow, 0);
  run([&](rt::ScriptedOperator& s) {
    s.press("?SOURCE").chooseFile(source);
    s.drop("?LIST1", "?LIST2", sourceRow("Jobs by City"));
    // Checked before the double click, because the second copy adds another row to this list and
    // may move the highlight.
    s.expect("?LIST1", {{"selected", copyRow}});
    s.doubleClick("?LIST2", sourceRow("Year-End Balance")).close();
  });
  EXPECT_EQ(viewsTitled("Jobs by City").size(), 1u);
  EXPECT_EQ(viewsTitled("Year-End Balance").size(), 1u);
  EXPECT_EQ(views().size(), currentBefore.size() + 2);
}

TEST_F(ImportViewsWindow, CopiesTheViewsOfOneReportTypeOnly) {
  run([&](rt::ScriptedOperator& s) {
    s.press("?SOURCE").chooseFile(source).selectText("?LIST2", kTypeRow + "Job Listing").press("?ADD");
    s.answer("Do you wish to import all Views in the Job Listing Category?", "&Yes");
    // A "No" skips this one view; the other two of the type must still arrive, which gives the
    // count of two below.
    s.answer("A View called Active Jobs already exists, do you wish to overwrite it?", "&No");
    s.close();
  });
  EXPECT_EQ(viewsTitled("Full View").size(), 1u);
  EXPECT_EQ(viewsTitled("Jobs by City").size(), 1u);
  EXPECT_EQ(viewsTitled("Active Jobs").size(), 1u);  // the current one, kept
  EXPECT_TRUE(viewsTitled("Year-End Balance").empty());
  EXPECT_TRUE(viewsTitled("Open Notes").empty());
  EXPECT_EQ(views().size(), currentBefore.size() + 2);
  // The refused "Active Jobs" is among the views compared here, so it must be unchanged in content
  // and not merely present.
  expectOtherViewsUntouched();
  expectSourceUnchanged();
}

TEST_F(ImportViewsWindow, OverwriteReplacesTheViewOfTheSameTitleWithItsColumnsAndElements) {
  const rt::ULong oldID = 1;  // the sample's "Active Jobs", which has a filter element
  ASSERT_EQ(currentBefore.at(oldID).header.ReportTitle.clip(), "Active Jobs");
  // Without a filter element to begin with, the search for leftover elements at the end would
  // prove nothing.
  ASSERT_FALSE(currentBefore.at(oldID).limits.empty());
  auto ran = run([&](rt::ScriptedOperator& s) {
    s.press("?SOURCE").chooseFile(source).selectText("?LIST2", kViewRow + "Active Jobs").press("?ADD");
    s.answer("A View called Active Jobs already exists", "&Yes").close();
  });
  const auto& d = ran->dialogs().back().request;
  EXPECT_EQ(d.caption, "Overwrite Existing View?");
  EXPECT_EQ(d.icon, "Question");
  EXPECT_EQ(d.defaultButton, 2);
  auto copies = viewsTitled("Active Jobs");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_NE(copies[0].header.ReportID, oldID);
  EXPECT_EQ(copies[0].columns.size(), 3u);
  // No rows of the replaced view are left behind.
  for (const auto& [id, v] : views()) EXPECT_NE(id, oldID);
  // A direct keyed read: the key field is loaded first, then GET looks for an element that still
  // carries the old ID.
  rt::OPEN(kesdata::CRLIMITS_DECL);
  CRL.ReportID = oldID;
  rt::GET(kesdata::CRL_Key::KeyReportID);
  EXPECT_EQ(rt::ErrorCode(), rt::kRecordNotFound);
  rt::CLOSE(kesdata::CRLIMITS_DECL);
  // An ID passed here is expected to be gone, while the remaining earlier views must be unchanged.
  expectOtherViewsUntouched({oldID});
}

TEST_F(ImportViewsWindow, ImportAllAsksOnceAndCopiesEveryOfferedView) {
  auto ran = run([&](rt::ScriptedOperator& script) {
    // No row is selected first, since this button does not depend on the highlight.
    script.press("?SOURCE").chooseFile(source).press("?ADDALL").answer("Do you wish to import ALL Views ?", "&Yes");
    // The sample's views exist in both data sets.
    for (const char* title : {"Ledger by Job", "Detail by Account", "Check Register", "Chart of Accounts", "Monthly Trial Balance",
                              "Payables Invoices", "Vendors", "Invoices", "Receipts", "Job Billing", "Customers",
                              "Payroll Checks", "Timesheet Proof", "Timesheet Lines", "Federal Earnings 2020", "State Earnings 2020",
                              "Local Earnings 2020", "Standard Deductions 2020", "Union Transactions", "Payroll States", "Deductions",
                              "Fringes", "Unions", "Union Pay Tables", "Costs by Code", "Job Summary", "Job Cost Detail", "Active Jobs", "Cost Codes", "Equipment Costs",
                              "Equipment Ledger", "Equipment", "Cost Categories", "Usage Log", "Purchase Orders", "Items"})
      script.answer("A View called " + std::string(title) + " already exists", "&No");
    script.expect("?PERCENTCOMPLETE", {{"hidden", true}}).expect("?PROMPT1", {{"hidden", false}}).close();
  });
  EXPECT_EQ(views().size(), currentBefore.size() + 3);  // Full View, Jobs by City, Year-End Balance
  // The fixture adds four views to the source, but this one has a type outside the offered list,
  // so even a full import leaves it out and the count rises by three.
  EXPECT_TRUE(viewsTitled("Open Notes").empty());
  expectOtherViewsUntouched();
  expectSourceUnchanged();
}

TEST_F(ImportViewsWindow, ATypeWithoutViewsSaysSo) {
  // The source's one view of the type taken away.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((source + "/company.db").c_str(), &db), SQLITE_OK);
  // Columns are deleted first because the subquery finds them through the headers, which the
  // second statement removes.
  ASSERT_EQ(sqlite3_exec(db,
                         "DELETE FROM CRDETAIL WHERE ReportID IN (SELECT ReportID FROM CRHEADER WHERE rtrim(ReportType) = 'Item Listing'); "
                         "DELETE FROM CRHEADER WHERE rtrim(ReportType) = 'Item Listing'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // The test's own connection is closed before the window opens the same file.
  sqlite3_close(db);
  auto ran = run([&](rt::ScriptedOperator& s) {
    s.press("?SOURCE").chooseFile(source).selectText("?LIST2", kTypeRow + "Item Listing").press("?ADD");
    // The type keeps its row even with no views under it, so it can still be chosen, and the
    // confirmation comes before the message that nothing exists.
    s.answer("Do you wish to import all Views in the Item Listing Category?", "&Yes");
    s.answer("No Views exist in the Item Listing category.", "OK").close();
  });
  EXPECT_EQ(ran->dialogs().back().request.caption, "No Views to Import");
  EXPECT_EQ(views().size(), currentBefore.size());
}

TEST_F(ImportViewsWindow, AFolderWithoutViewsIsRefusedWithAClearMessage) {
  std::filesystem::create_directories(dir + "/empty");
  std::filesystem::create_directories(dir + "/broken");
  // The file exists but is not an SQLite database, so this case reaches the "cannot be read"
  // message instead of the one for absent views.
  std::ofstream(dir + "/broken/company.db") << std::string(8192, 'z');
  struct Case {
    std::string folder;
    std::string text;
  } cases[] = {
      {dir + "/empty", kesm2::kNoViewsText},
      {dir + "/missing", kesm2::kNoViewsText},
      {current, kesm2::kNoViewsText},  // the current data set itself
      {dir + "/broken", "The view descriptions in the selected directory cannot be read."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    auto ran = run([&](rt::ScriptedOperator& s) {
      // The window stays open after the refusal with an empty source list, and closes normally.
      s.press("?SOURCE").chooseFile(c.folder).answer(c.text, "OK").expect("?LIST2", {{"rows", 0}}).close();
    });
    EXPECT_EQ(ran->dialogs().back().request.caption, "No Views Exist");
  }
  EXPECT_EQ(views().size(), currentBefore.size());
}

TEST_F(ImportViewsWindow, AFailedInsertKeepsNothingOfTheCopy) {
  // Refuse a column of "Full View" in the current data set: the copy of the whole category must go back.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((current + "/company.db").c_str(), &db), SQLITE_OK);
  // Only the third column of "Full View" has a name starting "C2 ", so its header and columns C0
  // and C1 come before the refusal. RAISE(ABORT) undoes just the failing INSERT, so rows written
  // earlier disappear only if the copy itself takes them back.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER refuse BEFORE INSERT ON CRDETAIL WHEN NEW.ColumnName LIKE 'C2 %' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  auto ran = run([&](rt::ScriptedOperator& s) {
    s.press("?SOURCE").chooseFile(source).selectText("?LIST2", "Job Costing").press("?ADD");
    s.answer("Do you wish to import all Views in the Job Costing Category?", "&Yes");
    // The script agrees to five overwrites before the insert error appears, so the failure also
    // puts existing views at stake, not just new ones.
    for (const char* title : {"Costs by Code", "Job Summary", "Job Cost Detail", "Active Jobs", "Cost Codes"})
      s.answer("A View called " + std::string(title) + " already exists", "&Yes");
    s.answer("Inserting CRDetail", "OK").close();
  });
  EXPECT_EQ(ran->dialogs().back().request.caption, "");
  EXPECT_EQ(views().size(), currentBefore.size());
  // No ID is excepted: the five views whose overwrite was agreed must still be there under their
  // old IDs with their old contents.
  expectOtherViewsUntouched();
}

TEST(ImportViewLists, SelectionFollowsTheHighlightedRow) {
  std::vector<kesdata::CRHEADER_Record> headers(4);
  const char* data[][2] = {{"Trial Balance", "TB"}, {"Chart of Accounts Listing", "COA"}, {"Vendor Lists", "V"}, {"Item Listing", "I"}};
  for (std::size_t i = 0; i < 4; ++i) {
    headers[i].ReportType = data[i][0];
    headers[i].ReportTitle = data[i][1];
    headers[i].ReportID = static_cast<rt::ULong>(i + 1);
  }
  auto rows = kesm2::buildImportList(headers);
  std::size_t types = 0;
  for (const auto& m : kesm2::importModules()) types += m.types.size();
  EXPECT_EQ(kesm2::importModules().size(), 8u);
  EXPECT_EQ(types, 36u);
  // Modules and types have a row each even when empty: 8 + 36 + 4 views makes 48.
  EXPECT_EQ(rows.size(), 8 + 36 + 4u);
  // Answers the index of the first matching row, or rows.size() when there is none. compareText is
  // used because row texts are padded with trailing blanks.
  auto find = [&](const std::string& text) {
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rt::compareText(rows[i].text, text) == 0) return i;
    return rows.size();
  };
  // Turns picked row indexes into report IDs without sorting, so the expected lists below check
  // order too.
  auto ids = [&](std::vector<std::size_t> picked) {
    std::vector<rt::ULong> out;
    for (std::size_t i : picked) out.push_back(rows[i].reportID);
    return out;
  };
  struct Case {
    std::string row;
    bool all;
    // Order follows the list and not the input: "Chart of Accounts Listing" stands before "Trial
    // Balance", so ID 2 comes ahead of ID 1 although its header was given second.
    std::vector<rt::ULong> expected;
  } cases[] = {
      {"General Ledger", false, {2, 1}},            // the module, in list order of its types
      {kTypeRow + "Trial Balance", false, {1}},     // last type of a module: the next module is not taken
      {kTypeRow + "Posted Invoice Analysis", false, {}},
      {kViewRow + "V", false, {3}},
      {"Inventory", false, {4}},                    // the last module runs to the end
      {"Payroll", true, {2, 1, 3, 4}},              // all: wherever the highlight is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(ids(kesm2::importSelection(rows, find(c.row), c.all)), c.expected);
  }
  // Ten blanks and "V" make 11 characters; the row text is filled up to a fixed width of 50.
  EXPECT_EQ(rows[find(kViewRow + "V")].text.size(), 50u);
}

}  // namespace
}  // namespace importtest
