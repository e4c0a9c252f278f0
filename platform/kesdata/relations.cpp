// The data library's relation rules: the references between its files (references.h), with the fields a
// record's others make, put in force for the file managers of every thread.
#include <span>

#include "platform/classlib/files/form_values.h"
#include "platform/classlib/files/references.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/references.h"

namespace kesdata {

void installRelationRules() {
  abc::setReferences(ownedReferences(), filesInReferences, [] { return std::span<const abc::Reference>(fileReferences()); });
  abc::setMadeFields(makeFields);
  abc::setHeldRecordFields(heldRecordField);
}

}  // namespace kesdata
