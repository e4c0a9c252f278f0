// Every exported procedure, run by its name as the host runs it, by each user of the sample company who
// lacks the executive right (the sample's PAY has the payroll-amounts right, VEW neither), with every window
// of it walked without a script (tests/support/export_sweep.h). Each run that reads an employee or another
// payroll record (as the store notes it) must show no record the payroll rights withhold from its user (an
// executive employee, a record of one, a payroll amount to a user without that right, a voucher password):
// not in a window, a list row or a message, where it would show as one of the values only such a record
// holds; and must leave every record of an executive as it was, unwritten. An export whose run reads the
// stored views is run again with a view of each payroll report type chosen (GLOBALREPORTLIMIT and the type
// in REPORTFILTER), as a script or a menu hands one over. The runs, the windows and the values are found by
// the test itself, so a window added later is covered without being named here.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kesm2/frame/library.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/payroll_rights.h"
#include "platform/kesdata/user_record.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/files_read.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/window.h"
#include "tests/support/company.h"
#include "tests/support/export_sweep.h"

namespace {

// A number as one text whatever its picture shows: no sign, no grouping, no trailing zeros ("1,045.50" and
// "1045.5" both read "1045.5"). "" for a number too plain to tell a record by (a total, a count, a rate or a
// date of another record may be it by chance): one of fewer than four digits, or a whole number below 10000.
std::string canonicalNumber(std::string_view shown) {
  std::string digits;
  for (char c : shown)
    if (c != ',' && c != '-' && c != '+' && c != '$') digits += c;
  if (digits.empty()) return "";
  char* end = nullptr;
  const long double value = std::strtold(digits.c_str(), &end);
  if (end != digits.c_str() + digits.size()) return "";
  const long long tenThousandths = std::llroundl(std::fabs(value) * 10000);
  if (tenThousandths % 10000 == 0 && tenThousandths < 10000LL * 10000) return "";
  std::string text = std::to_string(tenThousandths / 10000);
  std::string fraction = std::to_string(tenThousandths % 10000 + 10000).substr(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  const std::size_t significant = (text == "0" ? 0 : text.size()) + fraction.size();
  if (significant < 4) return "";
  return fraction.empty() ? text : text + "." + fraction;
}

bool numeric(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == ',' || c == '-';
  });
}

// A text that names a record rather than something every record has: four characters or more, a letter
// among them, printable.
bool tellingText(std::string_view text) {
  return text.size() >= 4 && std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }) &&
         std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x20; });
}

// Every number written in a text a window shows, as canonicalNumber gives it.
std::vector<std::string> numbersIn(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == ',' ||
                               (text[j] == '.' && j + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[j + 1])))))
      ++j;
    if (std::string n = canonicalNumber(text.substr(i, j - i)); !n.empty()) out.push_back(std::move(n));
    i = j;
  }
  return out;
}

// Whether `text` holds `word` with no letter or digit joined to it on either side.
bool holdsWord(std::string_view text, std::string_view word) {
  auto joined = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const bool before = at > 0 && joined(text[at - 1]) && joined(word.front());
    const bool after = at + word.size() < text.size() && joined(text[at + word.size()]) && joined(word.back());
    if (!before && !after) return true;
  }
  return false;
}

// What the company holds that the rights rule withholds from a user: the values of withheld fields that tell
// their record from the others (a field whose values mostly differ from record to record, and a value no
// other record of the file has there: a name, a number, an address, an amount; not a pay type or a status)
// and that no field the user may see holds too (a value shown elsewhere proves nothing).
struct Withheld {
  std::set<std::string> texts;
  std::set<std::string> numbers;
  // The first withheld value that a text shows; "" when none.
  std::string shownIn(std::string_view text) const {
    for (const std::string& n : numbersIn(text))
      if (numbers.contains(n)) return n;
    for (const std::string& t : texts)
      if (holdsWord(text, t)) return t;
    return "";
  }
};

// The records of an executive in the payroll files, by data file: their positions.
using ExecutivesRecords = std::map<const rt::FileDecl*, std::vector<rt::Position>>;

// Reads every record of every data file once, as the rule sees them for a user with `rights`: the values
// withheld from the user, and (for a user without the executive right) where each executive's record is.
Withheld withheldFrom(const kesdata::PayrollRights& rights, ExecutivesRecords* executives) {
  std::set<std::string> hiddenTexts, hiddenNumbers, shownTexts, shownNumbers;
  for (const rt::FileDecl* file : kesdata::allFiles()) {
    if (rt::isLineFile(*file)) continue;
    abc::FileManager& fm = abc::access(*file);
    if (fm.Open() != abc::LevelBenign) {
      ADD_FAILURE() << "cannot open " << file->label << ": " << rt::Error();
      continue;
    }
    // Each field's (and array element's) value in each record, and whether the user may see it there.
    struct Value {
      std::string text;
      bool isText, hidden;
    };
    std::vector<std::vector<Value>> columns;
    const bool payroll = kesdata::payrollFile(file->label) != nullptr;
    rt::SET(*file);
    for (rt::NEXT(*file); rt::ErrorCode() == 0; rt::NEXT(*file)) {
      const bool record = payroll && kesdata::withholdsRecord(rights, *file);
      if (record && executives) (*executives)[file].push_back(rt::POSITION(*file));
      std::size_t column = 0;
      for (const rt::FieldInfo& f : file->layout.fields()) {
        const bool hidden = record || kesdata::isNeverShown(file->label, f.name) ||
                            (!rights.amounts && kesdata::isPayrollAmount(file->label, f.name));
        for (int e = 0; e < std::max(1, f.dims); ++e, ++column) {
          const rt::FieldRef value(f, file->buffer(), e);
          if (columns.size() <= column) columns.resize(column + 1);
          columns[column].push_back({value.isText() ? std::string(value.clipped()) : value.text(), value.isText(), hidden});
        }
      }
    }
    rt::clearError();
    fm.Close();
    for (const std::vector<Value>& column : columns) {
      std::map<std::string, int> records;
      for (const Value& v : column) ++records[v.text];
      // A field whose values mostly differ from record to record (not a type, a status, a flag).
      const bool tellsApart = records.size() * 5 >= column.size() * 4;
      for (const Value& v : column) {
        const bool telling = v.hidden && tellsApart && records[v.text] == 1;
        if (!v.isText || numeric(v.text)) {
          if (std::string n = canonicalNumber(v.text); !n.empty()) (telling ? hiddenNumbers : shownNumbers).insert(n);
        } else if (!v.hidden) {
          shownTexts.insert(v.text);
          for (std::string& n : numbersIn(v.text)) shownNumbers.insert(std::move(n));
        } else if (telling && tellingText(v.text)) {
          hiddenTexts.insert(v.text);
        }
      }
    }
  }
  Withheld w;
  std::set_difference(hiddenTexts.begin(), hiddenTexts.end(), shownTexts.begin(), shownTexts.end(),
                      std::inserter(w.texts, w.texts.end()));
  std::set_difference(hiddenNumbers.begin(), hiddenNumbers.end(), shownNumbers.begin(), shownNumbers.end(),
                      std::inserter(w.numbers, w.numbers.end()));
  return w;
}

// The records of the executives as stored, every column and the revision each write moves, read by a
// connection of its own: equal images mean that nothing wrote them.
class StoredRecords {
 public:
  explicit StoredRecords(const std::string& database) {
    if (sqlite3_open_v2(database.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
      ADD_FAILURE() << "cannot read " << database;
  }
  ~StoredRecords() { sqlite3_close(db_); }
  StoredRecords(const StoredRecords&) = delete;
  StoredRecords& operator=(const StoredRecords&) = delete;

  // Each record as one text, by file and position.
  std::map<std::pair<std::string, rt::Position>, std::string> images(const ExecutivesRecords& records) const {
    std::map<std::pair<std::string, rt::Position>, std::string> out;
    for (const auto& [file, positions] : records) {
      std::string sql = "SELECT * FROM \"" + std::string(file->label) + "\" WHERE \"_pos\" IN (";
      for (std::size_t i = 0; i < positions.size(); ++i) sql += (i ? "," : "") + std::to_string(positions[i]);
      sql += ")";
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db_) << " in " << sql;
        continue;
      }
      int position = -1;
      for (int c = 0; c < sqlite3_column_count(stmt); ++c)
        if (std::string_view(sqlite3_column_name(stmt, c)) == "_pos") position = c;
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string image;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
          const auto* text = sqlite3_column_text(stmt, c);
          image += std::string(sqlite3_column_name(stmt, c)) + "=" + (text ? reinterpret_cast<const char*>(text) : "") + ";";
        }
        out[{std::string(file->label), sqlite3_column_int64(stmt, position)}] = image;
      }
      sqlite3_finalize(stmt);
    }
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Everything a window shows: its title, the texts of its controls that are not hidden, its list rows.
void eachShownText(const rt::Window& w, const std::function<void(const std::string& where, const std::string& text)>& see) {
  see("title", w.title);
  for (const auto& c : w.controls()) {
    if (c->hidden) continue;
    see(c->equate(), c->displayText());
    if (!c->isList()) continue;
    int row = 0;
    for (const rt::ListRow& r : c->rows.all()) {
      ++row;
      for (const rt::Cell& cell : r.cells) see(c->equate() + " row " + std::to_string(row), cell.text);
    }
  }
}

class PayrollRightsSweep : public support::CompanyTest {
 protected:
  PayrollRightsSweep() : support::CompanyTest("rights-sweep", {.sample = true}) {}
};

TEST_F(PayrollRightsSweep, NoWindowShowsOrWritesWhatTheRightsWithhold) {
  kesdata::INIPATH = dir;  // the workstation's settings go to the test's folder
  ASSERT_FALSE(kesdata::mirrorStoredCompanyRecord().failed());
  std::vector<std::pair<std::string, std::string>> globals;  // as a run of the host finds them
  for (std::string_view name : kesdata::globalNames()) globals.emplace_back(name, kesdata::findGlobal(name).text());

  // The users without the executive right, as the company's USERFILE has them.
  struct User {
    std::string id;
    kesdata::PayrollRights rights;
    Withheld withheld;
  };
  std::vector<User> users;
  for (const std::string& id : support::fileRows(kesdata::USERFILE_DECL, [] { return kesdata::USR.UserID.clip(); })) {
    const kesdata::PayrollRights rights = kesdata::payrollRights(kesdata::userRecord(id));
    if (!rights.executives) users.push_back({id, rights, withheldFrom(rights, nullptr)});
  }
  ExecutivesRecords executives;
  withheldFrom({true, false}, &executives);
  // The sample must let both parts of the rule be seen: a user with the amounts right and one without,
  // an executive with records in the payroll files, values that only the withheld records hold.
  ASSERT_TRUE(std::any_of(users.begin(), users.end(), [](const User& u) { return u.rights.amounts; }));
  ASSERT_TRUE(std::any_of(users.begin(), users.end(), [](const User& u) { return !u.rights.amounts; }));
  ASSERT_GE(executives.size(), 5u) << "the sample's executive has records in most payroll files";
  for (const User& u : users) ASSERT_GE(u.withheld.texts.size() + u.withheld.numbers.size(), 10u) << u.id;

  const StoredRecords stored(data + "/" + kesdata::kCompanyDatabase);
  auto images = stored.images(executives);
  ASSERT_FALSE(images.empty());

  // A stored view of each payroll report type of the sample: an export that reads the views (a door to
  // one, the view library) is run again with each chosen, as a script or a menu hands a view over.
  static const std::set<std::string> kPayrollTypes = {
      "Employee Listing",  "Earnings Detail",         "Deduction Detail", "Timesheet Detail",   "Federal Earnings",
      "State Earnings",    "Local Earnings",          "State Setup",      "Deduction Setup",    "Union Transactions",
      "Union Fringes",     "Timesheet Proof Listing", "Union Listing",    "Union Tables",       "Standard Deductions"};
  std::map<std::string, rt::ULong> payrollViews;
  rt::OPEN(kesdata::CRHEADER_DECL);
  for (rt::Scan rows(kesdata::CRHEADER_DECL); rows.next();)
    if (kPayrollTypes.contains(kesdata::CRH.ReportType.clip())) payrollViews.try_emplace(kesdata::CRH.ReportType.clip(), kesdata::CRH.ReportID);
  rt::CLOSE(kesdata::CRHEADER_DECL);
  ASSERT_GE(payrollViews.size(), 5u) << "the sample's views of payroll types";

  std::set<std::string> findings;
  int windows = 0;
  for (const User& user : users) {
    int payrollRuns = 0, viewRuns = 0, viewReaders = 0;
    for (const rt::ExportInfo& e : rt::allExports()) {
      // One run of the export, with a view chosen or none; whether it read the views.
      auto sweepOnce = [&](rt::ULong view, const std::string& type) {
        SCOPED_TRACE(user.id + " " + e.name + (type.empty() ? std::string() : " with a view of " + type));
        for (const auto& [name, value] : globals) kesdata::findGlobal(name).setText(value);
        kesdata::USERID = user.id;
        for (const rt::FileDecl* f : kesdata::allFiles()) rt::CLEAR(*f);
        const std::string run = user.id + " " + e.name + (type.empty() ? std::string() : " (a view of " + type + ")") + ": ";
        std::set<std::string> seen;  // what this run was found showing, once each
        support::ExportSweep sweep;
        if (!type.empty()) {
          // With a view chosen: the view's rows and the records they open, not again every window beside it.
          sweep.deepest = 1;
          sweep.rowsOpened = 2;
          sweep.treeRows = 3;
        }
        sweep.visit = [&](const rt::Window& w, int) {
          eachShownText(w, [&](const std::string& where, const std::string& text) {
            if (const std::string value = user.withheld.shownIn(text); !value.empty())
              seen.insert("'" + w.title + "' shows '" + value + "' (" + where + ": '" + text + "')");
          });
        };
        sweep.dialog = [&](const rt::DialogRequest& d) {
          if (const std::string value = user.withheld.shownIn(d.text + " " + d.caption); !value.empty())
            seen.insert("a message shows '" + value + "': '" + d.text + "'");
        };
        support::SweptRun swept;
        bool readPayroll = false, readViews = false;
        {
          kesm2::libraryLoad();
          rt::findExport("KESM2:INIT")->procedure();
          if (!type.empty()) {
            kesdata::GLOBALREPORTLIMIT = view;
            kesdata::REPORTFILTER = type;
          }
          rt::FilesRead read;
          swept = support::sweepExport(e.name, sweep);
          for (const std::string& label : read.labels()) readPayroll = readPayroll || kesdata::payrollFile(label) != nullptr;
          readViews = read.has("CRHEADER");
          rt::findExport("KESM2:KILL")->procedure();
          kesm2::libraryUnload();
        }
        windows += static_cast<int>(swept.windows.size());
        for (const std::string& failure : swept.failures) findings.insert(run + "the walk failed: " + failure);
        if (readPayroll) {
          ++payrollRuns;
          for (const std::string& s : seen) findings.insert(run + s);
          auto after = stored.images(executives);
          for (const auto& [record, image] : after)
            if (images[record] != image)
              findings.insert(run + "wrote " + record.first + " record " + std::to_string(record.second) + ", an executive's");
          images = std::move(after);
        }
        return readViews;
      };
      // A name registered with and without "@F" is one procedure: its views are run once.
      if (!sweepOnce(0, "") || (!e.name.ends_with("@F") && rt::findExport(e.name + "@F"))) continue;
      ++viewReaders;
      for (const auto& [type, view] : payrollViews) {
        ++viewRuns;
        sweepOnce(view, type);
      }
    }
    // The employee browse, the direct-deposit settings, the view library ... (as the store noted their reads).
    EXPECT_GE(payrollRuns, 3) << user.id << ": the runs that read payroll records";
    EXPECT_GE(viewRuns, payrollViews.size()) << user.id << ": the runs with a payroll view chosen";
    EXPECT_GE(viewReaders, 2) << user.id << ": the exports that read the views (the result window, the library)";
  }
  EXPECT_GE(windows, 1000) << "the windows the walk opened";
  std::string all;
  for (const std::string& f : findings) all += "\n  " + f;
  EXPECT_TRUE(findings.empty()) << findings.size() << " findings:" << all;
}

}  // namespace
