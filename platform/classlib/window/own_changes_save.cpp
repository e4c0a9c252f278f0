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

RecordEdit::Outcome SaveOntoRecordOnFile(const rt::FileDecl& file, rt::RecordAsRead& read,
                                         const std::function<void(const rt::RecordAsRead& onFile)>& putOwnChanges) {
  FileManager& fm = access(file);
  if (!fm.Errors()) fm.SetErrors(&ErrorsInForce());
  auto* buffer = static_cast<unsigned char*>(file.buffer());
  const std::size_t size = file.layout.size();
  if (!read.valid()) {
    rt::postError(rt::kRecordNotAvailable);
    return RecordEdit::Outcome::Failed;
  }
  for (int round = 0; round < kRounds; ++round) {
    putOwnChanges(read);
    if (std::memcmp(buffer, read.bytes().data(), size) == 0) return RecordEdit::Outcome::Unchanged;
    if (round == 0 && fm.UseFile() != LevelBenign) return RecordEdit::Outcome::Failed;  // said by the file manager
    rt::makeCurrent(file, read);
    if (fm.TryUpdate() == LevelBenign) {
      read = rt::recordAsRead(file);
      return RecordEdit::Outcome::Saved;
    }
    if (rt::ErrorCode() != rt::kRecordChanged || round + 1 == kRounds) break;
    // The record as it now stands on file is the one read from now on; the buffer keeps what was written
    // when it cannot be read.
    const std::vector<unsigned char> written(buffer, buffer + size);
    rt::GET(file, read.position());
    if (rt::ErrorCode() != 0) {
      const int code = rt::ErrorCode();
      std::memcpy(buffer, written.data(), size);
      rt::postError(code);
      break;
    }
    read = rt::recordAsRead(file);
  }
  return rt::ErrorCode() == rt::kRecordNotFound ? RecordEdit::Outcome::Gone : RecordEdit::Outcome::Failed;
}

RecordEdit::Outcome SaveOwnChanges(const rt::FileDecl& file, rt::RecordAsRead& read, rt::FlagFields flags) {
  auto* buffer = static_cast<unsigned char*>(file.buffer());
  const std::size_t size = file.layout.size();
  // The buffer as last written, and the record it was written over: the changes between them go on the
  // record as another station left it.
  std::vector<unsigned char> edited(buffer, buffer + size);
  rt::RecordAsRead writtenOver;
  const RecordEdit::Outcome outcome = SaveOntoRecordOnFile(file, read, [&](const rt::RecordAsRead& onFile) {
    if (writtenOver.valid())
      rt::keepOwnChanges(file.layout, flags, edited.data(), writtenOver.bytes().data(), writtenOver.bytes().data(),
                         onFile.bytes().data());
    writtenOver = onFile;
    std::memcpy(buffer, edited.data(), size);
  });
  if (outcome != RecordEdit::Outcome::Gone) return outcome;  // a failure's error stays posted for the caller
  access(file).Errors()->ThrowFile(MsgRecordGone, rt::fileDisplayName(file));
  rt::postError(rt::kRecordNotFound);
  return outcome;
}

}  // namespace abc
