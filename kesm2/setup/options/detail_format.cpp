// The detail forms and number styles of the activity log.
#include "kesm2/setup/options/detail_format.h"

#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"

namespace kesm2 {

// The result is plain text that can go into a Change as oldText or newText; detailText formats no
// numbers itself.
std::string formatNumber(const rt::Decimal& value, NumberStyle style) {
  switch (style) {
    case NumberStyle::Plain: return value.toString();
    case NumberStyle::NoTrailingZeros: {
      std::string s = value.toString();
      // Only digits after a point may be dropped: without this test 30 would become 3. With it,
      // 8.50 becomes 8.5, and 5.00 shrinks to "5." before the bare point goes too.
      if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
      }
      return s;
    }
    case NumberStyle::Percent3: return rt::trim(rt::format(value, "@n8.3~%~"));
    case NumberStyle::Amount: return rt::trim(rt::format(value, "@n-15.2"));
  }
  return value.toString();
}

std::string cutDetail(std::string text) {
  // resize counts bytes, so the character limit is converted first: 100 two-byte characters keep
  // 200 bytes.
  text.resize(rt::byteOffset(text, kDetailWidth));  // the detail's width in characters
  return text;
}

std::string detailText(DetailForm form, std::string_view caption, const Change& c) {
  const std::string cap(caption);
  std::string text;
  const std::string oldClipped(rt::clipView(c.oldText)), newClipped(rt::clipView(c.newText));
  switch (form) {
    case DetailForm::None: return {};
    // The parentheses are needed because + binds tighter than ?:, and without them a switch turned
    // on would log no caption.
    case DetailForm::Switch: text = (c.switchOn ? "Turned on '" : "Turned off '") + cap + "'"; break;
    case DetailForm::SwitchUnquoted: text = (c.switchOn ? "Turned on " : "Turned off ") + cap; break;
    case DetailForm::ChangedTo: text = "Changed " + cap + " to '" + std::string(c.choice) + "'"; break;
    case DetailForm::SetTo: text = "Set " + cap + " to '" + std::string(c.choice) + "'"; break;
    case DetailForm::ChangedFromTo:
      text = "Changed " + cap + " from " + std::string(rt::clipView(c.oldText)) + " to " + std::string(c.newText);
      break;
    // The old value's padding counts towards the cut: with a 10-character caption and a
    // 60-character old value, 88 characters precede the new value, leaving room for 12.
    case DetailForm::ChangedFromToFullWidth:
      text = "Changed " + cap + " from " + std::string(c.oldText) + " to " + std::string(c.newText);
      break;
    case DetailForm::ChangedFromToQuoted:
      text = "Changed " + cap + " from '" + oldClipped + "' to '" + newClipped + "'";
      break;
    case DetailForm::SetValue: text = "Set " + cap + " to " + newClipped; break;
    case DetailForm::ChangedToValue: text = "Changed " + cap + " to " + newClipped; break;
    case DetailForm::CaptionChangedFromQuoted:
      text = cap + " changed from '" + oldClipped + "' to '" + newClipped + "'";
      break;
    case DetailForm::CaptionChangedFrom:
      text = cap + " changed from " + oldClipped + " to " + std::string(c.newText);
      break;
    case DetailForm::OwnTexts: text = std::string(c.choice); break;
    // The old account is not clipped, so its trailing blanks stay inside the brackets.
    case DetailForm::EquipmentAccount:
      text = cap + " account changed from (" + std::string(c.oldText) + ") " + std::string(c.newText);
      break;
  }
  // The cut falls on the finished sentence, so an overlong text loses its end, usually the new
  // value or closing quote.
  return cutDetail(std::move(text));
}

}  // namespace kesm2
