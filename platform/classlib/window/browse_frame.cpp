// The browse frame: a list window built and wired from its description.
#include "platform/classlib/window/browse_frame.h"

#include <algorithm>

#include "platform/runtime/window/keys.h"

namespace abc {

void BuildBrowseControls(rt::Window& window, const BrowseDescription& browse) {
  CheckDescription(browse);
  if (!browse.sheet.empty()) {
    // The sheet's number is kept because each tab is added with it as parent; with no sheet named,
    // no tabs are made either.
    const int sheet = window.add(rt::ControlKind::Sheet, std::string(browse.sheet)).number();
    // Tab n has to stand for order n, since TakeEvent hands the sheet's selected number to SetSort
    // as the order's number. Orders without a tab therefore belong after those with one.
    for (const BrowseOrder& o : browse.orders)
      if (!o.tab.empty()) window.add(rt::ControlKind::Tab, std::string(o.tab), std::string(o.tabCaption), sheet);
  }
  window.add(rt::ControlKind::List, std::string(browse.list)).setFormat(ListFormat(browse.columns));
  for (const ButtonDescription& b : browse.buttons)
    window.add(rt::ControlKind::Button, std::string(b.equate), std::string(b.caption)).icon = std::string(b.icon);
}

// The frame holds references to all three objects, so they must outlive it.
BrowseFrame::BrowseFrame(WindowManager& window, const BrowseDescription& description, BrowseClass& browse,
                         rt::FieldRef rangeValue)
    : wm_(window), description_(description), browse_(browse) {
  CheckDescription(description);
  for (const BrowseColumn& c : description.columns)
    if (!c.field.empty()) browse.AddField(c.field, std::string(c.header), std::string(c.picture));
  // AddLocator and AddRange are given no order number, so they directly follow the AddSortOrder
  // call they belong to.
  for (const BrowseOrder& o : description.orders) {
    browse.AddSortOrder(o.key);
    if (o.locator != LocatorKind::None) browse.AddLocator(o.locator, std::string(o.locatorEntry));
    // Without a valid range value the order is still added, but unrestricted.
    if (!o.rangeField.empty() && rangeValue.valid()) browse.AddRange(o.rangeField, rangeValue);
  }
  if (rangeValue.valid()) browse.AddResetField(rangeValue);
  if (description.oddRowColor != -1) browse.SetOddRowColor(description.oddRowColor);
  if (description.headerSort) browse.SetHeaderSort(true, std::string(description.name));
  if (const ButtonDescription* select = button(ButtonRole::Select)) browse.SetSelectControl(std::string(select->equate));
  if (description.form) window.SetProcedure(description.formNumber, description.form);
  // A format the window's list already has is kept; only an empty one is made from the columns.
  if (rt::Control* list = window.Win().find(description.list); list && list->format().empty())
    list->setFormat(ListFormat(description.columns));
  window.AddItem(*this);
}

// Answers the first button with the role, as a pointer to the description's own entry, or null
// when there is none.
const ButtonDescription* BrowseFrame::button(ButtonRole role) const {
  for (const ButtonDescription& b : description_.buttons)
    if (b.role == role) return &b;
  return nullptr;
}

void BrowseFrame::Opened() {
  // Returning here leaves the browse without update controls from this frame.
  if (!description_.form || wm_.Request == ViewRecord) return;
  auto equate = [this](ButtonRole role) {
    const ButtonDescription* b = button(role);
    return b ? std::string(b->equate) : std::string();
  };
  browse_.SetUpdateControls(equate(ButtonRole::Insert), equate(ButtonRole::Change), equate(ButtonRole::Delete),
                            description_.formNumber);
}

void BrowseFrame::SetAlerts() {
  if (description_.insertKey) wm_.Win().alert(rt::key::Insert);
}

int BrowseFrame::TakeEvent() {
  const rt::Event& e = wm_.Event();
  // With control 0 the key belongs to the window as a whole. It is answered with LevelNotify even
  // when no Insert button is found to post to.
  if (description_.insertKey && e.is(rt::ev::AlertKey) && e.keyCode == rt::key::Insert && e.control == 0) {
    if (const ButtonDescription* insert = button(ButtonRole::Insert); insert && wm_.Win().find(insert->equate))
      wm_.Win().post(rt::ev::Accepted, insert->equate);
    return LevelNotify;
  }
  // Past this point the event belongs to a control, so the equates can be compared.
  if (e.control == 0) return LevelBenign;
  if (e.is(rt::ev::Accepted)) {
    if (const ButtonDescription* close = button(ButtonRole::Close); close && e.on(close->equate))
      wm_.Win().post(rt::ev::CloseWindow);
  } else if (e.is(rt::ev::NewSelection) && !description_.sheet.empty() && e.on(description_.sheet)) {
    // A selection of 0 becomes order 1, as orders count from 1. Passing false means that choosing
    // the tab of the active order does not read the rows again.
    browse_.SetSort(std::max(1, wm_.Win().control(description_.sheet).selected), false);
  }
  return LevelBenign;
}

}  // namespace abc
