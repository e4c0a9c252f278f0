// The job chosen at the top of a list window.
#include "kesm2/projectdocs/job_chooser.h"

#include "platform/kesdata/files/jcheader.h"

namespace kesm2::projectdocs {

// The controls are bound to this object's own strings, so AddControls has to run first and the
// chooser must live as long as the window uses them.
JobChooser::JobChooser(abc::WindowManager& window, int number) : window_(window), number_(number) {
  window.Win().control("?SelectedJob").use = rt::ref(job_);
  window.Win().control("?SelectedJobName").use = rt::ref(name_);
  SetModuleProcedure(window, number, "BROWSEJCHEADER@F");
}

void JobChooser::AddControls(rt::Window& window, const char* prompt) {
  window.add(rt::ControlKind::Prompt, "?SelectedJob:Prompt", prompt);
  window.add(rt::ControlKind::Entry, "?SelectedJob").picture = "@s10";
  window.add(rt::ControlKind::Button, "?LookupJob", "...");
  window.add(rt::ControlKind::String, "?SelectedJobName").picture = "@s50";
}

void JobChooser::SetAlerts() { window_.Win().control("?SelectedJob").alert(rt::key::F2); }

int JobChooser::TakeEvent() {
  const rt::Event& e = window_.Event();
  if (e.is(rt::ev::AlertKey) && e.keyCode == rt::key::F2 && e.on("?SelectedJob")) {
    // F2 is turned into a press of the button, so both go through the same lookup below.
    window_.Win().post(rt::ev::Accepted, "?LookupJob");
    return abc::LevelNotify;
  }
  if (!e.is(rt::ev::Accepted)) return abc::LevelBenign;
  if (e.on("?SelectedJob")) return accept() ? abc::LevelBenign : abc::LevelNotify;
  if (e.on("?LookupJob")) {
    // The choice leaves its record in the JCHEADER buffer, where the name is read. The reset
    // follows even without a choice.
    if (LookupJob(window_, rt::ref(job_), number_)) name_ = kesdata::JCH.JobName.view();
    window_.Reset(true);
  }
  return abc::LevelBenign;
}

bool JobChooser::accept() {
  // Handled apart from CheckJob, which accepts a blank without reading a record and would leave an
  // earlier job's name in the buffer.
  if (job_.blank()) {
    name_ = "";
  } else if (CheckJob(window_, rt::ref(job_), "?SelectedJob", number_)) {
    name_ = kesdata::JCH.JobName.view();
  } else {
    name_ = "";
    // Returns before the reset, so a refused job does not refresh the list.
    return false;
  }
  window_.Reset();
  return true;
}

}  // namespace kesm2::projectdocs
