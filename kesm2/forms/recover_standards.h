// Reinstating standard forms: RecoverStandards lists the masters ("*.rpb" in the process's current folder)
// whose working copy in DATAPATH is missing or differs in date, time or size, and copies the tagged ones
// back; GetNewName ("Report Has Changed") asks what becomes of a working copy the user changed.
//
// Rules kept here:
// - A working copy is found by name ignoring case; it matches its master when its date, time and size are
//   the master's. Copies keep the master's time of last change, so a reinstated form drops off the list.
// - RecoverScope "Checks" lists only masters whose names begin with "APCheck" or "PRCheck" (case as
//   written); any other scope lists every master.
// - A changed working copy is never lost: closing "Report Has Changed" without OK skips the form; Overwrite
//   replaces the copy only by a complete copy of the master; Rename first moves the copy to the new name
//   (replacing a file there only after the user's Yes) and checks it arrived, then copies the master.
// - A new name is refused when it is empty once trimmed, holds "/", "\", "..", or a control character, or
//   is the form's own name: a renamed form stays in DATAPATH under another name.
// - A failed step is shown with the file name and that form is skipped; "Process Complete" is shown only
//   when every step of every tagged form worked.
#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/core/status.h"

namespace kesm2 {

// The scope the managers set before they open RecoverStandards ("Reports", "Checks").
void SetRecoverScope(std::string_view scope);
std::string RecoverScope();

// The hand-over between RecoverStandards and GetNewName: the form's base name in; "" (overwrite),
// "Cancel!!!" (skip) or the new base name out.
inline constexpr std::string_view kSkipForm = "Cancel!!!";
void SetReinstateName(std::string_view name);
std::string ReinstateName();
// Whether the user agreed, in GetNewName, to replace an existing file of the new name.
bool ReinstateReplaceConfirmed();
void SetReinstateReplaceConfirmed(bool confirmed);

// Whether a typed new name is acceptable: refused, with the reason, when it is not.
rt::Status NewNameRefusal(std::string_view newName, std::string_view formName);

void RecoverStandards();
void GetNewName();

inline constexpr std::string_view kRecoverTitle = "Reinstate Pre-Programed Forms";
inline constexpr std::string_view kGetNewNameTitle = "Report Has Changed";
inline constexpr std::string_view kBadNameText =
    "A report file name may not contain \"/\", \"\\\", \"..\" or control characters.";
inline constexpr std::string_view kSameNameText = "The new name must differ from the name of the report being reinstated.";
inline constexpr std::string_view kBadNameCaption = "Invalid File Name";

}  // namespace kesm2
