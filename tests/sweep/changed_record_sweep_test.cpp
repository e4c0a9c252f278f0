// The forms that change a record of the sample company, found from the whole registry by what they do:
// every export is run by its name as a user with every right (ADM), asked to change the record in its
// file's buffer (each file's buffer holding its first record), and a window whose own window shows two text
// fields of the record it read (fields no key orders by) and writes what is typed into them at its OK is a
// form that changes it, whoever opens it (a drill-down, the file cabinet, a list, the host's menus).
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
#include <set>
#include <string>
#include <vector>

#include "kesm2/frame/library.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/files/pdrfi.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/window.h"
#include "tests/support/company.h"
#include "tests/support/export_sweep.h"
#include "tests/support/sql.h"
#include "tests/sweep/library_run.h"
#include "tests/sweep/record_columns.h"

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
  rt::Position pos = 0;  // the record the window read (its file's current one as it opened)
  TextField typed, untyped;
};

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
            sweep_support::keyed(*f, field) || rt::equalNoCase(field.name, f->autoNumber))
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
    if (!others.empty()) return {.file = file, .typed = fields.front(), .untyped = others.front()};
  }
  return form;
}

rt::UserAction typeInto(const std::string& equate, const std::string& value) {
  return {.kind = rt::UserAction::Kind::Set, .control = equate, .value = value};
}
rt::UserAction pressOk() { return {.kind = rt::UserAction::Kind::Press, .control = "?OK"}; }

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
    Run run;
    sweep_support::runChangingFirstRecords(
        name, globals_,
        [&](rt::Window& w, int step) -> std::optional<rt::UserAction> {
          if (step == 1) {
            run.form = formShown(w);
            if (run.form.file) run.form.pos = rt::isOpen(*run.form.file) ? rt::POSITION(*run.form.file) : 0;
          }
          if (!run.form.file || run.form.pos == 0) return std::nullopt;
          return steps(w, run, step);
        },
        [&](const rt::DialogRequest& d) { run.messages.push_back(d); });
    return run;
  }

  // The forms that change a record, by what they do: what ADM types into the first text field of the
  // record a form shows reaches the record at OK.
  std::map<std::string, FormShown> formsFound() {
    std::map<std::string, FormShown> forms;
    for (const rt::ExportInfo& e : rt::allExports()) {
      if (e.name.starts_with("KESM2:") || !e.name.ends_with("@F")) continue;
      const Run probe = runForm(e.name, [](rt::Window& w, Run& run, int step) -> std::optional<rt::UserAction> {
        if (step == 1) return typeInto(run.form.typed.equate, "PROBED");
        if (step == 2 && w.find("?OK")) return pressOk();
        return std::nullopt;
      });
      if (probe.form.file && probe.form.pos != 0 && fieldOnFile(probe.form, *probe.form.typed.field) == "PROBED")
        forms[e.name] = probe.form;
    }
    return forms;
  }

  std::string fieldOnFile(const FormShown& form, const rt::FieldInfo& field) {
    const std::string sql = "SELECT \"" + std::string(field.name) + "\" FROM \"" + std::string(form.file->label) +
                            "\" WHERE _pos = " + std::to_string(form.pos);
    return rt::clip(support::sqlValue(sql));
  }
  void changeElsewhere(const FormShown& form, const std::string& typed, const std::string& untyped) {
    const std::string sql = "UPDATE \"" + std::string(form.file->label) + "\" SET \"" + std::string(form.typed.field->name) +
                            "\" = '" + typed + "', \"" + std::string(form.untyped.field->name) + "\" = '" + untyped +
                            "', _rev = _rev + 1 WHERE _pos = " + std::to_string(form.pos);
    support::sqlValue(sql);
  }
};


// What a form shows, control by control: its text as shown, whether it is hidden or disabled, a list's rows.
std::vector<std::string> pictureOf(const rt::Window& w) {
  std::vector<std::string> lines;
  for (const auto& c : w.controls()) {
    std::string line = std::string(c->equate()) + ": " + c->displayText() + (c->hidden ? " [hidden]" : "") +
                       (c->disabled ? " [disabled]" : "");
    for (const rt::ListRow& r : c->rows) {
      line += " |";
      for (const rt::Cell& cell : r.cells) line += " " + cell.text;
    }
    lines.push_back(line);
  }
  return lines;
}

// A record of the file beside its first: the sample's second, else one added with every text "B" and every
// number one more than the first's, so that what it names (a state, a local item, a party) is another
// record, and what a form works out from it differs.
rt::Position secondRecord(const rt::FileDecl& file, rt::Position first) {
  const std::string label(file.label);
  const std::string held = support::sqlValue("SELECT _pos FROM \"" + label + "\" WHERE _pos <> " + std::to_string(first) + " ORDER BY _pos LIMIT 1");
  if (!held.empty()) return std::stoll(held);
  rt::OPEN(file);
  rt::GET(file, first);
  std::vector<unsigned char> record(static_cast<unsigned char*>(file.buffer()), static_cast<unsigned char*>(file.buffer()) + file.layout.size());
  support::addRecord(file, [&] {
    std::copy(record.begin(), record.end(), static_cast<unsigned char*>(file.buffer()));
    for (const rt::FieldInfo& f : file.layout.fields()) {
      if (f.dims != 0 || rt::equalNoCase(f.name, file.autoNumber)) continue;
      rt::FieldRef field(f, file.buffer());
      if (f.type == rt::TypeCode::STRING) field.setText("B");
      else if (rt::isIntegerType(f.type) || f.type == rt::TypeCode::REAL || f.type == rt::TypeCode::DECIMAL)
        field.setNumber(field.number() + rt::Decimal(1));
    }
    if (!file.autoNumber.empty()) rt::AUTOINC(file);
  });
  rt::Position added = rt::POSITION(file);
  rt::CLOSE(file);
  return added;
}

TEST_F(ChangedRecordSweep, EveryFormShowsAnotherStationsChangeWithTheUsersKeptAndSavesBoth) {
  support::fillEmptyFiles();
  const std::map<std::string, FormShown> forms = formsFound();
  for (const char* named : {"UPDATEARTCODE@F", "OVVIEWJCHEADER@F", "UPDATEAPVENDOR@F", "UPDATEPDCALLS@F", "UPDATEPDRFI@F"})
    EXPECT_TRUE(forms.contains(named)) << named << " was not found changing its record";
  EXPECT_GE(forms.size(), 20u) << "the forms that change a record";

  int n = 0;
  for (const auto& [name, found] : forms) {
    // Values of this form's own: two forms over one file meet the record as the one before left it.
    const std::string number = std::to_string(++n), mine = "MINE" + number, theirs = "THEIRS" + number,
                      others = "OT" + number, third = "TH" + number;
    SCOPED_TRACE(name + " over " + std::string(found.file->label) + ", typed " + std::string(found.typed.field->name) +
                 ", left " + std::string(found.untyped.field->name));
    // Another station saves between the form's reading and its OK, and again between the refused OK and
    // the next: that OK is refused too, and the one after saves the user's value beside the third change.
    const Run run = runForm(name, [&](rt::Window& w, Run& r, int step) -> std::optional<rt::UserAction> {
      switch (step) {
        case 1:
          changeElsewhere(r.form, theirs, others);
          return typeInto(r.form.typed.equate, mine);
        case 2:
          return pressOk();
        case 3:
          r.shownAfterRefusal = rt::clip(w.control(r.form.untyped.equate).displayText());
          changeElsewhere(r.form, "AGAIN" + number, third);
          return pressOk();
        case 4:
          return pressOk();
        default:
          return std::nullopt;
      }
    });
    ASSERT_EQ(run.messages.size(), 2u) << "the OKs over the other station's changes, each refused";
    for (const rt::DialogRequest& refusal : run.messages) {
      EXPECT_EQ(refusal.caption, "Record Was Not Updated");
      EXPECT_EQ(refusal.text, "This record was changed by another station. Those changes will now be displayed.||"
                              "Your own changes are kept with them.||Another station changed these too; your values are shown: " +
                                  found.typed.prompt + ".");
    }
    EXPECT_EQ(run.shownAfterRefusal, others) << "the form shows the other station's change";
    EXPECT_EQ(fieldOnFile(found, *found.typed.field), mine);
    EXPECT_EQ(fieldOnFile(found, *found.untyped.field), third);
  }
}

// After a refusal a form shows, and then saves, what the same form opened afresh over the record on file,
// with the same typing, shows and saves: every value it works out from the record (a name or a rate looked
// up, a total, a list kept in a field) is worked out again from the record as it now stands. Another
// station gives the record the values of another record of its file, whose names and rates are others.
TEST_F(ChangedRecordSweep, AFormRefusedOverAnotherStationsChangeShowsAndSavesWhatAFreshFormWould) {
  // Two RFIs whose carbon copies (a party a six characters: the type, then the ID right-aligned in five)
  // name a vendor and a customer of the sample.
  for (const char* copies : {"V    1", "C    2"})
    support::addRecord(kesdata::PDRFI_DECL, [copies] {
      rt::AUTOINC(kesdata::PDRFI_DECL);
      kesdata::PDR.JobID = "J10001";
      kesdata::PDR.Subject = "Footings";
      kesdata::PDR.CarbonCopies = copies;
    });
  support::fillEmptyFiles();
  std::map<std::string, FormShown> forms = formsFound();
  // The company record has one row: no other record of its file lends it values.
  std::erase_if(forms, [](const auto& form) { return form.second.file == &kesdata::SYSTEMS_DECL; });
  std::set<std::string> workingOut;  // the forms whose pictures of the two records differ beyond the fields
  int n = 0;
  for (const auto& [name, found] : forms) {
    const rt::FileDecl& file = *found.file;
    const rt::Position first = found.pos, second = secondRecord(file, first);
    const std::vector<std::string> asItWas = sweep_support::rowLiterals(file, first), lent = sweep_support::rowLiterals(file, second);
    const std::string mine = "MERGED" + std::to_string(++n);
    SCOPED_TRACE(name + " over " + std::string(file.label) + ", typed " + std::string(found.typed.field->name));
    std::vector<std::string> merged, fresh;
    // Refused: the other station lends the record the second's values while the form is open.
    const Run refused = runForm(name, [&](rt::Window& w, Run& r, int step) -> std::optional<rt::UserAction> {
      switch (step) {
        case 1:
          sweep_support::writeElsewhere(file, first, lent);
          return typeInto(r.form.typed.equate, mine);
        case 2:
          return pressOk();
        case 3:
          merged = pictureOf(w);
          return pressOk();
        default:
          return std::nullopt;
      }
    });
    ASSERT_FALSE(refused.messages.empty()) << "the OK over the other station's change said nothing";
    EXPECT_EQ(refused.messages.front().caption, "Record Was Not Updated");
    const std::vector<std::string> savedMerged = sweep_support::rowLiterals(file, first);
    // Afresh: the record as the other station left it, the same typing.
    sweep_support::writeElsewhere(file, first, lent);
    std::vector<std::string> before;
    const Run opened = runForm(name, [&](rt::Window& w, Run& r, int step) -> std::optional<rt::UserAction> {
      switch (step) {
        case 1:
          before = pictureOf(w);
          return typeInto(r.form.typed.equate, mine);
        case 2:
          fresh = pictureOf(w);
          return pressOk();
        default:
          return std::nullopt;
      }
    });
    // After its refusal the form says what the fresh one says at its OK (nothing, or a refusal of the
    // record's own: a name the record keeps while others name it).
    std::vector<std::string> saidAfter, saidFresh;
    for (std::size_t i = 1; i < refused.messages.size(); ++i) saidAfter.push_back(refused.messages[i].text);
    for (const rt::DialogRequest& d : opened.messages) saidFresh.push_back(d.text);
    EXPECT_EQ(saidAfter, saidFresh);
    EXPECT_EQ(merged, fresh) << "what the form shows after the refusal";
    EXPECT_EQ(savedMerged, sweep_support::rowLiterals(file, first)) << "what the form saves after the refusal";
    // Whether the form works out something from the record: its picture over the first record differs from
    // its picture over the second in more than the entries of the record's own fields.
    sweep_support::writeElsewhere(file, first, asItWas);
    std::vector<std::string> overFirst;
    runForm(name, [&](rt::Window& w, Run&, int step) -> std::optional<rt::UserAction> {
      if (step == 1) overFirst = pictureOf(w);
      return std::nullopt;
    });
    for (std::size_t i = 0; i < before.size() && i < overFirst.size(); ++i) {
      if (before[i] != overFirst[i] && !before[i].starts_with("?" + std::string(file.prefix) + ":")) workingOut.insert(name);
    }
  }
  for (const char* named : {"UPDATEARTCODE@F", "UPDATEPDRFI@F"})
    EXPECT_TRUE(workingOut.contains(named)) << named << " was not found working out values from its record";
}

}  // namespace
