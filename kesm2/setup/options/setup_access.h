// The rights at the doors of the setup windows. The hubs enable a module's button only for a user with the
// setup right, and the payroll button only with the payroll setup right; a setup window opened by its
// export (from the host's menus, a script, another module) keeps the right the hub gives its button. Every
// setup export is registered here with its right, as data, and runs through the one check below.
//
// Rules kept here:
// - A window opened by its export runs only for a user with its right; without it the user hears the
//   exclamation beep and sees one titled message, nothing opens and nothing is written.
// - A window opened from inside a window its own right let in (on the same thread) is not asked again; one
//   behind another right is asked its own, unless the window it opens from declares it with its
//   registration (LetInReach): the payroll postings open the format picker for a user with only the
//   payroll setup right. A module's form opened from inside the window is not asked the right to its
//   records only when the window declares its file (the direct-deposit settings: the bank details and an
//   employee's direct deposit).
// - The hubs and the reminders open for every user (the hubs disable their buttons by right); they let
//   nothing in by themselves, so a window a hub opens is asked for its own right.
// - A user without a USERFILE row has neither right. An export registered without a right opens for nobody.
// - A window opened directly (from no other window on the thread) takes the place of the option window
//   that would have called it: the company record read before it opens, and saved at its OK alone
//   (kesdata::openInCallersPlace). Opened from inside another window, a setup window works on that
//   window's buffer, as it is.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/kesdata/callers_place.h"
#include "platform/kesdata/setup_rights.h"

namespace kesm2 {

// The rights and their check are kesdata's, shared with the payroll module's setup windows.
using kesdata::SetupRight;
// What a window opens from inside it beyond its own right's windows.
using kesdata::LetInReach;

// What a setup window opened directly needs of the company record read in its caller's place.
using kesdata::CompanyBuffer;

// The family the setup exports are registered in ("kesm2 exports setup").
inline constexpr std::string_view kSetupFamily = "setup";

// Registers a setup export in the setup family: called by name, `procedure` runs (the library loaded
// first) only when the check of `right` lets the user in; inside it, what `reach` declares (static data)
// opens without its own right being asked.
void registerSetupExport(std::string name, void (*procedure)(), std::string summary, SetupRight right,
                         CompanyBuffer buffer = CompanyBuffer::Read, LetInReach reach = {});
// The right a setup export was registered with; nullopt for a name that is no setup export.
std::optional<SetupRight> setupExportRight(std::string_view name);

// Whether the current user (USERID) holds the right; Everyone always, Undeclared never.
using kesdata::holdsSetupRight;

// The refusal of a setup window (exclamation icon, after the exclamation beep).
using kesdata::kSetupAccessCaption;
using kesdata::kSetupAccessText;

// The refusal of a window opened directly that needs the company record when the file holds none.
using kesdata::kCompanyRecordCaption;
using kesdata::kCompanyRecordMissingText;

}  // namespace kesm2
