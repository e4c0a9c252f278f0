// What an entry keeps of a typed text (entry_rule.h).
#include "platform/runtime/window/entry_rule.h"

#include <algorithm>
#include <optional>

#include "platform/runtime/core/code_page.h"
#include "platform/runtime/core/date.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/picture_parsed.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/window/window.h"

namespace rt {

namespace {

constexpr std::string_view kRangeError = "Range Error";
constexpr std::string_view kInvalidDate = "Invalid Date";
constexpr std::string_view kInvalidTime = "Invalid Time";
constexpr std::string_view kInvalidCharacter = "Invalid Character";
constexpr Date kSampleDay = 80066;                  // 15 March 2020: the date a refusal shows as an example
constexpr Time kSampleTime = 14 * 360000 + 30 * 6000 + 1;  // 2:30 PM
constexpr Time kLastTime = 8640000;                 // 23:59:59.99

bool plainDigits(std::string_view text) { return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos; }

EntryReading refused(std::string_view name, const std::string& what, std::string_view caption) {
  return {{}, "The value of " + std::string(name) + " must be " + what + ".", std::string(caption)};
}

std::string rangeText(const EntryBounds& b) { return b.low.toString() + " and " + b.high.toString(); }

// The type and picture's numbers: what the variable can hold.
// A window value held as text that its window gives a range (the mail port) is a whole number within it.
bool rangedText(const Control& c) { return c.use.isText() && c.rangeLow < c.rangeHigh; }

EntryBounds heldBounds(const Control& c) {
  const TypeCode kept = c.use.type();
  const bool whole = kept == TypeCode::DATE || kept == TypeCode::TIME || rangedText(c);
  const TypeCode type = whole ? TypeCode::LONG : kept;
  return entryBounds(type, c.use.width(), c.use.places(), c.picture);
}

EntryReading readNumber(const Control& c, std::string_view typed, std::string_view name) {
  // The range the entry really takes: its type's and picture's, and its own where the window gives one
  // (a spin box's); the refusal names it.
  const EntryBounds named = numberBounds(c);
  const EntryNumber read = readEntryNumber(typed, c.picture, named);
  if (read.ok()) return {read.value.toString(), {}, {}};
  if (read.fault == EntryFault::OutOfRange) return refused(name, "between " + rangeText(named), kRangeError);
  const std::string places = named.places == 0 ? "a whole number between " + rangeText(named)
                                               : "a number between " + rangeText(named) + " with at most " +
                                                     std::to_string(named.places) + " decimal places";
  return refused(name, places, kRangeError);
}

// The dates a company's books hold, 1 January 1900 to 31 December 2199: a date typed, stepped or put back
// outside them is refused, never kept as a day of 1806.
bool ledgerDate(long long day) {
  static const Date first = date(1, 1, 1900), last = date(12, 31, 2199);
  return day >= first && day <= last;
}

// A date outside the dates of a ledger: the refusal names them, and the date it was (a day number beyond the
// calendar is none).
EntryReading outsideLedgerDates(const Control& c, std::string_view name, long long day) {
  std::string what = "a date from 1 January 1900 to 31 December 2199";
  if (day >= 1 && day <= kLastDate) what += ", not " + trim(formatWholeYear(day, c.picture));
  return refused(name, what, kInvalidDate);
}

// A date the picture cannot read: the refusal shows the forms it takes, the sample day as the picture shows
// it and as digits typed alone, six and eight ("3/15/20, 031520 or 03152020").
EntryReading unreadableDate(const Control& c, std::string_view name) {
  std::string forms = trim(format(kSampleDay, c.picture));
  const std::string six = formatDigits(kSampleDay, c.picture, false), eight = formatDigits(kSampleDay, c.picture, true);
  if (!six.empty()) forms += ", " + six + " or " + eight;
  return refused(name, "a date such as " + forms, kInvalidDate);
}

// A date or time under its picture: what the picture reads (digits alone only as six or eight, the one way
// to read them), or the plain number of a time of day; blank text is none. A day number typed is no date:
// a script gives one as a number (readDayNumber).
EntryReading readMoment(const Control& c, std::string_view typed, std::string_view name, bool date) {
  const std::string text = trim(typed);
  if (text.empty()) return {"0", {}, {}};
  std::optional<std::string> read = tryDeformat(text, c.picture);
  if (date) {
    if (!read) return unreadableDate(c, name);
    if (!ledgerDate(std::stoll(*read))) return outsideLedgerDates(c, name, std::stoll(*read));
    return {*read, {}, {}};
  }
  if (!read && plainDigits(text) && text.size() <= 9 && std::stoll(text) >= 1 && std::stoll(text) <= kLastTime) read = text;
  if (read) return {*read, {}, {}};
  return refused(name, "a time such as " + trim(format(kSampleTime, c.picture)), kInvalidTime);
}

// The refusal of a character the code page does not have names it, but never one of a password's: the
// message reaches the screen and the transcript, where no character of a password may go.
EntryReading cannotKeep(std::string_view name, const std::string& character, bool password) {
  const std::string which = password ? "a character it was given" : "the character " + character;
  return {{},
          std::string(name) + " cannot keep " + which + ": only the characters of the Windows code page can be typed into it.",
          std::string(kInvalidCharacter)};
}

EntryReading readText(const Control& c, std::string_view typed, std::string_view name) {
  std::string text(typed);
  // A text holds the characters of the code page, whatever room its field has left: the suite's other
  // programs read the field so, and a print shows any other character as "?". A password too: it is kept
  // and enciphered as the code page's bytes, and the suite's other programs could never type it.
  if (const std::string outside = firstBeyondWindows1252(text); !outside.empty()) return cannotKeep(name, outside, c.password);
  // A password is never kept shortened: its user cannot see what was cut, and would be locked out by the
  // password kept. Its window says what its password takes; a variable too narrow for it refuses it here.
  if (const auto parsed = detail::parsePicture(c.picture); !c.password && parsed && parsed->kind == 'S' && parsed->width > 0)
    if (charCount(text) > static_cast<std::size_t>(parsed->width)) text = sub(text, 1, parsed->width);
  if (c.use.width() > 0) {
    const auto width = static_cast<std::size_t>(c.use.width());
    if (c.password && charCount(text) > width)
      return refused(name, "at most " + std::to_string(width) + " characters long", kInvalidCharacter);
    if (charCount(text) > width) text = sub(text, 1, c.use.width());
  }
  return {text, {}, {}};
}

}  // namespace

bool takesDayNumber(const Control& c) {
  return c.isEntryLike() && c.use.valid() && !c.use.isText() && pictureKind(c.picture) == 'D';
}

EntryReading readDayNumber(const Control& c, std::string_view number, std::string_view name) {
  const std::optional<Decimal> day = Decimal::parse(number);
  if (!day || day->truncated(0) != *day) return unreadableDate(c, name);
  if (day->isZero()) return {"0", {}, {}};
  if (day->integerDigits() > 9 || !ledgerDate(day->toInt())) return outsideLedgerDates(c, name, day->integerDigits() > 9 ? 0 : day->toInt());
  return {day->toString(), {}, {}};
}

std::string typedText(const Control& c, const Decimal& value) {
  if (pictureKind(c.picture) != 'D') return value.toString();
  // No date is a blank entry.
  return value.isZero() ? std::string() : trim(formatWholeYear(value.toInt(), c.picture));
}

EntryBounds numberBounds(const Control& c) {
  const EntryBounds held = heldBounds(c);
  if (!(c.rangeLow < c.rangeHigh)) return held;
  return held.within(Decimal::fromDouble(c.rangeLow), Decimal::fromDouble(c.rangeHigh));
}

EntryReading readEntry(const Control& c, std::string_view typed, std::string_view name) {
  // An entry without a variable keeps its text itself.
  if (!c.use.valid() || (c.use.isText() && !rangedText(c))) return readText(c, typed, name);
  const char kind = pictureKind(c.picture);
  if (kind == 'D' || kind == 'T') return readMoment(c, typed, name, kind == 'D');
  if (kind == 'N' || clipView(c.picture).empty() || rangedText(c)) return readNumber(c, typed, name);
  // A pattern or scientific picture: what the picture reads, as the variable's type holds it.
  const auto read = tryDeformat(trim(typed), c.picture);
  if (!read) return refused(name, "a number as " + c.picture + " shows it", kRangeError);
  const EntryNumber number = readEntryNumber(*read, {}, numberBounds(c));
  if (!number.ok()) return refused(name, "between " + rangeText(numberBounds(c)), kRangeError);
  return {number.value.toString(), {}, {}};
}

std::string entryName(const Window& w, const Control& c) {
  if (!c.name.empty()) return c.name;
  // The prompt shown before it, back to the entry before it that is shown.
  for (int n = c.number() - 1; n >= 1; --n) {
    const Control& before = w.control(n);
    if (before.hidden) continue;
    if (before.kind() == ControlKind::Prompt && !clipView(before.text).empty()) {
      std::string prompt = trim(shownCaption(before.text));
      if (prompt.ends_with(':')) prompt.pop_back();  // "Sales Tax Rate:" names "Sales Tax Rate"
      return prompt;
    }
    if (before.isEntryLike()) break;
  }
  if (!c.tip.empty()) return c.tip;
  std::string_view equate = c.equate();
  if (equate.starts_with('?')) equate.remove_prefix(1);
  return std::string(equate);
}

}  // namespace rt
