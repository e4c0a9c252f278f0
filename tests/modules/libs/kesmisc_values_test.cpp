// KESMISC procedures that answer values: GETCASE (stored in the data set), EDITDATE (date keys),
// PLAYTRAINING (recorded), DES_ENCRYPTION (16 bytes both ways).
#include <gtest/gtest.h>

#include "tests/modules/libs/module_company.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/date.h"
#include "platform/runtime/ini/ini_file.h"
#include "platform/runtime/window/keys.h"

namespace {

using modtest::CompanyTest;

// The first three characters are the request and the rest names the field. CAP, UPR and DEF store
// a preference and answer it, while 000 only asks and answers blank when nothing is stored.
TEST_F(CompanyTest, GetCaseStoresAndAnswersEachFieldsPreference) {
  EXPECT_EQ(mods::GETCASE("000CRH:ReportTitle"), "");
  EXPECT_EQ(mods::GETCASE("CAPCRH:ReportTitle"), "CAP");
  EXPECT_EQ(mods::GETCASE("UPRART:Description"), "UPR");
  // Storing UPR for another field in between must not change this one.
  EXPECT_EQ(mods::GETCASE("000CRH:ReportTitle"), "CAP");
  EXPECT_EQ(mods::GETCASE("000ART:Description"), "UPR");
  EXPECT_EQ(mods::GETCASE("DEFCRH:ReportTitle"), "DEF");
  // Trailing blanks are not part of the field name, so this finds the same entry.
  EXPECT_EQ(mods::GETCASE("000CRH:ReportTitle   "), "DEF");
  // Requests that are not one of the four, or name no field, store nothing.
  for (const char* bad : {"XYZCRH:ReportTitle", "cap CRH:ReportTitle", "CAP", "CAP   ", "000", "", "CAPa=b"})
    EXPECT_EQ(mods::GETCASE(bad), "") << bad;
  // The last valid value survives all the rejected requests above.
  EXPECT_EQ(mods::GETCASE("000CRH:ReportTitle"), "DEF");
  // Kept in the data set, where another run finds them.
  rt::IniFile kept(data + "/TextCase.ini");
  EXPECT_EQ(kept.get("Text Case", "CRH:ReportTitle"), "DEF");
  // Overwriting CAP with DEF keeps the field's first position and adds no second key, and the
  // rejected requests left no keys behind.
  EXPECT_EQ(kept.keys("Text Case"), (std::vector<std::string>{"CRH:ReportTitle", "ART:Description"}));
}

// With no data path there is nowhere to keep a preference, so even a storing request answers blank
// and the following question finds nothing.
TEST_F(CompanyTest, GetCaseWithoutADataSetAnswersBlank) {
  kesdata::DATAPATH = "";
  EXPECT_EQ(mods::GETCASE("CAPCRH:ReportTitle"), "");
  EXPECT_EQ(mods::GETCASE("000CRH:ReportTitle"), "");
}

TEST(EditDate, EachDateKeyMovesTheDateByItsRule) {
  const rt::Date today = rt::date(3, 15, 2020);  // a Sunday
  // The fixed clock makes the rows that depend on today repeatable: the T and D keys and those
  // starting from a zero date.
  rt::setTestClock(today, 1);
  const rt::Date jan31 = rt::date(1, 31, 2024);
  const rt::Date wed = rt::date(5, 8, 2024);  // a Wednesday
  struct Case {
    const char* key;
    rt::Date from;
    rt::Date expected;
  };
  // Month steps keep the day where they can and otherwise stop at the month's end: ] takes 31
  // January 2024 to 29 February. Weeks run Sunday to Saturday, so from Wednesday 8 May W gives the
  // 5th and K the 11th. A zero date counts from today, unknown keys change nothing, and steps stop
  // at the first and last dates.
  const Case cases[] = {
      {"=", jan31, rt::date(2, 1, 2024)},        {"Shift+=", jan31, rt::date(2, 1, 2024)},
      {"Plus", jan31, rt::date(2, 1, 2024)},     {"-", jan31, rt::date(1, 30, 2024)},
      {"Shift+-", jan31, rt::date(1, 30, 2024)}, {"Minus", rt::date(3, 1, 2024), rt::date(2, 29, 2024)},
      {"'", jan31, rt::date(2, 7, 2024)},        {";", jan31, rt::date(1, 24, 2024)},
      {"]", jan31, rt::date(2, 29, 2024)},       {"[", rt::date(3, 31, 2023), rt::date(2, 28, 2023)},
      {"]", rt::date(12, 15, 2023), rt::date(1, 15, 2024)}, {"[", rt::date(1, 15, 2024), rt::date(12, 15, 2023)},
      {"T", jan31, today},                       {"D", jan31, today},
      {"Shift+T", jan31, today},                 {"M", jan31, rt::date(1, 1, 2024)},
      {"H", rt::date(2, 10, 2024), rt::date(2, 29, 2024)}, {"Y", wed, rt::date(1, 1, 2024)},
      {"R", wed, rt::date(12, 31, 2024)},        {"W", wed, rt::date(5, 5, 2024)},
      {"K", wed, rt::date(5, 11, 2024)},         {"W", today, today},
      {"=", 0, today + 1},                       {"H", 0, rt::date(3, 31, 2020)},
      {"Q", jan31, jan31},                       {"F2", jan31, jan31},
      {"-", rt::kFirstDate, rt::kFirstDate},     {"=", rt::kLastDate, rt::kLastDate},
  };
  for (const Case& c : cases) {
    // A key name that does not parse stops the test here, before the empty result could be
    // dereferenced below.
    auto code = rt::key::parse(c.key);
    ASSERT_TRUE(code) << c.key;
    EXPECT_EQ(mods::EDITDATE(c.from, *code), c.expected) << c.key << " from " << c.from;
  }
  // The test clock outlives this test, so later ones would otherwise still see 15 March 2020.
  rt::clearTestClock();
}

TEST(PlayTraining, RecordsTheTopicAndOpensNothing) {
  // The recorded topics are kept between calls, so the list is emptied before it is compared as a
  // whole.
  mods::clearTrainingTopics();
  auto op = std::make_shared<rt::ScriptedOperator>();  // no step: any window or dialog would fail
  rt::OperatorScope scope(op);
  EXPECT_EQ(mods::PLAYTRAINING("Colvane"), "");
  EXPECT_EQ(mods::PLAYTRAINING("SUGL"), "");
  EXPECT_EQ(mods::trainingTopics(), (std::vector<std::string>{"Colvane", "SUGL"}));
  EXPECT_TRUE(op->dialogs().empty());
}

// Triple DES as any other implementation computes it (the known answer is OpenSSL's command line:
// des-ede3-cbc, zero starting vector, no padding); every 16 bytes come back, blanks and NULs included.
TEST(DesEncryption, TripleDesBothWays) {
  // The last argument picks the direction, 1 to encrypt and 0 to decrypt. The eight letters are
  // padded with blanks to 16 bytes, two DES blocks, which is why decrypting answers the word with
  // eight blanks after it.
  const std::string cipher = mods::DES_ENCRYPTION("password", "KEYPART1", "KEYPART2", "KEYPART3", 1);
  const unsigned char known[] = {0x34, 0xe6, 0x2f, 0x03, 0x75, 0xf1, 0x2e, 0x23,
                                 0xd5, 0xa9, 0xcf, 0xec, 0x73, 0x31, 0x29, 0xa7};
  // The array has no terminating NUL, so the string is built with an explicit length.
  EXPECT_EQ(cipher, std::string(reinterpret_cast<const char*>(known), sizeof known));
  EXPECT_EQ(mods::DES_ENCRYPTION(cipher, "KEYPART1", "KEYPART2", "KEYPART3", 0), "password        ");
  // DES ignores the lowest bit of each key byte. The characters 3 and 4 differ in higher bits too,
  // so this is a truly different key; changing 3 to 2 would alter only the ignored bit.
  EXPECT_NE(mods::DES_ENCRYPTION(cipher, "KEYPART1", "KEYPART2", "KEYPART4", 0), "password        ");
  // The character list keeps the embedded NULs that a string literal passed as a C string would
  // cut at.
  const std::string odd{'a', '\0', 'b', ' ', 'c', '\0', '\0', '\xff', ' ', ' ', ' ', '\0', ' ', ' ', 'z', ' '};
  for (const std::string& text : {odd, std::string(16, ' '), std::string(16, '\0')}) {
    const std::string there = mods::DES_ENCRYPTION(text, "k1", "k2", "k3", 1);
    ASSERT_EQ(there.size(), 16u);
    EXPECT_EQ(mods::DES_ENCRYPTION(there, "k1", "k2", "k3", 0), text);
    // The two directions must undo each other in either order, so decrypting first and then
    // encrypting also returns the text.
    EXPECT_EQ(mods::DES_ENCRYPTION(mods::DES_ENCRYPTION(text, "k1", "k2", "k3", 0), "k1", "k2", "k3", 1), text);
  }
  // A direction other than 0 or 1 is refused with an exception instead of being taken as one of
  // them.
  EXPECT_THROW(mods::DES_ENCRYPTION("password", "k1", "k2", "k3", 2), std::invalid_argument);
}

}  // namespace
