// The refusal of a save over a record another station changed since the window read it: the record on
// file is shown with the user's own changes kept on it (own_changes.h), the refusal says so in the standard
// warning's words and names, as the window shows them, the parts both changed, where the window keeps the
// user's value. Every form and option window refuses in these words; the next OK saves both.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/own_changes.h"

namespace abc {

inline constexpr std::string_view kRecordNotUpdatedCaption = "Record Was Not Updated";
inline constexpr std::string_view kOwnChangesKeptText = "Your own changes are kept with them.";
inline constexpr std::string_view kChangedBothWaysText = "Another station changed these too; your values are shown: ";

// A part of `record` (a buffer the windows' controls are bound to) as the windows open on this thread show
// it, the front one first: the caption of the check box, radio button or option that shows it, or the
// prompt of the entry; "" when no control is bound to it.
std::string partCaption(const rt::RecordPart& part, const void* record);

// The parts as the windows open on this thread show them (partCaption), else as `fallback` names them; a
// part neither names is left out.
std::vector<std::string> partCaptions(const std::vector<rt::RecordPart>& parts, const void* record,
                                      const std::function<std::string(const rt::RecordPart&)>& fallback = {});

// What follows the refusal's first words once the record on file with the user's own changes is shown:
// that they are kept, and the parts changed both ways, by their captions (a part two controls show is
// named once).
std::string ownChangesKeptText(const std::vector<std::string>& captions);

// The whole refusal, shown under its caption: the standard warning's words that the record was changed
// and will be shown, then ownChangesKeptText. Met inside a write transaction, it is said once the
// transaction has ended (after_transaction.h), as the error object's messages are.
void sayRecordChangedAndShown(const std::vector<std::string>& captions);

}  // namespace abc
