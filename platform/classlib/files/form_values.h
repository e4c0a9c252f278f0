// The values a form keeps the rows of its unsaved record under (records_in_forms.h), as the file managers
// see them in any record: a text beginning with kFormValueMark, which no record's own number may hold. A
// row under such a value belongs to a record that some station's form has not saved yet.
#pragma once
#include <functional>
#include <string>

#include "platform/runtime/store/filedecl.h"

namespace abc {

// The first character of the values a form keeps its rows under.
inline constexpr char kFormValueMark = '\x01';

// Whether the record's own number, by which it owns rows of other files, is one only a form's rows are kept
// under: such a record is refused (no record can hold it).
bool HoldsFormValue(const rt::FileDecl& file, const void* record);

// The field by which a record that a form adds as it opens, before its user saves it, is held until that save
// (a view's report type): on file it holds kFormValueMark before its own value, so that no list or lookup
// takes the record for a saved one. Declared by the data library for all threads (-1: the file has none).
void setHeldRecordFields(std::function<int(const rt::FileDecl& file)> heldField);
int HeldRecordField(const rt::FileDecl& file);
// Whether the record is held so; the field marked, and its own value put back.
bool HeldByForm(const rt::FileDecl& file, const void* record);
void MarkHeldRecord(const rt::FileDecl& file, void* record);
void UnmarkHeldRecord(const rt::FileDecl& file, void* record);

// A record added that clashes on a unique key with a row some station's form holds under its own values,
// and not a form of this thread: "90210 is held by a tax code another station is adding." ("" when the
// clash is with any other record, or it cannot be read). Asked after a duplicate-key failure of the add.
std::string HeldDuplicateLine(const rt::FileDecl& file, const void* record);

}  // namespace abc
