// The entry rule of every window: what an entry's variable keeps of a typed text, over a date, a time, a
// signed and an unsigned decimal, a percent, a whole-number spin box with a range and texts. A text that is
// refused gives a titled message naming the entry, leaves the variable as it was, selects the entry again
// and stays shown there to be mended; OK then refuses it again.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/runtime/core/date.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/window/control.h"
#include "platform/runtime/window/entry_rule.h"
#include "platform/runtime/window/scripted.h"
#include "platform/runtime/window/window.h"

namespace {

using rt::ControlKind;

struct Entries {
  rt::Window w{"Entries"};
  rt::Long started = 80066;  // 15 March 2020
  rt::Long clock = 0;
  rt::Dec<9, 2> amount = 5;
  rt::Real rate = 7.25;
  rt::Dec<7, 3> percent = 1;
  rt::Byte copies = 2;
  rt::Str<40> company = "Acme";
  rt::Str<1000> server = "mail.acme.test";
  rt::Str<16> pin = "";
  rt::UShort quantity = 4;
  rt::Str<10> port = "25";  // a window value held as text, with the range of a number

  Entries() {
    entry("Started", ControlKind::Spin, "@d1b", rt::ref(started));
    entry("Clock", ControlKind::Entry, "@t3", rt::ref(clock));
    entry("Amount", ControlKind::Entry, "@n-11.2b", rt::ref(amount));
    entry("Sales Tax Rate:", ControlKind::Entry, "@n8.4b", rt::ref(rate));
    entry("Percent", ControlKind::Entry, "@n8.3~%~", rt::ref(percent));
    rt::Control& spin = entry({}, ControlKind::Spin, "@n3", rt::ref(copies));  // no prompt: named by the window
    spin.name = "Number of Copies";
    spin.rangeLow = 1;
    spin.rangeHigh = 10;
    entry("Company Name", ControlKind::Entry, "@s40", rt::ref(company));
    entry("Outgoing Mail Server", ControlKind::Entry, "@s80", rt::ref(server));
    entry("Password", ControlKind::Entry, "@s8", rt::ref(pin)).password = true;
    entry("Quantity", ControlKind::Combo, "@n5", rt::ref(quantity)).rows = {rt::ListRow{{rt::Cell{"12"}}}};
    rt::Control& portEntry = entry("Port", ControlKind::Entry, "", rt::ref(port));
    portEntry.rangeLow = 0;
    portEntry.rangeHigh = 65535;
    w.add(ControlKind::Button, "?OK", "OK");
  }
  rt::Control& entry(std::string prompt, ControlKind kind, const char* picture, rt::FieldRef use) {
    const std::string equate = "?Entry" + std::to_string(w.lastControl() + 1);
    if (!prompt.empty()) w.add(ControlKind::Prompt, equate + ":Prompt", prompt);
    rt::Control& c = w.add(kind, equate);
    c.picture = picture;
    c.use = use;
    return c;
  }
  std::string equateOf(std::string_view use) {
    for (const auto& c : w.controls())
      if (c->use.valid() && c->use.address() == address(use)) return c->equate();
    return {};
  }
  const void* address(std::string_view use) {
    if (use == "started") return &started;
    if (use == "clock") return &clock;
    if (use == "amount") return &amount;
    if (use == "rate") return &rate;
    if (use == "percent") return &percent;
    if (use == "copies") return &copies;
    if (use == "company") return &company;
    if (use == "pin") return &pin;
    if (use == "quantity") return &quantity;
    if (use == "port") return &port;
    return &server;
  }
  rt::UseVariable use(std::string_view name) {
    for (const auto& c : w.controls())
      if (c->use.valid() && c->use.address() == address(name)) return c->use;
    return {};
  }
};

const std::string k40Emoji = [] {
  std::string s;
  for (int i = 0; i < 40; ++i) s += "\xF0\x9F\x98\x80";  // U+1F600, four bytes of UTF-8
  return s;
}();

TEST(EntryRule, KeepsWhatItsPictureHoldsAndRefusesTheRest) {
  struct Case {
    const char* use;      // the variable typed into
    std::string typed;
    const char* stored;   // what the variable then holds (accepted), or
    const char* refusal = nullptr;  // a part of the message that refuses it
    const char* caption = "Range Error";
  };
  const Case cases[] = {
      // A date under @d1: what the picture reads; never day 0, nor a day number typed.
      {"started", "3/16/20", "80067", nullptr},
      {"started", "031620", "80067", nullptr},
      {"started", "80070", nullptr, "The value of Started must be a date such as 3/15/20, 031520 or 03152020.", "Invalid Date"},
      {"started", "2021", nullptr, "must be a date", "Invalid Date"},  // a year alone is no day of 1806
      {"started", "12", nullptr, "must be a date", "Invalid Date"},
      {"started", "", "0", nullptr},
      {"started", "2021-01-01", nullptr, "The value of Started must be a date such as 3/15/20, 031520 or 03152020.",
       "Invalid Date"},
      {"started", "13/45/20", nullptr, "must be a date", "Invalid Date"},
      {"started", "abc", nullptr, "must be a date", "Invalid Date"},
      {"started", "Jul 1, 2020", nullptr, "must be a date", "Invalid Date"},
      {"started", "2/30/20", nullptr, "must be a date", "Invalid Date"},
      {"started", "99999999", nullptr, "must be a date", "Invalid Date"},
      // Digits alone are a date only as six or eight digits: five ("31620": 3/16/20 or 3/1/620?) are no
      // date, nor a day number (1 January 1900 is 36163), nor six that spell no date.
      {"started", "31620", nullptr, "The value of Started must be a date such as 3/15/20, 031520 or 03152020.", "Invalid Date"},
      {"started", "133120", nullptr, "The value of Started must be a date such as 3/15/20, 031520 or 03152020.", "Invalid Date"},
      {"started", "36163", nullptr, "must be a date", "Invalid Date"},
      // A date read outside the dates of a ledger: the refusal names them.
      {"started", "1/1/1850", nullptr,
       "The value of Started must be a date from 1 January 1900 to 31 December 2199, not 1/01/1850.", "Invalid Date"},
      {"started", "01012200", nullptr, "from 1 January 1900 to 31 December 2199, not 1/01/2200.", "Invalid Date"},
      {"started", "12/31/2199", "145735", nullptr},
      {"started", "01/01/1900", "36163", nullptr},
      {"started", "145735", nullptr, "must be a date", "Invalid Date"},
      // A time under @t3.
      {"clock", "2:30PM", "5220001", nullptr},
      {"clock", "25:00", nullptr, "The value of Clock must be a time such as", "Invalid Time"},
      // A signed decimal.
      {"amount", "-1,234.5", "-1234.5", nullptr},
      {"amount", "1234567.89", nullptr, "The value of Amount must be between -999999.99 and 999999.99."},
      {"amount", "1.005", nullptr, "with at most 2 decimal places"},
      {"amount", "abc", nullptr, "Amount must be a number between -999999.99 and 999999.99 with at most 2 decimal places"},
      {"amount", "1,5", nullptr, "must be a number"},
      {"amount", "12,34", nullptr, "must be a number"},
      {"amount", "1,2,3", nullptr, "must be a number"},
      {"amount", "1,2345", nullptr, "must be a number"},
      // An unsigned decimal: three whole digits and four decimals, as the state tax form's rate.
      {"rate", "7.125", "7.125", nullptr},
      {"rate", "999.9999", "999.9999", nullptr},
      {"rate", "abc", nullptr, "The value of Sales Tax Rate must be a number between 0 and 999.9999"},
      {"rate", "-3", nullptr, "Sales Tax Rate must be between 0 and 999.9999."},
      {"rate", "1000", nullptr, "between 0 and 999.9999."},
      {"rate", "12345.5", nullptr, "between 0 and 999.9999."},
      {"rate", "7.12345", nullptr, "with at most 4 decimal places"},
      {"rate", "1,5", nullptr, "must be a number"},
      // A percent: the text its picture shows is a number too.
      {"percent", "6.25%", "6.25", nullptr},
      {"percent", "12.5 %", "12.5", nullptr},
      {"percent", "1,5%", nullptr, "Percent must be a number"},
      {"percent", "-1", nullptr, "between 0 and 999.999"},
      // A spin box whose window gives it 1 to 10: the refusal names that range, not the picture's.
      {"copies", "7", "7", nullptr},
      {"copies", "999", nullptr, "The value of Number of Copies must be between 1 and 10."},
      {"copies", "11", nullptr, "The value of Number of Copies must be between 1 and 10."},
      {"copies", "0", nullptr, "The value of Number of Copies must be between 1 and 10."},
      {"copies", "2.5", nullptr, "Number of Copies must be a whole number between 1 and 10."},
      // Texts: cut to the width the picture shows; characters the field cannot keep whole are refused.
      {"server", std::string(300, 's'), "", nullptr},
      {"company", "Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9 \xE2\x82\xAC", nullptr},
      {"company", k40Emoji, nullptr, "Company Name cannot keep the character \xF0\x9F\x98\x80", "Invalid Character"},
      // A character the code page does not have is refused whatever room the field has left; the code
      // page's own accented letters and signs stay.
      {"company", "Boss \xF0\x9F\x91\xB7", nullptr,
       "Company Name cannot keep the character \xF0\x9F\x91\xB7: only the characters of the Windows code page can be typed into it.",
       "Invalid Character"},
      {"company", "Tax \xE2\x98\x83 zone", nullptr, "cannot keep the character \xE2\x98\x83", "Invalid Character"},
      {"company", "\xE4\xB8\xAD\xE6\x96\x87", nullptr, "cannot keep the character \xE4\xB8\xAD", "Invalid Character"},
      {"company", "M\xC3\xBCller & S\xC3\xB8n \xE2\x80\x94 \xE2\x80\x9C" "Acme\xE2\x80\x9D",
       "M\xC3\xBCller & S\xC3\xB8n \xE2\x80\x94 \xE2\x80\x9C" "Acme\xE2\x80\x9D", nullptr},
      // A password is never kept shortened: its picture does not cut it, a variable too narrow refuses it.
      {"pin", "twelve-chars", "twelve-chars", nullptr},
      {"pin", std::string(17, 'p'), nullptr, "The value of Password must be at most 16 characters long.", "Invalid Character"},
      // A password keeps the code page's characters only, as every text does: it is kept in the code page.
      {"pin", "p\xC3\xA4ss\xE2\x82\xAC", "p\xC3\xA4ss\xE2\x82\xAC", nullptr},
      // Its refusal names no character of it.
      {"pin", "key \xF0\x9F\x94\x91", nullptr,
       "Password cannot keep a character it was given: only the characters of the Windows code page can be typed into it.",
       "Invalid Character"},
      // A combo box's typed text passes the same rule as an entry's; one of its rows is chosen as it is.
      {"quantity", "12", "12", nullptr},
      {"quantity", "250", "250", nullptr},
      {"quantity", "abc", nullptr, "The value of Quantity must be a whole number between 0 and 9999."},
      {"quantity", "12345", nullptr, "The value of Quantity must be between 0 and 9999."},
      // A text variable the window gives a range holds a whole number within it.
      {"port", "587", "587", nullptr},
      {"port", "abc", nullptr, "The value of Port must be a whole number between 0 and 65535."},
      {"port", "70000", nullptr, "The value of Port must be between 0 and 65535."},
      {"port", "2.5", nullptr, "The value of Port must be a whole number between 0 and 65535."},
  };
  for (const Case& c : cases) {
    const std::string where = std::string(c.use) + " typed '" + c.typed + "'";
    Entries e;
    const std::string equate = e.equateOf(c.use);
    const std::string before = e.use(c.use).text();
    auto op = std::make_shared<rt::ScriptedOperator>();
    op->set(equate, c.typed);
    if (c.refusal) {
      // The refused text stays shown (a password's masked as ever).
      op->answer(c.refusal, 1).expect(equate, {{"text", e.w.control(equate).password ? "********" : c.typed}});
      op->press("?OK").answer(c.refusal, 1);  // OK finds it still there
    }
    op->press("?OK");
    rt::OperatorScope scope(op);
    int accepted = 0, selected = 0, oks = 0;
    bool refusedAtOk = false;
    try {
      while (auto ev = e.w.accept()) {
        if (ev->is(rt::ev::Accepted) && ev->on(equate)) ++accepted;
        if (ev->is(rt::ev::Selected) && ev->on(equate)) ++selected;
        if (ev->is(rt::ev::Accepted) && ev->on("?OK") && ++oks == 1 && c.refusal) refusedAtOk = e.w.refuseStandingText();
        else if (ev->is(rt::ev::Accepted) && ev->on("?OK")) break;
      }
    } catch (const rt::ScriptFailure& failure) {
      ADD_FAILURE() << where << ": " << failure.what();
      continue;
    }
    e.w.close();
    if (!c.refusal) {
      EXPECT_EQ(accepted, 1) << where;
      const rt::UseVariable use = e.use(c.use);
      if (use.isText()) {
        const std::string want = std::string(c.use) == "server" ? std::string(80, 's') : c.stored;
        EXPECT_EQ(rt::clipView(use.text()), want) << where;
      } else {
        EXPECT_EQ(use.number(), *rt::Decimal::parse(c.stored)) << where;
      }
      EXPECT_TRUE(op->dialogs().empty()) << where;
      continue;
    }
    EXPECT_EQ(accepted, 0) << where;
    EXPECT_TRUE(refusedAtOk) << where;
    EXPECT_EQ(e.use(c.use).text(), before) << where;
    ASSERT_EQ(op->dialogs().size(), 2u) << where;
    EXPECT_NE(op->dialogs()[0].request.text.find(c.refusal), std::string::npos) << where << ": " << op->dialogs()[0].request.text;
    EXPECT_EQ(op->dialogs()[0].request.caption, c.caption) << where;
    EXPECT_EQ(selected, 2) << where;  // selected again when refused, and when OK refused it again
    op->finish();
  }
}

// A refused text stands only over the value it was refused over: once the program changes the variable,
// the entry shows the variable again, and a text typed again replaces it.
// Digits typed alone are a date only where one reading of them exists: six digits with a two-digit year and
// eight with a four-digit year, two for the month and two for the day, in the picture's own order. Five or
// seven digits (a month or day without its leading 0: "11520" is 1/15/20 or 11/5/20) and digits that spell no
// date are refused as an unreadable date, whose message shows the forms taken; a day number is not typed.
TEST(EntryRule, DigitsAloneAreADateOnlyAsSixOrEightDigitsInThePicturesOrder) {
  struct Case {
    const char* picture;
    const char* typed;
    long month, day, year;  // the date kept; a month of 0 for a refusal
    const char* forms = "";  // the refusal's forms taken
  };
  const Case cases[] = {
      // Month first: two digits for the month, the day and the year, or four for the year.
      {"@d1", "031620", 3, 16, 2020}, {"@d1b", "121520", 12, 15, 2020}, {"@d1", "03162020", 3, 16, 2020},
      {"@d1", "11152020", 11, 15, 2020}, {"@d2", "07041999", 7, 4, 1999}, {"@d17", "07041999", 7, 4, 1999},
      // Day first.
      {"@d5", "160420", 4, 16, 2020}, {"@d6", "05042020", 4, 5, 2020}, {"@d6b", "16042020", 4, 16, 2020},
      // Year first.
      {"@d10", "20200416", 4, 16, 2020}, {"@d9", "200416", 4, 16, 2020},
      // Five and seven digits: two readings, or none; refused whichever.
      {"@d1b", "41620", 0, 0, 0, "3/15/20, 031520 or 03152020"}, {"@d1", "11520", 0, 0, 0, "3/15/20, 031520 or 03152020"},
      {"@d1", "1152020", 0, 0, 0, "3/15/20, 031520 or 03152020"}, {"@d2", "7041999", 0, 0, 0, "3/15/2020, 031520 or 03152020"},
      {"@d5", "50420", 0, 0, 0, "15/03/20, 150320 or 15032020"}, {"@d10", "2020416", 0, 0, 0, "2020/03/15, 200315 or 20200315"},
      // A day number typed is no date: a script gives one as a number.
      {"@d1", "80100", 0, 0, 0, "3/15/20, 031520 or 03152020"}, {"@d6", "80066", 0, 0, 0, "15/03/2020, 150320 or 15032020"},
      // Digits that spell no date, and what the picture cannot read.
      {"@d1b", "133120", 0, 0, 0, "3/15/20, 031520 or 03152020"}, {"@d1", "13162020", 0, 0, 0, "031520 or 03152020"},
      {"@d1", "023020", 0, 0, 0, "031520"}, {"@d1", "2021", 0, 0, 0, "031520"}, {"@d1", "316", 0, 0, 0, "031520"},
      {"@d1", "123456789", 0, 0, 0, "031520"}, {"@d5", "311320", 0, 0, 0, "150320"},
      // A picture with the month's name reads no digits alone.
      {"@d3", "031620", 0, 0, 0, "MAR 15,2020."},
  };
  for (const Case& c : cases) {
    const std::string where = std::string(c.picture) + " typed '" + c.typed + "'";
    rt::Long kept = 0;
    rt::Window w{"Dates"};
    rt::Control& entry = w.add(ControlKind::Entry, "?Date");
    entry.picture = c.picture;
    entry.use = rt::ref(kept);
    const rt::EntryReading read = rt::readEntry(entry, c.typed, "Date");
    if (c.month == 0) {
      EXPECT_NE(read.refusal.find("The value of Date must be a date such as"), std::string::npos) << where << ": " << read.value;
      EXPECT_NE(read.refusal.find(c.forms), std::string::npos) << where << ": " << read.refusal;
      EXPECT_EQ(read.caption, "Invalid Date") << where;
      continue;
    }
    ASSERT_TRUE(read.ok()) << where << ": " << read.refusal;
    EXPECT_EQ(read.value, std::to_string(rt::date(c.month, c.day, c.year))) << where;
  }
}

// A script gives a date entry a day number as a JSON number: that day, when it lies within the dates a
// ledger holds (0 is no date); a day number typed as text is refused as any unreadable date.
TEST(EntryRule, AScriptGivesADayNumberAsANumber) {
  struct Case {
    nlohmann::json value;
    long long kept;            // -1: refused
    const char* refusal = "";  // a part of the message
  };
  const Case cases[] = {
      {80100, 80100}, {36163, 36163}, {145735, 145735}, {0, 0},
      {"80100", -1, "must be a date such as"}, {80100.5, -1, "must be a date such as"},
      {3000, -1, "1 January 1900 to 31 December 2199"}, {145736, -1, "1 January 1900 to 31 December 2199"},
      {-5, -1, "1 January 1900 to 31 December 2199"}, {99999999999LL, -1, "1 January 1900 to 31 December 2199"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    Entries e;
    const std::string equate = e.equateOf("started");
    auto op = std::make_shared<rt::ScriptedOperator>();
    op->set(equate, c.value);
    if (c.kept < 0) op->answer(c.refusal, 1);
    op->close();
    rt::OperatorScope scope(op);
    try {
      while (e.w.accept()) {
      }
      op->finish();
    } catch (const rt::ScriptFailure& failure) {
      ADD_FAILURE() << failure.what();
    }
    EXPECT_EQ(e.started, c.kept < 0 ? 80066 : c.kept);
  }
}

// What the program hands the rule as the user's date (a spin box's step, a form's history key) reads back
// as the same day under every date picture, in any century: its day number alone could spell another date
// (80321 is 8/03/21 under @d1).
TEST(EntryRule, ADateTypedForTheUserReadsBackAsItsDay) {
  const long long days[] = {rt::date(1, 1, 1900), 80321, rt::date(4, 16, 2020), rt::date(12, 31, 2199)};
  for (int format = 1; format <= 18; ++format) {
    if (format >= 13 && format <= 16) continue;  // a month and year: no day to read back
    for (const std::string suffix : {"", "b"}) {
      const std::string picture = "@d" + std::to_string(format) + suffix;
      rt::Long kept = 0;
      rt::Window w{"Dates"};
      rt::Control& entry = w.add(ControlKind::Entry, "?Date");
      entry.picture = picture;
      entry.use = rt::ref(kept);
      for (const long long day : days) {
        const std::string typed = rt::typedText(entry, rt::Decimal(day));
        const rt::EntryReading read = rt::readEntry(entry, typed, "Date");
        EXPECT_EQ(read.value, std::to_string(day)) << picture << " typed '" << typed << "': " << read.refusal;
      }
      // No date is a blank entry.
      EXPECT_EQ(rt::readEntry(entry, rt::typedText(entry, rt::Decimal(0)), "Date").value, "0") << picture;
    }
  }
}

TEST(EntryRule, ARefusedTextGivesWayToANewValue) {
  Entries e;
  const std::string equate = e.equateOf("amount");
  auto op = std::make_shared<rt::ScriptedOperator>();
  op->set(equate, "abc").answer("must be a number", 1).expect(equate, {{"text", "abc"}, {"value", 5}});
  op->press("?OK").expect(equate, {{"value", 8}}).press("?OK");
  rt::OperatorScope scope(op);
  while (auto ev = e.w.accept()) {
    if (!ev->on("?OK")) continue;
    if (e.amount.value() == rt::Decimal(8)) break;
    e.amount = 8;  // a step of the window's
  }
  EXPECT_EQ(e.w.control(equate).displayText(), rt::clipView(e.w.control(equate).use.text()));
  EXPECT_FALSE(e.w.refuseStandingText());
  op->finish();
}

}  // namespace
