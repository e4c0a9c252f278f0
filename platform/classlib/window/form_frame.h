// FormFrame: the frame that reads a FormDescription. BuildFormControls adds the form's controls in their
// order (record fields bound to the file's buffer, each in its group, sheet or tab) and its button set;
// the frame makes the window an update form of the description's file (OK and Cancel by their roles),
// gives it its title by request before it opens, presses a field's F2 button, registers the fields of the
// form's file for the field history when the description names a history key, and refuses OK of an insert
// or a change while a required field is blank (the focus goes to the field).
#pragma once
#include "platform/classlib/window/descriptions.h"
#include "platform/classlib/window/windowmanager.h"

namespace abc {

void BuildFormControls(rt::Window& window, const FormDescription& form);

class FormFrame : public WindowComponent {
 public:
  FormFrame(WindowManager& window, const FormDescription& description);

  // The first blank required field's equate, or "" when there is none.
  std::string BlankRequired() const;

  void Opening() override;
  void SetAlerts() override;
  int TakeEvent() override;

 private:
  WindowManager& wm_;
  const FormDescription& description_;
};

}  // namespace abc
