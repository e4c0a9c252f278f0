// The rights that guard the report forms and the sample print data of document forms, applied before a
// form is run, designed, added or deleted.
//
// Rules kept here:
// - The user's row is the USERFILE row of USERID; a right is granted when its byte is not 0. A user
//   without a row has no right at all (every guarded form and every wage-rate form is refused).
// - Print checks, in order: the wage-rate right for forms marked W, then the form's own right, then the
//   sample data. Add, Change and Delete check the form's own right only.
// - The wage-rate right is the payroll-amounts right of the payroll rights rule (payroll_rights.h).
#pragma once
#include <optional>
#include <string_view>

#include "platform/kesdata/files/userfile.h"
#include "platform/runtime/core/types.h"

namespace kesm2 {

inline constexpr int kFormPrintRight = 458;
inline constexpr int kFormDesignRight = 459;

inline constexpr std::string_view kWageRateRefusal =
    " does not have access to view employee wage rates.  The selected report could potentially contain such "
    "information, so this report cannot be run by this user.";
inline constexpr std::string_view kWageRateRefusalCaption = "Insufficient Access Level.";
inline constexpr std::string_view kFormRefusal = "This user does not have access to the selected report type.";
inline constexpr std::string_view kFormRefusalCaption = "Insufficient Access Level";

// The USERFILE row of USERID (opening the file for the read when this thread has not); nullopt when the
// user has no row or it cannot be read.
std::optional<kesdata::USERFILE_Record> ReadCurrentUser();
// Whether the right byte at this record offset is granted.
bool HasRight(const kesdata::USERFILE_Record& user, int rightByte);

// False, after showing the wage-rate refusal naming the user, when the form is marked W and the user lacks
// the wage-rate right; true otherwise.
bool CheckWageRateRight(std::string_view procedure, const kesdata::USERFILE_Record& user);
// Clears `access` when the form has a right byte and the user lacks it; leaves it as it is otherwise.
void CheckFormAccess(std::string_view procedure, const kesdata::USERFILE_Record& user, rt::Byte& access);
// CheckFormAccess with the flag set first; shows the per-form refusal and answers false when it is cleared.
bool ConfirmFormAccess(std::string_view procedure, const kesdata::USERFILE_Record& user);
// Stores the form's sample value in DECIMALVARIABLE and calls its print-data export on this thread; for the
// change orders and subcontracts also clears REPORTFILTER. Forms without sample data get nothing.
void PrepareSamplePrintData(std::string_view procedure);

}  // namespace kesm2
