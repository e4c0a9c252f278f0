// The activity log of the setup windows: the row a hub button writes before its window opens
// (LogSetupAction) and the option rows an option window writes on OK (OptionChangeLog). The level is
// GLO:LOGUSERACTIVITY: 0 nothing, any other value the hub rows, 2 also the option rows.
#pragma once
#include <string_view>

namespace kesm2 {

// Whether hub rows, and whether option rows, are written at the level in force.
bool logsSetupActions();
bool logsOptionChanges();

// One hub row: the action text, a blank detail. A failure is shown (the runtime's error text followed by
// " Autoincrementing UserLog" or " Inserting UserLog") and the caller goes on to open its window.
void LogSetupAction(std::string_view action);

// One option row through USERLOG's file manager, which reports a failure through the error object in
// force; true when the row was written.
bool appendOptionRow(std::string_view action, std::string_view detail);

}  // namespace kesm2
