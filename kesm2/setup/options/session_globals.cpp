// The paper-trail choices between their globals, the setup module and the company record.
#include "kesm2/setup/options/session_globals.h"

#include "kesm2/setup/state/setup_state.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"

namespace kesm2 {

// Copies four preview and report switches between the kesdata globals, the setup state and the SYS
// buffer, one direction per function, each overwriting all four in its target. No file is touched
// here, so saving the record stays with the caller.
void loadPaperTrailChoices() {
  SetupState& state = setup();
  state.PreviewPostingReports = kesdata::PREVIEWPOSTINGREPORTS;
  state.PreviewConfirmation = kesdata::PREVIEWCONFIRMATION;
  state.SeparatePostingReports = kesdata::SEPARATEPOSTINGREPORTS;
  state.PreviewChecks = kesdata::PREVIEWCHECKS;
}

void takePaperTrailChoices() {
  using kesdata::SYS;
  const SetupState& state = setup();
  SYS.PreviewPostingReports = state.PreviewPostingReports;
  SYS.SeparatePostingReports = state.SeparatePostingReports;
  SYS.PreviewConfirmation = state.PreviewConfirmation;
  SYS.PreviewChecks = state.PreviewChecks;
}

// Reverses takePaperTrailChoices, so choices in the state not yet taken into SYS are lost.
void paperTrailChoicesFromRecord() {
  using kesdata::SYS;
  SetupState& state = setup();
  state.PreviewPostingReports = SYS.PreviewPostingReports;
  state.SeparatePostingReports = SYS.SeparatePostingReports;
  state.PreviewConfirmation = SYS.PreviewConfirmation;
  state.PreviewChecks = SYS.PreviewChecks;
}

}  // namespace kesm2
