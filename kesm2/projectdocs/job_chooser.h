// The job chosen at the top of a list window (the punch list, the RFI register): an entry "?SelectedJob"
// with its lookup button "?LookupJob" (F2 in the entry presses it) and the job's name "?SelectedJobName".
//
// A typed job is checked against JCHEADER; a job not found opens the job browse for selection, and leaving
// it without a choice blanks the name, puts the focus back on the entry and refuses the accept. After a
// found or chosen job the window is reset, so that its list shows that job's rows.
#pragma once
#include "kesm2/projectdocs/lookups.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/window/window.h"

namespace kesm2::projectdocs {

class JobChooser : public abc::WindowComponent {
 public:
  // The window's procedure `number` becomes the job browse.
  JobChooser(abc::WindowManager& window, int number = kJobBrowse);
  // The controls, at the top of the window: the prompt, the entry, the lookup button, the name.
  static void AddControls(rt::Window& window, const char* prompt);

  rt::Str<10>& Job() { return job_; }
  void SetAlerts() override;
  int TakeEvent() override;

 private:
  bool accept();

  abc::WindowManager& window_;
  int number_;
  rt::Str<10> job_;
  rt::Str<50> name_;
};

}  // namespace kesm2::projectdocs
