// Reading records in part during a build.
#include "kesm2/colvane/engine/read_projection.h"

#include <algorithm>
#include <atomic>

#include "kesm2/colvane/engine/bind_names.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/runtime/store/read_fields.h"

namespace kesm2 {
namespace {

std::atomic<bool> readInPart{true};

// How a checked build reads the fields it leaves out: marked, so that a reader of one shows.
#ifdef NDEBUG
constexpr rt::UnreadFields kProjectedUnread = rt::UnreadFields::Kept;
#else
constexpr rt::UnreadFields kProjectedUnread = rt::UnreadFields::Marked;
#endif

}  // namespace

void setReadProjection(bool on) { readInPart = on; }
bool readProjection() { return readInPart; }

void ReadProjection::add(const rt::FieldRef& field) {
  if (!field.valid()) return;
  const auto* at = static_cast<const unsigned char*>(field.address());
  for (const rt::FileDecl* file : kesdata::allFiles()) {
    const auto* record = static_cast<const unsigned char*>(file->buffer());
    if (at < record || at >= record + file->layout.size()) continue;
    const std::size_t offset = static_cast<std::size_t>(at - record);
    const auto& layout = file->layout.fields();
    std::vector<int>& wanted = fields_[file];
    // Every field whose bytes hold the address: a field laid over another is read with it.
    for (std::size_t i = 0; i < layout.size(); ++i) {
      const rt::FieldInfo& f = layout[i];
      const std::size_t size = f.elemSize * static_cast<std::size_t>(std::max(f.dims, 1));
      if (offset < f.offset || offset >= f.offset + size) continue;
      if (std::find(wanted.begin(), wanted.end(), static_cast<int>(i)) == wanted.end()) wanted.push_back(static_cast<int>(i));
    }
    return;
  }
}

void ReadProjection::add(std::string_view name) { add(recordField(name)); }

void ReadProjection::apply() {
  if (!readInPart) return;
  for (auto& [file, wanted] : fields_) {
    if (wanted.empty()) continue;
    std::sort(wanted.begin(), wanted.end());
    rt::readOnlyFields(*file, wanted, kProjectedUnread);
    applied_.push_back(file);
  }
}

void ReadProjection::release() {
  for (const rt::FileDecl* file : applied_) rt::readOnlyFields(*file, {});
  applied_.clear();
}

}  // namespace kesm2
