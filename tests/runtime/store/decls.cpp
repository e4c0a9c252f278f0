// The test declarations.
#include "tests/runtime/store/test_files.h"

namespace storetest {

// Instantiates the test files, each from its label, buffer name, path on disk and lists of fields
// and keys.
RT_DATA_FILE_CPP(TITEM, TIT, "TItem.tps", TITEM_FIELDS, TITEM_KEYS, "Id")
RT_DATA_FILE_CPP(TLINK, TLK, "TLink.tps", TLINK_FIELDS, TLINK_KEYS, "LinkId")
RT_DATA_FILE_CPP(TLINES, TLN, "TLines.txt", TLINES_FIELDS, TLINES_KEYS, "")

}  // namespace storetest
