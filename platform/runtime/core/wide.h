// Unsigned 256-bit magnitudes: the exact intermediate of Decimal arithmetic (products and aligned sums of
// two 31-digit values, dividends scaled for a quotient of 31 significant digits).
#pragma once
#include <array>
#include <cstdint>

namespace rt::detail {

class U256 {
 public:
  constexpr U256() = default;
  explicit U256(unsigned __int128 v) : w_{static_cast<std::uint64_t>(v), static_cast<std::uint64_t>(v >> 64), 0, 0} {}

  bool isZero() const { return (w_[0] | w_[1] | w_[2] | w_[3]) == 0; }
  bool fits128() const { return (w_[2] | w_[3]) == 0; }
  unsigned __int128 low128() const { return (static_cast<unsigned __int128>(w_[1]) << 64) | w_[0]; }

  friend int compare(const U256& a, const U256& b);
  friend bool operator==(const U256& a, const U256& b) { return compare(a, b) == 0; }
  friend bool operator<(const U256& a, const U256& b) { return compare(a, b) < 0; }
  friend bool operator>=(const U256& a, const U256& b) { return compare(a, b) >= 0; }

  // Sum; false when it does not fit 256 bits.
  friend bool add(const U256& a, const U256& b, U256& out);
  // a - b for a >= b.
  friend U256 sub(const U256& a, const U256& b);
  // Product; false when it does not fit 256 bits.
  friend bool mul(const U256& a, const U256& b, U256& out);
  // Divides in place by d (d != 0), returning the remainder.
  std::uint64_t divSmall(std::uint64_t d);
  // Quotient and remainder of a / b (b != 0).
  friend void divmod(const U256& a, const U256& b, U256& q, U256& r);

 private:
  std::array<std::uint64_t, 4> w_{};  // little-endian words
};

// 10^k for 0 <= k <= 77.
const U256& pow10(int k);
// Number of decimal digits (0 for zero).
int digitCount(const U256& v);

}  // namespace rt::detail
