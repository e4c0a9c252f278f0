// Numbers typed into option windows: one rule for every numeric entry of the frame. A text that is no
// number its field's type, picture and range can hold is refused with a titled message, the control
// selected, nothing written or logged, the window left open; a number it can hold is stored exactly.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kesm2/setup/options/option_form.h"
#include "platform/runtime/ini/ini_file.h"
#include "tests/setup/options/setup_fixture.h"

namespace {

using namespace setup_test;
using K = rt::ControlKind;
using kesm2::DetailForm;

// One entry of each kind of field: BYTE, ULONG, DECIMAL(5,2) under pictures without a sign, DECIMAL(15,2)
// under a picture with one, a BYTE spin box with a range of the window's, and a window value with a range.
constexpr kesm2::OptionField kFields[] = {
    {.field = "MAXBACKUPS", .caption = "Maximum Number of Backups to Store", .kind = K::Spin, .picture = "@n3",
     .logAs = {DetailForm::CaptionChangedFrom}},
    {.field = "ARINVOICECOPIES", .caption = "Number of Copies", .kind = K::Spin, .picture = "@n1",
     .logAs = {DetailForm::CaptionChangedFrom}, .low = 1, .high = 3},
    {.field = "NEXTARINVOICE", .caption = "Next Available Invoice Number", .picture = "@n_13b",
     .logAs = {DetailForm::CaptionChangedFrom}},
    {.field = "NEXTINTICKET", .caption = "Next Pick Ticket Number", .picture = "@n13b",
     .logAs = {DetailForm::CaptionChangedFrom}},
    {.field = "NEXTPONUMBER", .caption = "Next Available PO Number", .picture = "@n10b",
     .logAs = {DetailForm::CaptionChangedFrom}},
    // No caption of its own (a cell of a grid): the refusal names it by its log caption.
    {.field = "LABORBURDENPERCENT", .caption = {}, .picture = "@n6.2b",
     .logAs = {DetailForm::CaptionChangedFrom, "Labor Burden Percent"}},
    {.field = "LABORUNITBURDEN", .caption = "Labor Unit Burden", .picture = "@n-11.2b",
     .logAs = {DetailForm::CaptionChangedFrom}},
    {.field = "MailPort", .caption = "Port (usually 25)", .low = 0, .high = 65535},
};
constexpr kesm2::OptionValue kValues[] = {{.name = "MailPort", .initial = "25", .section = "Email", .key = "Port"}};

const kesm2::OptionWindow& numbersWindow() {
  static const kesm2::OptionWindow w{.procedure = "SetupOptionsNumbers", .title = "Numbers", .action = "Numbers",
                                     .fields = kFields, .values = kValues};
  return w;
}

class NumericEntryTest : public SetupTest {
 protected:
  NumericEntryTest() : SetupTest("numeric-entry") {}
  void SetUp() override {
    SetupTest::SetUp();
    kesdata::INIPATH = dir;
    addSystems("Acme");
    changeSystems([](kesdata::SYSTEMS_Record& r) {
      r.MAXBACKUPS = 5;
      r.ARINVOICECOPIES = 2;
      r.NEXTARINVOICE = 1000;
      r.NEXTINTICKET = 2000;
      r.NEXTPONUMBER = 3000;
      r.LABORBURDENPERCENT = rt::Decimal::parse("12.50").value();
      r.LABORUNITBURDEN = rt::Decimal::parse("1.25").value();
    });
    kesdata::GLO_LOGUSERACTIVITY = 2;
  }
  std::string port() { return rt::getIni("Email", "Port", "(none)", dir + "/KSSetup.ini"); }
};

bool sameRecord(const kesdata::SYSTEMS_Record& a, const kesdata::SYSTEMS_Record& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(NumericEntryTest, WhatItsFieldCannotHoldIsRefused) {
  struct Case {
    const char* control;
    const char* typed;
    const char* message;   // what the refusal says, as it is typed and again at OK
  };
  const Case cases[] = {
      {"?SYS:MAXBACKUPS", "999", "Maximum Number of Backups to Store must be between 0 and 255"},
      {"?SYS:MAXBACKUPS", "-1", "between 0 and 255"},
      {"?SYS:MAXBACKUPS", "abc", "Maximum Number of Backups to Store must be a whole number between 0 and 255"},
      {"?SYS:MAXBACKUPS", "1e3", "must be a whole number"},
      {"?SYS:MAXBACKUPS", "12.7", "must be a whole number"},
      {"?SYS:MAXBACKUPS", "nan", "must be a whole number"},
      {"?SYS:MAXBACKUPS", "inf", "must be a whole number"},
      {"?SYS:MAXBACKUPS", "1e308", "must be a whole number"},
      {"?SYS:ARINVOICECOPIES", "4", "Number of Copies must be between 1 and 3"},  // the window's range
      {"?SYS:ARINVOICECOPIES", "999", "Number of Copies must be between 1 and 3"},  // the type's, named the same
      {"?SYS:NEXTARINVOICE", "99999999999", "Next Available Invoice Number must be between 0 and 4294967295"},
      {"?SYS:NEXTARINVOICE", "abc", "must be a whole number"},
      {"?SYS:NEXTINTICKET", "9999999999999", "Next Pick Ticket Number must be between 0 and 4294967295"},
      {"?SYS:NEXTPONUMBER", "-7", "Next Available PO Number must be between 0 and 99999999"},
      {"?SYS:LABORBURDENPERCENT", "1234.5", "Labor Burden Percent must be between 0 and 999.99"},
      {"?SYS:LABORBURDENPERCENT", "-5", "between 0 and 999.99"},
      {"?SYS:LABORBURDENPERCENT", "abc", "must be a number between 0 and 999.99 with at most 2 decimal places"},
      {"?SYS:LABORBURDENPERCENT", "7.125", "with at most 2 decimal places"},
      {"?SYS:LABORBURDENPERCENT", "1,5", "must be a number between 0 and 999.99"},  // a decimal comma
      {"?SYS:NEXTARINVOICE", "12,34", "must be a whole number"},
      {"?SYS:NEXTARINVOICE", "1,2,3", "must be a whole number"},
      {"?SYS:LABORUNITBURDEN", "10000000", "Labor Unit Burden must be between -999999.99 and 999999.99"},
      {"?MailPort", "abc", "Port (usually 25) must be a whole number between 0 and 65535"},
      {"?MailPort", "65536", "between 0 and 65535"},
  };
  const kesdata::SYSTEMS_Record before = systemsRecords().at(0);
  for (const Case& c : cases) {
    const auto op = run([&](rt::ScriptedOperator& s) {
      s.set(c.control, c.typed).answer(c.message, 1);
      s.press("?OK").answer(c.message, 1).expect(c.control, {{"text", c.typed}}).press("?Cancel");
    }, [] { kesm2::RunOptionForm(numbersWindow()); });
    std::string where = std::string(c.control) + " '" + c.typed + "'";
    ASSERT_FALSE(op->dialogs().empty()) << where;
    EXPECT_EQ(op->dialogs().back().request.caption, "Range Error") << where;
    EXPECT_TRUE(sameRecord(systemsRecords().at(0), before)) << where;
    EXPECT_TRUE(logRows().empty()) << where;
    EXPECT_EQ(port(), "(none)") << where;
  }
}

// A number each field can hold is stored exactly; the field's other ways of writing it are read.
TEST_F(NumericEntryTest, WhatItsFieldCanHoldIsStored) {
  run([](rt::ScriptedOperator& s) {
    s.set("?SYS:MAXBACKUPS", "255")
        .set("?SYS:ARINVOICECOPIES", "3")
        .key("Up", "?SYS:ARINVOICECOPIES")  // the spin stays inside 1 to 3
        .expect("?SYS:ARINVOICECOPIES", {{"value", "3"}})
        .set("?SYS:NEXTARINVOICE", "4294967295")
        .set("?SYS:NEXTINTICKET", "1,234,567")
        .set("?SYS:LABORBURDENPERCENT", "999.99")
        .set("?SYS:LABORUNITBURDEN", "-5")
        .set("?MailPort", "587")
        .press("?OK");
  }, [] { kesm2::RunOptionForm(numbersWindow()); });
  const auto sys = systemsRecords().at(0);
  EXPECT_EQ(sys.MAXBACKUPS, 255);
  EXPECT_EQ(sys.ARINVOICECOPIES, 3);
  EXPECT_EQ(sys.NEXTARINVOICE, 4294967295u);
  EXPECT_EQ(sys.NEXTINTICKET, 1234567u);
  EXPECT_EQ(sys.LABORBURDENPERCENT.value(), rt::Decimal::parse("999.99").value());
  EXPECT_EQ(sys.LABORUNITBURDEN.value(), rt::Decimal(-5));
  EXPECT_EQ(port(), "587");
  EXPECT_EQ(logRows().size(), 6u);  // the PO number did not change
}

// The windows of the report: a burden percent too large for its field no longer ends the job-cost window
// (with every edit lost), and four copies are refused by the receivables window.
TEST_F(NumericEntryTest, OptionWindowsRefuseToo) {
  struct Case {
    void (*window)();
    const char* control;
    const char* typed;
    const char* message;
    int tab = 0;  // the tab of the sheet it sits on (0: none to choose)
  };
  const Case cases[] = {
      {kesm2::SetupOptionsJC, "?SYS:LABORBURDENPERCENT", "1234.5", "between 0 and 999.99", 2},
      {kesm2::SetupOptionsAR, "?SYS:ARINVOICECOPIES", "4", "Number of Copies must be between 1 and 3", 2},
      {kesm2::SetupOptionsIN, "?SYS:NEXTINTICKET", "9999999999999", "between 0 and 4294967295"},
      {kesm2::SetupOptionsPO, "?SYS:NEXTPONUMBER", "-7", "between 0 and 99999999"},
      {kesm2::SetupOptionsMisc, "?LOC:EMAILPORT", "abc", "must be a whole number between 0 and 65535"},
      // One range for one field, whatever is typed: the narrowest of its type, picture and window range.
      {kesm2::SetupOptionsAR, "?SYS:ARINVOICECOPIES", "999", "Number of Copies must be between 1 and 3.", 2},
      {kesm2::SetupOptionsJC, "?SYS:JobNumberDigits", "300", "Number of Digits in Job Number must be between 0 and 10."},
      {kesm2::SetupOptionsJC, "?SYS:JobNumberDigits", "11", "Number of Digits in Job Number must be between 0 and 10."},
      {kesm2::SetupOptionsGL, "?SYS:Segment1Digits", "256", "Number of Digits in Segment 1 must be between 1 and 10."},
      {kesm2::SetupOptionsGL, "?SYS:Segment1Digits", "11", "Number of Digits in Segment 1 must be between 1 and 10."},
      {kesm2::SetupOptionsAR, "?SYS:SALESTAXRATE", "1,5%", "Default Sales Tax Rate must be a number between", 1},
  };
  const kesdata::SYSTEMS_Record before = systemsRecords().at(0);
  for (const Case& c : cases) {
    run([&](rt::ScriptedOperator& s) {
      if (c.tab) s.select("?Sheet", c.tab);
      s.set(c.control, c.typed).answer(c.message, 1);
      s.press("?OK").answer(c.message, 1).press("?Cancel");
    }, c.window);
    EXPECT_TRUE(sameRecord(systemsRecords().at(0), before)) << c.control;
    EXPECT_TRUE(logRows().empty()) << c.control;
    EXPECT_EQ(port(), "(none)") << c.control;
  }
}

}  // namespace
