// Reading a file through, keyed lookups and file-error messages.
#include "kesm2/projectdocs/records.h"

#include "platform/classlib/files/filemanager.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2::projectdocs {

// After a successful open, both the end of the file and a read error leave the loop by break, so
// the one Close below serves both.
bool ReadEach(const rt::FileDecl& file, const std::function<void()>& each) {
  abc::FileManager& fm = abc::access(file);
  if (fm.Open() != abc::LevelBenign) return false;  // the file manager has said why
  bool ok = true;
  rt::SET(file);
  for (;;) {
    rt::NEXT(file);
    // Tested before the general error check, so that running out of records counts as success; an
    // empty file stops here without a call to each.
    if (rt::ErrorCode() == rt::kRecordNotAvailable) break;
    if (rt::ErrorCode()) {
      ShowFileError("Reading", file);
      ok = false;
      break;
    }
    each();
  }
  fm.Close();
  return ok;
}

bool Fetch(const rt::Key& key) {
  abc::FileManager& fm = abc::access(*key.file);
  if (fm.Open() != abc::LevelBenign) return false;
  // The result is held across Close; false stands for a failed open as well as a key not found.
  bool found = fm.TryFetch(key) == abc::LevelBenign;
  fm.Close();
  return found;
}

void ShowFileError(std::string_view operation, const rt::FileDecl& file) {
  rt::message(rt::fileErrorMessage(operation, file));
}

}  // namespace kesm2::projectdocs
