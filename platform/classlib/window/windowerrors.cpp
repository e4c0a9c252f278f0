// Messages of the error class shown as message boxes, and the delete confirmation.
#include "platform/classlib/window/windowerrors.h"

#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/globals.h"
#include "platform/classlib/window/record_refusal.h"
#include "platform/runtime/store/after_transaction.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace abc {

namespace {

const char* iconOf(Level level) {
  switch (level) {
    case LevelProgram:
    case LevelFatal:
      return rt::icon::Hand;
    case LevelCancel:
      return rt::icon::Question;
    default:
      return rt::icon::Exclamation;
  }
}

}  // namespace

int WindowErrorClass::Show(const ErrorMessage& message) {
  std::string caption = !message.caption.empty()    ? message.caption
                        : message.procedure.empty() ? std::string("Error")
                                                    : message.procedure;
  if (message.id == MsgConfirmDelete) return AskDeleteConfirmation(message.text) ? LevelBenign : LevelCancel;
  // A message raised inside a transaction (a write refused inside its caller's transaction, or failed) is
  // shown once the transaction has ended and let the write lock go: no other station's write waits for the
  // user to read it. It asks nothing, so its caller goes on at once.
  rt::tellOutsideTransaction([text = message.text, caption, icon = iconOf(message.level)] {
    rt::message(text, caption, icon, rt::button::Ok);
  });
  return message.level;
}

bool AskDeleteConfirmation(const std::string& text) {
  return rt::message(text, kConfirmDeleteCaption, rt::icon::Question, rt::button::Yes + rt::button::No,
                     rt::button::No) == rt::button::Yes;
}

void RouteDeleteConfirmation() {
  // Asked in the thread's front window; a thread with no window open (a run without one) answers No, so
  // that nothing is deleted without the user's word.
  setDeleteConfirmation([](const std::string& text) { return !rt::openWindows().empty() && AskDeleteConfirmation(text); });
  // A refusal of the references between files names a field as the windows show it, and is said through
  // the error object in force when the file manager has none of its own.
  setFieldCaptions([](const rt::FieldInfo& field, const void* record) { return partCaption({&field}, record); });
  setFallbackErrors([] { return &ErrorsInForce(); });
}

}  // namespace abc
