// The refusal of a save over a changed record (record_refusal.h).
#include "platform/classlib/window/record_refusal.h"

#include <algorithm>

#include "platform/classlib/files/errorclass.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/after_transaction.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/entry_rule.h"
#include "platform/runtime/window/window.h"

namespace abc {

namespace {

// Whether the control shows the part: its variable lies in the part's field of `record`.
bool shows(const rt::Control& c, const rt::RecordPart& part, const void* record) {
  if (!c.use.valid()) return false;
  const auto* field = static_cast<const unsigned char*>(record) + part.field->offset;
  const auto* address = static_cast<const unsigned char*>(c.use.address());
  const std::size_t size = part.field->elemSize * static_cast<std::size_t>(std::max(part.field->dims, 1));
  return address >= field && address < field + size;
}

// The control's caption: a check box's, a radio button's or an option's own; else the prompt, or the check
// box whose value it shows, before it (back to the entry before it); else what messages call it.
std::string captionOf(const rt::Window& w, const rt::Control& c) {
  auto shown = [](const rt::Control& at) {
    std::string text = rt::trim(rt::shownCaption(at.text));
    if (text.ends_with(':')) text.pop_back();
    return text;
  };
  switch (c.kind()) {
    case rt::ControlKind::Check:
    case rt::ControlKind::Radio:
    case rt::ControlKind::Option:
      if (!rt::clipView(c.text).empty()) return shown(c);
      break;
    default:
      break;
  }
  if (!rt::clipView(c.name).empty()) return rt::trim(c.name);
  for (int n = c.number() - 1; n >= 1; --n) {
    const rt::Control& before = w.control(n);
    if (before.hidden) continue;
    const bool names = before.kind() == rt::ControlKind::Prompt || before.kind() == rt::ControlKind::Check;
    if (names && !rt::clipView(before.text).empty()) return shown(before);
    if (before.isEntryLike()) break;
  }
  return rt::entryName(w, c);
}

// Whether the control is on view: neither it nor what holds it (a group, a tab) is hidden.
bool onView(const rt::Window& w, const rt::Control& c) {
  for (const rt::Control* at = &c; at; at = at->parent ? &w.control(at->parent) : nullptr)
    if (at->hidden) return false;
  return true;
}

}  // namespace

std::string partCaption(const rt::RecordPart& part, const void* record) {
  // A control on view names it before one the window hides (of two entries over one field, the one its
  // rules show).
  const std::vector<rt::Window*>& open = rt::openWindows();
  for (const bool viewOnly : {true, false})
    for (auto w = open.rbegin(); w != open.rend(); ++w)
      for (const auto& c : (*w)->controls())
        if (shows(*c, part, record) && (!viewOnly || onView(**w, *c))) return captionOf(**w, *c);
  return {};
}

std::vector<std::string> partCaptions(const std::vector<rt::RecordPart>& parts, const void* record,
                                      const std::function<std::string(const rt::RecordPart&)>& fallback) {
  std::vector<std::string> captions;
  for (const rt::RecordPart& part : parts) {
    std::string named = partCaption(part, record);
    if (named.empty() && fallback) named = fallback(part);
    // A part the window shows nowhere (a total it works out and stores) is not named by its field's name,
    // a word the user never sees.
    if (!named.empty()) captions.push_back(named);
  }
  return captions;
}

std::string ownChangesKeptText(const std::vector<std::string>& captions) {
  std::string text(kOwnChangesKeptText);
  std::vector<std::string> named;
  for (const std::string& c : captions)
    if (std::find(named.begin(), named.end(), c) == named.end()) named.push_back(c);
  if (named.empty()) return text;
  text += "||" + std::string(kChangedBothWaysText);
  for (std::size_t i = 0; i < named.size(); ++i) text += (i ? ", " : "") + named[i];
  return text + ".";
}

void sayRecordChangedAndShown(const std::vector<std::string>& captions) {
  std::string text = std::string(ErrorClass::TemplateText(MsgRecordChanged)) + "||" + ownChangesKeptText(captions);
  rt::tellOutsideTransaction(
      [text = std::move(text)] { rt::message(text, kRecordNotUpdatedCaption, rt::icon::Exclamation); });
}

}  // namespace abc
