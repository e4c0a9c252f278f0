// UpdateDirectDepositSettings: the cash account from which direct deposits are paid, the employees paid
// by direct deposit (listed, added, changed through the payroll module's direct-deposit window) and the
// bank details of the checking accounts (through the ledger module's bank form).
//
// The window works on a company record of its own: the calling thread's SYSTEMS buffer (an option window
// that opened it, with its unsaved edits) is kept and put back when it closes. OK rewrites the record with
// the cash account and hands the account to the kept buffer too, so that the caller's own OK keeps it;
// the close box writes nothing. A rewrite that fails (of the record or of an employee) is shown.
#pragma once
#include <string>
#include <string_view>

namespace kesm2 {

// UPDATEDIRECTDEPOSITSETTINGS@F.
void UpdateDirectDepositSettings();

// The name an employee is listed under: "Last, First Middle." when the full name begins with the first
// name, a blank and the middle initial with a period; otherwise "Last, " and the part of the full name
// before the last name (searched from its second character; none when it does not occur there).
std::string directDepositName(std::string_view first, std::string_view middle, std::string_view last,
                              std::string_view full);

}  // namespace kesm2
