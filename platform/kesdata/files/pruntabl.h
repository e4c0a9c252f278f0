// PRUNTABL: the union pay tables.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Describes the head of a pay table, whose lines are the PRUNDET rows with the same TableID.
// UnionID is text here, unlike the USHORT in PRUNHD.
#define PRUNTABL_FIELDS(X) \
  X(STRING, UnionID, 10, 0, 0)     /* @0 */ \
  X(USHORT, TableID, 0, 0, 0)      /* @10 */ \
  X(STRING, Description, 30, 0, 0) /* @12 */ \
  X(STRING, JobID, 10, 0, 0)       /* @42 */

// TableID is unique across all unions, not within one. UnionID and JobID are in no key, so
// selecting by them means reading the rows.
#define PRUNTABL_KEYS(K) \
  K(KeyTableID, "TableID", kUnique | kPrimary)
RT_DATA_FILE_H(PRUNTABL, PRUT, PRUNTABL_FIELDS, PRUNTABL_KEYS)

}  // namespace kesdata
