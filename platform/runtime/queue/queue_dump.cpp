// JSON dumps of queue entries, for the host's dump steps and for tests.
#include <nlohmann/json.hpp>

#include "platform/runtime/queue/queue.h"

namespace rt {

namespace {

using Json = nlohmann::ordered_json;

// The cast drops const only because FieldRef takes a plain void pointer; nothing here writes
// through it, so the record stays unchanged. The element is 0-based, and scalars pass 0.
Json valueJson(const FieldInfo& f, const void* record, int element) {
  FieldRef r(f, const_cast<void*>(record), element);
  switch (f.type) {
    case TypeCode::STRING:
    case TypeCode::CSTRING: return std::string(clipView(r.text()));
    case TypeCode::DECIMAL: return r.text();
    case TypeCode::SREAL:
    case TypeCode::REAL: return r.real();
    case TypeCode::ULONG: return static_cast<unsigned long long>(r.number().toInt());
    default: return r.number().toInt();
  }
}

Json recordJson(const RecordLayout& layout, const void* record) {
  Json row = Json::object();
  for (const FieldInfo& f : layout.fields()) {
    // Zero dims means a scalar. An array declared with a single element still becomes a JSON
    // array, so readers see the same shape whatever its length.
    if (f.dims == 0) {
      row[std::string(f.name)] = valueJson(f, record, 0);
    } else {
      Json arr = Json::array();
      for (int e = 0; e < f.dims; ++e) arr.push_back(valueJson(f, record, e));
      row[std::string(f.name)] = std::move(arr);
    }
  }
  return row;
}

// An indent of -1 puts everything on one line. Record text may hold bytes that are not valid
// UTF-8; the replace handler substitutes them, where the library's default would throw.
std::string text(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

std::string QueueBase::dump() const {
  Json rows = Json::array();
  // Every row may be read into the same scratch room, so recordJson has to copy its values out
  // before the next rowBytes call.
  for (std::size_t i = 0, n = rowCount(); i < n; ++i) rows.push_back(recordJson(layout(), rowBytes(i, scratch())));
  Json out = Json::object();
  out["queue"] = name();
  out["records"] = rowCount();
  out["pointer"] = pointer_;
  out["rows"] = std::move(rows);
  return text(out);
}

std::string QueueBase::dumpRow(std::size_t position) const {
  if (position == 0) return text(recordJson(layout(), bufferData()));
  if (position > rowCount()) return "null";
  return text(recordJson(layout(), rowBytes(position - 1, scratch())));
}

}  // namespace rt
