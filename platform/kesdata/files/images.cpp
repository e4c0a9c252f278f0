// The IMAGES declaration and its keys.
#include "platform/kesdata/files/images.h"

namespace kesdata {

KESDATA_FILE_CPP(IMAGES, IMG, "Images.tps", IMAGES_FIELDS, "RecordID",
                 {"KeyRecordID", "RecordID", kUnique | kPrimary},
                 {"KeyTypeNumericID", "Type,NumericID,Caption", kDup},
                 {"KeyTypeStringID", "Type,StringID", kDup})

}  // namespace kesdata
