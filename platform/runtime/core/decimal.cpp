// Decimal arithmetic. Every operation computes its exact result as a 256-bit magnitude with a scale, then
// keeps at most 31 significant digits and 30 decimals, rounding half away from zero in the decimals; when the
// integer part alone needs more than 31 digits the result is an overflow.
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/decimal_rounding.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/runtime/core/wide.h"

namespace rt {

using detail::U256;
using u128 = unsigned __int128;

namespace {

struct Exact {
  bool neg = false;
  U256 mag;
  int scale = 0;
};

U256 magnitudeOf(__int128 v) {
  return U256(v < 0 ? static_cast<u128>(0) - static_cast<u128>(v) : static_cast<u128>(v));
}

Exact exactOf(const Decimal& d) { return Exact{d.sign() < 0, magnitudeOf(d.unscaled()), d.scale()}; }

[[noreturn]] void overflow(const char* what) { throw DecimalOverflow(std::string("decimal overflow in ") + what); }

// mag / 10^drop, rounded half away from zero (the first dropped digit decides).
U256 dropDigits(U256 mag, int drop) {
  if (drop <= 0) return mag;
  if (drop > detail::digitCount(mag)) return U256();
  int rest = drop - 1;
  while (rest > 0) {
    int step = rest > 19 ? 19 : rest;
    mag.divSmall(static_cast<std::uint64_t>(detail::pow10(step).low128()));
    rest -= step;
  }
  std::uint64_t digit = mag.divSmall(10);
  if (digit >= 5) add(mag, U256(1), mag);
  return mag;
}

// mag * 10^k; overflow when it leaves 256 bits.
U256 raise(const U256& mag, int k, const char* what) {
  U256 out;
  if (k > 77 || !mul(mag, detail::pow10(k), out)) overflow(what);
  return out;
}

Decimal finish(Exact e, const char* what) {
  if (e.scale < 0) {
    e.mag = raise(e.mag, -e.scale, what);
    e.scale = 0;
  }
  for (;;) {
    int digits = detail::digitCount(e.mag);
    int drop = e.scale > Decimal::kMaxScale ? e.scale - Decimal::kMaxScale : 0;
    if (digits - drop > Decimal::kMaxDigits) {
      int need = digits - Decimal::kMaxDigits;
      drop = need < e.scale ? need : e.scale;
    }
    if (drop == 0) break;
    e.mag = dropDigits(e.mag, drop);
    e.scale -= drop;
  }
  if (detail::digitCount(e.mag) > Decimal::kMaxDigits) overflow(what);
  auto m = static_cast<__int128>(e.mag.low128());
  return Decimal::fromUnscaled(e.neg ? -m : m, e.scale);
}

// Both magnitudes brought to the larger scale.
int align(Exact& a, Exact& b, const char* what) {
  if (a.scale < b.scale) {
    a.mag = raise(a.mag, b.scale - a.scale, what);
    a.scale = b.scale;
  } else if (b.scale < a.scale) {
    b.mag = raise(b.mag, a.scale - b.scale, what);
    b.scale = a.scale;
  }
  return a.scale;
}

Exact addExact(Exact a, Exact b, const char* what) {
  int scale = align(a, b, what);
  Exact r;
  r.scale = scale;
  if (a.neg == b.neg) {
    if (!add(a.mag, b.mag, r.mag)) overflow(what);
    r.neg = a.neg;
  } else if (a.mag >= b.mag) {
    r.mag = sub(a.mag, b.mag);
    r.neg = a.neg;
  } else {
    r.mag = sub(b.mag, a.mag);
    r.neg = b.neg;
  }
  return r;
}

// 10^31, the bound of a value's digits, for the checks made in 128 bits.
constexpr __int128 kLimit128 = static_cast<__int128>(10'000'000'000'000'000LL) * 1'000'000'000'000'000LL;
static_assert(Decimal::kMaxDigits == 31);

const U256& limit() {
  static const U256 l = detail::pow10(Decimal::kMaxDigits);
  return l;
}

}  // namespace

Decimal::Decimal(long long value) : unscaled_(value), scale_(0) {}

Decimal Decimal::fromUnscaled(__int128 unscaled, int scale) {
  if (scale >= 0 && scale <= kMaxScale && unscaled < kLimit128 && unscaled > -kLimit128) {
    Decimal d;
    d.unscaled_ = unscaled;
    d.scale_ = scale;
    return d;
  }
  return finish(Exact{unscaled < 0, magnitudeOf(unscaled), scale}, "fromUnscaled");
}

// Accepts blanks around, a leading '+' or '-', digits grouped by commas in threes after the first group
// of one to three ("1,234,567"; "1,5" and "12,34" are no numbers), and an optional decimal point with
// decimals. More than 30 decimals are rounded; an integer part beyond 31 digits is
// not a value this type can hold, and reads as "not a number".
std::optional<Decimal> Decimal::parse(std::string_view text) {
  std::size_t i = 0, n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  while (n > i && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
  bool neg = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) neg = text[i++] == '-';
  U256 mag;
  int scale = 0, digits = 0;
  bool point = false, any = false, grouped = false;
  int run = 0;  // digits since the last comma, or since the start
  bool leadingZero = false;  // the first group starts with 0: "0,001" is no grouped number
  for (; i < n; ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      any = true;
      if (run == 0 && !grouped && !point) leadingZero = c == '0';
      ++run;
      if (!mag.isZero() || c != '0') ++digits;
      if (digits > 70) return std::nullopt;
      mul(mag, U256(10), mag);
      add(mag, U256(static_cast<u128>(c - '0')), mag);
      if (point) ++scale;
    } else if (c == ',' && !point && run >= 1 && run <= 3 && (grouped ? run == 3 : !leadingZero)) {
      // a grouping comma: after one to three digits, then after every three ("1,234,567", never "1,5")
      grouped = true;
      run = 0;
    } else if (c == '.' && !point && (!grouped || run == 3)) {
      point = true;
      grouped = false;
      run = 0;
    } else {
      return std::nullopt;
    }
  }
  if (!any || (grouped && run != 3)) return std::nullopt;
  try {
    return finish(Exact{neg, mag, scale}, "parse");
  } catch (const DecimalOverflow&) {
    return std::nullopt;
  }
}

// A REAL carries 15 significant digits; digits beyond are binary noise. The value is first taken to 15
// significant digits (so 2.675 is 2.675, not 2.67499999...), then rounded half away from zero to `places`;
// trailing zero decimals are dropped.
Decimal Decimal::fromDouble(double v, int places) {
  if (std::isnan(v)) return Decimal();
  if (std::isinf(v)) overflow("fromDouble");
  if (places < 0) places = 0;
  if (places > kMaxScale) places = kMaxScale;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", v);
  // d.dddddddddddddde[+-]xx
  std::string_view s(buf);
  auto e = s.find('e');
  int exponent = std::atoi(buf + e + 1);
  Exact x;
  for (std::size_t i = 0; i < e; ++i) {
    char c = s[i];
    if (c == '-') x.neg = true;
    if (c >= '0' && c <= '9') {
      mul(x.mag, U256(10), x.mag);
      add(x.mag, U256(static_cast<u128>(c - '0')), x.mag);
    }
  }
  // 15 digits with the point after the first: value = mag * 10^(exponent - 14)
  x.scale = 14 - exponent;
  if (x.scale > places) {
    x.mag = dropDigits(x.mag, x.scale - places);
    x.scale = places;
  }
  if (x.mag.isZero()) x.neg = false;
  return finish(x, "fromDouble").normalized();
}

Decimal roundedDecimal(double v, int places) {
  // fromDouble keeps 15 significant digits (and at most 15 places) before the rounding to `places`: that
  // moves v by at most 5e-15 of itself plus 5e-16, so it changes the rounded result only when v lies
  // that close to a half unit of the last place. Away from those, the rounding of v itself is the answer.
  // v * 10^places is exact in a 64-bit mantissa for places <= 3 (53 + 10 bits).
  if (std::numeric_limits<long double>::digits >= 64 && places >= 0 && places <= 3) {
    const long double scaled = std::fabs(static_cast<long double>(v)) * static_cast<long double>(kExactPowersOfTen[places]);
    if (scaled < 1e18L) {  // also false for NaN and infinity
      const long double whole = std::floor(scaled);
      const long double fraction = scaled - whole;
      const long double margin = scaled * 1e-14L + 1e-12L;
      if (std::fabs(fraction - 0.5L) > margin) {
        auto units = static_cast<__int128>(whole) + (fraction > 0.5L ? 1 : 0);
        return Decimal::fromUnscaled(v < 0 ? -units : units, places);
      }
    }
  }
  return Decimal::fromDouble(v).rounded(places);
}

Decimal Decimal::rounded(int places) const {
  if (places > kMaxScale) places = kMaxScale;
  if (places == scale_) return *this;  // already in its places
  if (places > scale_ && places - scale_ <= 18) {
    // More places for a value that stays within the digits: a multiplication in 128 bits.
    std::int64_t factor = 1;
    for (int i = scale_; i < places; ++i) factor *= 10;
    const __int128 bound = kLimit128 / factor;
    if (unscaled_ < bound && unscaled_ > -bound) return fromUnscaled(unscaled_ * factor, places);
  }
  Exact e = exactOf(*this);
  if (places < 0) {
    // to tens, hundreds, ...: the result is a whole number
    e.mag = raise(dropDigits(e.mag, e.scale - places), -places, "rounded");
    e.scale = 0;
  } else if (places < e.scale) {
    e.mag = dropDigits(e.mag, e.scale - places);
    e.scale = places;
  } else if (places > e.scale) {
    e.mag = raise(e.mag, places - e.scale, "rounded");
    e.scale = places;
  }
  if (!(e.mag < limit())) overflow("rounded");
  if (e.mag.isZero()) e.neg = false;
  return finish(e, "rounded");
}

Decimal Decimal::truncated(int places) const {
  if (places < 0) places = 0;
  if (places >= scale_) return rounded(places);
  __int128 v = unscaled_;
  for (int i = places; i < scale_; ++i) v /= 10;
  return fromUnscaled(v, places);
}

Decimal Decimal::normalized() const {
  __int128 v = unscaled_;
  int s = scale_;
  while (s > 0 && v % 10 == 0) {
    v /= 10;
    --s;
  }
  return fromUnscaled(v, s);
}

int Decimal::integerDigits() const {
  int d = detail::digitCount(magnitudeOf(unscaled_)) - scale_;
  return d > 0 ? d : 0;
}

std::string Decimal::toString() const {
  u128 m = unscaled_ < 0 ? static_cast<u128>(0) - static_cast<u128>(unscaled_) : static_cast<u128>(unscaled_);
  char buf[48];  // sign, 31 digits, point, leading zeros of a pure fraction
  char* p = buf + sizeof buf;
  int written = 0;
  auto digits = [&](auto v) {  // in 64 bits while the value fits: 128-bit division is a library call
    do {
      *--p = static_cast<char>('0' + static_cast<int>(v % 10));
      v /= 10;
      if (++written == scale_) *--p = '.';
    } while (v != 0 || written < scale_);
  };
  if (m <= UINT64_MAX) digits(static_cast<std::uint64_t>(m));
  else digits(m);
  if (written == scale_ && scale_ > 0) *--p = '0';
  if (unscaled_ < 0) *--p = '-';
  return std::string(p, static_cast<std::size_t>(buf + sizeof buf - p));
}

double Decimal::toDouble() const {
  // Both the unscaled value (below 2^53) and 10^scale (up to 10^22) are exact doubles, so their quotient
  // is the correctly rounded value, the same double strtod gives for the decimal text.
  constexpr __int128 kExact = __int128{1} << 53;
  if (unscaled_ > -kExact && unscaled_ < kExact && scale_ >= 0 && scale_ <= 22)
    return static_cast<double>(static_cast<long long>(unscaled_)) / kExactPowersOfTen[scale_];
  return std::strtod(toString().c_str(), nullptr);
}

long long Decimal::toInt() const {
  __int128 v = unscaled_;
  for (int i = 0; i < scale_; ++i) v /= 10;
  if (v > static_cast<__int128>(INT64_MAX) || v < static_cast<__int128>(INT64_MIN)) overflow("toInt");
  return static_cast<long long>(v);
}

Decimal Decimal::operator-() const { return fromUnscaled(-unscaled_, scale_); }

Decimal operator+(const Decimal& a, const Decimal& b) {
  if (a.scale() == b.scale()) return Decimal::fromUnscaled(a.unscaled() + b.unscaled(), a.scale());  // both < 10^31
  return finish(addExact(exactOf(a), exactOf(b), "+"), "+");
}

Decimal operator-(const Decimal& a, const Decimal& b) {
  if (a.scale() == b.scale()) return Decimal::fromUnscaled(a.unscaled() - b.unscaled(), a.scale());
  Exact nb = exactOf(b);
  nb.neg = !nb.neg;
  return finish(addExact(exactOf(a), nb, "-"), "-");
}

Decimal operator*(const Decimal& a, const Decimal& b) {
  constexpr __int128 kSmall = 1000000000000000000;  // 10^18: two such factors fit 128 bits
  if (a.unscaled() < kSmall && a.unscaled() > -kSmall && b.unscaled() < kSmall && b.unscaled() > -kSmall)
    return Decimal::fromUnscaled(a.unscaled() * b.unscaled(), a.scale() + b.scale());
  Exact r;
  mul(magnitudeOf(a.unscaled()), magnitudeOf(b.unscaled()), r.mag);  // two 31-digit values fit 256 bits
  r.neg = (a.sign() < 0) != (b.sign() < 0) && !r.mag.isZero();
  r.scale = a.scale() + b.scale();
  return finish(r, "*");
}

Decimal operator/(const Decimal& a, const Decimal& b) {
  if (b.isZero()) throw DecimalDivideByZero("decimal division by zero");
  if (a.isZero()) return Decimal();
  U256 ma = magnitudeOf(a.unscaled()), mb = magnitudeOf(b.unscaled());
  // Scale the dividend so the quotient has at least 33 digits: the first digit finish() drops is exact.
  int k = 33 - detail::digitCount(ma) + detail::digitCount(mb);
  if (k < 0) k = 0;
  U256 q, r;
  divmod(raise(ma, k, "/"), mb, q, r);
  Exact e{(a.sign() < 0) != (b.sign() < 0), q, a.scale() + k - b.scale()};
  return finish(e, "/").normalized();
}

Decimal operator%(const Decimal& a, const Decimal& b) {
  if (b.isZero()) throw DecimalDivideByZero("decimal remainder by zero");
  Exact ea = exactOf(a), eb = exactOf(b);
  int scale = align(ea, eb, "%");
  U256 q, r;
  divmod(ea.mag, eb.mag, q, r);
  return finish(Exact{ea.neg && !r.isZero(), r, scale}, "%");
}

bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
  if (a.sign() != b.sign()) return a.sign() <=> b.sign();
  if (a.scale() == b.scale()) return a.unscaled() <=> b.unscaled();
  Exact ea = exactOf(a), eb = exactOf(b);
  align(ea, eb, "compare");  // both at most 61 digits: fits
  int c = compare(ea.mag, eb.mag);
  if (a.sign() < 0) c = -c;
  return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

Decimal abs(const Decimal& d) { return d.sign() < 0 ? -d : d; }

}  // namespace rt
