// The HTML help kit: windows show a topic of the help file ("html/MW_Colvane.htm#colvane_select_fields").
// There is no viewer here: each request is recorded with the help file in force.
#pragma once
#include <string>
#include <string_view>

#include "platform/kits/common/kit_log.h"

namespace kits {

// The help file topics are looked up in (HELPNAME of the suite).
void SetHelpFile(std::string_view file);
std::string HelpFile();
// Shows a topic; recorded as "ShowTopic" (help file, topic).
void ShowHelpTopic(std::string_view topic);

KitLog& helpLog();

}  // namespace kits
