// What a spreadsheet application makes of a value shown under one of the runtime's display pictures: the
// number format that shows a number or a date as the picture does, and a day number as the application's
// date serial.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kits {

// The number format of a numeric (@N) or date (@D) picture: "#,##0.00" for "@n-21.2", "m/dd/yy" for "@d1";
// empty for any other picture (its values stay as they are typed).
std::string numberFormatOfPicture(std::string_view picture);

// The application's serial of a day number (days since 28 December 1800): 1 is 1 January 1900, and the
// application counts a 29 February 1900 that never was. nullopt for a day before 1900.
std::optional<long> dateSerial(long dayNumber);

}  // namespace kits
