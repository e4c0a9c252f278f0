// Resolving, parsing and comparing queue keys.
#include "platform/runtime/queue/queue_keys.h"

#include <cassert>
#include <cmath>
#include <cstring>
#include <string>

namespace rt {

namespace {

// Copying the bytes avoids reading through a cast pointer, so the value need not be aligned within
// the record.
template <class T>
T load(const void* record, std::size_t offset) {
  T v;
  std::memcpy(&v, static_cast<const char*>(record) + offset, sizeof v);
  return v;
}

// Anything neither lower nor higher counts as equal. A NaN would therefore equal every number,
// which is why floats go through compareFloats.
template <class T>
std::strong_ordering compareNumbers(T a, T b) {
  if (a < b) return std::strong_ordering::less;
  if (b < a) return std::strong_ordering::greater;
  return std::strong_ordering::equal;
}

template <class T>
std::strong_ordering compareFloats(T a, T b) {
  bool na = std::isnan(a), nb = std::isnan(b);
  // The flags compare as false before true: with a NaN and b 1.0 this compares false with true and
  // gives less. Without this step the ordering would be inconsistent and unfit for sorting or
  // binary search.
  if (na || nb) return compareNumbers(!na, !nb);  // NaN first; two NaNs are equal
  return compareNumbers(a, b);
}

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

// One bad key rejects the whole list, so a caller never gets part of its keys. An empty list
// succeeds with no keys, which differs from nullopt.
std::optional<std::vector<ResolvedKey>> resolveKeys(const RecordLayout& layout, const std::vector<QueueKey>& keys) {
  std::vector<ResolvedKey> out;
  out.reserve(keys.size());
  const auto& fields = layout.fields();
  for (const QueueKey& k : keys) {
    if (k.field < 0 || static_cast<std::size_t>(k.field) >= fields.size()) return std::nullopt;
    const FieldInfo& f = fields[static_cast<std::size_t>(k.field)];
    int count = f.dims == 0 ? 1 : f.dims;
    if (k.element < 0 || k.element >= count) return std::nullopt;
    const bool text = f.type == TypeCode::STRING || f.type == TypeCode::CSTRING;
    // The element is folded into the offset here, so comparing needs no layout: element 2 of a
    // field at offset 8 with 4-byte elements is read at 16.
    out.push_back({f.offset + static_cast<std::size_t>(k.element) * f.elemSize, f.type,
                   text ? static_cast<int>(f.elemSize) : f.width, k.descending});
  }
  return out;
}

std::optional<std::vector<QueueKey>> parseSortString(const RecordLayout& layout, std::string_view text) {
  std::vector<QueueKey> keys;
  // This must come before the loop, which would refuse a blank text as an empty entry.
  if (trimBlanks(text).empty()) return keys;
  std::size_t start = 0;
  // The bound includes the text's size so that a trailing comma is noticed: for "A," the second
  // round starts at 2, finds an empty entry and returns nullopt.
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    std::string_view entry = trimBlanks(text.substr(start, comma - start));
    start = comma + 1;
    QueueKey key;
    if (!entry.empty() && (entry.front() == '+' || entry.front() == '-')) {
      key.descending = entry.front() == '-';
      // Trimming again allows blanks between sign and name. A sign alone leaves an empty entry,
      // refused below.
      entry = trimBlanks(entry.substr(1));
    }
    if (entry.empty()) return std::nullopt;
    std::string_view name = entry;
    int element = 1;
    if (auto open = entry.find('['); open != std::string_view::npos) {
      if (entry.back() != ']') return std::nullopt;
      // The closing bracket was checked first, so the length cannot wrap below zero. For
      // "Slot[3]", open is 4 and the size 7, giving one character from position 5.
      std::string digits(trimBlanks(entry.substr(open + 1, entry.size() - open - 2)));
      // Admitting only digits refuses signs and inner blanks, and the limit of six keeps stoi from
      // throwing on a number too large for int.
      if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
      element = std::stoi(digits);
      name = trimBlanks(entry.substr(0, open));
    }
    key.field = layout.indexOf(name);
    if (key.field < 0) return std::nullopt;
    const FieldInfo& f = layout.fields()[static_cast<std::size_t>(key.field)];
    if (element < 1 || element > (f.dims == 0 ? 1 : f.dims)) return std::nullopt;
    key.element = element - 1;
    keys.push_back(key);
    // Here comma equals the size only when no further comma was found, so this was the last entry.
    if (comma == text.size()) break;
  }
  return keys;
}

// Both records must have the layout the key was resolved against, since the same offset and type
// are applied to each without checks.
std::strong_ordering compareValue(const ResolvedKey& key, const void* a, const void* b) {
  switch (key.type) {
    case TypeCode::BYTE: return compareNumbers(load<Byte>(a, key.offset), load<Byte>(b, key.offset));
    case TypeCode::SHORT: return compareNumbers(load<Short>(a, key.offset), load<Short>(b, key.offset));
    case TypeCode::USHORT: return compareNumbers(load<UShort>(a, key.offset), load<UShort>(b, key.offset));
    case TypeCode::DATE:
    case TypeCode::TIME:
    case TypeCode::LONG: return compareNumbers(load<Long>(a, key.offset), load<Long>(b, key.offset));
    case TypeCode::ULONG: return compareNumbers(load<ULong>(a, key.offset), load<ULong>(b, key.offset));
    case TypeCode::SREAL: return compareFloats(load<SReal>(a, key.offset), load<SReal>(b, key.offset));
    case TypeCode::REAL: return compareFloats(load<Real>(a, key.offset), load<Real>(b, key.offset));
    case TypeCode::DECIMAL: {
      // The Decimal is compared where it lies in the record, not copied out as the plain numbers
      // are.
      const auto* da = reinterpret_cast<const Decimal*>(static_cast<const char*>(a) + key.offset);
      const auto* db = reinterpret_cast<const Decimal*>(static_cast<const char*>(b) + key.offset);
      return *da <=> *db;
    }
    case TypeCode::STRING:
    case TypeCode::CSTRING: {
      std::string_view sa(static_cast<const char*>(a) + key.offset, static_cast<std::size_t>(key.width));
      std::string_view sb(static_cast<const char*>(b) + key.offset, static_cast<std::size_t>(key.width));
      return compareText(sa, sb);
    }
  }
  return std::strong_ordering::equal;
}

// The first key that differs decides and later ones are not read. With no keys all records compare
// equal.
std::strong_ordering compareRecords(const std::vector<ResolvedKey>& keys, const void* a, const void* b) {
  for (const ResolvedKey& k : keys) {
    // Swapping the operands reverses the order: for 5 and 3 descending, 3 is compared with 5,
    // giving less, so the record with 5 comes first.
    auto c = k.descending ? compareValue(k, b, a) : compareValue(k, a, b);
    if (c != 0) return c;
  }
  return std::strong_ordering::equal;
}

// The offset must be the start of a field, not of a later array element. The element is passed on
// unchecked; resolveKeys tests its range.
QueueKey keyAtOffset(const RecordLayout& layout, std::size_t offset, int element, bool descending) {
  const auto& fields = layout.fields();
  // If several fields start at the same offset, the first in layout order is taken, and its type
  // governs the comparison.
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].offset == offset) return QueueKey{static_cast<int>(i), element, descending};
  // A typed key names a member of the record: a member the record's layout leaves out is a slip in its
  // declaration (the statement then posts 75).
  assert(false && "queue key on a member that the record's layout does not declare");
  // Reached only where asserts are compiled out; resolveKeys turns the negative field into
  // nullopt.
  return QueueKey{-1, element, descending};
}

}  // namespace rt
