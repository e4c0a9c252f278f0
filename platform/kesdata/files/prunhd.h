// PRUNHD: the unions.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Describes a union's number, name, address and contact as a packed record of 214 bytes (Contact
// starts at 184 and takes 30). UnionID is a USHORT, so it runs from 0 to 65535.
#define PRUNHD_FIELDS(X) \
  X(USHORT, UnionID, 0, 0, 0)      /* @0 */ \
  X(STRING, Description, 30, 0, 0) /* @2 */ \
  X(STRING, Address1, 40, 0, 0)    /* @32 */ \
  X(STRING, Address2, 40, 0, 0)    /* @72 */ \
  X(STRING, City, 20, 0, 0)        /* @112 */ \
  X(STRING, State, 2, 0, 0)        /* @132 */ \
  X(STRING, Zip, 10, 0, 0)         /* @134 */ \
  X(STRING, Phone, 20, 0, 0)       /* @144 */ \
  X(STRING, Fax, 20, 0, 0)         /* @164 */ \
  X(STRING, Contact, 30, 0, 0)     /* @184 */

// The number is the only way in by key; finding a union by Description means reading through the
// rows.
#define PRUNHD_KEYS(K) \
  K(KeyUnionID, "UnionID", kUnique | kPrimary)
// PRUNTRAN also holds UnionID as a USHORT, but PRUNTABL holds it as text of 10 characters, so a
// match with that file needs a conversion.
RT_DATA_FILE_H(PRUNHD, PRUH, PRUNHD_FIELDS, PRUNHD_KEYS)

}  // namespace kesdata
