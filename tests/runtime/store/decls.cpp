// The test declarations.
#include "tests/runtime/store/test_files.h"

namespace storetest {

KESDATA_FILE_CPP(TITEM, TIT, "TItem.tps", TITEM_FIELDS, "Id",
                 {"KeyId", "Id", kUnique | kPrimary},
                 {"KeyName", "Name,-Amount", kDup | kNoCase},
                 {"KeyPrice", "-Price", kDup},
                 {"KeyBig", "Big", kDup},
                 {"KeyDay", "Day", kDup | kOptional})
KESDATA_FILE_CPP(TLINK, TLK, "TLink.tps", TLINK_FIELDS, "LinkId",
                 {"KeyLinkId", "LinkId", kPrimary},
                 {"KeyItem", "ItemId", kDup})
KESDATA_FILE_CPP(TLINES, TLN, "TLines.txt", TLINES_FIELDS, "")

}  // namespace storetest
