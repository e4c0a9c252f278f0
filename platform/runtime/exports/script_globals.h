// The globals a run's script sets by name ({"globals": {"NAME": value}}), and the run's user in USERID: the
// one way either reaches a global, so that every value is judged by the same rule.
//
// - A name the program does not have is refused with the nearest names.
// - A value is kept exactly or refused whole, never wrapped, rounded or cut: a number global takes a JSON
//   number its type holds (a BYTE's 0 to 255, a ULONG's 0 to 4294967295, a DECIMAL's digits and places;
//   a whole number for the integer types), or a whole number its type holds written as text, digits alone
//   after a minus sign or none ("4", as scripts kept by users write them), and a BYTE takes true and false
//   as 1 and 0; a text global takes a JSON string of at most its width in characters (blanks after the text
//   are its padding, and do not count). Any other text for a number ("1.5", " 4", "+4", "four"), a number
//   for a text, null, a fraction for a whole number are refused.
//   The refusal names the global and the values it takes.
// - USERID is the run's user, admitted by the data set (the script's "user" or the command line's
//   --user): a script's globals never set it, under any spelling of its name.
#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace rt {

// "" when a script may set the global `name` to `value`; else why not, in words for the script's writer.
std::string scriptGlobalRefusal(std::string_view name, const nlohmann::json& value);
// Sets the global as the script gives it; throws ScriptFailure with the refusal when refused.
void setScriptGlobal(std::string_view name, const nlohmann::json& value);

// "" when USERID can hold the run's user; else why not.
std::string runUserRefusal(const std::string& user);
// Sets USERID to the run's user; throws ScriptFailure with the refusal when refused.
void setRunUser(const std::string& user);

}  // namespace rt
