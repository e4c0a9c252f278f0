// Browse and form descriptions: titles by request, the list format of the columns, and the checks.
#include "platform/classlib/window/descriptions.h"

#include <functional>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/classlib/window/globals.h"

namespace abc {

namespace {

// Turns browse and form descriptions into titles, list formats and control equates, and rejects a
// description that contradicts itself or its file. Both CheckDescription overloads throw at the
// first fault, so later faults show only once the earlier one is gone. DescribedWindow objects
// merely queue a check in the list that registered() returns, and CheckDescriptions runs the queue
// later. The form check takes its equates from FormEquate, as the form frame does, so both work
// with the same strings.
[[noreturn]] void fault(std::string_view window, const std::string& why) {
  throw std::invalid_argument("window description " + std::string(window) + ": " + why);
}

void checkField(std::string_view window, const rt::FileDecl& file, std::string_view field) {
  if (!file.layout.find(field)) fault(window, std::string(file.label) + " declares no field " + std::string(field));
}

// The function-local static is built on the first call, so DescribedWindow objects in other source
// files can register during static initialisation, whatever order those files start in.
std::vector<std::function<void()>>& registered() {
  static std::vector<std::function<void()>> checks;
  return checks;
}

}  // namespace

std::string_view TitleByRequest(const RequestTitles& titles, int request) {
  switch (request) {
    case InsertRecord: return titles.insert;
    case ChangeRecord: return titles.change;
    case DeleteRecord: return titles.del;
    case ViewRecord: return titles.view;
    // SelectRecord, ProcessRecord and unknown codes end here with an empty title.
    default: return {};
  }
}

std::string ListFormat(std::span<const BrowseColumn> columns) {
  std::string format;
  for (const BrowseColumn& c : columns) {
    format += std::to_string(c.width);
    format += c.style;
    // Width 40, style "D(12)|M*", header "Price", header style "C" and picture "@n-9.2" give
    // "40D(12)|M*~Price~C@n-9.2@". Without a header, the tildes and the header style both drop
    // out.
    if (!c.header.empty()) format += "~" + std::string(c.header) + "~" + std::string(c.headerStyle);
    format += c.picture;
    format += "@";
  }
  return format;
}

std::string FormEquate(const FormDescription& form, const FormControl& control) {
  if (control.name.starts_with('?')) return std::string(control.name);
  // The control's own file wins over the form's. One of the two must be non-null, which is why
  // CheckDescription tests form.file before it calls this.
  const rt::FileDecl& file = control.file ? *control.file : *form.file;
  return "?" + std::string(file.prefix) + ":" + std::string(control.name);
}

void CheckDescription(const BrowseDescription& browse) {
  if (!browse.file) fault(browse.name, "no file");
  const rt::FileDecl& file = *browse.file;
  for (const BrowseColumn& c : browse.columns)
    if (!c.field.empty()) checkField(browse.name, file, c.field);
  for (const BrowseOrder& o : browse.orders) {
    bool found = false;
    for (const rt::KeyDecl& k : file.keys) found = found || k.name == o.key;
    if (!found) fault(browse.name, std::string(file.label) + " declares no key " + std::string(o.key));
    if (!o.rangeField.empty()) checkField(browse.name, file, o.rangeField);
    if (!o.tab.empty() && browse.sheet.empty()) fault(browse.name, "the tab " + std::string(o.tab) + " has no sheet");
  }
  // Seeding the set with the list's equate makes a button that reuses it fail as a duplicate.
  std::set<std::string_view> equates{browse.list};
  for (const ButtonDescription& b : browse.buttons)
    if (!equates.insert(b.equate).second) fault(browse.name, "the control " + std::string(b.equate) + " is named twice");
}

void CheckDescription(const FormDescription& form) {
  if (!form.file) fault(form.name, "no file");
  std::set<std::string> equates;
  std::set<std::string_view> holders;   // groups, sheets and tabs seen so far
  std::set<std::string_view> filled;    // those that hold a control
  // One pass in window order: a control joins `holders` only after its own `in` has been tested,
  // so it can sit neither in itself nor in a later control.
  for (const FormControl& c : form.controls) {
    if (!c.name.starts_with('?')) checkField(form.name, c.file ? *c.file : *form.file, c.name);
    const std::string equate = FormEquate(form, c);
    if (!c.prompt.empty() && !equates.insert(equate + ":Prompt").second)
      fault(form.name, "the control " + equate + ":Prompt is named twice");
    if (!equates.insert(equate).second) fault(form.name, "the control " + equate + " is named twice");
    if (!c.in.empty()) {
      if (!holders.count(c.in)) fault(form.name, "the control " + equate + " sits in " + std::string(c.in) + ", which is not before it");
      filled.insert(c.in);
    }
    if (c.kind == rt::ControlKind::Group || c.kind == rt::ControlKind::Sheet || c.kind == rt::ControlKind::Tab ||
        c.kind == rt::ControlKind::Option) {
      // A holder bound to a field (an option box of a field's values) is named by its equate.
      holders.insert(c.name);
      // The view must refer to the string stored in `equates`, whose nodes stay in place as the
      // set grows; a view of the local `equate` would dangle after this iteration.
      if (!c.name.starts_with('?')) holders.insert(*equates.find(equate));
    }
  }
  // A tab's controls come after it, so whether it is empty is known only once the whole list has
  // been read.
  for (const FormControl& c : form.controls)
    if (c.kind == rt::ControlKind::Tab && !filled.count(c.name)) fault(form.name, "the tab " + std::string(c.name) + " holds no control");
  // Run after the first pass so that F2 may name a later control. The button set joins `equates`
  // only below, so naming one of its buttons does not satisfy this test.
  for (const FormControl& c : form.controls)
    if (!c.f2.empty() && !equates.count(std::string(c.f2)))
      fault(form.name, "F2 in " + FormEquate(form, c) + " presses " + std::string(c.f2) + ", which the form does not have");
  for (const ButtonDescription& b : form.buttons)
    if (!equates.insert(std::string(b.equate)).second) fault(form.name, "the control " + std::string(b.equate) + " is named twice");
}

// The lambda holds a reference, so the description must still exist when CheckDescriptions runs.
DescribedWindow::DescribedWindow(const BrowseDescription& browse) {
  registered().push_back([&browse] { CheckDescription(browse); });
}

DescribedWindow::DescribedWindow(const FormDescription& form) {
  registered().push_back([&form] { CheckDescription(form); });
}

DescribedWindow::DescribedWindow(std::string_view, void (*check)()) { registered().push_back(check); }

void CheckDescriptions() {
  for (const auto& check : registered()) check();
}

}  // namespace abc
