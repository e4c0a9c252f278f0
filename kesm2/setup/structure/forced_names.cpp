// The check of forced values against the records they name (forced_names.h).
#include "kesm2/setup/structure/forced_names.h"

#include <vector>

#include "kesm2/frame/standard_warning.h"
#include "platform/kesdata/references.h"
#include "platform/runtime/core/record.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/held_values.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

// The value as the reference compares it: text without its trailing blanks, a number as its plain text.
std::string valueOf(const rt::FieldRef& f) { return f.isText() ? std::string(f.clipped()) : f.number().toString(); }

bool blank(const rt::FieldRef& f) { return f.isText() ? f.clipped().empty() : f.number().isZero(); }

// Whether the record is one of those that name by the reference (it passes the reference's row tests).
bool namesBy(const abc::Reference& r, const void* record) {
  for (const abc::ReferenceRow& row : r.rows) {
    const rt::FieldRef f(r.naming->field(row.field), const_cast<void*>(record));
    const bool equal = rt::clip(f.text()) == rt::clipView(row.text);
    if (equal == row.differs) return false;
  }
  return true;
}

}  // namespace

const std::vector<const abc::Reference*>& ForcedNamesCheck::namingBy(const rt::FileDecl& file, int field) {
  auto [it, added] = namingBy_.try_emplace({&file, field});
  if (added)
    for (const abc::Reference& r : kesdata::fileReferences())
      if (r.naming == &file && r.namingFields.size() == 1 && r.namingFields.front() == field) it->second.push_back(&r);
  return it->second;
}

bool ForcedNamesCheck::mayName(const rt::FileDecl& file, std::string_view field) {
  const int index = file.layout.indexOf(field);
  return index >= 0 && !namingBy(file, index).empty();
}

bool ForcedNamesCheck::holds(const rt::FileDecl& file, std::string_view field, std::string_view option) {
  const int index = file.layout.indexOf(field);
  if (index < 0) return true;  // a field of no declaration names nothing
  const rt::FieldRef value = file.fieldRef(index);
  if (blank(value)) return true;
  for (const abc::Reference* r : namingBy(file, index)) {
    if (!namesBy(*r, file.buffer())) continue;
    const std::string text = valueOf(value);
    if (onFile_.contains({r, text})) continue;
    // The named record's field holding the value, in a record of its file's layout.
    std::vector<unsigned char> named(r->named->layout.size());
    rt::FieldRef(r->named->field(r->namedFields.front()), named.data()).copyFrom(value);
    const rt::HeldTest test{r->namedFields.front(), named.data(), r->noCase.front(), false};
    const long long found = rt::countHolding(*r->named, {&test, 1}, 1);
    if (found > 0) {
      onFile_.insert({r, text});
      continue;
    }
    readError_ = found < 0 ? rt::fileErrorMessage("Reading", *r->named) : std::string();
    option_ = std::string(option);
    value_ = text;
    namedFile_ = rt::fileDisplayName(*r->named);
    return false;
  }
  return true;
}

void ForcedNamesCheck::showRefusal(std::string_view caption) const {
  if (!readError_.empty()) {
    rt::message(readError_, std::string(caption), rt::icon::Hand);
    return;
  }
  StandardWarning(11, option_ + " (" + value_ + ")", namedFile_);
}

}  // namespace kesm2
