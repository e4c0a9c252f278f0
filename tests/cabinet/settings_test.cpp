// The cabinet settings: the starting settings of a new user, the row made at once, Get and Set, Defaults
// and the settings window with and without the "FCSetup" hand-over.
#include "tests/cabinet/fixture.h"

#include <sqlite3.h>

#include <array>
#include <span>
#include <thread>

#include "platform/runtime/ini/ini_file.h"
#include "tests/runtime/store/fault_vfs.h"
#include "tests/support/fixture_writes.h"

namespace {

using namespace cabinettest;
using kesdata::GLL;
using kesm2::cabinet::CabinetSettings;

using Settings = Cabinet;

// The settings row's bytes 170-175, 176, 177 (a LONG), 181 (a LONG), 227, 228-234 and 303, as "170:1 ..." text,
// read from the row's packed bytes.
std::string rowBytes() {
  // Reads through the packed view of the GLLIMITS buffer, so the caller must have the wanted row
  // in GLL first. The offsets are written in rising order with one space between them, which lets
  // the tests compare the whole text.
  std::string out;
  auto put = [&](std::size_t at, std::size_t size) {
    std::array<unsigned char, 4> b{};
    // A field the reader cannot give fails the test here; the zeroed array then still yields a
    // defined number.
    EXPECT_TRUE(kesdata::readPackedBytes(kesdata::GLLIMITS_DECL, at, std::span(b.data(), size)));
    long value = 0;
    // The lowest byte comes first, so the loop runs from the last byte down: 2C 01 00 00 becomes 1
    // * 256 + 44 = 300.
    for (std::size_t i = size; i-- > 0;) value = value * 256 + b[i];
    out += (out.empty() ? "" : " ") + std::to_string(at) + ":" + std::to_string(value);
  };
  for (std::size_t at = 170; at <= 176; ++at) put(at, 1);
  put(177, 4);
  put(181, 4);
  for (std::size_t at = 227; at <= 234; ++at) put(at, 1);
  put(303, 1);
  return out;
}

// The company record (the only SYSTEMS row) with these default letters.
void companyRecord(const std::string& letters) {
  // SET and NEXT without a key read the first row. An error after NEXT means the table has none,
  // and the buffer is then cleared so that the added row carries nothing over from earlier use.
  rt::OPEN(kesdata::SYSTEMS_DECL);
  rt::SET(kesdata::SYSTEMS_DECL);
  rt::NEXT(kesdata::SYSTEMS_DECL);
  const bool found = rt::ErrorCode() == 0;
  if (!found) rt::CLEAR(kesdata::SYSTEMS_DECL);
  kesdata::SYS.CabinetDefaultLetters = letters;
  found ? support::PUT(kesdata::SYSTEMS_DECL) : support::ADD(kesdata::SYSTEMS_DECL);
  EXPECT_EQ(rt::ErrorCode(), 0) << rt::Error();
  rt::CLOSE(kesdata::SYSTEMS_DECL);
}

// The lambda runs while a row is in the buffer, so rowBytes describes that same row. After the
// call GLL no longer holds what the caller had put there.
std::vector<std::string> settingsRows() {
  return rows(kesdata::GLLIMITS_DECL, [] { return GLL.Report.clip() + "|" + rowBytes(); });
}

// Each case starts with no settings row, loads, and then compares the row on file and the
// variables with the same expected bytes.
TEST_F(Settings, ANewUserStartsFromTheWorkstationAndCompanyDefaultsAndGetsARowAtOnce) {
  struct Case {
    const char* ini;  // nullptr: no INI entry
    const char* letters;
    const char* bytes;
  };
  // The INI digits fill bytes 170-175 in order and the letters fill 227-234. In "1x 9" the x and
  // the blank count as 0, the 9 is kept as it is, and the two missing places become 0. In "DAA"
  // the D gives 0 at 227, each A gives 1, and the places after the third letter are 0. As first
  // letter C gives 2 and X gives 1; further on B gives 0.
  const Case cases[] = {
      {"101000", "", "170:1 171:0 172:1 173:0 174:0 175:0 176:1 177:50 181:200 227:1 228:1 229:1 230:1 231:0 232:0 233:0 234:0 303:0"},
      {nullptr, "", "170:1 171:1 172:1 173:1 174:1 175:0 176:1 177:50 181:200 227:1 228:1 229:1 230:1 231:0 232:0 233:0 234:0 303:0"},
      {"101", "", "170:1 171:0 172:1 173:0 174:0 175:0 176:1 177:50 181:200 227:1 228:1 229:1 230:1 231:0 232:0 233:0 234:0 303:0"},
      {"1x 9", "DAA", "170:1 171:0 172:0 173:9 174:0 175:0 176:1 177:50 181:200 227:0 228:1 229:1 230:0 231:0 232:0 233:0 234:0 303:0"},
      {"111111", "CAAAAAAA", "170:1 171:1 172:1 173:1 174:1 175:1 176:1 177:50 181:200 227:2 228:1 229:1 230:1 231:1 232:1 233:1 234:1 303:0"},
      {"000000", "XBBBBBBA", "170:0 171:0 172:0 173:0 174:0 175:0 176:1 177:50 181:200 227:1 228:0 229:0 230:0 231:0 232:0 233:0 234:1 303:0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ini ? c.ini : "(no entry)") + " / " + c.letters);
    // The entry of the case before must go, or the case without an entry would read it.
    std::filesystem::remove(dir + "/Kestrin.ini");
    if (c.ini) {
      ASSERT_TRUE(rt::putIni("Marrowell Kestrin", "FileCabinetRestraints", c.ini, dir + "/Kestrin.ini").ok());
    }
    rt::OPEN(kesdata::GLLIMITS_DECL);
    rt::SET(kesdata::GLLIMITS_DECL);
    // A row left by the case before would be loaded as it is, and the starting settings would not
    // be worked out again.
    for (rt::NEXT(kesdata::GLLIMITS_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::GLLIMITS_DECL)) support::DELETE(kesdata::GLLIMITS_DECL);
    rt::CLOSE(kesdata::GLLIMITS_DECL);
    companyRecord(c.letters);
    kesdata::SYS.CabinetDefaultLetters = "DZZZZZZZ";  // what the buffer holds does not count
    ASSERT_TRUE(kesm2::cabinet::loadCabinetSettings());
    // No save has been called yet, so the row can only come from the load itself.
    EXPECT_EQ(settingsRows(), std::vector<std::string>{std::string("File Cabinet Settings ADM|") + c.bytes});
    // settingsRows left the row in the buffer. Emptying it makes sure the bytes compared next come
    // from storeIntoRow.
    GLL = {};
    kesm2::cabinet::storeIntoRow(kesm2::cabinet::cabinetSettings());
    EXPECT_EQ(rowBytes(), c.bytes) << "the variables hold what the row holds";
  }
}

TEST_F(Settings, ACompanyRecordThatCannotBeReadIsSaidAndGivesTheNewUserNoRow) {
  // The company's table is taken away under the open company, as a damaged data set would have it.
  sqlite3* db = nullptr;
  // A connection of its own, past the runtime, so the open company learns nothing of the change.
  ASSERT_EQ(sqlite3_open((data + "/company.db").c_str(), &db), SQLITE_OK);
  std::string table;
  // The name is looked up without regard to case and then used exactly as the database spells it.
  // The callback returns 0 because any other value would make sqlite3_exec stop with an error.
  sqlite3_exec(
      db, "SELECT name FROM sqlite_master WHERE type = 'table' AND lower(name) = 'systems'",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0];
        return 0;
      },
      &table, nullptr);
  ASSERT_FALSE(table.empty());
  // Renaming takes the table out of reach under its name.
  EXPECT_EQ(sqlite3_exec(db, ("ALTER TABLE \"" + table + "\" RENAME TO gone").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  // The answer is queued before the call that raises the message.
  op->answer("Opening Systems", 1);  // the file cannot be opened, so it is not read
  EXPECT_FALSE(kesm2::cabinet::loadCabinetSettings());
  EXPECT_TRUE(settingsRows().empty());
}

TEST_F(Settings, GetReadsTheUsersRowAndSetWritesItBackLeavingTheOtherBytes) {
  ASSERT_TRUE(kesm2::cabinet::loadCabinetSettings());
  CabinetSettings s = kesm2::cabinet::cabinetSettings();
  s.jobSort = 1;
  s.cutOff1 = 7;
  s.openExpanded = 1;
  // This changes only the variables; the row keeps its old bytes until saveCabinetSettings runs.
  kesm2::cabinet::setCabinetSettings(s);
  // Another window used the GLLIMITS buffer meanwhile: Set reads the user's row again before it writes.
  rt::CLEAR(kesdata::GLLIMITS_DECL);
  GLL.Report = "Something else";
  ASSERT_TRUE(kesm2::cabinet::saveCabinetSettings());
  // Blank variables before the load, so the comparison below can only succeed with values read
  // from the row.
  kesm2::cabinet::setCabinetSettings({});
  ASSERT_TRUE(kesm2::cabinet::loadCabinetSettings());
  EXPECT_EQ(kesm2::cabinet::cabinetSettings(), s);
  // Still one row: the save updated the user's row and did not add a second.
  EXPECT_EQ(settingsRows().size(), 1u);
  // Another user gets a row of their own.
  kesdata::USERID = "PAY";
  // The row is found by the user in USERID, so PAY has none yet and the load makes it beside the
  // one for ADM.
  ASSERT_TRUE(kesm2::cabinet::loadCabinetSettings());
  EXPECT_EQ(settingsRows().size(), 2u);
}

// Another station (the same user at another workstation) saves the row while the cabinet is open: the
// cabinet's save writes the settings its user changed onto the row as it then stands, setting by setting.
TEST_F(Settings, ASaveKeepsWhatAnotherStationSavedMeanwhileBesideTheUsersChanges) {
  // The load also fixes the state against which the save later tells which settings the user
  // changed.
  ASSERT_TRUE(kesm2::cabinet::loadCabinetSettings());
  CabinetSettings mine = kesm2::cabinet::cabinetSettings();
  mine.includeInactive = 0;
  mine.jobSort = 1;
  mine.cutOff1 = 70;
  kesm2::cabinet::setCabinetSettings(mine);
  // The thread is joined at once, so its row is on file before the cabinet saves. An ASSERT in it
  // leaves only the lambda, and the test goes on after the join.
  std::thread([] {
    rt::OPEN(kesdata::GLLIMITS_DECL);
    rt::CLEAR(kesdata::GLLIMITS_DECL);
    GLL.Report = "File Cabinet Settings ADM";
    rt::GET(kesdata::GLL_Key::KeyReport);
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
    const unsigned char notes = 1, vendorsById = 0;
    const std::array<unsigned char, 4> cutOff1{60, 0, 0, 0}, cutOff2{0x2C, 0x01, 0, 0};  // 60 and 300
    // Byte 175 is the notes choice, 229 the vendor sort, 177 the first cut-off and 181 the second.
    // They are patched into the row just read, so its other bytes go back unchanged.
    EXPECT_TRUE(kesdata::writePackedBytes(kesdata::GLLIMITS_DECL, 175, {&notes, 1}));
    EXPECT_TRUE(kesdata::writePackedBytes(kesdata::GLLIMITS_DECL, 229, {&vendorsById, 1}));
    EXPECT_TRUE(kesdata::writePackedBytes(kesdata::GLLIMITS_DECL, 177, cutOff1));
    EXPECT_TRUE(kesdata::writePackedBytes(kesdata::GLLIMITS_DECL, 181, cutOff2));
    support::PUT(kesdata::GLLIMITS_DECL);
    EXPECT_EQ(rt::ErrorCode(), 0) << rt::Error();
    rt::CLOSE(kesdata::GLLIMITS_DECL);
  }).join();
  ASSERT_TRUE(kesm2::cabinet::saveCabinetSettings());
  // The other station's notes, vendor sort and second cut-off stay; the first cut-off, which both changed,
  // is the user's, the last to save.
  CabinetSettings both = mine;
  // Only the settings this user left alone are taken from the other station. The first cut-off
  // stays 70 and not 60.
  both.showNotes = 1;
  both.vendorSort = 0;
  both.cutOff2 = 300;
  EXPECT_EQ(kesm2::cabinet::cabinetSettings(), both) << "the settings the process shows";
  kesm2::cabinet::setCabinetSettings({});
  ASSERT_TRUE(kesm2::cabinet::loadCabinetSettings());
  EXPECT_EQ(kesm2::cabinet::cabinetSettings(), both) << "the settings on file";
}

TEST_F(Settings, AFailedWriteOfTheRowIsShownAndAnswered) {
  ASSERT_TRUE(kesm2::cabinet::loadCabinetSettings());
  // The company must be opened again while the fault VFS exists for its files to go through it,
  // and closed before the VFS goes out of scope.
  kesdata::closeCompany();
  {
    storetest::FaultVfs vfs;
    kesdata::openCompany(data);
    CabinetSettings s = kesm2::cabinet::cabinetSettings();
    s.jobSort = 1;
    kesm2::cabinet::setCabinetSettings(s);
    // Set after the company is open and the variables are changed, so the failure falls on the
    // save and not on the opening.
    storetest::faults().writes = SQLITE_IOERR_WRITE;
    op->answer("Saving GLLimits", 1);
    EXPECT_FALSE(kesm2::cabinet::saveCabinetSettings());
    storetest::faults().writes = 0;
    kesdata::closeCompany();
  }
  // Opened again without the fault VFS, the row still has the old job sort: the failed save left
  // nothing on file.
  kesdata::openCompany(data);
  ASSERT_TRUE(kesm2::cabinet::loadCabinetSettings());
  EXPECT_EQ(kesm2::cabinet::cabinetSettings().jobSort, 0);
}

TEST_F(Settings, DefaultsKeepTheFourIncludeChoices) {
  CabinetSettings s;
  s.includeInactive = 0;
  s.includeClosed = 1;
  s.includeTerminated = 0;
  s.includeEmpty = 1;
  s.showPhotos = 0;
  s.showNotes = 1;
  s.subFolders = 0;
  s.cutOff1 = 3;
  s.cutOff2 = 4;
  s.viewChange = 2;
  s.jobSort = 1;
  s.customerSort = 0;
  s.openExpanded = 1;
  // Every include choice here is given a value to be carried over, while photos, notes, sorts and
  // cut-offs are set to see them replaced.
  CabinetSettings d = kesm2::cabinet::withDefaults(s);
  // What is not assigned below must equal a newly made CabinetSettings: the notes set to 1 above,
  // for example, do not survive.
  CabinetSettings expected;
  expected.includeInactive = 0;
  expected.includeClosed = 1;
  expected.includeTerminated = 0;
  expected.includeEmpty = 1;
  expected.showPhotos = 1;
  EXPECT_EQ(d, expected);
}

TEST_F(Settings, TheWindowWithoutTheHandOverEditsTheVariablesAndWritesNothing) {
  // The script is queued first and played when the window opens. Unticking the subfolders must
  // disable both cut-off fields, the first of which was enabled before.
  op->expectWindow("File Cabinet Settings for Ann Lee")
      .expect("?MOD:CUTOFF1", {{"disabled", false}})
      .check("?MOD:SUBFOLDERS", false)
      .expect("?MOD:CUTOFF1", {{"disabled", true}})
      .expect("?CutOff2:Records", {{"disabled", true}})
      .set("?JOBSORT", "1")
      .press("?Close");
  kesm2::cabinet::FileCabinetSettings();
  // JOBFIELD does not hold the hand-over word here, so Close leaves the choices in the variables
  // and no row is made.
  EXPECT_TRUE(settingsRows().empty());
  EXPECT_EQ(kesm2::cabinet::cabinetSettings().subFolders, 0);
  EXPECT_EQ(kesm2::cabinet::cabinetSettings().jobSort, 1);
}

TEST_F(Settings, TheHandOverLoadsTheRowAndCloseClearsTheWordAndWritesIt) {
  kesdata::JOBFIELD = "FCSetup";
  // Defaults undoes the notes and vendor sort entered before it. The equipment sort and second
  // cut-off entered after it stay, which gives 232:1 and 181:300 in the row, while 229 is back at
  // 1.
  op->set("?SHOWNOTES", "1")
      .set("?VENDORSORT", "0")
      .press("?Defaults")
      .expect("?SHOWNOTES", {{"value", "0"}})
      .set("?EQUIPMENTSORT", "1")
      .set("?MOD:CUTOFF2", "300")
      .press("?Close");
  kesm2::cabinet::FileCabinetSettings();
  // With the word cleared, a later opening of the window is not taken for another hand-over.
  EXPECT_EQ(kesdata::JOBFIELD.clip(), "");
  EXPECT_EQ(settingsRows(), std::vector<std::string>{"File Cabinet Settings ADM|170:1 171:1 172:1 173:1 174:1 175:0 176:1 "
                                                     "177:50 181:300 227:1 228:1 229:1 230:1 231:0 232:1 233:0 234:0 303:0"});
}

}  // namespace
