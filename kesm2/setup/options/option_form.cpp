// The OptionForm frame: building the window from its description, FirstRecordEdit, the rules, OK with the
// change log, Cancel, and the window furniture every option window shares.
#include "kesm2/setup/options/option_form.h"

#include <algorithm>
#include <exception>
#include <map>
#include <vector>

#include "kesm2/frame/key_navigator.h"
#include "kesm2/frame/library_window.h"
#include "kesm2/frame/standard_warning.h"
#include "kesm2/setup/options/account_lookup.h"
#include "kesm2/setup/options/call_export.h"
#include "kesm2/setup/options/change_log.h"
#include "platform/kesdata/company_save.h"
#include "kesm2/setup/options/numeric_entry.h"
#include "kesm2/setup/options/option_names.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/glmaster.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/files/userlog.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/workstation_ini.h"
#include "platform/kits/autoentry/easy_autoentry.h"
#include "platform/kits/htmlhelp/html_help.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/ini/ini_file.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/chosen_path.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/operator.h"

namespace kesm2 {

namespace {

constexpr std::string_view kTrainingButton = "?Training";
constexpr std::string_view kHelpButton = "?Help";
constexpr std::string_view kSheet = "?Sheet";

class OptionFormWindow : public LibraryWindow {
 public:
  OptionFormWindow(rt::Window& w, const OptionWindow& def)
      : LibraryWindow(w, std::string(def.procedure)), def_(def), names_(def),
        logged_(loggedOptions(def)) {}

  void Open() override;
  int Kill() override;
  int TakeAccepted() override;
  int TakeEvent() override;
  int TakeNewSelection() override;
  int TakeSelected() override;
  int TakeCompleted() override;

  bool insertMode = false;

 private:
  OptionFormContext context();
  bool firstRecordEdit();
  void readValues();
  void writeIniValues();
  bool writeRecord();
  bool writeRecordNow();
  kesdata::CompanySaveSteps saveSteps();
  std::string partCaption(const rt::RecordPart& part);
  bool saved(kesdata::CompanySave result);
  void showRecord();
  void showRecordOnFile();
  bool showRecordAfterRefusal();
  void build();
  void addField(const OptionField& f);
  void takeScreenValues();
  void showChoices();
  bool numericEntry(const OptionField& f);
  std::string entryText(const OptionField& f);
  rt::EntryBounds boundsOf(const OptionField& f, bool withRange);
  std::string captionOf(const OptionField& f) const;
  void applyRules();
  void rebuildTexts();
  std::string builtText(const BuiltText& b);
  void unpackFlags();
  void packFlags();
  void privateLabelLayout();
  std::vector<int> rowControls(std::string_view name);
  void setEnabled(int control, bool on);
  void setHidden(int control, bool hidden);
  bool rangeRefused();
  bool refused(const OptionField& f, bool withRange);
  int acceptedStep(const OptionField& f);
  int parentOf(std::string_view name, std::string_view tab);
  void selectTab(std::string_view tab);
  rt::FieldRef ref(std::string_view name) { return names_.ref(name, values_); }
  const OptionField* fieldOf(const rt::Event& e, bool (*has)(const OptionField&), bool button) const;
  bool mapsChoices(const OptionField& f) const;

  const OptionWindow& def_;
  OptionNames names_;
  std::vector<LoggedOption> logged_;
  std::vector<std::string> copies_;  // opening copies of the logged options, in their order
  std::map<std::string, OptionValueText, std::less<>> values_;  // the window's values and shown choice texts
  std::map<std::string, std::string, std::less<>> opening_;  // each numeric entry's value at opening
  // How many times the thread's buffer had taken the record on file after a refusal when this window last
  // showed it: a count moved by a window it opened (the forced defaults) asks for the record to be shown.
  unsigned long long recordOnFileTaken_ = 0;
  bool retaking_ = false;  // the opening steps run again over the record on file after a refusal
  // The record the buffer was read from, as the opening steps see it (OptionFormContext::read).
  kesdata::SYSTEMS_Record read_{};
  bool opened_ = false;
};

// An account field or a field over another file's record.
bool hasAccount(const OptionField& f) { return f.account || f.recordLookup.key.valid(); }
bool pressesOnF2(const OptionField& f) { return !f.f2Presses.empty(); }
const RecordLookup& lookupOf(const OptionField& f) { return f.account ? accountRecordLookup() : f.recordLookup; }
bool hasFile(const OptionField& f) { return !f.file.title.empty(); }
bool hasLookup(const OptionField& f) { return f.lookup != nullptr; }

std::string choiceTextKey(std::string_view field) { return "#choice:" + std::string(field); }

void OptionFormWindow::build() {
  rt::Window& w = Win();
  w.title = std::string(def_.title);
  w.icon = std::string(def_.icon);
  if (!def_.groupCaption.empty()) w.add(rt::ControlKind::Group, "?Group", std::string(def_.groupCaption));
  if (!def_.tabs.empty()) {
    const int sheet = w.add(rt::ControlKind::Sheet, std::string(kSheet)).number();
    for (const OptionTab& t : def_.tabs) w.add(rt::ControlKind::Tab, std::string(t.equate), std::string(t.caption), sheet);
  }
  for (const OptionGroup& g : def_.groups)
    w.add(rt::ControlKind::Group, std::string(g.equate), std::string(g.caption), parentOf({}, g.tab));
  for (const OptionField& f : def_.fields) addField(f);
  for (const OptionButton& b : def_.buttons) {
    rt::Control& button = w.add(rt::ControlKind::Button, std::string(b.equate), std::string(b.caption), parentOf(b.equate, b.tab));
    button.icon = std::string(b.icon);
    if (!b.tabKeySelects.empty()) button.alert(rt::key::Tab);
  }
  if (!def_.trainingCode.empty()) {
    rt::Control& t = w.add(rt::ControlKind::Button, std::string(kTrainingButton), "Play training video");
    t.icon = "training.ico";
  }
  w.add(rt::ControlKind::Button, "?OK", "&OK");
  w.add(rt::ControlKind::Button, "?Cancel", "Cancel");
  w.add(rt::ControlKind::Button, std::string(kHelpButton), "&Help");
  for (const OptionKey& k : def_.keys) w.alert(k.key);
  OkControl = "?OK";
  CancelControl = "?Cancel";
}

void OptionFormWindow::selectTab(std::string_view tab) {
  for (std::size_t i = 0; i < def_.tabs.size(); ++i)
    if (def_.tabs[i].equate == tab) Win().select(kSheet, static_cast<int>(i) + 1);
}

int OptionFormWindow::parentOf(std::string_view name, std::string_view tab) {
  if (!name.empty())
    if (const OptionGroup* g = names_.groupOf(name)) return Win().number(g->equate);
  return tab.empty() ? 0 : Win().number(tab);
}

bool OptionFormWindow::mapsChoices(const OptionField& f) const {
  return f.kind == rt::ControlKind::DropList && !f.choices.empty() && !names_.isText(f.field);
}

void OptionFormWindow::addField(const OptionField& f) {
  rt::Window& w = Win();
  const std::string equate = names_.equate(f.field);
  const int parent = parentOf(f.field, f.tab);
  if (f.kind == rt::ControlKind::Check) {
    rt::Control& c = w.add(rt::ControlKind::Check, equate, std::string(f.caption), parent);
    c.use = ref(f.field);
    c.tip = std::string(f.tip);
    return;
  }
  if (f.kind == rt::ControlKind::Option) {
    rt::Control& group = w.add(rt::ControlKind::Option, equate, std::string(f.caption), parent);
    group.use = ref(f.field);
    group.tip = std::string(f.tip);
    for (std::size_t i = 0; i < f.choices.size(); ++i) {
      rt::Control& radio =
          w.add(rt::ControlKind::Radio, equate + ":" + std::to_string(i + 1), std::string(f.choices[i].text), group.number());
      radio.value = f.choices[i].code.empty() ? std::to_string(f.choices[i].value) : std::string(f.choices[i].code);
      radio.hidden = !f.choices[i].offered;
    }
    return;
  }
  w.add(rt::ControlKind::Prompt, equate + ":Prompt", std::string(f.caption), parent);
  rt::Control& c = w.add(f.kind, equate, {}, parent);
  c.picture = std::string(f.picture);
  c.tip = std::string(f.tip);
  c.password = f.password;
  if (f.kind == rt::ControlKind::DropList && !f.choices.empty()) {
    std::string items;
    for (const Choice& ch : f.choices) items += (items.empty() ? "" : "|") + std::string(ch.text);
    c.setItems(items);
  }
  c.use = mapsChoices(f) ? rt::ref(values_[choiceTextKey(f.field)]) : ref(f.field);
  c.name = captionOf(f);
  if (!f.tabKeySelects.empty()) c.alert(rt::key::Tab);
  if (f.kind == rt::ControlKind::Spin && numericEntry(f)) {
    const rt::EntryBounds bounds = boundsOf(f, true);
    c.rangeLow = bounds.low.toDouble();
    c.rangeHigh = bounds.high.toDouble();
  } else if (f.low < f.high && (f.kind == rt::ControlKind::Spin || numericEntry(f))) {
    // An entry's range is the window's to check, on acceptance or at OK; the entry's refusals name it.
    c.rangeLow = static_cast<double>(f.low);
    c.rangeHigh = static_cast<double>(f.high);
  }
  if (hasAccount(f)) {
    if (!f.noLookupKey) c.alert(rt::key::F2);
    rt::Control& b = w.add(rt::ControlKind::Button, lookupButtonOf(f.field), {}, parent);
    b.icon = "Lookup.ico";
  } else if (pressesOnF2(f)) {
    c.alert(rt::key::F2);
  } else if (hasFile(f)) {
    c.alert(rt::key::F2);
    w.add(rt::ControlKind::Button, lookupButtonOf(f.field), "...", parent);
  } else if (hasLookup(f)) {
    c.alert(rt::key::F2);
    w.add(rt::ControlKind::Button, lookupButtonOf(f.field), {}, parent).icon = "Lookup.ico";
  }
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
  for (const rt::FileDecl* file : def_.files)
    if (AddFile(abc::relate(*file)) != abc::LevelBenign) return false;
  const kesdata::CompanyRecord company = kesdata::readCompanyRecord("reading");
  recordOnFileTaken_ = kesdata::recordOnFileTaken();
  if (company.found()) {
    insertMode = false;
  } else if (!company.failed()) {
    // An empty file: the company's record comes into being with this OK. The buffer is primed whatever
    // the request was, so that no bytes of a record read earlier on this thread slip into it. A window
    // that only changes the record opens on a cleared buffer; its write then fails and says so.
    insertMode = !def_.changeOnly;
    if (insertMode && def_.primesDefaults) primeSystemsDefaults();
    else rt::CLEAR(sys);
  } else {
    rt::message(company.message, std::string(def_.title), rt::icon::Hand);
    return false;
  }
  readValues();
  unpackFlags();
  showChoices();
  return true;
}

void OptionFormWindow::readValues() {
  for (const OptionValue& v : def_.values) {
    OptionValueText& value = values_[std::string(v.name)];
    value = v.key.empty() ? std::string(v.initial)
                          : rt::getIni(v.section, v.key, v.initial, kesdata::workstationIni(v.iniFile));
    for (const Choice& ch : v.iniCodes)
      if (value.clip() == ch.code) value = ch.text;
  }
}

// The keys of one file and section go in one write, in the window's order. A write that fails is said;
// the other sections and the record are written all the same.
void OptionFormWindow::writeIniValues() {
  std::vector<std::pair<std::pair<std::string_view, std::string_view>, std::vector<std::pair<std::string, std::string>>>> writes;
  for (const OptionValue& v : def_.values) {
    if (v.key.empty()) continue;
    const std::pair where{v.iniFile, v.section};
    auto at = std::find_if(writes.begin(), writes.end(), [&](const auto& w) { return w.first == where; });
    if (at == writes.end()) at = writes.insert(writes.end(), {where, {}});
    std::string text = values_[std::string(v.name)].clip();
    for (const Choice& ch : v.iniCodes)
      if (text == ch.text) text = std::string(ch.code);
    if (const std::size_t chars = rt::charCount(text); v.iniWidth > chars) text.append(v.iniWidth - chars, ' ');
    at->second.emplace_back(std::string(v.key), std::move(text));
  }
  for (const auto& [where, entries] : writes) {
    const rt::Status written = rt::IniFile(kesdata::workstationIni(where.first)).putAll(where.second, entries);
    if (!written.ok()) rt::message(written.message, std::string(def_.title), rt::icon::Hand);
  }
}

// A numeric drop list shows the text of its field's value.
void OptionFormWindow::showChoices() {
  for (const OptionField& f : def_.fields) {
    if (!mapsChoices(f)) continue;
    const rt::Decimal now = ref(f.field).number();
    std::string text;
    for (const Choice& ch : f.choices)
      if (rt::Decimal(ch.value) == now) text = std::string(ch.text);
    if (text.empty())
      for (const Choice& ch : f.choices)
        if (ch.otherwise) text = std::string(ch.text);
    values_[choiceTextKey(f.field)] = text;
  }
}

// An entry or spin box over a number: a numeric field shown as a number, or a window value with a range.
bool OptionFormWindow::numericEntry(const OptionField& f) {
  if (f.kind != rt::ControlKind::Entry && f.kind != rt::ControlKind::Spin) return false;
  if (!names_.isField(f.field)) return names_.isValue(f.field) && f.low < f.high;
  const rt::FieldRef field = ref(f.field);
  if (field.isText() || field.type() == rt::TypeCode::DATE || field.type() == rt::TypeCode::TIME) return false;
  return f.picture.empty() || rt::pictureKind(f.picture) == 'N';
}

// A numeric entry's value: its field's, or the window value's text.
std::string OptionFormWindow::entryText(const OptionField& f) {
  return names_.isField(f.field) ? ref(f.field).text() : values_[std::string(f.field)].clip();
}

// A window value's range is what it holds; a field's range is the window's check, added when asked.
rt::EntryBounds OptionFormWindow::boundsOf(const OptionField& f, bool withRange) {
  const bool range = withRange || !names_.isField(f.field);
  return numericEntryBounds(ref(f.field), f.picture, range ? f.low : 0, range ? f.high : 0);
}

// The name a refusal gives the control: its caption, else the caption it is logged under, else the words
// the window shows it under: a control without a prompt of its own sits on the row of the last one before
// it in its group that has one ("State" and "Zip" under "City / State / Zip"), or under its group's caption.
std::string OptionFormWindow::captionOf(const OptionField& f) const {
  if (!f.caption.empty()) return std::string(f.caption);
  if (!f.logAs.caption.empty()) return std::string(f.logAs.caption);
  for (const LoggedOption& o : logged_)
    if (o.field == f.field && !o.caption.empty()) return std::string(o.caption);
  const OptionGroup* group = names_.groupOf(f.field);
  std::string_view row;
  for (const OptionField& before : def_.fields) {
    if (&before == &f) break;
    if (!before.caption.empty() && names_.groupOf(before.field) == group && before.tab == f.tab) row = before.caption;
  }
  if (!row.empty()) return std::string(row);
  if (group && !group->caption.empty()) return std::string(group->caption);
  return std::string(f.field);
}

void OptionFormWindow::unpackFlags() {
  for (const PackedFlag& p : def_.packedFlags) {
    const long long byte = ref(p.field).number().toInt();
    values_[std::string(p.value)] = (byte & p.bit) != 0 ? "1" : "0";
  }
}

// Each packed byte becomes the sum of the bits of its ticked values.
void OptionFormWindow::packFlags() {
  std::map<std::string_view, long long> bytes;
  for (const PackedFlag& p : def_.packedFlags)
    bytes[p.field] += values_[std::string(p.value)].clip() == "1" ? p.bit : 0;
  for (const auto& [field, byte] : bytes) ref(field).setText(std::to_string(byte));
}

// The screen values into the buffer, a numeric drop list's chosen text into its field, the packed bytes,
// a window value with a range as plain digits when it is a number within it. (A numeric field's entry
// stores only what its field can hold: the window's entry rule has refused anything else.)
void OptionFormWindow::takeScreenValues() {
  Update();
  packFlags();
  for (const OptionField& f : def_.fields) {
    if (!numericEntry(f) || names_.isField(f.field)) continue;
    const rt::EntryNumber read = rt::readEntryNumber(entryText(f), f.picture, boundsOf(f, false));
    if (read.ok()) values_[std::string(f.field)] = read.value.toString();
  }
  for (const OptionField& f : def_.fields) {
    if (!mapsChoices(f)) continue;
    const std::string shown = values_[choiceTextKey(f.field)].clip();
    for (const Choice& ch : f.choices)
      if (ch.text == shown) ref(f.field).setText(std::to_string(ch.value));
  }
}

void OptionFormWindow::setEnabled(int control, bool on) {
  rt::Window& w = Win();
  for (const auto& c : w.controls())
    if (c->number() == control || c->parent == control) {
      c->disabled = !on;
      if (c->parent == control && c->number() != control) setEnabled(c->number(), on);
    }
}

void OptionFormWindow::setHidden(int control, bool hidden) {
  rt::Window& w = Win();
  for (const auto& c : w.controls())
    if (c->number() == control || c->parent == control) {
      c->hidden = hidden;
      if (c->parent == control && c->number() != control) setHidden(c->number(), hidden);
    }
}

void OptionFormWindow::applyRules() {
  for (const OptionRule& r : def_.rules) {
    const rt::FieldRef when = ref(r.when);
    auto holds = [&](std::string_view text) {
      return r.beginsWith ? when.text().starts_with(text) : names_.holds(when, text);
    };
    bool met = r.oneOf.empty() && holds(r.is);
    for (std::string_view one : r.oneOf) met = met || holds(one);
    const bool applies = met != r.unless;
    for (std::string_view target : r.targets) {
      for (int c : rowControls(target)) {
        if (r.effect == RuleEffect::Enable) setEnabled(c, applies);
        else setHidden(c, applies);
      }
    }
  }
  rebuildTexts();
}

std::string OptionFormWindow::builtText(const BuiltText& b) {
  const rt::FieldRef from = ref(b.from);
  if (b.choices.empty()) return std::string(b.before) + std::string(rt::clipView(from.text())) + std::string(b.after);
  if (const Choice* ch = choiceHeld(from, b.choices)) return std::string(ch->text);
  return std::string(b.otherwise);
}

void OptionFormWindow::rebuildTexts() {
  rt::Window& w = Win();
  for (const OptionField& f : def_.fields) {
    if (f.captionFrom.from.empty()) continue;
    const std::string equate = names_.equate(f.field);
    const bool own = f.kind == rt::ControlKind::Check || f.kind == rt::ControlKind::Option;
    if (rt::Control* c = w.find(own ? equate : equate + ":Prompt")) c->text = builtText(f.captionFrom);
  }
  for (const OptionButton& b : def_.buttons)
    if (!b.captionFrom.from.empty()) w.control(b.equate).text = builtText(b.captionFrom);
  for (const OptionValue& v : def_.values)
    if (!v.builtFrom.from.empty()) values_[std::string(v.name)] = builtText(v.builtFrom);
}

// A field's row: the control, its prompt and its lookup button; anything else: the control alone.
std::vector<int> OptionFormWindow::rowControls(std::string_view name) {
  const rt::Window& w = Win();
  const std::string equate = names_.equate(name);
  std::vector<int> controls{w.number(equate), w.number(equate + ":Prompt")};
  if (names_.isField(name)) controls.push_back(w.number(lookupButtonOf(name)));
  std::erase(controls, 0);
  return controls;
}

void OptionFormWindow::privateLabelLayout() {
  if (kesdata::GENERIC == 0) return;
  rt::Window& w = Win();
  for (std::string_view name : def_.privateLabel.hidden)
    for (int c : rowControls(name)) setHidden(c, true);
  for (const PlacedRow& row : def_.privateLabel.rows)
    for (int c : rowControls(row.name)) w.control(c).pos.y = row.y;
}

OptionFormContext OptionFormWindow::context() {
  return OptionFormContext{
      *this, def_, insertMode,
      [this](std::string_view name) { return values_[std::string(name)].clip(); },
      [this](std::string_view name, std::string_view text) { values_[std::string(name)] = text; },
      [this] { return writeRecordNow(); },
      [this] { takeScreenValues(); },
      [this] {
        takeScreenValues();
        return !rangeRefused();
      },
      [this] { insertMode = false; },
      retaking_,
      read_};
}

// The record in the buffer into the window: the window's opening steps, the choices shown, the opening
// copies that OK compares against and logs from, and the title with the company's name.
// Taken anew over the record on file after a refusal, the copies of the record's options are the record
// on file's, so that the user's own changes are still logged, and those of the window's own values stay.
void OptionFormWindow::showRecord() {
  rt::Window& w = Win();
  if (!retaking_) read_ = kesdata::SYS;
  OptionFormContext ctx = context();
  const kesdata::SYSTEMS_Record beforeOpening = kesdata::SYS;
  if (def_.opening) def_.opening(ctx);
  kesdata::companyBufferOpened(beforeOpening);
  showChoices();
  const std::vector<std::string> windowCopies = copies_;
  copies_.clear();
  for (std::size_t i = 0; i < logged_.size(); ++i) {
    const std::string_view name = logged_[i].field;
    if (!retaking_) copies_.push_back(ref(name).text());
    else copies_.push_back(names_.isField(name) ? names_.fieldIn(name, read_).text() : windowCopies.at(i));
  }
  opening_.clear();
  for (const OptionField& f : def_.fields)
    if (numericEntry(f))
      opening_.insert_or_assign(std::string(f.field), retaking_ && names_.isField(f.field) ? names_.fieldIn(f.field, read_).text()
                                                                                              : entryText(f));
  if (def_.plainTitle) w.title = insertMode ? "Record Will Be Added" : std::string(def_.changeTitle);
  else if (insertMode) w.title = optionWindowTitle(true, def_.changeTitle, {});
  else if (!def_.changeTitle.empty())
    w.title = optionWindowTitle(false, def_.changeTitle, kesdata::SYS.CompanyName.clipped());
}

// A write of the window's copy refused by a window or step it started (the lengthening its OK asks for,
// the forced defaults, the dictionary), or by the window's own save: the record on file, with the user's
// own changes put back on it, is in the buffer now (company_save.h), and the window shows it, so that its
// next OK saves both. True when it was refused. A window it started that took the record on file itself
// (the forced defaults, to proceed again) leaves it to be shown here too.
bool OptionFormWindow::showRecordAfterRefusal() {
  const bool refused = kesdata::readRecordAfterRefusal(def_.procedure).shown;
  if (!refused && recordOnFileTaken_ == kesdata::recordOnFileTaken()) return false;
  showRecordOnFile();
  return refused;
}

// The record on file as the buffer now holds it, with the user's own changes on it, taken as the window
// took the record at its opening: the opening steps over it, the opening copies (what OK compares and logs
// against) from the record as it is on file. The window's own values (a workstation setting typed, a
// ticked flag) stay as the user left them.
void OptionFormWindow::showRecordOnFile() {
  recordOnFileTaken_ = kesdata::recordOnFileTaken();
  const kesdata::CompanyRecordBase base = kesdata::companyRecordBase();
  const bool found = base.state == kesdata::CompanyRecordBase::State::Found;
  insertMode = !found && !def_.changeOnly;
  if (!found && insertMode && def_.primesDefaults) primeSystemsDefaults();
  read_ = found ? base.record : kesdata::SYS;
  unpackFlags();
  retaking_ = true;
  showChoices();
  showRecord();
  retaking_ = false;
  applyRules();
  Win().display();
}

void OptionFormWindow::Open() {
  build();
  if (!firstRecordEdit()) {
    Dead = true;
    return;
  }
  rt::Window& w = Win();
  for (const OptionGroup& g : def_.groups)
    if (g.hidden) setHidden(w.number(g.equate), true);
  privateLabelLayout();
  showRecord();
  w.helpTopic = std::string(def_.openingHelp);
  Navigator().AddExcludedControl(w.number("?OK"));
  if (!def_.autoEntrySection.empty() && !def_.fields.empty()) {
    kits::EasyAutoEntryClass autoEntry;
    autoEntry.InitSection(def_.autoEntrySection, names_.equate(def_.fields.front().field), 0);
    for (const OptionField& f : def_.fields)
      if (f.account || f.autoEntry) autoEntry.RegControl(names_.equate(f.field), f.field, 0, 0);
  }
  applyRules();
  LibraryWindow::Open();
  opened_ = true;
}

int OptionFormWindow::Kill() {
  if (opened_ && def_.closing) {
    opened_ = false;
    OptionFormContext ctx = context();
    def_.closing(ctx);
  }
  return LibraryWindow::Kill();
}

const OptionField* OptionFormWindow::fieldOf(const rt::Event& e, bool (*has)(const OptionField&), bool button) const {
  for (const OptionField& f : def_.fields)
    if (has(f) && e.on(button ? lookupButtonOf(f.field) : names_.equate(f.field))) return &f;
  return nullptr;
}

int OptionFormWindow::TakeEvent() {
  const rt::Event& e = Event();
  if (e.is(rt::ev::AlertKey) && e.keyCode == rt::key::Tab) {
    for (const OptionField& f : def_.fields)
      if (!f.tabKeySelects.empty() && e.on(names_.equate(f.field))) {
        selectTab(f.tabKeySelects);
        return abc::LevelBenign;
      }
    for (const OptionButton& b : def_.buttons)
      if (!b.tabKeySelects.empty() && e.on(b.equate)) {
        selectTab(b.tabKeySelects);
        return abc::LevelBenign;
      }
  }
  if (e.is(rt::ev::AlertKey))
    for (const OptionKey& k : def_.keys)
      if (e.keyCode == k.key) {
        if (!k.callExport.empty()) callExport(k.callExport);
        OptionFormContext ctx = context();
        if (k.press) k.press(ctx);
        showRecordAfterRefusal();
        showChoices();
        Win().display();
        return abc::LevelBenign;
      }
  if (e.is(rt::ev::AlertKey) && e.keyCode == rt::key::F2) {
    const OptionField* f = fieldOf(e, hasAccount, false);
    if (!f) f = fieldOf(e, hasFile, false);
    if (!f) f = fieldOf(e, hasLookup, false);
    if (f) {
      Win().post(rt::ev::Accepted, lookupButtonOf(f->field));
      return abc::LevelBenign;
    }
    if (const OptionField* p = fieldOf(e, pressesOnF2, false)) {
      Win().post(rt::ev::Accepted, p->f2Presses);
      return abc::LevelBenign;
    }
  }
  return LibraryWindow::TakeEvent();
}

int OptionFormWindow::TakeNewSelection() {
  takeScreenValues();
  // A click of a spin box's buttons is an acceptance of its value.
  for (const OptionField& f : def_.fields)
    if (f.kind == rt::ControlKind::Spin && Event().on(names_.equate(f.field))) {
      if (acceptedStep(f) != abc::LevelBenign) return abc::LevelNotify;
      break;
    }
  applyRules();
  Win().display();
  return LibraryWindow::TakeNewSelection();
}

int OptionFormWindow::TakeSelected() {
  for (const OptionField& f : def_.fields)
    if (f.selected && Event().on(names_.equate(f.field))) {
      OptionFormContext ctx = context();
      f.selected(ctx);
      showChoices();
      Win().display();
      break;
    }
  return LibraryWindow::TakeSelected();
}

// The window's step of an accepted control, then its range when the window checks it on acceptance.
int OptionFormWindow::acceptedStep(const OptionField& f) {
  if (f.accepted) {
    OptionFormContext ctx = context();
    if (!f.accepted(ctx)) return abc::LevelNotify;
    showChoices();
  }
  if (f.checkedOnAccept && refused(f, true)) {
    Win().display();
    return abc::LevelNotify;
  }
  return abc::LevelBenign;
}

int OptionFormWindow::TakeAccepted() {
  const rt::Event& e = Event();
  rt::Window& w = Win();
  if (e.on("?OK") || e.on("?Cancel")) return LibraryWindow::TakeAccepted();
  // A numeric entry's text reaches its field, or is refused, before anything reads the field.
  for (const OptionField& f : def_.fields)
    if (e.on(names_.equate(f.field)) && numericEntry(f)) {
      takeScreenValues();
      if (refused(f, false)) return abc::LevelNotify;
      break;
    }
  if (const OptionField* f = fieldOf(e, hasAccount, false)) {
    const bool accepted = acceptRecord(w, names_.equate(f->field), ref(f->field), f->required, lookupOf(*f));
    if (!accepted) return abc::LevelNotify;
    if (!f->accepted) {
      applyRules();
      w.display();
      return abc::LevelBenign;
    }
  } else if (const OptionField* a = fieldOf(e, hasAccount, true)) {
    Update();
    lookUpRecord(ref(a->field), lookupOf(*a));
  } else if (const OptionField* file = fieldOf(e, hasFile, true)) {
    Update();
    std::string chosen = ref(file->field).text();
    if (file->file.blankStartsInDataFolder && rt::clipView(chosen).empty()) chosen = kesdata::DATAPATH.clip() + "/";
    // The chosen path goes into the option's entry as the user's value, and only whole.
    if (rt::fileDialog(file->file.title, chosen, file->file.filter))
      rt::enterChosenPath(w, w.control(names_.equate(file->field)), chosen, file->file.title);
  } else if (const OptionField* lookup = fieldOf(e, hasLookup, true)) {
    Update();
    OptionFormContext ctx = context();
    lookup->lookup(ctx, *lookup);
    showChoices();
  } else if (e.on(kTrainingButton)) {
    if (def_.trainingTakesScreenValues) Update();
    mods::PLAYTRAINING(def_.trainingCode);
    w.pressKey(rt::key::Tab);
    return abc::LevelBenign;
  } else if (e.on(kHelpButton)) {
    w.helpTopic = std::string(def_.buttonHelp.empty() ? w.helpTopic : std::string(def_.buttonHelp));
    // Until another tab is chosen the first one is the current tab.
    if (const rt::Control* sheet = w.find(kSheet); sheet && !def_.tabs.empty()) {
      const std::size_t current = static_cast<std::size_t>(std::max(1, sheet->selected));
      if (current <= def_.tabs.size())
        if (std::string_view page = def_.tabs[current - 1].help; !page.empty()) w.helpTopic = std::string(page);
    }
    kits::ShowHelpTopic(w.helpTopic);
    return abc::LevelBenign;
  } else {
    for (const OptionButton& b : def_.buttons)
      if (e.on(b.equate)) {
        takeScreenValues();
        if (!b.callExport.empty()) callExport(b.callExport);
        OptionFormContext ctx = context();
        if (b.press) b.press(ctx);
        showRecordAfterRefusal();
        showChoices();
        break;
      }
  }
  takeScreenValues();
  for (const OptionField& f : def_.fields)
    if (e.on(names_.equate(f.field)) && acceptedStep(f) != abc::LevelBenign) return abc::LevelNotify;
  applyRules();
  w.display();
  return LibraryWindow::TakeAccepted();
}

// An entry that still shows a text it refused, then the first numeric entry whose value is outside its
// range, is refused.
bool OptionFormWindow::rangeRefused() {
  if (Win().refuseStandingText()) return true;
  for (const OptionField& f : def_.fields)
    if (refused(f, true)) return true;
  return false;
}

// A numeric entry's value outside the window's range (`withRange`; its field's type and picture are the
// entry's own rule), a window value that is no whole number within its range, any other control's value
// outside its range. The message names the control and the narrowest range; the focus goes to it.
bool OptionFormWindow::refused(const OptionField& f, bool withRange) {
  if (numericEntry(f)) {
    // A value as it was stored, that nobody typed or changed, is not judged.
    if (const auto at = opening_.find(f.field); at != opening_.end() && at->second == entryText(f)) return false;
    if (acceptNumericEntry(entryText(f), f.picture, boundsOf(f, withRange), captionOf(f))) return false;
  } else {
    if (!withRange || !(f.low < f.high)) return false;
    const rt::Decimal v = ref(f.field).number();
    if (v >= rt::Decimal(f.low) && v <= rt::Decimal(f.high)) return false;
    StandardWarning(10, f.caption, std::to_string(f.low) + " and " + std::to_string(f.high));
  }
  Win().select(names_.equate(f.field));
  return true;
}

// Nothing is done for an OK whose entries are refused: neither the window's own steps nor a write.
int OptionFormWindow::TakeCompleted() {
  OptionFormContext ctx = context();
  takeScreenValues();
  if (rangeRefused()) return abc::LevelNotify;
  // Read before another window or station changed the record, the OK is refused before it asks anything
  // (whether to lengthen the accounts): the record on file, with the user's own changes, is shown.
  if (kesdata::refuseStaleOk(saveSteps())) {
    showRecordOnFile();
    return abc::LevelNotify;
  }
  const bool stepsPassed = !def_.firstOkSteps || def_.firstOkSteps(ctx);
  if (showRecordAfterRefusal() || !stepsPassed) return abc::LevelNotify;
  takeScreenValues();
  if (rangeRefused()) return abc::LevelNotify;
  if (!writeRecord()) return abc::LevelNotify;  // why has been said (once rolled back); the window stays open
  // The workstation's settings go with the record: a save refused or failed writes none of them.
  writeIniValues();
  if (def_.afterSave) def_.afterSave(ctx);
  Response = abc::RequestCompleted;
  Win().post(rt::ev::CloseWindow);
  return abc::LevelBenign;
}

bool OptionFormWindow::writeRecordNow() {
  takeScreenValues();
  return saved(kesdata::saveCompanyRecord(saveSteps()));
}

// How the window's record is saved: in its insert or change mode, the globals the window names refreshed
// once it is, and a refusal naming the window's options by their captions.
kesdata::CompanySaveSteps OptionFormWindow::saveSteps() {
  return {.procedure = def_.procedure,
          .insert = insertMode,
          .globals = def_.globals,
          .partCaption = [this](const rt::RecordPart& part) { return partCaption(part); }};
}

// A part of the record no control of the window is bound to, as the window names it: a bit of a packed
// byte by its check box, an option by the caption it is logged under; blank when the window has neither.
std::string OptionFormWindow::partCaption(const rt::RecordPart& part) {
  std::string caption;
  for (const PackedFlag& p : def_.packedFlags)
    if (part.bit != 0 && p.field == part.field->name && static_cast<std::uint64_t>(p.bit) == part.bit)
      if (const rt::Control* box = Win().find(names_.equate(p.value))) caption = box->text;
  if (part.bit == 0)
    for (const LoggedOption& o : logged_)
      if (o.field == part.field->name && !o.caption.empty()) caption = std::string(o.caption);
  std::erase(caption, '&');
  while (!caption.empty() && (caption.back() == ':' || caption.back() == ' ')) caption.pop_back();
  return caption;
}

// After a save: a record written is the one on file from now on (change mode); a refused one has been
// read again into the window.
bool OptionFormWindow::saved(kesdata::CompanySave result) {
  if (result == kesdata::CompanySave::Refused) showRecordOnFile();
  if (result != kesdata::CompanySave::Saved) return false;
  insertMode = false;
  return true;
}

// The change log, the window's step inside the transaction and the record go together: a record that
// cannot be written leaves no row that describes a change that never happened. Always a transaction that
// begins with the check of the record on file against the one the window read: a window read before
// another station's change writes nothing, neither rows nor the records of its step.
bool OptionFormWindow::writeRecord() {
  const bool logging = logsOptionChanges();
  // The window's own files are open already: the transaction takes every file of the data set.
  if (logging) abc::relate(kesdata::USERLOG_DECL).Open();
  kesdata::CompanySaveSteps steps = saveSteps();
  steps.inTransaction = [&] {
    if (logging)
      for (std::size_t i = 0; i < logged_.size(); ++i) {
        LoggedOption o = logged_[i];
        std::string caption;  // holds the built caption the row's caption points into
        if (!o.captionFrom.from.empty()) o.caption = caption = builtText(o.captionFrom);
        const rt::FieldRef now = ref(o.field);
        const std::string detail = optionDetail(o, now.isText(), copies_[i], now.text());
        if (!detail.empty()) appendOptionRow(def_.action, detail);  // a failed row is shown; the rest go on
      }
    if (!def_.inTransaction) return rt::Status::success();
    OptionFormContext ctx = context();
    return def_.inTransaction(ctx);
  };
  const kesdata::CompanySave result = kesdata::saveCompanyRecord(steps);
  if (logging) abc::relate(kesdata::USERLOG_DECL).Close();
  return saved(result);
}

}  // namespace

int RunOptionForm(const OptionWindow& def) {
  rt::Window w;
  OptionFormWindow manager(w, def);
  try {
    return manager.Run();
  } catch (const std::exception& ex) {
    // Nothing escapes a window procedure: the error is shown and the window ends cancelled.
    rt::message(std::string(def.procedure) + ": " + rt::windowFailed(ex, w.title), std::string(def.title), rt::icon::Hand);
    manager.Kill();
    return abc::RequestCancelled;
  }
}

}  // namespace kesm2
