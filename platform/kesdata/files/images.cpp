// The IMAGES declaration and its keys.
#include "platform/kesdata/files/images.h"

namespace kesdata {

RT_DATA_FILE_CPP(IMAGES, IMG, "Images.tps", IMAGES_FIELDS, IMAGES_KEYS, "RecordID")

}  // namespace kesdata
