// Saving the company record from the calling thread's SYS buffer: the option windows' OK and their
// immediate writes (an alignment print, the company's "Apply Settings"), the direct-deposit settings, the
// current period and a window opened in its caller's place (callers_place.h) all save through here, so
// that they are refused, and show the record on file, in one way.
//
// Contract:
// - A save happens only behind the setup rights (setup_rights.h, mayWriteCompanyRecord): from a window a
//   setup right let in, or for a user with the setup right. Otherwise the refusal of a setup window is
//   said and nothing is written: Failed. So a window that edits the record saves nothing for a user
//   without the right, whatever registered it and however it was opened.
// - The save is one transaction (kesdata::beginCompanyWrite over SYSTEMS): the window's own steps inside it
//   (its log rows, the records it writes with the record), then the record, rewritten in place or added to
//   an empty file, then the commit. A step or a write that fails rolls everything back: Failed. Nothing is
//   said while the transaction holds the data set's write lock: a step hands back what it met as its
//   status, said here in the step's own words once the transaction is rolled back (a status already said,
//   a file manager's refusal, is said by the error object as the transaction ends); a step that throws is
//   rolled back before its exception goes on. A transaction that cannot begin, or a commit that fails, is
//   said here: Failed.
// - Once the commit holds, the data library's globals that mirror the record follow it: those whose field
//   the save changed, and those the window names. A save refused or failed leaves every global as it was.
// - When the record on file is no longer the one the buffer was read from (another window or station has
//   written it since), nothing is written: Refused. As the refusal says, the record on file is read into
//   the buffer, with the user's own changes (every field the window changed since it read the record) put
//   back on it (company_record.h, takeRecordOnFile), and the globals that mirror a field on which the
//   window's copy and the file differ follow the file. The refusal says so ("This record was changed by
//   another station. Those changes will now be displayed.", caption "Record Was Not Updated"), that the
//   user's own changes are kept, and names the fields another station changed too, where the window
//   shows the user's value, by the captions its window shows them under. The window shows what the buffer
//   now holds; its next OK saves both.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/own_changes.h"
#include "platform/runtime/core/status.h"

namespace kesdata {

enum class CompanySave { Saved, Refused, Failed };

struct CompanySaveSteps {
  std::string_view procedure;               // the caption of the messages said here
  bool insert = false;                      // the file was empty when the window read it: the buffer is added
  // Before the record is written; a failure rolls back, and is said then (unless it was said already).
  std::function<rt::Status()> inTransaction = {};
  // The globals the window refreshes from the record once it is saved, whether their field changed or
  // not (names as company_globals.h takes them).
  std::span<const std::string_view> globals = {};
  // A part of the record as the window names it to the user where no control of the windows open is bound
  // to it (a check box over a bit of a byte, an option logged under a caption of its own); blank, or none
  // given: the field's declared name. A part a control shows is named by its caption (record_refusal.h).
  std::function<std::string(const rt::RecordPart& part)> partCaption = {};
};

CompanySave saveCompanyRecord(const CompanySaveSteps& steps);

// The first step of an OK that saves the record: when the record on file is no longer the one the buffer
// was read from, the OK is refused as the save refuses it (the record on file with the user's own changes
// taken into the buffer, said), before the OK asks anything or writes anything else. True when it was.
bool refuseStaleOk(const CompanySaveSteps& steps);

// After a step of a window that holds the company record (a button, a window it opened, its OK's own
// steps): when a write from the buffer was refused since it was read, for the record on file had changed,
// the record on file is read into the buffer with the user's own changes put back on it and the globals
// follow the file, as the save's refusal does. `shown` then, and the window shows what the buffer now
// holds. `procedure` captions a read that fails.
struct RecordOnFileShown {
  bool shown = false;
  std::vector<rt::RecordPart> changedBothWays;  // the parts another station changed too
};
RecordOnFileShown readRecordAfterRefusal(std::string_view procedure);

// The words that follow a refusal once the record on file with the user's own changes is shown: that
// they are kept, and the parts another station changed too, named as the windows open show them, else by
// `caption`, else by their declared names.
std::string ownChangesKeptText(const std::vector<rt::RecordPart>& changedBothWays,
                               const std::function<std::string(const rt::RecordPart&)>& caption = {});

}  // namespace kesdata
