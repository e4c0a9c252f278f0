// What the file managers ask, at a write, about the rows a form writes before its record is saved. That
// concern is kept one layer up (records_in_forms.h), which installs these hooks; the managers and the
// checks of the references between files know a form only as the handle the hooks give back, and ask
// nothing while no form is open on the thread (a plain per-thread pointer, asked first at every write).
//
// Hooks answer in rt::Status: success; a failure of the data set with the runtime's error posted
// (rt::fileFailure's code and text); a refusal already said (Status::alreadySaid); or, for a save, a refusal
// of its own (Status::refused) that the manager says once the save's transaction has ended.
#pragma once
#include <string>

#include "platform/runtime/core/status.h"
#include "platform/runtime/store/filedecl.h"
#include "platform/runtime/store/statements.h"

namespace abc {

class RecordInForm;
struct Reference;

// A save refused for the rows its form holds: the class library's message (an abc::MessageId), its %Message
// text and the file its %File names.
struct FormSaveRefusal {
  int message = 0;
  std::string text;
  std::string file;
};

class FormRowHooks {
 public:
  virtual ~FormRowHooks() = default;
  // Before a record of `file` is added: a row naming the unsaved record a form of this thread holds, as the
  // form holds it now, goes under the form's own values for such rows.
  virtual rt::Status BeforeAdd(const rt::FileDecl& file, void* record) = 0;
  // The form that adds its own record of the file as it opens and has not added it yet (nullptr: none).
  virtual RecordInForm* AddingAtOnce(const rt::FileDecl& file) = 0;
  // The form whose unsaved record the row names by `r`, under the values the form keeps such rows under
  // (nullptr: none; then the record it names is not on file for this thread either).
  virtual RecordInForm* Holding(const Reference& r, const void* row) = 0;
  // The form of this thread saving its record of the file now, with rows it wrote to carry (nullptr: none).
  virtual RecordInForm* Saving(const rt::FileDecl& file) = 0;
  // A row the form wrote (by nullptr: its own record, added at once) at `at`, inside the write's transaction.
  virtual rt::Status Written(RecordInForm& form, const Reference* by, const rt::FileDecl& file, rt::Position at) = 0;
  // The form's record saved, in the owner file's buffer, inside this transaction: its rows go with it, each
  // through its file manager. Refused (`refusal` says how) when a row the form holds went by another hand
  // than its user's, or cannot follow the record to the values it is saved with.
  virtual rt::Status Saved(RecordInForm& form, FormSaveRefusal& refusal) = 0;
  // A record of `file` at `at` deleted through a manager of this thread: a row of a form's record is one its
  // user removed.
  virtual void Removed(const rt::FileDecl& file, rt::Position at) = 0;
};

// Installed by the forms' layer for the threads on which it opens a form.
namespace detail {
extern constinit thread_local FormRowHooks* formRowHooksOnThread;
}  // namespace detail

// The hooks while a form is open on this thread; nullptr otherwise (most writes are made with none).
inline FormRowHooks* formRowHooks() { return detail::formRowHooksOnThread; }

}  // namespace abc
