// The error class of the window layer: raised messages are shown as the runtime's message boxes through
// the thread's operator, and the class library's standard delete confirmation is asked the same way.
//
// A message box shows the message text; its caption is the procedure name in force (the class library
// names the procedure whose window raised the message), or "Error" when none is set. The icon follows
// the level: exclamation for notices and user errors, hand for program and fatal errors, question for
// the delete confirmation. File errors keep the runtime's error text exactly ("Error: (Record Not Found)
// attempting to ...").
//
// A message raised while the thread holds a write transaction (a file manager's refusal of a write inside
// its caller's transaction, a failed write of it) is shown once that transaction has been committed or
// rolled back, in the same words, once (platform/runtime/store/after_transaction.h); the delete
// confirmation, a question, is asked at once.
#pragma once
#include <string>

#include "platform/classlib/files/errorclass.h"

namespace abc {

class WindowErrorClass : public ErrorClass {
 protected:
  int Show(const ErrorMessage& message) override;
};

// The caption of the delete confirmation, and how it is asked: question icon, Yes and No, No the default.
inline constexpr const char* kConfirmDeleteCaption = "Confirm Delete";
bool AskDeleteConfirmation(const std::string& text);

// Routes the file layer's delete confirmation to AskDeleteConfirmation (No on a thread with no window
// open), and its refusals by the references
// between files to the error object in force, naming fields as the windows show them (done by every
// window's Init).
void RouteDeleteConfirmation();

}  // namespace abc
