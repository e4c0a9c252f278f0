// The one pass routine of the structure rewrites (the account lengthening and the job-number and cost-code
// lengthening): a data file read once, in file order or a key's order, each record handed to the rewrite's
// rule and written back when the rule says so; and the catalogues' fields found in the declarations.
//
// Contract:
// - A catalogue field is named, or given by its byte offset in the packed record (name blank); it must be a
//   text field of the catalogue's width. A field that is not there is a fault of this program (the
//   catalogue and the declarations are both its data), thrown as std::logic_error and found by the
//   catalogues' tests.
// - A row condition names a declared field and the text it must hold (without trailing blanks); a field
//   that is not declared is the same fault of this program.
// - passRecords reads only the pass's fields (and the file's keys); PUT then writes only the fields the rule
//   changed. `onRead` is called after each record read, before the rule; the rule answers whether the
//   record is to be written back. A read or write that fails ends the pass: the answer is the message
//   "<error text> <operation> <label>" (the system's cause after it in parentheses), "Reading" for a read,
//   the pass's `writing` word for a write. An empty answer: the pass went through.
// - The pass runs inside the caller's transaction; it neither begins nor ends one. It writes a file guarded
//   for the keepers of its rules only inside a structure utility's run (structure_rewrite.h); elsewhere
//   such a write fails with 5 and ends the pass.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kesdata/company_record.h"
#include "platform/kesdata/structure_catalogues.h"
#include "platform/runtime/core/status.h"
#include "platform/runtime/store/filedecl.h"

namespace kesm2 {

using kesdata::catalogueTextField;
using kesdata::RowTest;

// A row condition found in its file's declaration; `holds` answers for the record in a buffer.
struct BoundRowTest {
  const rt::FieldInfo* field = nullptr;  // nullptr: every row
  std::string_view equals = {};
  bool holds(const void* record) const;
};
BoundRowTest bindRowTest(const rt::RecordLayout& layout, const RowTest& test, std::string_view file);

// A text field of a record struct as its characters (padded with blanks), and setting it (cut or padded).
std::string_view fieldText(const rt::FieldInfo& field, const void* record);
void setFieldText(const rt::FieldInfo& field, void* record, std::string_view value);
// The index of a field in its layout, for the fields a pass reads.
int fieldIndex(const rt::RecordLayout& layout, const rt::FieldInfo& field);

struct RecordPass {
  const rt::FileDecl* file = nullptr;
  std::string_view label;                 // the file's name in a failure's message
  std::string_view writing = "Saving";    // the operation a failed write names
  std::vector<int> fields = {};           // the fields read (layout indexes)
  rt::Key order = {};                     // the key whose order the records come in; file order without one
  std::function<void(long long read)> onRead = {};
  std::function<bool(void* record)> rewrite = {};
};

// Reads the records of the pass and writes back those `rewrite` changed; else the failure.
rt::Status passRecords(const RecordPass& pass);

// How a rewrite that changed nothing, and says why, ends its message.
using kesdata::kNothingChanged;

}  // namespace kesm2
