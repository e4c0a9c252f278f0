// Checking a row against the parts its filling declared.
#include "platform/runtime/queue/row_parts.h"

#include <cstring>

namespace rt {
namespace {

// The first byte in [from, to) where the records differ; `to` when none does.
std::size_t firstDifference(const unsigned char* a, const unsigned char* b, std::size_t from, std::size_t to) {
  if (from >= to || std::memcmp(a + from, b + from, to - from) == 0) return to;
  while (a[from] == b[from]) ++from;
  return from;
}

// The field whose bytes hold `byte`; -1 for padding between fields.
int fieldAt(const RecordLayout& layout, std::size_t byte) {
  const auto& fields = layout.fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldInfo& f = fields[i];
    const std::size_t size = f.elemSize * static_cast<std::size_t>(f.dims > 0 ? f.dims : 1);
    if (byte >= f.offset && byte < f.offset + size) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

int fieldOutside(const RecordLayout& layout, std::span<const ByteRange> parts, const void* base, const void* row) {
  const auto* a = static_cast<const unsigned char*>(base);
  const auto* b = static_cast<const unsigned char*>(row);
  std::size_t from = 0;
  auto differsBefore = [&](std::size_t to) {
    for (std::size_t at = firstDifference(a, b, from, to); at < to; at = firstDifference(a, b, at + 1, to))
      if (const int field = fieldAt(layout, at); field >= 0) return field;  // padding's bytes are no value
    return -1;
  };
  for (const ByteRange& part : parts) {
    if (const int field = differsBefore(part.offset); field >= 0) return field;
    from = std::max(from, part.end());
  }
  return differsBefore(layout.size());
}

}  // namespace rt
