// @N and @E pictures.
#include <algorithm>
#include <cassert>
#include <cctype>
#include <cstdio>

#include "platform/runtime/core/picture_kinds.h"
#include "platform/runtime/core/text.h"

namespace rt::detail {

namespace {

// Digits of |value| rounded to `places`: the integer digits and the decimals.
void digitsOf(const Decimal& rounded, int places, std::string& whole, std::string& decimals) {
  std::string t = rounded.toString();
  if (!t.empty() && t[0] == '-') t.erase(0, 1);
  auto point = t.find('.');
  whole = point == std::string::npos ? t : t.substr(0, point);
  decimals = point == std::string::npos ? std::string() : t.substr(point + 1);
  decimals.resize(static_cast<std::size_t>(places), '0');
}

std::string grouped(const std::string& whole, char grouping) {
  if (!grouping || whole.size() <= 3) return whole;
  std::string out;
  std::size_t first = whole.size() % 3 == 0 ? 3 : whole.size() % 3;
  out.append(whole, 0, first);
  for (std::size_t i = first; i < whole.size(); i += 3) {
    out += grouping;
    out.append(whole, i, 3);
  }
  return out;
}

std::string hashes(int width) { return std::string(static_cast<std::size_t>(width), '#'); }

// The most decimals of a scientific picture's mantissa that are worked out (a wider picture pads with 0).
constexpr int kMantissaDigits = 28;

}  // namespace

long numberWidth(const Decimal& rounded, const NumberPicture& n) {
  const long whole = std::max(1, rounded.integerDigits());
  long width = whole + len(n.leadCurrency) + len(n.trailCurrency);
  if (n.grouping && whole > 3) width += (whole - 1) / 3;
  if (n.places > 0) width += n.places + (n.decimalPoint ? 1 : 0);
  const bool negative = rounded.sign() < 0;
  if (n.leadSign == '(') width += negative ? 2 : 1;  // "(" and ")", or the blank in place of ")"
  else if (n.trailSign == '-' || negative) width += 1;
  return width;
}

std::string formatNumber(const Decimal& value, const NumberPicture& n) {
  Decimal r;
  try {
    r = value.rounded(n.places);
  } catch (const DecimalOverflow&) {
    return hashes(n.size);
  }
  if (r.isZero() && n.blankZero) return std::string(static_cast<std::size_t>(n.size), ' ');
  const long used = numberWidth(r, n);
  if (used > n.size) return hashes(n.size);
  bool negative = r.sign() < 0;
  std::string whole, decimals;
  digitsOf(r, n.places, whole, decimals);

  std::string body = grouped(whole, n.grouping);
  if (n.places > 0) {
    if (n.decimalPoint) body += n.decimalPoint;
    body += decimals;
  }
  // the sign marks around the digits; a blank holds the place of a trailing mark when positive
  std::string before, after;
  if (n.leadSign == '(') {
    before = negative ? "(" : "";
    after = negative ? ")" : " ";
  } else if (n.trailSign == '-') {
    after = negative ? "-" : " ";
  } else if (negative) {
    before = "-";
  }
  after += n.trailCurrency;
  std::string lead = n.currencyBeforeSign ? n.leadCurrency + before : before + n.leadCurrency;

  assert(used == len(lead) + len(body) + len(after));
  long pad = n.size - used;
  if (!n.fill) return std::string(static_cast<std::size_t>(pad), ' ') + lead + body + after;
  char fillChar = n.fill == '_' ? ' ' : n.fill;
  std::string filling(static_cast<std::size_t>(pad), fillChar);
  // with a fill the currency stays left-most; the sign stays next to the digits unless zeros fill
  std::string signPart = before, currency = n.leadCurrency;
  if (n.fill == '0') return currency + signPart + filling + body + after;
  return currency + filling + signPart + body + after;
}

std::optional<Decimal> looseNumber(std::string_view text) {
  std::string digits;
  bool negative = false, any = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      digits += c;
      any = true;
    } else if (c == '.') {
      digits += c;
    } else if (c == '-' || c == '(' || c == ')') {
      if (c != ')') negative = true;
    } else if (c == ' ' || c == ',' || c == '$' || c == '+' || c == '\t') {
      // formatting
    } else {
      return std::nullopt;
    }
  }
  if (!any) return std::nullopt;
  auto d = Decimal::parse(digits);
  if (!d) return std::nullopt;
  return negative ? -*d : *d;
}

std::optional<Decimal> deformatNumber(std::string_view text, const NumberPicture& n) {
  std::string rest(text);
  // Currency texts are taken out whole ("~%~" or "~ F~" are not digits), each from its own end: a text
  // of digits and '.' ("~6~", "~1.5~") must not be found inside the number itself.
  if (!n.trailCurrency.empty()) {
    if (!rest.ends_with(n.trailCurrency))
      while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
    if (rest.ends_with(n.trailCurrency)) rest.erase(rest.size() - n.trailCurrency.size());
  }
  if (!n.leadCurrency.empty()) {
    // Before it only blanks, a fill or a sign: "  $12", "-$12", "$***12".
    auto at = rest.find(n.leadCurrency);
    if (at != std::string::npos && rest.find_first_not_of(" \t*-(", 0) >= at) rest.erase(at, n.leadCurrency.size());
  }
  std::string digits;
  bool negative = false, any = false, point = false;
  for (char c : rest) {
    if (c >= '0' && c <= '9') {
      digits += c;
      any = true;
    } else if (n.decimalPoint && c == n.decimalPoint && !point) {
      digits += '.';
      point = true;
    } else if (c == '-' || c == '(') {
      negative = true;
    } else if (c == ')' || c == ' ' || c == '*' || c == '$' || c == '+' || c == '\t' ||
               (n.grouping && c == n.grouping) || c == ',') {
      // formatting characters
    } else {
      return std::nullopt;
    }
  }
  if (!any) return std::nullopt;
  auto d = Decimal::parse(digits);
  if (!d) return std::nullopt;
  if (!n.decimalPoint && n.places > 0 && !point) *d = *d / Decimal::fromUnscaled(1, -n.places);
  return negative ? -*d : *d;
}

std::string formatScientific(const Decimal& value, const ScientificPicture& e) {
  if (value.isZero() && e.blankZero) return std::string(static_cast<std::size_t>(e.size), ' ');
  std::string text;
  if (value.isZero()) {
    text = "0" + (e.places > 0 ? "." + std::string(static_cast<std::size_t>(e.places), '0') : "") + "e+000";
  } else {
    // The mantissa is read off the value's digits rather than divided out: a power of ten as large as the
    // value (10^30) is past what a number holds.
    const std::string shown = abs(value).normalized().toString();
    const std::size_t point = std::min(shown.find('.'), shown.size());
    std::string digits = shown;
    if (point < digits.size()) digits.erase(point, 1);
    const std::size_t first = digits.find_first_not_of('0');
    int exponent = static_cast<int>(point) - static_cast<int>(first) - 1;
    // Half away from zero needs only the digit after the last one shown.
    const std::string significant = digits.substr(first, static_cast<std::size_t>(std::min(e.places, kMantissaDigits)) + 2);
    const std::string read = significant.size() > 1 ? significant.substr(0, 1) + "." + significant.substr(1) : significant;
    Decimal mantissa = Decimal::parse(read).value_or(Decimal()).rounded(e.places);
    if (mantissa >= Decimal(10)) {
      ++exponent;
      mantissa = Decimal(1).rounded(e.places);
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "e%c%03d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    text = (value.sign() < 0 ? "-" : "") + mantissa.toString() + buf;
  }
  if (static_cast<int>(text.size()) > e.size) return hashes(e.size);
  return std::string(static_cast<std::size_t>(e.size) - text.size(), ' ') + text;
}

std::optional<Decimal> deformatScientific(std::string_view text) {
  std::string t;
  for (char c : text)
    if (c != ' ' && c != ',') t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto e = t.find('e');
  if (e == std::string::npos) return Decimal::parse(t);
  auto mantissa = Decimal::parse(t.substr(0, e));
  std::string exp = t.substr(e + 1);
  if (!mantissa || exp.empty()) return std::nullopt;
  bool neg = exp[0] == '-';
  if (exp[0] == '-' || exp[0] == '+') exp.erase(0, 1);
  if (exp.empty() || exp.size() > 3 || exp.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  int x = std::stoi(exp);
  try {
    Decimal p = Decimal::fromUnscaled(1, -x);  // 10^x
    return neg ? *mantissa / p : *mantissa * p;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace rt::detail
