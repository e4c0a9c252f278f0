// The deletes of a list's record, found from the whole registry by what they do: every export is run by its
// name as a user with every right (ADM), asked to change the records in the buffers (each file's buffer
// holding its first record); in its own window the first row of its first list is highlighted and a button
// whose caption begins with "Delete" is pressed, and the deletion asked about is confirmed. A row of one
// table gone afterwards (found by SQL) is what that button deletes.
//
// Each such delete is then made again while another station saves that record during the question: the
// record is not deleted, and the refusal says, under the caption "Record Was Not Updated", that the record
// was changed by another station and its changes will now be displayed. Confirmed again, the delete acts.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"
#include "tests/support/export_sweep.h"
#include "tests/support/first_records.h"
#include "tests/support/sql.h"
#include "tests/sweep/library_run.h"
#include "tests/sweep/record_columns.h"

namespace {

// A delete found: the list and the button, the record it deletes.
struct ListDelete {
  std::string list, button;
  const rt::FileDecl* file = nullptr;
  rt::Position pos = 0;
};

bool asksToDelete(const rt::DialogRequest& d) {
  // A record said to be gone ("This record was deleted by another station.") is no question.
  return d.kind == rt::DialogKind::Message && d.caption != "Record Was Not Updated" &&
         rt::upper(d.text).find("DELETE") != std::string::npos &&
         (std::find(d.buttonCodes.begin(), d.buttonCodes.end(), rt::button::Yes) != d.buttonCodes.end() ||
          std::find(d.buttonCodes.begin(), d.buttonCodes.end(), rt::button::Ok) != d.buttonCodes.end());
}
int yesOf(const rt::DialogRequest& d) {
  return std::find(d.buttonCodes.begin(), d.buttonCodes.end(), rt::button::Yes) != d.buttonCodes.end() ? rt::button::Yes
                                                                                                       : rt::button::Ok;
}

class DeletesSweep : public sweep_support::SampleSweep {
 protected:
  DeletesSweep() : sweep_support::SampleSweep("deletes") {}

  struct Run {
    std::vector<rt::DialogRequest> messages;  // every dialog but the questions answered Yes
    int asked = 0;
  };

  // Runs the export as ADM: the first row of `list` highlighted, `beforePress` run, `button` pressed; each
  // question of a deletion is answered Yes after `duringQuestion` ran.
  Run run(const std::string& name, ListDelete& del, const std::function<void()>& duringQuestion,
          const std::function<void()>& beforePress = {}) {
    Run ran;
    sweep_support::runChangingFirstRecords(
        name, globals_,
        [&](rt::Window& w, int step) -> std::optional<rt::UserAction> {
          if (step == 1 && del.list.empty()) {
            for (const auto& c : w.controls())
              if (c->kind() == rt::ControlKind::List && !c->hidden && !c->rows.empty() && del.list.empty()) del.list = c->equate();
            for (const auto& c : w.controls())
              if (c->kind() == rt::ControlKind::Button && !c->hidden && !c->disabled &&
                  rt::shownCaption(c->text).starts_with("Delete") && del.button.empty())
                del.button = c->equate();
          }
          if (del.list.empty() || del.button.empty()) return std::nullopt;
          if (step == 1) return rt::UserAction{.kind = rt::UserAction::Kind::Select, .control = del.list, .row = 1};
          if (step == 2) {
            if (beforePress) beforePress();
            return rt::UserAction{.kind = rt::UserAction::Kind::Press, .control = del.button};
          }
          return std::nullopt;
        },
        [&](const rt::DialogRequest& d) {
          if (!asksToDelete(d)) ran.messages.push_back(d);
        },
        [&](const rt::DialogRequest& d) -> std::optional<rt::DialogAnswer> {
          if (!asksToDelete(d)) return std::nullopt;
          ++ran.asked;
          if (duringQuestion) duringQuestion();
          return rt::DialogAnswer{.button = yesOf(d)};
        });
    return ran;
  }
};

// Every row of every table of the company's files, a line each: its position, then its columns as SQL
// literals (the unit separator between them), so that a row deleted can be put back as it was.
support::TableImages literalImages() {
  return support::tableImages([](const std::string& table) {
    if (!sweep_support::companyFileTable(table)) return std::string();
    std::string select = "CAST(_pos AS TEXT)";
    for (const auto& column : support::sqlRows("PRAGMA table_info(\"" + table + "\")"))
      if (column.at(1) != "_pos") select += " || char(31) || quote(" + sweep_support::quoted(column.at(1)) + ")";
    return "SELECT " + select + " FROM \"" + table + "\"";
  });
}

// The rows of `before` that `after` no longer holds, put back into their tables; the first one's table and
// position.
std::optional<std::pair<std::string, rt::Position>> putBackDeleted(const support::TableImages& before,
                                                                   const support::TableImages& after) {
  std::optional<std::pair<std::string, rt::Position>> first;
  for (const auto& [table, rows] : before) {
    const std::string& now = after.at(table);
    if (now == rows) continue;
    std::string columns;
    for (const auto& column : support::sqlRows("PRAGMA table_info(\"" + table + "\")"))
      columns += (columns.empty() ? "" : ", ") + sweep_support::quoted(column.at(1));
    for (std::size_t at = 0, end; at < rows.size(); at = end + 1) {
      end = rows.find('\n', at);
      const std::string line = rows.substr(at, end - at);
      if (line.empty() || now.find(line + "\n") != std::string::npos) continue;
      std::string values = line;
      std::replace(values.begin(), values.end(), '\x1f', ',');
      support::sqlValue("INSERT INTO \"" + table + "\" (" + columns + ") VALUES (" + values + ")");
      if (!first) first = std::pair{table, std::stoll(line.substr(0, line.find('\x1f')))};
    }
  }
  return first;
}

TEST_F(DeletesSweep, ADeleteConfirmedAfterAnotherStationChangedTheRecordIsRefused) {
  support::fillEmptyFiles();
  // The deletes, by what they do: the row of a table a confirmed delete takes away, put back by SQL.
  std::vector<std::pair<std::string, ListDelete>> deletes;
  for (const rt::ExportInfo& e : rt::allExports()) {
    if (e.name.starts_with("KESM2:") || !e.name.ends_with("@F")) continue;
    ListDelete del;
    support::TableImages before;
    const Run probe = run(e.name, del, [&] { before = literalImages(); });
    if (probe.asked == 0) continue;
    const auto gone = putBackDeleted(before, literalImages());
    if (!gone) continue;
    for (const rt::FileDecl* f : kesdata::allFiles())
      if (f->label == gone->first) del.file = f;
    del.pos = gone->second;
    deletes.emplace_back(e.name, del);
  }
  std::set<std::string> names;
  for (const auto& entry : deletes) names.insert(entry.first);
  for (const char* named : {"BROWSETAXCODES@F", "BROWSECALLLOG@F"})
    EXPECT_TRUE(names.contains(named)) << named << " was not found deleting a record";

  for (const auto& entry : deletes) {
    ListDelete del = entry.second;
    const std::string table = "\"" + std::string(del.file->label) + "\"", at = " WHERE _pos = " + std::to_string(del.pos);
    SCOPED_TRACE(entry.first + ": " + del.button + " on " + del.list + ", deleting " + table + at);
    const std::vector<std::string> columns = sweep_support::freeColumns(*del.file);
    ASSERT_FALSE(columns.empty());
    const std::string o = sweep_support::quoted(columns.front());
    // Another station's change of the record's first free column: text takes `letter`, a number one more.
    const auto theirChange = [&](const char* letter) {
      return [&, letter] {
        support::sqlValue("UPDATE " + table + " SET " + o + " = CASE typeof(" + o + ") WHEN 'text' THEN '" + letter +
                          "' ELSE " + o + " + 1 END, _rev = _rev + 1" + at);
      };
    };
    const Run refused = run(entry.first, del, theirChange("Z"));
    EXPECT_EQ(support::sqlValue("SELECT count(*) FROM " + table + at), "1") << "the record changed meanwhile was deleted";
    ASSERT_FALSE(refused.messages.empty()) << "the refused delete said nothing";
    EXPECT_EQ(refused.messages.front().caption, "Record Was Not Updated");
    EXPECT_EQ(refused.messages.front().text, "This record was changed by another station. Those changes will now be displayed.");
    // Measured against the row as the list showed it: another station's change of the record after the
    // list read it, before Delete is pressed, is refused as one made during the question is.
    const Run shown = run(entry.first, del, {}, theirChange("Y"));
    EXPECT_EQ(support::sqlValue("SELECT count(*) FROM " + table + at), "1") << "the record changed after the list read it was deleted";
    ASSERT_FALSE(shown.messages.empty()) << "the delete of a record changed after the list read it said nothing";
    EXPECT_EQ(shown.messages.front().caption, "Record Was Not Updated");
    EXPECT_EQ(shown.messages.front().text, "This record was changed by another station. Those changes will now be displayed.");
    // One another station deleted after the list read it is said to be gone, and nothing else goes.
    const support::TableImages kept = literalImages();
    const Run gone = run(entry.first, del, {}, [&] { support::sqlValue("DELETE FROM " + table + at); });
    const support::TableImages afterGone = literalImages();
    ASSERT_FALSE(gone.messages.empty()) << "the delete of a record deleted after the list read it said nothing";
    EXPECT_EQ(gone.messages.front().caption, "Record Was Not Updated");
    EXPECT_EQ(gone.messages.front().text, "This record was deleted by another station.");
    const std::vector<std::string> changed = support::changedTables(kept, afterGone);
    EXPECT_TRUE(changed.size() == 1 && changed.front().starts_with(std::string(del.file->label) + ":"))
        << "more than the other station's delete: " << changed.size() << " tables";
    putBackDeleted(kept, afterGone);
    // Confirmed again, over the record as it now is, the delete acts.
    run(entry.first, del, {});
    EXPECT_EQ(support::sqlValue("SELECT count(*) FROM " + table + at), "0") << "the delete confirmed again";
  }
}

}  // namespace
