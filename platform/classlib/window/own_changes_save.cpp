// A record written back with nobody to be shown the record on file (own_changes_save.h).
#include "platform/classlib/window/own_changes_save.h"

#include <cstring>
#include <vector>

#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/globals.h"
#include "platform/runtime/store/errors.h"

namespace abc {

namespace {

// Another station may save the record again between the reading of it and the write that follows: a few
// rounds, then the refusal (error 89) is the caller's to say.
constexpr int kRounds = 5;

}  // namespace

RecordEdit::Outcome SaveOwnChanges(const rt::FileDecl& file, rt::RecordAsRead& read, rt::FlagFields flags) {
  FileManager& fm = access(file);
  if (!fm.Errors()) fm.SetErrors(&ErrorsInForce());
  auto* buffer = static_cast<unsigned char*>(file.buffer());
  const std::size_t size = file.layout.size();
  if (!read.valid()) {
    rt::postError(rt::kRecordNotAvailable);
    return RecordEdit::Outcome::Failed;
  }
  if (std::memcmp(buffer, read.bytes().data(), size) == 0) return RecordEdit::Outcome::Unchanged;
  if (fm.UseFile() != LevelBenign) return RecordEdit::Outcome::Failed;  // said by the file manager
  for (int round = 0; round < kRounds; ++round) {
    rt::makeCurrent(file, read);
    if (fm.TryUpdate() == LevelBenign) {
      read = rt::recordAsRead(file);
      return RecordEdit::Outcome::Saved;
    }
    if (rt::ErrorCode() != rt::kRecordChanged) break;
    // The buffer's own changes put on the record as it now stands on file, which is the one read from now on.
    std::vector<unsigned char> edited(buffer, buffer + size);
    rt::GET(file, read.position());
    if (rt::ErrorCode() != 0) {
      const int code = rt::ErrorCode();
      std::memcpy(buffer, edited.data(), size);
      rt::postError(code);
      break;
    }
    const rt::RecordAsRead onFile = rt::recordAsRead(file);
    rt::keepOwnChanges(file.layout, flags, edited.data(), read.bytes().data(), read.bytes().data(), onFile.bytes().data());
    std::memcpy(buffer, edited.data(), size);
    read = onFile;
  }
  const int code = rt::ErrorCode();
  if (code != rt::kRecordNotFound) return RecordEdit::Outcome::Failed;  // the error stays posted for the caller
  fm.Errors()->ThrowFile(MsgRecordGone, rt::fileDisplayName(file));
  rt::postError(code);
  return RecordEdit::Outcome::Gone;
}

}  // namespace abc
