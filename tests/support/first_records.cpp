// Every file's buffer holding a record (first_records.h).
#include "tests/support/first_records.h"

#include "platform/kesdata/files/catalog.h"
#include "tests/support/company.h"

namespace support {

void fillEmptyFiles() {
  for (const rt::FileDecl* f : kesdata::allFiles()) {
    if (rt::isLineFile(*f)) continue;
    rt::OPEN(*f);
    // A file that already holds a record is left as it is.
    if (rt::RECORDS(*f) == 0) addRecord(*f, [f] {
        if (!f->autoNumber.empty()) rt::AUTOINC(*f);
        // Array fields (dims other than 0) and fields that are not STRING keep what they have.
        for (const rt::FieldInfo& field : f->layout.fields())
          if (field.type == rt::TypeCode::STRING && field.dims == 0) rt::FieldRef(field, f->buffer()).setText("A");
      });
    rt::CLOSE(*f);
    rt::clearError();
  }
}

std::map<const rt::FileDecl*, rt::Position> loadFirstRecords() {
  std::map<const rt::FileDecl*, rt::Position> first;
  for (const rt::FileDecl* f : kesdata::allFiles()) {
    // Cleared before the line file test, so a line file's buffer ends up blank too, though it gets
    // no position.
    rt::CLEAR(*f);
    if (rt::isLineFile(*f)) continue;
    rt::OPEN(*f);
    rt::SET(*f);
    rt::NEXT(*f);
    // An empty file gives an error here: its buffer is cleared again and it has no entry in the
    // map.
    if (rt::ErrorCode() == 0) first[f] = rt::POSITION(*f);
    else rt::CLEAR(*f);
    rt::CLOSE(*f);
    rt::clearError();
  }
  return first;
}

}  // namespace support
