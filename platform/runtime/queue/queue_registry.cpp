// Per-thread registry of named queues.
#include "platform/runtime/queue/queue_registry.h"

#include <map>

#include "platform/runtime/core/text.h"

namespace rt {

namespace {


// A thread_local queue may outlive the registry during thread exit; the flag (trivially destructible,
// so always readable) says whether the registry can still be used.
thread_local bool registryAlive = false;

struct Registry {
  std::map<std::string, std::pair<std::string, QueueBase*>> byName;  // upper-cased name -> (name, queue)
  Registry() { registryAlive = true; }
  ~Registry() { registryAlive = false; }
};

Registry& registry() {
  thread_local Registry r;
  return r;
}

}  // namespace

void registerQueue(std::string_view name, QueueBase* queue) {
  if (queue == nullptr) {
    unregisterQueue(name);
    return;
  }
  registry().byName[upper(name)] = {std::string(name), queue};
}

void unregisterQueue(std::string_view name) { registry().byName.erase(upper(name)); }

QueueBase* findQueue(std::string_view name) {
  auto& m = registry().byName;
  auto it = m.find(upper(name));
  return it == m.end() ? nullptr : it->second.second;
}

std::vector<std::string> registeredQueues() {
  std::vector<std::string> names;
  for (const auto& [key, entry] : registry().byName) names.push_back(entry.first);
  return names;
}

void forgetQueue(const QueueBase* queue) {
  if (!registryAlive) return;
  auto& m = registry().byName;
  for (auto it = m.begin(); it != m.end();)
    it = it->second.second == queue ? m.erase(it) : std::next(it);
}

}  // namespace rt
