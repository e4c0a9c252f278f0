// The rights at the doors of the setup windows. The hubs enable a module's button only for a user with the
// setup right, and the payroll button only with the payroll setup right; a setup window opened by its
// export (from the host's menus, a script, another module) keeps the right the hub gives its button. Every
// setup export is registered here with its right, as data, and runs through the one check below.
//
// Rules kept here:
// - A window opened by its export runs only for a user with its right; without it the user hears the
//   exclamation beep and sees one titled message, nothing opens and nothing is written.
// - A window opened from inside a window its right let in (on the same thread) is not asked again: the
//   payroll postings open the format picker for a user with only the payroll setup right.
// - The hubs and the reminders open for every user (the hubs disable their buttons by right); they let
//   nothing in by themselves, so a window a hub opens is asked for its own right.
// - A user without a USERFILE row has neither right. An export registered without a right opens for nobody.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kesm2 {

enum class SetupRight : unsigned char {
  Undeclared,    // registered without a right: refused to every user
  Setup,         // the setup right: the hub's module buttons
  PayrollSetup,  // the payroll setup right: the hub's payroll button
  Everyone,      // no right: the two hubs and the reminders
};

// The family the setup exports are registered in ("kesm2 exports setup").
inline constexpr std::string_view kSetupFamily = "setup";

// Registers a setup export in the setup family: called by name, `procedure` runs (the library loaded
// first) only when the check of `right` lets the user in.
void registerSetupExport(std::string name, void (*procedure)(), std::string summary, SetupRight right);
// The right a setup export was registered with; nullopt for a name that is no setup export.
std::optional<SetupRight> setupExportRight(std::string_view name);

// Whether the current user (USERID) holds the right; Everyone always, Undeclared never.
bool holdsSetupRight(SetupRight right);

// The refusal of a setup window (exclamation icon, after the exclamation beep).
inline constexpr std::string_view kSetupAccessText =
    "This user does not have a sufficient access level to work with these setup options.";
inline constexpr std::string_view kSetupAccessCaption = "Insufficient User Access Level";

}  // namespace kesm2
