// The OptionForm frame: FirstRecordEdit, the title, OK with the change log, Cancel, and the window
// furniture every option window shares.
#include "kesm2/setup/options/option_form.h"

#include <exception>
#include <vector>

#include "kesm2/frame/edit_context_menu.h"
#include "kesm2/frame/key_navigator.h"
#include "kesm2/frame/library_window.h"
#include "kesm2/setup/options/account_lookup.h"
#include "kesm2/setup/options/change_log.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/files/glmaster.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/files/userlog.h"
#include "platform/kesdata/globals.h"
#include "platform/kits/autoentry/easy_autoentry.h"
#include "platform/kits/htmlhelp/html_help.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

constexpr std::string_view kTrainingButton = "?Training";
constexpr std::string_view kHelpButton = "?Help";
constexpr int kLogoutSeconds = 5;

rt::Decimal number(std::string_view text) { return rt::Decimal::parse(rt::clipView(text)).value_or(rt::Decimal(0)); }

std::string fieldEquate(std::string_view field) { return "?SYS:" + std::string(field); }

rt::FieldRef systemsField(std::string_view field) {
  const rt::FieldInfo* info = kesdata::SYSTEMS_DECL.layout.find(field);
  if (!info) throw std::logic_error("SYSTEMS has no field " + std::string(field));
  return rt::FieldRef(*info, kesdata::SYSTEMS_DECL.buffer());
}

class OptionFormWindow : public LibraryWindow {
 public:
  OptionFormWindow(rt::Window& w, const OptionWindow& def)
      : LibraryWindow(w, std::string(def.procedure)), def_(def), navigator_(*this, true) {}

  void Open() override;
  int TakeAccepted() override;
  int TakeEvent() override;
  int TakeCompleted() override;

  bool insertMode = false;

 private:
  bool firstRecordEdit();
  bool writeRecord();
  void build();
  const OptionField* accountOf(const rt::Event& e, bool button) const;

  const OptionWindow& def_;
  NavigatorComponent navigator_;
  std::vector<std::string> copies_;  // opening copies of the logged options, in their order
};

void OptionFormWindow::build() {
  rt::Window& w = Win();
  w.title = std::string(def_.title);
  w.icon = std::string(def_.icon);
  if (!def_.groupCaption.empty()) w.add(rt::ControlKind::Group, "?Group", std::string(def_.groupCaption));
  for (const OptionField& f : def_.fields) {
    const std::string equate = fieldEquate(f.field);
    if (f.kind == rt::ControlKind::Check) {
      rt::Control& c = w.add(rt::ControlKind::Check, equate, std::string(f.caption));
      c.use = systemsField(f.field);
      continue;
    }
    w.add(rt::ControlKind::Prompt, equate + ":Prompt", std::string(f.caption));
    rt::Control& c = w.add(f.kind, equate);
    c.use = systemsField(f.field);
    c.picture = std::string(f.picture);
    if (f.account) {
      c.alert(rt::key::F2);
      rt::Control& b = w.add(rt::ControlKind::Button, lookupButtonOf(f.field));
      b.icon = "Lookup.ico";
    }
  }
  if (!def_.trainingCode.empty()) {
    rt::Control& t = w.add(rt::ControlKind::Button, std::string(kTrainingButton), "Play training video");
    t.icon = "training.ico";
  }
  w.add(rt::ControlKind::Button, "?OK", "&OK");
  w.add(rt::ControlKind::Button, "?Cancel", "Cancel");
  w.add(rt::ControlKind::Button, std::string(kHelpButton), "&Help");
  w.alert(rt::key::MouseRight);
  OkControl = "?OK";
  CancelControl = "?Cancel";
}

bool OptionFormWindow::firstRecordEdit() {
  const rt::FileDecl& sys = kesdata::SYSTEMS_DECL;
  abc::FileManager& manager = abc::access(sys);
  if (!manager.Errors()) manager.SetErrors(&Errors());
  if (AddFile(abc::relate(sys)) != abc::LevelBenign) return false;
  for (const OptionField& f : def_.fields)
    if (f.account) {
      if (AddFile(abc::relate(kesdata::GLMASTER_DECL)) != abc::LevelBenign) return false;
      break;
    }
  rt::SET(sys);
  rt::NEXT(sys);
  if (rt::ErrorCode() == 0) {
    insertMode = false;
  } else if (rt::ErrorCode() == rt::kRecordNotAvailable) {
    // An empty file: the company's record comes into being with this OK. The buffer is primed whatever
    // the request was, so that no bytes of a record read earlier on this thread slip into it.
    insertMode = true;
    primeSystemsDefaults();
  } else {
    rt::message(rt::fileErrorMessage("reading", sys), std::string(def_.title), rt::icon::Hand);
    return false;
  }
  copies_.clear();
  for (const LoggedOption& o : def_.logged) copies_.push_back(systemsField(o.field).text());
  return true;
}

void OptionFormWindow::Open() {
  build();
  if (!firstRecordEdit()) {
    Dead = true;
    return;
  }
  rt::Window& w = Win();
  OptionFormContext ctx{*this, def_, insertMode};
  if (def_.opening) def_.opening(ctx);
  w.title = optionWindowTitle(insertMode, def_.changeTitle, kesdata::SYS.CompanyName.clipped());
  w.helpTopic = std::string(def_.openingHelp);
  navigator_.Navigator().AddExcludedControl(w.number("?OK"));
  if (!def_.autoEntrySection.empty()) {
    kits::EasyAutoEntryClass autoEntry;
    autoEntry.InitSection(def_.autoEntrySection, fieldEquate(def_.fields.front().field), 0);
    for (const OptionField& f : def_.fields)
      if (f.account) autoEntry.RegControl(fieldEquate(f.field), f.field, 0, 0);
  }
  LibraryWindow::Open();
}

const OptionField* OptionFormWindow::accountOf(const rt::Event& e, bool button) const {
  for (const OptionField& f : def_.fields)
    if (f.account && e.on(button ? lookupButtonOf(f.field) : fieldEquate(f.field))) return &f;
  return nullptr;
}

int OptionFormWindow::TakeEvent() {
  const rt::Event& e = Event();
  if (e.is(rt::ev::AlertKey) && e.keyCode == rt::key::MouseRight) {
    if (EditContextMenu() >= 0) return abc::LevelBenign;
  }
  if (e.is(rt::ev::AlertKey) && e.keyCode == rt::key::F2) {
    if (const OptionField* f = accountOf(e, false)) {
      Win().post(rt::ev::Accepted, lookupButtonOf(f->field));
      return abc::LevelBenign;
    }
  }
  return LibraryWindow::TakeEvent();
}

int OptionFormWindow::TakeAccepted() {
  const rt::Event& e = Event();
  rt::Window& w = Win();
  if (const OptionField* f = accountOf(e, false)) {
    if (!acceptAccount(w, fieldEquate(f->field), systemsField(f->field), f->required)) return abc::LevelNotify;
    w.display();
    return abc::LevelBenign;
  }
  if (const OptionField* f = accountOf(e, true)) {
    Update();
    lookUpAccount(systemsField(f->field));
    w.display();
    return abc::LevelBenign;
  }
  if (e.on(kTrainingButton)) {
    if (def_.trainingTakesScreenValues) Update();
    mods::PLAYTRAINING(def_.trainingCode);
    w.pressKey(rt::key::Tab);
    return abc::LevelBenign;
  }
  if (e.on(kHelpButton)) {
    if (!def_.buttonHelp.empty()) w.helpTopic = std::string(def_.buttonHelp);
    kits::ShowHelpTopic(w.helpTopic);
    return abc::LevelBenign;
  }
  return LibraryWindow::TakeAccepted();
}

int OptionFormWindow::TakeCompleted() {
  OptionFormContext ctx{*this, def_, insertMode};
  if (def_.firstOkSteps && !def_.firstOkSteps(ctx)) return abc::LevelNotify;
  Update();
  if (!writeRecord()) return abc::LevelNotify;  // the error object has said why; the window stays open
  Response = abc::RequestCompleted;
  Win().post(rt::ev::CloseWindow);
  return abc::LevelBenign;
}

// The change log and the record go together: a record that cannot be written leaves no row that
// describes a change that never happened.
bool OptionFormWindow::writeRecord() {
  const rt::FileDecl& sys = kesdata::SYSTEMS_DECL;
  const bool logging = logsOptionChanges();
  if (logging) {
    abc::relate(kesdata::USERLOG_DECL).Open();
    rt::LOGOUT(kLogoutSeconds, {&sys, &kesdata::USERLOG_DECL});
    if (rt::ErrorCode() != 0) {
      rt::message(rt::Error() + " Logging out SYSTEMS", std::string(def_.procedure), rt::icon::Hand);
      abc::relate(kesdata::USERLOG_DECL).Close();
      return false;
    }
    for (std::size_t i = 0; i < def_.logged.size(); ++i) {
      const LoggedOption& o = def_.logged[i];
      const rt::FieldRef now = systemsField(o.field);
      const std::string detail = optionDetail(o, now.isText(), copies_[i], now.text());
      if (!detail.empty()) appendOptionRow(def_.action, detail);  // a failed row is shown; the rest go on
    }
  }
  abc::FileManager& manager = abc::access(sys);
  const bool written = (insertMode ? manager.Insert() : manager.Update()) == abc::LevelBenign;
  if (logging) {
    if (written) rt::COMMIT();
    else rt::ROLLBACK();
    const bool committed = !written || rt::ErrorCode() == 0;
    abc::relate(kesdata::USERLOG_DECL).Close();
    if (!committed) {
      rt::message(rt::Error() + " Updating SYSTEMS", std::string(def_.procedure), rt::icon::Hand);
      return false;
    }
  }
  if (written && insertMode) insertMode = false;
  return written;
}

}  // namespace

std::string optionWindowTitle(bool insertMode, std::string_view changeTitle, std::string_view companyName) {
  if (insertMode) return "Record Will Be Added  (New)";
  return std::string(changeTitle) + "  (" + std::string(rt::clipView(companyName)) + ")";
}

void primeSystemsDefaults() {
  using kesdata::SYS;
  rt::CLEAR(kesdata::SYSTEMS_DECL);
  SYS.Segment1Digits = 5;
  SYS.ARDueTerms = "Net 30";
  SYS.ARDUETYPE = "N";
  SYS.ARDUEDAYS = rt::Decimal(30);
  SYS.ARDiscTerms = "None";
  SYS.JobNumberDigits = 3;
  SYS.CostCodeDigits = 5;
  SYS.EstimatedCompletionMethod = rt::Decimal(1);
}

std::string optionDetail(const LoggedOption& o, bool isText, std::string_view oldText, std::string_view newText) {
  if (isText ? oldText == newText : number(oldText) == number(newText)) return {};
  Change c;
  c.oldText = oldText;
  c.newText = newText;
  std::string oldShown, newShown, choice;
  if (!isText) {
    oldShown = formatNumber(number(oldText), o.style);
    newShown = formatNumber(number(newText), o.style);
    c.oldText = oldShown;
    c.newText = newShown;
    c.switchOn = number(newText) == rt::Decimal(1);
  }
  if (o.form == DetailForm::ChangedTo || o.form == DetailForm::SetTo) {
    choice = std::string(rt::clipView(newText));
    if (!isText)
      for (const Choice& ch : o.choices)
        if (rt::Decimal(ch.value) == number(newText)) choice = std::string(ch.text);
    if (isText)
      for (const Choice& ch : o.choices)
        if (ch.text.substr(0, 1) == rt::clipView(newText)) choice = std::string(ch.text);
    c.choice = choice;
  }
  return detailText(o.form, o.caption, c);
}

int RunOptionForm(const OptionWindow& def) {
  rt::Window w;
  OptionFormWindow manager(w, def);
  try {
    return manager.Run();
  } catch (const std::exception& ex) {
    // Nothing escapes a window procedure: the error is shown and the window ends cancelled.
    rt::message(std::string(def.procedure) + ": " + ex.what(), std::string(def.title), rt::icon::Hand);
    manager.Kill();
    return abc::RequestCancelled;
  }
}

}  // namespace kesm2
