// The local item fields of a tax code by number.
#pragma once
#include "platform/kesdata/files/artcode.h"

namespace kesm2::tax {

// ART.Local1 .. ART.Local4 of the code in `code` (n from 1 to 4; any other n gives Local4).
inline rt::Str<8>& localItemField(kesdata::ARTCODE_Record& code, int n) {
  switch (n) {
    case 1: return code.Local1;
    case 2: return code.Local2;
    case 3: return code.Local3;
    default: return code.Local4;
  }
}

}  // namespace kesm2::tax
