// EDITDATE: date keys, as a table of key codes and what each does to the date.
#include <array>

#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/core/date.h"
#include "platform/runtime/window/keys.h"

namespace mods {

namespace {

// Changes a date according to a key code, driven by a table. EDITDATE looks the key up with
// findKey, settles which date to count from, lets apply carry out the table's step, and checks the
// result against the calendar's limits. No state is kept between calls, so a new key needs only a
// table row, and a new kind of step also a case in apply.
enum class Step { Days, Months, Today, MonthStart, MonthEnd, YearStart, YearEnd, WeekStart, WeekEnd };

struct DateKey {
  int key;
  Step step;
  // Read by the Days and Months steps alone; the other rows carry 0.
  int amount;
};

using rt::key::Shift;
constexpr int kEqual = 0xBB, kMinus = 0xBD, kPadPlus = 0x6B, kPadMinus = 0x6D, kSemicolon = 0xBA,
              kQuote = 0xDE, kLBracket = 0xDB, kRBracket = 0xDD;

constexpr std::array kDateKeys{
    DateKey{kEqual, Step::Days, 1},       DateKey{Shift + kEqual, Step::Days, 1},   DateKey{kPadPlus, Step::Days, 1},
    DateKey{kMinus, Step::Days, -1},      DateKey{Shift + kMinus, Step::Days, -1},  DateKey{kPadMinus, Step::Days, -1},
    DateKey{kQuote, Step::Days, 7},       DateKey{kSemicolon, Step::Days, -7},      DateKey{kRBracket, Step::Months, 1},
    DateKey{kLBracket, Step::Months, -1}, DateKey{'T', Step::Today, 0},             DateKey{'D', Step::Today, 0},
    DateKey{'M', Step::MonthStart, 0},    DateKey{'H', Step::MonthEnd, 0},          DateKey{'Y', Step::YearStart, 0},
    DateKey{'R', Step::YearEnd, 0},       DateKey{'W', Step::WeekStart, 0},         DateKey{'K', Step::WeekEnd, 0},
};

const DateKey* findKey(int keyCode) {
  int plain = keyCode;
  // Shift is dropped for letters only, so a shifted sign needs a row of its own, as Shift with =
  // has.
  if ((keyCode & ~Shift) >= 'A' && (keyCode & ~Shift) <= 'Z') plain = keyCode & ~Shift;
  for (const auto& k : kDateKeys)
    if (k.key == plain) return &k;
  return nullptr;
}

rt::Date apply(const DateKey& k, rt::Date d) {
  long y = rt::year(d), m = rt::month(d), day = rt::day(d);
  switch (k.step) {
    case Step::Days: return d + k.amount;
    case Step::Months: {
      // Months are counted from year 0 so that a step can cross a year: January 2024 less one is
      // 24287, which gives year 2023 and month 12. For 31 January 2024 plus one, the day is cut to
      // 29.
      long total = y * 12 + (m - 1) + k.amount;
      long ny = total / 12, nm = total % 12 + 1;
      long last = rt::daysInMonth(nm, ny);
      return rt::date(nm, day < last ? day : last, ny);
    }
    case Step::Today: return rt::today();
    case Step::MonthStart: return rt::date(m, 1, y);
    case Step::MonthEnd: return rt::date(m, rt::daysInMonth(m, y), y);
    case Step::YearStart: return rt::date(1, 1, y);
    case Step::YearEnd: return rt::date(12, 31, y);
    // Sunday counts as 0 and Saturday as 6: from a Wednesday (3), three days back or three days
    // on.
    case Step::WeekStart: return d - static_cast<rt::Date>(rt::dayOfWeek(d));
    case Step::WeekEnd: return d + static_cast<rt::Date>(6 - rt::dayOfWeek(d));
  }
  return d;
}

}  // namespace

rt::Date EDITDATE(rt::Date date, int keyCode) {
  const DateKey* k = findKey(keyCode);
  if (!k) return date;
  rt::Date from = date >= rt::kFirstDate && date <= rt::kLastDate ? date : rt::today();
  rt::Date result = apply(*k, from);
  // The fallback is the date handed in, not the one counted from, so a blank date would stay
  // blank.
  return result >= rt::kFirstDate && result <= rt::kLastDate ? result : date;
}

}  // namespace mods
