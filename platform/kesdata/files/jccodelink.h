// JCCODELINK: the links of the cost codes to the codes of outside estimating systems, one row per
// outside code.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define JCCODELINK_FIELDS(X) \
  X(LONG, LinkID, 0, 0, 0) \
  X(STRING, CostCode, 10, 0, 0) \
  X(STRING, LinkedSystem, 20, 0, 0) \
  X(STRING, OutsideCode, 20, 0, 0)

#define JCCODELINK_KEYS(K) \
  K(KeyLinkID, "LinkID", kUnique | kPrimary) \
  K(KeyCostCode, "CostCode", kDup) \
  K(KeyOutsideCode, "LinkedSystem,OutsideCode", kDup | kNoCase)
RT_DATA_FILE_H(JCCODELINK, JCCL, JCCODELINK_FIELDS, JCCODELINK_KEYS)

}  // namespace kesdata
