// The check of forced values against the records they name (forced_names.h).
#include "kesm2/setup/structure/forced_names.h"

#include <vector>

#include "kesm2/frame/standard_warning.h"
#include "platform/kesdata/references.h"
#include "platform/runtime/core/record.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

// The value as the refusal shows it: text without its trailing blanks, a number as its plain text.
std::string valueOf(const rt::FieldRef& f) { return f.isText() ? std::string(f.clipped()) : f.number().toString(); }

}  // namespace

ForcedNamesCheck::Field ForcedNamesCheck::field(const rt::FileDecl& file, std::string_view name) {
  Field f{&file, file.layout.indexOf(name), {}};
  if (f.index < 0) return f;  // a field of no declaration names nothing
  for (const abc::Reference& r : kesdata::fileReferences())
    if (r.naming == &file && r.namingFields.size() == 1 && r.namingFields.front() == f.index) f.references.push_back(&r);
  return f;
}

bool ForcedNamesCheck::holds(const Field& field, std::string_view option, std::string_view job) {
  const void* record = field.file->buffer();
  for (const abc::Reference* r : field.references) {
    if (!abc::namesByReference(*r, record)) continue;
    const long long found = abc::namedRecordsOnFile(*r, record);
    if (found > 0) continue;
    readError_ = found < 0 ? rt::fileErrorMessage("Reading", *r->named) : std::string();
    option_ = job.empty() ? std::string(option) : std::string(option) + " for job " + std::string(rt::clipView(job));
    value_ = valueOf(field.file->fieldRef(field.index));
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
