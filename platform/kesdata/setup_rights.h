// The setup rights of a user's USERFILE row, and the one check every setup window opened by its export
// passes: the setup windows of this library and the payroll module's windows behind the payroll setup hub
// alike.
//
// - The setup right (byte 474) opens the option windows, the company setup and the structure utilities;
//   the payroll setup right (byte 475) the payroll setup windows; byte 476 the cost-code browse of the
//   job-cost options. A user without a row has none.
// - A window that one of them let in may open others without asking again: a record per thread of the
//   windows a right let in that are open. A setup window opened by its export inside one is not asked its
//   right; a stand-in form or list opened from inside its window is not asked the right to its records
//   either (record_rights.h): the direct-deposit settings, which the payroll setup right let in, open a
//   checking account's bank form and an employee's direct deposit.
// - A user without the right is told ("This user does not have a sufficient access level to work with
//   these setup options.", "Insufficient User Access Level"); nothing opens and GLOBALRESPONSE says
//   cancelled.
#pragma once
#include <functional>
#include <string_view>

namespace kesdata {

struct SetupRights {
  bool setup = false;
  bool payrollSetup = false;
  bool enterCostCodes = false;  // the cost-code browse of the job-cost options
};
SetupRights readSetupRights(std::string_view userId);

// The right bytes of USERFILE that hold them.
inline constexpr std::string_view kSetupRightField = "Right474";
inline constexpr std::string_view kPayrollSetupRightField = "Right475";
inline constexpr std::string_view kCostCodeRightField = "Right476";

// The right a setup window is opened with.
enum class SetupRight : unsigned char {
  Undeclared,    // no right declared: the window opens for nobody
  Setup,         // the option windows, the company setup, the structure utilities and their windows
  PayrollSetup,  // the payroll setup windows (the postings, direct deposit, the payroll module's)
  Everyone,      // no right: the two hubs and the reminders
};

// Whether the user this thread runs for (USERID) holds the right.
bool holdsSetupRight(SetupRight right);

// Says the refusal of a setup right: the exclamation beep, then the titled message below.
void saySetupRefusal();

// Runs `procedure` when the right lets the user in (or a window a right let in is open on this thread:
// then it is not asked again), counted as a window a right let in while it runs; else says why and sets
// GLOBALRESPONSE to cancelled. False when refused.
bool openWithSetupRight(SetupRight right, const std::function<void()>& procedure);

// Whether what opens now opens from inside the window of one a setup right let in (that window is open on
// this thread): a stand-in form or list it opens is not asked the right to its records. The door of the
// window a right lets in, before its own window opens, is not inside it: a stand-in registered behind a
// setup right and opened by its export alone is asked its records' right too.
bool openedFromWindowLetIn();

// Whether a window on this thread may write what the right guards: a window a setup right let in is open
// (its door asked the right), or the user this thread runs for holds the right. A window opened by no such
// door (a hub, a window registered outside the setup windows, one run directly) writes only for a user with
// the right.
bool mayWriteBehindSetupRight(SetupRight right);
// The company record: behind the setup right.
bool mayWriteCompanyRecord();

// The refusal of a setup window to a user without its right.
inline constexpr std::string_view kSetupAccessText =
    "This user does not have a sufficient access level to work with these setup options.";
inline constexpr std::string_view kSetupAccessCaption = "Insufficient User Access Level";

}  // namespace kesdata
