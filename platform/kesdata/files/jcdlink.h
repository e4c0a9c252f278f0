// JCDLINK: the second link file of the cost-code dictionary. This library only ever empties it (a CSI
// dictionary replaces the codes it would link), so it is declared as far as a row of it goes: its own
// number and the cost code it belongs to.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define JCDLINK_FIELDS(X) \
  X(LONG, LinkID, 0, 0, 0) \
  X(STRING, CostCode, 10, 0, 0)

#define JCDLINK_KEYS(K) \
  K(KeyLinkID, "LinkID", kUnique | kPrimary) \
  K(KeyCostCode, "CostCode", kDup)
RT_DATA_FILE_H(JCDLINK, JCDL, JCDLINK_FIELDS, JCDLINK_KEYS)

}  // namespace kesdata
