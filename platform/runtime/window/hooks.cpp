// The dump and global-lookup hooks.
#include "platform/runtime/window/hooks.h"

#include <map>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace rt {

namespace {
// Keeps the dump providers and the global lookup in function-local statics under one mutex. Each
// static is built on first use, so a registration made during static initialization finds it
// ready. Reads copy the stored function under the lock and call it after release, because a
// function that called back in here would otherwise deadlock on the mutex.
std::mutex& hookMutex() {
  static std::mutex m;
  return m;
}
std::map<std::string, DumpProvider, std::less<>>& providers() {
  static std::map<std::string, DumpProvider, std::less<>> p;
  return p;
}
GlobalLookup& globalLookup() {
  static GlobalLookup g;
  return g;
}
GlobalNames& globalNames() {
  static GlobalNames n;
  return n;
}
}  // namespace

void setDumpProvider(std::string_view kind, DumpProvider provider) {
  std::lock_guard lock(hookMutex());
  if (provider) providers()[std::string(kind)] = std::move(provider);
  else providers().erase(std::string(kind));
}

bool hasDumpProvider(std::string_view kind) {
  std::lock_guard lock(hookMutex());
  return providers().find(kind) != providers().end();
}

std::vector<std::string> dumpProviderKinds() {
  std::lock_guard lock(hookMutex());
  std::vector<std::string> kinds;
  for (const auto& [kind, provider] : providers()) kinds.push_back(kind);
  return kinds;
}

// nullopt means either that no provider has this kind or that the provider has no such item;
// hasDumpProvider tells the two apart.
std::optional<nlohmann::json> dumpOf(std::string_view kind, std::string_view name) {
  DumpProvider p;
  {
    std::lock_guard lock(hookMutex());
    auto it = providers().find(kind);
    if (it == providers().end()) return std::nullopt;
    p = it->second;
  }
  return p(name);
}

void setGlobalLookup(GlobalLookup lookup, GlobalNames names) {
  std::lock_guard lock(hookMutex());
  // Both are replaced under one lock, so the names stay paired with their lookup; leaving `names`
  // out clears the earlier list.
  globalLookup() = std::move(lookup);
  globalNames() = std::move(names);
}

std::vector<std::string> scriptGlobalNames() {
  GlobalNames n;
  {
    std::lock_guard lock(hookMutex());
    n = globalNames();
  }
  return n ? n() : std::vector<std::string>();
}

FieldRef findScriptGlobal(std::string_view name) {
  GlobalLookup g;
  {
    std::lock_guard lock(hookMutex());
    g = globalLookup();
  }
  return g ? g(name) : FieldRef();
}

}  // namespace rt
