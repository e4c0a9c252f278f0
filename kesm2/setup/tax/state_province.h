// The fixed table of two-letter state and province codes with their names, and the code lists that the
// state forms offer.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kesm2::tax {

// The name of a code ("NT" -> "Northwest Terr."); nothing when the code is not in the table. Both letters
// must match as listed (upper case).
std::optional<std::string_view> stateProvinceName(std::string_view code);
// Rows in the table (66).
int stateProvinceCount();

// Whether the company's country is Canada: its first 15 characters are "Canada", trailing blanks aside.
bool isCanada(std::string_view country);
// The drop list of the state rate form: the 53 state codes, or the 13 province codes in Canada.
std::string stateCodeList(bool canada);
// The drop list of the ZIP-tax source form: all 66 codes in the form's own order.
std::string sourceStateCodeList();

}  // namespace kesm2::tax
