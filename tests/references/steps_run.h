// What the tests of the references and of the sales-tax windows' rights share: an export run by its name as
// the host runs it (tests/sweep/library_run.h), with the test's own steps played one each time a window
// waits, whatever its depth; then every window closed by its Cancel or Close (never given an OK it was not
// given by a step), a delete's confirmation answered Yes, every other message by its default. Between runs
// the sample company is put back as it was (its database file kept and copied back), so that each run
// meets the same records.
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/kesdata/company.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/keys.h"
#include "platform/runtime/window/window.h"
#include "tests/support/sql.h"
#include "tests/sweep/library_run.h"

namespace references_support {

// A step; a Set with no control types a new value into the window's first entry over a record.
using Step = rt::UserAction;
inline Step press(std::string control) { return {.kind = Step::Kind::Press, .control = std::move(control)}; }
inline Step set(std::string control, std::string value) {
  return {.kind = Step::Kind::Set, .control = std::move(control), .value = std::move(value)};
}
inline Step selectRow(std::string list, std::string text) {
  return {.kind = Step::Kind::Select, .control = std::move(list), .rowText = std::move(text)};
}
inline Step selectFirstRow(std::string list) { return {.kind = Step::Kind::Select, .control = std::move(list), .row = 1}; }
inline Step enterOn(std::string control) { return {.kind = Step::Kind::Key, .control = std::move(control), .key = rt::key::Enter}; }
inline Step typeIntoFirstEntry() { return {.kind = Step::Kind::Set}; }

struct StepsRun {
  std::vector<rt::DialogRequest> messages;
  std::string watched;  // what the watched control showed once the steps were played
  std::vector<std::string> windows;
  std::vector<std::string> notTaken;  // steps the window could not take: a read-only entry, a missing control
  std::vector<std::string> failures;
};

// The data file whose record buffer holds the control's variable; nullptr for none.
inline const rt::FileDecl* fileOf(const rt::Control& c) {
  if (!c.use.valid()) return nullptr;
  const auto* address = static_cast<const unsigned char*>(c.use.address());
  for (const rt::FileDecl* f : kesdata::allFiles()) {
    const auto* record = static_cast<const unsigned char*>(f->buffer());
    if (address >= record && address < record + f->layout.size()) return f;
  }
  return nullptr;
}

// Whether the user may type into the control, or choose in it.
inline bool editable(const rt::Control& c) {
  return (c.isEntryLike() || c.kind() == rt::ControlKind::DropList) && !c.hidden && !c.disabled && !c.readOnly &&
         !c.password && c.use.valid();
}

// A new value for the control: another item of a drop list, a text no record holds, a number none is
// numbered by; nothing for a date or a time, which name no record.
inline std::optional<std::string> newValue(const rt::Control& c) {
  if (c.kind() == rt::ControlKind::DropList) {
    for (auto row = c.rows.all().rbegin(); row != c.rows.all().rend(); ++row)
      if (!row->cells.empty() && rt::clip(row->cells.front().text) != rt::clip(c.use.text())) return row->cells.front().text;
    return std::nullopt;
  }
  const char kind = rt::pictureKind(c.picture);
  if (kind == 'D' || kind == 'T') return std::nullopt;
  if (c.use.isText()) return std::string("ZZ9Q").substr(0, static_cast<std::size_t>(std::min(c.use.width(), 4)));
  return c.use.number() == rt::Decimal(99) ? "98" : "99";
}

// Whether a control is the window's to type a new value into over a record of a data file.
inline bool entryOverRecord(const rt::Control& c) { return editable(c) && fileOf(c) && newValue(c); }

// The button that closes the window without its OK: Cancel, else Close.
inline std::optional<std::string> closingButton(const rt::Window& w) {
  for (const char* caption : {"Cancel", "Close"})
    for (const auto& c : w.controls())
      if (c->kind() == rt::ControlKind::Button && !c->hidden && !c->disabled && rt::trim(rt::shownCaption(c->text)) == caption)
        return c->equate();
  return std::nullopt;
}

class SampleCompany : public sweep_support::SampleSweep {
 protected:
  explicit SampleCompany(std::string_view purpose) : sweep_support::SampleSweep(purpose) {}

  // The company as it is now, kept to be put back: copied through SQLite (the data set closed meanwhile),
  // so that every connection to it, the tests' own too, sees the copy put back.
  void keep() {
    kesdata::closeCompany();
    copyDatabase(data + "/company.db", dir + "/kept.db");
    kesdata::openCompany(data);
  }
  void putBack() {
    kesdata::closeCompany();
    copyDatabase(dir + "/kept.db", data + "/company.db");
    kesdata::openCompany(data);
  }
  static void copyDatabase(const std::string& from, const std::string& to) {
    sqlite3* source = nullptr;
    sqlite3* target = nullptr;
    ASSERT_EQ(sqlite3_open(from.c_str(), &source), SQLITE_OK);
    ASSERT_EQ(sqlite3_open(to.c_str(), &target), SQLITE_OK);
    sqlite3_busy_timeout(target, 5000);
    sqlite3_backup* copy = sqlite3_backup_init(target, "main", source, "main");
    ASSERT_NE(copy, nullptr) << sqlite3_errmsg(target);
    EXPECT_EQ(sqlite3_backup_step(copy, -1), SQLITE_DONE);
    sqlite3_backup_finish(copy);
    sqlite3_close(target);
    sqlite3_close(source);
  }
  // Rows written beside the data set (the company closed meanwhile, as another program would).
  void seed(const std::string& sql) {
    if (sql.empty()) return;
    kesdata::closeCompany();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data + "/company.db").c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    kesdata::openCompany(data);
  }

  // The record the condition selects ("JCCOH WHERE COID = 1") read into its file's buffer, as a caller
  // hands a form the record it is to change.
  static void intoBuffer(const std::string& recordSql) {
    const std::string table = recordSql.substr(0, recordSql.find(' '));
    const rt::FileDecl* file = kesdata::findFile(table);
    ASSERT_NE(file, nullptr) << table;
    const std::string position = support::sqlValue("SELECT _pos FROM " + recordSql);
    ASSERT_FALSE(position.empty()) << "no record " << recordSql;
    rt::OPEN(*file);
    rt::GET(*file, std::stoll(position));
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
    rt::CLOSE(*file);
  }

  // Runs the export for the user with the request given, playing the steps; what the control `watch` shows
  // once they are played is kept.
  StepsRun runSteps(const std::string& name, const std::string& user, int request, const std::vector<Step>& steps,
                    const std::string& watch = {}) {
    StepsRun run;
    std::size_t next = 0;
    bool watched = false;
    support::ExportSweep sweep;
    sweep.actions = 40;
    sweep.act = [&](rt::Window& w, int) -> std::optional<rt::UserAction> {
      if (next == steps.size() && !watch.empty() && !watched) {
        if (const rt::Control* c = w.find(watch); c && c->use.valid()) {
          run.watched = rt::clip(c->use.text());
          watched = true;
        }
      }
      while (next < steps.size()) {
        Step step = steps[next++];
        if (step.kind == Step::Kind::Set && step.control.empty()) {
          for (const auto& c : w.controls())
            if (entryOverRecord(*c)) {
              step.control = c->equate();
              step.value = *newValue(*c);
              break;
            }
        }
        const rt::Control* c = step.control.empty() ? nullptr : w.find(step.control);
        const bool typed = step.kind == Step::Kind::Set || step.kind == Step::Kind::Key;
        if (!c || c->hidden || c->disabled || (typed && c->readOnly)) {
          run.notTaken.push_back(step.control.empty() ? "an entry over a record" : step.control);
          continue;
        }
        return step;
      }
      if (auto button = closingButton(w)) return rt::UserAction{.kind = rt::UserAction::Kind::Press, .control = *button};
      return rt::UserAction{.kind = rt::UserAction::Kind::Close};
    };
    const support::SweptRun swept = runAnswered(name, user, request, sweep, run.messages);
    run.windows = swept.windows;
    run.failures = swept.failures;
    return run;
  }

  // Runs the export for the user with the request, the messages shown kept, a delete's confirmation
  // answered Yes and every other message by its default.
  support::SweptRun runAnswered(const std::string& name, const std::string& user, int request, support::ExportSweep& sweep,
                                std::vector<rt::DialogRequest>& messages) {
    sweep.dialog = [&](const rt::DialogRequest& d) { messages.push_back(d); };
    sweep.answer = [](const rt::DialogRequest& d) -> std::optional<rt::DialogAnswer> {
      if (d.caption == "Confirm Delete") return rt::DialogAnswer{.button = rt::button::Yes};
      return std::nullopt;
    };
    return sweep_support::runInLibrary(name, user, globals_, sweep, [request] {
      kesdata::GLOBALREQUEST = static_cast<unsigned char>(request);
    });
  }

  // Every table of the company's files but the activity log (the windows' openings are logged), by SQL: its
  // rows, their positions and revisions summed (every write of a record changes one of them). One statement
  // over them all, made once from the tables of the data set (tableImages).
  static support::TableImages images() {
    static const std::string sql = [] {
      std::string all;
      for (const auto& [table, rows] : support::tableImages([](const std::string&) { return "SELECT 1"; })) {
        if (!sweep_support::companyFileTable(table) || table == "USERLOG") continue;
        all += std::string(all.empty() ? "" : " UNION ALL ") + "SELECT '" + table + "', count(*), total(_pos), total(_rev) FROM \"" +
               table + "\"";
      }
      return all;
    }();
    support::TableImages tables;
    for (const auto& row : support::sqlRows(sql)) tables[row[0]] = row[1] + "\t" + row[2] + "\t" + row[3];
    return tables;
  }
};

}  // namespace references_support
