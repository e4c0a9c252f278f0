// Unsigned 256-bit magnitudes for Decimal arithmetic.
#include "platform/runtime/core/wide.h"

namespace rt::detail {

using u128 = unsigned __int128;

int compare(const U256& a, const U256& b) {
  // Word 3 is the most significant, so the first difference from the top decides.
  for (int i = 3; i >= 0; --i)
    if (a.w_[i] != b.w_[i]) return a.w_[i] < b.w_[i] ? -1 : 1;
  return 0;
}

// Each word of a and b is read before out's is written, so out may be a or b itself.
bool add(const U256& a, const U256& b, U256& out) {
  u128 carry = 0;
  for (int i = 0; i < 4; ++i) {
    u128 s = static_cast<u128>(a.w_[i]) + b.w_[i] + carry;
    out.w_[i] = static_cast<std::uint64_t>(s);
    carry = s >> 64;
  }
  return carry == 0;
}

U256 sub(const U256& a, const U256& b) {
  U256 out;
  std::uint64_t borrow = 0;
  for (int i = 0; i < 4; ++i) {
    u128 d = static_cast<u128>(a.w_[i]) - b.w_[i] - borrow;
    out.w_[i] = static_cast<std::uint64_t>(d);
    // When the word goes below zero the 128-bit difference wraps and its upper half is not zero:
    // that is the borrow.
    borrow = (d >> 64) ? 1 : 0;
  }
  return out;
}

// The product is built in r, so out may be a or b, and it keeps its old value when the result is
// false.
bool mul(const U256& a, const U256& b, U256& out) {
  std::array<std::uint64_t, 8> r{};
  for (int i = 0; i < 4; ++i) {
    u128 carry = 0;
    for (int j = 0; j < 4; ++j) {
      // Cannot overflow: (2^64 - 1)^2 + 2 * (2^64 - 1) is exactly 2^128 - 1.
      u128 p = static_cast<u128>(a.w_[i]) * b.w_[j] + r[i + j] + carry;
      r[i + j] = static_cast<std::uint64_t>(p);
      carry = p >> 64;
    }
    r[i + 4] = static_cast<std::uint64_t>(carry);
  }
  for (int i = 4; i < 8; ++i)
    if (r[i] != 0) return false;
  for (int i = 0; i < 4; ++i) out.w_[i] = r[i];
  return true;
}

std::uint64_t U256::divSmall(std::uint64_t d) {
  u128 rem = 0;
  for (int i = 3; i >= 0; --i) {
    u128 cur = (rem << 64) | w_[i];
    // rem is below d, so the quotient of each step fits one word.
    w_[i] = static_cast<std::uint64_t>(cur / d);
    rem = cur % d;
  }
  return static_cast<std::uint64_t>(rem);
}

// q and r must be objects other than a and b: the long division clears them before it reads a and
// b.
void divmod(const U256& a, const U256& b, U256& q, U256& r) {
  if (b.fits128() && b.w_[1] == 0) {
    q = a;
    r = U256(static_cast<u128>(q.divSmall(b.w_[0])));
    return;
  }
  // Shift-subtract long division; the divisors here are at most 77 digits, so r stays below 2^256.
  q = U256();
  r = U256();
  for (int bit = 255; bit >= 0; --bit) {
    // r = r * 2 + bit
    for (int i = 3; i > 0; --i) r.w_[i] = (r.w_[i] << 1) | (r.w_[i - 1] >> 63);
    r.w_[0] = (r.w_[0] << 1) | ((a.w_[bit / 64] >> (bit % 64)) & 1);
    if (r >= b) {
      r = sub(r, b);
      q.w_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
  }
}

const U256& pow10(int k) {
  static const std::array<U256, 78> table = [] {
    std::array<U256, 78> t{};
    t[0] = U256(1);
    // 10^77 is the largest power of ten below 2^256, so no product in the table overflows. A k
    // outside 0..77 is clamped to the nearer end.
    for (int i = 1; i < 78; ++i) mul(t[i - 1], U256(10), t[i]);
    return t;
  }();
  return table[static_cast<std::size_t>(k < 0 ? 0 : k > 77 ? 77 : k)];
}

int digitCount(const U256& v) {
  if (v.fits128() && v.low128() <= UINT64_MAX) {
    // Most values are money: their digits are counted in 64 bits.
    std::uint64_t x = static_cast<std::uint64_t>(v.low128());
    int digits = 0;
    for (std::uint64_t power = 1; digits < 20 && x >= power; ++digits) {
      // Reached at 10^19, the last power that fits 64 bits; x is at least that, so it has 20
      // digits and a further multiplication would overflow.
      if (power > UINT64_MAX / 10) {
        ++digits;
        break;
      }
      power *= 10;
    }
    return digits;
  }
  // The count of k with v >= 10^k, by bisection.
  int lo = 0, hi = 78;
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (v >= pow10(mid))
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

}  // namespace rt::detail
