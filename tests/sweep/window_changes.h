// A user's changes of a window's own controls, as the window lets them be made: each entry shown and open
// to typing takes a text, a number, or (an account, whose lookup any other text would open) another account
// of the chart; each check box is turned over; each drop list and option group (when asked) takes another of
// its items.
#pragma once
#include <string>
#include <vector>

#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/window/operator.h"
#include "platform/runtime/window/window.h"

namespace sweep_support {

struct ChangeKinds {
  bool choices = false;  // drop lists and option groups too
};

inline std::vector<rt::UserAction> changesOf(const rt::Window& w, const std::vector<std::string>& accounts, ChangeKinds kinds = {}) {
  std::vector<rt::UserAction> changes;
  for (const auto& c : w.controls()) {
    if (c->hidden || c->disabled || c->readOnly || !c->use.valid()) continue;
    if (c->kind() == rt::ControlKind::Check) {
      changes.push_back({.kind = rt::UserAction::Kind::Check, .control = c->equate(), .on = !c->checked()});
      continue;
    }
    if (c->kind() == rt::ControlKind::DropList) {
      if (kinds.choices && c->rows.size() >= 2)
        changes.push_back({.kind = rt::UserAction::Kind::Select, .control = c->equate(), .row = c->selected == 1 ? 2 : 1});
      continue;
    }
    if (c->kind() == rt::ControlKind::Option) {
      if (!kinds.choices) continue;
      // Another of its radio buttons that the user may press.
      for (const auto& radio : w.controls())
        if (radio->kind() == rt::ControlKind::Radio && radio->parent == c->number() && !radio->hidden && !radio->disabled &&
            rt::clip(radio->value) != rt::clip(c->use.text())) {
          changes.push_back({.kind = rt::UserAction::Kind::Set, .control = c->equate(), .value = radio->value});
          break;
        }
      continue;
    }
    if (c->kind() != rt::ControlKind::Entry || c->password) continue;
    const std::string picture = rt::upper(c->picture);
    const std::string field = c->equate().substr(c->equate().rfind(':') + 1);
    const std::string now = rt::clip(c->use.text());
    std::string value;
    if (w.find("?Lookup" + field)) value = now == accounts.at(0) ? accounts.at(1) : accounts.at(0);
    else if (picture.starts_with("@N")) value = rt::trim(now) == "1" ? "2" : "1";
    else if (picture.empty() || picture.starts_with("@S")) value = rt::upper(now) == "ZQ" ? "ZR" : "ZQ";
    else continue;
    changes.push_back({.kind = rt::UserAction::Kind::Set, .control = c->equate(), .value = value});
  }
  return changes;
}

}  // namespace sweep_support
