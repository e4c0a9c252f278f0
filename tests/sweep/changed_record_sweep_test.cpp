// The forms that change a record of the sample company, found from the whole registry by what they do:
// every export is run by its name as a user with every right (ADM), asked to change the record in its
// file's buffer (each file's buffer holding its first record), and a form whose own window shows two text
// fields of that record (fields no key orders by) and writes what is typed into them at its OK is a form
// that changes it, whoever opens it (a drill-down, the file cabinet, a list, the host's menus).
//
// Each is then opened again while another station saves that record, changing one field the user types and
// one the user leaves alone. The form's OK writes nothing and says, under the caption "Record Was Not
// Updated", that the record was changed by another station and its changes are shown, that the user's own
// are kept, and names the field both changed by its prompt; the form shows the other station's value of the
// field the user left alone, and its next OK stores the user's value and keeps the other station's. The
// record is read by SQL.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kesm2/frame/library.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/window.h"
#include "tests/support/company.h"
#include "tests/support/export_sweep.h"
#include "tests/support/first_records.h"
#include "tests/support/sql.h"
#include "tests/sweep/library_run.h"

namespace {

// A text entry of a form over a field of a file's record, that no key of the file orders by.
struct TextField {
  std::string equate;
  std::string prompt;  // the prompt shown before it, as the window shows it
  const rt::FieldInfo* field = nullptr;
};
// The file whose record a form shows: the entry the user types into (one the user may type any text
// into, wide enough for the marks below) and one the other station changes beside it.
struct FormShown {
  const rt::FileDecl* file = nullptr;
  TextField typed, untyped;
};

bool keyed(const rt::FileDecl& file, const rt::FieldInfo& f) {
  const int index = static_cast<int>(&f - file.layout.fields().data());
  for (const rt::KeyDecl& k : file.keys)
    if (k.componentOf(index) >= 0) return true;
  return false;
}

// The prompt shown before a control, back to the entry before it.
std::string promptBefore(const rt::Window& w, const rt::Control& c) {
  for (int n = c.number() - 1; n >= 1; --n) {
    const rt::Control& before = w.control(n);
    if (before.kind() == rt::ControlKind::Prompt && !before.hidden) {
      std::string text = rt::trim(rt::shownCaption(before.text));
      if (text.ends_with(':')) text.pop_back();
      return text;
    }
    if (before.isEntryLike() && !before.hidden) break;
  }
  return {};
}

// The file whose record the window shows in a text entry the user may type into and another text entry.
FormShown formShown(const rt::Window& w) {
  std::map<const rt::FileDecl*, std::vector<TextField>> typable, shown;
  for (const auto& c : w.controls()) {
    if (c->kind() != rt::ControlKind::Entry || c->hidden || c->password || !c->use.valid()) continue;
    const bool free = !c->disabled && !c->readOnly && (c->picture.empty() || rt::upper(c->picture).starts_with("@S"));
    const auto* address = static_cast<const unsigned char*>(c->use.address());
    for (const rt::FileDecl* f : kesdata::allFiles()) {
      const auto* record = static_cast<const unsigned char*>(f->buffer());
      if (address < record || address >= record + f->layout.size()) continue;
      for (const rt::FieldInfo& field : f->layout.fields()) {
        if (record + field.offset != address || field.type != rt::TypeCode::STRING || field.dims != 0 || field.width < 4 ||
            keyed(*f, field) || rt::equalNoCase(field.name, f->autoNumber))
          continue;
        const TextField text{c->equate(), promptBefore(w, *c), &field};
        (free && field.width >= 8 ? typable : shown)[f].push_back(text);
      }
    }
  }
  FormShown form;
  for (auto& [file, fields] : typable) {
    std::vector<TextField>& others = shown[file];
    others.insert(others.end(), fields.begin() + 1, fields.end());
    if (!others.empty()) return {file, fields.front(), others.front()};
  }
  return form;
}

class ChangedRecordSweep : public sweep_support::SampleSweep {
 protected:
  ChangedRecordSweep() : sweep_support::SampleSweep("changed-record") {}

  struct Run {
    FormShown form;
    std::vector<rt::DialogRequest> messages;
    std::string shownAfterRefusal;  // the untyped field's entry, as the form showed it after the refusal
  };

  // Runs the export as ADM to change the records in the buffers; `steps` are the user's (each given the
  // form as it waits) until it gives none.
  Run runForm(const std::string& name, const std::function<std::optional<rt::UserAction>(rt::Window&, Run&, int)>& steps) {
    first_ = support::loadFirstRecords();
    Run run;
    support::ExportSweep sweep;
    sweep.deepest = 0;
    sweep.actions = 20;
    int step = 0;
    sweep.act = [&](rt::Window& w, int depth) -> std::optional<rt::UserAction> {
      if (depth != 0) return std::nullopt;
      if (step == 0) run.form = formShown(w);
      if (!run.form.file || !first_.contains(run.form.file)) return std::nullopt;
      return steps(w, run, ++step);
    };
    sweep.dialog = [&](const rt::DialogRequest& d) { run.messages.push_back(d); };
    const support::SweptRun swept =
        sweep_support::runInLibrary(name, "ADM", globals_, sweep, [] { kesdata::GLOBALREQUEST = 2; });
    for (const std::string& f : swept.failures) ADD_FAILURE() << name << ": " << f;
    return run;
  }

  std::string fieldOnFile(const FormShown& form, const rt::FieldInfo& field) {
    const std::string sql = "SELECT \"" + std::string(field.name) + "\" FROM \"" + std::string(form.file->label) +
                            "\" WHERE _pos = " + std::to_string(first_.at(form.file));
    return rt::clip(support::sqlValue(sql));
  }
  void changeElsewhere(const FormShown& form, const std::string& typed, const std::string& untyped) {
    const std::string sql = "UPDATE \"" + std::string(form.file->label) + "\" SET \"" + std::string(form.typed.field->name) +
                            "\" = '" + typed + "', \"" + std::string(form.untyped.field->name) + "\" = '" + untyped +
                            "', _rev = _rev + 1 WHERE _pos = " + std::to_string(first_.at(form.file));
    support::sqlValue(sql);
  }
  std::map<const rt::FileDecl*, rt::Position> first_;
};

rt::UserAction typeInto(const std::string& equate, const std::string& value) {
  return {.kind = rt::UserAction::Kind::Set, .control = equate, .value = value};
}
rt::UserAction pressOk() { return {.kind = rt::UserAction::Kind::Press, .control = "?OK"}; }

TEST_F(ChangedRecordSweep, EveryFormShowsAnotherStationsChangeWithTheUsersKeptAndSavesBoth) {
  support::fillEmptyFiles();

  // The forms, by what they do: what ADM types into the first text field reaches the record at OK.
  std::map<std::string, FormShown> forms;
  for (const rt::ExportInfo& e : rt::allExports()) {
    if (e.name.starts_with("KESM2:") || !e.name.ends_with("@F")) continue;
    const Run probe = runForm(e.name, [](rt::Window& w, Run& run, int step) -> std::optional<rt::UserAction> {
      if (step == 1) return typeInto(run.form.typed.equate, "PROBED");
      if (step == 2 && w.find("?OK")) return pressOk();
      return std::nullopt;
    });
    if (probe.form.file && first_.contains(probe.form.file) && fieldOnFile(probe.form, *probe.form.typed.field) == "PROBED")
      forms[e.name] = probe.form;
  }
  for (const char* named : {"UPDATEARTCODE@F", "OVVIEWJCHEADER@F", "UPDATEAPVENDOR@F", "UPDATEPDCALLS@F"})
    EXPECT_TRUE(forms.contains(named)) << named << " was not found changing its record";
  EXPECT_GE(forms.size(), 20u) << "the forms that change a record";

  int n = 0;
  for (const auto& [name, found] : forms) {
    // Values of this form's own: two forms over one file meet the record as the one before left it.
    const std::string number = std::to_string(++n), mine = "MINE" + number, theirs = "THEIRS" + number,
                      others = "OT" + number;
    SCOPED_TRACE(name + " over " + std::string(found.file->label) + ", typed " + std::string(found.typed.field->name) +
                 ", left " + std::string(found.untyped.field->name));
    const Run run = runForm(name, [&](rt::Window& w, Run& r, int step) -> std::optional<rt::UserAction> {
      switch (step) {
        case 1:
          changeElsewhere(r.form, theirs, others);
          return typeInto(r.form.typed.equate, mine);
        case 2:
          return pressOk();
        case 3:
          r.shownAfterRefusal = rt::clip(w.control(r.form.untyped.equate).displayText());
          return pressOk();
        default:
          return std::nullopt;
      }
    });
    ASSERT_FALSE(run.messages.empty()) << "the OK over the other station's change said nothing";
    const rt::DialogRequest& refusal = run.messages.front();
    EXPECT_EQ(refusal.caption, "Record Was Not Updated");
    EXPECT_EQ(refusal.text, "This record was changed by another station. Those changes will now be displayed.||"
                            "Your own changes are kept with them.||Another station changed these too; your values are shown: " +
                                found.typed.prompt + ".");
    EXPECT_EQ(run.messages.size(), 1u) << run.messages.back().text;
    EXPECT_EQ(run.shownAfterRefusal, others) << "the form shows the other station's change";
    EXPECT_EQ(fieldOnFile(found, *found.typed.field), mine);
    EXPECT_EQ(fieldOnFile(found, *found.untyped.field), others);
  }
}

}  // namespace
