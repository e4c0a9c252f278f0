// IMAGES: files attached to records (logos, documents, photographs), one row per file.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Fields lie at their byte positions (@offset). The file date and time are FileDate and FileTime.
// ImageSize (a size in percent) is taken to follow FileName directly; the bytes up to Placement
// and after it up to FileDate are kept as reserved fields.
#define IMAGES_FIELDS(X) \
  X(LONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Type, 15, 0, 0) /* @4 */ \
  X(ULONG, NumericID, 0, 0, 0) /* @19 */ \
  X(STRING, StringID, 20, 0, 0) /* @23 */ \
  X(STRING, Caption, 50, 0, 0) /* @43 */ \
  X(STRING, DocType, 10, 0, 0) /* @93 */ \
  X(STRING, FileName, 250, 0, 0) /* @103 */ \
  X(ULONG, ImageSize, 0, 0, 0) /* @353 */ \
  X(STRING, Reserved0357, 4, 0, 0) /* @357 */ \
  X(STRING, Placement, 20, 0, 0) /* @361 */ \
  X(STRING, Reserved0381, 22, 0, 0) /* @381 */ \
  X(DATE, FileDate, 0, 0, 0) /* @403 */ \
  X(TIME, FileTime, 0, 0, 0) /* @407 */

#define IMAGES_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyTypeNumericID, "Type,NumericID,Caption", kDup) \
  K(KeyTypeStringID, "Type,StringID", kDup)
RT_DATA_FILE_H(IMAGES, IMG, IMAGES_FIELDS, IMAGES_KEYS)

}  // namespace kesdata
