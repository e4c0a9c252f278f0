// The frame's exports in the registry by their exported names. Each loads the library first when the
// host has not (the runtime loads a library before its first exported procedure runs).
#include <atomic>

#include "kesm2/frame/exports.h"
#include "kesm2/frame/library.h"
#include "kesm2/frame/report_builder_style.h"
#include "platform/runtime/exports/registry.h"

namespace kesm2 {

namespace {

std::atomic<abc::ErrorClass*> hostErrors{nullptr};
std::atomic<abc::INIClass*> hostSettings{nullptr};

void initExport() {
  ensureLibraryLoaded();
  KESM2_INIT(hostErrors.load(), hostSettings.load());
}

void killExport() {
  ensureLibraryLoaded();
  KESM2_KILL();
}

void lookupExport() {
  ensureLibraryLoaded();
  LookupGLMaster2();
}

// Run on its own, the report builder's editor edits an empty text.
void editTextExport() {
  ensureLibraryLoaded();
  std::string text;
  kits::CDesktop desktop;
  FRBEditText(text, desktop);
}

const rt::ExportRegistrar kFrameExportsExports[] = {
    {"KESM2:INIT", initExport, "start the library and the nine libraries it depends on"},
    {"KESM2:KILL", killExport, "shut down the nine libraries the library depends on"},
    {"TOGGLEEASYAUTOENTRYM2@F", TOGGLEEASYAUTOENTRYM2,
     "switch the auto-entry kit by GLO:EASYAUTOENTRY; its data in DATAPATH"},
    {"LOOKUPGLMASTER2@F", lookupExport, "ledger-account lookup: message 30, answers cancelled"},
    {"FRBEDITTEXT@FRsb8CDESKTOP", editTextExport, "report builder: edit the text of a text object"},
};

}  // namespace

void setHostObjects(abc::ErrorClass* errors, abc::INIClass* settings) {
  hostErrors = errors;
  hostSettings = settings;
}

}  // namespace kesm2
