// Record fields by the names expressions and builder tables give them ("EQH:EquipmentID").
#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/core/record.h"

namespace kesm2 {

// A record field named "PRE:Field", in this thread's record buffer; invalid when there is none.
rt::FieldRef recordField(std::string_view name);

}  // namespace kesm2
