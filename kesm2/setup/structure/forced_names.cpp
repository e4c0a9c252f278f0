// The check of forced values against the records they name (forced_names.h).
#include "kesm2/setup/structure/forced_names.h"

#include <vector>

#include "kesm2/frame/standard_warning.h"
#include "platform/kesdata/references.h"
#include "platform/runtime/core/record.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

// The value as the refusal shows it: text without its trailing blanks, a number as its plain text.
std::string valueOf(const rt::FieldRef& f) { return f.isText() ? std::string(f.clipped()) : f.number().toString(); }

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
  for (const abc::Reference* r : namingBy(file, index)) {
    if (!abc::namesByReference(*r, file.buffer())) continue;
    const long long found = abc::namedRecordsOnFile(*r, file.buffer());
    if (found > 0) continue;
    readError_ = found < 0 ? rt::fileErrorMessage("Reading", *r->named) : std::string();
    option_ = std::string(option);
    value_ = valueOf(file.fieldRef(index));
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
