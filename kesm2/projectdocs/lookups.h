// Lookups shared by the project-document windows: a job entry checked against JCHEADER, a cost code
// checked against JCCOST, the module libraries' selection browses, and the calendar of a date field.
//
// The check of an entry, run when the entry is accepted: a blank value is accepted; otherwise the row is
// read by its key and, when it is missing, the other file's browse opens for selection. A choice is copied
// back into the field and accepted; leaving the browse without one puts the focus back on the entry and
// the accept is refused (the entry keeps what was typed).
#pragma once
#include <string>
#include <string_view>

#include "platform/classlib/window/windowmanager.h"
#include "platform/runtime/core/record.h"

namespace kesm2::projectdocs {

// Procedure numbers the windows give the module browses (WindowManager::SetProcedure).
inline constexpr int kJobBrowse = 1;
inline constexpr int kCostBrowse = 1;

// Makes the window's procedure `number` the module library's export (BROWSEJCHEADER@F ...). When the
// export is missing a message says so and the call answers cancelled.
void SetModuleProcedure(abc::WindowManager& window, int number, std::string exportName);

// The job check of an entry bound to `job` (10 characters); true when accepted. A found job is left in
// the JCHEADER buffer.
bool CheckJob(abc::WindowManager& window, const rt::FieldRef& job, std::string_view entry, int number = kJobBrowse);
// The job lookup button: the browse opens for selection at the field's job; a choice is copied back.
// True when a job was chosen.
bool LookupJob(abc::WindowManager& window, const rt::FieldRef& job, int number = kJobBrowse);

// Whether a JCCOST line carries the cost code (14 characters, as the cost browse copies it: the line's
// entry mask), compared without regard to case; any job's line will do, since the forms that check it set
// no job. A blank code is held by none.
bool CostCodeOnFile(std::string_view code);

// The cost-code check of an entry bound to `code` (14 characters): the code is found when CostCodeOnFile.
bool CheckCostCode(abc::WindowManager& window, const rt::FieldRef& code, std::string_view entry,
                   int number = kCostBrowse);
// The same question asked by OK of the value it is about to save (the entry's own check may have been
// refused and left): a blank code or one CostCodeOnFile passes; any other is said in the standard warning of
// a value not found in its file ("The value for Cost Code must be found in the JCCost file."), the entry is
// selected and the answer is false, so that nothing is written.
bool CostCodeSavable(abc::WindowManager& window, const rt::FieldRef& code, std::string_view entry);
bool LookupCostCode(abc::WindowManager& window, const rt::FieldRef& code, int number = kCostBrowse);

// The calendar titled "Select a Date" on the date entry's date: a date picked goes into the entry as the
// user's value, through the entry's rule, as a typed date does.
void PickDate(abc::WindowManager& window, std::string_view entry);

}  // namespace kesm2::projectdocs
