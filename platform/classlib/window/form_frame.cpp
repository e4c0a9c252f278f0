// The form frame: an update form built and wired from its description.
#include "platform/classlib/window/form_frame.h"

#include "platform/classlib/files/filemanager.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/window/keys.h"

namespace abc {

namespace {

// Builds an update form from its description and runs its title, F2 keys and required fields.
// BuildFormControls puts the controls into the rt::Window, while FormFrame sets up the window
// manager and joins it as a component. The two meet only through equates, so they need the same
// description, and the controls must exist before SetAlerts looks for them. Both run
// CheckDescription first, because fieldOf dereferences its field lookup untested.
rt::FieldRef fieldOf(const FormDescription& form, const FormControl& c) {
  const rt::FileDecl& file = c.file ? *c.file : *form.file;
  return rt::FieldRef(*file.layout.find(c.name), file.buffer());
}

}  // namespace

void BuildFormControls(rt::Window& window, const FormDescription& form) {
  CheckDescription(form);
  for (const FormControl& c : form.controls) {
    // The holder is looked up by equate among the controls already added, which works because
    // CheckDescription insists that holders come first. Parent 0 means no holder.
    const int parent = c.in.empty() ? 0 : window.number(c.in);
    const std::string equate = FormEquate(form, c);
    if (!c.prompt.empty()) window.add(rt::ControlKind::Prompt, equate + ":Prompt", std::string(c.prompt), parent);
    rt::Control& control = window.add(c.kind, equate, std::string(c.text), parent);
    control.name = std::string(c.called);
    // Binding goes straight to the file's record buffer. A plain "?" equate names no field and
    // stays unbound here.
    if (!c.name.starts_with('?')) control.use = fieldOf(form, c);
    control.picture = std::string(c.picture);
    control.icon = std::string(c.icon);
    control.readOnly = c.readOnly;
    if (!c.value.empty()) control.value = std::string(c.value);
  }
  for (const ButtonDescription& b : form.buttons)
    window.add(rt::ControlKind::Button, std::string(b.equate), std::string(b.caption)).icon = std::string(b.icon);
}

// The frame keeps references to both arguments, so the window manager and the description must
// outlive it.
FormFrame::FormFrame(WindowManager& window, const FormDescription& description)
    : wm_(window), description_(description) {
  CheckDescription(description);
  for (const ButtonDescription& b : description.buttons) {
    if (b.role == ButtonRole::Ok) window.OkControl = std::string(b.equate);
    if (b.role == ButtonRole::Cancel) window.CancelControl = std::string(b.equate);
  }
  if (description.updateForm) window.AddUpdateFile(access(*description.file));
  if (description.historyKey) {
    window.HistoryKey = description.historyKey;
    // Fields of another file are left out, since the history restores values from a saved record
    // of the form's own file.
    for (const FormControl& c : description.controls)
      if (!c.name.starts_with('?') && (!c.file || c.file == description.file))
        window.AddHistoryField(FormEquate(description, c), std::string(c.name));
  }
  window.AddItem(*this);
}

void FormFrame::Opening() {
  std::string_view title = TitleByRequest(description_.titles, wm_.Request);
  if (!title.empty()) wm_.Win().title = std::string(title);
}

std::string FormFrame::BlankRequired() const {
  // Only field-bound controls are tested; `required` on a plain "?" equate has no effect here. A
  // value of nothing but blanks counts as blank.
  for (const FormControl& c : description_.controls)
    if (c.required && !c.name.starts_with('?') && rt::clipView(fieldOf(description_, c).text()).empty())
      return FormEquate(description_, c);
  return {};
}

void FormFrame::SetAlerts() {
  for (const FormControl& c : description_.controls)
    if (!c.f2.empty())
      if (rt::Control* control = wm_.Win().find(FormEquate(description_, c))) control->alert(rt::key::F2);
}

int FormFrame::TakeEvent() {
  const rt::Event& e = wm_.Event();
  if (e.is(rt::ev::AlertKey) && e.keyCode == rt::key::F2) {
    // The first control with an F2 button that matches the event decides. If its button is
    // missing, disabled or hidden, nothing is posted, yet the key still counts as handled
    // (LevelNotify).
    for (const FormControl& c : description_.controls)
      if (!c.f2.empty() && e.on(FormEquate(description_, c))) {
        const rt::Control* b = wm_.Win().find(c.f2);
        if (b && !b->disabled && !b->hidden) wm_.Win().post(rt::ev::Accepted, c.f2);
        return LevelNotify;
      }
    return LevelBenign;
  }
  // Delete and view requests pass without the required-field test, so a blank field cannot block
  // them.
  if (e.is(rt::ev::Accepted) && !wm_.OkControl.empty() && e.on(wm_.OkControl) &&
      (wm_.Request == InsertRecord || wm_.Request == ChangeRecord)) {
    // BlankRequired reads the record buffers rather than the controls, so the update has to come
    // before it.
    wm_.Update();
    const std::string blank = BlankRequired();
    if (!blank.empty()) {
      wm_.Win().select(blank);
      return LevelNotify;
    }
  }
  return LevelBenign;
}

}  // namespace abc
