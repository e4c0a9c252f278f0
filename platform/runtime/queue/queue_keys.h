// Keys of the queue statements: which fields of a queue record an ordered ADD, a keyed GET or a SORT
// uses, in which direction, and how two records compare on them.
//
// Comparison rules (as the runtime's queues order their entries):
// - STRING and CSTRING fields compare byte by byte, trailing blanks ignored, case significant;
// - integer, DATE and TIME fields by value; REAL and SREAL by value (a NaN sorts before every number);
// - DECIMAL fields by exact value.
// Sort strings: field names separated by commas, blanks around names and signs allowed, major key
// first, each name optionally prefixed by '+' (ascending, the default) or '-' (descending); names are
// matched case-insensitively against the queue's field names. "+DQ3  ,-DQ21" sorts on DQ3 ascending,
// then DQ21 descending. An array field is named with its 1-based element in brackets ("Slot[3]");
// the bare name means its first element.
#pragma once
#include <compare>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/runtime/core/record.h"

namespace rt {

// One key: a field of the record layout (index into RecordLayout::fields()), the element of an array
// field (0-based), and the direction.
struct QueueKey {
  int field = -1;
  int element = 0;
  bool descending = false;
};

// A key resolved to what comparing needs: where the value sits in a record and how to read it.
struct ResolvedKey {
  std::size_t offset = 0;
  TypeCode type = TypeCode::LONG;
  int width = 0;  // a text's bytes (its buffer's capacity), a DECIMAL's digits
  bool descending = false;
};

// Resolves keys against a layout; nullopt when a key names no field or an element out of range.
std::optional<std::vector<ResolvedKey>> resolveKeys(const RecordLayout& layout, const std::vector<QueueKey>& keys);

// Parses a sort string against a layout; nullopt when a name is not a field of the layout, when an
// element is out of range, or when an entry is empty. A blank string gives no keys.
std::optional<std::vector<QueueKey>> parseSortString(const RecordLayout& layout, std::string_view text);

// Compares one field of two records (directions ignored).
std::strong_ordering compareValue(const ResolvedKey& key, const void* a, const void* b);

// Compares two records on the keys in order, each in its own direction.
std::strong_ordering compareRecords(const std::vector<ResolvedKey>& keys, const void* a, const void* b);

// The key of the field that starts at `offset` within a record of the layout (field -1 when none does).
QueueKey keyAtOffset(const RecordLayout& layout, std::size_t offset, int element, bool descending);

}  // namespace rt
