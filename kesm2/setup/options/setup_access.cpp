// The registration of the setup exports with their rights, and the check every one of them runs through.
#include "kesm2/setup/options/setup_access.h"

#include <map>
#include <mutex>

#include "kesm2/frame/library.h"
#include "kesm2/setup/options/setup_hub.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/services/feedback.h"

namespace kesm2 {

namespace {

// Keeps a mutex-guarded map from export name to right, and wraps each setup procedure in an opener
// that loads the library, then leaves the check and the call to kesdata. Registration fills the
// map before the export registry receives the opener.
struct Rights {
  std::mutex mutex;
  std::map<std::string, SetupRight, std::less<>> byExport;  // by the upper-case exported name
};
// Built on first use, so a registration run during static initialization finds the map
// constructed.
Rights& rights() {
  static Rights r;
  return r;
}

void openSetupWindow(void (*procedure)(), const kesdata::SetupDoor& door, CompanyBuffer buffer) {
  ensureLibraryLoaded();
  kesdata::openSetupWindow(door, buffer, procedure);
}

}  // namespace

void registerSetupExport(std::string name, void (*procedure)(), std::string summary, SetupRight right,
                         CompanyBuffer buffer, LetInReach reach) {
  {
    Rights& r = rights();
    std::lock_guard lock(r.mutex);
    // Registering a name again, in whatever letter case, replaces its right.
    r.byExport[rt::upper(name)] = right;
  }
  // The opener holds its own copies of the right and name, so opening never consults the map; name
  // itself is moved away below.
  auto opener = [procedure, exported = name, right, buffer, reach] {
    openSetupWindow(procedure, {.name = exported, .right = right, .reach = reach}, buffer);
  };
  rt::registerExport(
      rt::ExportInfo{std::move(name), std::move(opener), std::move(summary), {}, std::string(kSetupFamily)});
}

std::optional<SetupRight> setupExportRight(std::string_view name) {
  Rights& r = rights();
  std::lock_guard lock(r.mutex);
  auto it = r.byExport.find(rt::upper(name));
  if (it == r.byExport.end()) return std::nullopt;
  return it->second;
}

}  // namespace kesm2
