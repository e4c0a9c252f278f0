// The windows of the account-number and job-number lengthenings, called with no parameters: they work on the
// calling thread's SYSTEMS buffer and the hand-over values (kesm2/setup/state), as the general-ledger and
// job-cost options windows leave them.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "kesm2/setup/state/setup_state.h"

namespace kesm2 {

void ChangeGLAccount();           // CHANGEGLACCOUNT@F
void UpgradeAccountNumbers();     // UPGRADEACCOUNTNUMBERS@F
void ChangeGLExceptions();        // CHANGEGLEXCEPTIONS@F
void ChangeGLExceptionsDetail();  // CHANGEGLEXCEPTIONSDETAIL@F
void ChangeJobNumber();           // CHANGEJOBNUMBER@F

// The confirmation before the run, held in 1000 characters.
std::string lengtheningConfirmation(std::string_view addedDigits, bool atEnd, std::span<const ExceptionEnding> exceptions);
// The message of the length rule of an exception row.
std::string exceptionLengthMessage(int required);
// The job-number lengthening's refusal while another station holds the files, and its question before the run.
std::string exclusiveJobAccessText();
std::string completeJobLengtheningText();

}  // namespace kesm2
