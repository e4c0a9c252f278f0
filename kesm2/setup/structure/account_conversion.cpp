// The lengthening of one account value.
#include "kesm2/setup/structure/account_conversion.h"

#include <algorithm>

#include "platform/runtime/core/str.h"

namespace kesm2 {

namespace {

constexpr std::size_t kWorkAccount = 12;

std::string cut(std::string s) {
  if (s.size() > kWorkAccount) s.resize(kWorkAccount);
  return s;
}

}  // namespace

std::string ConvertAccountNumber(std::string_view account, const AccountLengthening& rule) {
  const std::string_view number = rt::clipView(account.substr(0, std::min(account.size(), kWorkAccount)));
  const std::size_t length = static_cast<std::size_t>(rule.oldLength);
  for (const ExceptionEnding& row : rule.exceptions) {
    const std::string_view from = rt::clipView(row.EQFrom.view());
    if (from.size() > length || number.size() < length) continue;
    if (number.substr(length - from.size(), from.size()) != from) continue;
    // EQTo goes in with its trailing blanks, as the list holds it; the cut at 12 keeps the account's width.
    return cut(std::string(number.substr(0, length - from.size())) + std::string(row.EQTo.view()));
  }
  if (rule.atEnd) return cut(std::string(number) + rule.addedDigits);
  return cut(rule.addedDigits + std::string(number));
}

std::optional<std::string> lengthenedField(std::string_view value, int width, FieldTest test,
                                           const AccountLengthening& rule) {
  const std::string_view v = rt::clipView(value);
  if (static_cast<int>(v.size()) != rule.oldLength) return std::nullopt;
  if (test == FieldTest::Distribute && v == "Distribute") return std::nullopt;
  if (test == FieldTest::CostCode && rule.costCodeLength >= 0 &&
      static_cast<std::size_t>(rule.costCodeLength) < value.size() &&
      std::string_view("LMSEGB").find(value[static_cast<std::size_t>(rule.costCodeLength)]) != std::string_view::npos)
    return std::nullopt;
  std::string converted = ConvertAccountNumber(v, rule);
  converted.resize(std::min<std::size_t>(converted.size(), static_cast<std::size_t>(width)));
  converted.resize(static_cast<std::size_t>(width), ' ');
  return converted;
}

std::string addedDigitsText(unsigned long number, int addedDigits) {
  const std::string digits = std::to_string(number);
  const int zeros = addedDigits - static_cast<int>(digits.size());
  return std::string(static_cast<std::size_t>(zeros > 0 ? zeros : 0), '0') + digits;
}

}  // namespace kesm2
