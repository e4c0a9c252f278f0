// The names of an option window's description: a SYSTEMS field, a window value, or a control's equate
// ("?Sheet", a group, a side button), with their equates, references and groups; the options the window
// logs in their order; and the check of a description.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "kesm2/setup/options/option_form.h"
#include "platform/kesdata/files/systems.h"
#include "platform/runtime/core/record.h"
#include "platform/runtime/core/str.h"

namespace kesm2 {

// A window value's text: as wide as the widest the windows keep (a receipt message of 1000 characters).
using OptionValueText = rt::Str<1000>;

class OptionNames {
 public:
  explicit OptionNames(const OptionWindow& window) : window_(window) {}

  bool isField(std::string_view name) const;   // a SYSTEMS field
  bool isValue(std::string_view name) const;   // a window value
  bool isText(std::string_view name) const;    // a text field (window values are texts)
  // "?SYS:" + field, "?" + value, or the equate itself.
  std::string equate(std::string_view name) const;
  // A field of the calling thread's SYSTEMS buffer, or a value held in `values`.
  rt::FieldRef ref(std::string_view name, std::map<std::string, OptionValueText, std::less<>>& values) const;
  // A field of `record` (a record other than the buffer).
  rt::FieldRef fieldIn(std::string_view name, kesdata::SYSTEMS_Record& record) const;
  // The group whose members name it, or nullptr.
  const OptionGroup* groupOf(std::string_view name) const;
  // Whether a value holds a text: compared without trailing blanks, or by value when both are numbers.
  static bool holds(const rt::FieldRef& value, std::string_view is);

 private:
  const OptionWindow& window_;
};

// The choice a value holds: a number by its value; a text by its code, or by the first letter of the
// choice's text when it has no code; a window value (a text) without codes by its number. nullptr: none.
const Choice* choiceHeld(const rt::FieldRef& value, std::span<const Choice> choices);
const Choice* choiceHeld(std::string_view text, bool isText, std::span<const Choice> choices);

// The options the OK logs: the fields logged as something, in their order, then the window's list.
std::vector<LoggedOption> loggedOptions(const OptionWindow& window);

}  // namespace kesm2
