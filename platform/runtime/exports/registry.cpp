// The export registry.
#include "platform/runtime/exports/registry.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>

#include "platform/runtime/core/text.h"

namespace rt {

namespace {
struct Registry {
  // Guards exports; the functions below that touch the map hold it.
  std::mutex mutex;
  // By the name as UPPER makes it, which is how names compare (sameEquate); a map keeps found pointers
  // valid while others are added.
  std::map<std::string, ExportInfo, std::less<>> exports;
};
// Built at the first call, so an export may be registered while other static objects are still
// being constructed.
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

// The last member stays empty: an export registered this way belongs to no family.
void registerExport(std::string name, ExportProcedure procedure, std::string summary) {
  registerExport(ExportInfo{std::move(name), std::move(procedure), std::move(summary), {}});
}

void registerExport(ExportInfo info) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  std::string key = upper(info.name);
  // emplace would silently keep the first entry, so a second one is refused here. Names that
  // differ only in case clash.
  if (r.exports.contains(key)) throw std::logic_error("export " + info.name + " registered twice");
  r.exports.emplace(std::move(key), std::move(info));
}

// Ends the life of the entry, so a pointer findExport gave for it must no longer be used. An
// unknown name changes nothing.
void unregisterExport(std::string_view name) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.exports.erase(upper(name));
}

// The pointer is used after the lock is released; it stays valid until this export is
// unregistered.
const ExportInfo* findExport(std::string_view name) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  auto found = r.exports.find(upper(name));
  return found == r.exports.end() ? nullptr : &found->second;
}

std::vector<ExportInfo> allExports() {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  std::vector<ExportInfo> out;
  out.reserve(r.exports.size());
  for (const auto& [key, e] : r.exports) out.push_back(e);
  // The map is ordered by upper-case key; this orders by the name as registered, where "Beta"
  // comes before "alpha".
  std::sort(out.begin(), out.end(), [](const ExportInfo& a, const ExportInfo& b) { return a.name < b.name; });
  return out;
}

// Takes no lock itself: allExports locks the mutex, which cannot be locked twice by one thread.
// The entries moved from are its copies, not the registry's.
std::vector<ExportInfo> familyExports(std::string_view family) {
  std::vector<ExportInfo> out;
  for (ExportInfo& e : allExports())
    if (!family.empty() && e.family == family) out.push_back(std::move(e));
  return out;
}

std::vector<std::string> exportFamilies() {
  std::vector<std::string> out;
  for (const ExportInfo& e : allExports())
    if (!e.family.empty() && std::find(out.begin(), out.end(), e.family) == out.end()) out.push_back(e.family);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace rt
