// Saving the company record from the calling thread's SYS buffer: the option windows' OK and their
// immediate writes (an alignment print, the company's "Apply Settings"), the direct-deposit settings, the
// current period and a window opened in its caller's place (callers_place.h) all save through here, so
// that they are refused, and show the record on file, in one way.
//
// Contract:
// - The save is one transaction (kesdata::beginCompanyWrite over SYSTEMS): the window's own steps inside it
//   (its log rows, the records it writes with the record), then the record, rewritten in place or added to
//   an empty file, then the commit. A step or a write that fails rolls everything back (the step or the
//   file manager's error object has said why): Failed. A transaction that cannot begin, or a commit that
//   fails, is said here: Failed.
// - When the record on file is no longer the one the buffer was read from (another window or station has
//   written it since), nothing is written and the error object says so ("This record was changed by
//   another station. Those changes will now be displayed.", caption "Record Was Not Updated"). Then, as it says, the record on file is read
//   again into the buffer (and noted as the one it was read from), and the globals that mirror a field on
//   which the window's buffer and the file differ follow the file: Refused. The window shows what it now
//   holds; its next save writes what the user then has on screen.
#pragma once
#include <functional>
#include <string_view>

namespace kesdata {

enum class CompanySave { Saved, Refused, Failed };

struct CompanySaveSteps {
  std::string_view procedure;               // the caption of the messages said here
  bool insert = false;                      // the file was empty when the window read it: the buffer is added
  std::function<bool()> inTransaction = {};  // before the record is written; false rolls back (it has said why)
};

CompanySave saveCompanyRecord(const CompanySaveSteps& steps);

// After a step of a window that holds the company record (a button, a window it opened, its OK's own
// steps): when a write from the buffer was refused since it was read, for the record on file had changed,
// the record on file is read into the buffer and the globals follow it, as the save's refusal does; true
// then, and the window shows what the buffer now holds. `procedure` captions a read that fails.
bool readRecordAfterRefusal(std::string_view procedure);

// The caption of a save refused because the record changed since it was read.
inline constexpr std::string_view kRecordNotUpdatedCaption = "Record Was Not Updated";

}  // namespace kesdata
