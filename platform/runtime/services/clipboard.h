// The clipboard: one process-wide text, as the desktop's clipboard is one for all windows.
#pragma once
#include <string>
#include <string_view>

namespace rt {

void setClipboard(std::string_view text);  // SETCLIPBOARD
std::string clipboard();                    // CLIPBOARD()

}  // namespace rt
