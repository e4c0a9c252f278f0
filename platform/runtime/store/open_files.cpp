// OpenFiles: open for one operation, close what was opened.
#include "platform/runtime/store/open_files.h"

#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"

namespace rt {

// The span borrows the initializer list's array, which lives until the delegated constructor has
// returned.
OpenFiles::OpenFiles(std::initializer_list<const FileDecl*> files, bool createMissing)
    : OpenFiles(std::span<const FileDecl* const>(files.begin(), files.size()), createMissing) {}

OpenFiles::OpenFiles(std::span<const FileDecl* const> files, bool createMissing) {
  for (const FileDecl* f : files) {
    // A file open already is not noted in opened_, so closeAll() leaves it open; a file listed
    // twice is opened once.
    if (isOpen(*f)) continue;
    OPEN(*f);
    if (createMissing && ErrorCode() == kFileNotFound) {
      CREATE(*f);
      // If CREATE fails, its error code stays set and is the one reported below.
      if (!ErrorCode()) OPEN(*f);
    }
    if (ErrorCode()) {
      message_ = fileErrorMessage("Opening", *f);
      code_ = ErrorCode();
      return;
    }
    opened_.push_back(f);
  }
}

// Leaves message_ alone, so ok() and status() speak of the constructor's files.
bool OpenFiles::open(const FileDecl& file) {
  if (isOpen(file)) return true;
  OPEN(file);
  if (ErrorCode()) return false;
  opened_.push_back(&file);
  return true;
}

void OpenFiles::closeAll() {
  for (auto it = opened_.rbegin(); it != opened_.rend(); ++it) CLOSE(**it);
  opened_.clear();
}

OpenFiles::~OpenFiles() { closeAll(); }

}  // namespace rt
