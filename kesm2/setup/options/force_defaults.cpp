// The forced-defaults window read from its table: the settings row, the selection rule, the ID lookups,
// the list editor and the run.
#include "kesm2/setup/options/force_defaults.h"

#include <exception>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "kesm2/frame/key_navigator.h"
#include "kesm2/frame/library_window.h"
#include "kesm2/setup/options/call_export.h"
#include "kesm2/setup/structure/forced_names.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/globals.h"
#include "platform/classlib/window/own_changes_save.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/company_save.h"
#include "platform/kesdata/files/limlist.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/date.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/keys.h"
#include "platform/runtime/window/operator.h"

namespace kesm2 {

namespace {

enum Selection { SelectAll = 0, SelectRange = 1, SelectList = 2 };

rt::FieldRef forcedField(const rt::FileDecl& file, std::string_view name) {
  const rt::FieldInfo* f = file.layout.find(name);
  if (!f) throw std::logic_error(std::string(file.label) + " has no field " + std::string(name));
  return rt::FieldRef(*f, file.buffer());
}

class ForceDefaultsWindow : public LibraryWindow {
 public:
  ForceDefaultsWindow(rt::Window& w, const ForceDefaultsTable& t)
      : LibraryWindow(w, std::string(t.procedure)), t_(t), localTicks_(t.settings.size(), 0) {}

  void Open() override;
  int Kill() override;
  int TakeAccepted() override;
  int TakeEvent() override;
  int TakeNewSelection() override;

 private:
  void build();
  void showForcedValues();
  void readSettingsRow();
  void selectionRule();
  bool acceptId(std::string_view equate, rt::FieldRef id);
  bool browseFor(rt::FieldRef id);
  void proceed();
  // The IDs of the settings row's list; false when the list could not be read (the error is posted).
  bool listedIds(std::set<rt::ULong>& ids);
  // The records a run rewrites: the selection with its range or list.
  struct Chosen {
    long long selection = SelectAll;
    rt::Decimal from, to;
    std::set<rt::ULong> listed;
  };
  // Reads the chosen records in file order and hands each to `each` until it answers false. The message of
  // a read that failed, else empty.
  std::string walkChosen(const Chosen& chosen, const std::function<bool()>& each);
  // A value a run forces, its fields found once: where it goes, what it takes (a SYSTEMS field; not valid:
  // the constant), and for a value that may name a record, the option as a refusal names it and the
  // references it is checked by.
  struct Forced {
    rt::FieldRef target, source;
    std::string_view constant, option;
    ForcedNamesCheck::Field naming;
  };
  // The values of the ticked settings.
  std::vector<Forced> forcedValues();
  bool ticked(std::size_t setting);
  rt::FieldRef limit(std::string_view name) { return forcedField(*t_.limits, name); }
  rt::FieldRef masterId() { return forcedField(*t_.master, t_.idField); }

  const ForceDefaultsTable& t_;
  std::vector<rt::Byte> localTicks_;  // the switches kept by no row: off at every opening
  rt::Real percentComplete_ = 0;
  bool opened_ = false;
  rt::RecordAsRead read_;  // the settings row as the window read or made it
};

// The first of the pictures that shows the value as it is, else the last: the rate forced is the one shown.
std::string_view shownPicture(std::span<const std::string_view> pictures, const rt::Decimal& value) {
  for (const std::string_view picture : pictures)
    if (rt::shownValue(value, picture) == value) return picture;
  return pictures.empty() ? std::string_view() : pictures.back();
}

// The values the settings force, each through the picture that shows it as it is now: the record on file
// shown after a refusal holds values of its own (a rate of three decimals where the window's held two).
void ForceDefaultsWindow::showForcedValues() {
  for (const ForcedSetting& s : t_.settings)
    if (!s.shown.empty()) {
      rt::Control& shown = Win().control(std::string(s.equate) + ":Shown");
      shown.picture = std::string(shownPicture(s.shownPictures, shown.use.number()));
    }
}

void ForceDefaultsWindow::build() {
  rt::Window& w = Win();
  w.title = std::string(t_.title);
  w.icon = std::string(t_.icon);
  const int settings = w.add(rt::ControlKind::Group, "?SettingsGroup", std::string(t_.settingsGroup)).number();
  for (std::size_t i = 0; i < t_.settings.size(); ++i) {
    const ForcedSetting& s = t_.settings[i];
    rt::Control& box = w.add(rt::ControlKind::Check, std::string(s.equate), std::string(s.caption), settings);
    box.use = s.tick.empty() ? rt::ref(localTicks_[i]) : limit(s.tick);
    if (!s.shown.empty()) {
      rt::Control& shown = w.add(rt::ControlKind::String, std::string(s.equate) + ":Shown", {}, settings);
      shown.use = forcedField(kesdata::SYSTEMS_DECL, s.shown);
      shown.readOnly = true;
    }
  }
  showForcedValues();
  const int records = w.add(rt::ControlKind::Group, "?RecordsGroup", std::string(t_.recordsGroup)).number();
  rt::Control& option = w.add(rt::ControlKind::Option, "?Selection", {}, records);
  option.use = limit(t_.selectionField);
  const char* const choices[] = {"All", "Range", "List"};
  for (int i = 0; i < 3; ++i)
    w.add(rt::ControlKind::Radio, "?Selection:" + std::to_string(i + 1), choices[i], option.number()).value = std::to_string(i);
  for (auto [equate, caption, field] : {std::tuple{"?From", "From", t_.fromField}, std::tuple{"?To", "To", t_.toField}}) {
    w.add(rt::ControlKind::Prompt, std::string(equate) + ":Prompt", caption, records);
    rt::Control& id = w.add(rt::ControlKind::Entry, equate, {}, records);
    id.picture = "@n_6b";
    id.use = limit(field);
    if (t_.f2Lookups) id.alert(rt::key::F2);
    w.add(rt::ControlKind::Button, std::string("?Lookup") + (equate + 1), {}, records).icon = "Lookup.ico";
  }
  w.add(rt::ControlKind::Button, "?EditList", std::string(t_.editListCaption), records);
  rt::Control& progress = w.add(rt::ControlKind::Progress, "?Progress");
  progress.use = rt::FieldRef(rt::TypeCode::REAL, &percentComplete_);
  progress.rangeLow = 0;
  progress.rangeHigh = 100;
  progress.hidden = true;
  w.add(rt::ControlKind::Button, "?Proceed", "Proceed");
  w.add(rt::ControlKind::Button, "?Close", "Close");
}

// The settings row by its report name; a missing one is created with the table's ticks. A failure to
// number or insert it is shown and the window opens all the same.
void ForceDefaultsWindow::readSettingsRow() {
  const rt::FileDecl& file = *t_.limits;
  rt::CLEAR(file);
  limit("Report").setText(t_.rowName);
  {
    rt::Scan rows(rt::keyOf(file, "KeyReport"), 1);
    if (rows.next()) {
      read_ = rt::recordAsRead(file);
      return;
    }
    if (rows.failed()) {
      rt::message(rows.message("Reading"), std::string(t_.title), rt::icon::Hand);
      return;
    }
  }
  // Made through the file's manager, the one door of every write.
  abc::FileManager& manager = abc::access(file);
  rt::CLEAR(file);
  if (manager.TryPrimeAutoInc() != abc::LevelBenign)
    rt::message(rt::Error() + " Autoincrementing " + std::string(t_.limitsName), std::string(t_.title), rt::icon::Hand);
  limit("UserID").setText(kesdata::USERID.view());
  limit("Report").setText(t_.rowName);
  limit("Date").setNumber(rt::Decimal(static_cast<long long>(rt::today())));
  for (const ForcedSetting& s : t_.settings)
    if (!s.tick.empty()) limit(s.tick).setNumber(rt::Decimal(s.tickedWhenNew ? 1 : 0));
  if (manager.TryInsert() != abc::LevelBenign) {
    // A refusal its manager has said; any other failure is said here.
    if (!manager.Refused())
      rt::message(rt::Error() + " Inserting " + std::string(t_.limitsName), std::string(t_.title), rt::icon::Hand);
  } else {
    read_ = rt::recordAsRead(file);
  }
}

void ForceDefaultsWindow::Open() {
  build();
  for (const rt::FileDecl* file : {t_.limits, t_.master, &kesdata::LIMLIST_DECL, &kesdata::SYSTEMS_DECL}) {
    abc::FileManager& manager = abc::access(*file);
    if (!manager.Errors()) manager.SetErrors(&Errors());
    if (AddFile(abc::relate(*file)) != abc::LevelBenign) {
      Dead = true;
      return;
    }
  }
  readSettingsRow();
  selectionRule();
  if (kesdata::GENERIC == 0)
    for (const ForcedSetting& s : t_.settings)
      if (!s.standardCaption.empty()) Win().control(s.equate).text = std::string(s.standardCaption);
  LibraryWindow::Open();
  opened_ = true;
}

// The settings row keeps the ticks, the selection and the range for the next opening, however the window
// closes: the user's choices are written over the row as the window read it, or onto the row as another
// station saved it meanwhile, whose other choices stay (nobody is left to be shown it). A row that could
// not be read or made at opening is not written; a failure is shown.
int ForceDefaultsWindow::Kill() {
  if (opened_) {
    opened_ = false;
    Update();
    if (read_.valid() && abc::SaveOwnChanges(*t_.limits, read_) == abc::RecordEdit::Outcome::Failed)
      rt::message(rt::Error() + " Saving " + std::string(t_.limitsName), std::string(t_.title), rt::icon::Hand);
  }
  return LibraryWindow::Kill();
}

void ForceDefaultsWindow::selectionRule() {
  rt::Window& w = Win();
  const auto selection = limit(t_.selectionField).number().toInt();
  for (const char* c : {"?From", "?From:Prompt", "?LookupFrom", "?To", "?To:Prompt", "?LookupTo"})
    w.control(c).disabled = selection != SelectRange;
  w.control("?EditList").disabled = selection != SelectList;
}

int ForceDefaultsWindow::TakeNewSelection() {
  Update();
  selectionRule();
  return LibraryWindow::TakeNewSelection();
}

int ForceDefaultsWindow::TakeEvent() {
  const rt::Event& e = Event();
  if (t_.f2Lookups && e.is(rt::ev::AlertKey) && e.keyCode == rt::key::F2) {
    if (e.on("?From")) Win().post(rt::ev::Accepted, "?LookupFrom");
    if (e.on("?To")) Win().post(rt::ev::Accepted, "?LookupTo");
    if (e.on("?From") || e.on("?To")) return abc::LevelBenign;
  }
  return LibraryWindow::TakeEvent();
}

// The browse in select mode on the ID in the field; a chosen record's ID replaces it.
bool ForceDefaultsWindow::browseFor(rt::FieldRef id) {
  masterId().copyFrom(id);
  abc::GLOBALREQUEST = abc::SelectRecord;
  callExport(t_.browse);
  if (abc::GLOBALRESPONSE != abc::RequestCompleted) return false;
  id.copyFrom(masterId());
  return true;
}

// An ID left in From or To must name a record; one that does not opens the browse.
bool ForceDefaultsWindow::acceptId(std::string_view equate, rt::FieldRef id) {
  if (id.number().isZero()) return true;
  masterId().copyFrom(id);
  rt::GET(rt::keyOf(*t_.master, t_.idKey));
  if (rt::ErrorCode() == 0) return true;
  if (browseFor(id)) return true;
  Win().select(equate);
  return false;
}

int ForceDefaultsWindow::TakeAccepted() {
  const rt::Event& e = Event();
  rt::Window& w = Win();
  Update();
  if (e.on("?Selection")) {
    selectionRule();
  } else if (e.on("?From") || e.on("?To")) {
    const bool from = e.on("?From");
    if (!acceptId(from ? "?From" : "?To", limit(from ? t_.fromField : t_.toField))) return abc::LevelNotify;
  } else if (e.on("?LookupFrom") || e.on("?LookupTo")) {
    browseFor(limit(e.on("?LookupFrom") ? t_.fromField : t_.toField));
  } else if (e.on("?EditList")) {
    kesdata::JOBFIELD = t_.limitsName;
    kesdata::REPORTFILTER = t_.listType;
    callExport("UPDATELIMLIST@F");
  } else if (e.on("?Proceed")) {
    proceed();
  } else if (e.on("?Close")) {
    w.post(rt::ev::CloseWindow);
  }
  showForcedValues();
  w.display();
  return LibraryWindow::TakeAccepted();
}

bool ForceDefaultsWindow::ticked(std::size_t i) {
  const ForcedSetting& s = t_.settings[i];
  return s.tick.empty() ? localTicks_[i] == 1 : limit(s.tick).number() == rt::Decimal(1);
}

bool ForceDefaultsWindow::listedIds(std::set<rt::ULong>& ids) {
  using kesdata::LL;
  const std::string number = limit("LimitID").number().toString();
  kesdata::REPORTFILTER = "LL:LimitFile='" + std::string(t_.limitsName) + "' and LL:LimitID=" + number +
                          " and LL:LimitType='" + std::string(t_.listType) + "'";
  rt::CLEAR(kesdata::LIMLIST_DECL);
  LL.LimitFile = t_.limitsName;
  LL.LimitID = static_cast<rt::ULong>(limit("LimitID").number().toInt());
  LL.LimitType = t_.listType;
  rt::Scan rows(kesdata::LL_Key::KeyLimit, 3);
  while (rows.next()) ids.insert(LL.NumericValue);
  return !rows.failed();
}

// The transaction of a run that takes no value of the company record (no setting ticked, or only a
// constant): there is nothing in the record it could find changed.
kesdata::CompanyWrite writeTakingNoOption(const rt::FileDecl& master) {
  kesdata::CompanyWrite write;
  rt::beginStepTransaction({&master});
  if (rt::ErrorCode() != 0) {
    write.result = kesdata::CompanyWrite::Result::Locked;
    write.message = rt::Error();
  }
  return write;
}

std::string ForceDefaultsWindow::walkChosen(const Chosen& chosen, const std::function<bool()>& each) {
  const rt::FieldRef idField = masterId();
  rt::CLEAR(*t_.master);
  rt::Scan records(*t_.master);
  while (records.next()) {
    if (chosen.selection != SelectAll) {
      const rt::Decimal id = idField.number();
      const bool picked = (chosen.selection == SelectRange && id >= chosen.from && id <= chosen.to) ||
                          (chosen.selection == SelectList && chosen.listed.count(static_cast<rt::ULong>(id.toInt())) != 0);
      if (!picked) continue;
    }
    if (!each()) return {};
  }
  return records.failed() ? records.message("Reading") : std::string();
}

std::vector<ForceDefaultsWindow::Forced> ForceDefaultsWindow::forcedValues() {
  std::vector<Forced> values;
  for (std::size_t i = 0; i < t_.settings.size(); ++i) {
    if (!ticked(i)) continue;
    for (const ForcedValue& v : t_.settings[i].values) {
      Forced& f = values.emplace_back();
      f.target = forcedField(*t_.master, v.target);
      f.constant = v.constant;
      if (v.source.empty()) continue;
      f.source = forcedField(kesdata::SYSTEMS_DECL, v.source);
      f.option = v.option.empty() ? v.source : v.option;
      f.naming = ForcedNamesCheck::field(*t_.master, v.target);
    }
  }
  return values;
}

// Proceed: every chosen record rewritten with the ticked settings in one transaction.
void ForceDefaultsWindow::proceed() {
  if (rt::message(t_.confirmText, t_.confirmCaption, rt::icon::Question, rt::button::Yes | rt::button::No) !=
      rt::button::Yes)
    return;
  rt::Window& w = Win();
  const rt::FileDecl& master = *t_.master;
  rt::setCursor(rt::Cursor::Wait);
  struct RestoreCursor {
    ~RestoreCursor() { rt::setCursor(rt::Cursor::Arrow); }
  } restoreCursor;
  const long long total = rt::RECORDS(master);
  const double step = total > 0 ? 100.0 / static_cast<double>(total) : 0;
  percentComplete_ = 0;
  w.control("?Progress").hidden = false;
  w.display();

  Chosen chosen;
  chosen.selection = limit(t_.selectionField).number().toInt();
  chosen.from = limit(t_.fromField).number();
  chosen.to = limit(t_.toField).number();
  const std::string saving = " Saving " + std::string(t_.masterName);
  if (chosen.selection == SelectList && !listedIds(chosen.listed)) {
    rt::message(rt::fileErrorMessage("Reading", kesdata::LIMLIST_DECL), std::string(t_.title), rt::icon::Hand);
    return;
  }

  // The values forced are the calling thread's buffer's, saved or not: when one of them was changed by
  // another window or station since the buffer was read, it is a value the company no longer holds (an
  // account lengthened out of the chart, old terms or rates), and nothing is forced.
  std::vector<std::string_view> takes;
  for (std::size_t i = 0; i < t_.settings.size(); ++i)
    if (ticked(i))
      for (const ForcedValue& v : t_.settings[i].values)
        if (!v.source.empty()) takes.push_back(v.source);
  const kesdata::CompanyWrite write = takes.empty() ? writeTakingNoOption(master)
                                                    : kesdata::beginCompanyWrite({&master},
                                                                                 kesdata::CompanyWriteOf::OtherRecords, takes);
  if (write.result == kesdata::CompanyWrite::Result::Locked) {
    // Nothing is written without the transaction: another station holds the file.
    rt::message(write.message + " Logging out " + std::string(t_.masterName), std::string(t_.title), rt::icon::Hand);
    return;
  }
  if (!write.begun()) {
    // Refused for a value changed on file: the record on file, with the user's unsaved changes kept on it,
    // is what this window and its caller show now, and what a further Proceed applies.
    std::string text = write.message + std::string(kesdata::kNothingChanged);
    if (const kesdata::RecordOnFileShown shown = kesdata::readRecordAfterRefusal(t_.title); shown.shown)
      text += "||The company options on file are shown now. " + kesdata::ownChangesKeptText(shown.changedBothWays);
    showForcedValues();
    w.display();
    rt::message(text, std::string(t_.title), rt::icon::Hand);
    return;
  }
  auto failed = [&](const std::string& text) {
    rt::ROLLBACK();
    rt::message(text, std::string(t_.title), rt::icon::Hand);
  };

  // One pass over the chosen records: each takes the ticked settings; every value among them that names a
  // record of another file (an account of the chart) must name one on file, checked before the record is
  // written; the write goes through the master file's manager. A value not on file, a write the manager
  // refuses (it has said why) or any other failure ends the run, rolled back: nothing is written.
  std::vector<Forced> forced = forcedValues();
  ForcedNamesCheck names;
  abc::FileManager& manager = abc::access(master);
  bool checkRefused = false, writeRefused = false;
  std::string writeFailure;
  const std::string readFailure = walkChosen(chosen, [&] {
    for (Forced& v : forced) {
      if (v.source.valid()) v.target.copyFrom(v.source);
      else v.target.setText(v.constant);
    }
    for (const Forced& v : forced)
      if (v.naming.mayName() && !names.holds(v.naming, v.option)) {
        checkRefused = true;
        return false;
      }
    percentComplete_ += step;
    w.display("?Progress");
    if (manager.TryUpdate() == abc::LevelBenign) return true;
    if (manager.Refused()) writeRefused = true;
    else writeFailure = rt::Error() + saving;
    return false;
  });
  if (checkRefused) {
    rt::ROLLBACK();
    w.control("?Progress").hidden = true;
    w.display();
    names.showRefusal(t_.title);
    return;
  }
  if (writeRefused) {
    rt::ROLLBACK();
    return;
  }
  if (!writeFailure.empty()) return failed(writeFailure);
  if (!readFailure.empty()) return failed(readFailure);
  rt::COMMIT();
  if (rt::ErrorCode() != 0) {
    rt::message(rt::Error() + saving, std::string(t_.title), rt::icon::Hand);
    return;
  }
  rt::setCursor(rt::Cursor::Arrow);
  rt::message(t_.doneText, "Process Complete");
  Response = abc::RequestCompleted;
  w.post(rt::ev::CloseWindow);
}

}  // namespace

int RunForceDefaults(const ForceDefaultsTable& table) {
  rt::Window w;
  ForceDefaultsWindow manager(w, table);
  try {
    return manager.Run();
  } catch (const std::exception& ex) {
    // Nothing escapes a window procedure: the error is shown and the window ends cancelled.
    rt::message(std::string(table.procedure) + ": " + rt::windowFailed(ex, w.title), std::string(table.title), rt::icon::Hand);
    manager.Kill();
    return abc::RequestCancelled;
  }
}

}  // namespace kesm2
