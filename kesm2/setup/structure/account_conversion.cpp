// The lengthening of one account value.
#include "kesm2/setup/structure/account_conversion.h"

#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"

namespace kesm2 {

namespace {

constexpr std::size_t kWorkAccount = 12;

// Lengths, endings and cuts count characters of the code page, as a STRING(n) holds them.
std::string cut(std::string_view s, std::size_t characters = kWorkAccount) { return rt::sub(s, 1, static_cast<long>(characters)); }

}  // namespace

std::string ConvertAccountNumber(std::string_view account, const AccountLengthening& rule) {
  const std::string number = rt::clip(cut(account));
  const std::size_t digits = rt::charCount(number);
  const std::size_t length = static_cast<std::size_t>(rule.oldLength);
  for (const ExceptionEnding& row : rule.exceptions) {
    const std::string_view from = rt::clipView(row.EQFrom.view());
    const std::size_t ending = rt::charCount(from);
    if (ending > length || digits < length) continue;
    if (rt::sub(number, static_cast<long>(length - ending) + 1, static_cast<long>(ending)) != from) continue;
    // EQTo goes in with its trailing blanks, as the list holds it; the cut at 12 keeps the account's width.
    return cut(cut(number, length - ending) + std::string(row.EQTo.view()));
  }
  if (rule.atEnd) return cut(number + rule.addedDigits);
  return cut(rule.addedDigits + number);
}

std::optional<std::string> lengthenedField(std::string_view value, int width, FieldTest test,
                                           const AccountLengthening& rule) {
  const std::string_view v = rt::clipView(value);
  if (static_cast<int>(rt::charCount(v)) != rule.oldLength) return std::nullopt;
  if (test == FieldTest::Distribute && v == "Distribute") return std::nullopt;
  if (test == FieldTest::CostCode && rule.costCodeLength >= 0) {
    const std::string letter = rt::sub(value, rule.costCodeLength + 1, 1);
    if (letter.size() == 1 && std::string_view("LMSEGB").find(letter[0]) != std::string_view::npos) return std::nullopt;
  }
  return rt::fitted(ConvertAccountNumber(v, rule), static_cast<std::size_t>(width));
}

std::string addedDigitsText(unsigned long number, int addedDigits) {
  const std::string digits = std::to_string(number);
  const int zeros = addedDigits - static_cast<int>(digits.size());
  return std::string(static_cast<std::size_t>(zeros > 0 ? zeros : 0), '0') + digits;
}

}  // namespace kesm2
