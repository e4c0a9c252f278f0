// The rows of lists edited in place, found from the whole registry by what they do: every export is run by
// its name as a user with every right (ADM), asked to change the records in the buffers (each file's
// buffer holding its first record), and a window whose entries named "?EIP:..." are hidden until a button
// whose caption begins with "Change" is pressed on a list's first row edits that row in place; what is
// typed into one of those entries and accepted reaches one row of one table, found by SQL: the row's
// record, and the column the entry edits.
//
// Each such row is then edited again while another station saves it, changing another of its columns: the
// accepted typing writes nothing and says, under the caption "Record Was Not Updated", that the record was
// changed by another station and is shown with the user's own changes; accepted again, the row holds the
// user's value and the other station's. A row another station deleted meanwhile is said to be deleted.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/window/window.h"
#include "tests/support/export_sweep.h"
#include "tests/support/first_records.h"
#include "tests/support/sql.h"
#include "tests/sweep/library_run.h"
#include "tests/sweep/record_columns.h"

namespace {

// An in-place row found: the window's list and the button that begins its change, the editor typed into,
// and the record and column it reaches.
struct RowInPlace {
  std::string list, button, editor;
  const rt::FileDecl* file = nullptr;
  rt::Position pos = 0;
  std::string column;
};

// The window's editors of a row (entries named "?EIP:"), shown or hidden.
std::vector<const rt::Control*> editorsOf(const rt::Window& w, bool shown) {
  std::vector<const rt::Control*> editors;
  for (const auto& c : w.controls())
    if (c->kind() == rt::ControlKind::Entry && std::string_view(c->equate()).starts_with("?EIP:") && c->hidden != shown)
      editors.push_back(c.get());
  return editors;
}

// The window's lists with rows, and its buttons whose caption begins with "Change".
std::vector<std::string> listsOf(const rt::Window& w) {
  std::vector<std::string> lists;
  for (const auto& c : w.controls())
    if (c->kind() == rt::ControlKind::List && !c->hidden && !c->rows.empty()) lists.emplace_back(c->equate());
  return lists;
}
std::vector<std::string> changeButtonsOf(const rt::Window& w) {
  std::vector<std::string> buttons;
  for (const auto& c : w.controls())
    if (c->kind() == rt::ControlKind::Button && !c->hidden && !c->disabled &&
        rt::shownCaption(c->text).starts_with("Change"))
      buttons.emplace_back(c->equate());
  return buttons;
}

class RowsInPlaceSweep : public sweep_support::SampleSweep {
 protected:
  RowsInPlaceSweep() : sweep_support::SampleSweep("rows-in-place") {}

  using Steps = sweep_support::OwnWindowSteps;
  // Runs the export as ADM asked to change the records in the buffers; `steps` are the user's in the
  // export's own window. The messages shown.
  std::vector<rt::DialogRequest> run(const std::string& name, const Steps& steps) {
    std::vector<rt::DialogRequest> messages;
    sweep_support::runChangingFirstRecords(name, globals_, steps, [&](const rt::DialogRequest& d) { messages.push_back(d); });
    return messages;
  }

  // The steps that begin the change of the list's first row and type into the editor; `whenShown` runs
  // once the editors show.
  static Steps editRow(const RowInPlace& row, const std::vector<std::string>& typed, const std::function<void()>& whenShown) {
    return [=](rt::Window& w, int step) -> std::optional<rt::UserAction> {
      if (step == 1) return rt::UserAction{.kind = rt::UserAction::Kind::Select, .control = row.list, .row = 1};
      if (step == 2) return rt::UserAction{.kind = rt::UserAction::Kind::Press, .control = row.button};
      if (step == 3 && whenShown) whenShown();
      const std::size_t at = static_cast<std::size_t>(step - 3);
      if (step >= 3 && at < typed.size() && w.find(row.editor) && !w.find(row.editor)->hidden)
        return rt::UserAction{.kind = rt::UserAction::Kind::Set, .control = row.editor, .value = typed[at]};
      return std::nullopt;
    };
  }

  // Finds the row the export edits in place, probing each editor in turn for one over a column no key
  // orders by.
  std::optional<RowInPlace> probe(const std::string& name) {
    RowInPlace found;
    bool editable = false;
    run(name, [&](rt::Window& w, int step) -> std::optional<rt::UserAction> {
      if (step == 1 && !editorsOf(w, false).empty() && !listsOf(w).empty() && !changeButtonsOf(w).empty()) {
        editable = true;
        found.list = listsOf(w).front();
        found.button = changeButtonsOf(w).front();
      }
      return std::nullopt;
    });
    if (!editable) return std::nullopt;
    std::vector<std::string> editors;
    run(name, [&](rt::Window& w, int step) -> std::optional<rt::UserAction> {
      if (step == 3)
        for (const rt::Control* e : editorsOf(w, true))
          if (!e->password && !e->readOnly) editors.emplace_back(e->equate());
      return editRow(found, {}, {})(w, step);
    });
    // An editor over a column no key orders by is taken first; else one over a key's column (a postal code).
    std::optional<RowInPlace> keyedOne;
    for (std::size_t i = 0; i < editors.size(); ++i) {
      found.editor = editors[i];
      const std::string mark = "PRB" + std::to_string(i + 1);
      const support::TableImages before = support::tableImages();
      run(name, editRow(found, {mark}, {}));
      for (const std::string& changed : support::changedTables(before, support::tableImages())) {
        const rt::FileDecl* file = nullptr;
        for (const rt::FileDecl* f : kesdata::allFiles())
          if (changed.starts_with(std::string(f->label) + ":")) file = f;
        if (!file) continue;
        for (const rt::FieldInfo& field : file->layout.fields()) {
          const std::string column(field.name);
          const std::string pos = support::sqlValue("SELECT _pos FROM \"" + std::string(file->label) + "\" WHERE upper(" +
                                                    sweep_support::quoted(column) + ") = '" + mark + "'");
          if (pos.empty()) continue;
          found.file = file;
          found.pos = std::stoll(pos);
          found.column = column;
          if (!sweep_support::keyed(*file, field)) return found;
          if (!keyedOne) keyedOne = found;
        }
      }
    }
    return keyedOne;
  }

  std::string onFile(const RowInPlace& row, const std::string& column) {
    return rt::clip(support::sqlValue("SELECT " + sweep_support::quoted(column) + " FROM \"" + std::string(row.file->label) +
                                      "\" WHERE _pos = " + std::to_string(row.pos)));
  }
};

TEST_F(RowsInPlaceSweep, EveryRowEditedInPlaceKeepsWhatAnotherStationSavedMeanwhile) {
  support::fillEmptyFiles();
  std::vector<std::pair<std::string, RowInPlace>> rows;
  for (const rt::ExportInfo& e : rt::allExports()) {
    if (e.name.starts_with("KESM2:") || !e.name.ends_with("@F")) continue;
    if (const std::optional<RowInPlace> row = probe(e.name)) rows.emplace_back(e.name, *row);
  }
  std::set<std::string> names;
  for (const auto& [name, row] : rows) names.insert(name);
  for (const char* named : {"BROWSEARTITEM@F", "UPDATEARTCODE@F"})
    EXPECT_TRUE(names.contains(named)) << named << " was not found editing a row in place";

  int n = 0;
  for (const auto& entry : rows) {
    const std::string& name = entry.first;
    const RowInPlace& row = entry.second;
    SCOPED_TRACE(name + ": " + row.editor + " over " + std::string(row.file->label) + "." + row.column);
    // Another column of the row, which the other station changes: text to two characters (the narrowest
    // text), a number by one.
    std::string other;
    for (const std::string& c : sweep_support::freeColumns(*row.file))
      if (c != row.column) other = c;
    ASSERT_FALSE(other.empty()) << "no other column";
    const std::string table = "\"" + std::string(row.file->label) + "\"", at = " WHERE _pos = " + std::to_string(row.pos);
    const std::string mine = "MN" + std::to_string(++n);
    std::string theirs;
    const std::vector<rt::DialogRequest> refused = run(name, editRow(row, {mine, mine}, [&] {
      const std::string o = sweep_support::quoted(other);
      support::sqlValue("UPDATE " + table + " SET " + o + " = CASE typeof(" + o + ") WHEN 'text' THEN 'O" + std::to_string(n % 10) +
                        "' ELSE " + o + " + 1 END, _rev = _rev + 1" + at);
      theirs = onFile(row, other);
    }));
    ASSERT_EQ(refused.size(), 1u) << "the accepted typing over the other station's change said nothing";
    EXPECT_EQ(refused[0].caption, "Record Was Not Updated");
    EXPECT_EQ(refused[0].text, "This record was changed by another station. Those changes will now be displayed.||"
                               "Your own changes are kept with them.");
    EXPECT_TRUE(rt::equalNoCase(onFile(row, row.column), mine)) << onFile(row, row.column);
    EXPECT_EQ(onFile(row, other), theirs);

    const std::vector<rt::DialogRequest> gone = run(name, editRow(row, {"GONE"}, [&] {
      support::sqlValue("DELETE FROM " + table + at);
    }));
    ASSERT_EQ(gone.size(), 1u) << "the typing accepted over a deleted row said nothing";
    EXPECT_EQ(gone[0].caption, "Record Was Not Updated");
    EXPECT_EQ(gone[0].text, "This record was deleted by another station.");
    EXPECT_EQ(support::sqlValue("SELECT count(*) FROM \"" + std::string(row.file->label) + "\" WHERE upper(" +
                                sweep_support::quoted(row.column) + ") = 'GONE'"),
              "0");
  }
}

}  // namespace
