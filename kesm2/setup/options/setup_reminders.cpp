// The reminder settings window over the "ReminderSettings" row of GLLIMITS: the reminders as a table,
// the two conversions of the packed text, the row added at the first opening and rewritten on OK over the
// row as the window read it.
#include "kesm2/setup/options/setup_reminders.h"

#include <cassert>
#include <cstdio>
#include <exception>

#include "kesm2/frame/key_navigator.h"
#include "kesm2/frame/library_window.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/record_edit.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/files/gllimits.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/operator.h"

namespace kesm2 {

namespace {

enum class Threshold { None, Shown, Hidden };  // Hidden: read and written back, never shown

struct Reminder {
  std::string_view caption;
  Threshold threshold;
  int byDefault = 0;
  std::string_view value = {};     // the threshold's entry
  std::string_view trailing = {};  // the text after it
};

constexpr Reminder kReminders[kReminderCount] = {
    {"AP Invoices to Pay", Threshold::Shown, 10, "LOC:APINVOICESTOPAYDAYS", "days before due date."},
    {"Overdue AP Invoices", Threshold::Shown, 5, "LOC:OVERDUEAPINVOICESDAYS", "days after due date."},
    {"Outstanding AP Retainage", Threshold::Hidden},
    {"AR Invoices to Print", Threshold::Shown, 5, "LOC:ARINVOICESTOPRINTDAYS", "days before invoice date."},
    {"Almost Due AR Invoices", Threshold::Shown, 15, "LOC:ALMOSTDUEARINVOICESDAYS", "days before due date."},
    {"Overdue AR Invoices", Threshold::Shown, 5, "LOC:OVERDUEARINVOICESDAYS", "days after due date."},
    {"Outstanding AR Retainage", Threshold::Hidden},
    {"Customer Statements to Print", Threshold::Hidden},
    {"Sales Orders to Print", Threshold::None},
    {"Accounts to be Reconciled", Threshold::Shown, 30, "LOC:BANKRECDAYS", "days since last reconciliation."},
    {"Tax Deposits to be Made", Threshold::Shown, 30, "LOC:TAXDEPOSITSDAYS", "days since last payment."},
    {"Over Budget Cost Codes", Threshold::Shown, 10, "LOC:OVERBUDGETCODESPERCENT", "percent over budget tolerance."},
    {"To Do Notes", Threshold::None},
    {"Purchase Orders to Print", Threshold::None},
    {"Inventory to Reorder", Threshold::None},
};

constexpr std::string_view kReminderModes[] = {"Display in Summary", "Display in Detail", "Do Not Display"};
constexpr std::string_view kReminderRow = "ReminderSettings";
constexpr std::string_view kReminderTitle = "Reminder Setup";
constexpr std::size_t kReminderCell = 4;
// The settings text lies in bytes that the limits rows of the file use as other fields (their cost-code
// range among them), so it is reached by its place in the record rather than as a declared field.
constexpr std::size_t kReminderTextOffset = 304;
constexpr std::size_t kReminderTextSize = 255;

std::string dropEquate(std::size_t i) { return "?LOC:DROPVALUE_" + std::to_string(i + 1); }

class ReminderWindow : public LibraryWindow {
 public:
  explicit ReminderWindow(rt::Window& w) : LibraryWindow(w, "SetupReminders") {
    edit_.OnRecordOnFile([this] { showRowOnFile(); });
  }

  void Open() override {
    build();
    abc::FileManager& limits = abc::access(kesdata::GLLIMITS_DECL);
    if (!limits.Errors()) limits.SetErrors(&Errors());
    if (AddFile(abc::relate(kesdata::GLLIMITS_DECL)) != abc::LevelBenign) {
      Dead = true;
      return;
    }
    show(readRow() ? unpackReminderSettings(reminderSettingsText()) : defaultReminderSettings());
    LibraryWindow::Open();
  }

  int TakeAccepted() override {
    if (Event().on("?OK")) {
      if (!onFile_) return abc::LevelNotify;
      // The settings text packed from the window, on the row as the window read it: a row another station
      // saved meanwhile is shown as it is on file with the user's own choices kept (the next OK saves both),
      // one it deleted is said; a failed write has been said by the file manager. The window stays then.
      edit_.PutBackRead();
      storeReminderSettingsText(packReminderSettings(taken()));
      const abc::RecordEdit::Outcome saved = edit_.Save();
      if (saved != abc::RecordEdit::Outcome::Saved && saved != abc::RecordEdit::Outcome::Unchanged) return abc::LevelNotify;
      Response = abc::RequestCompleted;
      Win().post(rt::ev::CloseWindow);
      return abc::LevelBenign;
    }
    return LibraryWindow::TakeAccepted();
  }

 private:
  void build() {
    rt::Window& w = Win();
    w.title = std::string(kReminderTitle);
    w.icon = "bell.ico";
    w.helpTopic = "SetupReminders";
    std::string items;
    for (std::string_view mode : kReminderModes) items += (items.empty() ? "" : "|") + std::string(mode);
    for (std::size_t i = 0; i < kReminderCount; ++i) {
      const Reminder& r = kReminders[i];
      w.add(rt::ControlKind::Prompt, dropEquate(i) + ":Prompt", std::string(r.caption));
      rt::Control& drop = w.add(rt::ControlKind::DropList, dropEquate(i));
      drop.setItems(items);
      drop.use = rt::ref(modes_[i]);
      if (r.threshold != Threshold::Shown) continue;
      rt::Control& entry = w.add(rt::ControlKind::Entry, "?" + std::string(r.value));
      entry.picture = i == 0 ? "@n3" : "@n3b";
      entry.use = rt::ref(thresholds_[i]);
      w.add(rt::ControlKind::String, "?" + std::string(r.value) + ":Text", std::string(r.trailing));
    }
    w.add(rt::ControlKind::Button, "?OK", "&OK");
    w.add(rt::ControlKind::Button, "?Cancel", "&Cancel");
    CancelControl = "?Cancel";
  }

  // The settings row; at the first opening it is added at once with a blank text (a failed insert is said
  // by the file manager, and OK then has no row to rewrite).
  bool readRow() {
    rt::CLEAR(kesdata::GLLIMITS_DECL);
    kesdata::GLL.Report = kReminderRow;
    rt::Scan rows(kesdata::GLL_Key::KeyReport, 1);
    if (rows.next()) {
      onFile_ = edit_.Read();
      return true;
    }
    if (rows.failed()) {
      rt::message(rows.message("Reading"), kReminderTitle, rt::icon::Hand);
      return false;
    }
    rt::CLEAR(kesdata::GLLIMITS_DECL);
    abc::FileManager& limits = abc::access(kesdata::GLLIMITS_DECL);
    kesdata::GLL.Report = kReminderRow;
    onFile_ = limits.PrimeAutoInc() == abc::LevelBenign && limits.Insert() == abc::LevelBenign && edit_.Read();
    return false;
  }

  // What the window shows; they are the settings it opened with, against which the user's choices are told.
  void show(const ReminderSettings& s) {
    opened_ = s;
    for (std::size_t i = 0; i < kReminderCount; ++i) {
      modes_[i] = s.modes[i] >= 1 && s.modes[i] <= 3 ? kReminderModes[s.modes[i] - 1] : std::string_view{};
      thresholds_[i] = static_cast<rt::Byte>(s.thresholds[i]);
    }
  }

  // After a refused OK, the row on file: its settings, with the reminders the user changed (mode or
  // threshold) as the user left them. The settings are one packed text, so they are taken reminder by
  // reminder here rather than by the fields that happen to hold its bytes (a cell may straddle two).
  void showRowOnFile() {
    const ReminderSettings mine = taken();
    const ReminderSettings was = opened_;
    edit_.PutBackRead();
    ReminderSettings shown = unpackReminderSettings(reminderSettingsText());
    const ReminderSettings onFile = shown;
    for (std::size_t i = 0; i < kReminderCount; ++i) {
      if (mine.modes[i] == was.modes[i] && mine.thresholds[i] == was.thresholds[i]) continue;
      shown.modes[i] = mine.modes[i];
      shown.thresholds[i] = mine.thresholds[i];
    }
    storeReminderSettingsText(packReminderSettings(shown));
    show(shown);
    opened_ = onFile;
    Win().display();
  }

  ReminderSettings taken() const {
    ReminderSettings s;
    for (std::size_t i = 0; i < kReminderCount; ++i) {
      s.modes[i] = 0;
      for (std::size_t m = 0; m < std::size(kReminderModes); ++m)
        if (modes_[i].clip() == kReminderModes[m]) s.modes[i] = static_cast<int>(m) + 1;
      s.thresholds[i] = thresholds_[i];
    }
    return s;
  }

  std::array<rt::Str<20>, kReminderCount> modes_;
  std::array<rt::Byte, kReminderCount> thresholds_{};
  bool onFile_ = false;
  abc::RecordEdit edit_{kesdata::GLLIMITS_DECL};
  ReminderSettings opened_;
};

}  // namespace

// The text's bytes lie in text fields of the declaration (the positions test keeps them so): reaching them
// never fails.
std::string reminderSettingsText() {
  std::string text(kReminderTextSize, ' ');
  [[maybe_unused]] const bool ok = kesdata::readPackedBytes(
      kesdata::GLLIMITS_DECL, kReminderTextOffset,
      {reinterpret_cast<unsigned char*>(text.data()), text.size()});
  assert(ok);
  return text;
}

void storeReminderSettingsText(std::string_view packed) {
  std::string text(packed.substr(0, std::min(packed.size(), kReminderTextSize)));
  text.resize(kReminderTextSize, ' ');
  [[maybe_unused]] const bool ok = kesdata::writePackedBytes(
      kesdata::GLLIMITS_DECL, kReminderTextOffset,
      {reinterpret_cast<const unsigned char*>(text.data()), text.size()});
  assert(ok);
}

ReminderSettings defaultReminderSettings() {
  ReminderSettings s;
  for (std::size_t i = 0; i < kReminderCount; ++i) {
    s.modes[i] = 1;
    s.thresholds[i] = kReminders[i].byDefault;
  }
  return s;
}

ReminderSettings unpackReminderSettings(std::string_view packed) {
  std::string text(packed.substr(0, std::min(packed.size(), kReminderCount * kReminderCell)));
  text.resize(kReminderCount * kReminderCell, ' ');
  ReminderSettings s;
  for (std::size_t i = 0; i < kReminderCount; ++i) {
    const std::string_view cell = std::string_view(text).substr(i * kReminderCell, kReminderCell);
    s.modes[i] = cell[0] >= '1' && cell[0] <= '3' ? cell[0] - '0' : 0;
    int number = 0;
    for (char c : cell.substr(1))
      if (c >= '0' && c <= '9') number = number * 10 + (c - '0');
    s.thresholds[i] = number;
  }
  return s;
}

std::string packReminderSettings(const ReminderSettings& s) {
  std::string text;
  for (std::size_t i = 0; i < kReminderCount; ++i) {
    text += s.modes[i] >= 1 && s.modes[i] <= 3 ? static_cast<char>('0' + s.modes[i]) : ' ';
    if (kReminders[i].threshold == Threshold::None) {
      text += "   ";
    } else {
      char number[8];
      std::snprintf(number, sizeof number, "%3d", s.thresholds[i] % 1000);
      text += number;
    }
  }
  return text;
}

void SetupReminders() {
  rt::Window w{std::string(kReminderTitle)};
  ReminderWindow manager(w);
  try {
    manager.Run();
  } catch (const std::exception& ex) {
    rt::message(std::string("SetupReminders: ") + rt::windowFailed(ex, w.title), kReminderTitle, rt::icon::Hand);
    manager.Kill();
  }
}

}  // namespace kesm2
