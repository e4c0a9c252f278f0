// SORT's ordering. Each row's keys are written once as bytes that compare, byte by byte, as the keys
// do; the rows are then ordered on those bytes, ties by their position, so the sort is stable. This
// reads every row once (not once per comparison) and compares small keys held together in memory,
// which matters when a million wide rows are sorted; the rows of a large queue whose keys take sixteen
// bytes or fewer are put in order by the digits of those bytes rather than by comparing them. A text is
// written as its characters' bytes in the Windows code page, which compare as compareText orders texts;
// keys that have no such form (DECIMAL, a text with a character the code page does not have or a byte of no
// valid sequence) are sorted by comparing the records.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <utility>

#include "platform/runtime/core/code_page.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/queue/queue.h"

namespace rt {
namespace {

// One key as it is written: where it is read in a record, how many bytes it reads and writes.
struct KeyPlan {
  ResolvedKey key;
  std::size_t bytes = 0;
};

std::size_t numberBytes(TypeCode type) {
  switch (type) {
    case TypeCode::BYTE: return 1;
    case TypeCode::SHORT:
    case TypeCode::USHORT: return 2;
    case TypeCode::LONG:
    case TypeCode::DATE:
    case TypeCode::TIME:
    case TypeCode::ULONG:
    case TypeCode::SREAL: return 4;
    case TypeCode::REAL: return 8;
    default: return 0;
  }
}

bool isText(TypeCode type) { return type == TypeCode::STRING || type == TypeCode::CSTRING; }

bool asciiText(const unsigned char* p, std::size_t n) {
  return std::all_of(p, p + n, [](unsigned char c) { return c < 0x80; });
}

// A text's bytes in the code page's order, in place: ASCII as it is; any other text as its characters'
// bytes in the code page (fewer than its UTF-8 bytes), padded with blanks to its width. False when a
// character has no byte there (the text is then left as it was).
bool writeInCodePage(unsigned char* text, std::size_t width) {
  if (asciiText(text, width)) return true;
  const std::optional<std::string> bytes = toWindows1252(std::string_view(reinterpret_cast<const char*>(text), width));
  if (!bytes) return false;
  std::memcpy(text, bytes->data(), bytes->size());
  std::memset(text + bytes->size(), ' ', width - bytes->size());
  return true;
}

void putBigEndian(unsigned char* out, std::uint64_t v, std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i) out[i] = static_cast<unsigned char>(v >> (8 * (bytes - 1 - i)));
}

template <class T>
T load(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// A number's bytes in an order that compares as the value: signed values with the sign bit flipped;
// floating values so that negatives reverse, -0 equals 0 and every NaN comes first (as compareValue has it).
void encodeNumber(TypeCode type, const unsigned char* value, unsigned char* out) {
  switch (type) {
    case TypeCode::BYTE: out[0] = value[0]; return;
    case TypeCode::SHORT: putBigEndian(out, static_cast<std::uint16_t>(load<Short>(value)) ^ 0x8000u, 2); return;
    case TypeCode::USHORT: putBigEndian(out, load<UShort>(value), 2); return;
    case TypeCode::LONG:
    case TypeCode::DATE:
    case TypeCode::TIME: putBigEndian(out, static_cast<std::uint32_t>(load<Long>(value)) ^ 0x80000000u, 4); return;
    case TypeCode::ULONG: putBigEndian(out, load<ULong>(value), 4); return;
    case TypeCode::SREAL: {
      const float f = load<SReal>(value);
      std::uint32_t bits = 0;
      if (f == f) {
        const float plain = f == 0 ? 0.0f : f;
        std::memcpy(&bits, &plain, sizeof bits);
        bits = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
      }
      putBigEndian(out, bits, 4);
      return;
    }
    case TypeCode::REAL: {
      const double d = load<Real>(value);
      std::uint64_t bits = 0;
      if (d == d) {
        const double plain = d == 0 ? 0.0 : d;
        std::memcpy(&bits, &plain, sizeof bits);
        bits = (bits & (std::uint64_t{1} << 63)) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
      }
      putBigEndian(out, bits, 8);
      return;
    }
    default: return;
  }
}

// memcmp's answer for the few bytes past a key's head, without a call for each comparison.
int compareBytes(const unsigned char* a, const unsigned char* b, std::size_t n) {
  for (; n >= 8; a += 8, b += 8, n -= 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    if (x != y) return __builtin_bswap64(x) < __builtin_bswap64(y) ? -1 : 1;
  }
  for (; n > 0; ++a, ++b, --n)
    if (*a != *b) return *a < *b ? -1 : 1;
  return 0;
}

// A row's written key: its first sixteen bytes as two numbers that order as the bytes do, and the row.
struct Item {
  std::uint64_t head[2];
  std::size_t row;
};

// Heads, then rows: every item differs from every other, so any sort by this order gives one result.
bool headsThenRow(const Item& a, const Item& b) {
  if (a.head[0] != b.head[0]) return a.head[0] < b.head[0];
  if (a.head[1] != b.head[1]) return a.head[1] < b.head[1];
  return a.row < b.row;
}

// From this many rows on, the heads are put in order by their digits rather than by comparing them.
constexpr std::size_t kRadixFrom = std::size_t{1} << 15;
// A run of items with a common start of this many or fewer is sorted by comparing them.
constexpr std::size_t kCompareBelow = 64;

// `items` (n of them) put in order by heads, then rows, in place: by the heads' bytes from the first
// (`byte` of them already shared by all n), each byte's runs in turn, the items moved to their byte's
// run by swapping (no second array); short runs are compared. A byte that is 0 in `varying` is one every
// item of the queue shares, passed over without reading the items.
void sortByHeads(Item* items, std::size_t n, const std::uint64_t (&varying)[2], int byte = 0) {
  for (; byte < 16 && n > kCompareBelow; ++byte) {
    const int word = byte / 8;
    const int shift = 8 * (7 - byte % 8);
    if (((varying[word] >> shift) & 0xFF) == 0) continue;
    const auto digit = [word, shift](const Item& item) { return static_cast<std::size_t>((item.head[word] >> shift) & 0xFF); };
    std::size_t count[256] = {};
    for (std::size_t i = 0; i < n; ++i) ++count[digit(items[i])];
    if (count[digit(items[0])] == n) continue;  // a byte every item shares
    std::size_t next[256], end[256];
    std::size_t at = 0;
    for (std::size_t d = 0; d < 256; ++d) {
      next[d] = at;
      at += count[d];
      end[d] = at;
    }
    for (std::size_t d = 0; d < 256; ++d)
      while (next[d] < end[d]) {
        const std::size_t to = digit(items[next[d]]);
        if (to == d) ++next[d];
        else std::swap(items[next[d]], items[next[to]++]);
      }
    for (std::size_t d = 0, from = 0; d < 256; from = end[d++])
      if (end[d] - from > 1) sortByHeads(items + from, end[d] - from, varying, byte + 1);
    return;
  }
  std::sort(items, items + n, headsThenRow);
}

// Room for n row numbers.
std::unique_ptr<std::size_t[], detail::ReleaseBlock> rowNumbers(std::size_t n) {
  return std::unique_ptr<std::size_t[], detail::ReleaseBlock>(
      static_cast<std::size_t*>(detail::allocateBlock(n * sizeof(std::size_t), alignof(std::size_t))));
}

// The sorted items' rows, written over the items from the front (number i lies within item i / 3, which
// was read before it), so that the order takes no room of its own.
detail::RowOrder rowsOf(std::unique_ptr<Item[], detail::ReleaseBlock> items, std::size_t n) {
  static_assert(sizeof(Item) >= sizeof(std::size_t) && alignof(Item) >= alignof(std::size_t));
  auto* rows = reinterpret_cast<std::size_t*>(items.get());
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t row = items[i].row;
    rows[i] = row;
  }
  return {.rows = std::unique_ptr<std::size_t[], detail::ReleaseBlock>(reinterpret_cast<std::size_t*>(items.release())), .size = n};
}

}  // namespace

detail::RowOrder QueueBase::sortedOrderByComparing(const std::vector<ResolvedKey>& keys) const {
  const std::size_t n = rowCount();
  const std::size_t words = (layout().size() + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
  std::vector<std::max_align_t> left(words), right(words);
  detail::RowOrder order{.rows = rowNumbers(n), .size = n};
  const std::span<std::size_t> rows = order.span();
  std::iota(rows.begin(), rows.end(), std::size_t{0});
  std::stable_sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) {
    return compareRecords(keys, rowBytes(a, left.data()), rowBytes(b, right.data())) < 0;
  });
  return order;
}

detail::RowOrder QueueBase::sortedOrder(const std::vector<ResolvedKey>& keys) const {
  const std::size_t n = rowCount();
  std::vector<KeyPlan> plan;
  std::size_t longestText = 0;
  for (const ResolvedKey& k : keys) {
    if (!isText(k.type) && numberBytes(k.type) == 0) return sortedOrderByComparing(keys);
    plan.push_back({k, isText(k.type) ? 0 : numberBytes(k.type)});
    if (isText(k.type)) longestText = std::max(longestText, static_cast<std::size_t>(k.width));
  }
  // Texts of one field have one width, so they compare as their bytes (in the code page, see below);
  // trailing blanks that every row has compare equal and are left out.
  std::vector<unsigned char> text(longestText);
  for (KeyPlan& p : plan) {
    if (!isText(p.key.type)) continue;
    const auto width = static_cast<std::size_t>(p.key.width);
    for (std::size_t i = 0; i < n && p.bytes < width; ++i) {
      // Only the bytes past the longest text so far can make it longer.
      readRowRange(i, p.key.offset + p.bytes, width - p.bytes, text.data());
      p.bytes += clipView(std::string_view(reinterpret_cast<const char*>(text.data()), width - p.bytes)).size();
    }
  }
  std::size_t stride = 0;
  for (const KeyPlan& p : plan) stride += p.bytes;
  if (stride == 0) return {};

  unsigned char value[8];
  bool comparable = true;  // every text was written in the code page's bytes
  auto encodeRow = [&](std::size_t i, unsigned char* out) {
    for (const KeyPlan& p : plan) {
      if (isText(p.key.type)) {
        // The text whole (its clipped length is at most the key's bytes), in the code page's bytes.
        readRowRange(i, p.key.offset, p.bytes, out);
        if (!writeInCodePage(out, p.bytes)) comparable = false;
      } else {
        readRowRange(i, p.key.offset, p.bytes, value);
        encodeNumber(p.key.type, value, out);
      }
      if (p.key.descending)
        for (std::size_t b = 0; b < p.bytes; ++b) out[b] = static_cast<unsigned char>(~out[b]);
      out += p.bytes;
    }
  };

  // The first sixteen bytes beside the row number settle most comparisons; a longer key keeps the rest
  // of its bytes apart, left uninitialised until written (a million rows' keys are tens of MB).
  // Large: taken as a block the kernel may back with huge pages, so that filling it does not fault page
  // by page.
  std::unique_ptr<Item[], detail::ReleaseBlock> items(static_cast<Item*>(detail::allocateBlock(n * sizeof(Item), alignof(Item))));
  const std::size_t headBytes = std::min<std::size_t>(16, stride);
  const std::unique_ptr<unsigned char[]> encoded(stride > 16 ? new unsigned char[n * stride] : nullptr);
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char head[16] = {};
    unsigned char* out = stride > 16 ? encoded.get() + i * stride : head;
    encodeRow(i, out);
    if (out != head) std::memcpy(head, out, 16);
    Item& item = items[i];
    for (std::size_t w = 0; w < 2; ++w) {
      std::uint64_t word;
      std::memcpy(&word, head + 8 * w, 8);
      item.head[w] = __builtin_bswap64(word);
    }
    item.row = i;
  }
  if (!comparable) return sortedOrderByComparing(keys);
  const std::size_t restBytes = stride - headBytes;
  const unsigned char* base = encoded.get();
  const auto before = [base, stride, headBytes, restBytes](const Item& a, const Item& b) {
    if (a.head[0] != b.head[0]) return a.head[0] < b.head[0];
    if (a.head[1] != b.head[1]) return a.head[1] < b.head[1];
    if (restBytes != 0) {
      if (const int c = compareBytes(base + a.row * stride + headBytes, base + b.row * stride + headBytes, restBytes); c != 0)
        return c < 0;
    }
    return a.row < b.row;
  };
  // Rows read in an order near the sort's (a file read by the key the first level sorts on) are often
  // in order already; a sorted list is seen in one pass.
  if (std::is_sorted(items.get(), items.get() + n, before)) return {};
  // Keys of sixteen bytes or fewer are all in the heads: a large queue's are put in order by their
  // digits. Longer keys that share their heads are settled by comparing the rest.
  if (n >= kRadixFrom && restBytes == 0) {
    std::uint64_t varying[2] = {0, 0};
    for (std::size_t i = 1; i < n; ++i)
      for (std::size_t w = 0; w < 2; ++w) varying[w] |= items[i].head[w] ^ items[0].head[w];
    sortByHeads(items.get(), n, varying);
  } else {
    std::sort(items.get(), items.get() + n, before);
  }
  return rowsOf(std::move(items), n);
}

}  // namespace rt
