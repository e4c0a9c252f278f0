// A structure utility's rewrite of the company's files: a new number (a lengthened account, job number or
// cost code, a replaced cost-code dictionary) carried to every record that holds it in one transaction,
// with the plain statements. The file managers would refuse each record as it goes, while others still
// name it by the old number; the rewrite changes them all together, or, undone, none. Only the structure
// utilities' runs hold one.
#pragma once
#include "platform/runtime/store/guarded_writes.h"

namespace kesm2 {

class StructureRewrite {
 public:
  StructureRewrite() : raw_(rt::RawWriteKey{}) {}
  StructureRewrite(const StructureRewrite&) = delete;
  StructureRewrite& operator=(const StructureRewrite&) = delete;

 private:
  rt::RawWrites raw_;
};

}  // namespace kesm2
