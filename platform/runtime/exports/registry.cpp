// The export registry.
#include "platform/runtime/exports/registry.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <stdexcept>

#include "platform/runtime/window/control.h"

namespace rt {

namespace {
struct Registry {
  std::mutex mutex;
  std::list<ExportInfo> exports;  // a list keeps found pointers valid while others are added
};
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

void registerExport(std::string name, ExportProcedure procedure, std::string summary) {
  registerExport(ExportInfo{std::move(name), std::move(procedure), std::move(summary), {}});
}

void registerExport(ExportInfo info) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  for (const auto& e : r.exports)
    if (sameEquate(e.name, info.name)) throw std::logic_error("export " + info.name + " registered twice");
  r.exports.push_back(std::move(info));
}

void unregisterExport(std::string_view name) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.exports.remove_if([&](const ExportInfo& e) { return sameEquate(e.name, name); });
}

const ExportInfo* findExport(std::string_view name) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  for (const auto& e : r.exports)
    if (sameEquate(e.name, name)) return &e;
  return nullptr;
}

std::vector<ExportInfo> allExports() {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  std::vector<ExportInfo> out(r.exports.begin(), r.exports.end());
  std::sort(out.begin(), out.end(), [](const ExportInfo& a, const ExportInfo& b) { return a.name < b.name; });
  return out;
}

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
