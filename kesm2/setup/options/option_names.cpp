// Names of option window descriptions, the options they log and the start-up check of a description.
#include "kesm2/setup/options/option_names.h"

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/classlib/window/descriptions.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/systems.h"

namespace kesm2 {

namespace {

// The field a name stands for: the name itself, or the field of a further entry on it ("MerchantNo:2").
const rt::FieldInfo* systemsField(std::string_view name) {
  // Strips an entry number only when something follows the last colon and all of it is digits:
  // "MerchantNo:2" is looked up as "MerchantNo", while "X:" and "X:Y" are looked up as they stand.
  if (const auto colon = name.rfind(':'); colon != std::string_view::npos && colon + 1 < name.size() &&
                                          name.find_first_not_of("0123456789", colon + 1) == std::string_view::npos)
    name = name.substr(0, colon);
  return kesdata::SYSTEMS_DECL.layout.find(name);
}

// Does not return, so the first fault ends a check and the code after a call may rely on the
// tested condition.
[[noreturn]] void fault(const OptionWindow& w, const std::string& why) {
  throw std::invalid_argument("option window " + std::string(w.procedure) + ": " + why);
}

}  // namespace

// The leading "?" marks an equate and is turned away before the lookup, so an equate is not taken
// for a field.
bool OptionNames::isField(std::string_view name) const { return !name.starts_with('?') && systemsField(name); }

bool OptionNames::isValue(std::string_view name) const {
  for (const OptionValue& v : window_.values)
    if (v.name == name) return true;
  return false;
}

// A window value is tried first, so it hides a SYSTEMS field of the same name, as it also does in
// equate and ref. An unknown name gives false.
bool OptionNames::isText(std::string_view name) const {
  if (isValue(name)) return true;
  const rt::FieldInfo* f = systemsField(name);
  return f && (f->type == rt::TypeCode::STRING || f->type == rt::TypeCode::CSTRING);
}

// An entry number stays in the equate: "MerchantNo" and "MerchantNo:2" share one field but become
// "?SYS:MerchantNo" and "?SYS:MerchantNo:2", two controls. The name is not checked here, so an
// unknown one still gets a "?SYS:" equate.
std::string OptionNames::equate(std::string_view name) const {
  if (name.starts_with('?')) return std::string(name);
  if (isValue(name)) return "?" + std::string(name);
  return "?SYS:" + std::string(name);
}

rt::FieldRef OptionNames::ref(std::string_view name, std::map<std::string, OptionValueText, std::less<>>& values) const {
  // The subscript adds an empty text on the first request for a value. A std::map leaves its
  // elements in place when others are added, so texts handed out earlier do not move.
  if (isValue(name)) return rt::ref(values[std::string(name)]);
  const rt::FieldInfo* f = systemsField(name);
  if (!f) throw std::logic_error("SYSTEMS has no field " + std::string(name));
  return rt::FieldRef(*f, kesdata::SYSTEMS_DECL.buffer());
}

// Window values are not consulted, so the name of a value that is no SYSTEMS field throws here,
// unlike in ref. The reference is built on the address of record, which must outlive it.
rt::FieldRef OptionNames::fieldIn(std::string_view name, kesdata::SYSTEMS_Record& record) const {
  const rt::FieldInfo* f = systemsField(name);
  if (!f) throw std::logic_error("SYSTEMS has no field " + std::string(name));
  return rt::FieldRef(*f, &record);
}

// The first group in description order wins; CheckOptionWindow refuses a control that is in two
// groups, so a checked description has no second one. The pointer leads into the description
// itself.
const OptionGroup* OptionNames::groupOf(std::string_view name) const {
  for (const OptionGroup& g : window_.groups)
    for (std::string_view m : g.members)
      if (m == name) return &g;
  return nullptr;
}

bool OptionNames::holds(const rt::FieldRef& value, std::string_view is) {
  const std::string text = value.text();
  // A field that is not text compares by number when the wanted text parses, so 1 holds "1.00";
  // otherwise both are compared as texts. A text field skips this, and "01" does not hold "1".
  if (!value.isText()) {
    auto wanted = rt::Decimal::parse(rt::clipView(is));
    if (wanted) return value.number() == *wanted;
  }
  return rt::clipView(text) == rt::clipView(is);
}

const Choice* choiceHeld(std::string_view text, bool isText, std::span<const Choice> choices) {
  const std::string_view clipped = rt::clipView(text);
  const auto number = rt::Decimal::parse(clipped);
  for (const Choice& ch : choices) {
    // Each choice picks its own test: its code if it has one, else the first letter for a text
    // that is no number, else the value. Without codes, "N" finds the choice "Net 30" but "Net"
    // does not, since the whole held text is set against one letter; "2" finds the choice with
    // value 2. The empty test keeps a blank text from matching a choice whose text is empty.
    if (!ch.code.empty() ? clipped == ch.code
        : isText && !number ? !clipped.empty() && ch.text.substr(0, 1) == clipped
                            : number && *number == rt::Decimal(ch.value))
      return &ch;
  }
  return nullptr;
}

const Choice* choiceHeld(const rt::FieldRef& value, std::span<const Choice> choices) {
  return choiceHeld(value.text(), value.isText(), choices);
}

std::vector<LoggedOption> loggedOptions(const OptionWindow& window) {
  std::vector<LoggedOption> out;
  for (const OptionField& f : window.fields) {
    // A field with a detail function is logged even when its form is None; it takes the lack of
    // both to leave it out.
    if (f.logAs.form == DetailForm::None && !f.logAs.detail) continue;
    // An empty caption or choice list in logAs falls back to the field's own. The initialisers go
    // by position, so their order must follow the members of LoggedOption.
    out.push_back(LoggedOption{f.field, f.logAs.form, f.logAs.caption.empty() ? f.caption : f.logAs.caption,
                               f.logAs.style, f.logAs.choices.empty() ? f.choices : f.logAs.choices, f.logAs.detail,
                               f.logAs.captionFrom, f.logAs.otherwise});
  }
  out.insert(out.end(), window.logged.begin(), window.logged.end());
  return out;
}

// Throws at the first fault. The name sets are filled before the parts that refer to them are
// checked: tabs and groups before placements, controls before groups, rules and the private label.
void CheckOptionWindow(const OptionWindow& w) {
  const OptionNames names(w);
  auto known = [&](std::string_view name) { return names.isField(name) || names.isValue(name); };
  std::set<std::string_view> holders;  // tabs and groups
  for (const OptionTab& t : w.tabs) holders.insert(t.equate);
  for (const OptionGroup& g : w.groups) holders.insert(g.equate);
  // An empty tab name means the control sits on no tab and passes. Groups count as holders too, so
  // a control may be placed on a group.
  auto placed = [&](std::string_view what, std::string_view tab) {
    if (!tab.empty() && !holders.count(tab)) fault(w, std::string(what) + " sits on " + std::string(tab) + ", which the window does not have");
  };
  // One set for fields and buttons, so a button cannot repeat a field's name either. "MerchantNo"
  // and "MerchantNo:2" are two different controls here.
  std::set<std::string_view> controls;
  for (const OptionField& f : w.fields) {
    if (!known(f.field)) fault(w, "SYSTEMS declares no field " + std::string(f.field) + " and the window has no value of that name");
    if (!controls.insert(f.field).second) fault(w, "the control " + std::string(f.field) + " is described twice");
    placed(f.field, f.tab);
  }
  for (const OptionButton& b : w.buttons) {
    if (!controls.insert(b.equate).second) fault(w, "the control " + std::string(b.equate) + " is described twice");
    placed(b.equate, b.tab);
  }
  std::map<std::string_view, std::string_view> groupOf;
  for (const OptionGroup& g : w.groups) {
    placed(g.equate, g.tab);
    for (std::string_view m : g.members) {
      if (!controls.count(m)) fault(w, "the group " + std::string(g.equate) + " names " + std::string(m) + ", which the window does not have");
      // emplace leaves an existing entry alone, so at->second still names the group that claimed
      // the control first. A member listed twice in one group is refused as well.
      auto [at, fresh] = groupOf.emplace(m, g.equate);
      if (!fresh) fault(w, "the control " + std::string(m) + " is in two groups, " + std::string(at->second) + " and " + std::string(g.equate));
    }
  }
  for (const OptionTab& t : w.tabs) {
    bool filled = false;
    for (const OptionField& f : w.fields) filled = filled || f.tab == t.equate;
    for (const OptionButton& b : w.buttons) filled = filled || b.tab == t.equate;
    // A group fills its tab only when it has members; an empty group alone leaves the tab without
    // a control.
    for (const OptionGroup& g : w.groups) filled = filled || (g.tab == t.equate && !g.members.empty());
    if (!filled) fault(w, "the tab " + std::string(t.equate) + " holds no control");
  }
  // What a rule follows must be a field or value, as it needs something to read; its targets may
  // be controls, tabs or groups.
  for (const OptionRule& r : w.rules) {
    if (!known(r.when)) fault(w, "a rule follows " + std::string(r.when) + ", which is neither a field nor a value");
    for (std::string_view t : r.targets)
      if (!controls.count(t) && !holders.count(t)) fault(w, "a rule names " + std::string(t) + ", which the window does not have");
  }
  for (const LoggedOption& o : w.logged) {
    if (!known(o.field)) fault(w, "the log names " + std::string(o.field) + ", which is neither a field nor a value");
    if (!o.captionFrom.from.empty() && !known(o.captionFrom.from))
      fault(w, "a caption is built from " + std::string(o.captionFrom.from) + ", which is neither a field nor a value");
  }
  auto builtFromKnown = [&](const BuiltText& b) {
    if (!b.from.empty() && !known(b.from))
      fault(w, "a caption is built from " + std::string(b.from) + ", which is neither a field nor a value");
  };
  for (const OptionField& f : w.fields) {
    builtFromKnown(f.captionFrom);
    builtFromKnown(f.logAs.captionFrom);
    // Searched among the tabs alone, because holders also contains groups and would let a group's
    // equate through.
    if (!f.tabKeySelects.empty() && !std::any_of(w.tabs.begin(), w.tabs.end(), [&](const OptionTab& t) { return t.equate == f.tabKeySelects; }))
      fault(w, "Tab in " + std::string(f.field) + " selects " + std::string(f.tabKeySelects) + ", which the window does not have");
  }
  for (const OptionButton& b : w.buttons) {
    builtFromKnown(b.captionFrom);
    if (!b.tabKeySelects.empty() && !std::any_of(w.tabs.begin(), w.tabs.end(), [&](const OptionTab& t) { return t.equate == b.tabKeySelects; }))
      fault(w, "Tab on " + std::string(b.equate) + " selects " + std::string(b.tabKeySelects) + ", which the window does not have");
  }
  for (const OptionValue& v : w.values) builtFromKnown(v.builtFrom);
  for (const PackedFlag& p : w.packedFlags) {
    // Must come before the flag test below, which dereferences systemsField: once this passes, the
    // lookup cannot be null.
    if (!names.isValue(p.value) || !names.isField(p.field))
      fault(w, "the packed flag " + std::string(p.value) + " of " + std::string(p.field) + " is not a window value of a SYSTEMS field");
    // Another station's tick of one box and the user's of another are both kept only in a byte whose bits
    // the company record takes one by one.
    if (!rt::isFlagField(kesdata::companyFlagFields(), *systemsField(p.field)))
      fault(w, "the packed flag " + std::string(p.value) + " is a bit of " + std::string(p.field) +
                   ", which the company record does not keep as flags");
  }
  for (std::string_view name : w.privateLabel.hidden)
    if (!controls.count(name) && !holders.count(name))
      fault(w, "the private label hides " + std::string(name) + ", which the window does not have");
  // Only a control can be moved, while the hidden names above may also be tabs or groups.
  for (const PlacedRow& row : w.privateLabel.rows)
    if (!controls.count(row.name)) fault(w, "the private label moves " + std::string(row.name) + ", which the window does not have");
}

namespace {

std::vector<OptionWindowDescription>& optionWindows() {
  // Built on first use, so windows registered by static objects in other source files find the
  // list ready whatever the order of their initialisation.
  static std::vector<OptionWindowDescription> windows;
  return windows;
}

// Calls each registered function for its description at check time, so windows registered after
// the first are covered too.
void checkOptionWindows() {
  for (OptionWindowDescription window : optionWindows()) CheckOptionWindow(window());
}

}  // namespace

RegisterOptionWindow::RegisterOptionWindow(OptionWindowDescription window) {
  // One start-up check for them all, registered with the first.
  if (optionWindows().empty()) static_cast<void>(abc::DescribedWindow({}, checkOptionWindows));
  // Added after the test for an empty list; added before it, the list would never be empty there
  // and the check would not be registered.
  optionWindows().push_back(window);
}

const std::vector<OptionWindowDescription>& registeredOptionWindows() { return optionWindows(); }

}  // namespace kesm2
