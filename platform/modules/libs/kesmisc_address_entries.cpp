// EDITZIPCODE and EDITPHONENUM: the stand-ins of the address entries' editing.
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/core/str.h"

namespace mods {

std::string EDITZIPCODE(std::string_view code) { return std::string(rt::clipView(code)); }
std::string EDITPHONENUM(std::string_view number) { return std::string(rt::clipView(number)); }

}  // namespace mods
