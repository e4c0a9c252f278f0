// A script's globals and the run's user, judged and set one way (script_globals.h).
#include "platform/runtime/exports/script_globals.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/core/entry_number.h"
#include "platform/runtime/core/nearest.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/window/hooks.h"
#include "platform/runtime/window/operator.h"

namespace rt {

namespace {

using json = nlohmann::json;

constexpr std::string_view kRunUser = "USERID";

std::string unknownGlobal(std::string_view name) {
  std::string why = "the script sets the global " + std::string(name) + ", which this program does not have";
  const auto near = nearestNames(name, scriptGlobalNames());
  if (!near.empty()) why += " (did you mean " + joinNames(near, " or ") + "?)";
  return why;
}

// Whether the global is the run's user, whichever spelling of its name found it.
bool isRunUser(const FieldRef& global) {
  const FieldRef user = findScriptGlobal(kRunUser);
  return user.valid() && user.address() == global.address();
}

EntryBounds boundsOf(const FieldRef& global) {
  return entryBounds(global.type(), global.width(), global.places(), {});
}

// What a global of this type takes, as a refusal says it: "a whole number from 0 to 255".
std::string valuesTaken(const FieldRef& global) {
  if (global.isText())
    return "text of at most " + std::to_string(global.width()) + (global.width() == 1 ? " character" : " characters");
  const EntryBounds b = boundsOf(global);
  const std::string range = "from " + b.low.toString() + " to " + b.high.toString();
  if (b.places == 0) {
    std::string whole = "a whole number " + range;
    if (global.type() == TypeCode::BYTE) whole += " (true and false are 1 and 0)";
    return whole;
  }
  return "a number " + range + " with at most " + std::to_string(b.places) + " decimal places";
}

// The value as the script wrote it, cut short when it is long.
std::string shown(const json& value) {
  constexpr long kShown = 40;
  const std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  if (charCount(text) <= static_cast<std::size_t>(kShown)) return text;
  return sub(text, 1, kShown) + "...";
}

// Digits alone, after a minus sign or none.
bool wholeNumberText(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The value as the global keeps it (its text, a number's plain digits), or nothing when it cannot hold it.
std::optional<std::string> heldValue(const FieldRef& global, const json& value) {
  if (global.isText()) {
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    if (charCount(clipView(text)) > static_cast<std::size_t>(global.width())) return std::nullopt;
    return text;
  }
  if (value.is_boolean()) {
    if (global.type() != TypeCode::BYTE) return std::nullopt;
    return value.get<bool>() ? "1" : "0";
  }
  // A whole number written as text ("4", as scripts kept by users write their numbers) is that number; no
  // other text is one.
  if (value.is_string() && !wholeNumberText(value.get_ref<const std::string&>())) return std::nullopt;
  if (!value.is_number() && !value.is_string()) return std::nullopt;
  // The number as JSON writes it: an integer's exact digits, a fraction's shortest digits, an exponent
  // (which no global takes) as such.
  const EntryNumber read = readEntryNumber(value.is_string() ? value.get<std::string>() : value.dump(), {}, boundsOf(global));
  if (!read.ok()) return std::nullopt;
  return read.value.toString();
}

// "" when the global can hold the value; else the refusal, after `lead` (who gives the value).
std::string cannotHold(const std::string& lead, std::string_view name, const FieldRef& global, const json& value) {
  if (heldValue(global, value)) return "";
  std::string why = lead + ", which it cannot hold: " + std::string(name) + " takes " + valuesTaken(global);
  if (global.isText() && !value.is_string()) why += ", in quotes";
  if (!global.isText() && value.is_string()) why += ", written without quotes (a whole number may be written in them)";
  return why;
}

void assign(FieldRef global, const json& value) { global.setText(*heldValue(global, value)); }

}  // namespace

std::string scriptGlobalRefusal(std::string_view name, const json& value) {
  const FieldRef global = findScriptGlobal(name);
  if (!global.valid()) return unknownGlobal(name);
  if (isRunUser(global))
    return "the script sets the global " + std::string(name) +
           ", which a script does not set: the run's user is the script's \"user\" (or --user), one of the data "
           "set's users";
  return cannotHold("the script sets the global " + std::string(name) + " to " + shown(value), name, global, value);
}

void setScriptGlobal(std::string_view name, const json& value) {
  if (const std::string refusal = scriptGlobalRefusal(name, value); !refusal.empty()) throw ScriptFailure(refusal);
  assign(findScriptGlobal(name), value);
}

std::string runUserRefusal(const std::string& user) {
  const FieldRef global = findScriptGlobal(kRunUser);
  if (!global.valid()) return "the run has a user, but this program has no global " + std::string(kRunUser) + " to hold it";
  return cannotHold("the run's user is " + shown(json(user)), kRunUser, global, json(user));
}

void setRunUser(const std::string& user) {
  if (const std::string refusal = runUserRefusal(user); !refusal.empty()) throw ScriptFailure(refusal);
  assign(findScriptGlobal(kRunUser), json(user));
}

}  // namespace rt
