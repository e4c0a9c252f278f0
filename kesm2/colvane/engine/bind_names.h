// Record fields by the names expressions and builder tables give them ("EQH:EquipmentID").
#pragma once
#include <string>
#include <string_view>

#include "kesm2/colvane/engine/view_context.h"

namespace kesm2 {

// A record field named "PRE:Field", in this thread's record buffer; invalid when there is none.
rt::FieldRef recordField(std::string_view name);

}  // namespace kesm2
