// What follows a row removed with its owner, once the delete is committed (removed_with_owner.h).
#include "platform/classlib/files/removed_with_owner.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/runtime/store/after_commit.h"

namespace abc {

namespace {

using Follow = std::function<void(const void* row)>;

std::mutex& registryMutex() {
  static std::mutex m;
  return m;
}
// Made on first use: registrations are made while the program starts, in any order.
std::map<const rt::FileDecl*, std::shared_ptr<const Follow>>& registry() {
  static std::map<const rt::FileDecl*, std::shared_ptr<const Follow>> follows;
  return follows;
}

std::shared_ptr<const Follow> followOf(const rt::FileDecl& file) {
  std::lock_guard lock(registryMutex());
  const auto it = registry().find(&file);
  return it == registry().end() ? nullptr : it->second;
}

}  // namespace

std::function<void(const void* row)> whenRemovedWithOwner(const rt::FileDecl& file,
                                                          std::function<void(const void* row)> follow) {
  std::lock_guard lock(registryMutex());
  Follow earlier;
  if (const auto it = registry().find(&file); it != registry().end()) earlier = *it->second;
  if (follow) registry()[&file] = std::make_shared<const Follow>(std::move(follow));
  else registry().erase(&file);
  return earlier;
}

bool followsRemovalWithOwner(const rt::FileDecl& file) { return followOf(file) != nullptr; }

namespace detail {

void removedWithOwner(const rt::FileDecl& file, const void* row) {
  std::shared_ptr<const Follow> follow = followOf(file);
  if (!follow) return;
  // The row as it was deleted: the buffer holds other rows by the time the transaction is committed.
  const auto* bytes = static_cast<const unsigned char*>(row);
  rt::afterCommit([follow = std::move(follow), copy = std::vector<unsigned char>(bytes, bytes + file.layout.size())] {
    (*follow)(copy.data());
  });
}

}  // namespace detail

}  // namespace abc
