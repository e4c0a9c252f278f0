// @D and @T pictures. Each format is a layout read by one engine:
//   m  month, two places, the leading blank unless zero-filled    M  month, two digits
//   d  day, two places, the leading blank unless zero-filled      D  day, two digits
//   e  day without padding       o  month without padding         N  month name, three capitals
//   L  month name                W  weekday name                  y  year, two digits   Y  year, four digits
//   h  hour, two places (blank-filled unless zero-filled)         H  hour, two digits
//   k  hour of 12, two places (blank-filled unless zero-filled)   K  hour of 12 without padding
//   i  minutes, two digits       s  seconds, two digits           A  AM or PM
//   /  the date separator ('/' unless the picture gives one)      _  the same with a blank as its default
//   :  the time separator (':' unless the picture gives one)      any other character stands for itself
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/date.h"
#include "platform/runtime/core/picture_kinds.h"
#include "platform/runtime/core/text.h"

namespace rt::detail {

namespace {

// indexed by the picture number
constexpr std::array<const char*, 19> kDateLayouts = {
    "",      "m/D/y", "m/D/Y", "N d,Y", "L e, Y", "d/M/y", "d/M/Y", "d_N_y", "d_N_Y", "y/M/D",
    "Y/M/D", "yMD",   "YMD",   "m/y",   "m/Y",    "y/M",   "Y/M",   "o/e/Y", "W, L e, Y",
};

constexpr std::array<const char*, 9> kTimeLayouts = {
    "", "h:i", "Hi", "k:iA", "h:i:s", "His", "k:i:sA", "K:i A", "K:i:s A",
};

constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

std::string twoPlaces(long v, bool zero) {
  char buf[24];  // any long, sign and all
  std::snprintf(buf, sizeof buf, zero ? "%02ld" : "%2ld", v);
  return buf;
}

struct Parts {
  long year = 0, month = 0, day = 0, weekday = 0;
  long hour = 0, minute = 0, second = 0;
};

std::string render(const char* layout, const Parts& p, bool zeroFill, char dateSep, char timeSep) {
  std::string out;
  for (const char* c = layout; *c; ++c) {
    switch (*c) {
      case 'm': out += twoPlaces(p.month, zeroFill); break;
      case 'M': out += twoPlaces(p.month, true); break;
      case 'd': out += twoPlaces(p.day, zeroFill); break;
      case 'D': out += twoPlaces(p.day, true); break;
      case 'e': out += std::to_string(p.day); break;
      case 'o': out += std::to_string(p.month); break;
      case 'N': out += upper(std::string(kMonths[static_cast<std::size_t>(p.month - 1)]).substr(0, 3)); break;
      case 'L': out += kMonths[static_cast<std::size_t>(p.month - 1)]; break;
      case 'W': out += kWeekdays[static_cast<std::size_t>(p.weekday)]; break;
      case 'y': out += twoPlaces(p.year % 100, true); break;
      case 'Y': out += std::to_string(p.year); break;
      case 'h': out += twoPlaces(p.hour, zeroFill); break;
      case 'H': out += twoPlaces(p.hour, true); break;
      case 'k': out += twoPlaces(p.hour % 12 == 0 ? 12 : p.hour % 12, zeroFill); break;
      case 'K': out += std::to_string(p.hour % 12 == 0 ? 12 : p.hour % 12); break;
      case 'i': out += twoPlaces(p.minute, true); break;
      case 's': out += twoPlaces(p.second, true); break;
      case 'A': out += p.hour < 12 ? "AM" : "PM"; break;
      case '/': out += dateSep ? dateSep : '/'; break;
      case '_': out += dateSep ? dateSep : ' '; break;
      case ':': out += timeSep ? timeSep : ':'; break;
      default: out += *c; break;
    }
  }
  return out;
}

// The numbers and words of a text, in order.
struct Token {
  bool number;
  std::string text;
};

std::vector<Token> tokens(std::string_view text) {
  std::vector<Token> out;
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isdigit(c)) {
      std::size_t j = i;
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
      out.push_back({true, std::string(text.substr(i, j - i))});
      i = j;
    } else if (std::isalpha(c)) {
      std::size_t j = i;
      while (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j]))) ++j;
      out.push_back({false, upper(std::string(text.substr(i, j - i)))});
      i = j;
    } else {
      ++i;
    }
  }
  return out;
}

long monthOfName(const std::string& word) {
  if (word.size() < 3) return 0;
  for (std::size_t m = 0; m < kMonths.size(); ++m) {
    std::string name = upper(kMonths[m]);
    if (name.compare(0, word.size(), word) == 0) return static_cast<long>(m) + 1;
  }
  return 0;
}

bool isWeekday(const std::string& word) {
  for (const char* w : kWeekdays)
    if (word.size() >= 3 && upper(w).compare(0, word.size(), word) == 0) return true;
  return false;
}

long toLong(const std::string& digits) { return digits.size() > 9 ? -1 : std::stol(digits); }

bool monthOrDay(char c) { return c == 'm' || c == 'M' || c == 'd' || c == 'D' || c == 'e' || c == 'o'; }

// The month and day parts of a layout that digits typed alone give two digits each; 0 when the layout reads
// no digits alone (it names its month, or shows no year).
std::size_t digitGroups(std::string_view layout) {
  if (layout.find_first_of("NL") != std::string_view::npos || layout.find_first_of("yY") == std::string_view::npos) return 0;
  return static_cast<std::size_t>(std::count_if(layout.begin(), layout.end(), monthOrDay));
}

}  // namespace

namespace {

std::string formatDateIn(long long day, const DatePicture& pic, const std::string& layout) {
  if (day == 0 && pic.blankZero) return {};
  if (day < 1 || day > kLastDate) {
    // outside the calendar: the overflow mark over the width of a date
    Parts widest{2000, 12, 28, 3, 0, 0, 0};
    return std::string(render(layout.c_str(), widest, pic.zeroFill, pic.separator, 0).size(), '#');
  }
  auto d = static_cast<Date>(day);
  Parts p{year(d), month(d), rt::day(d), dayOfWeek(d), 0, 0, 0};
  return render(layout.c_str(), p, pic.zeroFill, pic.separator, 0);
}

}  // namespace

std::string formatDate(long long day, const DatePicture& pic) {
  return formatDateIn(day, pic, kDateLayouts[static_cast<std::size_t>(pic.format)]);
}

std::string formatDateWholeYear(long long day, const DatePicture& pic) {
  std::string layout = kDateLayouts[static_cast<std::size_t>(pic.format)];
  std::replace(layout.begin(), layout.end(), 'y', 'Y');
  return formatDateIn(day, pic, layout);
}

std::string formatDateDigits(long long day, const DatePicture& pic, bool wholeYear) {
  const std::string_view layout = kDateLayouts[static_cast<std::size_t>(pic.format)];
  if (digitGroups(layout) == 0 || day < 1 || day > kLastDate) return {};
  const auto d = static_cast<Date>(day);
  std::string out;
  for (char c : layout) {
    if (c == 'y' || c == 'Y') out += wholeYear ? twoPlaces(year(d) / 100, true) + twoPlaces(year(d) % 100, true) : twoPlaces(year(d) % 100, true);
    else if (c == 'm' || c == 'M' || c == 'o') out += twoPlaces(month(d), true);
    else if (monthOrDay(c)) out += twoPlaces(rt::day(d), true);
  }
  return out;
}

std::optional<long long> deformatDate(std::string_view text, const DatePicture& pic) {
  const std::string layout = kDateLayouts[static_cast<std::size_t>(pic.format)];
  std::vector<Token> t = tokens(text);
  long y = -1, m = -1, d = 1;
  // A text of digits only is the date typed without separators, in the picture's own order: two digits for
  // each month and day and two or four for the year ("031620", "03162020"), the one way to read them. With a
  // digit fewer ("11520": 1/15/20 or 11/5/20?) they are no date, and a picture that names its month reads
  // none.
  if (t.size() == 1 && t[0].number && t[0].text.size() > 2) {
    const std::string s = t[0].text;
    const std::size_t others = digitGroups(layout);
    if (others == 0 || (s.size() != 2 * others + 2 && s.size() != 2 * others + 4)) return std::nullopt;
    const std::size_t yearWidth = s.size() - 2 * others;
    t.clear();
    std::size_t at = 0;
    for (char c : layout) {
      std::size_t w = (c == 'y' || c == 'Y') ? yearWidth : monthOrDay(c) ? 2 : 0;
      if (w == 0) continue;
      t.push_back({true, s.substr(at, w)});
      at += w;
    }
  }
  std::size_t k = 0;
  for (char c : layout) {
    while (k < t.size() && !t[k].number && isWeekday(t[k].text) && c != 'N' && c != 'L') ++k;
    switch (c) {
      case 'm': case 'M': case 'o':
        if (k >= t.size() || !t[k].number) return std::nullopt;
        m = toLong(t[k++].text);
        break;
      case 'N': case 'L':
        if (k >= t.size()) return std::nullopt;
        m = t[k].number ? toLong(t[k].text) : monthOfName(t[k].text);
        ++k;
        break;
      case 'd': case 'D': case 'e':
        if (k >= t.size() || !t[k].number) return std::nullopt;
        d = toLong(t[k++].text);
        break;
      case 'y': case 'Y': {
        if (k >= t.size() || !t[k].number) return std::nullopt;
        y = toLong(t[k].text);
        if (t[k].text.size() > 4) return std::nullopt;
        ++k;
        break;
      }
      case 'W': break;
      default: break;
    }
  }
  if (k != t.size()) return std::nullopt;
  if (y < 0 || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  Date result = date(m, d, y);
  if (result == 0 || rt::day(result) != d) return std::nullopt;
  return result;
}

std::optional<long long> shownDate(long long day, const DatePicture& pic) {
  if (day < 1 || day > kLastDate) return std::nullopt;
  const std::string_view layout = kDateLayouts[static_cast<std::size_t>(pic.format)];
  const auto d = static_cast<Date>(day);
  const long shownDay = layout.find_first_of("dDe") == std::string_view::npos ? 1 : rt::day(d);
  const long shownYear = layout.find('Y') == std::string_view::npos ? year(d) % 100 : year(d);
  const Date read = date(month(d), shownDay, shownYear);
  if (read == 0 || rt::day(read) != shownDay) return std::nullopt;
  return read;
}

std::string formatTime(long long time, const TimePicture& pic) {
  if (time == 0 && pic.blankZero) return {};
  long long t = time <= 0 ? 0 : (time - 1) % 8640000;
  Parts p;
  p.hour = static_cast<long>(t / 360000);
  p.minute = static_cast<long>(t / 6000 % 60);
  p.second = static_cast<long>(t / 100 % 60);
  return render(kTimeLayouts[static_cast<std::size_t>(pic.format)], p, pic.zeroFill, 0, pic.separator);
}

std::optional<long long> deformatTime(std::string_view text, const TimePicture&) {
  std::vector<Token> t = tokens(text);
  std::vector<long> numbers;
  int half = 0;  // 1 AM, 2 PM
  for (const Token& tok : t) {
    if (tok.number) {
      if (half) return std::nullopt;
      numbers.push_back(tok.text.size() > 6 ? -1 : std::stol(tok.text));
      if (numbers.size() == 1 && t.size() <= 2 && tok.text.size() > 2) {
        // hhmm or hhmmss without separators
        const std::string& s = tok.text;
        if (s.size() != 3 && s.size() != 4 && s.size() != 6) return std::nullopt;
        numbers.clear();
        std::size_t hw = s.size() == 3 ? 1 : 2;
        numbers.push_back(std::stol(s.substr(0, hw)));
        numbers.push_back(std::stol(s.substr(hw, 2)));
        if (s.size() == 6) numbers.push_back(std::stol(s.substr(4, 2)));
      }
    } else if (tok.text == "AM" || tok.text == "A") {
      half = 1;
    } else if (tok.text == "PM" || tok.text == "P") {
      half = 2;
    } else {
      return std::nullopt;
    }
  }
  if (numbers.empty() || numbers.size() > 3) return std::nullopt;
  long h = numbers[0], m = numbers.size() > 1 ? numbers[1] : 0, s = numbers.size() > 2 ? numbers[2] : 0;
  if (half) {
    if (h < 1 || h > 12) return std::nullopt;
    h = h % 12 + (half == 2 ? 12 : 0);
  }
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return std::nullopt;
  return timeOf(h, m, s);
}

}  // namespace rt::detail
