// A view copied from another data set with its standard-limits row and the list values of its filter
// elements: new IDs in the current data set, rows of the current data set with the same IDs untouched,
// and all of it rolled back with the rest of the copy.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "kesm2/colvane/library/import_views_copy.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/open_files.h"
#include "tests/colvane/importviews/two_companies.h"
#include "tests/support/fixture_writes.h"

namespace importtest {
namespace {

using kesdata::LL;
using RowText = std::map<std::string, std::string>;

// Fills every field of the file's buffer: text "<prefix> <field>", numbers from `seed` up.
void fillBuffer(const rt::FileDecl& file, const std::string& prefix, int seed) {
  int n = seed;
  for (const rt::FieldInfo& f : file.layout.fields()) {
    rt::FieldRef ref(f, file.buffer());
    ++n;
    switch (f.type) {
      case rt::TypeCode::STRING: ref.setText(prefix + " " + std::string(f.name)); break;
      case rt::TypeCode::LONG: ref.setNumber(-n * 1000); break;
      default: ref.setNumber(n); break;
    }
  }
}

// The file's buffer as text, field by field, without the fields named in `skip`.
RowText bufferText(const rt::FileDecl& file, std::initializer_list<std::string_view> skip = {}) {
  RowText out;
  for (const rt::FieldInfo& f : file.layout.fields())
    if (std::find(skip.begin(), skip.end(), f.name) == skip.end()) out[std::string(f.name)] = rt::FieldRef(f, file.buffer()).text();
  return out;
}

// Every row of the file in the open data set, by its identity (the auto-numbered field).
std::map<rt::ULong, RowText> allRows(const rt::FileDecl& file) {
  std::map<rt::ULong, RowText> out;
  rt::OpenFiles open{&file};
  EXPECT_TRUE(open.ok()) << open.message();
  const rt::FieldInfo& id = *file.layout.find(file.autoNumber);
  rt::SET(file);
  for (rt::NEXT(file); rt::ErrorCode() == 0; rt::NEXT(file))
    out[static_cast<rt::ULong>(rt::FieldRef(id, file.buffer()).number().toInt())] = bufferText(file);
  return out;
}

// Inserts the buffer under a new auto-numbered identity; answers it.
rt::ULong insertBuffer(const rt::FileDecl& file) {
  rt::OpenFiles open{&file};
  rt::AUTOINC(file);
  const rt::ULong id = static_cast<rt::ULong>(rt::FieldRef(*file.layout.find(file.autoNumber), file.buffer()).number().toInt());
  support::ADD(file);
  EXPECT_EQ(rt::ErrorCode(), 0) << rt::Error();
  return id;
}

// One list value as the copy must keep it: "LimitFile|LimitType|StringValue|NumericValue".
struct ListValue {
  std::string file, type, text;
  rt::ULong number;
  std::string show() const { return file + "|" + type + "|" + text + "|" + std::to_string(number); }
};

rt::ULong addList(const ListValue& v, rt::ULong limitID) {
  rt::CLEAR(kesdata::LIMLIST_DECL);
  LL.LimitFile = v.file;
  LL.LimitID = limitID;
  LL.LimitType = v.type;
  LL.StringValue = v.text;
  LL.NumericValue = v.number;
  return insertBuffer(kesdata::LIMLIST_DECL);
}

// The list values of (owner, id) in the open data set, in KeyLimit order.
std::vector<std::string> listOf(std::string_view owner, rt::ULong limitID) {
  std::vector<std::string> out;
  rt::OpenFiles open{&kesdata::LIMLIST_DECL};
  rt::CLEAR(kesdata::LIMLIST_DECL);
  LL.LimitFile = owner;
  LL.LimitID = limitID;
  const rt::Key key = kesdata::LL_Key::KeyLimit;
  rt::SET(key, key);
  for (rt::NEXT(kesdata::LIMLIST_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::LIMLIST_DECL)) {
    if (rt::upper(LL.LimitFile.clipped()) != rt::upper(owner) || LL.LimitID != limitID) break;
    out.push_back(ListValue{LL.LimitFile.clip(), LL.LimitType.clip(), LL.StringValue.clip(), LL.NumericValue}.show());
  }
  return out;
}

std::vector<std::string> shown(const std::vector<ListValue>& values) {
  std::vector<std::string> out;
  for (const ListValue& v : values) out.push_back(v.show());
  return out;
}

// A report type with a standard limit window and the file of its limits rows.
struct LimitsCase {
  std::string reportType;
  const rt::FileDecl* file;
  std::string owner;  // LL:LimitFile of the limits row's own list
};

void PrintTo(const LimitsCase& c, std::ostream* os) { *os << c.reportType; }

// The source holds "Standard View" (FilterType 2) whose limits row shares its LimitID with an unrelated row
// of the current data set, two list elements with values, and "Lost Limits", whose limits row is missing
// from the source while the current data set has a row of that number.
class StandardLimitsCopy : public TwoCompanies, public ::testing::WithParamInterface<LimitsCase> {
 protected:
  void SetUp() override {
    TwoCompanies::SetUp();
    const rt::FileDecl& limits = *GetParam().file;
    const std::string report = "Colvane " + GetParam().reportType;

    kesdata::closeCompany();
    kesdata::openCompany(source);
    fillBuffer(limits, "S", 10);
    rt::FieldRef(*limits.layout.find("Report"), limits.buffer()).setText(report);
    sourceLimitID = insertBuffer(limits);
    sourceLimitsRow = bufferText(limits, {"LimitID"});
    kesm2::SourceView view;
    view.header.ReportType = GetParam().reportType;
    view.header.ReportTitle = "Standard View";
    view.header.FilterType = 2;
    view.header.LimitID = sourceLimitID;
    for (const char* field : {"Job Number", "Vendor"}) {
      kesdata::CRLIMITS_Record& e = view.limits.emplace_back();
      e.FieldName = field;
      e.Operator = "is in this list:";
      e.Display = "User-Defined List";
    }
    view.limits[0].Picture = "@s10";
    view.limits[1].Picture = "@n6";
    standardID = store(view);
    const auto stored = views()[standardID].limits;
    ASSERT_EQ(stored.size(), 2u);
    for (const ListValue& v : limitsList) addList(v, sourceLimitID);
    for (const ListValue& v : elementLists[0]) addList(v, stored[0].LimitID);
    for (const ListValue& v : elementLists[1]) addList(v, stored[1].LimitID);
    // Rows under the same numbers that belong to other owners: never copied.
    addList({"CRLimits", "JobID", "not mine", 0}, 1);
    addList({"APLimits", "VendorID", "", 77}, stored[0].LimitID);
    addList({"CRLimits", "JobID", "not mine", 0}, sourceLimitID);
    kesm2::SourceView lost;
    lost.header.ReportType = GetParam().reportType;
    lost.header.ReportTitle = "Lost Limits";
    lost.header.FilterType = 2;
    lost.header.LimitID = sourceLimitID + 1;  // no such row in the source
    lostID = store(lost);
    kesdata::closeCompany();

    kesdata::openCompany(current);
    kesdata::USERID = "ADM";
    for (int i = 0; i < 2; ++i) {
      fillBuffer(limits, "U" + std::to_string(i), 100 + 50 * i);
      rt::FieldRef(*limits.layout.find("Report"), limits.buffer()).setText(report);
      insertBuffer(limits);
    }
    // Lists of rows that exist (limits row 1, the sample's element 1), and values left over under numbers
    // of rows deleted earlier, which the copy's new rows will be given.
    addList({GetParam().owner, "JobID", "unrelated", 0}, sourceLimitID);
    addList({"CRLimits", "JobID", "unrelated", 0}, 1);
    for (rt::ULong id = 2; id <= kLastLeftover; ++id) addList({"CRLimits", "JobID", kLeftover, 0}, id);
    for (rt::ULong id = 3; id <= kLastLeftover; ++id) addList({GetParam().owner, "JobID", kLeftover, 0}, id);
    currentLimits = allRows(limits);
    currentLists = allRows(kesdata::LIMLIST_DECL);
    ASSERT_TRUE(currentLimits.count(sourceLimitID) && currentLimits.count(sourceLimitID + 1));
    sourceBefore = folderBytes(source);
    currentBefore = views();
  }

  // The current data set's limits rows and list rows of before are all there, unchanged (values left over
  // may be gone).
  void expectCurrentRowsUntouched() {
    auto limits = allRows(*GetParam().file);
    for (const auto& [id, row] : currentLimits) EXPECT_EQ(limits[id], row) << "limits row " << id;
    auto lists = allRows(kesdata::LIMLIST_DECL);
    for (const auto& [id, row] : currentLists) {
      if (rt::clip(row.at("StringValue")) == kLeftover) continue;
      EXPECT_EQ(lists[id], row) << "list row " << id;
    }
  }

  // Copies the source views named, through the copy the window runs.
  kesm2::ViewCopyResult copy(const std::vector<kesm2::ViewCopyRequest>& requests) {
    kesm2::ViewSource s;
    const rt::Status opened = s.open(source);
    EXPECT_TRUE(opened.ok()) << opened.message;
    return kesm2::CopyViews(s, requests);
  }

  static constexpr rt::ULong kLastLeftover = 9;
  static constexpr const char* kLeftover = "left over";
  const std::vector<ListValue> limitsList{{GetParam().owner, "JobID", "100", 0}, {GetParam().owner, "JobID", "250-A", 0}};
  const std::vector<ListValue> elementLists[2] = {
      {{"CRLimits", "JobID", "100", 0}, {"CRLimits", "JobID", "200", 0}, {"CRLimits", "JobID", "300", 0}},
      {{"CRLimits", "VendorID", "", 5}, {"CRLimits", "VendorID", "", 7}}};
  rt::ULong sourceLimitID = 0, standardID = 0, lostID = 0;
  RowText sourceLimitsRow;
  std::map<rt::ULong, RowText> currentLimits, currentLists;
};

TEST_P(StandardLimitsCopy, TheLimitsRowAndTheListsArriveUnderNewIdsLeavingTheCurrentRowsAlone) {
  run([&](rt::ScriptedOperator& s) {
    s.press("?SOURCE").chooseFile(source).selectText("?LIST2", "          Standard View").press("?ADD").close();
  });
  auto copies = viewsTitled("Standard View");
  ASSERT_EQ(copies.size(), 1u);
  const kesm2::SourceView& view = copies[0];
  const rt::ULong newID = view.header.LimitID;
  EXPECT_EQ(currentLimits.count(newID), 0u) << "the copy points at a limits row that was there before";
  expectCurrentRowsUntouched();

  // Exactly one new limits row: the source's, under its new ID.
  auto limits = allRows(*GetParam().file);
  EXPECT_EQ(limits.size(), currentLimits.size() + 1);
  ASSERT_TRUE(limits.count(newID));
  RowText copied = limits[newID];
  EXPECT_EQ(copied["LimitID"], std::to_string(newID));
  copied.erase("LimitID");
  EXPECT_EQ(copied, sourceLimitsRow);

  // The lists, under the new numbers, and nothing else: values left over under those numbers are gone.
  EXPECT_EQ(listOf(GetParam().owner, newID), shown(limitsList));
  ASSERT_EQ(view.limits.size(), 2u);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(listOf("CRLimits", view.limits[i].LimitID), shown(elementLists[i])) << i;
  for (rt::ULong id : {newID, view.limits[0].LimitID, view.limits[1].LimitID}) ASSERT_LE(id, kLastLeftover);
  EXPECT_EQ(allRows(kesdata::LIMLIST_DECL).size(), currentLists.size() + 2 + 3 + 2 - 3);
  expectOtherViewsUntouched();
  expectSourceUnchanged();
}

TEST_P(StandardLimitsCopy, AMissingSourceLimitsRowGivesACopyWithoutStoredLimits) {
  auto result = copy({{lostID, 0}});
  ASSERT_TRUE(result.status.ok()) << result.status.message;
  auto copies = viewsTitled("Lost Limits");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].header.LimitID, 0u);
  EXPECT_EQ(copies[0].header.FilterType, 2);
  EXPECT_EQ(allRows(*GetParam().file).size(), currentLimits.size());
  EXPECT_EQ(allRows(kesdata::LIMLIST_DECL).size(), currentLists.size());
  expectCurrentRowsUntouched();
}

TEST_P(StandardLimitsCopy, AFailureWhileCopyingLimitsOrListsKeepsNothingOfTheCopy) {
  struct Failure {
    std::string table;
    std::string operation;
  } failures[] = {
      {std::string(GetParam().file->label), " Inserting " + GetParam().owner},
      {"LIMLIST", " Inserting LimList"},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.table);
    kesdata::closeCompany();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((current + "/company.db").c_str(), &db), SQLITE_OK);
    const std::string trigger = "CREATE TRIGGER refuse BEFORE INSERT ON \"" + f.table + "\" BEGIN SELECT RAISE(ABORT, 'refused'); END";
    ASSERT_EQ(sqlite3_exec(db, trigger.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    kesdata::openCompany(current);
    kesdata::USERID = "ADM";

    // A view replaced first ("Active Jobs" by "Jobs by City"), then the view whose limits fail.
    auto result = copy({{cityID, 1}, {standardID, 0}});
    EXPECT_FALSE(result.status.ok());
    EXPECT_NE(result.status.message.find(f.operation), std::string::npos) << result.status.message;
    EXPECT_EQ(views().size(), currentBefore.size());
    expectOtherViewsUntouched();
    EXPECT_EQ(allRows(*GetParam().file).size(), currentLimits.size());
    EXPECT_EQ(allRows(kesdata::LIMLIST_DECL).size(), currentLists.size());
    expectCurrentRowsUntouched();

    kesdata::closeCompany();
    ASSERT_EQ(sqlite3_open((current + "/company.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    kesdata::openCompany(current);
    kesdata::USERID = "ADM";
  }
}

TEST_P(StandardLimitsCopy, ViewsSetAsideAsExpTakeTheirLimitsAndListsOnlyFromExpFiles) {
  // The source's views set aside in the current data set ("CRHeader.exp" ...), first without, then with
  // the limits and list files beside them: the current data set's own rows of those numbers belong to
  // other views and are never taken.
  auto setAside = [&](std::initializer_list<std::string> tables) {
    kesdata::closeCompany();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((current + "/company.db").c_str(), &db), SQLITE_OK);
    std::string sql = "ATTACH '" + source + "/company.db' AS src;";
    for (const std::string& t : tables) sql += "CREATE TABLE \"" + t + "$exp\" AS SELECT * FROM src.\"" + t + "\";";
    sql += "DETACH src;";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    kesdata::openCompany(current);
    kesdata::USERID = "ADM";
  };
  auto copyOwn = [&]() {
    kesm2::ViewSource s;
    const rt::Status opened = s.open(current);
    EXPECT_TRUE(opened.ok()) << opened.message;
    EXPECT_EQ(s.extension(), "exp");
    auto result = kesm2::CopyViews(s, {{standardID, 0}});
    EXPECT_TRUE(result.status.ok()) << result.status.message;
    auto copies = viewsTitled("Standard View");  // in ReportID order: the newest last
    return copies.empty() ? kesm2::SourceView{} : copies.back();
  };

  setAside({"CRHEADER", "CRDETAIL", "CRLIMITS"});
  kesm2::SourceView bare = copyOwn();
  EXPECT_EQ(bare.header.LimitID, 0u);
  ASSERT_EQ(bare.limits.size(), 2u);
  for (const auto& e : bare.limits) EXPECT_TRUE(listOf("CRLimits", e.LimitID).empty());
  EXPECT_EQ(allRows(*GetParam().file).size(), currentLimits.size());

  setAside({std::string(GetParam().file->label), "LIMLIST"});
  copyOwn();
  auto copies = viewsTitled("Standard View");
  ASSERT_EQ(copies.size(), 2u);
  const kesm2::SourceView& full = copies.back();
  ASSERT_NE(full.header.LimitID, 0u);
  EXPECT_EQ(currentLimits.count(full.header.LimitID), 0u);
  RowText copied = allRows(*GetParam().file)[full.header.LimitID];
  copied.erase("LimitID");
  EXPECT_EQ(copied, sourceLimitsRow);
  EXPECT_EQ(listOf(GetParam().owner, full.header.LimitID), shown(limitsList));
  ASSERT_EQ(full.limits.size(), 2u);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(listOf("CRLimits", full.limits[i].LimitID), shown(elementLists[i])) << i;
  expectCurrentRowsUntouched();
}

INSTANTIATE_TEST_SUITE_P(ReportTypes, StandardLimitsCopy,
                         ::testing::Values(LimitsCase{"Transaction Report", &kesdata::GLLIMITS_DECL, "GLLimits"},
                                           LimitsCase{"Check Registers", &kesdata::GLLIMITS_DECL, "GLLimits"},
                                           LimitsCase{"Job Cost Detail Listing", &kesdata::JCLIMITS_DECL, "JCLimits"}),
                         [](const auto& test) {
                           std::string name;
                           for (char c : test.param.reportType)
                             if (c != ' ') name += c;
                           return name;
                         });

}  // namespace
}  // namespace importtest
