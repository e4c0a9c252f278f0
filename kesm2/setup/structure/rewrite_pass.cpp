// The structure rewrites' pass over one file and their write of the company options record.
#include "kesm2/setup/structure/rewrite_pass.h"

#include <optional>
#include <stdexcept>

#include "platform/kesdata/files/all_files.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/read_fields.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

namespace {

// Reads of the file fill only the pass's fields while it lives.
class PassFieldsRead {
 public:
  // Narrows the reads for the whole file declaration, not for one scan; the destructor's empty
  // list lifts the limit on each way out of a pass.
  PassFieldsRead(const rt::FileDecl& file, const std::vector<int>& fields) : file_(file) { rt::readOnlyFields(file_, fields); }
  ~PassFieldsRead() { rt::readOnlyFields(file_, {}); }
  // A copy's destructor would lift the limit while the original was still in use.
  PassFieldsRead(const PassFieldsRead&) = delete;
  PassFieldsRead& operator=(const PassFieldsRead&) = delete;

 private:
  const rt::FileDecl& file_;
};

}  // namespace

BoundRowTest bindRowTest(const rt::RecordLayout& layout, const RowTest& test, std::string_view file) {
  // An empty field name gives a test without a field, which holds for every record.
  if (test.field.empty()) return {};
  const rt::FieldInfo* field = layout.find(test.field);
  if (!field) throw std::logic_error("the row condition " + std::string(test.field) + " of " + std::string(file) + " is not declared");
  return {field, test.equals};
}

bool BoundRowTest::holds(const void* record) const {
  // Only the record's trailing blanks are dropped: a field holding "AB" and blanks matches "AB",
  // and an empty text matches a blank field.
  return !field || rt::clipView(fieldText(*field, record)) == equals;
}

std::string_view fieldText(const rt::FieldInfo& field, const void* record) {
  // A STRING field of a record struct is its characters, padded with blanks (rt::Str).
  return rt::fixedText(static_cast<const char*>(record) + field.offset, static_cast<std::size_t>(field.width));
}

void setFieldText(const rt::FieldInfo& field, void* record, std::string_view value) {
  rt::FieldRef(field, record).setText(value);
}

int fieldIndex(const rt::RecordLayout& layout, const rt::FieldInfo& field) {
  // Pointer distance, so the field must be an element of this very layout and not a copy of one.
  return static_cast<int>(&field - layout.fields().data());
}

// Every record passes through the file's one buffer, which the rule changes in place before PUT
// writes it back.
rt::Status passRecords(const RecordPass& pass) {
  const rt::FileDecl& file = *pass.file;
  void* record = file.buffer();
  rt::CLEAR(file);
  const PassFieldsRead narrow(file, pass.fields);
  std::optional<rt::Scan> walk;
  if (pass.order.file) walk.emplace(pass.order);
  else walk.emplace(file);
  rt::Scan& scan = *walk;
  long long read = 0;
  while (scan.next()) {
    if (pass.onRead) pass.onRead(++read);
    if (!pass.rewrite(record)) continue;
    rt::PUT(file);
    // Stops at the first failed write. Records already written stay so until the caller rolls
    // back.
    if (rt::ErrorCode()) return rt::fileFailure(pass.writing, pass.label);
  }
  // The loop ends alike at the end of the file and on a failed read, so the two are told apart
  // here.
  if (scan.failed()) return rt::fileFailure("Reading", pass.label);
  return rt::Status::success();
}

}  // namespace kesm2
