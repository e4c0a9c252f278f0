// The text-case choice of a form field ("DEF" as typed, "CAP" capitalised words, "UPR" upper case) and the
// pop-up menu that changes it.
#pragma once
#include <string>
#include <string_view>

namespace kesm2::tax {

// The choice in force: the stored one when it is one of the three, else the field's own setting.
std::string resolveTextCase(std::string_view stored, bool fieldUpper, bool fieldCapitalised);
// The menu "small text|Capitalized Text|ALL CAPS" with a bullet and a blank before the present choice and
// three blanks before the others (the bullet written as UTF-8).
std::string textCaseMenu(std::string_view present);
// The choice of a menu item (1 "DEF", 2 "CAP", 3 "UPR"); empty for any other item.
std::string textCaseOfItem(int item);

}  // namespace kesm2::tax
