// The deletes of a list's record, found from the whole registry by what they do: every export is run by its
// name as a user with every right (ADM), asked to change the records in the buffers (each file's buffer
// holding its first record); in its own window a button whose caption begins with "Delete" or "Remove" is
// looked for, a row of its first list that shows rows is highlighted (a window whose lists fill from a
// tree, the file cabinet's and the view library's, has the tree's nodes opened and its rows highlighted one
// by one until one does), the button is pressed, and the deletion asked about, if any, is confirmed. The
// record of a table gone afterwards (found by SQL; not the rows it owns, which go with it) is what that
// button deletes, asked or in place; a row others name, whose delete is refused, gives way to the next.
// Every list beside a delete deletes a record so, the lists of a window's own queue aside.
//
// Each such delete is then made again while another station saves that record during the question, and
// after the list read it: the record is not deleted, and the refusal says, under the caption "Record Was
// Not Updated", that the record was changed by another station and its changes will now be displayed. One
// another station deleted after the list read it is said to be gone, before any question, and nothing is
// written. Made again over the record as it now is, the delete acts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/files/prstate.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/references.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/ini/ini_file.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"
#include "tests/support/company.h"
#include "tests/support/export_sweep.h"
#include "tests/support/first_records.h"
#include "tests/support/sql.h"
#include "tests/sweep/library_run.h"
#include "tests/sweep/record_columns.h"

namespace {

// A delete found: the list and the button, the record it deletes, and whether it asks first.
struct ListDelete {
  std::string list, button;
  const rt::FileDecl* file = nullptr;
  int row = 1;  // the list's row highlighted
  rt::Position pos = 0;
  bool asked = false;
};

// The answer that confirms a question: its button reading "Yes", else "OK" (by label: a question with
// buttons of its own, "&Yes|&No", answers 1 for the first).
std::optional<int> confirming(const rt::DialogRequest& d) {
  for (const char* label : {"Yes", "OK"})
    for (std::size_t i = 0; i < d.buttons.size() && i < d.buttonCodes.size(); ++i)
      if (rt::shownCaption(d.buttons[i]) == label) return d.buttonCodes[i];
  return std::nullopt;
}
bool asksToDelete(const rt::DialogRequest& d) {
  // A record said to be gone ("This record was deleted by another station.") is no question.
  return d.kind == rt::DialogKind::Message && d.caption != "Record Was Not Updated" &&
         rt::upper(d.text).find("DELETE") != std::string::npos && confirming(d).has_value();
}

// The window's first shown button that deletes a list's row (enabled or not: the file cabinet enables its
// Delete once a record is chosen in its tree).
const rt::Control* deleteButton(const rt::Window& w) {
  for (const auto& c : w.controls()) {
    if (c->kind() != rt::ControlKind::Button || c->hidden) continue;
    const std::string caption = rt::shownCaption(c->text);
    if (caption.starts_with("Delete") || caption.starts_with("Remove")) return c.get();
  }
  return nullptr;
}
const rt::Control* firstShown(const rt::Window& w, rt::ControlKind kind, bool withRows) {
  for (const auto& c : w.controls())
    if (c->kind() == kind && !c->hidden && (!withRows || !c->rows.empty())) return c.get();
  return nullptr;
}

constexpr int kTreeExpansions = 40;  // the closed nodes of a tree opened, at most
constexpr int kRowsTried = 3;        // the rows of a list whose delete is tried

class DeletesSweep : public sweep_support::SampleSweep {
 protected:
  DeletesSweep() : sweep_support::SampleSweep("deletes") {}

  struct Run {
    std::vector<rt::DialogRequest> messages;  // every dialog but the questions answered Yes
    int asked = 0;
    bool sawDelete = false;  // the window showed a button that deletes a list's row
    bool pressed = false;
  };

  // Runs the export as ADM: the row `del.row` of its list with rows highlighted (found through its tree
  // when its lists fill from one), `beforePress` run, the delete button pressed; each question of a
  // deletion is answered Yes after `duringQuestion` ran; then the window is closed.
  Run run(const std::string& name, ListDelete& del, const std::function<void()>& duringQuestion,
          const std::function<void()>& beforePress = {}) {
    Run ran;
    int treeRow = 0, expanded = 0;
    bool selected = false;
    sweep_support::runChangingFirstRecords(
        name, globals_,
        [&](rt::Window& w, int) -> std::optional<rt::UserAction> {
          // Once the delete is pressed the window is closed: the walker's own steps would write more.
          if (ran.pressed) return rt::UserAction{.kind = rt::UserAction::Kind::Close};
          const rt::Control* button = del.button.empty() ? deleteButton(w) : w.find(del.button);
          if (!button) return std::nullopt;
          ran.sawDelete = true;
          const rt::Control* list = del.list.empty() ? firstShown(w, rt::ControlKind::List, true) : w.find(del.list);
          if (!list || static_cast<int>(list->rows.size()) < del.row) {
            // The lists fill from the window's tree: its nodes opened, then its rows highlighted in turn.
            const rt::Control* tree = firstShown(w, rt::ControlKind::TreeList, true);
            if (!tree) return std::nullopt;
            for (std::size_t i = 0; i < tree->rows.size() && expanded < kTreeExpansions; ++i)
              if (tree->rows[i].level < 0) {
                ++expanded;
                return rt::UserAction{.kind = rt::UserAction::Kind::Expand, .control = tree->equate(), .row = static_cast<int>(i) + 1};
              }
            if (treeRow >= static_cast<int>(tree->rows.size())) return std::nullopt;
            return rt::UserAction{.kind = rt::UserAction::Kind::Select, .control = tree->equate(), .row = ++treeRow};
          }
          del.button = button->equate();
          del.list = list->equate();
          if (!selected) {
            selected = true;
            return rt::UserAction{.kind = rt::UserAction::Kind::Select, .control = del.list, .row = del.row};
          }
          if (button->disabled) return std::nullopt;
          ran.pressed = true;
          if (beforePress) beforePress();
          return rt::UserAction{.kind = rt::UserAction::Kind::Press, .control = del.button};
        },
        [&](const rt::DialogRequest& d) {
          if (!asksToDelete(d)) ran.messages.push_back(d);
        },
        [&](const rt::DialogRequest& d) -> std::optional<rt::DialogAnswer> {
          if (!asksToDelete(d)) return std::nullopt;
          ++ran.asked;
          if (duringQuestion) duringQuestion();
          return rt::DialogAnswer{.button = *confirming(d)};
        },
        200);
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

// The rows of `before` that `after` no longer holds, put back into their tables; the table and position of
// the first one of each table.
std::map<std::string, rt::Position> putBackDeleted(const support::TableImages& before, const support::TableImages& after) {
  std::map<std::string, rt::Position> first;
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
      // A row written over (a window's settings saved as it closes) is not one deleted.
      const std::string pos = line.substr(0, line.find('\x1f'));
      if (support::sqlValue("SELECT count(*) FROM \"" + table + "\" WHERE _pos = " + pos) != "0") continue;
      std::string values = line;
      std::replace(values.begin(), values.end(), '\x1f', ',');
      support::sqlValue("INSERT INTO \"" + table + "\" (" + columns + ") VALUES (" + values + ")");
      first.emplace(table, std::stoll(pos));
    }
  }
  return first;
}

// Of the tables a delete took rows from, the one of the record the list showed: not the rows that record
// owns, which go with it.
std::optional<std::pair<std::string, rt::Position>> listedRecord(const std::map<std::string, rt::Position>& gone) {
  for (const auto& entry : gone) {
    bool owned = false;
    for (const abc::Reference& r : kesdata::ownedReferences())
      owned = owned || (r.naming->label == entry.first && gone.contains(std::string(r.named->label)));
    if (!owned) return entry;
  }
  return std::nullopt;
}

TEST_F(DeletesSweep, ADeleteConfirmedAfterAnotherStationChangedTheRecordIsRefused) {
  support::fillEmptyFiles();
  // Each list with a delete shows a row it may delete. ADM has a favourite; the local tax item is named by
  // no tax code, and a state by nothing; the punch list and the RFIs are those of the job chosen (none at
  // first), the package has an item, the one report type's list is handed a type of the sample's views, and
  // the file cabinet lists the notes beside the documents (the sample's documents are no record's).
  support::sqlValue("UPDATE MEMLIMIT SET UserID = 'ADM'");
  support::sqlValue("UPDATE ARTCODE SET Local1 = '', Local2 = '', Local3 = '', Local4 = ''");
  rt::OPEN(kesdata::PRSTATE_DECL);
  support::addRecord(kesdata::PRSTATE_DECL, [] {
    rt::AUTOINC(kesdata::PRSTATE_DECL);
    kesdata::PRS.StateID = "AA";
  });
  rt::CLOSE(kesdata::PRSTATE_DECL);
  support::sqlValue("UPDATE PDPUNCH SET JobID = ''");
  support::sqlValue("UPDATE PDRFI SET JobID = ''");
  support::sqlValue("UPDATE PDSUBDET SET SubID = (SELECT min(SubID) FROM PDSUB)");
  for (auto& [global, value] : globals_)
    if (global == "REPORTFILTER") value = support::sqlValue("SELECT ReportType FROM CRHEADER ORDER BY _pos LIMIT 1");
  ASSERT_TRUE(rt::putIni("Marrowell Kestrin", "FileCabinetRestraints", "111111", dir + "/Kestrin.ini").ok());
  // The deletes, by what they do: the row of a table a delete takes away, put back by SQL.
  std::vector<std::pair<std::string, ListDelete>> deletes;
  std::set<std::string> withDelete;  // the exports whose window shows a delete of a list's row
  std::set<std::string> listed;      // those whose delete was pressed over a row of its list
  for (const rt::ExportInfo& e : rt::allExports()) {
    if (e.name.starts_with("KESM2:") || !e.name.ends_with("@F")) continue;
    // The first of the list's first rows whose record the delete takes (one that others name is refused).
    ListDelete del;
    for (; del.row <= kRowsTried; ++del.row) {
      support::TableImages before;
      const Run probe = run(e.name, del, {}, [&] { before = literalImages(); });
      if (probe.sawDelete) withDelete.insert(e.name);
      if (!probe.pressed) break;
      listed.insert(e.name);
      const auto gone = listedRecord(putBackDeleted(before, literalImages()));
      if (!gone) continue;
      for (const rt::FileDecl* f : kesdata::allFiles())
        if (f->label == gone->first) del.file = f;
      del.pos = gone->second;
      del.asked = probe.asked > 0;
      deletes.emplace_back(e.name, del);
      break;
    }
  }
  std::set<std::string> names;
  for (const auto& entry : deletes) names.insert(entry.first);
  // Every list beside a delete deletes a record, but the view structure's list of columns (a definition
  // the window saves at its OK); among them the lists that are not a browse's.
  // A window with a delete whose list showed no row to press it over would drop out of the sweep unseen;
  // but these, whose delete takes a row of what the window itself holds, no record: the account
  // lengthening's exception endings, the report-form manager's tree of form files, and an RFI's carbon
  // copies (a field of the RFI the form saves at its OK).
  const std::set<std::string> holdingNoRecords = {"CHANGEGLEXCEPTIONS@F", "REPORTMANAGER@F", "REPORTMANAGERCHECKSONLY@F",
                                                  "UPDATEPDRFI@F"};
  for (const std::string& n : withDelete)
    if (!holdingNoRecords.contains(n)) EXPECT_TRUE(listed.contains(n)) << n << ": its delete was never pressed over a row";
  for (const std::string& n : listed)
    if (n != "SELECTREPORTFIELDS@F") EXPECT_TRUE(names.contains(n)) << n << " deleted no record";
  for (const char* named : {"BROWSETAXCODES@F", "BROWSECALLLOG@F", "BROWSEARTITEM@F", "FILECABINET@F", "BROWSEMEMLIMIT@F",
                            "UPDATEARTCODE@F", "BROWSECOLVANE@F"})
    EXPECT_TRUE(names.contains(named)) << named << " was not found deleting a record";

  for (const auto& entry : deletes) {
    ListDelete del = entry.second;
    const std::string table = "\"" + std::string(del.file->label) + "\"", at = " WHERE _pos = " + std::to_string(del.pos);
    SCOPED_TRACE(entry.first + ": " + del.button + " on " + del.list + ", deleting " + table + at);
    const std::vector<std::string> columns = sweep_support::freeColumns(*del.file);
    ASSERT_FALSE(columns.empty());
    const std::string o = sweep_support::quoted(columns.front());
    // The record as it was, written back after each change of another station's: a change may take it out
    // of the list it was found in (a view's report type), where the next run would not find it.
    const std::vector<std::string> original = sweep_support::rowLiterals(*del.file, del.pos);
    const auto writeBack = [&] { sweep_support::writeElsewhere(*del.file, del.pos, original); };
    // Another station's change of the record's first free column: text takes `letter`, a number one more.
    const auto theirChange = [&](const char* letter) {
      return [&, letter] {
        support::sqlValue("UPDATE " + table + " SET " + o + " = CASE typeof(" + o + ") WHEN 'text' THEN '" + letter +
                          "' ELSE " + o + " + 1 END, _rev = _rev + 1" + at);
      };
    };
    const auto saysChanged = [](const Run& ran) {
      ASSERT_FALSE(ran.messages.empty()) << "the refused delete said nothing";
      EXPECT_EQ(ran.messages.front().caption, "Record Was Not Updated");
      EXPECT_EQ(ran.messages.front().text, "This record was changed by another station. Those changes will now be displayed.");
    };
    if (del.asked) {
      // Another station's change of the record while the delete is asked.
      saysChanged(run(entry.first, del, theirChange("Z")));
      EXPECT_EQ(support::sqlValue("SELECT count(*) FROM " + table + at), "1") << "the record changed meanwhile was deleted";
      writeBack();
      // Another station's delete of the record while the delete is asked: said to be gone, nothing written.
      support::TableImages beforeAsked, theirsAsked;
      const Run goneAsked = run(entry.first, del, [&] {
        beforeAsked = literalImages();
        support::sqlValue("DELETE FROM " + table + at);
        theirsAsked = literalImages();
      });
      const support::TableImages afterAsked = literalImages();
      ASSERT_FALSE(goneAsked.messages.empty()) << "the delete of a record deleted while it was asked said nothing";
      EXPECT_EQ(goneAsked.messages.front().caption, "Record Was Not Updated");
      EXPECT_EQ(goneAsked.messages.front().text, "This record was deleted by another station.");
      // Nothing written but the view library's tree, which it builds again as it reads its list again.
      std::vector<std::string> written = support::changedTables(theirsAsked, afterAsked);
      std::erase_if(written, [](const std::string& t) { return t.starts_with("RTREE1:") || t.starts_with("RTREE2:"); });
      EXPECT_EQ(written, std::vector<std::string>{}) << "written after the record was gone";
      const std::string deletedLabel(del.file->label);
      putBackDeleted({{deletedLabel, beforeAsked.at(deletedLabel)}}, afterAsked);
    }
    // Measured against the row as the list showed it: another station's change of the record after the
    // list read it, before Delete is pressed, is refused as one made during the question is.
    saysChanged(run(entry.first, del, {}, theirChange("Y")));
    EXPECT_EQ(support::sqlValue("SELECT count(*) FROM " + table + at), "1") << "the record changed after the list read it was deleted";
    writeBack();
    // One another station deleted after the list read it is said to be gone, unasked, and nothing is written.
    support::TableImages before, theirs;
    const Run gone = run(entry.first, del, {}, [&] {
      before = literalImages();
      support::sqlValue("DELETE FROM " + table + at);
      theirs = literalImages();
    });
    if (!gone.pressed) {
      ADD_FAILURE() << "the record's row was not listed again";
      continue;
    }
    const support::TableImages afterGone = literalImages();
    EXPECT_FALSE(gone.messages.empty()) << "the delete of a record deleted after the list read it said nothing";
    if (!gone.messages.empty()) {
      EXPECT_EQ(gone.messages.front().caption, "Record Was Not Updated");
      EXPECT_EQ(gone.messages.front().text, "This record was deleted by another station.");
    }
    EXPECT_EQ(gone.asked, 0) << "a record gone was asked about before it was said to be gone";
    EXPECT_EQ(support::changedTables(theirs, afterGone), std::vector<std::string>{}) << "written after the record was gone";
    const std::string label(del.file->label);
    putBackDeleted({{label, before.at(label)}}, afterGone);
    // Made again, over the record as it now is, the delete acts; what it took is put back for the deletes
    // after it (a package's delete takes its items, which another list shows).
    support::TableImages last;
    run(entry.first, del, {}, [&] { last = literalImages(); });
    EXPECT_EQ(support::sqlValue("SELECT count(*) FROM " + table + at), "0") << "the delete made again";
    if (!last.empty()) putBackDeleted(last, literalImages());
  }
}

}  // namespace
