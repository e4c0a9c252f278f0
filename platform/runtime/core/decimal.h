// Decimal: exact fixed point of up to 31 significant digits on a 128-bit integer, with a scale per value.
// Arithmetic is exact where the result fits; rounding is half away from zero; overflow throws
// DecimalOverflow, never wraps. Dec<Digits, Places> is a DECIMAL(n,p) field: fixed scale and capacity.
#pragma once
#include <compare>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rt {

// 10^0 .. 10^22: the powers of ten a double holds exactly. An integer below 2^53 divided by one of them
// is the correctly rounded value of that decimal, the double strtod reads from its text.
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

struct DecimalOverflow : std::overflow_error {
  using std::overflow_error::overflow_error;
};
struct DecimalDivideByZero : std::domain_error {
  using std::domain_error::domain_error;
};

class Decimal {
 public:
  static constexpr int kMaxDigits = 31;
  static constexpr int kMaxScale = 30;

  constexpr Decimal() = default;
  Decimal(long long value);  // NOLINT: integers convert implicitly
  Decimal(int value) : Decimal(static_cast<long long>(value)) {}
  Decimal(long value) : Decimal(static_cast<long long>(value)) {}
  Decimal(unsigned value) : Decimal(static_cast<long long>(value)) {}

  // unscaled * 10^-scale; throws DecimalOverflow beyond 31 digits.
  static Decimal fromUnscaled(__int128 unscaled, int scale);
  // Text such as "12", "-0.125", " 1,234.50 " (blanks around, commas grouping the whole digits in threes);
  // nullopt when not a number ("1,5" is none).
  static std::optional<Decimal> parse(std::string_view text);
  // The nearest decimal to v with the given places (half away from zero); 0 for NaN; throws on overflow.
  static Decimal fromDouble(double v, int places = 15);

  __int128 unscaled() const { return unscaled_; }
  int scale() const { return scale_; }
  int sign() const { return unscaled_ < 0 ? -1 : unscaled_ > 0 ? 1 : 0; }
  bool isZero() const { return unscaled_ == 0; }

  // Rounded half away from zero to `places` decimals; the result has exactly that scale.
  Decimal rounded(int places) const;
  // Cut toward zero to `places` decimals.
  Decimal truncated(int places) const;
  // Trailing zero decimals removed.
  Decimal normalized() const;
  // Digits left of the decimal point (0 for |x| < 1).
  int integerDigits() const;

  // Plain text: optional '-', digits, '.' and exactly scale() decimals; no grouping, no exponent.
  std::string toString() const;
  double toDouble() const;
  long long toInt() const;  // truncates toward zero; throws DecimalOverflow outside long long

  Decimal operator-() const;
  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  // Quotient with enough places for 31 significant digits (normalized); throws DecimalDivideByZero.
  friend Decimal operator/(const Decimal& a, const Decimal& b);
  // Remainder with the sign of the dividend; throws DecimalDivideByZero.
  friend Decimal operator%(const Decimal& a, const Decimal& b);
  Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
  Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
  Decimal& operator*=(const Decimal& b) { return *this = *this * b; }
  Decimal& operator/=(const Decimal& b) { return *this = *this / b; }

  friend bool operator==(const Decimal& a, const Decimal& b);
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

 private:
  __int128 unscaled_ = 0;
  int scale_ = 0;
};

Decimal abs(const Decimal& d);

// DECIMAL(Digits, Places): a field of fixed scale. Assignment rounds half away from zero to Places and
// throws DecimalOverflow when the integer part needs more than Digits - Places digits.
template <int Digits, int Places>
class Dec {
  static_assert(Digits >= 1 && Digits <= Decimal::kMaxDigits && Places >= 0 && Places <= Digits);

 public:
  static constexpr int digits = Digits;
  static constexpr int places = Places;

  Dec() : value_(Decimal::fromUnscaled(0, Places)) {}
  Dec(const Decimal& d) { *this = d; }  // NOLINT: implicit, like the runtime
  Dec(long long v) { *this = Decimal(v); }
  Dec(int v) { *this = Decimal(v); }
  Dec(long v) { *this = Decimal(v); }

  Dec& operator=(const Decimal& d) {
    Decimal r = d.rounded(Places);
    if (r.integerDigits() > Digits - Places)
      throw DecimalOverflow("value " + d.toString() + " does not fit DECIMAL(" + std::to_string(Digits) + "," +
                            std::to_string(Places) + ")");
    value_ = r;
    return *this;
  }
  Dec& operator=(long long v) { return *this = Decimal(v); }
  Dec& operator=(long v) { return *this = Decimal(v); }
  Dec& operator=(int v) { return *this = Decimal(v); }
  operator const Decimal&() const { return value_; }  // NOLINT
  const Decimal& value() const { return value_; }
  std::string toString() const { return value_.toString(); }

  friend bool operator==(const Dec& a, const Dec& b) { return a.value_ == b.value_; }
  friend std::strong_ordering operator<=>(const Dec& a, const Dec& b) { return a.value_ <=> b.value_; }

 private:
  Decimal value_;
};

}  // namespace rt
