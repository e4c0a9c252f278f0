// The data set of many runs, the change of the company record and the comparison of two runs (company_runs.h).
#include "tests/setup/options/company_runs.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "kesm2/setup/options/option_windows.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/store.h"
#include "tests/setup/options/setup_fixture.h"

namespace setup_test {

namespace {

void exec(const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(rt::threadConnection(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    ADD_FAILURE() << sql.substr(0, 120) << ": " << (error ? error : "");
    sqlite3_free(error);
  }
}

std::string sqlName(std::string_view name) { return "\"" + std::string(name) + "\""; }

// The company fields that show, hide, enable or caption an option window's controls (from the windows' own
// descriptions), and the record's identity: the change below leaves them, so that a window opened on
// either record offers the same buttons.
std::set<std::string> layoutFields() {
  std::set<std::string> kept{"RecordNo"};
  for (kesm2::OptionWindowDescription describe : kesm2::registeredOptionWindows()) {
    const kesm2::OptionWindow& w = describe();
    for (const kesm2::OptionRule& r : w.rules) kept.emplace(r.when);
    for (const kesm2::OptionField& f : w.fields) kept.emplace(f.captionFrom.from);
    for (const kesm2::OptionButton& b : w.buttons) kept.emplace(b.captionFrom.from);
    for (const kesm2::OptionValue& v : w.values) kept.emplace(v.builtFrom.from);
    for (const kesm2::LoggedOption& o : w.logged) kept.emplace(o.captionFrom.from);
  }
  return kept;
}

// The accounts the forced defaults take (the payables accounts into vendors, the job income and the open-jobs
// accounts into jobs, cost codes and budget lines) as another station's change leaves them: in the chart of
// both images, so that a forced run from either record completes. The change makes every blank account "X",
// the receivables trade account among them, which the receivables options accept only as a receivable one.
void chartHoldsTheChangedForcedAccounts() {
  kesdata::SYSTEMS_Record changed{};
  kesdata::readCompanyRecordInto(changed);
  changeEveryField(changed);
  auto text = [&](std::string_view field) {
    return std::string(rt::clipView(rt::FieldRef(*kesdata::SYSTEMS_DECL.layout.find(field), &changed).text()));
  };
  for (std::string_view field : {"AccountsPayable", "SubcontractsPayable", "JobIncome", "LaborOpen", "MaterialOpen",
                                 "SubcontractOpen", "EquipmentOpen", "GeneralOpen", "BurdenOpen"})
    addAccount(text(field));
  exec("UPDATE GLMASTER SET AccountType = 'R' WHERE AccountNumber = '" + text("AccountsReceivableTrade") + "'");
}

}  // namespace

RunsDataSet::RunsDataSet(const std::string& made, const std::string& changed) {
  chartHoldsTheChangedForcedAccounts();
  exec("VACUUM INTO '" + made + "'");
  changeSystems(changeEveryField);
  exec("VACUUM INTO '" + changed + "'");
  exec("ATTACH DATABASE '" + made + "' AS made");
  exec("ATTACH DATABASE '" + changed + "' AS changed");
  // Hundreds of runs write and put back a few rows each: nothing here needs them on the disk.
  exec("PRAGMA main.synchronous=OFF");
  putBack({"SYSTEMS"});
}

RunsDataSet::~RunsDataSet() {
  sqlite3_update_hook(rt::threadConnection(), nullptr, nullptr);
  for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
  sqlite3_exec(rt::threadConnection(), "DETACH DATABASE made; DETACH DATABASE changed", nullptr, nullptr, nullptr);
}

void RunsDataSet::otherStationChangesTheRecord() {
  exec("BEGIN");
  copy("SYSTEMS", "changed");
  exec("COMMIT");
}

void RunsDataSet::watch() {
  written_ = {"SYSTEMS"};
  sqlite3_update_hook(
      rt::threadConnection(),
      [](void* tables, int, const char* database, const char* table, sqlite3_int64) {
        if (std::string_view(database) == "main") static_cast<std::set<std::string>*>(tables)->insert(table);
      },
      &written_);
}

void RunsDataSet::putBackWritten() {
  sqlite3_update_hook(rt::threadConnection(), nullptr, nullptr);
  putBack(written_);
}

DataRows RunsDataSet::rows(bool everyFile) {
  DataRows now;
  for (const rt::FileDecl* file : kesdata::allFiles()) {
    const std::string label(file->label);
    if (!everyFile && !written_.count(label)) continue;
    sqlite3_stmt* stmt = prepared("SELECT rowid, * FROM main." + sqlName(label));
    if (!stmt) continue;
    auto& table = now[label];
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::string row;
      for (int i = 1; i < sqlite3_column_count(stmt); ++i) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, i));
        row.append(bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))) : "<null>").append("|");
      }
      table[sqlite3_column_int64(stmt, 0)] = std::move(row);
    }
    sqlite3_reset(stmt);
  }
  return now;
}

// A statement prepared once (a table of four hundred columns takes long to prepare); null when the table
// is not there (a file never made).
sqlite3_stmt* RunsDataSet::prepared(const std::string& sql) {
  auto [at, added] = statements_.try_emplace(sql, nullptr);
  if (added && sqlite3_prepare_v2(rt::threadConnection(), sql.c_str(), -1, &at->second, nullptr) != SQLITE_OK) at->second = nullptr;
  return at->second;
}

void RunsDataSet::run(const std::string& sql) {
  sqlite3_stmt* stmt = prepared(sql);
  if (!stmt || sqlite3_step(stmt) != SQLITE_DONE) ADD_FAILURE() << sql.substr(0, 120) << ": " << sqlite3_errmsg(rt::threadConnection());
  if (stmt) sqlite3_reset(stmt);
}

// The table's rows replaced by those `from` holds, at their positions.
void RunsDataSet::copy(const std::string& table, const std::string& from) {
  std::string& columns = columns_[table];
  if (columns.empty()) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(rt::threadConnection(), ("SELECT name FROM pragma_table_info(" + sqlName(table) + ", 'made')").c_str(), -1,
                       &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) columns += ", " + sqlName(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
  }
  run("DELETE FROM main." + sqlName(table));
  run("INSERT INTO main." + sqlName(table) + "(rowid" + columns + ") SELECT rowid" + columns + " FROM " + from + "." + sqlName(table));
}

void RunsDataSet::putBack(const std::set<std::string>& tables) {
  exec("BEGIN");  // the images only read: the write takes the company's database alone
  for (const std::string& t : tables) copy(t, "made");
  // Last: the positions the runs and the copies above retired, so that the next run's new records take
  // the positions the last run's took.
  run("DELETE FROM main._retired");
  run("INSERT INTO main._retired SELECT * FROM made._retired");
  exec("COMMIT");
}

void changeEveryField(kesdata::SYSTEMS_Record& r) {
  static const std::set<std::string> kept = layoutFields();
  for (const rt::FieldInfo& f : kesdata::SYSTEMS_DECL.layout.fields()) {
    if (kept.count(std::string(f.name))) continue;
    for (int e = 0; e < std::max(f.dims, 1); ++e) {
      rt::FieldRef field(f, &r, e);
      if (field.isText()) {
        std::string text(rt::clipView(field.text()));
        // A blank text moves too: most of a company's options are blank (its accounts, terms, tax ID).
        if (text.empty()) {
          field.setText("X");
          continue;
        }
        char& last = text.back();
        last = last >= '0' && last < '9' ? static_cast<char>(last + 1) : last == '9' ? '0' : last == 'X' ? 'Y' : 'X';
        field.setText(text);
        continue;
      }
      try {
        field.setNumber(field.number() + rt::Decimal(1));
      } catch (const rt::DecimalOverflow&) {
        field.setNumber(field.number() - rt::Decimal(1));
      }
    }
  }
}

Comparison compare(const DataRows& changed, const DataRows& fresh, const DataRows& stale) {
  Comparison c;
  std::set<std::string> files;
  for (const auto& [file, rows] : stale) files.insert(file);
  for (const auto& [file, rows] : fresh) files.insert(file);
  const auto value = [](const std::map<long long, std::string>& t, long long position) {
    const auto at = t.find(position);
    return at == t.end() ? std::string("<none>") : at->second;
  };
  for (const std::string& file : files) {
    const auto& before = changed.at(file);
    const auto& now = stale.count(file) ? stale.at(file) : before;
    const auto& written = fresh.count(file) ? fresh.at(file) : before;
    std::set<long long> positions;
    for (const auto* t : {&before, &now, &written})
      for (const auto& [position, row] : *t) positions.insert(position);
    for (long long position : positions) {
      const std::string was = value(before, position), is = value(now, position), fromFresh = value(written, position);
      if (is != was && is != fromFresh)
        c.wrong.push_back(file + " #" + std::to_string(position) + ": " + is + " (the record on file writes " + fromFresh + ")");
      c.withheld = c.withheld || is != fromFresh;
    }
  }
  return c;
}

std::vector<std::string> fieldsNotOnFile() {
  kesdata::SYSTEMS_Record onFile{};
  kesdata::readCompanyRecordInto(onFile);
  std::vector<std::string> differ;
  for (const rt::FieldInfo& f : kesdata::SYSTEMS_DECL.layout.fields())
    for (int e = 0; e < std::max(f.dims, 1); ++e)
      if (rt::FieldRef(f, &kesdata::SYS, e).text() != rt::FieldRef(f, &onFile, e).text()) {
        differ.emplace_back(f.name);
        break;
      }
  return differ;
}

bool says(const std::vector<std::string>& said, std::string_view words) {
  return std::any_of(said.begin(), said.end(), [&](const std::string& t) { return t.find(words) != std::string::npos; });
}

// The tab a control sits on (its number in the sheet, and the sheet), or none.
std::pair<int, std::string> tabOf(const rt::Window& w, const rt::Control& c) {
  for (int p = c.parent; p > 0; p = w.control(p).parent) {
    const rt::Control& up = w.control(p);
    if (up.kind() != rt::ControlKind::Tab || up.parent <= 0) continue;
    int number = 0;
    for (const auto& t : w.controls()) {
      if (t->kind() == rt::ControlKind::Tab && t->parent == up.parent) ++number;
      if (t.get() == &up) break;
    }
    return {number, w.control(up.parent).equate()};
  }
  return {0, {}};
}

bool onShownTab(const rt::Window& w, const rt::Control& c) {
  const auto [tab, sheet] = tabOf(w, c);
  return tab == 0 || std::max(1, w.control(sheet).selected) == tab;
}

bool usable(const rt::Window& w, const rt::Control& c) {
  bool ok = !c.hidden && !c.disabled;
  for (int p = c.parent; ok && p > 0; p = w.control(p).parent) ok = !w.control(p).hidden && !w.control(p).disabled;
  return ok;
}

void performStep(rt::Window& w, const rt::UserAction& a) {
  try {
    w.perform(a);
  } catch (const rt::ActionRejected& e) {
    throw rt::ScriptFailure(std::string("in '") + w.title + "': " + e.what());
  }
}

rt::DialogAnswer firstButton(const rt::DialogRequest& request) {
  rt::DialogAnswer a;
  if (request.kind == rt::DialogKind::Message) a.button = request.buttonCodes.empty() ? 1 : request.buttonCodes.front();
  return a;
}

}  // namespace setup_test
